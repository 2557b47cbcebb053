// The error file's layout (F_LOG.TXT of the print module): any bytes loaded as the layout the
// print module writes its error file by. Whatever the layout, a serious entry that the writer
// says it wrote is never read back by the main program, with the same layout, as a clean run.
#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "fuzz/Entrada.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    using Estado = entrega::clsGesPresentacion::EstadoErrores;
    const std::string diseno = fuzz::Fichero(fuzz::Texto(datos, tamano), "F_LOG.TXT");
    const std::string fichero = fuzz::Fichero("", "ERRORES.TXT");
    std::remove(fichero.c_str());
    ajustes::ClsGestorErrores errores;
    errores.strCodigoErroresEjecucion("090");
    errores.strFicheroErrores(fichero);
    if (!errores.booInicializar(diseno))
        return 0;
    plataforma::Coleccion entradas;
    if (!errores.booActualizarColeccionErrores(40000, "099", "GRV", "Proceso terminado con errores", "REF",
                                               entradas))
        __builtin_trap();
    const bool escrito = errores.booGrabarError(*entradas.Item(1L).Como<plataforma::Coleccion>());
    static entrega::clsGesPresentacion gestor;
    const Estado estado = gestor.ExaminarFicheroErrores(fichero, diseno);
    if (escrito && (estado == Estado::Limpio || estado == Estado::Vacio))
        __builtin_trap();
    return 0;
}
