// Hands out a new, empty temporary file named from a three-character prefix and remembers it,
// so that it can be emptied again or deleted. Failures answer an empty text or False.
#pragma once

#include "plataforma/Variant.h"

#include <string>

namespace utiles
{

class clsFicheroTemporal
{
  public:
    void Borrar();
    bool booCreado() const { return m_booCreado; }
    bool booReCrear();
    // A blank folder means the private temporary folder; an empty prefix variant means "_$$".
    std::string strCrear(const std::string& p_strPath = {}, const plataforma::Variant& p_strPrefijo = {},
                         const plataforma::Variant& p_intIndice = {});
    std::string strNF_Temporal() const { return m_booCreado ? m_strNF_Temporal : std::string(); }
    void strPath(const std::string& p_strPath) { m_strPath = p_strPath; }
    std::string strPath() const { return m_strPath; }

  private:
    bool m_booCreado = false;
    std::string m_strNF_Temporal;
    std::string m_strPath;
};

} // namespace utiles
