// The online-service prompt. The settings file is the host's INI file; the two section
// spellings of the settings address one section, since section names ignore case.
#include "dll/entrega/clsConexionKeltonet.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace entrega
{

namespace
{

// Asks whether to open the online service's login page, opens it on Yes and remembers a wish not
// to be asked again. booConectarKeltonet runs booPreparar, which reads the INI file and fills the
// view, then shows the view; Pulsar and CerrarVentana act on it meanwhile, and booSiPulsado
// carries the answer back. The function that opens addresses is one static object, so replacing it
// through Abridor affects every instance.
clsConexionKeltonet::FuncionAbrir& Abrir()
{
    static clsConexionKeltonet::FuncionAbrir abrir = [](const std::string& p_strDireccion) {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(p_strDireccion)));
    };
    return abrir;
}

std::string Leer(const std::string& p_strSeccion, const std::string& p_strClave,
                 const std::string& p_strDefecto, const std::string& p_strFichero)
{
    // A file that cannot be read gives the defaults.
    return plataforma::Callar(p_strDefecto, [&] {
        return plataforma::Trim(
            plataforma::GetPrivateProfileString(p_strSeccion, p_strClave, p_strDefecto, 256, p_strFichero));
    });
}

void Pausa(int p_intMs)
{
    // Without an application there are no events to let run.
    if (!QCoreApplication::instance())
        return;
    // A local event loop lets pending events be handled during the wait, which a plain sleep would
    // not; the timer ends it.
    QEventLoop bucle;
    QTimer::singleShot(p_intMs, &bucle, &QEventLoop::quit);
    bucle.exec();
}

} // namespace

// These values are the fallbacks: booPreparar replaces the file and the texts with non-empty
// arguments, and the pages with what the INI file holds.
clsConexionKeltonet::clsConexionKeltonet()
    : m_strFichero(plataforma::UnirRuta(plataforma::CarpetaDatos("KV03_Entrega"), "KELTONET.INI")),
      m_strPregunta("¿Desea Acceder a la página de Keltonet para realizar la transmisión de la declaración?"),
      m_strCheck("No volver a preguntar."),
      m_strAviso("Para transmitir por Internet, debe estar dado de alta en el sistema Keltonet"),
      m_strPaginaCas("https://keltonet.keltoriako-kontseilua.example/cas/acceso"),
      m_strPaginaEus("https://keltonet.keltoriako-kontseilua.example/eus/sarrera")
{
}

void clsConexionKeltonet::Abridor(FuncionAbrir p_Abrir)
{
    Abrir() = std::move(p_Abrir);
}

bool clsConexionKeltonet::booAbrirPagina(const std::string& p_strDireccion)
{
    return plataforma::Atrapar("Abrir con programa asociado", [&] {
        const std::string direccion = plataforma::Trim(p_strDireccion);
        const QUrl url(QString::fromStdString(direccion), QUrl::StrictMode);
        if (!plataforma::IgualesSinCaso(plataforma::Left(direccion, 8), "https://") || !url.isValid() ||
            url.host().isEmpty()) {
            plataforma::Informar("La dirección '" + direccion +
                                     "' no es una dirección segura (https://) y no se abre.",
                                 "Abrir con programa asociado");
            return false;
        }
        return Abrir()(direccion);
    });
}

bool clsConexionKeltonet::booPreparar(iVistaKeltonet& p_Vista, const std::string& p_strIdioma,
                                      const std::string& p_strMensajePregunta,
                                      const std::string& p_strMensajeCheck,
                                      const std::string& p_strMensajeAviso,
                                      const std::string& p_strFicheroConfiguracion)
{
    // The file must be settled before the first Leer below, which already reads from it.
    if (!p_strFicheroConfiguracion.empty())
        m_strFichero = p_strFicheroConfiguracion;
    // Anything but "E" after trimming and upper-casing becomes "C": " e " gives "E", "EUS" gives
    // "C".
    m_strIdioma.assign(1, plataforma::UCase(plataforma::Trim(p_strIdioma)) == "E" ? 'E' : 'C');
    if (!p_strMensajePregunta.empty())
        m_strPregunta = p_strMensajePregunta;
    if (!p_strMensajeCheck.empty())
        m_strCheck = p_strMensajeCheck;
    if (!p_strMensajeAviso.empty())
        m_strAviso = p_strMensajeAviso;
    m_booMostrarCheck = plataforma::UCase(Leer("Keltonet", "MostrarCheck", "S", m_strFichero)) == "S";
    const bool mostrar = plataforma::UCase(Leer("KeltoNet", "Mostrar", "S", m_strFichero)) == "S";
    // The current address is passed as the default, so a missing key keeps it.
    m_strPaginaCas = Leer("KeltoNet", "WWWCas", m_strPaginaCas, m_strFichero);
    m_strPaginaEus = Leer("KeltoNet", "WWWEus", m_strPaginaEus, m_strFichero);
    // Reset before the early return, so that a Yes from an earlier prompt is not reported again.
    booSiPulsado = false;
    if (!mostrar)
        return false;
    // Set only when the prompt is to be shown; until then Pulsar does nothing.
    m_Vista = &p_Vista;
    // A failure while the window loads is passed over: it is shown as far as it got.
    plataforma::Callar(false, [&] {
        const bool c = m_strIdioma == "C";
        p_Vista.Textos(m_strPregunta, m_strAviso, m_strCheck, c ? "&Sí" : "&Bai", c ? "&No" : "&Ez",
                       m_booMostrarCheck);
        return true;
    });
    return true;
}

bool clsConexionKeltonet::booConectarKeltonet(iVistaKeltonet& p_Vista, const std::string& p_strIdioma,
                                              const std::string& p_strMensajePregunta,
                                              const std::string& p_strMensajeCheck,
                                              const std::string& p_strMensajeAviso,
                                              const std::string& p_strFicheroConfiguracion)
{
    // Failures are passed over: the answer is then False.
    return plataforma::Callar(false, [&] {
        if (!booPreparar(p_Vista, p_strIdioma, p_strMensajePregunta, p_strMensajeCheck, p_strMensajeAviso,
                         p_strFicheroConfiguracion))
            return false;
        booActivo = true;
        p_Vista.Mostrar();
        m_Vista = nullptr;
        booActivo = false;
        return booSiPulsado;
    });
}

void clsConexionKeltonet::Pulsar(int p_intBoton)
{
    if (!m_Vista)
        return;
    plataforma::Callar(false, [&] {
        if (p_intBoton == 0) {
            // The prompt is hidden before the browser is called. The answer records that the user
            // said Yes, whatever booAbrirPagina returns.
            m_Vista->Ocultar();
            booAbrirPagina(m_strIdioma == "E" ? m_strPaginaEus : m_strPaginaCas);
            Pausa(100);
            booSiPulsado = true;
        }
        // Both buttons store the switch. "N" needs the check box to be offered and ticked; the
        // next booPreparar then returns false without showing anything.
        plataforma::WritePrivateProfileString(
            "Keltonet", std::string("Mostrar"),
            std::string(m_booMostrarCheck && m_Vista->booCheck() ? "N" : "S"), m_strFichero);
        return true;
    });
    // Outside the guarded block, so the window closes even when opening the page or writing the
    // file fails.
    CerrarVentana();
}

void clsConexionKeltonet::CerrarVentana()
{
    // booSiPulsado is left alone: the close box alone leaves it false, and after Yes it stays
    // true.
    booActivo = false;
    if (m_Vista)
        m_Vista->Cerrar();
}

} // namespace entrega
