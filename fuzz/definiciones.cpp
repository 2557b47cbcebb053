// Definition files of the record engine: any bytes loaded as a format file. What loads must
// save and load back.
#include "dll/tramas/clsProcesadorFicheros.h"
#include "fuzz/Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    tramas::clsProcesadorFicheros p;
    if (!p.booFormatos_Cargar(fuzz::Fichero(fuzz::Texto(datos, tamano), "F_ENTRADA.TXT")))
        return 0;
    const std::string copia = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "F_COPIA.TXT");
    if (!p.booFormatos_Guardar(copia))
        return 0;
    tramas::clsProcesadorFicheros otro;
    if (!otro.booFormatos_Cargar(copia))
        __builtin_trap();
    return 0;
}
