// Small routines of the presentation outputs: the short address of a label, the diskette
// file's name and a path shortened for a sheet.
#pragma once

#include <cstdint>
#include <string>

namespace modimp
{

// At most 25 characters when the street name can be cut to fit: abbreviation, blank, street,
// then the number (two blanks for 0), staircase, floor and door. Sets p_booCabe false when the
// rest leaves no room, and the street then stays whole.
std::string strDomicilioCorto(const std::string& p_strSiglas, const std::string& p_strVia, int32_t p_lngNum,
                              const std::string& p_strEscalera, const std::string& p_strPiso,
                              const std::string& p_strPuerta, bool& p_booCabe);

// "CE" and the exercise.
std::string strNombreFicheroDisco(int32_t p_lngEjercicio);

// A path shortened to L characters for a sheet: L "#" when even the file name does not fit,
// the path when it fits, the file name alone, or the first part, "/..." and the path's end.
std::string strAjustarRuta(const std::string& p_strRuta, long p_lngLongitud);

// The edition's last exercise (the main program names the same value for its windows).
inline constexpr int32_t kEjercicioEdicion = 2004;

} // namespace modimp
