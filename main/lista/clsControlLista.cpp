// Type tests and alignment of one list column.
#include "main/lista/clsControlLista.h"

#include "plataforma/Texto.h"

namespace principal
{

// Sorts a column's type code into classes, from which the grid alignment is derived when the
// definition leaves it blank.
bool clsControlLista::booTexto() const
{
    return strTipoDato == "STR" || strTipoDato == "TXT" || strTipoDato == "TX";
}

bool clsControlLista::booNumerico() const
{
    return booNumericoEntero() || booNumericoDecimal() || booNumericoDoble() || booImporte() ||
           booNumericoNum() || booNumericoLng() || booNumericoCur();
}

// The amount codes also satisfy booNumerico, so with numbers tested first IMP and IM would come
// out as Numero.
clsControlLista::Clase clsControlLista::lngClase() const
{
    if (booFecha())
        return Fecha;
    if (booImporte())
        return Importe;
    if (booNumerico())
        return Numero;
    return Texto;
}

int clsControlLista::intAlineacionGrid() const
{
    if (plataforma::Trim(strAlineacion).empty()) {
        if (booTexto())
            return 1;
        if (booFecha())
            return 4;
        if (booNumerico())
            return 7;
        return 0;
    }
    if (strAlineacion == "I")
        return 1;
    if (strAlineacion == "D")
        return 7;
    // Any other code that is not blank centres, a lower-case "d" included.
    return 4;
}

} // namespace principal
