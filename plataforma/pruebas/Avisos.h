// The boxes the headless sink recorded, as "[title] text" lines, for failure messages.
#pragma once

#include "plataforma/Mensajes.h"

#include <string>

namespace pruebas
{

inline std::string Avisos()
{
    std::string r;
    for (const auto& a : plataforma::Grabador().Avisos())
        r += "[" + a.titulo + "] " + a.texto + "\n";
    return r;
}

} // namespace pruebas
