// What the previous database's file window says and checks: its caption and instruction for
// the required file name, and whether a typed or chosen path may be accepted.
#pragma once

#include <string>

namespace principal
{

class clsBuscarBd
{
  public:
    static std::string strTitulo(const std::string& p_strIdioma, const std::string& p_strAplicacion);
    static std::string strInstruccion(const std::string& p_strIdioma, const std::string& p_strBDE);
    // The message that refuses the path (a missing file, another file name than the required
    // one of p_strBDE, blanks and case aside); empty when it may be accepted.
    static std::string strComprobar(const std::string& p_strIdioma, const std::string& p_strTexto,
                                    const std::string& p_strBDE);
};

} // namespace principal
