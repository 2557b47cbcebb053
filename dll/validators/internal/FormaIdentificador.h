// Normal form of a typed identifier (trimmed, upper case, optionally zero-filled) and a
// compact character view of it, shared by the tax-identifier validators. ASCII text up to a
// small length is handled in a caller's buffer, so the common case allocates nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utiles
{

constexpr std::size_t kBufferIdentificador = 64;

// Trims spaces, upper-cases and, when `p_booRellenar` holds and the text has 1 to
// `p_intCorto` characters, fills it with zeros: up to `p_intCorto` characters when it begins
// and ends with a digit, up to `p_intCorto` + 1 when only the first is a digit, and after the
// first character up to 9 when the first is not a digit. Answers a view into `p_buf` or
// `p_lento`.
std::string_view NormalizarIdentificador(std::string_view p_str, bool p_booRellenar, long p_intCorto,
                                         char (&p_buf)[kBufferIdentificador], std::string& p_lento);

// Up to `N` characters of a text: ASCII characters as themselves, any other character as a
// code that matches no ASCII character. `intLongitud` counts every character of the text.
template <std::size_t N> struct Caracteres {
    long intLongitud = 0;
    char32_t c[N] = {};
};

template <std::size_t N> Caracteres<N> LeerCaracteres(std::string_view p_str)
{
    Caracteres<N> r;
    for (unsigned char b : p_str) {
        if ((b & 0xC0) == 0x80)
            continue; // continuation byte of the character before
        if (static_cast<std::size_t>(r.intLongitud) < N)
            r.c[r.intLongitud] = b < 0x80 ? char32_t(b) : char32_t(0x100);
        ++r.intLongitud;
    }
    return r;
}

// The characters of a UTF-8 text, one string each, for readers that walk by position.
std::vector<std::string> PartirCaracteres(std::string_view p_str);

inline bool EsDigito(std::string_view c)
{
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

inline bool EsDigito(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

} // namespace utiles
