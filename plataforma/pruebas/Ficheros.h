// Whole files as bytes for tests, each step checked: a file that exists but cannot be read,
// or cannot be written, fails the running test instead of passing as empty. A missing file
// reads as empty.
#pragma once

#include <string>

namespace pruebas
{

std::string Leer(const std::string& ruta);
void Escribir(const std::string& ruta, const std::string& bytes);
// The bytes as lower-case hexadecimal text, for messages that show binary data.
std::string Hex(const std::string& bytes);
// Each entry of a folder, one a line in name order, with its size and time of change: two
// listings are equal when nothing in the folder was made, removed or written.
std::string Listado(const std::string& carpeta);

} // namespace pruebas
