// INI routines by full path and the look-up of installed programs.
#include "main/comun/BFG_FINI.h"

#include "main/comun/BFG_FIC.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Trim;

namespace
{
// These two routines show the bare description, with no title of a task.
void MostrarFallo(const plataforma::ErrorVB& e)
{
    plataforma::MsgBox(e.Description());
}
} // namespace

std::string strLeerIni(const std::string& p_strFichero, const std::string& p_strSeccion,
                       const std::string& p_strClave, const std::string& p_strDefecto)
{
    // A caught error shows its description and gives back an empty string, not p_strDefecto; the
    // default covers just a key that is missing from the file.
    return plataforma::AtraparCon(MostrarFallo, std::string(), [&] {
        return Trim(plataforma::GetPrivateProfileString(p_strSeccion, p_strClave, p_strDefecto, 256, p_strFichero));
    });
}

void EscribirIni(const std::string& p_strFichero, const std::string& p_strSeccion, const std::string& p_strClave,
                 const std::string& p_strValor)
{
    plataforma::AtraparCon(MostrarFallo, false, [&] {
        plataforma::WritePrivateProfileString(p_strSeccion, p_strClave, p_strValor, p_strFichero);
    });
}

std::string strObtenerCarpetaPrograma(const std::string& p_strPrograma, const std::string& p_strFicheroIni)
{
    return plataforma::Atrapar("Carpeta Red", std::string(), [&] {
        // strLeerIni handles its own errors, so a failed read comes back empty and is then treated
        // like a program that is not registered.
        const std::string registrado =
            strLeerIni(strComponerRuta(strDirectorioWindows(), "KTB.INI"), "PROGRAMAS DE AYUDA", p_strPrograma, "");
        if (registrado.empty())
            return std::string();
        // The registered value is the path of a file, so its last part is cut off before the
        // program's own INI is looked for beside it.
        const std::string carpeta = strExtraerRuta(registrado);
        const std::string ini = strComponerRuta(carpeta, p_strFicheroIni);
        // Upper-casing lets "Red" or "red" match as well. A missing TipoInstalacion reads as empty
        // and falls through to the local folder, while a network installation without CarpetaRed
        // returns empty.
        if (plataforma::UCase(strLeerIni(ini, "Instalacion", "TipoInstalacion", "")) == "RED")
            return strLeerIni(ini, "Instalacion", "CarpetaRed", "");
        return carpeta;
    });
}

} // namespace principal
