// Number parts, rounding and thousands separators of the conversion module. Amounts are kept
// exact as ten-thousandths throughout; an amount that leaves the currency range is reported and
// flagged so that no caller stores it.
#include "dll/conversiones/FuncConversionYColecciones.h"

#include "dll/conversiones/internal/Comun.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <optional>

namespace conversiones
{

using namespace plataforma;
using namespace comun;

namespace
{

// Turns number texts into exact amounts and digits into grouped texts. voidSepararNumeroEnPartes
// yields sign, integer and decimal strings in the shape curFormarCurrency takes, and curRedondear
// works on the finished amount. Both amount functions set the optional flag to true first and
// clear it on failure, so a caller may pass it uninitialised. The separator functions share the
// string below, filled on first use, and the thousands separator is derived from the decimal one
// so that the two differ.
std::string g_strSeparadorDecimal; // unset until first read

} // namespace

std::string strSeparadorDecimal()
{
    // An empty or all-blank value counts as unset.
    if (g_strSeparadorDecimal.find_first_not_of(' ') == std::string::npos)
        g_strSeparadorDecimal = ",";
    return g_strSeparadorDecimal;
}

std::string strSeparadorMiles()
{
    return strSeparadorDecimal() == "." ? "," : ".";
}

void voidSepararNumeroEnPartes(const std::string& p_strNumero, const std::string& p_strSeparador,
                               std::string& p_strSigno, std::string& p_strEntero, std::string& p_strDecimales,
                               int16_t p_intMaximo)
{
    p_strSigno.clear();
    p_strEntero.clear();
    p_strDecimales.clear();
    std::string t = Trim(p_strNumero);
    // Only a leading sign counts. It is blanked so that the loop skips it; a minus further on is
    // skipped like other characters.
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        p_strSigno = t.substr(0, 1);
        t[0] = ' ';
    }
    bool enDecimales = false;
    const bool sepValido = !p_strSeparador.empty();
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        // With "," as separator, "1.234,567" gives "1234" and "567", because the full stop is
        // neither digit nor separator. A second separator changes nothing: "1,2,3" gives "1" and
        // "23".
        if (EsDigito(c)) {
            (enDecimales ? p_strDecimales : p_strEntero) += c;
        } else if (sepValido && t.compare(i, p_strSeparador.size(), p_strSeparador) == 0) {
            enDecimales = true;
            // The loop's own increment steps over the last character of the separator.
            i += p_strSeparador.size() - 1;
        }
    }
    if (p_strSigno == "+")
        p_strSigno.clear();
    if (p_strEntero.empty())
        p_strEntero = "0";
    if (p_strDecimales.empty())
        p_strDecimales = "0";
    // Cuts without rounding: "23456" with a maximum of 4 becomes "2345".
    if (p_intMaximo > 0 && static_cast<long>(p_strDecimales.size()) > p_intMaximo)
        p_strDecimales.resize(p_intMaximo);
}

Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                           const std::string& p_strDecimales, bool* p_booCorrecto)
{
    Marcar(p_booCorrecto, true);
    const std::string signo = Trim(p_strSigno);
    const std::string entero = Trim(p_strEntero);
    const std::string decimales = Trim(p_strDecimales);
    // Empty parts pass this test and count as zero. The digit arithmetic below relies on it.
    if (!booSoloDigitos(entero) || !booSoloDigitos(decimales)) {
        Informar(DescripcionError(errTiposNoCoinciden), "Formar Currency");
        Marcar(p_booCorrecto, false);
        return Currency();
    }
    // Exact sum in 128 bits; the range is checked once, on the signed result.
    __int128 valor = 0;
    bool desborde = false;
    for (char c : entero) {
        valor = valor * 10 + (c - '0');
        // Stopping here keeps the 128-bit value from overflowing, however long the text. The bound
        // is coarse, since the value is still in whole units; the exact test follows after
        // scaling.
        if (valor > static_cast<__int128>(INT64_MAX)) {
            desborde = true;
            break;
        }
    }
    if (!desborde) {
        valor *= Currency::Escala;
        // Decimal digits as ten-thousandths, halves to even beyond the fourth.
        int64_t fraccion = 0;
        // Missing digits count as zero, so "5" becomes 5000 ten-thousandths.
        for (size_t i = 0; i < 4; ++i)
            fraccion = fraccion * 10 + (i < decimales.size() ? decimales[i] - '0' : 0);
        if (decimales.size() > 4) {
            const char decisivo = decimales[4];
            const bool restoNoCero = decimales.find_first_not_of('0', 5) != std::string::npos;
            // "12345" stays 1234 (even), "12355" becomes 1236, and "123451" becomes 1235 because a
            // non-zero digit follows the five.
            if (decisivo > '5' || (decisivo == '5' && (restoNoCero || fraccion % 2 == 1)))
                ++fraccion;
        }
        // A fraction rounded up to 10000 ("99995") carries into the integer part by this addition.
        valor += fraccion;
        if (signo == "-")
            valor = -valor;
        // Tested after the sign is applied, because the negative side reaches one ten-thousandth
        // further.
        desborde = valor > static_cast<__int128>(INT64_MAX) || valor < static_cast<__int128>(INT64_MIN);
    }
    if (desborde) {
        Informar("Importe demasiado grande", "");
        Marcar(p_booCorrecto, false);
        return Currency();
    }
    return Currency::desdeDiezMilesimas(static_cast<int64_t>(valor));
}

Currency curRedondear(Currency p_curImporte, int16_t p_intDecimales, bool* p_booCorrecto)
{
    Marcar(p_booCorrecto, true);
    if (p_curImporte.esCero())
        return p_curImporte;
    // The optional tells a trapped failure from a valid result of zero, such as 0.004 rounded to
    // two decimals.
    if (auto r = plataforma::Atrapar("Redondear", std::optional<Currency>(), [&] {
            return std::optional<Currency>(p_curImporte.redondearMitadLejosDeCero(p_intDecimales));
        }))
        return *r;
    Marcar(p_booCorrecto, false);
    return p_curImporte;
}

std::string strPonerSeparadoresMiles(const std::string& p_strNumero)
{
    std::string t = Trim(p_strNumero);
    bool negativo = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        // The minus goes last and a plus is dropped: "-1234567" becomes "1.234.567-".
        negativo = t[0] == '-';
        t = Trim(t.substr(1));
    }
    if (t.empty())
        return {};
    const std::string separador = strSeparadorMiles();
    std::string resultado;
    resultado.reserve(t.size() + t.size() / 3 + 2);
    if (EsAscii(t)) {
        const size_t n = t.size();
        for (size_t i = 0; i < n; ++i) {
            resultado += t[i];
            // Counting what is still to come groups from the right: in "1234567" separators follow
            // the 1 (six left) and the 4 (three left).
            const size_t restantes = n - i - 1;
            if (restantes > 0 && restantes % 3 == 0)
                resultado += separador;
        }
    } else {
        // Characters, not bytes, are grouped; the routine is meant for digits.
        const long n = Len(t);
        for (long i = 1; i <= n; ++i) {
            resultado += Mid(t, i, 1);
            const long restantes = n - i;
            if (restantes > 0 && restantes % 3 == 0)
                resultado += separador;
        }
    }
    if (negativo)
        resultado += "-";
    return resultado;
}

bool booSoloDigitos(const std::string& p_strTexto)
{
    for (char c : p_strTexto)
        if (!EsDigito(c))
            return false;
    return true;
}

} // namespace conversiones
