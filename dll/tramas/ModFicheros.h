// The library's copies of the main program's path and INI routines: folder and file-name
// parts of a path, joining them, and reading and writing one INI key.
#pragma once

#include <string>

namespace tramas
{

// Folder part of a path, up to and including the last separator ("" when none).
std::string strExtraerRuta(const std::string& ruta);
// File-name part of a path, after the last separator, without surrounding blanks.
std::string strExtraerNombreFichero(const std::string& ruta);
// The folder and the name joined with exactly one separator.
std::string strComponerRuta(const std::string& carpeta, const std::string& nombre);

// One INI value, trimmed, at most 255 characters; the default when the key is missing.
std::string strLeerIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                       const std::string& defecto);
// Writes one INI value; ErrorVB when the file cannot be written.
void EscribirIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                 const std::string& valor);

// EscribirIni that reports a failure in a box with the title and answers false.
bool booEscribirIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                    const std::string& valor, const std::string& titulo);

} // namespace tramas
