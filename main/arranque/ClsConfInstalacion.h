// First-run installation of a station: local (the working folder is the data folder) or on a
// network folder that holds the shared files for every station. The shared files (the empty
// data database) are copied into the working folder when they are not there yet.
#pragma once

#include "main/arranque/iDialogosInstalacion.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace principal
{

class ClsConfInstalacion
{
  public:
    // A shared file: its source in the application folder and its name in the working folder;
    // one without a source (the lock database) is made by its owner at its first use, and
    // counts all the same when a folder is judged whole or partly installed.
    void AgregarArchivosRed(const std::string& p_strOrigen, const std::string& p_strNombre);
    const std::string& strFicheroIni() const { return m_strFicheroIni; }
    void strFicheroIni(const std::string& s) { m_strFicheroIni = s; }
    // The data folder: the working folder of a local installation.
    void strCarpetaDatos(const std::string& s) { m_strCarpetaDatos = s; }
    // The language of the first-run windows.
    void strIdioma(const std::string& s) { m_strIdioma = s; }
    // The first-run questions; the program's windows unless a caller hands in others.
    void Dialogos(std::shared_ptr<iDialogosInstalacion> p) { m_dialogos = std::move(p); }

    bool booCompletarInstalacion();
    bool booPrimeraVez() const;
    std::string strTipoInstalacion() const;
    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    std::string strCarpetaTrabajo() const;

  private:
    bool booInstalarArchivosRed(const std::string& p_strCarpeta);
    bool booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino);

    std::vector<std::pair<std::string, std::string>> m_colArchivosRed;
    std::string m_strFicheroIni;
    std::string m_strCarpetaDatos;
    std::string m_strIdioma = "C";
    std::shared_ptr<iDialogosInstalacion> m_dialogos;
    bool m_booPrimerPuesto = true;
};

} // namespace principal
