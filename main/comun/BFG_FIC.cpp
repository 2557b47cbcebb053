// Path, file and folder routines over plataforma's folders and std::filesystem.
#include "main/comun/BFG_FIC.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <filesystem>

namespace principal
{

namespace fs = std::filesystem;
using plataforma::Trim;

namespace
{

// Splits and joins paths, and tests, copies, deletes and creates files and folders. Both slash and
// backslash count as separators; the functions that reach the disk turn backslashes into slashes
// first, while those that only handle text leave them as they are. Disk operations use the
// error_code forms of std::filesystem, so a failed copy, deletion or creation comes back as false.
// Creating a whole path is built on the test for a folder and the creation of a single one.
const char* const TituloFicheros = "Funciones generales de ficheros";

bool EsSeparador(char c)
{
    return c == '/' || c == '\\';
}

// Position (0-based) of the last separator, npos without one.
size_t UltimoSeparador(const std::string& s)
{
    return s.find_last_of("/\\");
}

} // namespace

// The separator stays at the end of the result: C:\datos\a.txt gives C:\datos\. A bare file name
// has no folder and gives empty text.
std::string strExtraerRuta(const std::string& p_strRuta)
{
    return plataforma::Atrapar(std::string(TituloFicheros) + ":strExtraerRuta", std::string(), [&] {
        const std::string t = Trim(p_strRuta);
        const size_t p = UltimoSeparador(t);
        return p == std::string::npos ? std::string() : Trim(t.substr(0, p + 1));
    });
}

// Text without a separator is returned whole as the name; a path that ends in a separator gives an
// empty name.
std::string strExtraerNombreFichero(const std::string& p_strRuta)
{
    return plataforma::Atrapar(std::string(TituloFicheros) + ":strExtraerRuta", std::string(), [&] {
        const std::string t = Trim(p_strRuta);
        const size_t p = UltimoSeparador(t);
        return p == std::string::npos ? t : Trim(t.substr(p + 1));
    });
}

// Leaves one separator at the joint: datos and \a.txt give datos/a.txt. One leading separator is
// removed from the file name, not several. With an empty folder the name is returned untouched,
// its leading separator included.
std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strFichero)
{
    return plataforma::Atrapar(std::string(TituloFicheros) + ":strComponerRuta", std::string(), [&] {
        std::string carpeta = Trim(p_strCarpeta), fichero = Trim(p_strFichero);
        if (carpeta.empty())
            return fichero;
        if (!EsSeparador(carpeta.back()))
            carpeta += '/';
        if (!fichero.empty() && EsSeparador(fichero.front()))
            fichero = Trim(fichero.substr(1));
        return carpeta + fichero;
    });
}

bool booExisteFichero(const std::string& p_strRuta)
{
    return plataforma::ExisteFichero(plataforma::Replace(Trim(p_strRuta), "\\", "/"));
}

bool booEsCarpeta(const std::string& p_strRuta)
{
    return !p_strRuta.empty() && plataforma::ExisteCarpeta(plataforma::Replace(p_strRuta, "\\", "/"));
}

bool booQuitarAtributos(const std::string& p_strRuta)
{
    std::error_code e;
    const std::string r = plataforma::ResolverRuta(plataforma::Replace(p_strRuta, "\\", "/"));
    // The permissions are added to the existing ones, so those of the group and others do not
    // change.
    fs::permissions(r, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, e);
    return !e && fs::exists(r);
}

bool booBorrarFichero(const std::string& p_strRuta)
{
    // Write permission is added first, since on Windows a read-only file cannot be deleted. The
    // result is ignored because the deletion below decides the outcome. A file that does not exist
    // gives false.
    booQuitarAtributos(p_strRuta);
    std::error_code e;
    return fs::remove(plataforma::ResolverRuta(plataforma::Replace(p_strRuta, "\\", "/")), e) && !e;
}

bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    std::error_code e;
    const std::string origen = plataforma::ResolverRuta(plataforma::Replace(p_strOrigen, "\\", "/"));
    const std::string destino = plataforma::ResolverRuta(plataforma::Replace(p_strDestino, "\\", "/"));
    // An existing destination is overwritten. On failure the user sees both paths and the system's
    // message, so callers need not report it again.
    if (fs::copy_file(origen, destino, fs::copy_options::overwrite_existing, e) && !e)
        return true;
    plataforma::Informar("Origen: " + p_strOrigen + "\r\nDestino: " + p_strDestino + "\r\nError: " +
                             (e ? e.message() : std::string("no se pudo copiar")),
                         std::string(TituloFicheros) + ":booCopiarFichero");
    return false;
}

// The folders keep their case: upper-casing a path would miss it on this file system.
std::string strDirectorioWindows()
{
    return plataforma::Atrapar(std::string(TituloFicheros) + ":strDirectorioWindows", std::string(),
                               [] { return Trim(plataforma::CarpetaWindows()); });
}

std::string strDirectorioSystem()
{
    return plataforma::Atrapar(std::string(TituloFicheros) + ":strDirectorioSystem", std::string(),
                               [] { return Trim(plataforma::CarpetaSistema()); });
}

void CrearCarpeta(const std::string& p_strCarpeta)
{
    booCrearCarpeta(p_strCarpeta);
}

bool booCrearCarpeta(const std::string& p_strCarpeta)
{
    std::error_code e;
    // create_directory makes one level only, so the parent must exist. It also returns false for a
    // folder that is already there, which is why booCrearRuta tests for the folder before calling
    // this.
    return fs::create_directory(plataforma::Replace(p_strCarpeta, "\\", "/"), e) && !e;
}

bool booCrearRuta(const std::string& p_strRuta)
{
    std::string ruta = p_strRuta;
    // The loop acts on the text before each separator, so without one at the end the last folder
    // would not be created. The path a/b becomes a/b/ and produces first a and then a/b.
    if (!ruta.empty() && !EsSeparador(ruta.back()))
        ruta += '/';
    for (size_t i = 0; i < ruta.size(); ++i) {
        if (!EsSeparador(ruta[i]))
            continue;
        const std::string prefijo = ruta.substr(0, i);
        // The root of an absolute path is a folder that is already there.
        if (prefijo.empty() || prefijo == "\\" || prefijo == "\\\\" || booEsCarpeta(prefijo))
            continue;
        if (!booCrearCarpeta(prefijo))
            return false;
    }
    return true;
}

} // namespace principal
