// Custom-format files: any bytes loaded as the INI file of custom formats; a file that loads is
// saved, and the saved file loads to the same definitions and saves to the same bytes.
#include "dll/tramas/clsFPFichero.h"
#include "fuzz/Entrada.h"
#include "plataforma/Carpetas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    tramas::clsFPFichero f;
    if (!f.booCargar(fuzz::Fichero(fuzz::Texto(datos, tamano), "FORMATOS.INI")))
        return 0;
    const std::string copia = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "FORMATOS_COPIA.INI");
    const std::string otra = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "FORMATOS_OTRA.INI");
    std::remove(copia.c_str());
    std::remove(otra.c_str());
    if (!f.booGuardar(copia))
        return 0;
    // What was saved is what was loaded: loaded again and saved, it gives the same file.
    tramas::clsFPFichero g;
    if (!g.booCargar(copia) || !g.booGuardar(otra))
        __builtin_trap();
    if (plataforma::LeerFichero(copia) != plataforma::LeerFichero(otra))
        __builtin_trap();
    return 0;
}
