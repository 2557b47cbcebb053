// The reader of the readable table sources of the datos folder, shared by the build tools that
// turn them into databases and definition files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvdatos
{

struct Tabla {
    std::string nombre;
    std::vector<std::string> columnas; // names without type
    std::vector<std::string> tipos;    // declared SQL types
    std::vector<std::vector<std::string>> filas;
    std::string fuente;

    size_t Columna(const std::string& n) const
    {
        auto it = std::find(columnas.begin(), columnas.end(), n);
        if (it == columnas.end())
            throw std::runtime_error(fuente + ": falta la columna " + n);
        return static_cast<size_t>(it - columnas.begin());
    }
};

// A line's columns between p_chrSeparador; a CR anywhere is dropped.
inline std::vector<std::string> Partir(const std::string& linea, char p_chrSeparador = '\t')
{
    std::vector<std::string> r;
    std::string actual;
    for (char c : linea) {
        if (c == p_chrSeparador) {
            r.push_back(actual);
            actual.clear();
        } else if (c != '\r') {
            actual += c;
        }
    }
    r.push_back(actual);
    return r;
}

// A TSV file: '#' lines and blank lines are comments; the first other line names the
// columns, each optionally with ":TYPE" (p_strTipoPorDefecto otherwise).
inline Tabla LeerTsv(const std::filesystem::path& ruta, const std::string& nombre,
                     const std::string& p_strTipoPorDefecto = "TEXT")
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        throw std::runtime_error("no se puede leer " + ruta.string());
    Tabla t;
    t.nombre = nombre;
    t.fuente = ruta.filename().string();
    std::string linea;
    int numero = 0;
    while (std::getline(f, linea)) {
        ++numero;
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (linea.empty() || linea[0] == '#')
            continue;
        auto campos = Partir(linea);
        if (t.columnas.empty()) {
            for (auto& c : campos) {
                auto dos = c.find(':');
                t.columnas.push_back(c.substr(0, dos));
                t.tipos.push_back(dos == std::string::npos ? p_strTipoPorDefecto : c.substr(dos + 1));
            }
            continue;
        }
        if (campos.size() != t.columnas.size())
            throw std::runtime_error(t.fuente + ":" + std::to_string(numero) + ": " +
                                     std::to_string(campos.size()) + " columnas en lugar de " +
                                     std::to_string(t.columnas.size()));
        t.filas.push_back(std::move(campos));
    }
    if (t.columnas.empty())
        throw std::runtime_error(t.fuente + ": sin cabecera");
    return t;
}

} // namespace kvdatos
