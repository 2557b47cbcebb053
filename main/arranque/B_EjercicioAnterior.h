// The offer of the previous year's data at the first run: the search for its database, the
// window of choices and the copy, with the common boxes that these steps show.
#pragma once

#include <string>

namespace principal
{

// True when the database is not of this edition (it has no ABECEDARIO table), or cannot be
// opened to tell.
bool booEsBdAnterior(const std::string& p_strRuta);
// Yes: the user wants to look for the previous year's data although no installation was found.
bool booPreguntarRecuperarEjercicioAnterior();
void AvisarBaseDatosNoCorresponde();
// The previous edition's data folder by default: its program's data folder beside this one's.
std::string strCarpetaEjercicioAnterior();

// Runs the offer; false only when a copy failed, after its message: the program must then end
// at once, with no further start-up step.
bool RecuperarDatosEjercicioAnterior(const std::string& p_strIdioma);

} // namespace principal
