// The library's application object: publishes the general procedures under their short
// names, with the defaults callers may leave out.
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace utiles
{

// Declares a stateless front for the general procedures, where the defaults for fill characters,
// decimals and replacements are set. Every member is const and the class has no fields, so
// instances are interchangeable. Several text parameters are non-const references, so callers must
// pass string variables there, not literals. Alignment widths are 16-bit here and widen to long in
// the procedures.
class General
{
  public:
    // Blocks the calling thread; zero or a negative time returns at once.
    void Parar(int32_t p_lngMilliseconds) const;
    std::string strGetTempPath() const;
    // A blank name gives an empty variant; any other name comes back as given.
    plataforma::Variant strGetShortFileName(const std::string& p_strFileName) const;
    bool booStrVacio(std::string& p_strString) const;
    std::string strAddBS(std::string& p_strPath) const;
    // With an empty fill character, a short number comes back unpadded.
    std::string strAlinNumeroDer(const std::string& p_strNumero, int16_t p_intLong,
                                 const std::string& p_strCarRelleno = "0") const;
    std::string strAlinNumeroIzq(const std::string& p_strNumero, int16_t p_intLong,
                                 const std::string& p_strCarRelleno = "0") const;
    std::string strAlinCadenaIzq(const std::string& p_strCadena, int16_t p_longitud,
                                 const std::string& p_strCarRelleno = " ") const;
    std::string strAlinCadenaCen(const std::string& p_strCadena, int16_t p_longitud,
                                 const std::string& p_strCarRelleno = " ") const;
    std::string strAlinCadenaDer(const std::string& p_strCadena, int16_t p_longitud,
                                 const std::string& p_strCarRelleno = " ") const;
    // Comparisons with NaN are false, so if either number is NaN the second one is returned.
    double dblMax(double p_dblNumero1, double p_dblNumero2) const;
    double dblMin(double p_dblNumero1, double p_dblNumero2) const;
    plataforma::Variant dblRound(double p_dblNumero, int16_t p_intDecimales = 0) const;
    bool booExisteFile(const std::string& p_strFile) const;
    // Use the returned count, not the vector's size: a result of 0 can still leave one empty
    // entry.
    int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                               std::vector<std::string>& p_strEntradas) const;
    std::string INI_strLeerString(std::string& p_strFichero, std::string& p_strSeccion,
                                  std::string& p_strEntrada, std::string& p_strDefecto) const;
    // Answers 1 when the value was written and 0 otherwise.
    int16_t INI_intEscribirString(std::string& p_strFichero, std::string& p_strSeccion,
                                  std::string& p_strEntrada, std::string& p_strValor) const;
    int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                       std::vector<std::string>& p_strDestino) const;
    std::string strGetWindowsDirectory() const;
    std::string strGetSystemDirectory() const;
    int32_t lngBorrarColeccion(plataforma::PColeccion& p_col) const;
    // Keeps the pointer, so the emptied collection can be filled again; a null pointer answers 0.
    int32_t lngClearColeccion(plataforma::PColeccion& p_col) const;
    std::string strOemToAnsi(std::string& p_strOEM) const;
    std::string strAnsiToOem(std::string& p_strANSI) const;
    std::string strGetComputerName() const;
    bool booIsAppRunning(int32_t& p_hInstanceShell) const;
    int32_t lngGetWinHandle(int32_t& p_hInstanceShell) const;
    // By default only the first match is replaced; a negative count, such as -1, replaces every
    // match.
    std::string strSustituirString(std::string& p_strDonde, std::string& p_strOrigen,
                                   std::string& p_strDestino, bool p_booCaseSensitive = true,
                                   int16_t p_intVeces = 1) const;
    bool booBetween(int16_t& p_intValor, int16_t& p_intInicio, int16_t& p_intFinal) const;
};

} // namespace utiles
