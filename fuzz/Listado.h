// What a folder holds, for the targets whose oracle is that nothing was made, changed in size
// or removed in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace fuzz
{

// Every entry below the folder with its size (0 for folders).
inline std::map<std::string, uintmax_t> Listado(const std::string& carpeta)
{
    std::map<std::string, uintmax_t> r;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta, ec))
        r[e.path().string()] = e.is_regular_file(ec) ? e.file_size(ec) : 0;
    return r;
}

} // namespace fuzz
