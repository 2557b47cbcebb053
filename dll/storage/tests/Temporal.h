// A temporary folder per test and a small database made in it.
#pragma once

#include "dll/storage/BaseDatos.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace prueba
{

// Gives each test its own temporary folder and removes it with all its contents when the object
// goes, so a database that CrearBase makes in it must not be used after that.
class CarpetaPrueba
{
  public:
    CarpetaPrueba()
    {
        // mkdtemp overwrites the six X in place, so it needs a writable string of its own.
        std::string plantilla = (std::filesystem::temp_directory_path() / "kvdepXXXXXX").string();
        m_ruta = ::mkdtemp(plantilla.data());
    }
    ~CarpetaPrueba() { std::filesystem::remove_all(m_ruta); }
    std::string Ruta(const std::string& nombre) const { return m_ruta + "/" + nombre; }

  private:
    std::string m_ruta;
};

inline std::string Bytes(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline void CrearBase(const std::string& ruta, const std::string& guion)
{
    auto db = deposito::BaseDatos::Crear(ruta);
    db->EjecutarGuion(guion);
}

} // namespace prueba
