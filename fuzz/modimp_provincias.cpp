// The province list (PROVINCIAS.TXT of the print module): any bytes loaded as the print module
// sets the list up. Judged against a reading of its own: entry n is the n-th non-blank line's
// second field, trimmed; a key met twice (letter case aside; an empty one is none) refuses the
// file, and says so.
#include "fuzz/Entrada.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "print_module/clsLstDescrip.h"

#include <set>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string bytes = fuzz::Texto(datos, tamano);
    modimp::clsLstDescrip lista;
    lista.intNumeroCampos = 2;
    lista.intPosicionClave = 1;
    lista.intPosicionDescripcion = 2;
    lista.strSeparador = "|";
    const bool cargado = lista.booCargar_FicDescripciones(fuzz::Fichero(bytes, "PROVINCIAS.TXT"));

    std::vector<std::string> descripciones;
    std::set<std::string> claves;
    bool repetida = false;
    std::istringstream f(bytes);
    std::string linea;
    while (!repetida && plataforma::LeerLinea(f, linea)) {
        // Blank means spaces only: a line of tabs is an entry with an empty key.
        const std::string leida = plataforma::AnsiAUtf8(linea);
        if (plataforma::Trim(leida).empty())
            continue;
        std::string texto;
        for (char c : leida)
            if (c != '\t' && c != '\r' && c != '\n')
                texto += c;
        const auto barra = texto.find('|');
        const std::string clave = plataforma::UCase(plataforma::Trim(texto.substr(0, barra)));
        std::string descripcion;
        if (barra != std::string::npos) {
            const auto otra = texto.find('|', barra + 1);
            descripcion = plataforma::Trim(
                texto.substr(barra + 1, otra == std::string::npos ? otra : otra - barra - 1));
        }
        // An empty key is no key: the list takes the entry without one.
        repetida = !clave.empty() && !claves.insert(clave).second;
        if (!repetida)
            descripciones.push_back(descripcion);
    }
    if (cargado == repetida)
        __builtin_trap(); // loaded a repeated key, or refused a sound file
    if (!cargado && plataforma::Grabador().Avisos().empty())
        __builtin_trap();
    if (lista.Count() != static_cast<long>(descripciones.size()))
        __builtin_trap();
    for (size_t i = 0; i < descripciones.size(); ++i) {
        std::string d = "sin leer";
        if (!lista.booObtenerDescripcion(static_cast<int32_t>(i + 1), d) || d != descripciones[i])
            __builtin_trap();
    }
    std::string d;
    if (lista.booObtenerDescripcion(0, d) ||
        lista.booObtenerDescripcion(static_cast<int32_t>(lista.Count() + 1), d))
        __builtin_trap();
    return 0;
}
