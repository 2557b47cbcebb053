// Value conversions between the database (BAS), memory (MEM), screen (PAN) and record-file
// (FIC) forms, and the number machinery under them: splitting a number text into parts,
// building and rounding amounts, thousands separators. Shared by the object manager, the SQL
// generator, the screen manager, the XML writer and the print module; no windows, only
// message boxes through the sink.
#pragma once

#include "plataforma/Currency.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <string>

namespace conversiones
{

using plataforma::Currency;
using plataforma::Variant;

// ---- Number parts, rounding and separators ----

// The decimal separator of screen texts: "," (nothing changes it).
std::string strSeparadorDecimal();
// "," when the decimal separator is ".", "." otherwise.
std::string strSeparadorMiles();
// Splits a number text at the separator into sign ("" or "-"), integer digits and decimal
// digits ("0" when none); other characters are skipped; decimals cut to p_intMaximo (> 0).
void voidSepararNumeroEnPartes(const std::string& p_strNumero, const std::string& p_strSeparador,
                               std::string& p_strSigno, std::string& p_strEntero, std::string& p_strDecimales,
                               int16_t p_intMaximo);
// Builds an amount from its parts. An amount beyond the currency range shows "Importe demasiado
// grande" and answers 0 with *p_booCorrecto false: the caller must refuse it, never store it.
Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                           const std::string& p_strDecimales, bool* p_booCorrecto = nullptr);
// Rounds half away from zero to 0..4 decimals (the first dropped digit decides). A result beyond
// the range shows the overflow under "Redondear" and answers the amount unrounded, *p_booCorrecto
// false.
Currency curRedondear(Currency p_curImporte, int16_t p_intDecimales, bool* p_booCorrecto = nullptr);
// Groups digits by threes with strSeparadorMiles; a leading "-" is written after the digits.
std::string strPonerSeparadoresMiles(const std::string& p_strNumero);
// True when every character is a digit (true for an empty text).
bool booSoloDigitos(const std::string& p_strTexto);

// ---- Conversions between layers ----

// Memory value to screen text by the value's own type (long, currency, text, Boolean).
std::string strValorMEM_PAN(const Variant& p_varValor, int32_t p_lngLongitud, int32_t p_lngDecimales,
                            bool p_booMostrarCero, bool p_booCodigo, bool p_booSeparadoresMiles,
                            const std::string& p_strFormatoGenerico, bool p_booCerosIZQ, bool p_booCerosDER);
// Screen text (trimmed in place) to a memory value of the given memory type. A text that holds
// no number, date, time or Boolean where one is expected, or an amount beyond the range, is
// refused with a message and answers an empty Variant, which a typed write refuses in turn.
Variant varValorPAN_MEM(std::string& p_strTexto, const std::string& p_strTipoMemoria, int32_t p_lngLongitud,
                        int32_t p_lngDecimales, const std::string& p_strFormatoGenerico, bool p_booPuntoComa,
                        bool p_booSigno);
// Database text to memory text; type "FEC" reads YYYY-MM-DD into "DD/MM/YYYY".
std::string strTextoBAS_MEM(const std::string& p_strTexto, int32_t p_lngLongitud,
                            const std::string& p_strTipo);
// Database text to a long: leading-number reading, halves to even; overflow gives 0 after a box
// and *p_booCorrecto false.
int32_t lngEnteroBAS_MEM(const std::string& p_strTexto, int32_t p_lngLongitud, bool* p_booCorrecto = nullptr);
std::string strTextoPAN_MEM(const std::string& p_strTexto, int32_t p_lngLongitud,
                            const std::string& p_strFormatoGenerico);
std::string strTextoMEM_PAN(const std::string& p_strTexto, int32_t p_lngLongitud,
                            const std::string& p_strFormatoGenerico, bool p_booCodigo, bool p_booCerosDER,
                            bool p_booCerosIZQ);
// Screen text to a long. Texts grouped with thousands separators as strEnteroLNG_PAN writes
// them ("1.234.567", "1.234.567-") read back to the same number. A text without a number, or
// one beyond the long range, gives 0 after a box and *p_booCorrecto false.
int32_t lngEnteroPAN_MEM(const std::string& p_strTexto, bool* p_booCorrecto = nullptr);
std::string strEnteroLNG_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                             bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER,
                             bool p_booCerosIZQ);
// Screen amount text ("1.234,56") to currency rounded half away from zero to 0..4 decimals. A
// text without any digit, or an amount beyond the range, gives 0 after a box and
// *p_booCorrecto false.
Currency curImportePAN_MEM(const std::string& p_strTexto, int32_t p_lngDecimales,
                           bool* p_booCorrecto = nullptr);
// Currency to screen text: rounded half away from zero, optional thousands separators, exactly
// the decimals (0..4) after ","; 0 gives "" unless p_booMostrarCero. An amount whose rounding
// leaves the range gives "" after a box and *p_booCorrecto false, so that a renderer can tell
// it from a zero.
std::string strImporteMEM_PAN(Currency p_curImporte, bool p_booSeparadoresMiles, int16_t p_intDecimales,
                              bool p_booMostrarCero, bool* p_booCorrecto = nullptr);
// The text form of the Boolean that "S" (any case) reads as.
std::string strLogicoPAN_MEM(const std::string& p_strTexto);
std::string strLogicoMEM_PAN(bool p_booValor);
// "12.5" -> "12,5": a lone full stop in a text without commas becomes the decimal comma.
std::string strPuntoAComa(const std::string& p_strTexto);
std::string strFechaBAS_MEM(const std::string& p_strTexto);
// A date text (DD/MM/YY[YY], DDMMYY, DDMMYYYY, with "-", "/" or ".") as "DD/MM/YYYY"; "" when
// it is empty or not a real calendar date.
std::string strNormalizarFecha(const std::string& p_strFecha);
void voidDescomponerFecha(const std::string& p_strFecha, int32_t& p_lngDia, int32_t& p_lngMes,
                          int32_t& p_lngAnio);
// A date text as "DD-MM-YYYY"; a text that is no real date comes back unchanged.
std::string strFormatearFecha(const std::string& p_strTexto);
// "HH:MM:SS", "" when empty or out of range.
std::string strNormalizarHora(const std::string& p_strHora);
void voidDescomponerHora(const std::string& p_strHora, int32_t& p_lngHoras, int32_t& p_lngMinutos,
                         int32_t& p_lngSegundos);

// ---- Database and record-file forms of amounts, box-table helpers ----

// Currency to text with a full stop as decimal point, no grouping, rounded half away from
// zero; 0 gives "". A failure gives "" after a box and *p_booCorrecto false.
std::string strImporteMEM_BAS(Currency p_curImporte, int32_t p_lngDecimales, bool* p_booCorrecto = nullptr);
std::string strImporteMEM_FIC(Currency p_curImporte, int32_t p_lngDecimales, bool* p_booCorrecto = nullptr);
// The text without its first full stop; "" when it has none.
std::string strQuitarPuntoDecimal(std::string& p_strTexto);
// DDMMYYYY -> YYYYMMDD (trimmed, exactly 8 characters, else "").
std::string strInvertirFecha(const std::string& p_strTexto);

} // namespace conversiones
