// Helpers shared inside the library: the boxes that report a trapped failure, and the
// line-by-line reading of the print module's Windows-1252 definition files.
#pragma once

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

#include <exception>
#include <string>
#include <vector>

namespace ajustes
{

// Trapped failures are shown as every library shows them.
using plataforma::DescripcionDe;
using plataforma::InformarError;

// Every line of a text file, without line ends (CR LF, LF or CR), converted from
// Windows-1252; ErrorVB 53 when the file is missing, 75 when it cannot be read.
std::vector<std::string> LeerLineas(const std::string& ruta);

// The lines of the error layout that "F_LOG.TXT" ships with, for a run that fails before the
// file is read.
const std::vector<std::string>& DefinicionErroresIncorporada();

} // namespace ajustes
