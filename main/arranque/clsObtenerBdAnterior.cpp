// The first installed code decides, even when its database is missing or of another edition;
// a refused choice in the file window brings the window back with that choice.
#include "main/arranque/clsObtenerBdAnterior.h"

#include "main/arranque/B_EjercicioAnterior.h"
#include "main/arranque/F_BUSCAR_BD.h"
#include "main/comun/BFG_FIC.h"
#include "main/comun/BFG_FINI.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

// Finds the database of the previous edition in two stages that share one result. The first takes
// program codes from the front of the queue until one of them yields a path, and tests that path.
// If this gives nothing and questions are allowed, the user is asked and may pick files until one
// passes the test or the window is cancelled. The caller's string is written only at the start and
// at the end, so it holds either a path that passed or nothing.
std::string clsObtenerBdAnterior::strRutaBaseDatosPrograma(const std::string& p_strCodigo)
{
    return plataforma::Atrapar("Ruta Aplicacion", std::string(), [&] {
        const std::string carpeta = strObtenerCarpetaPrograma(p_strCodigo, strFicheroIni);
        return plataforma::Trim(carpeta).empty() ? std::string()
                                                 : strComponerRuta(carpeta, strBaseDatosEscritura);
    });
}

bool clsObtenerBdAnterior::booMostrarBuscarBd(std::string& p_strBDE)
{
    // A function set by the caller replaces the window entirely, so no F_BUSCAR_BD is built in
    // that case.
    if (fnBuscarBd)
        return fnBuscarBd(strTituloAplicacion, p_strBDE);
    F_BUSCAR_BD ventana;
    ventana.strIdioma = strIdioma;
    ventana.strAplicacion = strTituloAplicacion;
    ventana.strBDE = p_strBDE;
    ventana.exec();
    if (!ventana.booAceptado)
        return false;
    // Copied back only on acceptance; a cancelled window leaves the proposal as it was.
    p_strBDE = ventana.strBDE;
    return true;
}

bool clsObtenerBdAnterior::booObtenerBdEjAnterior(std::string& p_strBD)
{
    p_strBD.clear();
    // Declared outside the lambda because the result is read after Atrapar has returned.
    std::string encontrada;
    plataforma::Atrapar("Fichero Mdb Anterior", [&] {
        while (!colCodigos.empty()) {
            const std::string codigo = colCodigos.front();
            colCodigos.pop_front();
            const std::string ruta = strRutaBaseDatosPrograma(codigo);
            // No path means no folder was obtained for this code, so the next one is tried.
            if (ruta.empty())
                continue;
            if (booExisteFichero(ruta) && booEsBdAnterior(ruta))
                encontrada = ruta;
            // Reached whether or not the path passed: with three codes and a path for the second,
            // the third stays in the queue unread.
            break;
        }
        // The order matters: the question comes last, so it is not shown when it is to be skipped
        // or a database is already found.
        if (booOmitirPregunta || !plataforma::Trim(encontrada).empty() ||
            !booPreguntarRecuperarEjercicioAnterior())
            return;
        // Set once before the loop, so after a refusal the window opens on the user's last choice
        // and not on the default folder.
        std::string propuesta = strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
        for (;;) {
            if (!booMostrarBuscarBd(propuesta)) {
                encontrada.clear();
                return;
            }
            if (booEsBdAnterior(propuesta)) {
                encontrada = propuesta;
                return;
            }
            AvisarBaseDatosNoCorresponde();
        }
    });
    p_strBD = encontrada;
    return !p_strBD.empty();
}

} // namespace principal
