// The declarant side of one declaration: its records "1" and "8", loaded into the instance
// "DECLARANTE", amounts checked against their digits and validated once the "8" is in.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace modimp
{

class clsDeclaracion;

class clsDeclarante
{
  public:
    clsDeclaracion* objDeclaracion = nullptr; // back reference
    plataforma::Coleccion colValores;         // "DECLARANTE"
    // Records loaded so far, "1" then "8": nothing reads them again, so only their count is kept.
    int intRegistros = 0;
    bool booOp_Rect_VariosRegistros = false; // a rectification sequence is open

    int32_t lngEjercicio();
    // p_booDeclaranteCorrecto goes false when the declarant breaks a cross-record rule.
    bool booCargarRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_colErrores,
                           const std::string& p_strTipo, bool& p_booDeclaranteCorrecto);

  private:
    bool booValidarRegistroDeclarante(plataforma::Coleccion& p_colErrores, bool& p_booDeclaranteCorrecto);
};

} // namespace modimp
