// The presenter who files the declarations: its presenter row, found by its type, and its
// person row, shared with a declarant of the same NIF. A save is one transaction.
#pragma once

#include "main/modelo/clsEntidad917.h"

namespace principal
{

class clsPresentador : public clsEntidad917
{
  public:
    clsPresentador();

    bool booNUEVO(plataforma::Coleccion& p_Presentador);
    bool booBAS_MEM(plataforma::PColeccion p_Presentador);
    // Whether the person row exists is read from the database, whatever p_booExistePersona says:
    // after a NIF change the window's answer may be about the old NIF.
    bool booMEM_BAS(plataforma::Coleccion& p_Datos, const std::string& p_strNifAnt, bool p_booAlta,
                    bool p_booExistePersona, const std::string& p_strIdioma);
    bool booELIMINAR(plataforma::PColeccion p_Presentador, const std::string& p_strIdioma);
    bool booVALIDAR(plataforma::Coleccion& p_Presentador, const std::string& p_strIdioma, std::string& p_strObjeto,
                    std::string& p_strProp, bool p_booMostrarMensaje);
    bool booCalcular(plataforma::Coleccion& p_Presentador);
};

} // namespace principal
