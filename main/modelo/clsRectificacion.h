// A rectification, in the current declaration, of an operation declared for an earlier
// exercise and period: stored as the operation is, validated in two stages.
#pragma once

#include "main/modelo/clsEntidad917.h"

namespace principal
{

class clsRectificacion : public clsEntidad917
{
  public:
    clsRectificacion();

    bool booNUEVA(plataforma::Coleccion& p_Rectificacion);
    bool booBAS_MEM(plataforma::Coleccion& p_Datos, plataforma::PColeccion p_Rectificacion,
                    const std::string& p_strNif, int32_t p_lngEjercicio, const std::string& p_strPeriodo,
                    const std::string& p_strCodPais, const std::string& p_strNifCom, const std::string& p_strClave,
                    int32_t p_lngEjercicioRect, const std::string& p_strPeriodoRect);
    bool booMEM_BAS(plataforma::Coleccion& p_DatosAntiguos, plataforma::Coleccion& p_Datos, bool p_booAlta,
                    const std::string& p_strIdioma);
    bool booELIMINAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    bool booVALIDAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma, std::string& p_strProp,
                    bool p_booMostrarMensaje);
    bool booExisteRectificacion(plataforma::Coleccion& p_Datos);
};

} // namespace principal
