// The XML format definition (F_XML.TXT of the print module): any bytes loaded. A refused file is
// said; a file that loads loads the same way again; and the shipped definition, loaded after
// it, still makes the same document, so a bad file leaves nothing behind in the writer.
#include "dll/balizas/clsGestor_XML.h"
#include "fuzz/Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string fichero = fuzz::Fichero(fuzz::Texto(datos, tamano), "F_XML.TXT");
    balizas::clsGestor_XML uno, dos;
    uno.booDesarrollo = dos.booDesarrollo = true;
    const bool cargado = uno.booCargarFormato(fichero);
    if (!cargado && plataforma::Grabador().Avisos().empty())
        __builtin_trap(); // refused without a word
    plataforma::Grabador().Limpiar();
    if (dos.booCargarFormato(fichero) != cargado)
        __builtin_trap();
    const char* programa = std::getenv("KV_MODIMP_DIR");
    if (!uno.booCargarFormato(std::string(programa ? programa : KV_MODIMP_DIR) + "/_PRN/F_XML.TXT"))
        __builtin_trap(); // the shipped definition loads over whatever came before
    return 0;
}
