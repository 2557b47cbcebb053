// The help launcher: opens one page of the bilingual help, folder + topic + "_" + language +
// ".HTML", at a bookmark when one is given, in the desktop's browser. Only pages that resolve
// inside the help folder _html are opened, and only as local files.
#pragma once

#include "dll/guia/iAbridorUrl.h"

#include <memory>
#include <string>

namespace guia
{

class clsGestorAyuda
{
  public:
    clsGestorAyuda();

    const std::string& strRuta() const { return m_strRuta; }
    void strRuta(const std::string& v) { m_strRuta = v; }
    // The help folder that every page must lie in: the application folder's _html by default.
    const std::string& strRaiz() const { return m_strRaiz; }
    void strRaiz(const std::string& v) { m_strRaiz = v; }
    // Where addresses go; the desktop's browser unless a caller hands in another.
    void Abridor(std::shared_ptr<iAbridorUrl> p_abridor) { m_abridor = std::move(p_abridor); }

    void Ayuda(const std::string& p_strRuta, const std::string& p_strNombre, const std::string& p_strIdioma,
               const std::string& p_strMarcador);
    void MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma,
                      const std::string& p_strMarcador);

    // The text shown for a failure code in the manner of the shell's (2 file not found ...).
    static std::string strTextoCodigo(long p_lngCodigo);
    // The address that would be opened, or a failure code of 32 or less.
    long lngDireccion(const std::string& p_strRuta, const std::string& p_strNombre,
                      const std::string& p_strIdioma, const std::string& p_strMarcador,
                      std::string& p_strUrl) const;

  private:
    std::string m_strRuta;
    std::string m_strRaiz;
    std::shared_ptr<iAbridorUrl> m_abridor;
};

} // namespace guia
