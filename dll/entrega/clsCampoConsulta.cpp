// A query field read from its definition row; only the language's own description and title
// columns are read, since the other language's may be missing from the table.
#include "dll/entrega/clsCampoConsulta.h"

#include "dll/conversiones/BFG_FOR.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "dll/entrega/internal/Columna.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <cmath>

namespace entrega
{

// Describes one field of a query and turns the value chosen for it into SQL text, a filter value
// or display text. booCargar has to run first, since the type, length and alignment it reads steer
// the conversions. The language is asked of the manager at each call, and Spanish is assumed
// without one.
bool clsCampoConsulta::booCastellano() const
{
    return !objGesPresentacion || objGesPresentacion->strIdioma() == "C";
}

// Loading also drops the selected value, so strValorSeleccion has to be set afterwards. A failure
// part way leaves the fields read so far in place.
bool clsCampoConsulta::booCargar(const plataforma::Coleccion& v)
{
    return plataforma::Atrapar("Cargar Valores de Campo", [&] {
        strNombre = Clave(v, "CAMPO");
        strTipo = Clave(v, "TIPO");
        lngLongitud = static_cast<int32_t>(std::lround(plataforma::Val(Columna(v, "LONGITUD"))));
        strAlinecion = Clave(v, "ALINEACION");
        strDescripcion = Columna(v, booCastellano() ? "DES_CAS" : "DES_EUS");
        booVisible = Clave(v, "VISIBLE") == "S";
        booOrdenable = Clave(v, "ORDENABLE") == "S";
        intOrdenInicial = static_cast<int16_t>(std::lround(plataforma::Val(Columna(v, "ORDEN_INICIAL"))));
        strValorSeleccion.clear();
        strCampoTablaCas = Clave(v, "CAMPO_TABLA_CAS");
        strCampoTablaEus = Clave(v, "CAMPO_TABLA_EUS");
        // The order matters: the Spanish column falls back to the field name, then the Basque one
        // to the Spanish. With CAMPO "NIF" and both columns empty, both become "NIF".
        if (strCampoTablaCas.empty())
            strCampoTablaCas = strNombre;
        if (strCampoTablaEus.empty())
            strCampoTablaEus = strCampoTablaCas;
        strTitulo = Columna(v, booCastellano() ? "TIT_CAS" : "TIT_EUS");
        strFormateo = Clave(v, "FORMATEO");
        // Overrides the alignment read above; lngColAlignment then gives 0 and strValorFormateado
        // uses 11.
        if (!booVisible)
            strAlinecion.assign(1, 'I');
    });
}

std::string clsCampoConsulta::strCampoTabla() const
{
    return booCastellano() ? strCampoTablaCas : strCampoTablaEus;
}

std::string clsCampoConsulta::strValorSQL() const
{
    const std::string valor = plataforma::Trim(strValorSeleccion);
    if (valor.empty())
        return "NULL";
    if (strTipo != "STR")
        return valor;
    // Quotes inside the text are doubled so they do not end the literal: D'Or becomes 'D''Or'.
    std::string literal = "'";
    for (char c : valor)
        literal += c == '\'' ? std::string("''") : std::string(1, c);
    return literal + "'";
}

plataforma::Variant clsCampoConsulta::varValorFiltro() const
{
    const std::string valor = plataforma::Trim(strValorSeleccion);
    // At most nine digits are converted, so the largest, 999999999, fits a 32-bit long; ten digits
    // stay text. A STR value such as 007 also stays text and keeps its zeros.
    if (strTipo != "STR" && plataforma::SoloDigitos(valor) && valor.size() < 10)
        return plataforma::Variant(static_cast<long>(std::stol(valor)));
    return plataforma::Variant(valor);
}

int32_t clsCampoConsulta::lngColAlignment() const
{
    return strAlinecion == "C" ? 2 : strAlinecion == "D" ? 1 : 0;
}

std::string clsCampoConsulta::strValorFormateado(const std::string& p_strValor) const
{
    // These are the codes varJustificar takes and differ from those of lngColAlignment, though
    // both are chosen from the same letters.
    const int16_t justificacion = strAlinecion == "C" ? 12 : strAlinecion == "D" ? 10 : 11;
    return plataforma::Callar(std::string(), [&] {
        // A failure gives the empty text.
        return conversiones::varJustificar(p_strValor, justificacion, lngLongitud).CStr();
    });
}

} // namespace entrega
