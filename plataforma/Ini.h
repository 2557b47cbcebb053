// INI files with the rules of the Windows profile functions: section and key names compare
// without case, a missing file, section or key gives the default, a write creates what is
// missing, values are cut to the caller's buffer size less one. Files are Windows-1252 with
// CR LF on disk and UTF-8 in memory. A bare file name (no folder) is in the Windows folder.
// Each call reads the file once; a caller of many keys opens one DocumentoIni instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plataforma
{

// The value of a key, cut to `tamano - 1` characters (the buffer and its terminator);
// surrounding blanks of the value are removed and one pair of surrounding quotes dropped.
std::string GetPrivateProfileString(const std::string& seccion, const std::string& clave,
                                    const std::string& porDefecto, long tamano, const std::string& fichero);
long GetPrivateProfileInt(const std::string& seccion, const std::string& clave, long porDefecto,
                          const std::string& fichero);
// The "key=value" lines of a section in file order (comments skipped), as the buffer that
// the function fills: each line cut so that the whole fits `tamano - 2` characters.
std::vector<std::string> GetPrivateProfileSection(const std::string& seccion, long tamano,
                                                  const std::string& fichero);
// The key names of a section in file order (only lines holding "=" are keys), as
// GetPrivateProfileString without a key fills its
// buffer: each name with its terminator, the whole within `tamano - 1` characters, the last
// name cut short when it does not fit.
std::vector<std::string> GetPrivateProfileKeyNames(const std::string& seccion, long tamano,
                                                   const std::string& fichero);
// The section names of the file, in order.
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fichero);
// Writes a value, creating the file, section and key as needed. A missing value (nullopt)
// deletes the key; a missing key deletes the whole section. False when the file cannot be
// written (the file on disk is then unchanged: written through a temporary and a rename).
bool WritePrivateProfileString(const std::string& seccion, const std::optional<std::string>& clave,
                               const std::optional<std::string>& valor, const std::string& fichero);

} // namespace plataforma
