// The files every station installs for itself, from the installation list of the settings
// file: each listed source is copied to each of its destinations that does not exist yet.
#pragma once

#include <string>

namespace principal
{

class clsInstalacion
{
  public:
    // p_strAplicacion: where sources are read; p_strDatos: where "($APPPATH)" destinations go,
    // since the application folder is only read.
    clsInstalacion(std::string p_strFicheroIni, std::string p_strAplicacion, std::string p_strDatos);

    // False when the list's count is not a number from 0 to 32767.
    bool booCompletarInstalacion();
    // The path with a leading folder token ("($APPPATH)", "($SYSPATH)", "($WINPATH)", any case)
    // replaced by its folder; the rest of the path keeps its spelling.
    std::string strResolverFichero(const std::string& p_strFichero, bool p_booDestino) const;

  private:
    std::string m_strFicheroIni;
    std::string m_strAplicacion;
    std::string m_strDatos;
};

} // namespace principal
