// What every fuzz target shares: headless message boxes that are forgotten after each input
// (the recorder would otherwise grow for ever), inputs cut into parts, and inputs written to a
// file for the parsers that read files.
#pragma once

#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz
{

inline void Preparar()
{
    setenv("KV_HEADLESS", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plataforma::Grabador().Limpiar();
}

inline std::string Texto(const uint8_t* datos, size_t tamano)
{
    return std::string(reinterpret_cast<const char*>(datos), tamano);
}

// The input cut at each 0x00 byte into at most `n` parts (missing parts are empty).
inline std::vector<std::string> Partes(const std::string& texto, size_t n)
{
    std::vector<std::string> partes(1);
    for (char c : texto) {
        if (c == '\0' && partes.size() < n)
            partes.emplace_back();
        else
            partes.back() += c;
    }
    partes.resize(n);
    return partes;
}

// The input as a file in the private temporary folder; the same path every time.
inline std::string Fichero(const std::string& bytes, const std::string& nombre = "entrada")
{
    const std::string ruta = plataforma::UnirRuta(plataforma::CarpetaTemporal(), nombre);
    std::ofstream(ruta, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                   static_cast<std::streamsize>(bytes.size()));
    return ruta;
}

// A fresh folder `nombre/destino` in the private temporary folder for a parser that writes
// files; Revisar() traps when anything was written beside `destino`, outside the target.
class Destino
{
  public:
    explicit Destino(const std::string& nombre)
        : m_raiz(std::filesystem::path(plataforma::CarpetaTemporal()) / nombre), m_destino(m_raiz / "destino")
    {
        std::filesystem::remove_all(m_raiz);
        std::filesystem::create_directories(m_destino);
    }
    ~Destino() { std::filesystem::remove_all(m_raiz); }
    std::string ruta() const { return m_destino.string(); }
    void Revisar() const
    {
        for (const auto& e : std::filesystem::directory_iterator(m_raiz))
            if (e.path() != m_destino)
                __builtin_trap();
    }

  private:
    std::filesystem::path m_raiz, m_destino;
};

} // namespace fuzz
