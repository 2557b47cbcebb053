// Small helpers shared by the digest, mark and DCL tests, over the shared test support: a
// scratch folder, whole-file bytes, md5sum as an oracle, and random data.
#pragma once

#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace md5dcl
{

using pruebas::Escribir;
using pruebas::Leer;
using Carpeta = pruebas::CarpetaTemporal;

// md5sum of a file, upper case, as our digests are written.
inline std::string Md5sum(const std::string& ruta)
{
    std::string s = pruebas::Md5sum(ruta);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

inline std::string Aleatorio(size_t n, unsigned semilla)
{
    std::mt19937 g(semilla);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(g() & 0xFF);
    return s;
}

} // namespace md5dcl
