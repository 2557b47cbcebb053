// A scratch folder with one named file in it, written and read back as bytes.
#pragma once

#include "plataforma/pruebas/ConCarpeta.h"

#include <fstream>
#include <string>
#include <utility>

class FicheroDePrueba : public pruebas::ConCarpeta
{
  protected:
    explicit FicheroDePrueba(std::string nombre) : m_nombre(std::move(nombre)), m_ini(m_dir + "/" + m_nombre) {}

    void Escribir(const std::string& bytes) { std::ofstream(m_ini, std::ios::binary) << bytes; }
    std::string Bytes() const { return Contenido(m_nombre); }

    std::string m_nombre;
    std::string m_ini; // the file's path
};
