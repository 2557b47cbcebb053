// Shared pieces of the tests: a private folder per test, files written in Windows-1252 with
// CR LF as the print module's files are, and the boxes recorded by the message sink.
#pragma once

#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prueba
{

using pruebas::CarpetaTemporal;

// A definition file as the print module ships it (one copy in the tree, laid into _PRN).
inline std::string Prn(const std::string& nombre)
{
    return std::string(KV_SOURCE_DIR) + "/datos/_PRN/" + nombre;
}

inline void EscribirBytes(const std::string& ruta, const std::string& bytes)
{
    pruebas::Escribir(ruta, bytes);
}

// UTF-8 lines written as Windows-1252 text with CR LF after each.
inline void EscribirLineas(const std::string& ruta, const std::vector<std::string>& lineas)
{
    std::string bytes;
    for (const std::string& l : lineas) {
        bytes += *plataforma::Utf8AAnsi(l) + "\r\n";
    }
    EscribirBytes(ruta, bytes);
}

inline std::string LeerBytes(const std::string& ruta)
{
    return pruebas::Leer(ruta);
}

inline const std::vector<plataforma::AvisoMostrado>& Avisos()
{
    return plataforma::Grabador().Avisos();
}

inline std::vector<std::string> Titulos()
{
    std::vector<std::string> t;
    for (const auto& a : Avisos()) {
        t.push_back(a.titulo);
    }
    return t;
}

} // namespace prueba
