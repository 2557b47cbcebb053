// The one UTF-8 walker of the system. It decides once what a stray byte is: a byte that does
// not begin a well-formed sequence (a lone continuation byte, a truncated, overlong or
// surrogate sequence, a byte above F4) is one character on its own, read as U+FFFD and kept
// as it is. Every routine that counts, cuts, folds or compares characters walks through here,
// so they all agree on such text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plataforma::utf8
{

// Bytes of the character that starts at byte `i` (i < s.size()): 1 to 4 for a well-formed
// sequence, 1 for a stray byte. ASCII and two-byte letters, nearly every character of our
// texts, are told apart here without a call.
std::size_t AnchoLargo(std::string_view s, std::size_t i) noexcept;
inline std::size_t Ancho(std::string_view s, std::size_t i) noexcept
{
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80)
        return 1;
    // C2 to DF and one continuation byte: always well formed (nothing overlong, no surrogate).
    if (c >= 0xC2 && c <= 0xDF && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80)
        return 2;
    return AnchoLargo(s, i);
}
// The code point at byte `i` (U+FFFD for a stray byte); `i` moves past the character.
char32_t Leer(std::string_view s, std::size_t& i) noexcept;
// Appends the UTF-8 form of `cp` (U+FFFD for a value that is no code point).
void Escribir(char32_t cp, std::string& out);

// Characters of `s`.
long Caracteres(std::string_view s) noexcept;
// Byte offset of the character at 0-based index `n` from byte `desde`; s.size() beyond the end.
std::size_t Byte(std::string_view s, long n, std::size_t desde = 0) noexcept;
bool SoloAscii(std::string_view s) noexcept;
// Bytes before the first that is not ASCII (s.size() when there is none): up to there each
// character is one byte.
std::size_t PrefijoAscii(std::string_view s) noexcept;
// True when every byte belongs to a well-formed sequence: the text holds no stray byte.
bool Valido(std::string_view s) noexcept;

} // namespace plataforma::utf8
