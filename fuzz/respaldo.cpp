// The backup archive as the restore reads it: any bytes. An accepted frame names only files
// that stay below the base folder, no more of them than an archive holds, and blocks that lie
// inside the file.
#include "dll/respaldo/ArchivoCopia.h"
#include "fuzz/Entrada.h"
#include "plataforma/ErrorVB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string ruta = fuzz::Fichero(fuzz::Texto(datos, tamano), "COPIA.CPS");
    uint64_t inicio = 0;
    std::string digesto;
    std::vector<respaldo::EntradaCopia> entradas;
    try {
        entradas = respaldo::ArchivoCopia::Leer(ruta, "COP_917_2004", inicio, digesto);
    } catch (...) {
        return 0; // refused, with its reason
    }
    if (entradas.size() > respaldo::ArchivoCopia::kMaxFicheros)
        __builtin_trap();
    uint64_t fin = inicio;
    for (const respaldo::EntradaCopia& e : entradas) {
        if (!respaldo::ArchivoCopia::booNombreSeguro(e.strSubRuta, e.strNombre) || e.lngTamComp > tamano)
            __builtin_trap();
        fin += e.lngTamComp;
    }
    if (fin > tamano)
        __builtin_trap();
    return 0;
}
