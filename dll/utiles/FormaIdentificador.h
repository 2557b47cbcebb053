// Normal form of a typed identifier (trimmed, upper case, optionally zero-filled) and the
// character view the validators read by position, both over plataforma's one UTF-8 walker,
// so a stray byte is one character that is neither a digit nor any listed character.
#pragma once

#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utiles
{

// Trims spaces, upper-cases and, when `p_booRellenar` holds and the text has 1 to
// `p_intCorto` characters, fills it with zeros: up to `p_intCorto` characters when it begins
// and ends with a digit, up to `p_intCorto` + 1 when only the first is a digit, and after the
// first character up to 9 when the first is not a digit. A text holding bytes that are no
// text is only trimmed.
std::string NormalizarIdentificador(std::string_view p_str, bool p_booRellenar, long p_intCorto);

// One character of a text: its bytes, and whether it is text at all (false for a stray byte).
struct Caracter {
    std::string_view bytes;
    bool booTexto = true;

    bool EsDigito() const noexcept;
    // The character is text and occurs in `p_lista` (a list of characters).
    bool EnLista(std::string_view p_lista) const;
    bool operator==(std::string_view p_otro) const noexcept { return booTexto && bytes == p_otro; }
};

// Up to `N` characters of a text, without allocating; `intLongitud` counts every character.
template <std::size_t N> struct Caracteres {
    long intLongitud = 0;
    Caracter c[N] = {};
};

// The characters of a text, in order, for readers that walk by position.
std::vector<Caracter> PartirCaracteres(std::string_view p_str);

namespace detalle
{
// Calls `p_hacer(caracter)` for each character of the text, in order.
template <class F> void Recorrer(std::string_view p_str, F&& p_hacer)
{
    for (std::size_t i = 0; i < p_str.size();) {
        const std::size_t ancho = plataforma::utf8::Ancho(p_str, i);
        const std::string_view bytes = p_str.substr(i, ancho);
        p_hacer(Caracter{bytes, plataforma::utf8::Valido(bytes)});
        i += ancho;
    }
}
} // namespace detalle

inline bool Caracter::EsDigito() const noexcept
{
    return bytes.size() == 1 && plataforma::SoloDigitos(bytes);
}

// The first `N` characters of a text and its length in characters.
template <std::size_t N> Caracteres<N> LeerCaracteres(std::string_view p_str)
{
    Caracteres<N> r;
    detalle::Recorrer(p_str, [&r](const Caracter& c) {
        if (static_cast<std::size_t>(r.intLongitud) < N)
            r.c[r.intLongitud] = c;
        ++r.intLongitud;
    });
    return r;
}

} // namespace utiles
