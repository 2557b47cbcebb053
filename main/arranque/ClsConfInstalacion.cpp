// The first-run dialog loop and the placing of the shared files; the questions themselves are
// behind iDialogosInstalacion, so tests answer them and headless runs go through the sink.
#include "main/arranque/ClsConfInstalacion.h"

#include "main/arranque/DialogosInstalacionQt.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QCursor>
#include <QGuiApplication>

#include <filesystem>

namespace principal
{

using plataforma::Trim;
using plataforma::UCase;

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
            if (strTipoInstalacion() != "LOCAL" && !plataforma::ExisteCarpeta(trabajo)) {
                plataforma::MsgBox("No se encuentra la carpeta de red '" + trabajo + "'.",
                                   plataforma::vbInformation, "Completar Instalacion");
                return false;
            }
            return booInstalarArchivosRed(trabajo);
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
            if (!booCopiarArchivoRed(origen, destino))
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
    std::filesystem::copy_file(p_strOrigen, parcial, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec)
        std::filesystem::permissions(parcial, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
    if (!ec)
        std::filesystem::rename(parcial, p_strDestino, ec);
    if (ec) {
        std::error_code otro;
        std::filesystem::remove(parcial, otro);
        plataforma::MsgBox(ec.message() + "\r\nOrigen: " + p_strOrigen + "\r\nDestino: " + p_strDestino,
                           plataforma::vbInformation, "Copiar Archivo de Red");
        return false;
    }
    return true;
}

} // namespace principal
