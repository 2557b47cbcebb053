// The start-up steps in their order; from the installation on, each runs only while no
// earlier step failed, so the failing component's own message is followed by the closing one.
#include "main/TR917_MAIN.h"

#include "dll/screens/F_INICIO.h"
#include "dll/storage/BaseDatos.h"
#include "main/B_EjercicioAnterior.h"
#include "main/ClsConfInstalacion.h"
#include "main/ClsConversionBD.h"
#include "main/ComandosUtilidades.h"
#include "main/ListasCodigo.h"
#include "main/Mdi.h"
#include "main/VarGlobal.h"
#include "main/clsInstalacion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/TraductorDialogos.h"

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <fstream>

namespace principal
{

using plataforma::UnirRuta;

// Brings the program up: settings, installation, database conversion, start window, network,
// databases, managers and lists, each as a guarded step that fills the shared VarGlobal. The order
// matters, since later steps use what earlier ones stored, such as the work folder or the read
// database. The first step to return false or fail unexpectedly makes paso skip the rest; the
// managers are then released and Main returns null. On success the caller owns the main window
// that is returned.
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
        std::error_code ec;
        // With ec given, a failure to create the folder does not throw, and it is not tested here.
        std::filesystem::create_directories(datos, ec);
        // A settings file that exists but cannot be read would be taken as a first run.
        std::ifstream lectura(ini, std::ios::binary);
        const bool existe = std::filesystem::exists(ini, ec);
        bool legible = std::filesystem::is_regular_file(ini, ec) && lectura.good();
        if (legible) {
            // Opening a file does not prove that it can be read, so one character is peeked. An
            // empty file only reaches its end, which does not set bad, and so passes as readable.
            lectura.peek();
            legible = !lectura.bad();
        }
        // A file that does not exist passes this test, as on a first run.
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
        instalacion.strFicheroIni(ini);
        instalacion.strCarpetaDatos(datos);
        // The default is "C" when the settings hold no language. The same value also goes to the
        // dialog translator and, on a first run, to the copy of last year's data.
        idioma = plataforma::GetPrivateProfileString("OPCIONES", "Idioma", "C", 1024, ini);
        instalacion.strIdioma(idioma);
        plataforma::TraductorDialogos::Global().strIdioma(idioma);
        const bool ok = instalacion.booCompletarInstalacion();
        primeraVez = instalacion.booPrimeraVez();
        primerPuesto = instalacion.booPrimerPuesto();
        // The work folder is known from here on; the conversion, the network manager and the write
        // database below build on it.
        g.gstrCarpetaTrabajo = instalacion.strCarpetaTrabajo();
        return ok;
    });
    paso([&] {
        // A data database of an older design is brought to the design of the template, the
        // empty data database that the build keeps current in the application folder.
        const std::string plantilla = UnirRuta(g.gstrRutaAplicacion, "BDV.mdb");
        const std::string bde = UnirRuta(g.gstrCarpetaTrabajo, "TR917_BDE.mdb");
        if (!deposito::BaseDatos::Abrir(plantilla, {false, true})->ExisteTabla("T_VERSION"))
            return true; // a template without versions: nothing to compare
        ClsConversionBD conversion;
        ComandosUtilidades::PrepararConversion(conversion, bde);
        // The data is transferred only when the first call returns false, and then from the
        // database into itself, as bde is both source and target. This comes before the step that
        // opens it for writing.
        return conversion.booEsNuevaVersion(bde, plantilla) || conversion.booTranspasarDatos(bde, bde, false);
    });
    paso([&] {
        // The help pages come with the help launcher; the listed files are installed here.
        clsInstalacion lista(ini, g.gstrRutaAplicacion, datos);
        return lista.booCompletarInstalacion();
    });
    // Created outside the steps, so it exists even after a failure, when the steps that would use
    // it are skipped.
    g.gobjGestorPantallas = std::make_shared<ventanas::clsGestorPantallas>();
    paso([&] {
        g.gobjGestorPantallas->ObtenerPantallaInicio(inicio);
        // The start window is optional: if none is handed back, the start goes on and mensaje does
        // nothing.
        if (inicio) {
            inicio->strAplicacion = std::string(strAplicacion) + "\r\n\r\nModelo 917\r\n";
            inicio->strEjercicio = strEjercicios;
            inicio->show();
        }
        return true;
    });
    paso([&] {
        mensaje("Abriendo el Interfaz de Red ...");
        // The old manager is let go before the new one is started; a plain assignment would
        // release it only after Iniciar had returned.
        g.gobjGestorRed.reset();
        g.gobjGestorRed = clsGestorRed::Iniciar({g.gstrRutaAplicacion, datos}, g.gstrCarpetaTrabajo);
        // The windows take their record locks from the station's network manager.
        iBloqueos917::Actual(g.gobjGestorRed);
        return g.gobjGestorRed != nullptr;
    });
    paso([&] {
        mensaje("Abriendo base de datos de lectura ...");
        g.gobjBDLectura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        const std::string bdl = UnirRuta(g.gstrRutaAplicacion, "TR917_BDL.mdb");
        // Checked beforehand so that the user sees the path of the missing database.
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
        // ListasCodigo gets its own reference to the manager, which LiberarGestores has to clear
        // separately.
        ListasCodigo::GestorMensajes(g.gobjGestorMensajes);
        return true;
    });
    paso([&] {
        mensaje("Cargando el gestor de pantallas ...");
        // This manager, the object manager, the SQL connections and the code lists are all loaded
        // from the read database, so it must be connected by now.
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
        // The validator is handed the object manager, which therefore has to be loaded first.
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
        return ListasCodigo::booCargarListas(*g.gobjBDLectura, *g.gcolListas);
    });
    paso([&] {
        plataforma::Coleccion diseno;
        // The expected design comes from the SQL connections and is checked against the open write
        // database, so both earlier steps are needed.
        g.gobjGestorConexSQL->DiseñoBaseDatos(diseno);
        return g.gobjBDEscritura->booValidarDiseñoBaseDatos(diseno);
    });
    paso([&] {
        mensaje("Cargando el gestor de ficheros ...");
        // The data-file formats come with the print module's definitions; until they are laid
        // into the application folder there is nothing to load.
        const std::string formatos = UnirRuta(g.gstrRutaAplicacion, "MODIMP/_PRN/F_ENT.txt");
        // The start goes on without the formats, and gobjProcesadorFicheros then stays null if it
        // was not set before.
        if (!plataforma::ExisteFichero(formatos))
            return true;
        g.gobjProcesadorFicheros = std::make_shared<tramas::clsProcesadorFicheros>();
        return g.gobjProcesadorFicheros->booFormatos_Cargar(formatos);
    });
    // The start window is closed on success and failure alike, before the closing message can
    // appear.
    if (inicio)
        inicio->Descargar();
    inicio.reset();
    if (fallo) {
        plataforma::MsgBox(std::string("No se pudo iniciar correctamente la carga de la aplicación '") +
                               strAplicacion + "-" + strEjercicios + "'.",
                           plataforma::vbCritical, "Keltoriako Kontseilua");
        LiberarGestores();
        return nullptr;
    }
    // A failed copy of the previous year's data has said so: the program ends here.
    if (primeraVez && primerPuesto && !RecuperarDatosEjercicioAnterior(idioma)) {
        LiberarGestores();
        return nullptr;
    }
    // Written after the copy, so a start that ended above because the copy failed does not record
    // the first run as done.
    plataforma::WritePrivateProfileString("Instalacion", std::string("PrimeraVez"), std::string("N"), ini);
    auto ventana = std::make_unique<Mdi>();
    ventana->show();
    return ventana;
}

std::string TR917_MAIN::strVersion(int p_intMayor, int p_intMenor, int p_intRevision)
{
    // A revision of 0 marks a release: 2, 1, 0 gives " (v2.1)", while 2, 1, 3 gives " (Test
    // v2.1.3)".
    const std::string v = std::to_string(p_intMayor) + "." + std::to_string(p_intMenor);
    return p_intRevision == 0 ? " (v" + v + ")" : " (Test v" + v + "." + std::to_string(p_intRevision) + ")";
}

void TR917_MAIN::PonerVersionTitulo(QWidget* p_Form)
{
    // The version is added to the title already there, so a second call on the same window would
    // show it twice.
    if (p_Form)
        p_Form->setWindowTitle(
            p_Form->windowTitle() +
            QString::fromStdString(strVersion(intVersionMayor, intVersionMenor, intVersionRevision)));
}

void TR917_MAIN::LiberarGestores()
{
    // Each reset drops just this reference. A service that MnuImpresos has copied into the model's
    // globals lives on until that reference goes too.
    VarGlobal& g = VarGlobal::Global();
    g.gobjGestorPantallas.reset();
    g.gobjManejadorObjetos.reset();
    g.gobjGestorConexSQL.reset();
    g.gobjBDLectura.reset();
    g.gobjBDEscritura.reset();
    g.gcolListas.reset();
    g.gobjGestorValidar.reset();
    // Without this, ListasCodigo would keep the message manager alive after the reset below.
    ListasCodigo::GestorMensajes(nullptr);
    g.gobjGestorMensajes.reset();
    g.gobjProcesadorFicheros.reset();
}

} // namespace principal
