// Brace lists ({a},{b}): any line split into items; items put back together split the same,
// and the line they make is made again from its own split.
#include "dll/tramas/B_FICHEROS_ESPECIALES.h"
#include "fuzz/Entrada.h"

namespace
{
std::vector<std::string> Textos(const plataforma::Coleccion& items)
{
    std::vector<std::string> v;
    for (const auto& i : items)
        v.push_back(i.CStr());
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    plataforma::Coleccion items;
    if (!tramas::booDescomponerRegistroLlaves(fuzz::Texto(datos, tamano), items))
        return 0;
    const std::string linea = tramas::strComponerRegistroLlaves(items);
    plataforma::Coleccion otra;
    if (!tramas::booDescomponerRegistroLlaves(linea, otra) || Textos(otra) != Textos(items))
        __builtin_trap();
    if (tramas::strComponerRegistroLlaves(otra) != linea)
        __builtin_trap();
    return 0;
}
