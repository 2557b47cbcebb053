// The one set of global managers and the program's data folder.
#include "main/VarGlobal.h"

#include "plataforma/Carpetas.h"

#include <cstdlib>

namespace principal
{

VarGlobal& VarGlobal::Global()
{
    static VarGlobal globales;
    return globales;
}

std::string VarGlobal::strCarpetaDatos()
{
    if (const char* datos = std::getenv("KTB_DATOS"); datos && *datos)
        return datos;
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* casa = std::getenv("HOME"); casa && *casa)
        base = plataforma::UnirRuta(casa, ".local/share");
    else
        base = plataforma::CarpetaTemporal();
    return plataforma::UnirRuta(plataforma::UnirRuta(base, "ktb"), "TR917_2003");
}

std::string VarGlobal::strFicheroIni()
{
    return plataforma::UnirRuta(strCarpetaDatos(), "TR917_2003.INI");
}

} // namespace principal
