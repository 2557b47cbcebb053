// A column of a configuration row read from the definition database: a missing column is a
// fault of the definitions, said by name.
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <string>

namespace entrega
{

inline std::string Columna(const plataforma::Coleccion& p_Valores, const char* p_strColumna)
{
    const plataforma::Variant* v = p_Valores.Buscar(p_strColumna);
    if (!v)
        throw plataforma::ErrorVB(plataforma::errSubindice, std::string("Falta la columna ") + p_strColumna);
    return v->CStr();
}

// A column that holds a name or a flag: compared trimmed and in capitals.
inline std::string Clave(const plataforma::Coleccion& p_Valores, const char* p_strColumna)
{
    return plataforma::UCase(plataforma::Trim(Columna(p_Valores, p_strColumna)));
}

} // namespace entrega
