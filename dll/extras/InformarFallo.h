// How the barcode and ZIP routines report a trapped failure: its description in an
// information box titled with the routine's task.
#pragma once

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

#include <exception>
#include <string>

namespace anexos
{

inline void InformarFallo(const std::exception& e, const std::string& titulo)
{
    const auto* vb = dynamic_cast<const plataforma::ErrorVB*>(&e);
    plataforma::MsgBox(vb ? vb->Description() : std::string(e.what()), plataforma::vbInformation, titulo);
}

} // namespace anexos
