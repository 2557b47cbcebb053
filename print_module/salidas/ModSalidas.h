// Small routines of the presentation outputs: the short address of a label, the diskette
// file's name, and appending lines to a work file.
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

// The print module's version text: "V", major, ".", minor, "." and the revision when above 0,
// a blank, "1" in the council's mode or "2", and "-" with the suffix when there is one.
std::string strVersionAplicacion(bool p_booKtb, const std::string& p_strSufijo);
inline constexpr int kVersionMayor = 1;
inline constexpr int kVersionMenor = 0;
inline constexpr int kVersionRevision = 0;

// A path shortened to L characters for a sheet: L "#" when even the file name does not fit,
// the path when it fits, the file name alone, or the first part, "/..." and the path's end.
std::string strAjustarRuta(const std::string& p_strRuta, long p_lngLongitud);

// The edition's last exercise (the main program names the same value for its windows).
inline constexpr int32_t kEjercicioEdicion = 2004;

// Appends the line and CR LF; shows "Agregar Registro " and answers false on failure.
bool booAgregarRegistro(const std::string& p_strFichero, const std::string& p_strLinea);
// Appends every line of the source; stops at the first failed one ("Agregar Fichero").
bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);

} // namespace modimp
