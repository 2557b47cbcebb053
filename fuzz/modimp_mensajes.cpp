// The message file (MENSAJES.TXT of the print module): any bytes loaded. Judged against a
// reading of its own: four fields a line, none fewer (an empty line included) nor more, a code
// and kind met once; a file so made loads and answers every message in both languages.
#include "dll/ajustes/clsGestorMensajes.h"
#include "fuzz/Entrada.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <map>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string bytes = fuzz::Texto(datos, tamano);
    ajustes::clsGestorMensajes mensajes;
    mensajes.strFicheroMensajes(fuzz::Fichero(bytes, "MENSAJES.TXT"));
    const bool cargado = mensajes.booCargarTabla();

    std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> tabla;
    bool bueno = true;
    std::istringstream f(bytes);
    std::string linea;
    while (bueno && plataforma::LeerLinea(f, linea)) {
        std::vector<std::string> campos(1);
        for (char c : plataforma::AnsiAUtf8(linea)) {
            if (c == '|')
                campos.emplace_back();
            else
                campos.back() += c;
        }
        if (campos.size() != 4) {
            bueno = false;
            break;
        }
        const auto clave = std::make_pair(plataforma::UCase(plataforma::Trim(campos[0])),
                                          plataforma::UCase(plataforma::Trim(campos[1])));
        bueno = tabla.emplace(clave, std::make_pair(campos[2], campos[3])).second;
    }
    if (cargado != bueno)
        __builtin_trap();
    if (!cargado)
        return 0;
    for (const auto& [clave, textos] : tabla) {
        if (mensajes.strMensaje(clave.first, clave.second, "C") != plataforma::Trim(textos.first) ||
            mensajes.strMensaje(clave.first, clave.second, "E") != plataforma::Trim(textos.second))
            __builtin_trap();
    }
    if (!plataforma::Grabador().Avisos().empty())
        __builtin_trap(); // every message found, without a box
    return 0;
}
