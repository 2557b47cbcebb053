// Code pages at the file edge: Windows-1252 ("ANSI") and CP850 ("OEM", the host format),
// converted to and from the UTF-8 text used inside the programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plataforma {

// Every byte has a character (the five bytes 1252 leaves free map to U+0081 ...); never fails.
std::string AnsiAUtf8(std::string_view bytes);
std::string OemAUtf8(std::string_view bytes);
// nullopt when a character has no byte in the code page; `sustituto` converts it instead.
std::optional<std::string> Utf8AAnsi(std::string_view texto);
std::optional<std::string> Utf8AOem(std::string_view texto);
std::string Utf8AAnsi(std::string_view texto, char sustituto);
std::string Utf8AOem(std::string_view texto, char sustituto);
// The first character that the code page lacks, for the error message ("" when none).
std::string PrimerCaracterSinAnsi(std::string_view texto);
std::string PrimerCaracterSinOem(std::string_view texto);

// Byte for byte as the Windows functions: 1252 bytes to 850 bytes and back; a character
// without an equivalent becomes the code page's best fit or '?'.
std::string CharToOemA(std::string_view ansi);
std::string OemToCharA(std::string_view oem);

} // namespace plataforma
