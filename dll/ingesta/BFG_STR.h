// The shared string routines of the import library: splitting a text at a separator,
// fitting a text or number into a fixed width and finding a character from the end.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace ingesta
{

// Kinds and alignments of strJustificar.
constexpr int16_t kJustificarNumerico = 33;
constexpr int16_t kJustificarTexto = 31;
constexpr int16_t kAlinearDerecha = 10;
constexpr int16_t kAlinearIzquierda = 11;
constexpr int16_t kAlinearCentro = 12;

bool DividirCadena(const std::string& p_strCadena, const std::string& p_strSeparador,
                   std::string& p_strPrimero, std::string& p_strResto, bool p_booTrim = false);
void DescomponerCadena(const std::string& p_strCadena, const std::string& p_strSeparador,
                       plataforma::Coleccion& p_colPartes, int16_t p_intMinimo, bool p_booTrim,
                       bool p_booConClave);
std::string strJustificar(const std::string& p_strCadena, int16_t p_intTipo, int16_t p_intAlineacion,
                          long p_lngAncho);
long strBurcarCaracterDesdeElFinal(const std::string& p_strCadena, const std::string& p_strCaracter);

} // namespace ingesta
