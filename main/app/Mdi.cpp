// The main window's menu tree (items named as control arrays, "MnuDec(1)"), its captions
// from the screen definition "MDI" in the current language, and its close rules.
#include "main/app/Mdi.h"

#include "main/app/ComandosUtilidades.h"
#include "main/app/ImportarDatos.h"
#include "main/app/MenuPresentacion.h"
#include "main/app/TR917_MAIN.h"
#include "main/app/clsNavegacionDeclaraciones.h"
#include "main/arranque/F_ATTCON.h"
#include "main/arranque/F_ESCUDO.h"
#include "main/arranque/F_INFOR.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/declaraciones/VentanaDeclaraciones.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Espera.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/IconoPrograma.h"
#include "plataforma/gui/TraductorDialogos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace principal
{

Mdi::Mdi()
{
    setObjectName("MDI");
    setWindowTitle("Keltoriako Kontseilua - Modelo 917");
    // The children in the area and the dialogs it owns take the icon from here.
    setWindowIcon(plataforma::IconoPrograma());
    m_strIdioma = plataforma::Callar(std::string("C"), [] {
        return plataforma::GetPrivateProfileString("OPCIONES", "Idioma", "C", 1024,
                                                   VarGlobal::strFicheroIni());
    });
    m_area = new QMdiArea(this);
    m_area->setObjectName("mdiArea");
    m_area->setBackground(palette().dark());
    setCentralWidget(m_area);
    // A list that waits behind the window it opened shows what that one changed when the user
    // comes to it.
    connect(m_area, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (auto* v = sub ? dynamic_cast<VentanaDeclaraciones*>(sub->widget()) : nullptr;
            v && v->HijaAbierta())
            v->Refrescar();
    });

    QMenu* declarante = Menu(nullptr, "MnuDeclarante(0)", "Declarante_");
    connect(Accion(declarante, "MnuDec(0)", "&Nuevo"), &QAction::triggered, this,
            [this] { MnuDec_Click(0); });
    connect(Accion(declarante, "MnuDec(1)", "&Abrir_"), &QAction::triggered, this,
            [this] { MnuDec_Click(1); });
    declarante->addSeparator()->setObjectName("MnuDec(2)");
    connect(Accion(declarante, "MnuDec(3)", "&Salir_"), &QAction::triggered, this,
            [this] { MnuDec_Click(3); });
    connect(Accion(nullptr, "mnuPresentador(0)", "&Presentador_"), &QAction::triggered, this,
            [this] { mnuPresentador_Click(); });
    connect(Accion(nullptr, "mnuImpresos(0)", "Disquetes e &Impresos_"), &QAction::triggered, this,
            [this] { MnuImpresos(this, m_strIdioma); });
    QMenu* util = Menu(nullptr, "mnuUtil(0)", "Utilidades_");
    connect(Accion(util, "mnuHacerCop(0)", "&Hacer copia de seguridad_"), &QAction::triggered, this,
            [this] { ComandosUtilidades::mnuHacerCop_Click(*this); });
    connect(Accion(util, "mnuRecuperarCop(0)", "&Recuperar copia de seguridad_"), &QAction::triggered, this,
            [this] { ComandosUtilidades::mnuRecuperarCop_Click(*this); });
    connect(Accion(util, "mnuVisor(0)",
                   "&Examinar el contenido del fichero de Internet ó disquete para presentar_"),
            &QAction::triggered, this, [this] { ComandosUtilidades::mnuVisor_Click(*this); });
    connect(Accion(util, "mnuImportar(0)", "I&mportar datos_"), &QAction::triggered, this,
            [this] { ImportarDatos::mnuImportar_Click(*this); });
    QMenu* idioma = Menu(nullptr, "mnuIdioma(0)", "Idioma_");
    m_mnuIdCas = Accion(idioma, "mnuIdCas(0)", "Castellano_");
    m_mnuIdEus = Accion(idioma, "mnuIdEus(0)", "Euskera_");
    m_mnuIdCas->setCheckable(true);
    m_mnuIdEus->setCheckable(true);
    connect(m_mnuIdCas, &QAction::triggered, this, [this] { CambiarIdioma("C"); });
    connect(m_mnuIdEus, &QAction::triggered, this, [this] { CambiarIdioma("E"); });
    QMenu* ayuda = Menu(nullptr, "mnuAyuda(0)", "Ayuda_");
    for (const auto& par : {std::pair{"mnuInstrucciones(0)", "Instrucciones"},
                            std::pair{"mnuOrden(0)", "Orden"}, std::pair{"mnuNormativa(0)", "Normativa"}}) {
        const char* pagina = par.second;
        connect(Accion(ayuda, par.first, pagina), &QAction::triggered, this,
                [this, pagina] { ComandosUtilidades::mnuAyuda_Click(*this, pagina); });
    }
    connect(Accion(ayuda, "mnuAyCons(0)", "Atención a consultas_"), &QAction::triggered, this, [this] {
        auto* v = new F_ATTCON(this);
        v->strIdioma = m_strIdioma;
        MostrarModal(v);
    });

    plataforma::Atrapar("MDI:Load", [&] { AplicarDefinicion(); });
    // Where nothing maximises it (no window manager, or once restored) it still fits the screen.
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    resize(pantalla ? QSize(900, 600).boundedTo(pantalla->availableGeometry().size()) : QSize(900, 600));
    setWindowState(Qt::WindowMaximized);
}

Mdi::~Mdi() = default;

QMenu* Mdi::Menu(QMenu* p_Padre, const char* p_strNombre, const char* p_strCaption)
{
    QMenu* m = p_Padre ? p_Padre->addMenu(p_strCaption) : menuBar()->addMenu(p_strCaption);
    m->setObjectName(p_strNombre);
    m->setParent(this, m->windowFlags());
    return m;
}

QAction* Mdi::Accion(QMenu* p_Menu, const char* p_strNombre, const char* p_strCaption)
{
    QAction* a = p_Menu ? p_Menu->addAction(p_strCaption) : menuBar()->addAction(p_strCaption);
    a->setObjectName(p_strNombre);
    a->setParent(this);
    return a;
}

void Mdi::strIdioma(const std::string& p_strIdioma)
{
    const bool euskera = plataforma::UCase(plataforma::Trim(p_strIdioma)) == "E";
    m_strIdioma.assign(1, euskera ? 'E' : 'C');
}

void Mdi::AplicarDefinicion()
{
    VarGlobal::AplicarDefinicion(this, "MDI", m_strIdioma, false);
    // Qt's own buttons and file dialogs follow the language chosen here.
    plataforma::TraductorDialogos::Global().strIdioma(m_strIdioma);
    TR917_MAIN::PonerVersionTitulo(this);
    m_mnuIdCas->setChecked(m_strIdioma == "C");
    m_mnuIdEus->setChecked(m_strIdioma != "C");
}

void Mdi::CambiarIdioma(const std::string& p_strIdioma)
{
    // Continues silently after an error, as the menu does.
    plataforma::Callar(false, [&] {
        m_mnuIdCas->setChecked(p_strIdioma == "C");
        m_mnuIdEus->setChecked(p_strIdioma == "E");
        if (m_strIdioma == p_strIdioma)
            return true;
        strIdioma(p_strIdioma);
        AplicarDefinicion();
        plataforma::WritePrivateProfileString("OPCIONES", std::string("Idioma"), m_strIdioma,
                                              VarGlobal::strFicheroIni());
        return true;
    });
}

bool Mdi::booHayPresentador()
{
    return plataforma::Atrapar("Existe Presentador", false, [&] {
        auto& g = VarGlobal::Global();
        plataforma::Coleccion filas;
        if (g.gobjBDEscritura)
            g.gobjBDEscritura->booRecuperarDatosSQL(
                "SELECT NIF FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR'", filas);
        return filas.Count() > 0;
    });
}

void Mdi::MnuDec_Click(int p_intIndex)
{
    if (p_intIndex == 3) {
        close();
        return;
    }
    if (!booHayPresentador()) {
        plataforma::MsgBox(ListasCodigo::strObtenerMensaje("PAN", 21, m_strIdioma), plataforma::vbInformation,
                           windowTitle().toStdString());
        return;
    }
    // One road of lists at a time: the one open (perhaps in the language left) makes way.
    CerrarListas();
    clsNavegacionDeclaraciones::DesdeMenu(m_area, m_strIdioma, p_intIndex == 0, &m_Edicion,
                                          &iBloqueos917::Actual(), &m_Presentar);
}

void Mdi::CerrarListas()
{
    const QList<QMdiSubWindow*> abiertas = m_area->subWindowList(QMdiArea::CreationOrder);
    if (abiertas.isEmpty())
        return;
    for (auto it = abiertas.rbegin(); it != abiertas.rend(); ++it) {
        // Closing one never takes another with it, but a frame already gone is not touched.
        if (!m_area->subWindowList().contains(*it))
            continue;
        QPointer<QMdiSubWindow> sub(*it);
        if (auto* v = dynamic_cast<VentanaDeclaraciones*>(sub->widget()))
            v->CerrarSinRelevo();
        if (sub && !sub->isHidden() && (!sub->widget() || !sub->widget()->isHidden()))
            sub->close();
        // Gone now rather than at the next turn of the event loop, with its hold on the data.
        if (sub && (sub->isHidden() || !sub->widget() || sub->widget()->isHidden()))
            delete sub.data();
    }
    iBloqueos917::Actual().Desbloquear("DECLARANTE", "");
}

void Mdi::mnuPresentador_Click()
{
    F_PRESENTADOR::Abrir(this, m_strIdioma);
}

void Mdi::MostrarModal(QDialog* p_Ventana)
{
    p_Ventana->setAttribute(Qt::WA_DeleteOnClose);
    // A headless run never waits for a window: it is shown and left open.
    if (plataforma::VentanasSinEspera())
        p_Ventana->open();
    else
        p_Ventana->exec();
}

bool Mdi::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_booActivado) {
        m_booActivado = true;
        // Shown after this event is handled, so that the main window is up behind them; a box
        // of the start still open over it (a damaged database) goes first, and they come at
        // the activation that follows its closing.
        QTimer::singleShot(0, this, [this] {
            if (QApplication::activeModalWidget()) {
                m_booActivado = false;
                return;
            }
            PrimeraActivacion();
        });
    }
    return QMainWindow::event(e);
}

void Mdi::PrimeraActivacion()
{
    auto* escudo = new F_ESCUDO(this);
    escudo->strMsgCas1 =
        "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su "
        "declaración del Impuesto sobre el Valor Añadido para el modelo 917:Declaración "
        "recapitulativa de operaciones intracomunitarias.";
    escudo->strMsgEus1 =
        "Programa hau Balio Erantsiaren gaineko Zergaren 917 ereduko aitorpena errazteko asmoz "
        "egin izan da: Batasunaren barruko eragiketen laburpen-aitorpena.";
    escudo->strTituloCas = "I.V.A. - MODELO 917";
    escudo->strTituloEus = "B.E.Z. - 917 EREDUA";
    MostrarModal(escudo);
    const std::string mostrar = plataforma::Callar(std::string(), [] {
        return plataforma::GetPrivateProfileString("Instalacion", "Mostrar", "", 256,
                                                   VarGlobal::strFicheroIni());
    });
    if (plataforma::UCase(plataforma::Trim(mostrar)) == "S") {
        auto* infor = new F_INFOR(this);
        infor->strIdioma = m_strIdioma;
        MostrarModal(infor);
    }
}

void Mdi::keyPressEvent(QKeyEvent* e)
{
    // A window that waits for the one it opened has nothing to take the keys, which then come
    // here: Ctrl+Tab still goes on, towards the window that opened it (the first opened wraps
    // round to the last), so that the whole road is reached.
    if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier) {
        m_area->activatePreviousSubWindow();
        return;
    }
    if (e->key() == Qt::Key_Backtab && e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        m_area->activateNextSubWindow();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void Mdi::closeEvent(QCloseEvent* e)
{
    if (!m_area->subWindowList().isEmpty() || booProcesoEnCurso) {
        e->ignore();
        return;
    }
    TR917_MAIN::LiberarGestores();
    e->accept();
}

} // namespace principal
