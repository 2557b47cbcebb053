// Helpers of the barcode, ZIP and temporary-file tests, over the shared ones of this folder:
// the Python oracles of tests/data and hexadecimal text of bytes.
#pragma once

#include "dll/anexos/tests/ayuda_md5_dcl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace anexos_prueba
{

using md5dcl::Aleatorio;
using md5dcl::Escribir;
using md5dcl::Leer;
using pruebas::Hex;
using CarpetaPrueba = md5dcl::Carpeta;

// Standard output of a script of tests/data run by /usr/bin/python3 (the Debian interpreter
// and its modules).
inline std::string Python(const std::string& guion, std::vector<std::string> argumentos)
{
    argumentos.insert(argumentos.begin(), std::string(KV_TEST_DATA) + "/" + guion);
    return pruebas::Python(argumentos).salida;
}

} // namespace anexos_prueba
