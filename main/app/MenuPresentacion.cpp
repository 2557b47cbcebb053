// The presentation menu entry: with no presenter stored the user is sent to the presenter
// window first; otherwise the selection window of the presentation manager.
#include "main/app/MenuPresentacion.h"

#include "dll/entrega/clsGesPresentacion.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/declaraciones/VentanaDeclaraciones.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/presentacion/ClsPresentacion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace principal
{

void MnuImpresos(QWidget* p_Principal, const std::string& p_strIdioma)
{
    constexpr const char* kTitulo = "Menu Impresión/Internet";
    VarGlobal::CompartirServicios();
    const auto& g = VarGlobal::Global();
    bool parar = false;
    plataforma::Coleccion presentadores;
    if (!plataforma::Atrapar(kTitulo, [&] {
            // A failed query has shown its own box: the command simply ends.
            return g.gobjBDEscritura &&
                   g.gobjBDEscritura->booRecuperarDatosSQL(
                       "SELECT NIF FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR'", presentadores);
        }))
        parar = true;
    if (!parar && presentadores.Count() == 0) {
        // The presentation is not started once the presenter is typed: the user asks again.
        parar = true;
        plataforma::Atrapar(kTitulo, [&] {
            plataforma::MsgBox(ListasCodigo::strObtenerMensaje("VAL", 6, p_strIdioma),
                               plataforma::vbInformation,
                               p_Principal ? p_Principal->windowTitle().toStdString() : std::string());
            F_PRESENTADOR::Abrir(p_Principal, p_strIdioma);
        });
    }
    if (parar)
        return;
    ClsPresentacion presentacion;
    presentacion.strIdioma = p_strIdioma;
    presentacion.strCarpetaAplicacion = g.gstrRutaAplicacion;
    entrega::clsGesPresentacion gestor;
    ConfigurarGestorPresentacion(gestor, p_strIdioma);
    gestor.objPresentacion(&presentacion);
    if (gestor.booCargarConfiguracion(plataforma::UnirRuta(g.gstrRutaAplicacion, "TR917_BDL.mdb"))) {
        // The window the user came from, to go back to: disabling the main window hands the
        // area's activity to another list.
        QMdiArea* area = p_Principal ? p_Principal->findChild<QMdiArea*>() : nullptr;
        const QPointer<QMdiSubWindow> activa = area ? area->activeSubWindow() : nullptr;
        if (p_Principal)
            p_Principal->setEnabled(false);
        gestor.booMostrarPantallaSeleccion();
        if (p_Principal) {
            p_Principal->setEnabled(true);
            p_Principal->activateWindow();
        }
        // What was presented is marked: the lists show it.
        VentanaDeclaraciones::Volver(area, activa.data());
    }
    gestor.Cerrar();
}

} // namespace principal
