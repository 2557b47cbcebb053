// INI routines by folder token and small window helpers.
#include "main/comun/B_Utilidades_Comun.h"

#include "main/comun/BFG_FIC.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"

#include <filesystem>

namespace principal
{

using plataforma::Trim;
using plataforma::UCase;

std::string strRutaIniCarpeta(const std::string& p_strCarpeta, const std::string& p_strFichero)
{
    // The token is recognised with blanks around it and in any case, so " ($windir) " matches. Any
    // other folder goes on exactly as it was passed.
    std::string carpeta =
        UCase(Trim(p_strCarpeta)) == "($WINDIR)" ? plataforma::CarpetaWindows() : p_strCarpeta;
    // The working directory is taken at the moment of the call, so the same empty folder can lead
    // to another file once the process changes directory.
    if (carpeta.empty())
        carpeta = std::filesystem::current_path().string();
    return Trim(strComponerRuta(carpeta, p_strFichero));
}

std::string strLeerIniCarpeta(const std::string& p_strCarpeta, const std::string& p_strFichero,
                              const std::string& p_strSeccion, const std::string& p_strClave,
                              const std::string& p_strDefecto)
{
    // A missing key gives p_strDefecto, but an error caught here gives an empty string. Unlike
    // strLeerIni, the value keeps its outer blanks.
    return plataforma::Atrapar("Leer INI", std::string(), [&] {
        return plataforma::GetPrivateProfileString(p_strSeccion, p_strClave, p_strDefecto, 1024,
                                                   strRutaIniCarpeta(p_strCarpeta, p_strFichero));
    });
}

void EscribirIniCarpeta(const std::string& p_strCarpeta, const std::string& p_strFichero,
                        const std::string& p_strSeccion, const std::string& p_strClave, const std::string& p_strValor)
{
    // The path comes from the same routine that strLeerIniCarpeta uses, so a value written with a
    // given folder and file name is read back from the same file.
    EscribirIniFichero(strRutaIniCarpeta(p_strCarpeta, p_strFichero), p_strSeccion, p_strClave, p_strValor);
}

void EscribirIniFichero(const std::string& p_strFichero, const std::string& p_strSeccion,
                        const std::string& p_strClave, const std::string& p_strValor)
{
    // A refused write passes without a message, as the profile functions' callers expect.
    plataforma::Atrapar("Leer INI", [&] {
        // The result of the call is dropped, so a false goes no further; just an error thrown
        // inside reaches Atrapar.
        plataforma::WritePrivateProfileString(p_strSeccion, p_strClave, p_strValor, p_strFichero);
    });
}

std::string strCarpetaDatosPrograma()
{
    return plataforma::CarpetaDatos("TR917_2003");
}

std::string strFicheroIniPrograma()
{
    return plataforma::UnirRuta(strCarpetaDatosPrograma(), "TR917_2003.INI");
}

std::string strTituloConVersion(const std::string& p_strTitulo, int p_intMayor, int p_intMenor, int p_intRevision)
{
    const std::string v = std::to_string(p_intMayor) + "." + std::to_string(p_intMenor);
    // Version 2, 5 with revision 0 adds " (v2.5)"; with revision 3 it adds " (Test v2.5.3)".
    return p_strTitulo + (p_intRevision == 0 ? " (v" + v + ")" : " (Test v" + v + "." + std::to_string(p_intRevision) + ")");
}

void EnviarTecla_Tab(int16_t& p_intTecla)
{
    // The window moves the focus itself when it sees a swallowed Enter.
    p_intTecla = 0;
}

} // namespace principal
