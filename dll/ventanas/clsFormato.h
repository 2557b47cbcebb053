// A display format: how the value of one property looks and is typed on a screen. Loaded once
// from one row of INTERFACES_PAN_FORMATOS; the transfer works on a completed copy per binding.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace ventanas
{

class clsFormato : public plataforma::Objeto
{
  public:
    std::string strFormato;
    std::string strFormatoGenerico;
    bool booSigno = true;
    bool booSeparadoresMiles = false;
    // Never loaded: set when a format is completed for a binding.
    int32_t lngNumeroMaximoDigitos = 0;
    bool booCerosIZQ = false;
    bool booCerosDER = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    std::string strOtrosCaracteres;
    std::string strProhibidos;
    int32_t lngLongitud = 0;
    int32_t lngDecimales = 0;
    bool booPuntoComa = false;
    bool booMostrarCero = false;
    bool booMayusculas = false;

    // Fills the record from one row keyed by column name; false when a column was missing.
    bool booCargar(const plataforma::Coleccion& p_Valores);

    // The yes/no reading of a definition column: "S"/"X" yes, "N"/"" no, else a number or a word.
    static bool booSiNo(const std::string& p_strTexto);
};

} // namespace ventanas
