// Targets come from a list file, so each must stay inside the help folder: a name that climbs
// out of it is refused like a missing page.
#include "main/presentacion/clsGenerarAyuda.h"

#include "main/comun/BFG_FIC.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/Texto.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace principal
{

namespace fs = std::filesystem;

clsGenerarAyuda::clsGenerarAyuda(std::string p_strOrigen, std::string p_strHtml)
    : m_strOrigen(std::move(p_strOrigen)), m_strHtml(std::move(p_strHtml))
{
}

// Fills the help folder once: the marker file ends later calls at the top. The marker is a copy of
// the page list, made as the last step, so a run cut short before it is repeated next time.
void clsGenerarAyuda::DistribuirAyuda()
{
    plataforma::Atrapar("Distribuir Ayuda", [&] {
        const std::string marca = plataforma::UnirRuta(m_strHtml, "ayudalog.txt");
        if (plataforma::ExisteFichero(marca))
            return;
        // Creates the target folder too if it is missing, which the single-level folder creation
        // for each page relies on. An existing folder is not an error.
        std::error_code ec;
        fs::create_directories(plataforma::UnirRuta(m_strHtml, "Ayuda"), ec);
        booRecuperarFicheros(plataforma::UnirRuta(m_strOrigen, "ayuda.txt"), marca);
    });
}

// Reads the whole list into m_colFicheros before copying any page, since a page's number is its
// position there. If a line is malformed, the entries read before it are still distributed, but
// the marker is not written.
bool clsGenerarAyuda::booRecuperarFicheros(const std::string& p_strLista, const std::string& p_strMarca)
{
    const bool leido = plataforma::Atrapar("booRecuperarFicheros", [&] {
        std::ifstream f(p_strLista, std::ios::binary);
        if (!f)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                               "No se encuentra el fichero '" + p_strLista + "'");
        std::string linea;
        while (plataforma::LeerLinea(f, linea)) {
            // The first bar splits the line: "Ayuda\img|a.gif" gives subfolder "Ayuda\img" and
            // name "a.gif". Each accepted line adds one entry, so with four stored the faulty line
            // is reported as 5.
            const auto barra = linea.find('|');
            if (barra == std::string::npos)
                plataforma::Lanzar(plataforma::errLlamadaNoValida,
                                   "La línea " + std::to_string(m_colFicheros.size() + 1) + " no tiene '|'");
            // Backslashes of a list made elsewhere are separators to the path joiner too.
            m_colFicheros.emplace_back(plataforma::Trim(linea.substr(0, barra)),
                                       plataforma::Trim(linea.substr(barra + 1)));
        }
        return true;
    });
    RecomponerFicheros();
    return leido && booCopiarFichero(p_strLista, p_strMarca);
}

void clsGenerarAyuda::RecomponerFicheros()
{
    // Runs from the last entry to the first, so a nested folder's parent must already exist or be
    // named further down the list. Stopping at 1 also keeps the unsigned counter from wrapping
    // below zero.
    for (size_t n = m_colFicheros.size(); n >= 1; --n) {
        // Caught inside the loop, so a page that fails ends only its own turn.
        plataforma::Atrapar("RecomponerFicheros", [&] {
            const auto& [subruta, nombre] = m_colFicheros[n - 1];
            const std::string carpeta = plataforma::UnirRuta(m_strHtml, subruta);
            const std::string destino = plataforma::UnirRuta(carpeta, nombre);
            // Tested before anything is created, so a refused entry leaves no folder behind. An
            // empty name would make the target the folder itself.
            if (!plataforma::DentroDeCarpeta(destino, m_strHtml) || nombre.empty())
                plataforma::Lanzar(plataforma::errLlamadaNoValida,
                                   "La página '" + subruta + "/" + nombre +
                                       "' queda fuera de la carpeta de ayuda");
            // One folder level, as the list's folders are made one below another.
            std::error_code ec;
            fs::create_directory(carpeta, ec);
            char numero[8];
            // The source name comes from the 1-based list position: entry 7 is read from
            // Ayuda007.dat. Reordering the list without renumbering the .dat files would pair
            // pages with the wrong names.
            std::snprintf(numero, sizeof numero, "%03zu", n % 1000);
            booCopiarFichero(plataforma::UnirRuta(m_strOrigen, std::string("Ayuda") + numero + ".dat"),
                             destino);
        });
    }
}

} // namespace principal
