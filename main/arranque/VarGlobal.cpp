// The one set of global managers and the program's data folder.
#include "main/arranque/VarGlobal.h"

#include "main/comun/B_Utilidades_Comun.h"
#include "main/modelo/Globales.h"

#include "dll/ventanas/clsDefinicionPantalla.h"

namespace principal
{

// Keeps the single set of managers, built on the first call of Global(), and hands it to the
// declaration model. CompartirServicios copies shared pointers into the model's own globals, so
// both sides own the same objects, and it must run again after a manager here is created or
// replaced.
VarGlobal& VarGlobal::Global()
{
    static VarGlobal globales;
    return globales;
}

std::string VarGlobal::strCarpetaDatos()
{
    return strCarpetaDatosPrograma();
}

std::string VarGlobal::strFicheroIni()
{
    return strFicheroIniPrograma();
}

void VarGlobal::AplicarDefinicion(QWidget* p_Form, const std::string& p_strPantalla,
                                  const std::string& p_strIdioma, bool p_booCentrar)
{
    auto& g = Global();
    if (!g.gobjGestorPantallas)
        return;
    g.gobjGestorPantallas->Definiciones()
        ->Item(p_strPantalla)
        .Como<ventanas::clsDefinicionPantalla>()
        ->booInicializarPantalla(p_Form, p_strIdioma, p_booCentrar);
}

void VarGlobal::CompartirServicios()
{
    auto& v = Global();
    // The qualified name is needed: a plain Global() inside this class is VarGlobal's own.
    auto& g = principal::Global();
    // Only pointers that are set are copied, so an empty one here never clears the model's.
    if (v.gobjManejadorObjetos)
        g.gobjManejadorObjetos = v.gobjManejadorObjetos;
    if (v.gobjGestorConexSQL)
        g.gobjGestorConexSQL = v.gobjGestorConexSQL;
    if (v.gobjBDEscritura)
        g.gobjBDEscritura = v.gobjBDEscritura;
    // Lists the rules already have are kept, whereas the data database is handed over on every
    // call.
    if (v.gobjGestorValidar) {
        g.gobjGestorValidar = v.gobjGestorValidar;
        // The rules look codes up in the start-up's lists.
        if (!v.gobjGestorValidar->colListas() && v.gcolListas)
            v.gobjGestorValidar->colListas(v.gcolListas);
        // And the stored operators in the data database.
        if (v.gobjBDEscritura)
            v.gobjGestorValidar->objBDEscritura(v.gobjBDEscritura);
    }
    if (v.gobjGestorMensajes)
        g.gobjGestorMensajes = v.gobjGestorMensajes;
    if (v.gcolListas)
        g.gcolListas = v.gcolListas;
    if (v.gobjProcesadorFicheros)
        g.gobjProcesadorFicheros = v.gobjProcesadorFicheros;
}

} // namespace principal
