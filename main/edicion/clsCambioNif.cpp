// The NIF change's checks and statement; every value bound.
#include "main/edicion/clsCambioNif.h"

#include "dll/utiles/clsValNIF.h"
#include "main/modelo/Globales.h"
#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// Completion happens here and nowhere else in the class: booValidarNuevoNif leaves automatic
// formatting off, so a short NIF has to pass through this method before it is checked and handed
// to intActualizarNif.
std::string clsCambioNif::strFormatear(const std::string& p_strNif)
{
    utiles::clsValNIF nif;
    nif.booAutoFormato(true);
    nif.strValor(p_strNif);
    return nif.strValor();
}

bool clsCambioNif::booValidarNuevoNif(const std::string& p_strNif)
{
    return plataforma::Atrapar("Validar Nif", [&] {
        utiles::clsValNIF nif;
        nif.strValor(p_strNif);
        return nif.booVal_Correcto();
    });
}

bool clsCambioNif::booExisteNif(const std::string& p_strNif)
{
    return plataforma::Atrapar("Existe Nif", [&] {
        Coleccion p, filas;
        // Trimmed and upper-cased to the form strFormatear gives. A query that fails answers
        // false, just as an absent NIF does.
        p.Add(Variant(plataforma::UCase(plataforma::Trim(p_strNif))));
        if (!Global().gobjBDEscritura->booRecuperarDatosSQL("SELECT NIF FROM PERSONAS WHERE NIF = ?", p,
                                                            filas))
            return false;
        return filas.Count() > 0;
    });
}

int clsCambioNif::intActualizarNif(const std::string& p_strNif, const std::string& p_strNifAnt,
                                   const std::string& p_strIdioma)
{
    return plataforma::Atrapar("Update NIf", -1, [&] {
        // Compared with every person's NIF: the declarant's own and a presenter's are refused too.
        if (booExisteNif(p_strNif))
            return 3;
        // The old NIF goes first here, while this method receives the new one first. All are
        // strings, so a swap would still compile.
        return clsModelo917().booCambiarNifDeclarante(p_strNifAnt, p_strNif, p_strIdioma) ? 0 : -1;
    });
}

} // namespace principal
