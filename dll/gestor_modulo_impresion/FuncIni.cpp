// INI read and write over the platform's profile functions.
#include "dll/gestor_modulo_impresion/FuncIni.h"

#include "plataforma/Ini.h"

namespace ajustes
{

// Reads and writes single INI keys without letting an exception out: a trapped failure becomes ""
// on reading and 0 on writing, where 1 means written. After an exception the reader gives "" and
// not p_strDefecto, so a caller can't count on getting its default back.
std::string strFB_INILeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strClave, const std::string& p_strDefecto)
{
    try {
        return plataforma::GetPrivateProfileString(p_strSeccion, p_strClave, p_strDefecto, 255, p_strFichero);
    } catch (...) {
        return "";
    }
}

long intFB_INIEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                             const std::string& p_strClave, const std::string& p_strValor)
{
    try {
        return plataforma::WritePrivateProfileString(p_strSeccion, p_strClave, p_strValor, p_strFichero) ? 1
                                                                                                         : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace ajustes
