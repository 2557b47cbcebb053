// The test fixture with a scratch folder of its own (see CarpetaTemporal) and the message
// sink's recorder emptied, so each test sees only the boxes it caused.
#pragma once

#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <string>

namespace pruebas
{

class ConCarpeta : public ::testing::Test
{
  protected:
    ConCarpeta() : m_dir(m_carpeta.ruta()) { plataforma::Grabador().Limpiar(); }

    std::string Ruta(const std::string& relativa) const { return m_carpeta.Ruta(relativa); }
    std::string Crear(const std::string& relativa, const std::string& contenido = "x") const
    {
        return m_carpeta.Crear(relativa, contenido);
    }
    std::string Contenido(const std::string& relativa) const { return m_carpeta.Contenido(relativa); }

    CarpetaTemporal m_carpeta;
    const std::string m_dir; // the folder's path
};

} // namespace pruebas
