// What the library's classes share: the opening of the print module's Windows-1252 definition
// files, read line by line with the one line reader, and the error layout it ships with.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ajustes
{

// Hands each line of a definition file (found whatever the case of its name), read by the one
// line reader and converted from Windows-1252, to `porLinea` until it answers false; false
// then. ErrorVB 53 when the file is missing, 75 when it cannot be opened.
bool booLeerDefinicion(const std::string& ruta, const std::function<bool(const std::string&)>& porLinea);

// The lines of the error layout that "F_LOG.TXT" ships with, for a run that fails before the
// file is read.
const std::vector<std::string>& DefinicionErroresIncorporada();

} // namespace ajustes
