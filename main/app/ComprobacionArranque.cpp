// Each check speaks for itself in its own box; the start adds only its closing message.
#include "main/app/ComprobacionArranque.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/respaldo/ComprobacionBase.h"
#include "main/app/ComandosUtilidades.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/ClsConversionBD.h"
#include "main/arranque/clsGestorRed.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TemporalesPropios.h"

#include <cerrno>
#include <filesystem>

#include <unistd.h>

namespace principal
{
namespace
{

const char* const kTitulo = "Keltoriako Kontseilua";

// Turns an errno value into the words that end the box's sentence: EROFS gives "es de sólo
// lectura". A value outside the listed ones falls back to the system's own text, so the user still
// gets a reason.
std::string strRazon(int p_intError)
{
    switch (p_intError) {
    case EROFS:
        return "es de sólo lectura";
    case EACCES:
    case EPERM:
        return "permiso denegado";
    case ENOENT:
    case ENOTDIR:
        return "no existe y no se puede crear";
    case ENOSPC:
        return "el disco está lleno";
    default:
        return std::error_code(p_intError, std::generic_category()).message();
    }
}

} // namespace

bool ComprobacionArranque::booCarpetaDatosUsable(const std::string& p_strCarpeta)
{
    std::error_code ec;
    // The error_code form keeps a failed creation from throwing. A folder that already exists
    // leaves ec clear, so the tests below decide by the folder itself, and ec only supplies the
    // reason.
    std::filesystem::create_directories(p_strCarpeta, ec);
    int error = 0;
    if (!std::filesystem::is_directory(p_strCarpeta))
        error = ec && ec.value() != EEXIST ? ec.value() : ENOTDIR;
    else if (::access(p_strCarpeta.c_str(), W_OK | X_OK) != 0)
        error = errno;
    // Zero means that the folder exists and grants both write and search permission; creating a
    // file in it needs the two together.
    if (error == 0)
        return true;
    // A folder the program cannot create never existed for the user: "missing" names it best.
    if (error != EROFS && error != EACCES && error != EPERM && !std::filesystem::exists(p_strCarpeta))
        error = ENOENT;
    plataforma::MsgBox("No se puede usar la carpeta de datos '" + p_strCarpeta + "': " + strRazon(error) +
                           ".",
                       plataforma::vbCritical, kTitulo);
    return false;
}

void ComprobacionArranque::BorrarTemporalesAbandonados(const std::string& p_strCarpeta)
{
    plataforma::TemporalesPropios::BorrarAbandonados(p_strCarpeta, "KTB");
    plataforma::BorrarCarpetasTemporalesAbandonadas();
}

bool ComprobacionArranque::booVersionAdmitida(const std::string& p_strBDE, const std::string& p_strPlantilla)
{
    // With no database yet there is no version to compare, so the start goes on.
    if (!plataforma::ExisteFichero(p_strBDE))
        return true;
    const long suya = ClsConversionBD::lngVersionMaxima(p_strBDE);
    const long nuestra = ClsConversionBD::lngVersionMaxima(p_strPlantilla);
    // An equal or older design passes: 2 against a template of 3 is accepted here and left for
    // booConvertir, while 4 against 3 goes on to the refusal.
    if (suya <= nuestra)
        return true;
    // The program is named by its own version: its design number (0 before the first change
    // of design) says nothing to the user.
    plataforma::MsgBox("La base de datos '" + p_strBDE + "' es de la versión " + std::to_string(suya) +
                           ", más reciente que la de este programa" +
                           TR917_MAIN::strVersion(TR917_MAIN::intVersionMayor, TR917_MAIN::intVersionMenor,
                                                  TR917_MAIN::intVersionRevision) +
                           ". No se ha abierto ni cambiado.",
                       plataforma::vbCritical, kTitulo);
    return false;
}

std::future<bool> ComprobacionArranque::RevisarEnParalelo(const std::string& p_strBDE)
{
    if (!plataforma::ExisteFichero(p_strBDE))
        return {};
    // The check opens its own read-only connection and shows nothing: it may run off the
    // window thread.
    return std::async(std::launch::async, [p_strBDE] {
        return respaldo::booBaseDatosIntegra(p_strBDE, false, respaldo::Revision::Paginas);
    });
}

void ComprobacionArranque::AvisarSiDanada(const std::string& p_strBDE, std::future<bool>& p_Revision)
{
    // valid() goes first because get() needs a future with a result. get() blocks until the check
    // ends, rethrows anything it threw and leaves the future invalid, which is why a second call
    // returns here.
    if (!p_Revision.valid() || p_Revision.get())
        return;
    plataforma::MsgBox(
        "La base de datos '" + p_strBDE +
            "' está dañada. Recupere una copia de seguridad; mientras tanto no se podrán hacer "
            "copias de seguridad de ella.",
        plataforma::vbExclamation, kTitulo);
}

bool ComprobacionArranque::booConvertir(const std::string& p_strBDE, const std::string& p_strPlantilla,
                                        clsGestorRed* p_objRed)
{
    ClsConversionBD conversion;
    ComandosUtilidades::PrepararConversion(conversion, p_strBDE);
    // Nothing to convert: this returns before any exclusive access is asked for, so an ordinary
    // start does not disturb other stations.
    if (conversion.booEsNuevaVersion(p_strBDE, p_strPlantilla))
        return true;
    // Converted under no one's feet: other stations are kept from starting (the lock database)
    // and must not have the data open (the data database).
    struct Compartir {
        clsGestorRed* red;
        // Runs on every way out, refusal and exception included. Being declared before exclusiva,
        // it is destroyed after it: the data database is let go first, and only then may other
        // stations start.
        ~Compartir()
        {
            if (red)
                red->booConectarAccesoCompartido();
        }
    } compartir{p_objRed};
    // Declared outside the lambda so that the exclusive connection lasts through the conversion,
    // not just through the test.
    std::shared_ptr<deposito::BaseDatos> exclusiva;
    // The lock database comes first, and if it is refused the data database is not tried. A null
    // p_objRed skips that step and leaves the exclusive open as the only condition. An error while
    // opening counts as someone else using the file.
    const bool solo = (!p_objRed || p_objRed->booConectarAccesoExclusivo()) && !plataforma::Capturar([&] {
                          exclusiva = deposito::BaseDatos::Abrir(p_strBDE, {true, false});
                      });
    if (!solo) {
        plataforma::MsgBox("La base de datos '" + p_strBDE +
                               "' debe convertirse a la versión de este programa, pero otro usuario la está "
                               "utilizando. Cierre el programa en los demás puestos y vuelva a intentarlo.",
                           plataforma::vbCritical, kTitulo);
        return false;
    }
    // Origin and destination are the same path, so the database is converted in place while both
    // holds last; a false result is passed on to the caller.
    return conversion.booTranspasarDatos(p_strBDE, p_strBDE, false);
}

} // namespace principal
