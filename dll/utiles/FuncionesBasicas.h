// General procedures of the library: blank test, folders, alignment of texts and numbers,
// rounding, INI access, splitting and replacing, code pages and emptying collections. None
// shows a message: a failure answers the empty result or the work done so far.
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace utiles
{

void FB_Parar(int32_t p_lngMilliseconds);
std::string strFB_GetTempPath();
plataforma::Variant strFB_GetShortFileName(const std::string& p_strFileName);
bool booFB_StrVacio(const std::string& p_strString);
// Trims and appends the path separator; case is kept, since paths on disk are case-sensitive.
std::string strFB_AddBS(const std::string& p_strPath);
std::string strFB_AlinNumeroDer(const std::string& p_strNumero, long p_intLong,
                                const std::string& p_strCarRelleno);
std::string strFB_AlinNumeroIzq(const std::string& p_strNumero, long p_intLong,
                                const std::string& p_strCarRelleno);
std::string strFB_AlinCadenaIzq(const std::string& p_strCadena, long p_longitud,
                                const std::string& p_strCarRelleno);
std::string strFB_AlinCadenaCen(const std::string& p_strCadena, long p_longitud,
                                const std::string& p_strCarRelleno);
std::string strFB_AlinCadenaDer(const std::string& p_strCadena, long p_longitud,
                                const std::string& p_strCarRelleno);
double dblFB_Max(double p_dblNumero1, double p_dblNumero2);
double dblFB_Min(double p_dblNumero1, double p_dblNumero2);
// Halves go up, towards positive infinity; an empty variant when the computation overflows.
plataforma::Variant dblFB_Round(double p_dblNumero, int16_t p_intDecimales);
bool booFB_ExisteFile(const std::string& p_strFile);
// Arrays are 0-based vectors whose first element is the runtime's element 1.
int16_t intFB_INILeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                             std::vector<std::string>& p_strEntradas);
std::string strFB_INILeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strEntrada, const std::string& p_strDefecto);
int16_t intFB_INIEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strEntrada, const std::string& p_strValor);
int16_t intFB_Trocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                      std::vector<std::string>& p_strDestino);
std::string strFB_GetWindowsDirectory();
std::string strFB_GetSystemDirectory();
int32_t lngFB_BorrarColeccion(plataforma::PColeccion& p_col);
int32_t lngFB_ClearColeccion(plataforma::PColeccion& p_col);
std::string strFB_OemToAnsi(const std::string& p_strOEM);
std::string strFB_AnsiToOem(const std::string& p_strANSI);
std::string strFB_GetComputerName();
std::string strFB_SustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                                  const std::string& p_strDestino, bool p_booCaseSensitive,
                                  int16_t p_intVeces);

} // namespace utiles
