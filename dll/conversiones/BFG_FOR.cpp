// Amount format routines with their own rounding rule (decimals by currency code, halves up on
// the magnitude) and their own reading of a number text by its last non-digit character. All
// arithmetic is exact on ten-thousandths; the fraction texts that pass between the steps use
// the regional decimal comma, as the runtime wrote them.
#include "dll/conversiones/BFG_FOR.h"

#include "dll/conversiones/internal/Comun.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <optional>

namespace conversiones
{

using namespace plataforma;
using comun::EsDigito;
using comun::Marcar;

namespace
{

// Prefix for the titles handed to plataforma::Atrapar; each trapped routine adds ":" and its own
// name to it.
const char* const kTitulo = "Funciones generales de conversión de formatos";

// An empty text passes as digits here, so a caller for which empty is an error must test that
// itself, as strRedondearDecimales does.
bool booSoloCifras(const std::string& p_strTexto)
{
    return p_strTexto.empty() || plataforma::SoloDigitos(p_strTexto);
}

// Whole units of a digits text as ten-thousandths; ErrorVB 13 for other characters, 6 beyond
// the currency range.
int64_t lngUnidadesEnDiezMilesimas(const std::string& p_strDigitos)
{
    if (!booSoloCifras(p_strDigitos))
        Lanzar(errTiposNoCoinciden);
    // The limit is tested after each digit, so v stays far inside 128 bits however long the text
    // is. With four decimal places the largest accepted text is "922337203685477";
    // "922337203685478" already raises 6.
    __int128 v = 0;
    for (char c : p_strDigitos) {
        v = v * 10 + (c - '0');
        if (v * Currency::Escala > static_cast<__int128>(INT64_MAX))
            Lanzar(errDesbordamiento);
    }
    return static_cast<int64_t>(v * Currency::Escala);
}

// A fraction text as strRedondearDecimales writes it ("0,35", "1", "0") in ten-thousandths.
int64_t lngFraccionEnDiezMilesimas(const std::string& p_strFraccion)
{
    // The separator must be the one strRedondearDecimales writes with, because its text comes
    // straight here: "0,35" becomes 3500 and a carried "1" becomes 10000.
    const auto c = Currency::desdeTexto(p_strFraccion, SeparadorDecimalRegional);
    if (!c)
        Lanzar(errTiposNoCoinciden);
    return c->diezMilesimas();
}

// Plain text fitted to a width with blanks (alignment 10 right, 11 left, 12 centred).
std::string strJustificarTexto(const std::string& p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho)
{
    std::string texto = Trim(p_strTexto);
    const long longitud = Len(texto);
    // A longer text keeps its left part. The second Trim can leave it shorter than the width when
    // the cut falls just after a blank, and it is not filled again.
    if (longitud > p_lngAncho)
        return Trim(Left(texto, p_lngAncho));
    const long faltan = p_lngAncho - longitud;
    switch (p_intAlineacion) {
    case 10:
        return Space(faltan) + texto;
    case 11:
        return texto + Space(faltan);
    case 12:
        // An odd blank goes to the right: "abc" in 8 lacks 5, so 2 go before it and 3 after.
        return Space(faltan / 2) + texto + Space(faltan - faltan / 2);
    // An unknown alignment gives the trimmed text without filling, so its length can be below the
    // width.
    default:
        return texto;
    }
}

} // namespace

void voidTrocearNumero(const std::string& p_strNumero, std::string& p_strSigno, std::string& p_strEntero,
                       std::string& p_strDecimales, const std::string& p_strSeparador)
{
    // The three results get their zero values before the trapped block, so an empty text, or a
    // failure before the sign is read, leaves "+", "0", "0" and not what the caller's strings
    // held.
    p_strSigno = "+";
    p_strEntero = "0";
    p_strDecimales = "0";
    plataforma::Atrapar(std::string(kTitulo) + ":voidTrocearNumero", [&] {
        std::string texto = Trim(p_strNumero);
        if (texto.empty())
            return;
        // A sign counts at the front alone. Blanks between it and the digits are dropped, so "- 5"
        // gives "-" and "5".
        if (texto[0] == '+' || texto[0] == '-') {
            p_strSigno = texto.substr(0, 1);
            texto = Trim(texto.substr(1));
        }
        // The last separator splits, so with "." the text "1.234.56" gives "1234" and "56": the
        // earlier point goes with the other non-digits. Without a separator the whole text is the
        // integer part.
        const size_t separador = p_strSeparador.empty() ? std::string::npos : texto.rfind(p_strSeparador);
        std::string entero = texto;
        std::string decimales = "0";
        if (separador != std::string::npos) {
            entero = texto.substr(0, separador);
            decimales = texto.substr(separador + p_strSeparador.size());
        }
        // The non-digits must go first, since the zero trimming stops at the first character that
        // is not a zero. A side without digits comes back as "0", so ".5" gives "0" and "5".
        p_strEntero = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(entero));
        p_strDecimales = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimales));
    });
}

std::string strEliminarCerosDerecha(const std::string& p_strTexto)
{
    std::string texto = p_strTexto;
    // One character is kept, so "00" ends as "0" and "500" as "5"; an empty text stays empty.
    while (texto.size() > 1 && texto.back() == '0')
        texto.pop_back();
    return texto;
}

std::string strEliminarCerosIzquierda(const std::string& p_strTexto)
{
    const size_t primero = p_strTexto.find_first_not_of('0');
    // A text of zeros alone keeps a single "0", while an empty one stays empty; strCeroSiVacio is
    // what turns empty into "0".
    if (primero == std::string::npos)
        return p_strTexto.empty() ? std::string() : std::string("0");
    return p_strTexto.substr(primero);
}

std::string strEliminarCaracteresNoNumericos(const std::string& p_strTexto)
{
    std::string digitos;
    for (char c : p_strTexto)
        if (EsDigito(c))
            digitos += c;
    return digitos.empty() ? std::string("0") : digitos;
}

// Integer and fraction are built apart as ten-thousandths and then added, so a rounding carry
// reaches the units: "12" and "995" with code "E" give 120000 + 10000, which is 13.
Currency curCrearCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                          const std::string& p_strDecimales, const std::string& p_strCodigo,
                          bool* p_booCorrecto)
{
    Marcar(p_booCorrecto, true);
    // An amount that does not fit is refused as a whole, never kept as its decimals.
    std::optional<Currency> importe =
        plataforma::Atrapar(std::string(kTitulo) + ":curCrearCurrency", std::optional<Currency>(), [&] {
            const int16_t decimales = p_strCodigo == "E" ? 2 : 0;
            const std::string entero = Trim(p_strEntero);
            int64_t v = entero.empty() ? 0 : lngUnidadesEnDiezMilesimas(entero);
            const int64_t fraccion =
                lngFraccionEnDiezMilesimas(strRedondearDecimales(p_strDecimales, decimales));
            // The units can fit and the sum still not: 922337203685477 takes a fraction of 0,58
            // but not of 0,59.
            if (__builtin_add_overflow(v, fraccion, &v))
                Lanzar(errDesbordamiento);
            // The sign comes last, so rounding works on the magnitude: "-", "0", "5" with a code
            // other than "E" gives -1.
            if (p_strSigno == "-")
                v = -v;
            return std::optional<Currency>(Currency::desdeDiezMilesimas(v));
        });
    // The optional tells a failure from a real amount of 0, which a plain Currency result could
    // not do.
    if (importe)
        return *importe;
    Marcar(p_booCorrecto, false);
    return Currency();
}

// The kept digits are rounded as one whole number k and then split again by 10^n, so a carry runs
// through the nines: "995" to 2 gives 99, then 100, then the text "1". "345" to 2 gives 35 and
// "0,35".
std::string strRedondearDecimales(const std::string& p_strDecimales, int16_t p_intDecimales)
{
    return plataforma::Atrapar(
        std::string(kTitulo) + ":strRedondearDecimales", std::string("0"), [&]() -> std::string {
            const size_t n = p_intDecimales < 0 ? 0 : static_cast<size_t>(p_intDecimales);
            // An empty text is accepted when decimals are asked for, and is then filled with
            // zeros; with none asked for it is a type mismatch, and the trap answers "0".
            if (!booSoloCifras(p_strDecimales) || (p_strDecimales.empty() && n == 0))
                Lanzar(errTiposNoCoinciden);
            // Up to 18 digits both k and 10^n fit in 64 bits unsigned.
            if (n > 18)
                Lanzar(errDesbordamiento);
            // Short texts are filled on the right, where zeros do not change a fraction: "5" to 2
            // decimals is kept as "50".
            std::string kept = p_strDecimales.substr(0, std::min(n, p_strDecimales.size()));
            kept.append(n - kept.size(), '0');
            uint64_t k = 0;
            for (char c : kept)
                k = k * 10 + static_cast<uint64_t>(c - '0');
            // Halves up: the first dropped digit decides.
            if (p_strDecimales.size() > n && p_strDecimales[n] >= '5')
                ++k;
            uint64_t potencia = 1;
            for (size_t i = 0; i < n; ++i)
                potencia *= 10;
            std::string texto = std::to_string(k / potencia);
            std::string fraccion = std::to_string(k % potencia);
            // The remainder lost its leading zeros as a number and needs them back: "054" to 2
            // leaves 5, which must read "05" and not "5".
            fraccion.insert(0, n - std::min(n, fraccion.size()), '0');
            fraccion = strEliminarCerosDerecha(fraccion);
            if (n > 0 && fraccion != "0")
                texto += SeparadorDecimalRegional + fraccion;
            return texto;
        });
}

// A negative exponent gives 0, not a fraction, and exponent 0 gives 1. The product is a double, so
// large powers lose exactness instead of overflowing an integer.
double lngPotencia(int32_t p_lngBase, int16_t p_intExponente)
{
    if (p_intExponente < 0)
        return 0;
    double resultado = 1;
    for (int16_t i = 0; i < p_intExponente; ++i)
        resultado *= p_lngBase;
    return resultado;
}

std::string strFormalizarValorBaseDatos(const std::string& p_strNumero)
{
    return plataforma::Atrapar(
        std::string(kTitulo) + ":strFormalizarValorBaseDatos", std::string("0"), [&]() -> std::string {
            std::string texto = Trim(p_strNumero);
            if (texto.empty())
                return "0";
            std::string signo;
            if (texto[0] == '-' || texto[0] == '+') {
                if (texto[0] == '-')
                    signo = "-";
                texto = Trim(texto.substr(1));
            }
            if (texto.empty())
                return "0";
            // The search runs from the end. In "1.234,56" the comma is found first and the earlier
            // point is dropped as grouping, giving "1234.56"; a lone mark counts as the decimal
            // point, so "1.234" stays "1.234". The loop tests i before lowering it, so the
            // unsigned index ends at 0.
            size_t punto = std::string::npos;
            for (size_t i = texto.size(); i-- > 0;)
                if (!EsDigito(texto[i])) {
                    punto = i;
                    break;
                }
            std::string entero = texto;
            std::string decimales = "0";
            if (punto != std::string::npos) {
                entero = texto.substr(0, punto);
                decimales = texto.substr(punto + 1);
            }
            entero = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(entero));
            decimales = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimales));
            // Zero decimals are left out, and a zero amount loses its sign: "-0,00" gives "0",
            // while "-0,5" gives "-0.5".
            if (decimales != "0")
                return signo + entero + "." + decimales;
            if (entero != "0")
                return signo + entero;
            return std::string("0");
        });
}

Currency curBAS_VAL(const std::string& p_strTexto, const std::string& p_strCodigo, bool* p_booCorrecto)
{
    std::string signo, entero, decimales;
    // The database form has one point at most, so splitting on "." is unambiguous here.
    // "1.234,565" with code "E" passes as "1234.565", then "1234" and "565", and ends as 1234,57.
    voidTrocearNumero(strFormalizarValorBaseDatos(p_strTexto), signo, entero, decimales, ".");
    return curCrearCurrency(signo, entero, decimales, p_strCodigo, p_booCorrecto);
}

std::string strCurrencyVAL_BAS(Currency p_curImporte, const std::string& p_strCodigo)
{
    // The amount is rounded by going through its own text and curBAS_VAL, which keeps one rounding
    // rule for all paths. Near the top of the range rounding up may not fit; the answer is then an
    // empty text.
    bool correcto = true;
    const Currency redondeado =
        curBAS_VAL(Trim(p_curImporte.aTexto(SeparadorDecimalRegional)), p_strCodigo, &correcto);
    if (!correcto)
        return {};
    return strFormalizarValorBaseDatos(redondeado.aTexto(SeparadorDecimalRegional));
}

std::string strCurrencyVAL_PAN(Currency p_curImporte, const std::string& p_strCodigo)
{
    std::string signo, entero, decimales;
    // An empty text from a failed rounding is split into zeros, which StrValorPantalla shows as
    // empty.
    voidTrocearNumero(strCurrencyVAL_BAS(p_curImporte, p_strCodigo), signo, entero, decimales, ".");
    // Two decimals are shown for codes other than "P", although rounding keeps them for "E" alone:
    // 12,6 with a third code shows "13,00".
    return StrValorPantalla(signo, entero, decimales, p_strCodigo == "P" ? 0 : 2, true);
}

std::string strCurrencyBAS_PAN(const std::string& p_strTexto, const std::string& p_strCodigo)
{
    // An amount out of range gives an empty text, the same as zero does. The second rounding
    // inside strCurrencyVAL_PAN changes nothing, as the amount is already rounded by the same
    // code.
    bool correcto = true;
    const Currency importe = curBAS_VAL(p_strTexto, p_strCodigo, &correcto);
    return correcto ? strCurrencyVAL_PAN(importe, p_strCodigo) : std::string();
}

std::string StrValorPantalla(const std::string& p_strSigno, const std::string& p_strEntero,
                             const std::string& p_strDecimales, int16_t p_intDecimales,
                             bool p_booSeparadoresMiles)
{
    return plataforma::Atrapar(
        std::string(kTitulo) + ":StrValorPantalla", std::string(std::string()), [&]() -> std::string {
            // The sign is joined after grouping because strIncorporarSeparadoresDeMiles would
            // count it as a digit.
            const std::string signo = p_strSigno == "-" ? "-" : "";
            std::string entero = strEliminarCerosIzquierda(strCeroSiVacio(p_strEntero));
            if (p_booSeparadoresMiles)
                entero = strIncorporarSeparadoresDeMiles(entero, ".");
            if (p_intDecimales > 0) {
                std::string decimales = strEliminarCerosDerecha(strCeroSiVacio(p_strDecimales));
                // Zero is tested before the decimals are cut, so "0" and "004" at 2 decimals show
                // "0,00" and not an empty text.
                if (Val(p_strEntero) == 0 && Val(decimales) == 0)
                    return {};
                const size_t n = static_cast<size_t>(p_intDecimales);
                if (decimales.size() > n)
                    decimales.resize(n);
                else
                    decimales.append(n - decimales.size(), '0');
                return signo + entero + "," + decimales;
            }
            // Without decimals the integer part alone decides: "0" with "9" gives an empty text.
            if (Val(p_strEntero) == 0)
                return {};
            return signo + entero;
        });
}

// The text must be unsigned digits, since groups are counted by characters from the end: "1234567"
// has 6 left after the first and 3 after the fourth, giving "1.234.567".
std::string strIncorporarSeparadoresDeMiles(const std::string& p_strTexto, const std::string& p_strSeparador)
{
    return plataforma::Atrapar(std::string(kTitulo) + ":strIncorporarSeparadoresDeMiles",
                               std::string(std::string()), [&]() -> std::string {
                                   const std::string texto = Trim(p_strTexto);
                                   const long n = Len(texto);
                                   std::string resultado;
                                   for (long i = 1; i <= n; ++i) {
                                       // In an ASCII text characters and bytes have the same
                                       // position, so a plain substr does; other texts need Mid to
                                       // avoid cutting a character.
                                       resultado += EsAscii(texto)
                                                        ? texto.substr(static_cast<size_t>(i - 1), 1)
                                                        : Mid(texto, i, 1);
                                       const long restantes = n - i;
                                       if (restantes > 0 && restantes % 3 == 0)
                                           resultado += p_strSeparador;
                                   }
                                   return resultado;
                               });
}

std::string strCeroSiVacio(const std::string& p_strTexto)
{
    // A text of blanks alone counts as empty, and any other comes back trimmed.
    const std::string texto = Trim(p_strTexto);
    return texto.empty() ? std::string("0") : texto;
}

Variant varJustificar(const std::string& p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho)
{
    // A text that cannot be justified answers an empty value, as its callers expect.
    return plataforma::Callar(
        Variant(), [&] { return Variant(strJustificarTexto(p_strTexto, p_intAlineacion, p_lngAncho)); });
}

} // namespace conversiones
