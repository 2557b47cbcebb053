// The legal representative of a declarant, or, through its own connection, of the presenter.
// A save stores a new representative as well as a changed one, and an emptied one is removed.
#pragma once

#include "main/modelo/clsEntidad917.h"

namespace principal
{

class clsRepresentante : public clsEntidad917
{
  public:
    clsRepresentante();

    bool booNUEVO(plataforma::Coleccion& p_Representante);
    bool booBAS_MEM(plataforma::PColeccion p_Representante, const std::string& p_strNif);
    // p_Datos holds "REPRESENTANTE" and the instance its connection is keyed by ("DECLARANTE"
    // for "DEC_DATOS_REPRESENTANTE", "PRESENTADOR" for "DEC_DATOS_REPRESENTANTE_P").
    bool booMEM_BAS(plataforma::Coleccion& p_Datos, const std::string& p_strConexion, bool p_booAlta,
                    const std::string& p_strIdioma);
    bool booELIMINAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    bool booVALIDAR(plataforma::PColeccion p_Representante, std::string& p_strObjeto, std::string& p_strProp,
                    const std::string& p_strIdioma, bool p_booMostrarMensaje);
    bool booCalcular(plataforma::Coleccion& p_Representante);
};

} // namespace principal
