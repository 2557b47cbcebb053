// INI routines by full path, values trimmed through a 256-character buffer, and the folder of
// another installed program from section [PROGRAMAS DE AYUDA] of KTB.INI.
#pragma once

#include <string>

namespace principal
{

std::string strLeerIni(const std::string& p_strFichero, const std::string& p_strSeccion,
                       const std::string& p_strClave, const std::string& p_strDefecto);
void EscribirIni(const std::string& p_strFichero, const std::string& p_strSeccion, const std::string& p_strClave,
                 const std::string& p_strValor);
// The data folder of an installed program: its network folder for a "RED" installation,
// else the folder of its registered path; empty when it is not registered.
std::string strObtenerCarpetaPrograma(const std::string& p_strPrograma, const std::string& p_strFicheroIni);

} // namespace principal
