// The backup manager's dialogs as the program shows them: the save window F_GUARDAR and the
// open window F_ELEGIR, each shown modally and read back after it closes.
#pragma once

#include "dll/respaldo/iDialogosCopia.h"

namespace respaldo
{

class DialogosCopiaQt : public iDialogosCopia
{
  public:
    bool booElegirCopiaNueva(const std::string& p_strIdioma, const std::string& p_strCarpeta,
                             const std::string& p_strNombreDefecto, std::string& p_strFichero) override;
    bool booElegirCopiaExistente(const std::string& p_strIdioma, const std::string& p_strCarpeta,
                                 std::string& p_strFichero) override;
};

} // namespace respaldo
