// The scratch folder: mkdtemp under the temporary folder, remove_all at the end, each checked.
#include "plataforma/pruebas/CarpetaTemporal.h"

#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace pruebas
{

namespace fs = std::filesystem;

// Gives a test its own directory: the constructor settles a unique path in m_ruta, the other
// methods resolve names against it, and the destructor deletes the tree. Names must be relative,
// since joining an absolute path would replace the folder.
CarpetaTemporal::CarpetaTemporal(const std::string& prefijo)
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string plantilla = (base / (prefijo + "-XXXXXX")).string();
    // mkdtemp overwrites the six X in this buffer, so it must be writable and afterwards holds the
    // real path.
    if (!::mkdtemp(plantilla.data()))
        throw std::runtime_error("no se pudo crear la carpeta temporal " + plantilla);
    m_ruta = plantilla;
}

CarpetaTemporal::~CarpetaTemporal()
{
    std::error_code ec;
    // Errors land in ec because an exception leaving a destructor would end the process.
    fs::remove_all(m_ruta, ec);
    if (ec || fs::exists(m_ruta)) {
        const std::string mensaje = "no se pudo borrar la carpeta temporal " + m_ruta + ": " + ec.message();
        std::fprintf(stderr, "%s\n", mensaje.c_str());
        ADD_FAILURE() << mensaje;
    }
}

std::string CarpetaTemporal::Ruta(const std::string& relativa) const
{
    return (fs::path(m_ruta) / relativa).string();
}

std::string CarpetaTemporal::Crear(const std::string& relativa, const std::string& contenido) const
{
    const fs::path ruta = fs::path(m_ruta) / relativa;
    std::error_code ec;
    // For "a/b.txt" this makes "a"; for a plain name the parent is the existing scratch folder,
    // which is no error.
    fs::create_directories(ruta.parent_path(), ec);
    if (ec)
        ADD_FAILURE() << "no se pudo crear " << ruta.parent_path() << ": " << ec.message();
    Escribir(ruta.string(), contenido);
    return ruta.string();
}

std::string CarpetaTemporal::Contenido(const std::string& relativa) const
{
    return Leer(Ruta(relativa));
}

} // namespace pruebas
