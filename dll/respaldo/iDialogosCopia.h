// How the backup manager asks the user for an archive: the save dialog for a backup and the
// open dialog (with its confirmation) for a restore. The program shows the real windows;
// tests hand in a stand-in that answers at once.
#pragma once

#include <string>

namespace respaldo
{

class iDialogosCopia
{
  public:
    virtual ~iDialogosCopia() = default;
    // True when accepted, with the archive's full path (ending ".KTB") in `p_strFichero`.
    virtual bool booElegirCopiaNueva(const std::string& p_strIdioma, const std::string& p_strCarpeta,
                                     const std::string& p_strNombreDefecto, std::string& p_strFichero) = 0;
    // True when an archive was chosen and the user confirmed that the data will be replaced.
    virtual bool booElegirCopiaExistente(const std::string& p_strIdioma, const std::string& p_strCarpeta,
                                         std::string& p_strFichero) = 0;
};

} // namespace respaldo
