// Line splitting for the print module's "|"-separated definition files (object and property
// definitions, the parameter entry table).
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace ajustes
{

// Cuts the line at every separator into trimmed fields (tab, CR and LF dropped anywhere);
// an empty remainder after the last separator gives no field. With p_intNumCampos above 0,
// empty fields are appended up to that number. False, after a box, on a run-time failure.
bool booSepararCampos(const std::string& p_strLinea, plataforma::Coleccion& p_colCampos,
                      const std::string& p_strSeparador, int16_t p_intNumCampos);

} // namespace ajustes
