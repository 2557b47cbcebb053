// Helpers the storage and the libraries over it share: how they report a trapped failure
// (plataforma's information box) and a value read as text.
#pragma once

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Variant.h"

#include <exception>
#include <string>

namespace deposito
{

// A value of a row or a list as text ("" for a null).
inline std::string TextoDe(const plataforma::Variant& v)
{
    if (const std::string* s = v.SiTexto())
        return *s;
    return v.IsNull() ? std::string() : v.CStr();
}

using plataforma::DescripcionDe;
using plataforma::InformarError;

} // namespace deposito
