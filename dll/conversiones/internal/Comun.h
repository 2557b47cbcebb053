// Small helpers the conversion sources share: the information box of a trapped failure, the
// optional success flag of the checked conversions and the digit test.
#pragma once

#include "plataforma/Mensajes.h"

#include <string>

namespace conversiones::comun
{

using plataforma::Informar;

inline void Marcar(bool* p_booCorrecto, bool p_booValor)
{
    if (p_booCorrecto)
        *p_booCorrecto = p_booValor;
}

inline bool EsDigito(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace conversiones::comun
