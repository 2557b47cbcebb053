// How the storage and the libraries over it report a trapped failure: the error's description
// in a box with the information icon and the routine's title; and a value read as text.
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

inline std::string DescripcionDe(const std::exception& e)
{
    if (auto* vb = dynamic_cast<const plataforma::ErrorVB*>(&e))
        return vb->Description();
    return e.what();
}

inline void Avisar(const std::exception& e, const std::string& titulo)
{
    plataforma::MsgBox(DescripcionDe(e), plataforma::vbInformation, titulo);
}

} // namespace deposito
