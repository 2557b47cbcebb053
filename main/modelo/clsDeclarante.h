// The declarant, stored as its person row (shared with the presenter of the same NIF) and its
// declarant row, both written in one transaction.
#pragma once

#include "main/modelo/clsEntidad917.h"

namespace principal
{

class clsDeclarante : public clsEntidad917
{
  public:
    clsDeclarante();

    bool booNUEVO(plataforma::Coleccion& p_Declarante);
    bool booBAS_MEM(plataforma::PColeccion p_Declarante, const std::string& p_strNif);
    bool booMEM_BAS(plataforma::Coleccion& p_Datos, bool p_booAlta, const std::string& p_strIdioma);
    bool booExistePresentador(const std::string& p_strNif);
    bool booELIMINAR(plataforma::PColeccion p_Declarante, const std::string& p_strIdioma);
    bool booVALIDAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma, std::string& p_strObjeto,
                    std::string& p_strProp, bool p_booMostrarMensaje);
    bool booCalcular(plataforma::Coleccion& p_Declarante, const plataforma::Coleccion& p_Presentador);

  private:
    // True when some row of PERSONAS has the NIF.
    static bool booExistePersona(const std::string& p_strNif);
    // True when the NIF's person row serves no presenter and no declarant: a row left behind.
    static bool booPersonaHuerfana(const std::string& p_strNif);
};

} // namespace principal
