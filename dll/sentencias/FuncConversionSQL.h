// The value conversions this library holds itself: memory values into their database text
// and database texts back into memory values, plus the checks of names and numbers that
// keep generated SQL sound.
#pragma once

#include "plataforma/Currency.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <string>

namespace sentencias
{

// Database text of a memory value by its type: whole number (zero gives ""), currency
// (full stop, rounded half away from zero to the length as decimals, zero gives ""), text
// (trimmed, cut to the length), Boolean ("S"/"N"); any other type gives "" after a message.
std::string strValorMEM_BAS(const plataforma::Variant& p_varValor, int32_t p_lngLongitud);
// "" for zero, else the decimal digits with their sign.
std::string strEnteroLNG_PAN(int32_t p_lngValor);
// Trimmed; when the length is above 0 and the text longer, its first characters, trimmed again.
std::string strTextoMEM_PAN(const std::string& p_strTexto, int32_t p_lngLongitud);
// A date text as YYYY-MM-DD, "" when it is no valid date.
std::string strFechaMEM_BAS(const std::string& p_strTexto);

// Amount from database text ("1234.5" or "1234,5"), rounded half away from zero.
plataforma::Currency curImporteBAS_MEM(const std::string& p_strTexto, int32_t p_lngDecimales);
// True for "S" in any case and with blanks around it.
bool booLogicoBAS_MEM(const std::string& p_strTexto);
plataforma::Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                                       const std::string& p_strDecimales);

// An optional minus, digits, optionally a full stop and digits.
bool booEsNumeroBAS(const std::string& p_strTexto);
// A table or column name as the maps may hold it: letters, digits and '_' only.
bool booNombreValido(const std::string& p_strNombre);

} // namespace sentencias
