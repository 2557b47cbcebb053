// Small helpers shared by the digest, mark and DCL tests: a scratch folder, whole-file bytes and
// running an outside oracle (md5sum, node) through the shell with quoted paths.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace md5dcl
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

inline bool HayOrden(const std::string& orden)
{
    int rc = 0;
    Ejecutar("command -v " + orden + " >/dev/null 2>&1", &rc);
    return rc == 0;
}

// md5sum of a file, upper case, as our digests are written.
inline std::string Md5sum(const std::string& ruta)
{
    std::string s = Ejecutar("md5sum " + Citar(ruta)).substr(0, 32);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

inline std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void Escribir(const std::string& ruta, const std::string& bytes)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Aleatorio(size_t n, unsigned semilla)
{
    std::mt19937 g(semilla);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(g() & 0xFF);
    return s;
}

// A fresh folder removed with the object.
class Carpeta
{
  public:
    Carpeta()
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "kvanexosXXXXXX").string();
        m_ruta = ::mkdtemp(plantilla.data());
    }
    ~Carpeta()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_ruta, ec);
    }
    Carpeta(const Carpeta&) = delete;
    Carpeta& operator=(const Carpeta&) = delete;
    std::string operator/(const std::string& nombre) const { return m_ruta + "/" + nombre; }
    const std::string& ruta() const { return m_ruta; }

  private:
    std::string m_ruta;
};

} // namespace md5dcl
