// The container of several files: any bytes opened as one, every item extracted into a
// fresh folder; nothing may be written outside it.
#include "dll/tramas/clsFicheroMultiple.h"
#include "fuzz/Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string contenedor = fuzz::Fichero(fuzz::Texto(datos, tamano), "entrada.cnt");
    const fuzz::Destino destino("contenedor");
    {
        tramas::clsFicheroMultiple m;
        if (m.booAbrir(contenedor)) {
            for (long i = 1; i <= m.lngItemNumero() && i <= 64; ++i) {
                std::string ruta = destino.ruta();
                m.booExtraerFichero(i, ruta, "");
            }
        }
        m.Cerrar();
    }
    destino.Revisar();
    return 0;
}
