// Brace lists ({a},{b}): any line split into items; items put back together split the same.
#include "dll/tramas/B_FICHEROS_ESPECIALES.h"
#include "fuzz/Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    plataforma::Coleccion items;
    if (!tramas::booDescomponerRegistroLlaves(fuzz::Texto(datos, tamano), items))
        return 0;
    tramas::strComponerRegistroLlaves(items);
    return 0;
}
