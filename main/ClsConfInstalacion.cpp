// The first-run questions go through the message sink (a yes/no box, then the folder), so a
// headless run answers them from its script: by default a local installation.
#include "main/ClsConfInstalacion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <filesystem>

namespace principal
{

using plataforma::Trim;
using plataforma::UCase;

// Settles where the shared data files live, on this machine or in a network folder, and copies
// them there. The pairs of source path and file name gathered in m_colArchivosRed must be added
// before booCompletarInstalacion runs, because it goes through that list both to judge a folder
// and to fill it. The answers are kept in the Instalacion section of m_strFicheroIni, from which
// strCarpetaTrabajo later works out the folder without asking again.
void ClsConfInstalacion::AgregarArchivosRed(const std::string& p_strOrigen, const std::string& p_strNombre)
{
    m_colArchivosRed.emplace_back(p_strOrigen, p_strNombre);
}

// A missing key counts as a first run. The value is trimmed and upper-cased before the comparison,
// so " s " means yes too. No method here writes PrimeraVez, so the questions come back until that
// key stops being S.
bool ClsConfInstalacion::booPrimeraVez() const
{
    return plataforma::Callar(false, [&] {
        return UCase(Trim(plataforma::GetPrivateProfileString("Instalacion", "PrimeraVez", "S", 256,
                                                              m_strFicheroIni))) == "S";
    });
}

// A missing key reads as LOCAL; strCarpetaTrabajo takes every other value as a network
// installation.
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

// After the first run nothing is asked: the known folder only gets back the files it lacks. On the
// first run the loop goes on until a folder has taken the files, or ends with false when the local
// one cannot.
bool ClsConfInstalacion::booCompletarInstalacion()
{
    return plataforma::Atrapar("Completar Instalación", [&] {
        if (!booPrimeraVez())
            return booInstalarArchivosRed(strCarpetaTrabajo());
        bool red = false;
        std::string carpeta;
        for (;;) {
            red = plataforma::MsgBox(
                      "¿Desea instalar el programa en red, con los datos en una carpeta compartida?",
                      plataforma::vbYesNo | plataforma::vbQuestion | plataforma::vbDefaultButton2,
                      "Keltoriako Kontseilua") == plataforma::vbYes;
            carpeta = red ? Trim(plataforma::InputBox("Carpeta compartida de la instalación en red:",
                                                      "Buscar Base de Datos"))
                          : m_strCarpetaDatos;
            // "/datos//" becomes "/datos"; the size test keeps the root folder "/" from turning
            // into an empty path.
            while (red && carpeta.size() > 1 && carpeta.back() == '/')
                carpeta.pop_back();
            // An empty folder name goes back to the first question, so the user can still choose a
            // local installation.
            if (red && carpeta.empty())
                continue;
            if (red) {
                long existen = 0;
                for (const auto& [origen, nombre] : m_colArchivosRed)
                    existen += plataforma::ExisteFichero(plataforma::UnirRuta(carpeta, nombre)) ? 1 : 0;
                // All or none: with three files listed, 0 found is a new installation and 3 joins
                // an existing one, while 1 or 2 mean a folder with an incomplete set, which is
                // refused.
                if (existen != 0 && existen != static_cast<long>(m_colArchivosRed.size())) {
                    plataforma::MsgBox("La ruta indicada: " + carpeta + " no es válida.",
                                       plataforma::vbInformation, "KTB");
                    continue;
                }
            }
            if (booInstalarArchivosRed(carpeta))
                break;
            if (!red)
                return false; // the data folder itself cannot be written: asking again would not help
        }
        return plataforma::WritePrivateProfileString("Instalacion", std::string("TipoInstalacion"),
                                                     std::string(red ? "RED" : "LOCAL"), m_strFicheroIni) &&
               plataforma::WritePrivateProfileString("Instalacion", std::string("CarpetaRed"),
                                                     std::string(red ? carpeta : ""), m_strFicheroIni);
    });
}

// Files already present are never overwritten, so the data that other stations share survives and
// repeated calls copy only what is missing.
bool ClsConfInstalacion::booInstalarArchivosRed(const std::string& p_strCarpeta)
{
    std::error_code ec;
    std::filesystem::create_directories(p_strCarpeta, ec);
    for (const auto& [origen, nombre] : m_colArchivosRed) {
        const std::string destino = plataforma::UnirRuta(p_strCarpeta, nombre);
        if (plataforma::ExisteFichero(destino)) {
            // One file already there is enough to tell that another installation came first.
            m_booPrimerPuesto = false;
            continue;
        }
        std::filesystem::copy_file(origen, destino, ec);
        if (ec) {
            plataforma::MsgBox(ec.message() + "\r\nOrigen: " + origen + "\r\nDestino: " + destino,
                               plataforma::vbInformation, "Copiar Archivo de Red");
            return false;
        }
        // copy_file also copies the permissions, so a read-only original would give a data file
        // that cannot be written. An error here does not fail the installation.
        std::filesystem::permissions(destino, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
    }
    return true;
}

} // namespace principal
