// Shared helpers of the record-engine tests: the recorded message boxes, field definitions
// from columns, fixture paths and a scratch folder per test.
#pragma once

#include "plataforma/pruebas/Avisos.h"

#include "dll/tramas/ClsCampo.h"

#include "plataforma/Coleccion.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace prueba
{

inline std::string Datos(const std::string& nombre)
{
    return std::string(KV_TEST_DATA) + "/" + nombre;
}

// True when some recorded box holds the text (and has the title, when one is given).
inline bool HayAviso(const std::string& texto, const std::string& titulo = {})
{
    for (const auto& a : plataforma::Grabador().Avisos())
        if (a.texto.find(texto) != std::string::npos && (titulo.empty() || a.titulo == titulo))
            return true;
    return false;
}

using pruebas::Avisos;

// A definition line split into its columns, as the loader hands it to a field.
inline plataforma::Coleccion Columnas(std::initializer_list<std::string> cols)
{
    plataforma::Coleccion c;
    c.Add(std::string("F"));
    for (const auto& s : cols)
        c.Add(s);
    while (c.Count() < 14)
        c.Add(std::string());
    return c;
}

// A field of a type and length, placed at position `inicio`.
inline std::shared_ptr<tramas::ClsCampo> Campo(const std::string& tipo, int longitud,
                                               const std::string& ciego = "", bool obligatorio = false,
                                               long inicio = 1)
{
    auto c = std::make_shared<tramas::ClsCampo>();
    c->AsignarPropiedades(Columnas({"7", "CAMPO", tipo, std::to_string(longitud), ciego, "", "d",
                                    obligatorio ? "S" : "N", "OBJ", "PROP"}),
                          false);
    c->booAgregar_LngIni_Campos(false, inicio, 0);
    return c;
}

using pruebas::Escribir;
using pruebas::Leer;

// A definition file written in Windows-1252 with CR LF from UTF-8 lines.
inline void EscribirDefinicion(const std::string& ruta, std::initializer_list<std::string> lineas)
{
    std::string s;
    for (const auto& l : lineas)
        s += l + "\r\n";
    Escribir(ruta, plataforma::Utf8AAnsi(s, '?'));
}

using pruebas::ConCarpeta;

} // namespace prueba
