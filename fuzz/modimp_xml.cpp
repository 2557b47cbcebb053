// The XML format definition (F_XML.TXT of the print module): any bytes loaded. A refused file is
// said, and a file loads the same way into every writer.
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
    return 0;
}
