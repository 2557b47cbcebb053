// Variant conversions with the runtime's rules on a Spanish installation.
#include "plataforma/Variant.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plataforma
{

namespace
{

// Inherits from the lambdas given to it and brings their call operators into one overload set, so
// std::visit picks the lambda by the type of the stored alternative. CStr and CDbl use it; a kind
// added to Almacen needs a lambda in both.
template <class... F> struct Visitante : F... {
    using F::operator()...;
};
// Lets the lambdas be written between braces without naming their types.
template <class... F> Visitante(F...) -> Visitante<F...>;

// Text of a double for CStr. Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives
// "0,3" and not a long tail of digits.
std::string DobleATexto(double d)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.15G", d);
    std::string s = b;
    for (char& c : s)
        if (c == '.')
            c = SeparadorDecimalRegional;
    // "1E+16" as the runtime writes it; drop the exponent's leading zeros.
    const auto e = s.find('E');
    if (e != std::string::npos) {
        // Skips the 'E' and the sign. The loop stops while one digit is left, so "1E-05" becomes
        // "1E-5" and an exponent never ends up empty.
        size_t i = e + 2;
        while (i + 1 < s.size() && s[i] == '0')
            s.erase(i, 1);
    }
    return s;
}

// Reads whole numbers as the runtime's date parser sees them: blanks before each, an optional
// sign, digits. Values are capped far beyond any date part, so no arithmetic on them overflows.
struct LectorDeNumeros {
    // A view, not a copy: the text read must outlive the reader.
    std::string_view s;
    size_t i = 0;

    // When no digit follows, the result is nullopt, but blanks and a sign already read stay
    // consumed; a caller that needs its place back must save `i`, as LeerHora does.
    std::optional<long long> Entero()
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        bool negativo = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            negativo = s[i++] == '-';
        const size_t desde = i;
        long long n = 0;
        // The cap is applied at each digit, so the largest intermediate value is about ten
        // thousand million, well within a long long. A capped number then fails the range checks
        // of TextoAFecha.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            n = std::min(n * 10 + (s[i] - '0'), 1000000000LL);
        if (i == desde)
            return std::nullopt;
        return negativo ? -n : n;
    }
    // '\0' stands for the end of the text, which TextoAFecha takes as "no separator".
    char Caracter() { return i < s.size() ? s[i++] : '\0'; }
    bool Sigue(char c)
    {
        if (i < s.size() && s[i] == c)
            return ++i, true;
        return false;
    }
};

// "h:m" or "h:m:s" at the reader's place; the parts as read, unchecked.
bool LeerHora(LectorDeNumeros& l, long long& h, long long& mi, long long& se)
{
    const auto a = l.Entero();
    if (!a || !l.Sigue(':'))
        return false;
    const auto b = l.Entero();
    if (!b)
        return false;
    h = *a, mi = *b, se = 0;
    // The seconds are optional: if no number follows the second colon, the reader goes back to
    // just before it and the time stands as h:m with zero seconds.
    const size_t antes = l.i;
    if (l.Sigue(':')) {
        if (const auto c = l.Entero())
            se = *c;
        else
            l.i = antes;
    }
    return true;
}

bool EnRango(long long v, long long minimo, long long maximo)
{
    return v >= minimo && v <= maximo;
}

// Tries three numbers with the same date separator between them, then a time alone. A date may
// carry a time after it; nullopt means that neither form fits or that a part is out of range.
std::optional<Fecha> TextoAFecha(std::string_view t)
{
    const std::string s = Trim(t);
    LectorDeNumeros l{s};
    long long h = 0, mi = 0, se = 0;
    // Each step runs only if the one before it succeeded, so `c` has a value only when three
    // numbers and two separators were read. In "28-12-2026" the hyphens are taken as separators
    // before Entero could see them as signs.
    const auto a = l.Entero();
    const char s1 = a ? l.Caracter() : '\0';
    const auto b = s1 ? l.Entero() : std::nullopt;
    const char s2 = b ? l.Caracter() : '\0';
    const auto c = s2 ? l.Entero() : std::nullopt;
    if (c && s1 == s2 && (s1 == '/' || s1 == '-' || s1 == '.')) {
        const std::string textoHora = Trim(std::string_view(s).substr(l.i));
        LectorDeNumeros resto{textoHora};
        if (!resto.s.empty() && !LeerHora(resto, h, mi, se))
            return std::nullopt;
        // "28/12/29" gives 2029 and "28/12/30" gives 1930. In "2026-12-28" the first part is above
        // 31, so it is the year and the last part the day. A short year in first place is not
        // completed: "45/12/28" keeps year 45 and fails the range check below.
        long long anio = *c, mes = *b, dia = *a;
        // Year first when the first part has four digits; otherwise day-month-year.
        if (*a > 31)
            anio = *a, dia = *c;
        else if (anio >= 0 && anio < 100)
            anio += anio <= 29 ? 2000 : 1900;
        // Checked before the casts to int, which therefore cannot lose anything.
        if (!EnRango(anio, 100, 9999) || !EnRango(mes, 1, 12) || !EnRango(dia, 1, 31) || !EnRango(h, 0, 23) ||
            !EnRango(mi, 0, 59) || !EnRango(se, 0, 59))
            return std::nullopt;
        return Fecha::desdeYMDHMS(static_cast<int>(anio), static_cast<int>(mes), static_cast<int>(dia),
                                  static_cast<int>(h), static_cast<int>(mi), static_cast<int>(se));
    }
    // Starts again from the beginning with a fresh reader, since the attempt above has consumed
    // the text. "10:30:15" also has three numbers and equal separators, but ':' is not a date
    // separator, so it arrives here.
    LectorDeNumeros hora{s};
    if (LeerHora(hora, h, mi, se) && EnRango(h, 0, 23) && EnRango(mi, 0, 59) && EnRango(se, 0, 59))
        return Fecha::TimeSerial(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(se));
    return std::nullopt;
}

// Turns infinity and NaN into an overflow error before CInt and CLng round the number; a finite
// value passes unchanged, whatever its size.
double EnteroSeguro(double d)
{
    if (!std::isfinite(d))
        Lanzar(errDesbordamiento);
    return d;
}

} // namespace

Variant::Almacen Variant::DesdeEntero(long long l)
{
    if (l >= INT32_MIN && l <= INT32_MAX)
        return static_cast<int32_t>(l);
    // Up to 2^53 every whole number has an exact double. So 3000000000 is stored as a Double,
    // while 2^53 + 1 raises the overflow error.
    constexpr long long exacto = 1LL << 53;
    if (l < -exacto || l > exacto)
        Lanzar(errDesbordamiento);
    return static_cast<double>(l);
}

Variant::Variant(long l) : m_v(DesdeEntero(l)) {}
Variant::Variant(long long l) : m_v(DesdeEntero(l)) {}

TipoVariant Variant::VarType() const
{
    // Indexed by the position of the alternative in Almacen, so both lists must keep the same
    // order: int32_t is alternative 4 and entry 4 is Long.
    static constexpr TipoVariant tipos[] = {TipoVariant::Empty,    TipoVariant::Null, TipoVariant::Boolean,
                                            TipoVariant::Integer,  TipoVariant::Long, TipoVariant::Double,
                                            TipoVariant::Currency, TipoVariant::Date, TipoVariant::String,
                                            TipoVariant::Object};
    return tipos[m_v.index()];
}

bool Variant::IsNumeric() const
{
    // Date falls in the default and is not numeric, although CDbl does convert it.
    switch (VarType()) {
    case TipoVariant::Empty:
    case TipoVariant::Boolean:
    case TipoVariant::Integer:
    case TipoVariant::Long:
    case TipoVariant::Double:
    case TipoVariant::Currency:
        return true;
    case TipoVariant::String:
        return plataforma::IsNumeric(std::get<std::string>(m_v));
    default:
        return false;
    }
}

std::string Variant::CStr() const
{
    return std::visit(Visitante{
                          [](std::monostate) -> std::string { return {}; },
                          [](Nulo) -> std::string { Lanzar(errUsoNoValidoNull); },
                          [](bool b) -> std::string { return b ? "Verdadero" : "Falso"; },
                          [](int16_t i) -> std::string { return std::to_string(i); },
                          [](int32_t i) -> std::string { return std::to_string(i); },
                          [](double d) -> std::string { return DobleATexto(d); },
                          [](Currency c) -> std::string { return c.aTexto(SeparadorDecimalRegional); },
                          [](Fecha f) -> std::string {
                              // The whole part of the serial is the day and the fraction the time.
                              // A serial of 0.5 has no day and is written as a time alone; a whole
                              // serial is written as a date alone, zero included.
                              const bool conHora = f.serie() != std::trunc(f.serie());
                              if (std::trunc(f.serie()) == 0 && conHora)
                                  return f.aTexto("hh:mm:ss");
                              return conHora ? f.aTexto("dd/mm/yyyy") + " " + f.aTexto("hh:mm:ss")
                                             : f.aTexto("dd/mm/yyyy");
                          },
                          [](const std::string& s) -> std::string { return s; },
                          [](const std::shared_ptr<Objeto>&) -> std::string { Lanzar(errTiposNoCoinciden); },
                      },
                      m_v);
}

double Variant::CDbl() const
{
    return std::visit(Visitante{
                          [](std::monostate) { return 0.0; },
                          [](Nulo) -> double { Lanzar(errUsoNoValidoNull); },
                          [](bool b) { return b ? -1.0 : 0.0; },
                          [](int16_t i) { return static_cast<double>(i); },
                          [](int32_t i) { return static_cast<double>(i); },
                          [](double d) { return d; },
                          [](Currency c) { return c.aDouble(); },
                          [](Fecha f) { return f.serie(); },
                          [](const std::string& s) -> double {
                              const auto d = TextoANumero(s);
                              if (!d)
                                  Lanzar(errTiposNoCoinciden);
                              return *d;
                          },
                          [](const std::shared_ptr<Objeto>&) -> double { Lanzar(errTiposNoCoinciden); },
                      },
                      m_v);
}

// Text is first compared with the words of both languages, ignoring case and outer blanks. Other
// text goes on to CDbl, so "0" is False, "5" is True and text that is no number raises the
// mismatch error, as Null raises its own.
bool Variant::CBool() const
{
    if (const auto* s = std::get_if<std::string>(&m_v)) {
        const std::string t = UCase(Trim(*s));
        if (t == "TRUE" || t == "VERDADERO")
            return true;
        if (t == "FALSE" || t == "FALSO")
            return false;
    }
    if (const auto* b = std::get_if<bool>(&m_v))
        return *b;
    if (const auto* c = std::get_if<Currency>(&m_v))
        return !c->esCero();
    return CDbl() != 0.0;
}

int16_t Variant::CInt() const
{
    if (const auto* c = std::get_if<Currency>(&m_v)) {
        // Rounded as Currency, without passing through a double, and the range is checked on the
        // rounded value: 32767,4 fits, but 32767,5 goes to the even 32768 and overflows.
        const Currency r = c->redondearMitadPar(0);
        if (r.parteEntera() < -32768 || r.parteEntera() > 32767)
            Lanzar(errDesbordamiento);
        return static_cast<int16_t>(r.parteEntera());
    }
    return plataforma::CInt(EnteroSeguro(CDbl()));
}

int32_t Variant::CLng() const
{
    if (const auto* c = std::get_if<Currency>(&m_v)) {
        // As in CInt, rounding comes before the range check, so 2147483647,5 overflows.
        const Currency r = c->redondearMitadPar(0);
        if (r.parteEntera() < INT32_MIN || r.parteEntera() > INT32_MAX)
            Lanzar(errDesbordamiento);
        return static_cast<int32_t>(r.parteEntera());
    }
    return plataforma::CLng(EnteroSeguro(CDbl()));
}

Currency Variant::CCur() const
{
    if (const auto* c = std::get_if<Currency>(&m_v))
        return *c;
    if (const auto* s = std::get_if<std::string>(&m_v)) {
        // Exact for plain regional decimals ("1.234,5678"); other numeric forms via double.
        std::string t;
        // "1.234,5678" becomes "1234.5678", the form desdeTexto is given.
        for (char ch : Trim(*s))
            if (ch != SeparadorMilesRegional)
                t += ch == SeparadorDecimalRegional ? '.' : ch;
        if (const auto exacto = Currency::desdeTexto(t))
            return *exacto;
        // Text that is numeric but not a plain decimal leaves this block and reaches the
        // conversion through CDbl at the end.
        if (!plataforma::IsNumeric(*s))
            Lanzar(errTiposNoCoinciden);
    }
    if (const auto* i = std::get_if<int32_t>(&m_v))
        return Currency::desdeEntero(*i);
    if (const auto* i = std::get_if<int16_t>(&m_v))
        return Currency::desdeEntero(*i);
    return Currency::desdeDouble(CDbl());
}

Fecha Variant::CDate() const
{
    if (const auto* f = std::get_if<Fecha>(&m_v))
        return *f;
    // Text has to look like a date or a time: "45000" raises the mismatch error, whereas the
    // number 45000 is taken below as a date serial.
    if (const auto* s = std::get_if<std::string>(&m_v)) {
        if (const auto f = TextoAFecha(*s))
            return *f;
        Lanzar(errTiposNoCoinciden);
    }
    return Fecha::desdeNumero(CDbl());
}

std::shared_ptr<Objeto> Variant::Objeto_() const
{
    // The result shares ownership of the object; it is null for any other kind of value, with no
    // error raised.
    const auto* o = std::get_if<std::shared_ptr<Objeto>>(&m_v);
    return o ? *o : nullptr;
}

} // namespace plataforma
