// Backup and restore close the main window's lists and the data database and reopen the
// database whatever happened; they run only while no other station and no other connection
// holds it. A restore replaces the database by one rename, after the restored file has been
// checked and brought to the current design.
#include "main/app/ComandosUtilidades.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "dll/guia/clsGestorAyuda.h"
#include "dll/lupa/clsVisor.h"
#include "dll/respaldo/ComprobacionBase.h"
#include "dll/respaldo/clsGestorCopiaSeguridad.h"
#include "main/app/Mdi.h"
#include "main/arranque/ClsConversionBD.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/iBloqueos917.h"
#include "main/declaraciones/VentanaDeclaraciones.h"
#include "main/modelo/Globales.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace principal
{

using plataforma::UnirRuta;

namespace
{

const char* const kBaseDatos = "TR917_BDE.mdb";

struct Ajustes {
    std::shared_ptr<respaldo::iDialogosCopia> dialogos;
    std::shared_ptr<guia::iAbridorUrl> abridor;
    std::function<void(lupa::clsVisor&)> visor;
    std::function<void(const char*)> paso;
};

Ajustes& Ajuste()
{
    static Ajustes a;
    return a;
}

// The archives' key is a setting (KTB_CLAVE_COPIA); its default is the edition's key.
std::string strClaveCopia()
{
    const char* valor = std::getenv("KTB_CLAVE_COPIA");
    return valor ? std::string(valor) : "COP_917_" + std::to_string(EjercicioUltimo);
}

void Mensaje(Mdi& p_Mdi, long p_lngNumero, const std::string& p_strMas = "")
{
    plataforma::MsgBox(ListasCodigo::strObtenerMensaje("PAN", p_lngNumero, p_Mdi.strIdioma()) + p_strMas,
                       plataforma::vbInformation, p_Mdi.windowTitle().toStdString());
}

// The data database closed for the command and opened again at its end, whatever happened;
// meanwhile the station holds the lock database alone (another station running has it too).
class BaseCerrada
{
  public:
    // The main window's lists read the data through the program's own connection, which stays
    // open while one of them holds it: they are closed first, so that the connection really
    // closes and is not taken for another user (a restore would leave them showing the data it
    // replaced anyway). The user is back in the main window when the command ends.
    explicit BaseCerrada(Mdi& p_Mdi)
    {
        p_Mdi.CerrarListas();
        if (auto& bd = VarGlobal::Global().gobjBDEscritura)
            bd->CerrarBD();
    }
    ~BaseCerrada()
    {
        auto& g = VarGlobal::Global();
        if (g.gobjBDEscritura)
            g.gobjBDEscritura->booConectar(UnirRuta(g.gstrCarpetaTrabajo, kBaseDatos), false, false);
        if (m_booExclusiva)
            iBloqueos917::Actual().booConectarAccesoCompartido();
    }
    // Exclusive use of the lock database; refused, the station is back in shared use.
    bool booAccesoExclusivoRed()
    {
        m_booExclusiva = iBloqueos917::Actual().booConectarAccesoExclusivo();
        return m_booExclusiva;
    }
    BaseCerrada(const BaseCerrada&) = delete;
    BaseCerrada& operator=(const BaseCerrada&) = delete;

  private:
    bool m_booExclusiva = false;
};

// True while no other connection, of this station or another, has the data database open:
// an exclusive open is tried and let go at once (the program's own one is closed by then).
bool booAccesoExclusivo()
{
    const std::string bde = UnirRuta(VarGlobal::Global().gstrCarpetaTrabajo, kBaseDatos);
    if (!plataforma::ExisteFichero(bde))
        return true;
    return !plataforma::Capturar([&] { deposito::BaseDatos::Abrir(bde, {true, false}); });
}

// What both commands need once the database is closed: no other station and no one else
// holding it (message "PAN" 16 otherwise), and the manager's dialogs, language, key and
// working folder.
bool booPreparar(BaseCerrada& p_Cerrada, respaldo::clsGestorCopiaSeguridad& p_Copia, Mdi& p_Mdi)
{
    if (!p_Cerrada.booAccesoExclusivoRed() || !booAccesoExclusivo()) {
        Mensaje(p_Mdi, 16);
        return false;
    }
    if (Ajuste().dialogos)
        p_Copia.Dialogos(Ajuste().dialogos);
    p_Copia.strIdioma(p_Mdi.strIdioma());
    p_Copia.strClave(strClaveCopia());
    p_Copia.strRuta(VarGlobal::Global().gstrCarpetaTrabajo);
    return true;
}

// The empty database of the current design, shipped in the application folder.
std::string strPlantilla()
{
    return UnirRuta(VarGlobal::Global().gstrRutaAplicacion, "BDV.mdb");
}

} // namespace

void ComandosUtilidades::PrepararConversion(ClsConversionBD& p_Conversion, const std::string& p_strOrigen)
{
    const std::string plantilla = strPlantilla();
    auto tablas = [](const std::string& ruta) {
        std::vector<std::string> r;
        auto bd = deposito::BaseDatos::Abrir(ruta, {false, true});
        for (auto c =
                 bd->Consultar("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'T_VERSION' "
                               "AND name NOT LIKE 'sqlite%' ORDER BY rowid");
             !c->EOF_(); c->MoveNext())
            r.push_back(c->Texto(0));
        return r;
    };
    const std::vector<std::string> nuevas = tablas(plantilla);
    const std::vector<std::string> viejas = tablas(p_strOrigen);
    auto tiene = [](const std::vector<std::string>& v, const std::string& t) {
        return std::any_of(v.begin(), v.end(),
                           [&](const std::string& x) { return plataforma::IgualesSinCaso(x, t); });
    };
    p_Conversion.AgregarTablasNuevas("T_VERSION");
    // The six tables every data database has, parents first, are required of the origin; the
    // other tables of the design (representatives, operators ...) follow when the origin has
    // them, so their rows are not lost.
    const char* const seis[] = {"PERSONAS",      "PRESENTADORES", "DECLARANTES",
                                "DECLARACIONES", "OPERACIONES",   "RECTIFICACIONES"};
    for (const char* t : seis)
        if (tiene(nuevas, t))
            p_Conversion.AgregarTablas(t);
    for (const std::string& t : nuevas)
        if (std::none_of(std::begin(seis), std::end(seis),
                         [&](const char* x) { return plataforma::IgualesSinCaso(x, t); }) &&
            tiene(viejas, t))
            p_Conversion.AgregarTablas(t);
    p_Conversion.StrBDVacia(plantilla);
}

bool ComandosUtilidades::booDatosSinOtrasConexiones(Mdi& p_Mdi)
{
    BaseCerrada cerrada(p_Mdi);
    return booAccesoExclusivo();
}

void ComandosUtilidades::Dialogos(std::shared_ptr<respaldo::iDialogosCopia> p)
{
    Ajuste().dialogos = std::move(p);
}

void ComandosUtilidades::Abridor(std::shared_ptr<guia::iAbridorUrl> p)
{
    Ajuste().abridor = std::move(p);
}

void ComandosUtilidades::MostrarVisor(std::function<void(lupa::clsVisor&)> p)
{
    Ajuste().visor = std::move(p);
}

void ComandosUtilidades::PasoRestauracion(std::function<void(const char*)> p)
{
    Ajuste().paso = std::move(p);
}

void ComandosUtilidades::mnuHacerCop_Click(Mdi& p_Mdi)
{
    plataforma::Atrapar("Hacer copia seguridad", [&] {
        BaseCerrada cerrada(p_Mdi);
        respaldo::clsGestorCopiaSeguridad copia;
        if (!booPreparar(cerrada, copia, p_Mdi))
            return;
        copia.strModelo("917");
        copia.intEjercicio(static_cast<int16_t>(EjercicioUltimo));
        if (!copia.booAgregarFichero("", kBaseDatos))
            return;
        std::string archivo;
        bool cancelado = false;
        if (!copia.booSalvar(archivo, cancelado))
            Mensaje(p_Mdi, 12);
        else if (!cancelado)
            Mensaje(p_Mdi, 13, " " + archivo);
    });
}

bool ComandosUtilidades::booComprobarRestaurada(const std::string& p_strFichero)
{
    return plataforma::Atrapar("Recuperar Copia Seguridad", [&] {
        // The one whole check, of the file as the archive gave it.
        if (!respaldo::booBaseDatosIntegra(p_strFichero))
            return false;
        const std::string plantilla = strPlantilla();
        if (ClsConversionBD::lngVersionMaxima(p_strFichero) > ClsConversionBD::lngVersionMaxima(plantilla)) {
            plataforma::MsgBox("La copia de seguridad es de una versión más reciente del programa.",
                               plataforma::vbInformation, "Recuperar Copia Seguridad");
            return false;
        }
        // Carried into the current design in place, only when its design is another (the
        // conversion swaps the file whole, its rows copied by the engine); a file without the
        // data tables fails here and is refused.
        ClsConversionBD conversion;
        PrepararConversion(conversion, p_strFichero);
        conversion.strNombreMostrado(UnirRuta(VarGlobal::Global().gstrCarpetaTrabajo, kBaseDatos));
        return conversion.booTranspasarDatos(p_strFichero, p_strFichero, true);
    });
}

void ComandosUtilidades::mnuRecuperarCop_Click(Mdi& p_Mdi)
{
    plataforma::Atrapar("Recuperar Copia Seguridad", [&] {
        BaseCerrada cerrada(p_Mdi);
        respaldo::clsGestorCopiaSeguridad copia;
        if (!booPreparar(cerrada, copia, p_Mdi))
            return;
        // A backup holds the data database alone, and nothing else is restored.
        if (!copia.booAgregarFichero("", kBaseDatos))
            return;
        copia.ComprobarAntesDeSustituir([](const std::string& p_strFichero, const std::string& p_strNombre) {
            return !plataforma::IgualesSinCaso(plataforma::NombreDe(p_strNombre), kBaseDatos) ||
                   booComprobarRestaurada(p_strFichero);
        });
        copia.fnPaso(Ajuste().paso);
        bool cancelado = false;
        if (!copia.booRestaurar(cancelado))
            Mensaje(p_Mdi, 14);
        else if (!cancelado)
            Mensaje(p_Mdi, 15);
    });
}

void ComandosUtilidades::mnuVisor_Click(Mdi& p_Mdi)
{
    // The viewer reports its own failures; the command goes on silently after any other.
    plataforma::Callar(false, [&] {
        auto& g = VarGlobal::Global();
        lupa::clsVisor visor;
        // Its settings are written, so they live in the data folder.
        visor.strFicheroConfiguracion(UnirRuta(VarGlobal::strCarpetaDatos(), "Visor.ini"));
        visor.strIdioma(p_Mdi.strIdioma());
        visor.strFormatoDesconocido("9");
        visor.strBDL(UnirRuta(g.gstrRutaAplicacion, "Visor.MDB"));
        visor.strFicFormatoEntrada(UnirRuta(g.gstrRutaAplicacion, "MODIMP/_PRN/F_ENT.TXT"));
        visor.strMascaraFicDisquete("*.*");
        visor.strMascaraFicInternet("*.917");
        if (!visor.booInicializar())
            return false;
        const QPointer<QMdiSubWindow> activa = p_Mdi.Area()->activeSubWindow();
        p_Mdi.booProcesoEnCurso = true;
        p_Mdi.setEnabled(false);
        if (Ajuste().visor)
            Ajuste().visor(visor);
        else
            visor.Mostrar();
        p_Mdi.setEnabled(true);
        p_Mdi.activateWindow();
        p_Mdi.showMaximized();
        p_Mdi.booProcesoEnCurso = false;
        VentanaDeclaraciones::Volver(p_Mdi.Area(), activa.data());
        return true;
    });
}

void ComandosUtilidades::mnuAyuda_Click(Mdi& p_Mdi, const std::string& p_strPagina)
{
    // The help entries go on silently after an error; the launcher shows its own.
    plataforma::Callar(false, [&] {
        const std::string html = UnirRuta(VarGlobal::Global().gstrRutaAplicacion, "_html");
        guia::clsGestorAyuda ayuda;
        if (Ajuste().abridor)
            ayuda.Abridor(Ajuste().abridor);
        ayuda.strRaiz(html);
        ayuda.strRuta(p_strPagina == "Normativa" ? UnirRuta(html, "Ayuda") : html);
        ayuda.MostrarAyuda(p_strPagina, p_Mdi.strIdioma(), "");
        return true;
    });
}

} // namespace principal
