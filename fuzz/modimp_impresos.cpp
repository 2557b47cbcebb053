// The print layout (DEF_IMP.TXT of the print module): any bytes loaded. A refused file is said,
// a file that loads loads again to the same pages, and the shipped layout loads after it.
#include "dll/papel/ClsProcesadorImpresion.h"
#include "fuzz/Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string fichero = fuzz::Fichero(fuzz::Texto(datos, tamano), "DEF_IMP.TXT");
    papel::ClsProcesadorImpresion uno, dos;
    const bool cargado = uno.booCargar(fichero);
    if (!cargado && plataforma::Grabador().Avisos().empty())
        __builtin_trap(); // refused without a word
    plataforma::Grabador().Limpiar();
    if (dos.booCargar(fichero) != cargado || (cargado && dos.lngNumPaginas() != uno.lngNumPaginas()))
        __builtin_trap();
    const char* programa = std::getenv("KV_MODIMP_DIR");
    if (!uno.booCargar(std::string(programa ? programa : KV_MODIMP_DIR) + "/_PRN/DEF_IMP.TXT"))
        __builtin_trap();
    return 0;
}
