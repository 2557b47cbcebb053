// UTF-8 decoding with the stray-byte rule, and the counting and cutting built on it.
#include "plataforma/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plataforma::utf8
{

namespace
{

// Whether the `n` bytes at `p` (8 or 32) are all ASCII: whole records are counted and checked
// thirty-two bytes at a time, and only the stretches that hold another byte walk character by
// character.
template <std::size_t n> inline bool TramoAscii(const char* p) noexcept
{
    std::uint64_t w[n / 8];
    std::memcpy(w, p, n);
    std::uint64_t o = 0;
    for (std::size_t k = 0; k < n / 8; ++k)
        o |= w[k];
    return (o & 0x8080808080808080ull) == 0;
}

// Bytes from `i` on that stand in ASCII stretches of 32 and then 8 bytes, at most `tope`.
inline std::size_t PrefijoAscii(std::string_view s, std::size_t i, std::size_t tope) noexcept
{
    const std::size_t desde = i;
    const std::size_t n = std::min(s.size(), i + tope);
    while (n - i >= 32 && TramoAscii<32>(s.data() + i))
        i += 32;
    while (n - i >= 8 && TramoAscii<8>(s.data() + i))
        i += 8;
    return i - desde;
}

inline bool Cont(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length and value of the well-formed sequence at `i`, or 0 when the byte is stray.
std::size_t Secuencia(std::string_view s, std::size_t i, char32_t& cp) noexcept
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t n;
    char32_t minimo;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1F, minimo = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F, minimo = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07, minimo = 0x10000;
    } else {
        return 0;
    }
    if (s.size() - i < n)
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if (!Cont(b(i + k)))
            return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

std::size_t AnchoLargo(std::string_view s, std::size_t i) noexcept
{
    if (static_cast<unsigned char>(s[i]) < 0x80)
        return 1;
    char32_t cp;
    const std::size_t n = Secuencia(s, i, cp);
    return n ? n : 1;
}

char32_t Leer(std::string_view s, std::size_t& i) noexcept
{
    char32_t cp;
    const std::size_t n = Secuencia(s, i, cp);
    if (!n) {
        ++i;
        return U'\uFFFD';
    }
    i += n;
    return cp;
}

void Escribir(char32_t cp, std::string& out)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = U'\uFFFD';
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

long Caracteres(std::string_view s) noexcept
{
    long n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t ascii = PrefijoAscii(s, i, s.size());
        i += ascii;
        n += static_cast<long>(ascii);
        if (i < s.size()) {
            i += Ancho(s, i);
            ++n;
        }
    }
    return n;
}

std::size_t Byte(std::string_view s, long n, std::size_t desde) noexcept
{
    std::size_t i = desde;
    while (n > 0 && i < s.size()) {
        const std::size_t ascii = PrefijoAscii(s, i, static_cast<std::size_t>(n));
        i += ascii;
        n -= static_cast<long>(ascii);
        if (n > 0 && i < s.size()) {
            i += Ancho(s, i);
            --n;
        }
    }
    return i < s.size() ? i : s.size();
}

bool SoloAscii(std::string_view s) noexcept
{
    return PrefijoAscii(s) == s.size();
}

std::size_t PrefijoAscii(std::string_view s) noexcept
{
    // Whole words while none has its high bit, then byte by byte.
    std::size_t i = PrefijoAscii(s, 0, s.size());
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

bool Valido(std::string_view s) noexcept
{
    char32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Secuencia(s, i, cp);
        if (!n)
            return false;
        i += n;
    }
    return true;
}

} // namespace plataforma::utf8
