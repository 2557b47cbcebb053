// A temporary folder per test (the shared, checked one) and a small database made in it.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace prueba
{

using CarpetaPrueba = pruebas::CarpetaTemporal;
using pruebas::Leer;

inline std::string Bytes(const std::string& ruta)
{
    return pruebas::Leer(ruta);
}

inline void CrearBase(const std::string& ruta, const std::string& guion)
{
    auto db = deposito::BaseDatos::Crear(ruta);
    db->EjecutarGuion(guion);
}

} // namespace prueba
