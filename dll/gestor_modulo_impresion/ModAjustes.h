// Helpers shared inside the library: the boxes that report a trapped failure, and the
// line-by-line reading of the print module's Windows-1252 definition files.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace ajustes
{

// The runtime's description of a trapped failure.
std::string TextoError(const std::exception& e);
// Information box with the failure's description and the operation's title.
void InformarError(const std::exception& e, const std::string& titulo);

// Every line of a text file, without line ends (CR LF, LF or CR), converted from
// Windows-1252; ErrorVB 53 when the file is missing, 75 when it cannot be read.
std::vector<std::string> LeerLineas(const std::string& ruta);

// The lines of the error layout that "F_LOG.TXT" ships with, for a run that fails before the
// file is read.
const std::vector<std::string>& DefinicionErroresIncorporada();

} // namespace ajustes
