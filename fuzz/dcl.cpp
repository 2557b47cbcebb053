// DCL streams: explode any bytes. What explodes must implode and explode back to the same
// bytes in both modes.
#include "dll/anexos/Dcl.h"
#include "fuzz/Entrada.h"

using anexos::Dcl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    std::string expandido;
    if (Dcl::Explode(fuzz::Texto(datos, tamano), expandido) != Dcl::Correcto || expandido.size() > 1 << 16)
        return 0;
    for (anexos::ModoDcl modo : {anexos::ModoDcl::Binario, anexos::ModoDcl::Ascii}) {
        std::string comprimido, vuelta;
        if (Dcl::Implode(expandido, comprimido, modo, 1024) != Dcl::Correcto ||
            Dcl::Explode(comprimido, vuelta) != Dcl::Correcto || vuelta != expandido)
            __builtin_trap();
    }
    return 0;
}
