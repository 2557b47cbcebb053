// Small helpers the conversion sources share: the information box of a trapped failure, the
// optional success flag of the checked conversions and the digit test.
#pragma once

#include "plataforma/Mensajes.h"

#include <string>

namespace conversiones::comun
{

inline void Avisar(const std::string& p_strTexto, const std::string& p_strTitulo)
{
    plataforma::MsgBox(p_strTexto, plataforma::vbInformation, p_strTitulo);
}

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
