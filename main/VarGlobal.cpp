// The one set of global managers and the program's data folder.
#include "main/VarGlobal.h"

#include "plataforma/Carpetas.h"

namespace principal
{

VarGlobal& VarGlobal::Global()
{
    static VarGlobal globales;
    return globales;
}

std::string VarGlobal::strCarpetaDatos()
{
    return plataforma::CarpetaDatos("TR917_2003");
}

std::string VarGlobal::strFicheroIni()
{
    return plataforma::UnirRuta(strCarpetaDatos(), "TR917_2003.INI");
}

} // namespace principal
