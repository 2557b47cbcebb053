// The line printer of the shared dialogs: one text as one line in a fixed-pitch font on the
// process's printer object, falling back to "Courier" when the printer did not take
// "Courier New".
#pragma once

#include <cstdint>
#include <string>

namespace entrega
{

void ImprimirCadena(bool p_booNegrita, const std::string& p_strCadena, int32_t p_lngTamano);

} // namespace entrega
