// A scratch folder for one test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class CarpetaDePrueba : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "kvprueba-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_dir = plantilla;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Writes a file below the folder, making its folders; answers its path.
    std::string Crear(const std::string& relativa, const std::string& contenido = "x")
    {
        const std::filesystem::path ruta = std::filesystem::path(m_dir) / relativa;
        std::filesystem::create_directories(ruta.parent_path());
        std::ofstream(ruta, std::ios::binary) << contenido;
        return ruta.string();
    }
    std::string Contenido(const std::string& relativa) const
    {
        std::ifstream f(std::filesystem::path(m_dir) / relativa, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    std::string m_dir;
};
