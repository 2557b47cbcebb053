// Money as the runtime's Currency: a 64-bit count of ten-thousandths, exact, never floating.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plataforma
{

class Currency
{
  public:
    static constexpr int64_t Escala = 10000;
    static constexpr int64_t MaxDiezMilesimas = INT64_MAX; // 922337203685477.5807
    static constexpr int64_t MinDiezMilesimas = INT64_MIN; // -922337203685477.5808

    constexpr Currency() = default;
    // Whole units (12 -> 12.0000).
    static Currency desdeEntero(int64_t unidades); // throws ErrorVB 6 on overflow
    static constexpr Currency desdeDiezMilesimas(int64_t v)
    {
        Currency c;
        c.m_v = v;
        return c;
    }
    // Halves to even at the fourth decimal, as the runtime's CCur; ErrorVB 6 on overflow.
    static Currency desdeDouble(double d);
    // Exact decimal text: optional sign, digits, optional '.' or the given separator and up to
    // any number of decimals (rounded halves to even at the fourth). nullopt when not a number
    // or out of range.
    static std::optional<Currency> desdeTexto(std::string_view texto, char separadorDecimal = '.');

    constexpr int64_t diezMilesimas() const { return m_v; }
    double aDouble() const { return static_cast<double>(m_v) / Escala; }
    // Shortest text as the runtime's CStr: "-12.5", "0", "3" (no trailing zeros).
    std::string aTexto(char separadorDecimal = '.') const;
    // Fixed number of decimals (0 to 4), without thousands separators; truncates nothing:
    // the caller rounds first.
    std::string aTextoFijo(int decimales, char separadorDecimal = '.') const;

    int64_t parteEntera() const { return m_v / Escala; }  // toward zero
    int64_t parteDecimal() const { return m_v % Escala; } // same sign as the value
    bool esCero() const { return m_v == 0; }

    // Rounding to 0..4 decimals, each rule named for what it does.
    Currency redondearMitadLejosDeCero(int decimales) const;
    Currency redondearMitadPar(int decimales) const;
    Currency truncar(int decimales) const;

    // Arithmetic checks overflow and throws ErrorVB 6.
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency operator*(int64_t n) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    auto operator<=>(const Currency&) const = default;

  private:
    int64_t m_v = 0;
};

} // namespace plataforma
