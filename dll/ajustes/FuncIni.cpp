// INI read and write over the platform's profile functions.
#include "dll/ajustes/FuncIni.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Ini.h"

namespace ajustes
{

std::string strFB_INILeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strClave, const std::string& p_strDefecto)
{
    // These two never raise an error and show no message: a failed read is an empty text.
    return plataforma::Callar(std::string(), [&] {
        return plataforma::GetPrivateProfileString(p_strSeccion, p_strClave, p_strDefecto, 255, p_strFichero);
    });
}

long intFB_INIEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                             const std::string& p_strClave, const std::string& p_strValor)
{
    // A failed write answers 0, without a message.
    return plataforma::Callar(0L, [&] {
        return plataforma::WritePrivateProfileString(p_strSeccion, p_strClave, p_strValor, p_strFichero) ? 1L
                                                                                                         : 0L;
    });
}

} // namespace ajustes
