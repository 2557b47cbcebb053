// The print module's own build of the two INI procedures of the general utilities: they never
// raise an error and show no message.
#pragma once

#include <string>

namespace ajustes
{

// One key read into a 255-character buffer (at most 254 characters come back); the default
// when the file, section or key is missing; "" when the read fails.
std::string strFB_INILeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strClave, const std::string& p_strDefecto);
// Writes the key, creating the file and section; nonzero on success, 0 on failure.
long intFB_INIEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                             const std::string& p_strClave, const std::string& p_strValor);

} // namespace ajustes
