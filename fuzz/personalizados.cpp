// Custom-format files: any bytes loaded as the INI file of custom formats, then saved.
#include "dll/tramas/clsFPFichero.h"
#include "fuzz/Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    tramas::clsFPFichero f;
    if (!f.booCargar(fuzz::Fichero(fuzz::Texto(datos, tamano), "FORMATOS.INI")))
        return 0;
    f.booGuardar(plataforma::UnirRuta(plataforma::CarpetaTemporal(), "FORMATOS_COPIA.INI"));
    return 0;
}
