// The declarant and declaration a window of the declaration road works on, handed from
// each window to the one it opens and read back when that one closes.
#pragma once

#include <map>
#include <string>

namespace principal
{

struct DatosDeclaracion {
    std::string strNif;
    std::string strNom;
    long lngEjercicio = 0;      // 0 while no declaration is chosen
    std::string strPeriodo;     // period code, "1T" to "4T" or "0A"
    std::string strDescPeriodo; // its description in the window's language
};

// The declarant list's remembered name range: "NOMBRE_DESDE" and "NOMBRE_HASTA".
using Acotacion = std::map<std::string, std::string>;

} // namespace principal
