// Amount format routines of their own rounding rule: currency values between memory, the
// database text (full stop, "-" in front) and the screen text (decimal comma, full stops
// between thousands), rounded by a currency code ("E" two decimals, others whole units), and
// the column alignment of selection lists.
#pragma once

#include "plataforma/Currency.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <string>

namespace conversiones
{

// Splits at the last separator into sign ("+" or "-"), integer digits without leading zeros
// and decimal digits without trailing zeros ("0" when none).
void voidTrocearNumero(const std::string& p_strNumero, std::string& p_strSigno, std::string& p_strEntero,
                       std::string& p_strDecimales, const std::string& p_strSeparador);
std::string strEliminarCerosDerecha(const std::string& p_strTexto);
std::string strEliminarCerosIzquierda(const std::string& p_strTexto);
// The digits of the text, "0" when there are none.
std::string strEliminarCaracteresNoNumericos(const std::string& p_strTexto);
// Amount from parts, decimals rounded half up by the code ("E" 2, others 0). Beyond the range:
// a box, 0 and *p_booCorrecto false.
plataforma::Currency curCrearCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                                      const std::string& p_strDecimales, const std::string& p_strCodigo,
                                      bool* p_booCorrecto = nullptr);
// Decimal digits rounded half up to n decimals, as a fraction text with "," ("0,35", "1").
std::string strRedondearDecimales(const std::string& p_strDecimales, int16_t p_intDecimales);
double lngPotencia(int32_t p_lngBase, int16_t p_intExponente);
// Any number text in database form: the last non-digit is the decimal point.
std::string strFormalizarValorBaseDatos(const std::string& p_strNumero);
plataforma::Currency curBAS_VAL(const std::string& p_strTexto, const std::string& p_strCodigo,
                                bool* p_booCorrecto = nullptr);
std::string strCurrencyVAL_BAS(plataforma::Currency p_curImporte, const std::string& p_strCodigo);
std::string strCurrencyVAL_PAN(plataforma::Currency p_curImporte, const std::string& p_strCodigo);
std::string strCurrencyBAS_PAN(const std::string& p_strTexto, const std::string& p_strCodigo);
// Screen text from parts: decimals cut (not rounded) or filled with zeros.
std::string StrValorPantalla(const std::string& p_strSigno, const std::string& p_strEntero,
                             const std::string& p_strDecimales, int16_t p_intDecimales,
                             bool p_booSeparadoresMiles);
std::string strIncorporarSeparadoresDeMiles(const std::string& p_strTexto, const std::string& p_strSeparador);
std::string strCeroSiVacio(const std::string& p_strTexto);
// The text fitted to the width with blanks: alignment 10 right, 11 left, 12 centred.
plataforma::Variant varJustificar(const std::string& p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho);

} // namespace conversiones
