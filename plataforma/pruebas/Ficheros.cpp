// Whole-file reads and writes through iostreams, independent of the code under test.
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pruebas
{

std::string Leer(const std::string& ruta)
{
    // A missing file reads as nothing (tests compare "absent before and after"); one that
    // exists but cannot be read is a failure.
    std::error_code ec;
    if (!std::filesystem::exists(ruta, ec))
        return {};
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        ADD_FAILURE() << "no se pudo leer " << ruta;
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void Escribir(const std::string& ruta, const std::string& bytes)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f)
        ADD_FAILURE() << "no se pudo escribir " << ruta;
}

std::string Hex(const std::string& bytes)
{
    static const char* digitos = "0123456789abcdef";
    std::string r;
    r.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        r += digitos[c >> 4];
        r += digitos[c & 15];
    }
    return r;
}

} // namespace pruebas
