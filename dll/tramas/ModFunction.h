// Module procedures of the engine: the padding routines of the report and definition lines
// and the check of the order of record kinds in a data file.
#pragma once

#include <string>

namespace tramas
{

// The text padded with blanks to `ancho` characters; a longer one cut only when `cortar`.
std::string strAjustarTexto(int ancho, const std::string& texto, bool cortar);
// The number right-aligned in `ancho` characters, 0 as blanks; a longer one cut.
std::string strAjustarNumero(long numero, long ancho);
// strAjustarNumero that never cuts: definition lines must keep every digit to load again.
std::string strAjustarNumeroEntero(long numero, long ancho);
// Accepts or refuses the next record kind ("INI", the one after it, "FIR") and moves the state.
bool booSecuenciaRegistro(const std::string& tipo, std::string& estado);

} // namespace tramas
