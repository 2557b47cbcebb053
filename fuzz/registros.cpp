// Records: any text split, verified and validated against the engine's test format.
#include "dll/tramas/clsProcesadorFicheros.h"
#include "fuzz/Entrada.h"

#include <memory>

namespace
{
tramas::clsProcesadorFicheros& Procesador()
{
    static std::unique_ptr<tramas::clsProcesadorFicheros> p = [] {
        auto nuevo = std::make_unique<tramas::clsProcesadorFicheros>();
        const char* fuente = std::getenv("KV_SOURCE_DIR");
        nuevo->booFormatos_Cargar(std::string(fuente ? fuente : KV_SOURCE_DIR) +
                                  "/dll/tramas/tests/data/F_PRUEBA.TXT");
        return nuevo;
    }();
    return *p;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string registro = fuzz::Texto(datos, tamano);
    tramas::clsProcesadorFicheros& p = Procesador();
    plataforma::Coleccion campos, errores;
    p.booFTO_COL(registro, campos);
    p.booDescomponerRegistro(registro, campos, "|", 3);
    p.booFTO_Validar(registro, errores);
    p.booVerificarRegistro(registro, errores);
    return 0;
}
