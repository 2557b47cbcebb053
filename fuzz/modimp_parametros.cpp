// The print module's parameter file: any bytes read through its entry table and checked. An
// accepted file gives every value within its rule: whole copies from 0 to 32767, a language
// of the texts, a data and an error file named.
#include "dll/ajustes/clsGestorParametros.h"
#include "fuzz/Entrada.h"
#include "plataforma/Texto.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const char* programa = std::getenv("KV_MODIMP_DIR");
    ajustes::clsGestorParametros parametros;
    if (!parametros.booCargar_FicConfiguracion(std::string(programa ? programa : KV_MODIMP_DIR) +
                                               "/_PRN/PAR_ENTRADA.TXT"))
        __builtin_trap();
    bool aceptado = true;
    if (!parametros.booCargar_FicParametros(fuzz::Fichero(fuzz::Texto(datos, tamano), "PARAM.INI"), aceptado))
        return 0;
    std::string error;
    if (!parametros.booValidarParametros(error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    for (const char* copias : {"COP_INT", "COP_ADM"}) {
        const double n = plataforma::TextoANumero(parametros.strParametro(copias)).value_or(0);
        if (n < 0 || n > 32767 || n != std::floor(n))
            __builtin_trap();
    }
    const std::string idioma = plataforma::UCase(plataforma::Trim(parametros.strParametro("IDIOMA")));
    if ((idioma != "C" && idioma != "E") || parametros.strParametro("F_DATOS").empty() ||
        parametros.strParametro("F_ERRORES").empty())
        __builtin_trap();
    return 0;
}
