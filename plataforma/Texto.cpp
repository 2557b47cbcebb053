// Text routines over UTF-8 that count characters, with an ASCII fast path; the number
// readers follow the regional settings of a Spanish installation.
#include "plataforma/Texto.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Utf8.h"
#include "plataforma/Variant.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plataforma
{

namespace
{

uint32_t Mayuscula(uint32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    case 0xFF:
        return 0x178;
    case 0x161:
        return 0x160;
    case 0x153:
        return 0x152;
    case 0x17E:
        return 0x17D;
    default:
        return c;
    }
}

uint32_t Minuscula(uint32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
    case 0x178:
        return 0xFF;
    case 0x160:
        return 0x161;
    case 0x152:
        return 0x153;
    case 0x17D:
        return 0x17E;
    default:
        return c;
    }
}

// Changes case character by character through the one walker: a stray byte is kept as it is,
// and a letter whose other case would take another number of bytes keeps its own, so the
// result has the same character and byte boundaries as the text (positions found in a folded
// copy hold in the original).
template <class F> std::string CambiarCaso(std::string_view s, F f)
{
    std::string out(s);
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out[i++] = static_cast<char>(f(c));
            continue;
        }
        const size_t ancho = utf8::Ancho(s, i);
        if (ancho == 1) {
            ++i; // stray byte
            continue;
        }
        size_t j = i;
        const char32_t cp = utf8::Leer(s, j);
        const char32_t otro = f(cp);
        if (otro != cp) {
            std::string cambio;
            utf8::Escribir(otro, cambio);
            if (cambio.size() == ancho)
                cambio.copy(out.data() + i, ancho);
        }
        i = j;
    }
    return out;
}

// One character as the comparisons see it: its code point folded to upper case, or a value
// beyond Unicode for a stray byte (equal only to the same stray byte).
char32_t UnidadPlegada(std::string_view s, size_t& i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    }
    if (utf8::Ancho(s, i) == 1) {
        ++i;
        return 0x110000 + c;
    }
    return Mayuscula(utf8::Leer(s, i));
}

// Byte offset of the first match of `buscado` at or after byte `desde` (a character boundary)
// that starts and ends on character boundaries of `s`; npos when none. `caracteres` gets the
// number of characters from `desde` to the match. A byte match inside a character (a stray
// continuation byte searched in "é") is no match.
size_t Buscar(std::string_view s, std::string_view buscado, size_t desde, long* caracteres = nullptr)
{
    long n = 0;
    size_t i = desde; // a boundary, n characters after `desde`
    for (size_t p = s.find(buscado, desde); p != std::string_view::npos; p = s.find(buscado, p + 1)) {
        while (i < p) {
            i += utf8::Ancho(s, i);
            ++n;
        }
        if (i != p)
            continue; // inside a character
        size_t fin = p;
        while (fin < p + buscado.size())
            fin += utf8::Ancho(s, fin);
        if (fin == p + buscado.size()) {
            if (caracteres)
                *caracteres = n;
            return p;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool EsAscii(std::string_view s)
{
    return utf8::SoloAscii(s);
}

long Len(std::string_view s)
{
    return utf8::Caracteres(s);
}

std::string Left(std::string_view s, long n)
{
    if (n <= 0)
        return {};
    return std::string(s.substr(0, utf8::Byte(s, n)));
}

std::string Right(std::string_view s, long n)
{
    const long len = Len(s);
    if (n >= len)
        return std::string(s);
    if (n <= 0)
        return {};
    return std::string(s.substr(utf8::Byte(s, len - n)));
}

std::string Mid(std::string_view s, long inicio, long n)
{
    if (inicio < 1)
        Lanzar(errLlamadaNoValida);
    const size_t a = utf8::Byte(s, inicio - 1);
    if (a >= s.size() || n == 0)
        return {};
    const size_t b = n < 0 ? s.size() : utf8::Byte(s, n, a);
    return std::string(s.substr(a, b - a));
}

std::string Space(long n)
{
    return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string();
}

std::string String(long n, std::string_view caracter)
{
    if (caracter.empty())
        Lanzar(errLlamadaNoValida);
    const std::string uno = Left(caracter, 1);
    std::string out;
    for (long i = 0; i < n; ++i)
        out += uno;
    return out;
}

std::string Trim(std::string_view s)
{
    return std::string(TrimVista(s));
}

std::string LTrim(std::string_view s)
{
    const size_t a = s.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a));
}

std::string RTrim(std::string_view s)
{
    const size_t b = s.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(0, b + 1));
}

std::string UCase(std::string_view s)
{
    return CambiarCaso(s, Mayuscula);
}
std::string LCase(std::string_view s)
{
    return CambiarCaso(s, Minuscula);
}

std::string Plegar(std::string_view s)
{
    if (utf8::SoloAscii(s)) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        return out;
    }
    return UCase(s);
}

namespace
{

// Eight ASCII bytes with their letters upper-cased, all at once (no byte may exceed 0x7F:
// the sums below then never carry into the next byte).
uint64_t MayusculasAscii(uint64_t w)
{
    constexpr uint64_t uno = 0x0101010101010101ull;
    const uint64_t desdeA = w + (0x80 - 'a') * uno;    // high bit: byte >= 'a'
    const uint64_t trasZ = w + (0x80 - 'z' - 1) * uno; // high bit: byte > 'z'
    const uint64_t minusculas = desdeA & ~trasZ & (0x80 * uno);
    return w - (minusculas >> 2); // 0x80 >> 2 is the 0x20 between the cases
}

} // namespace

bool IgualesSinCaso(std::string_view a, std::string_view b) noexcept
{
    // Letters fold within their byte count, so texts of other byte lengths cannot be equal.
    if (a.size() != b.size())
        return false;
    // ASCII eight bytes at a time; from the first other byte on, character by character.
    size_t i = 0;
    for (uint64_t x, y; i + 8 <= a.size(); i += 8) {
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if ((x | y) & 0x8080808080808080ull)
            break;
        if (x != y && MayusculasAscii(x) != MayusculasAscii(y))
            return false;
    }
    for (size_t j = i; i < a.size() && j < b.size();) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
        if (x < 0x80 && y < 0x80) {
            if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z'))
                return false;
            ++i, ++j;
            continue;
        }
        if (UnidadPlegada(a, i) != UnidadPlegada(b, j))
            return false;
    }
    return true;
}

std::size_t HashSinCaso::operator()(std::string_view s) const noexcept
{
    // FNV-1a over the units IgualesSinCaso compares, one step per unit.
    std::size_t h = 14695981039346656037ull;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t u;
        if (c < 0x80) {
            u = c >= 'a' && c <= 'z' ? c - 32 : c;
            ++i;
        } else {
            u = UnidadPlegada(s, i);
        }
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

namespace
{

// A text and a searched text, both folded when the compare ignores case; the folding keeps
// every character's bytes where they were, so positions hold in the original.
struct Plegados {
    Plegados(std::string_view t, std::string_view b, bool sinCaso)
        : m_t(sinCaso ? UCase(t) : std::string()), m_b(sinCaso ? UCase(b) : std::string()),
          texto(sinCaso ? std::string_view(m_t) : t), buscado(sinCaso ? std::string_view(m_b) : b)
    {
    }
    std::string m_t, m_b;
    std::string_view texto, buscado;
};

} // namespace

long InStr(long inicio, std::string_view s, std::string_view buscado, bool sinCaso)
{
    if (inicio < 1)
        Lanzar(errLlamadaNoValida);
    const long len = Len(s);
    if (inicio > len + 1)
        return 0;
    if (buscado.empty())
        return inicio;
    const Plegados plegados(s, buscado, sinCaso);
    long antes = 0;
    const size_t p = Buscar(plegados.texto, plegados.buscado, utf8::Byte(s, inicio - 1), &antes);
    return p == std::string_view::npos ? 0 : inicio + antes;
}

long InStrRev(std::string_view s, std::string_view buscado, long inicio, bool sinCaso)
{
    const long len = Len(s);
    if (inicio < 0 || inicio > len)
        inicio = len;
    if (buscado.empty())
        return inicio;
    const Plegados plegados(s, buscado, sinCaso);
    // The last match that ends at or before character `inicio`.
    const size_t limite = utf8::Byte(s, inicio);
    long hallada = 0;
    size_t desde = 0;
    long caracteres = 0;
    for (;;) {
        long antes = 0;
        const size_t p = Buscar(plegados.texto, plegados.buscado, desde, &antes);
        if (p == std::string_view::npos || p + buscado.size() > limite)
            break;
        caracteres += antes;
        hallada = caracteres + 1;
        desde = p + utf8::Ancho(s, p);
        ++caracteres;
    }
    return hallada;
}

std::string Replace(std::string_view s, std::string_view buscado, std::string_view nuevo, bool sinCaso)
{
    if (buscado.empty())
        return std::string(s);
    const Plegados plegados(s, buscado, sinCaso);
    std::string out;
    size_t i = 0;
    for (size_t p; (p = Buscar(plegados.texto, plegados.buscado, i)) != std::string_view::npos;
         i = p + buscado.size()) {
        out.append(s.substr(i, p - i));
        out.append(nuevo);
    }
    out.append(s.substr(i));
    return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view sep)
{
    std::vector<std::string> partes;
    if (s.empty())
        return partes;
    if (sep.empty()) {
        partes.emplace_back(s);
        return partes;
    }
    size_t i = 0;
    for (size_t p; (p = Buscar(s, sep, i)) != std::string_view::npos; i = p + sep.size())
        partes.emplace_back(s.substr(i, p - i));
    partes.emplace_back(s.substr(i));
    return partes;
}

std::string Join(const std::vector<std::string>& partes, std::string_view sep)
{
    std::string out;
    for (size_t i = 0; i < partes.size(); ++i) {
        if (i)
            out.append(sep);
        out.append(partes[i]);
    }
    return out;
}

int StrComp(std::string_view a, std::string_view b, bool sinCaso)
{
    if (!sinCaso) {
        // Byte order is code point order for UTF-8; a stray byte sorts by its value.
        const int r = a.compare(b);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = UnidadPlegada(a, i), y = UnidadPlegada(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return i < a.size() ? 1 : (j < b.size() ? -1 : 0);
}

long AscW(std::string_view s)
{
    if (s.empty())
        Lanzar(errLlamadaNoValida);
    size_t i = 0;
    return static_cast<long>(utf8::Leer(s, i));
}

std::string ChrW(long codigo)
{
    if (codigo < 0 || codigo > 0x10FFFF)
        Lanzar(errLlamadaNoValida);
    std::string out;
    utf8::Escribir(static_cast<char32_t>(codigo), out);
    return out;
}

int Asc(std::string_view s)
{
    if (s.empty())
        Lanzar(errLlamadaNoValida);
    const std::string bytes = Utf8AAnsi(Left(s, 1), '?');
    return static_cast<unsigned char>(bytes[0]);
}

std::string Chr(int codigo)
{
    if (codigo < 0 || codigo > 255)
        Lanzar(errLlamadaNoValida);
    return AnsiAUtf8(std::string(1, static_cast<char>(codigo)));
}

double Val(std::string_view s)
{
    // Digits alone (the usual fixed-width amount) make a whole number that a double holds
    // exactly, which is what the reading below would give.
    {
        uint64_t n = 0;
        int cifras = 0;
        bool otro = false;
        for (char c : s) {
            if (c >= '0' && c <= '9') {
                n = n * 10 + static_cast<uint64_t>(c - '0');
                cifras += (n != 0);
                if (cifras > 15) {
                    otro = true;
                    break;
                }
            } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                otro = true;
                break;
            }
        }
        if (!otro)
            return static_cast<double>(n);
    }
    // Blanks, tabs and line feeds are skipped anywhere.
    std::string t;
    t.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            t += c;
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        return static_cast<double>(std::strtoll(t.c_str() + 2, nullptr, base));
    }
    size_t i = 0;
    std::string num;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        num += t[i++];
    bool punto = false, digitos = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            num += c;
            digitos = true;
        } else if (c == '.' && !punto) {
            num += c;
            punto = true;
        } else {
            break;
        }
    }
    if (!digitos)
        return 0.0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::string exp = "e";
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '-' || t[j] == '+'))
            exp += t[j++];
        const size_t k = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9')
            exp += t[j++];
        if (j > k)
            num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

std::optional<double> TextoANumero(std::string_view s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    if (a == b)
        return std::nullopt;
    std::string_view t = s.substr(a, b - a);
    bool negativo = false;
    if (t.front() == '-' || t.front() == '+') {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    } else if (t.back() == '-' || t.back() == '+') {
        negativo = t.back() == '-';
        t.remove_suffix(1);
    }
    std::string num;
    bool decimal = false, digitos = false;
    size_t i = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            num += c;
            digitos = true;
        } else if (c == SeparadorMilesRegional && !decimal) {
            // Thousands separators are accepted loosely before the decimal separator.
        } else if (c == SeparadorDecimalRegional && !decimal) {
            num += '.';
            decimal = true;
        } else {
            break;
        }
    }
    if (!digitos)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        num += 'e';
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            num += t[i++];
        const size_t k = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            num += t[i++];
        if (i == k)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    const double d = std::strtod(num.c_str(), nullptr);
    if (!std::isfinite(d))
        return std::nullopt;
    return negativo ? -d : d;
}

bool IsNumeric(std::string_view s)
{
    return TextoANumero(s).has_value();
}

int16_t CInt(double d)
{
    const double r = std::nearbyint(d);
    if (!(r >= -32768.0 && r <= 32767.0))
        Lanzar(errDesbordamiento);
    return static_cast<int16_t>(r);
}

int32_t CLng(double d)
{
    const double r = std::nearbyint(d);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        Lanzar(errDesbordamiento);
    return static_cast<int32_t>(r);
}

namespace
{

bool EsPatronFecha(std::string_view p)
{
    return p.find_first_of("dDyY") != std::string_view::npos ||
           (p.find_first_of("hHnNsS") != std::string_view::npos &&
            p.find_first_of("0#") == std::string_view::npos);
}

std::string FormatoFecha(const Fecha& f, std::string_view p)
{
    // Tokens are runs of one letter; "m" means minutes when an hour stands before it or
    // seconds after it (separators between them skipped).
    struct Token {
        char letra;
        size_t n;
        std::string_view literal;
    };
    std::vector<Token> tokens;
    for (size_t i = 0; i < p.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
        size_t n = 1;
        while (i + n < p.size() && std::tolower(static_cast<unsigned char>(p[i + n])) == c)
            ++n;
        if (std::strchr("dymhns", c) != nullptr)
            tokens.push_back({c, n, {}});
        else
            tokens.push_back({0, n, p.substr(i, n)});
        i += n;
    }
    auto vecino = [&](size_t i, int paso) -> char {
        for (long j = static_cast<long>(i) + paso; j >= 0 && j < static_cast<long>(tokens.size()); j += paso)
            if (tokens[j].letra != 0)
                return tokens[j].letra;
        return 0;
    };
    std::string out;
    char b[16];
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const bool dos = t.n >= 2;
        int v = 0;
        switch (t.letra) {
        case 0:
            out.append(t.literal);
            continue;
        case 'd':
            v = f.dia();
            break;
        case 'y':
            if (t.n >= 4) {
                std::snprintf(b, sizeof b, "%04d", f.anio());
                out += b;
                continue;
            }
            std::snprintf(b, sizeof b, "%02d", f.anio() % 100);
            out += b;
            continue;
        case 'm':
            v = (vecino(i, -1) == 'h' || vecino(i, 1) == 's') ? f.minuto() : f.mes();
            break;
        case 'h':
            v = f.hora();
            break;
        case 'n':
            v = f.minuto();
            break;
        case 's':
            v = f.segundo();
            break;
        }
        std::snprintf(b, sizeof b, dos ? "%02d" : "%d", v);
        out += b;
    }
    return out;
}

// `absoluto` is the magnitude already rounded, as "digits[.digits]".
std::string FormatoDecimal(const std::string& absoluto, bool negativo, std::string_view p)
{
    const size_t punto = p.find('.');
    const std::string_view entera = p.substr(0, punto);
    const std::string_view fraccion =
        punto == std::string_view::npos ? std::string_view() : p.substr(punto + 1);
    const bool miles = entera.find(',') != std::string_view::npos;
    int minEnteros = 0, minDecimales = 0;
    for (char c : entera)
        minEnteros += c == '0';
    for (char c : fraccion)
        minDecimales += c == '0';
    const size_t pd = absoluto.find('.');
    std::string ent = absoluto.substr(0, pd);
    std::string frac = pd == std::string::npos ? "" : absoluto.substr(pd + 1);
    while (static_cast<int>(frac.size()) > minDecimales && frac.back() == '0')
        frac.pop_back();
    if (ent == "0" && minEnteros == 0)
        ent.clear();
    while (static_cast<int>(ent.size()) < minEnteros)
        ent.insert(0, 1, '0');
    if (miles)
        for (int i = static_cast<int>(ent.size()) - 3; i > 0; i -= 3)
            ent.insert(static_cast<size_t>(i), 1, SeparadorMilesRegional);
    std::string out = ent;
    if (!frac.empty())
        out += SeparadorDecimalRegional + frac;
    if (negativo && out.find_first_of("123456789") != std::string::npos)
        out.insert(0, 1, '-');
    return out;
}

int DecimalesDelPatron(std::string_view p)
{
    const size_t punto = p.find('.');
    int dec = 0;
    if (punto != std::string_view::npos)
        for (char ch : p.substr(punto + 1))
            dec += ch == '0' || ch == '#';
    return dec;
}

} // namespace

std::string Format(const Variant& valor, std::string_view patron)
{
    if (valor.IsEmpty() || valor.IsNull())
        return {};
    if (patron.empty())
        return valor.CStr();
    if (patron == ">")
        return UCase(valor.CStr());
    if (patron == "<")
        return LCase(valor.CStr());
    if (EsPatronFecha(patron)) {
        if (valor.VarType() == TipoVariant::Date)
            return FormatoFecha(valor.CDate(), patron);
        if (valor.IsString())
            return FormatoFecha(valor.CDate(), patron);
        return FormatoFecha(Fecha::desdeNumero(valor.CDbl()), patron);
    }
    const int dec = DecimalesDelPatron(patron);
    if (valor.VarType() == TipoVariant::Currency && dec <= 4) {
        // Exact path for money.
        const Currency c = valor.CCur().redondearMitadLejosDeCero(dec);
        std::string t = c.aTextoFijo(dec);
        const bool negativo = !t.empty() && t[0] == '-';
        return FormatoDecimal(negativo ? t.substr(1) : t, negativo, patron);
    }
    if (valor.IsString() && !valor.IsNumeric())
        return valor.CStr();
    const double v = valor.CDbl();
    if (!std::isfinite(v))
        Lanzar(errDesbordamiento);
    // Halves away from zero: nudge the magnitude by one part in 10^15 before printing. A
    // double has at most 309 integer digits; the pattern decides the rest.
    std::string b(static_cast<size_t>(dec) + 320, '\0');
    double magnitud = std::fabs(v) * (1 + 1e-15);
    if (!std::isfinite(magnitud))
        magnitud = std::fabs(v); // the nudge itself overflows near the largest double
    const int n = std::snprintf(b.data(), b.size(), "%.*f", dec, magnitud);
    b.resize(static_cast<size_t>(std::max(n, 0)));
    return FormatoDecimal(b, v < 0, patron);
}


} // namespace plataforma
