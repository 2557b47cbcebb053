// Helpers of the barcode, ZIP and temporary-file tests: a scratch folder, whole files and the
// outside oracles (Python's zipfile, PIL and zxing-cpp, unzip) run with quoted arguments.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/wait.h>

namespace anexos_prueba
{

inline std::string Citar(const std::string& s)
{
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Standard output of a shell command; `rc` receives its exit status.
inline std::string Ejecutar(const std::string& orden, int* rc = nullptr)
{
    std::string salida;
    FILE* p = ::popen(orden.c_str(), "r");
    if (!p)
        return salida;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        salida.append(buf, n);
    const int estado = ::pclose(p);
    if (rc)
        *rc = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return salida;
}

// Runs a script of tests/data with /usr/bin/python3.
inline std::string Python(const std::string& guion, const std::string& argumentos, int* rc = nullptr)
{
    return Ejecutar("/usr/bin/python3 " + Citar(std::string(KV_TEST_DATA) + "/" + guion) + " " + argumentos,
                    rc);
}

inline std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void Escribir(const std::string& ruta, const std::string& datos)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(datos.data(), static_cast<std::streamsize>(datos.size()));
}

inline std::string Aleatorio(size_t n, unsigned semilla)
{
    std::mt19937 g(semilla);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(g() & 0xFF);
    return s;
}

inline std::string Hex(const std::string& s)
{
    static const char* d = "0123456789abcdef";
    std::string r;
    for (unsigned char c : s) {
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

// A fresh folder per test, removed afterwards.
class CarpetaPrueba
{
  public:
    CarpetaPrueba()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_ruta = std::filesystem::temp_directory_path() /
                 ("anexos_" + std::string(info ? info->name() : "x") + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_ruta);
        std::filesystem::create_directories(m_ruta);
    }
    ~CarpetaPrueba() { std::filesystem::remove_all(m_ruta); }
    std::string operator/(const std::string& nombre) const { return (m_ruta / nombre).string(); }
    std::string str() const { return m_ruta.string(); }

  private:
    std::filesystem::path m_ruta;
};

} // namespace anexos_prueba
