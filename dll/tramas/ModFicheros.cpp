// Path and INI routines over the platform layer.
#include "dll/tramas/ModFicheros.h"

#include "dll/tramas/ModComun.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Ini.h"

namespace tramas
{

namespace
{
// Either slash counts and the rightmost wins, so "C:\a/b.txt" gives 4; a drive colon is no
// separator, and "C:b.txt" has none.
size_t UltimoSeparador(const std::string& ruta)
{
    return ruta.find_last_of("/\\");
}
} // namespace

std::string strExtraerRuta(const std::string& ruta)
{
    const std::string r(SinEspacios(ruta));
    const size_t p = UltimoSeparador(r);
    // The separator stays with the folder: "C:\a/b.txt" gives "C:\a/".
    return p == std::string::npos ? std::string() : r.substr(0, p + 1);
}

std::string strExtraerNombreFichero(const std::string& ruta)
{
    const std::string r(SinEspacios(ruta));
    const size_t p = UltimoSeparador(r);
    // A path that ends in a separator gives an empty name, since substr accepts a start equal to
    // the size.
    return p == std::string::npos ? r : r.substr(p + 1);
}

std::string strComponerRuta(const std::string& carpeta, const std::string& nombre)
{
    const std::string c(SinEspacios(carpeta));
    // A blank folder leaves the name untouched, so a relative name stays relative.
    if (c.empty())
        return nombre;
    return plataforma::UnirRuta(c, nombre);
}

std::string strLeerIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                       const std::string& defecto)
{
    // The 256 includes the terminator, hence 255 characters kept. The default is trimmed too.
    return std::string(
        SinEspacios(plataforma::GetPrivateProfileString(seccion, clave, defecto, 256, fichero)));
}

void EscribirIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                 const std::string& valor)
{
    // The platform's false becomes an exception here, with the same error code whatever the cause.
    if (!plataforma::WritePrivateProfileString(seccion, clave, valor, fichero))
        plataforma::Lanzar(plataforma::errPermisoDenegado);
}

bool booEscribirIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                    const std::string& valor, const std::string& titulo)
{
    return plataforma::Atrapar(titulo, [&] { EscribirIni(fichero, seccion, clave, valor); });
}

} // namespace tramas
