// The first-run dialog loop and the placing of the shared files; the questions themselves are
// behind iDialogosInstalacion, so tests answer them and headless runs go through the sink.
#include "main/arranque/ClsConfInstalacion.h"

#include "main/arranque/DialogosInstalacionQt.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QCursor>
#include <QGuiApplication>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace principal
{

using plataforma::Trim;
using plataforma::UCase;

namespace
{

// Makes the file empty and answers the permissions the umask gave it.
std::filesystem::perms PermisosNuevos(const std::string& p_strRuta, std::error_code& ec)
{
    const int fd = ::open(p_strRuta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    struct stat info {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        ec = std::error_code(errno, std::generic_category());
        if (fd >= 0)
            ::close(fd);
        return std::filesystem::perms::none;
    }
    ::close(fd);
    return static_cast<std::filesystem::perms>(info.st_mode & 0777);
}

} // namespace

void ClsConfInstalacion::AgregarArchivosRed(const std::string& p_strOrigen, const std::string& p_strNombre)
{
    m_colArchivosRed.emplace_back(p_strOrigen, p_strNombre);
}

bool ClsConfInstalacion::booPrimeraVez() const
{
    return plataforma::Callar(false, [&] {
        return UCase(Trim(plataforma::GetPrivateProfileString("Instalacion", "PrimeraVez", "S", 256,
                                                              m_strFicheroIni))) == "S";
    });
}

std::string ClsConfInstalacion::strTipoInstalacion() const
{
    return plataforma::Callar(std::string(), [&] {
        return UCase(Trim(plataforma::GetPrivateProfileString("Instalacion", "TipoInstalacion", "LOCAL", 256,
                                                              m_strFicheroIni)));
    });
}

std::string ClsConfInstalacion::strCarpetaTrabajo() const
{
    if (strTipoInstalacion() == "LOCAL")
        return m_strCarpetaDatos;
    // Paths on Linux are case-sensitive: the network folder is kept as the user gave it.
    return Trim(plataforma::GetPrivateProfileString("Instalacion", "CarpetaRed", m_strCarpetaDatos, 1024,
                                                    m_strFicheroIni));
}

bool ClsConfInstalacion::booCompletarInstalacion()
{
    return plataforma::Atrapar("Completar Instalacion", [&] {
        if (!booPrimeraVez()) {
            // A network folder that is not there (not mounted, say) is never filled anew: an
            // empty database in its place would hide the shared one.
            const std::string trabajo = strCarpetaTrabajo();
            if (strTipoInstalacion() == "LOCAL")
                return booInstalarArchivosRed(trabajo);
            if (!plataforma::ExisteCarpeta(trabajo)) {
                plataforma::MsgBox("No se encuentra la carpeta de red '" + trabajo + "'.",
                                   plataforma::vbInformation, "Completar Instalacion");
                return false;
            }
            // Nor is an installed folder that lost its data (an unmounted share leaves an empty
            // mount point; a file moved away): the data may be one mount away.
            if (!m_colArchivosRed.empty()) {
                const std::string datos = plataforma::UnirRuta(trabajo, m_colArchivosRed.front().second);
                if (!plataforma::ExisteFichero(datos)) {
                    plataforma::MsgBox("No se encuentra la base de datos '" + datos +
                                           "' en la carpeta de red '" + trabajo +
                                           "'. Compruebe que la carpeta de red está disponible.",
                                       plataforma::vbInformation, "Completar Instalacion");
                    return false;
                }
            }
            return true;
        }
        std::shared_ptr<iDialogosInstalacion> dialogos = m_dialogos;
        if (!dialogos)
            dialogos = std::make_shared<DialogosInstalacionQt>(m_strIdioma);
        bool red = false;
        std::string carpeta;
        // No way out but a finished choice: local, or a network folder that holds the shared
        // files (found there or copied now).
        for (;;) {
            red = dialogos->booRed();
            if (!red) {
                if (booInstalarArchivosRed(m_strCarpetaDatos))
                    break;
                return false; // the data folder itself cannot be written: asking again would not help
            }
            carpeta.clear();
            std::string ruta;
            while (dialogos->booCarpetaRed(ruta)) {
                long existen = 0;
                for (const auto& [origen, nombre] : m_colArchivosRed)
                    existen += plataforma::ExisteFichero(plataforma::UnirRuta(ruta, nombre)) ? 1 : 0;
                if (existen == 0 || existen == static_cast<long>(m_colArchivosRed.size())) {
                    carpeta = ruta;
                    break;
                }
                plataforma::MsgBox("La ruta indicada: " + ruta + " no es válida.", plataforma::vbInformation,
                                   "KTB");
            }
            if (!carpeta.empty() && booInstalarArchivosRed(carpeta))
                break;
        }
        return plataforma::WritePrivateProfileString("Instalacion", std::string("TipoInstalacion"),
                                                     std::string(red ? "RED" : "LOCAL"), m_strFicheroIni) &&
               plataforma::WritePrivateProfileString("Instalacion", std::string("CarpetaRed"),
                                                     std::string(red ? carpeta : ""), m_strFicheroIni);
    });
}

bool ClsConfInstalacion::booInstalarArchivosRed(const std::string& p_strCarpeta)
{
    // The wait cursor needs the program's window system; a run without one copies all the same.
    const bool cursor = qGuiApp != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool ok = plataforma::Atrapar("Instalar Archivos de Red", [&] {
        std::error_code ec;
        std::filesystem::create_directories(p_strCarpeta, ec);
        for (const auto& [origen, nombre] : m_colArchivosRed) {
            const std::string destino = plataforma::UnirRuta(p_strCarpeta, nombre);
            if (plataforma::ExisteFichero(destino)) {
                m_booPrimerPuesto = false;
                continue;
            }
            // A shared file without a source is made by its owner at its first use.
            if (!origen.empty() && !booCopiarArchivoRed(origen, destino))
                return false;
        }
        return true;
    });
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
    return ok;
}

bool ClsConfInstalacion::booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    // Copied under a passing name and renamed: a copy cut short leaves no file that the
    // all-or-none test of the folder would count.
    const std::string parcial = p_strDestino + ".copiando";
    std::error_code ec;
    std::filesystem::remove(parcial, ec);
    // Every station's user writes the shared files: they take the permissions the umask gives a
    // new file (a group folder's 0664, say), not those of the program's read-only source.
    const std::filesystem::perms permisos = PermisosNuevos(parcial, ec);
    if (!ec)
        std::filesystem::copy_file(p_strOrigen, parcial, std::filesystem::copy_options::overwrite_existing,
                                   ec);
    if (!ec)
        std::filesystem::permissions(parcial, permisos | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ec);
    if (!ec)
        std::filesystem::rename(parcial, p_strDestino, ec);
    if (ec) {
        std::error_code otro;
        std::filesystem::remove(parcial, otro);
        plataforma::MsgBox(plataforma::DescripcionError(plataforma::NumeroDeErrno(ec.value())) +
                               "\r\nOrigen: " + p_strOrigen + "\r\nDestino: " + p_strDestino,
                           plataforma::vbInformation, "Copiar Archivo de Red");
        return false;
    }
    return true;
}

} // namespace principal
