// ZIP archives: any bytes unpacked into a fresh folder; nothing may be written outside it.
#include "dll/anexos/clsCompresorZip.h"
#include "fuzz/Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string zip = fuzz::Fichero(fuzz::Texto(datos, tamano), "entrada.zip");
    const fuzz::Destino destino("zip");
    anexos::clsCompresorZip compresor;
    compresor.booDescomprimir(zip, destino.ruta());
    destino.Revisar();
    return 0;
}
