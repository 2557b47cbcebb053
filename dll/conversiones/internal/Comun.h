// Small helpers the conversion sources share: the information box of a trapped failure, the
// optional success flag of the checked conversions and the digit test.
#pragma once

#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <string>
#include <string_view>

namespace conversiones::comun
{

using plataforma::Informar;

inline void Marcar(bool* p_booCorrecto, bool p_booValor)
{
    if (p_booCorrecto)
        *p_booCorrecto = p_booValor;
}

// One character through the system's one digit check.
inline bool EsDigito(char c)
{
    return plataforma::SoloDigitos(std::string_view(&c, 1));
}

} // namespace conversiones::comun
