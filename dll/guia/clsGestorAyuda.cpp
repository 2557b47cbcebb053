// The help launcher. A page is found whatever the case of its name, must be a regular file
// whose real path lies inside the help folder, and opens as a file:// address; the bookmark
// travels only as the address's fragment.
#include "dll/guia/clsGestorAyuda.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

namespace fs = std::filesystem;

namespace guia
{

namespace
{

// Turns a topic, a language and a bookmark into the address of a local help page and opens it.
// MostrarAyuda supplies the stored folder and calls Ayuda, which gets the address from
// lngDireccion and hands it to the opener. Results are numeric codes: above 32 means success, and
// the rest are turned into text by strTextoCodigo for a message box. m_strRaiz bounds which pages
// may open.
constexpr long kFicheroNoEncontrado = 2;
constexpr long kRutaNoEncontrada = 3;
constexpr long kAccesoDenegado = 5;
constexpr long kSinAsociacion = 31;
constexpr long kCorrecto = 33;

// The opener Ayuda falls back on when none has been set. StrictMode makes a malformed address
// invalid instead of repairing it, so the text must arrive already encoded.
class AbridorEscritorio : public iAbridorUrl
{
  public:
    bool booAbrir(const std::string& p_strUrl) override
    {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(p_strUrl), QUrl::StrictMode));
    }
};

} // namespace

clsGestorAyuda::clsGestorAyuda()
{
    // applicationDirPath needs a running application object. Without one the root stays empty, and
    // until it gets a value lngDireccion refuses each page it finds.
    if (QCoreApplication::instance())
        m_strRaiz = plataforma::UnirRuta(QCoreApplication::applicationDirPath().toStdString(), "_html");
}

std::string clsGestorAyuda::strTextoCodigo(long p_lngCodigo)
{
    switch (p_lngCodigo) {
    case 2:
        return "File not found";
    case 3:
        return "Path not found";
    case 5:
        return "Access denied";
    case 8:
        return "Out of memory";
    case 11:
        return "Invalid EXE file or error in EXE image";
    case 26:
        return "A sharing violation occurred";
    case 27:
        return "Incomplete or invalid file association";
    case 28:
        return "DDE Time out";
    case 29:
        return "DDE transaction failed";
    case 30:
        return "DDE busy";
    case 31:
        return "No association for file extension";
    case 32:
        return "DLL not found";
    default:
        return "Unknown error";
    }
}

// Checks the names, then the folder, then the page, then its real location, so the code tells the
// first step that failed. p_strUrl is written only on success. Topic "Inicio" with language "C"
// looks for "Inicio_C.HTML".
long clsGestorAyuda::lngDireccion(const std::string& p_strRuta, const std::string& p_strNombre,
                                  const std::string& p_strIdioma, const std::string& p_strMarcador,
                                  std::string& p_strUrl) const
{
    const std::string nombre = p_strNombre + "_" + p_strIdioma + ".HTML";
    // A topic or language is a name, never a path or another scheme.
    if (nombre.find_first_of("/\\:") != std::string::npos || p_strRuta.find("://") != std::string::npos ||
        p_strNombre.find("..") != std::string::npos)
        return kAccesoDenegado;
    const auto carpeta = plataforma::BuscarRuta(p_strRuta);
    if (!carpeta || !plataforma::ExisteCarpeta(*carpeta))
        return kRutaNoEncontrada;
    const auto pagina = plataforma::BuscarRuta(plataforma::UnirRuta(*carpeta, nombre));
    if (!pagina || !plataforma::ExisteFichero(*pagina))
        return kFicheroNoEncontrado;
    std::error_code ec;
    // canonical resolves symbolic links and ".." parts on both sides, so the comparison is between
    // real locations: a link inside the help folder that points elsewhere is refused.
    const fs::path real = fs::canonical(*pagina, ec);
    const fs::path raiz = m_strRaiz.empty() ? fs::path() : fs::canonical(m_strRaiz, ec);
    if (m_strRaiz.empty() || ec || !plataforma::DentroDeCarpeta(real, raiz))
        return kAccesoDenegado;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(real.string()));
    // A blank bookmark adds no "#". DecodedMode takes the bookmark as plain text, so a "%" in it
    // is encoded and not read as an escape.
    if (!plataforma::Trim(p_strMarcador).empty())
        url.setFragment(QString::fromStdString(p_strMarcador), QUrl::DecodedMode);
    // Full encoding turns blanks and accented letters into percent escapes, which the strict
    // parsing in AbridorEscritorio accepts.
    p_strUrl = url.toString(QUrl::FullyEncoded).toStdString();
    return kCorrecto;
}

void clsGestorAyuda::Ayuda(const std::string& p_strRuta, const std::string& p_strNombre,
                           const std::string& p_strIdioma, const std::string& p_strMarcador)
{
    plataforma::Atrapar("Gestor Ayuda", [&] {
        std::string url;
        long codigo = lngDireccion(p_strRuta, p_strNombre, p_strIdioma, p_strMarcador, url);
        if (codigo > 32) {
            // The desktop opener is created on first need and kept, so one set earlier is used
            // instead.
            if (!m_abridor)
                m_abridor = std::make_shared<AbridorEscritorio>();
            if (!m_abridor->booAbrir(url))
                codigo = kSinAsociacion;
        }
        if (codigo <= 32)
            plataforma::MsgBox(strTextoCodigo(codigo), plataforma::vbOKOnly, "");
    });
}

void clsGestorAyuda::MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma,
                                  const std::string& p_strMarcador)
{
    // Help is never worth stopping the program for: every failure here is passed over.
    plataforma::Callar(false, [&] {
        Ayuda(m_strRuta, p_strNombre, p_strIdioma, p_strMarcador);
        return true;
    });
}

} // namespace guia
