// Helpers of the barcode, ZIP and temporary-file tests, over the shared ones of this folder:
// the Python oracles of tests/data and hexadecimal text of bytes.
#pragma once

#include "dll/extras/tests/ayuda_md5_dcl.h"

#include <gtest/gtest.h>

#include <string>

namespace anexos_prueba
{

using md5dcl::Aleatorio;
using md5dcl::Citar;
using md5dcl::Ejecutar;
using md5dcl::Escribir;
using md5dcl::HayOrden;
using md5dcl::Leer;
using CarpetaPrueba = md5dcl::Carpeta;

// Runs a script of tests/data with /usr/bin/python3 (the Debian interpreter and its modules).
inline std::string Python(const std::string& guion, const std::string& argumentos, int* rc = nullptr)
{
    return Ejecutar("/usr/bin/python3 " + Citar(std::string(KV_TEST_DATA) + "/" + guion) + " " + argumentos,
                    rc);
}

inline std::string Hex(const std::string& s)
{
    static const char* d = "0123456789abcdef";
    std::string r;
    for (unsigned char c : s) {
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

} // namespace anexos_prueba
