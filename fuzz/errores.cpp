// The print module's error file as the main program reads it back: any bytes. A file with a
// "GRV" kind is serious, and a line cut before or inside its kind column is never clean.
#include "dll/entrega/clsGesPresentacion.h"
#include "fuzz/Entrada.h"
#include "plataforma/Lineas.h"
#include "plataforma/Texto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    using Estado = entrega::clsGesPresentacion::EstadoErrores;
    const char* programa = std::getenv("KV_MODIMP_DIR");
    static entrega::clsGesPresentacion gestor;
    const std::string texto = fuzz::Texto(datos, tamano);
    const Estado estado =
        gestor.ExaminarFicheroErrores(fuzz::Fichero(texto, "ERRORES.TXT"),
                                      std::string(programa ? programa : KV_MODIMP_DIR) + "/_PRN/F_LOG.TXT");
    if (estado != Estado::Limpio)
        return 0;
    // Clean: some line, none serious and every line long enough to hold its kind.
    for (const std::string& linea : plataforma::PartirLineas(texto)) {
        if (plataforma::Trim(linea).empty())
            continue;
        if (linea.size() < 46 || plataforma::Trim(linea.substr(41, 5)) == "GRV")
            __builtin_trap();
    }
    return 0;
}
