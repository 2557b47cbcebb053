// The host-text conversion: rewrites a line of an import file into the restricted character
// set of the record formats (upper-case letters without accents, digits, "Ñ", blank and a
// subset of punctuation), character by character, keeping the line's length.
#pragma once

#include <string>

namespace ingesta
{

// Converts the text in place; true when every character was converted and the number of
// characters is unchanged.
bool booConvertir_Cadena_HOST(std::string& p_strCadena);

} // namespace ingesta
