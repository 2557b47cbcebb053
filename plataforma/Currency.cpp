// Exact money arithmetic on ten-thousandths with overflow checks and named rounding rules.
#include "plataforma/Currency.h"

#include "plataforma/ErrorVB.h"

#include <cmath>
#include <compare>
#include <limits>

namespace plataforma
{

namespace
{

// Indexed by how many of the four decimals are dropped, so the entry is the step between two kept
// values in ten-thousandths: keeping 2 gives 100. An index must stay within 0 to 4.
constexpr int64_t kPotencias[] = {1, 10, 100, 1000, 10000};

int64_t Sumar(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        Lanzar(errDesbordamiento);
    return r;
}

// A count out of range is brought to the nearest limit, not refused: -1 acts as 0 and 7 as 4. This
// keeps the index into kPotencias valid.
int LimitarDecimales(int decimales)
{
    return decimales < 0 ? 0 : (decimales > 4 ? 4 : decimales);
}

} // namespace

Currency Currency::desdeEntero(int64_t unidades)
{
    int64_t r;
    if (__builtin_mul_overflow(unidades, Escala, &r))
        Lanzar(errDesbordamiento);
    return desdeDiezMilesimas(r);
}

Currency Currency::desdeDouble(double d)
{
    // A NaN would pass both range comparisons below, which are false for it, and reach the integer
    // cast, where its result is undefined.
    if (!std::isfinite(d))
        Lanzar(errDesbordamiento);
    const long double escalado = static_cast<long double>(d) * Escala;
    // The default mode rounds halves to even; rintl does as nearbyintl does without saving and
    // restoring the floating-point state, which cost more than the rest of the conversion.
    const long double redondeado = std::rintl(escalado);
    // The limits are 2^63 and -2^63: the first does not fit an int64_t, hence >=, while the second
    // does, hence <.
    if (redondeado >= 9223372036854775808.0L || redondeado < -9223372036854775808.0L)
        Lanzar(errDesbordamiento);
    return desdeDiezMilesimas(static_cast<int64_t>(redondeado));
}

// Bad text and overflow both give nullopt, never an exception. "5." and ".5" are read, but "", "."
// and "- 5" are not, nor is a second separator, as in "1,234.50".
std::optional<Currency> Currency::desdeTexto(std::string_view t, char sep)
{
    size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    size_t fin = t.size();
    while (fin > i && t[fin - 1] == ' ')
        --fin;
    bool negativo = false;
    if (i < fin && (t[i] == '-' || t[i] == '+')) {
        negativo = t[i] == '-';
        ++i;
    }
    // Accumulate the magnitude as a negative number so that the minimum fits.
    int64_t mag = 0;
    bool digitos = false;
    auto acumular = [&](int d) {
        if (__builtin_mul_overflow(mag, 10, &mag) || __builtin_sub_overflow(mag, d, &mag))
            return false;
        return true;
    };
    for (; i < fin && t[i] >= '0' && t[i] <= '9'; ++i) {
        digitos = true;
        if (!acumular(t[i] - '0'))
            return std::nullopt;
    }
    int decimales = 0;
    int siguiente = -1; // first dropped decimal digit
    // Tells an exact half from more than one: "1.00005" stays at 1.0000, whose last digit is even,
    // while "1.000051" goes up to 1.0001.
    bool restoNoCero = false;
    if (i < fin && (t[i] == sep || t[i] == '.')) {
        ++i;
        for (; i < fin && t[i] >= '0' && t[i] <= '9'; ++i) {
            digitos = true;
            if (decimales < 4) {
                if (!acumular(t[i] - '0'))
                    return std::nullopt;
                ++decimales;
            } else if (siguiente < 0) {
                siguiente = t[i] - '0';
            } else if (t[i] != '0') {
                restoNoCero = true;
            }
        }
    }
    if (!digitos || i != fin)
        return std::nullopt;
    // Missing decimals are filled by scaling: "1.5" leaves -15 after one decimal, and three more
    // steps make it -15000.
    for (; decimales < 4; ++decimales)
        if (__builtin_mul_overflow(mag, 10, &mag))
            return std::nullopt;
    // Halves to even beyond the fourth decimal.
    if (siguiente > 5 || (siguiente == 5 && (restoNoCero || (mag % 2) != 0)))
        if (__builtin_sub_overflow(mag, 1, &mag))
            return std::nullopt;
    // The minimum is only valid with its minus sign: "-922337203685477.5808" is accepted, the same
    // digits without it are not.
    if (!negativo) {
        if (mag == std::numeric_limits<int64_t>::min())
            return std::nullopt;
        mag = -mag;
    }
    return desdeDiezMilesimas(mag);
}

// Decimals beyond those asked for are cut, not rounded: 1.2999 with 2 gives "1.29".
std::string Currency::aTextoFijo(int decimales, char sep) const
{
    decimales = LimitarDecimales(decimales);
    const bool negativo = m_v < 0;
    // Work on the unsigned magnitude: the minimum has no positive counterpart.
    const uint64_t mag = negativo ? 0 - static_cast<uint64_t>(m_v) : static_cast<uint64_t>(m_v);
    std::string s = std::to_string(mag / Escala);
    if (decimales > 0) {
        std::string frac = std::to_string(mag % Escala);
        // The remainder loses its leading zeros as a number: for 1.05 it is 500 and must read
        // "0500", or the text would say 1.5.
        frac.insert(0, 4 - frac.size(), '0');
        s += sep;
        s += frac.substr(0, decimales);
    }
    // A value whose shown digits are all zero takes no sign: -0.0040 with 2 decimals gives "0.00".
    if (negativo && (mag / Escala != 0 || s.find_first_not_of("0,.") != std::string::npos))
        s.insert(0, 1, '-');
    return s;
}

std::string Currency::aTexto(char sep) const
{
    std::string s = aTextoFijo(4, sep);
    const auto p = s.find(sep);
    size_t fin = s.size();
    // Stops just after the separator, so zeros of the whole part stay: "100.0000" shrinks to
    // "100." and then loses the separator too.
    while (fin > p + 1 && s[fin - 1] == '0')
        --fin;
    if (fin == p + 1)
        fin = p;
    return s.substr(0, fin);
}

// Rounds to `decimales`; `alejar` decides, from the dropped part's size against half a step
// and the parity of the kept part, whether the magnitude moves up one step.
template <class Regla> static Currency Redondear(int64_t v, int decimales, Regla alejar)
{
    const int64_t paso = kPotencias[4 - LimitarDecimales(decimales)];
    // The remainder has the sign of v, so base is v cut toward zero. For -1.2250 and 2 decimals, v
    // is -12250, resto -50 and base -12200; doubled, the remainder equals the step of 100, an
    // exact half. The kept -122 is even, so redondearMitadPar leaves it and
    // redondearMitadLejosDeCero goes to -12300.
    const int64_t resto = v % paso;
    int64_t base = v - resto;
    const int64_t doble = (resto < 0 ? -resto : resto) * 2;
    if (doble != 0 && alejar(doble <=> paso, ((base / paso) % 2) != 0))
        base = Sumar(base, resto < 0 ? -paso : paso);
    return Currency::desdeDiezMilesimas(base);
}

Currency Currency::redondearMitadLejosDeCero(int decimales) const
{
    return Redondear(m_v, decimales, [](auto frente, bool) { return frente >= 0; });
}

Currency Currency::redondearMitadPar(int decimales) const
{
    return Redondear(m_v, decimales, [](auto frente, bool impar) { return frente > 0 || (frente == 0 && impar); });
}

Currency Currency::truncar(int decimales) const
{
    const int64_t paso = kPotencias[4 - LimitarDecimales(decimales)];
    return desdeDiezMilesimas(m_v - m_v % paso);
}

Currency Currency::operator+(Currency o) const
{
    return desdeDiezMilesimas(Sumar(m_v, o.m_v));
}

Currency Currency::operator-(Currency o) const
{
    // Subtracted directly, not by adding the negated operand: negating the minimum would overflow
    // even where the difference fits.
    int64_t r;
    if (__builtin_sub_overflow(m_v, o.m_v, &r))
        Lanzar(errDesbordamiento);
    return desdeDiezMilesimas(r);
}

Currency Currency::operator-() const
{
    return Currency() - *this;
}

// The factor is a plain integer, so the product needs no rescaling: 1.5 is held as 15000, and
// times 3 gives 45000, or 4.5.
Currency Currency::operator*(int64_t n) const
{
    int64_t r;
    if (__builtin_mul_overflow(m_v, n, &r))
        Lanzar(errDesbordamiento);
    return desdeDiezMilesimas(r);
}

} // namespace plataforma
