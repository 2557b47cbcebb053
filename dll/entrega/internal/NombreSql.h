// Table and column names reach statements as written, inside brackets: only plain names
// (letters, digits, underscores) are let through.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace entrega
{

inline bool booNombrePlano(std::string_view p_strNombre)
{
    return !p_strNombre.empty() && std::all_of(p_strNombre.begin(), p_strNombre.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
}

} // namespace entrega
