// The presenter of a collective presentation: its records "0" and "6", loaded into the
// instance "PRESENTADOR" and validated once the "6" has arrived.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>
#include <vector>

namespace modimp
{

class clsPresentacion;

class clsPresentador
{
  public:
    clsPresentacion* objPresentacion = nullptr; // back reference
    plataforma::Coleccion colValores;           // "PRESENTADOR"
    std::vector<std::string> colRegistros;      // "0", then "6"
    std::string strReferencia;

    // p_booPresentadorCorrecto goes false when the presenter fails its cross-record rules.
    bool booCargarRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_colErrores,
                           const std::string& p_strTipo, bool& p_booPresentadorCorrecto);

  private:
    bool booValidarRegistroPresentador(plataforma::Coleccion& p_colErrores, bool& p_booPresentadorCorrecto);
};

} // namespace modimp
