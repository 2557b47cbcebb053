// The presentation menu entry. The declaration model reads its services from the model's
// globals; the start-up fills the program's, so the entry hands over any the model lacks.
#include "main/MenuPresentacion.h"

#include "dll/gestor_presentaciones/clsGesPresentacion.h"
#include "main/ClsPresentacion.h"
#include "main/Globales.h"
#include "main/VarGlobal.h"
#include "main/clsGestorValidar917.h"
#include "plataforma/Carpetas.h"

#include <QWidget>

namespace principal
{

namespace
{

// Opens the selection of declarations to present. MnuImpresos first has CompletarGlobales fill the
// gaps in the model's globals, then sets up the manager and shows its selection screen. SiFalta
// copies a shared pointer only into an empty target, so a service the model already has is kept,
// and both sides then share one object.
template <class T, class U> void SiFalta(std::shared_ptr<T>& p_Destino, const std::shared_ptr<U>& p_Origen)
{
    if (!p_Destino && p_Origen)
        p_Destino = p_Origen;
}

void CompletarGlobales()
{
    auto& programa = VarGlobal::Global();
    auto& modelo = Global();
    SiFalta(modelo.gobjManejadorObjetos, programa.gobjManejadorObjetos);
    SiFalta(modelo.gobjGestorConexSQL, programa.gobjGestorConexSQL);
    SiFalta(modelo.gobjBDEscritura, programa.gobjBDEscritura);
    SiFalta(modelo.gobjGestorValidar, programa.gobjGestorValidar);
    SiFalta(modelo.gobjProcesadorFicheros, programa.gobjProcesadorFicheros);
    SiFalta(modelo.gobjGestorMensajes, programa.gobjGestorMensajes);
    // An empty list collection counts as missing too, so the test goes beyond the null check of
    // SiFalta.
    if (programa.gcolListas && (!modelo.gcolListas || modelo.gcolListas->Count() == 0))
        modelo.gcolListas = programa.gcolListas;
}

} // namespace

void ConfigurarGestorPresentacion(entrega::clsGesPresentacion& p_Gestor, const std::string& p_strIdioma)
{
    const auto& g = VarGlobal::Global();
    p_Gestor.strIdioma(p_strIdioma);
    // Language "E" gets the Basque caption; any other value gets the Spanish one.
    p_Gestor.strCaption(p_strIdioma == "E" ? "Aitorpenak hautatu" : "Selección de Declaraciones");
    p_Gestor.strBD(plataforma::UnirRuta(g.gstrCarpetaTrabajo, "TR917_BDE.mdb"));
    p_Gestor.strConsulta("LST06");
    p_Gestor.strFicConfiguracion(VarGlobal::strFicheroIni());
    p_Gestor.booExclusivo(false);
    p_Gestor.booHabilitarInternet(true);
    p_Gestor.booHabilitarFormaPago(false);
}

void MnuImpresos(QWidget* p_Principal, const std::string& p_strIdioma)
{
    CompletarGlobales();
    ClsPresentacion presentacion;
    presentacion.strIdioma = p_strIdioma;
    presentacion.strCarpetaAplicacion = VarGlobal::Global().gstrRutaAplicacion;
    entrega::clsGesPresentacion gestor;
    ConfigurarGestorPresentacion(gestor, p_strIdioma);
    // The manager is given the address of a local object. As presentacion is declared before
    // gestor, it is destroyed after it.
    gestor.objPresentacion(&presentacion);
    if (gestor.booCargarConfiguracion(
            plataforma::UnirRuta(VarGlobal::Global().gstrRutaAplicacion, "TR917_BDL.mdb"))) {
        // The main window is blocked while the selection is open and is enabled again afterwards.
        if (p_Principal)
            p_Principal->setEnabled(false);
        gestor.booMostrarPantallaSeleccion();
        if (p_Principal) {
            p_Principal->setEnabled(true);
            p_Principal->activateWindow();
        }
    }
    // Also reached when the configuration could not be loaded.
    gestor.Cerrar();
}

} // namespace principal
