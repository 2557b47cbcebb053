// Whole-file reads and writes through iostreams, independent of the code under test.
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <sys/stat.h>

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

std::string Listado(const std::string& carpeta)
{
    std::set<std::string> entradas;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(carpeta, ec)) {
        struct stat st {
        };
        if (::lstat(e.path().c_str(), &st) != 0)
            ADD_FAILURE() << "no se pudo leer " << e.path();
        entradas.insert(e.path().filename().string() + " " + std::to_string(st.st_size) + " " +
                        std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec));
    }
    if (ec)
        ADD_FAILURE() << "no se pudo leer " << carpeta;
    std::string t;
    for (const auto& n : entradas)
        t += n + "\n";
    return t;
}

} // namespace pruebas
