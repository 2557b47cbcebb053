// The start-up steps in their order; from the installation on, each runs only while no
// earlier step failed, so the failing component's own message is followed by the closing one.
#include "main/app/TR917_MAIN.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/ventanas/F_INICIO.h"
#include "main/app/ComandosUtilidades.h"
#include "main/app/ComprobacionArranque.h"
#include "main/app/Mdi.h"
#include "main/arranque/B_EjercicioAnterior.h"
#include "main/arranque/ClsConfInstalacion.h"
#include "main/arranque/ClsConversionBD.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/clsInstalacion.h"
#include "main/modelo/Globales.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/TraductorDialogos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace principal
{

using plataforma::UnirRuta;

namespace
{

// The moments of the start that a bench or a test waits for from outside, one line each, in
// the file that KV_PRUEBAS_MARCAS_ARRANQUE names (nothing without it).
void Marcar(const char* p_strMomento)
{
    if (const char* fichero = std::getenv("KV_PRUEBAS_MARCAS_ARRANQUE"); fichero && *fichero)
        std::ofstream(fichero, std::ios::app) << p_strMomento << "\n";
}

} // namespace

std::unique_ptr<Mdi> TR917_MAIN::Main(const std::string& p_strRutaAplicacion)
{
    VarGlobal& g = VarGlobal::Global();
    bool fallo = false;
    std::unique_ptr<ventanas::F_INICIO> inicio;
    // Runs one guarded step: an unexpected failure is shown under "Main" and fails the start.
    auto paso = [&](auto&& cuerpo) {
        if (fallo)
            return;
        if (!plataforma::Atrapar("Main", [&] { return cuerpo(); }))
            fallo = true;
    };
    auto mensaje = [&](const char* texto) {
        if (inicio)
            inicio->strMensaje(texto);
    };

    g.gstrRutaAplicacion = p_strRutaAplicacion;
    const std::string ini = VarGlobal::strFicheroIni();
    const std::string datos = VarGlobal::strCarpetaDatos();
    bool primeraVez = false, primerPuesto = false;
    std::string idioma = "C";
    paso([&] {
        if (!ComprobacionArranque::booCarpetaDatosUsable(datos))
            return false;
        std::error_code ec;
        // A settings file that exists but cannot be read would be taken as a first run.
        std::ifstream lectura(ini, std::ios::binary);
        const bool existe = std::filesystem::exists(ini, ec);
        bool legible = std::filesystem::is_regular_file(ini, ec) && lectura.good();
        if (legible) {
            lectura.peek();
            legible = !lectura.bad();
        }
        if (existe && !legible) {
            plataforma::MsgBox("No se puede leer el fichero de configuración '" + ini + "'.",
                               plataforma::vbInformation, "Leer configuración");
            return false;
        }
        return true;
    });
    paso([&] {
        ClsConfInstalacion instalacion;
        instalacion.AgregarArchivosRed(UnirRuta(g.gstrRutaAplicacion, "BDV.mdb"), "TR917_BDE.mdb");
        instalacion.AgregarArchivosRed("", "KV91703RED.MDB");
        instalacion.strFicheroIni(ini);
        instalacion.strCarpetaDatos(datos);
        idioma = plataforma::GetPrivateProfileString("OPCIONES", "Idioma", "C", 1024, ini);
        instalacion.strIdioma(idioma);
        plataforma::TraductorDialogos::Global().strIdioma(idioma);
        const bool ok = instalacion.booCompletarInstalacion();
        primeraVez = instalacion.booPrimeraVez();
        primerPuesto = instalacion.booPrimerPuesto();
        g.gstrCarpetaTrabajo = instalacion.strCarpetaTrabajo();
        return ok;
    });
    const std::string plantilla = UnirRuta(g.gstrRutaAplicacion, "BDV.mdb");
    const std::string bde = UnirRuta(g.gstrCarpetaTrabajo, "TR917_BDE.mdb");
    std::future<bool> revision;
    paso([&] {
        ComprobacionArranque::BorrarTemporalesAbandonados(g.gstrCarpetaTrabajo);
        return ComprobacionArranque::booVersionAdmitida(bde, plantilla);
    });
    paso([&] {
        // The help pages come with the help launcher; the listed files are installed here.
        clsInstalacion lista(ini, g.gstrRutaAplicacion, datos);
        return lista.booCompletarInstalacion();
    });
    g.gobjGestorPantallas = std::make_shared<ventanas::clsGestorPantallas>();
    paso([&] {
        g.gobjGestorPantallas->ObtenerPantallaInicio(inicio);
        if (inicio) {
            inicio->strAplicacion = std::string(strAplicacion) + "\r\n\r\nModelo 917\r\n";
            inicio->strEjercicio = strEjercicios;
            inicio->show();
        }
        return true;
    });
    paso([&] {
        mensaje("Abriendo el Interfaz de Red ...");
        g.gobjGestorRed.reset();
        g.gobjGestorRed = clsGestorRed::Iniciar({g.gstrRutaAplicacion, datos}, g.gstrCarpetaTrabajo);
        // The windows take their record locks from the station's network manager.
        iBloqueos917::Actual(g.gobjGestorRed);
        return g.gobjGestorRed != nullptr;
    });
    paso([&] {
        // A data database of an older design is brought to the design of the template, the
        // empty data database that the build keeps current in the application folder (a
        // template without versions leaves nothing to compare).
        if (deposito::BaseDatos::Abrir(plantilla, {false, true})->ExisteTabla("T_VERSION") &&
            !ComprobacionArranque::booConvertir(bde, plantilla, g.gobjGestorRed.get()))
            return false;
        // From here the data database is final: its check runs beside the rest of the start.
        revision = ComprobacionArranque::RevisarEnParalelo(bde);
        return true;
    });
    paso([&] {
        mensaje("Abriendo base de datos de lectura ...");
        g.gobjBDLectura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        const std::string bdl = UnirRuta(g.gstrRutaAplicacion, "TR917_BDL.mdb");
        if (!plataforma::ExisteFichero(bdl)) {
            plataforma::MsgBox("No se encuentra la base de datos '" + bdl + "'.", plataforma::vbInformation,
                               "Abrir base de datos");
            return false;
        }
        return g.gobjBDLectura->booConectar(bdl, false, true);
    });
    paso([&] {
        mensaje("Abriendo base de datos de escritura ...");
        g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        return g.gobjBDEscritura->booConectar(UnirRuta(g.gstrCarpetaTrabajo, "TR917_BDE.mdb"), false, false);
    });
    paso([&] {
        mensaje("Cargando el gestor de mensajes ...");
        g.gobjGestorMensajes = std::make_shared<avisos::clsGestorMensajes>();
        if (!g.gobjGestorMensajes->booInicializar(UnirRuta(g.gstrRutaAplicacion, "TR917_BDL.mdb"), "CON",
                                                  "CON"))
            return false;
        ListasCodigo::GestorMensajes(g.gobjGestorMensajes);
        return true;
    });
    paso([&] {
        mensaje("Cargando el gestor de pantallas ...");
        return g.gobjGestorPantallas->booCargarGestorPantallas(*g.gobjBDLectura);
    });
    paso([&] {
        mensaje("Cargando el gestor de objetos ...");
        g.gobjManejadorObjetos = std::make_shared<moldes::clsgestorObjetos>();
        return g.gobjManejadorObjetos->booCargarGestorObjetos(*g.gobjBDLectura);
    });
    paso([&] {
        mensaje("Cargando el gestor de validaciones ...");
        g.gobjGestorValidar = std::make_shared<clsGestorValidar917>();
        return g.gobjGestorValidar->booInicializar(g.gobjManejadorObjetos, "Titulo", "PRESENTADOR",
                                                   "DECLARANTE", "REPRESENTANTE", "General", "DECLARACION",
                                                   "OPERACION", "RECTIFICACION");
    });
    paso([&] {
        mensaje("Cargando el gestor de conexiones SQL ...");
        g.gobjGestorConexSQL = std::make_shared<sentencias::clsGestorConexSQL>();
        return g.gobjGestorConexSQL->booCargarConexiones(*g.gobjBDLectura);
    });
    paso([&] {
        g.gcolListas = plataforma::NuevaColeccion();
        if (!ListasCodigo::booCargarListas(*g.gobjBDLectura, *g.gcolListas))
            return false;
        // The rules check codes against these lists and operators in the data database from
        // the first presentation on, whether or not an edit window was opened before.
        g.gobjGestorValidar->colListas(g.gcolListas);
        g.gobjGestorValidar->objBDEscritura(g.gobjBDEscritura);
        return true;
    });
    paso([&] {
        plataforma::Coleccion diseno;
        g.gobjGestorConexSQL->DiseñoBaseDatos(diseno);
        return g.gobjBDEscritura->booValidarDiseñoBaseDatos(diseno);
    });
    paso([&] {
        mensaje("Cargando el gestor de ficheros ...");
        // The program writes the data file with its own formats, whose counters are those of
        // its object definitions; the print module's copy under MODIMP/ carries the print
        // module's counters and would leave every field of the file empty. Without them no
        // presentation file could be written or imported.
        const std::string formatos = UnirRuta(g.gstrRutaAplicacion, "_PRN/F_ENT.TXT");
        if (!plataforma::ExisteFichero(formatos)) {
            plataforma::MsgBox("No se encuentra el fichero de formatos '" + formatos + "'.",
                               plataforma::vbInformation, "Cargar formatos");
            return false;
        }
        g.gobjProcesadorFicheros = std::make_shared<tramas::clsProcesadorFicheros>();
        return g.gobjProcesadorFicheros->booFormatos_Cargar(formatos);
    });
    // The declaration model, the entities and the windows reach the same managers.
    if (!fallo)
        VarGlobal::CompartirServicios();
    if (inicio)
        inicio->Descargar();
    inicio.reset();
    if (fallo) {
        ComprobacionArranque::AvisarSiDanada(bde, revision);
        plataforma::MsgBox(std::string("No se pudo iniciar correctamente la carga de la aplicación '") +
                               strAplicacion + "-" + strEjercicios + "'.",
                           plataforma::vbCritical, "Keltoriako Kontseilua");
        LiberarGestores();
        return nullptr;
    }
    // A failed copy of the previous year's data has said so: the program ends here. That copy
    // writes into the data database, which the check must have left first.
    if (primeraVez && primerPuesto) {
        ComprobacionArranque::AvisarSiDanada(bde, revision);
        if (!RecuperarDatosEjercicioAnterior(idioma)) {
            LiberarGestores();
            return nullptr;
        }
    }
    plataforma::WritePrivateProfileString("Instalacion", std::string("PrimeraVez"), std::string("N"), ini);
    auto ventana = std::make_unique<Mdi>();
    ventana->show();
    // Up and painted (the window system's events taken, the user's held back) before the
    // check's answer is taken: no save can start before it, and its warning comes over the
    // window. A window system that never shows it is waited for a second at most.
    QElapsedTimer espera;
    espera.start();
    for (const QWindow* w = ventana->windowHandle(); w && !w->isExposed() && espera.elapsed() < 1000;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!w->isExposed())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Marcar("VENTANA");
    ComprobacionArranque::AvisarSiDanada(bde, revision);
    Marcar("REVISADA");
    return ventana;
}

std::string TR917_MAIN::strVersion(int p_intMayor, int p_intMenor, int p_intRevision)
{
    const std::string v = std::to_string(p_intMayor) + "." + std::to_string(p_intMenor);
    return p_intRevision == 0 ? " (v" + v + ")" : " (Test v" + v + "." + std::to_string(p_intRevision) + ")";
}

void TR917_MAIN::PonerVersionTitulo(QWidget* p_Form)
{
    if (!p_Form)
        return;
    QString titulo = p_Form->windowTitle();
    // With a child maximised in its area, Qt shows the frame's caption followed by the child's
    // title: the version goes after the frame's own caption, and Qt adds the child's again.
    if (const auto* area = p_Form->findChild<QMdiArea*>())
        for (const QMdiSubWindow* sub : area->subWindowList()) {
            const QString cola = QMdiSubWindow::tr("%1 - [%2]").arg(QString(), sub->windowTitle());
            if (sub->isMaximized() && !sub->windowTitle().isEmpty() && titulo.endsWith(cola))
                titulo.chop(cola.size());
        }
    p_Form->setWindowTitle(
        titulo + QString::fromStdString(strVersion(intVersionMayor, intVersionMenor, intVersionRevision)));
}

void TR917_MAIN::LiberarGestores()
{
    VarGlobal& g = VarGlobal::Global();
    g.gobjGestorPantallas.reset();
    g.gobjManejadorObjetos.reset();
    g.gobjGestorConexSQL.reset();
    g.gobjBDLectura.reset();
    g.gobjBDEscritura.reset();
    g.gcolListas.reset();
    g.gobjGestorValidar.reset();
    ListasCodigo::GestorMensajes(nullptr);
    g.gobjGestorMensajes.reset();
    g.gobjProcesadorFicheros.reset();
    // The model's hold on the same managers goes with them, its databases closed too.
    Global() = Globales();
}

} // namespace principal
