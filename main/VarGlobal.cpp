// The one set of global managers and the program's data folder.
#include "main/VarGlobal.h"

#include "dll/screens/clsDefinicionPantalla.h"
#include "plataforma/Carpetas.h"

namespace principal
{

VarGlobal& VarGlobal::Global()
{
    // Built on the first call and kept until the program exits, so each caller reaches the same
    // managers through the reference.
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

void VarGlobal::AplicarDefinicion(QWidget* p_Form, const std::string& p_strPantalla,
                                  const std::string& p_strIdioma, bool p_booCentrar)
{
    auto& g = Global();
    // Before the screen manager is created, or once it is released, the form keeps the captions it
    // was built with and no error is raised.
    if (!g.gobjGestorPantallas)
        return;
    g.gobjGestorPantallas->Definiciones()
        ->Item(p_strPantalla)
        .Como<ventanas::clsDefinicionPantalla>()
        ->booInicializarPantalla(p_Form, p_strIdioma, p_booCentrar);
}

} // namespace principal
