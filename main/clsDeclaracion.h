// The return of one declarant for one exercise and period. Loading adds the totals of its
// operations and rectifications; a change of exercise or period moves its operations and
// rectifications with it through the data database's relations.
#pragma once

#include "main/clsEntidad917.h"
#include "plataforma/Currency.h"

#include <memory>

namespace principal
{

class clsModelo917;

class clsDeclaracion : public clsEntidad917
{
  public:
    clsDeclaracion();
    ~clsDeclaracion();

    bool booNUEVA(plataforma::Coleccion& p_Declaracion);
    bool booBAS_MEM(plataforma::PColeccion p_Declaracion, plataforma::PColeccion p_Declarante, int32_t p_lngEjercicio,
                    const std::string& p_strPeriodo, const std::string& p_strIdioma);
    bool booMEM_BAS(plataforma::Coleccion& p_Datos, const std::string& p_strNif, int32_t p_lngEjercicioAnt,
                    const std::string& p_strPeriodoAnt, bool p_booAlta, const std::string& p_strIdioma);
    bool booELIMINAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    bool booVALIDAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma, std::string& p_strProp,
                    bool p_booMostrarMensaje);

  private:
    bool booObtenerTotales(plataforma::Coleccion& p_Datos, int32_t& p_lngNumOper, plataforma::Currency& p_curOper,
                           int32_t& p_lngNumRect, plataforma::Currency& p_curRect, const std::string& p_strIdioma,
                           int32_t& p_lngRectDec);

    std::unique_ptr<clsModelo917> m_objModelo;
};

} // namespace principal
