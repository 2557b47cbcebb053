// The one line reader of definition and text files: CR LF, LF and CR alone each end a line,
// and a last line without an end is still a line.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace plataforma
{

// Reads the next line into `linea` without its end; false at the end of the stream.
bool LeerLinea(std::istream& entrada, std::string& linea);
// The lines of a whole text, by the same rule.
std::vector<std::string> PartirLineas(std::string_view texto);
// The same lines as views into `texto`, for readers that keep the text.
std::vector<std::string_view> VistasDeLineas(std::string_view texto);

} // namespace plataforma
