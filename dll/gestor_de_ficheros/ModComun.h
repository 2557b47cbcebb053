// Small helpers shared by the engine's classes: message boxes with the information icon,
// a record cut into characters once, and the text a collection's value gives a field.
#pragma once

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

#include "plataforma/Coleccion.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tramas
{

// Trapped failures are shown as every library shows them.
using plataforma::DescripcionDe;
using plataforma::Informar;
using plataforma::InformarError;

// Characters, byte offsets and case come from the platform's one text layer, so that a
// stray byte counts the same here as in every other routine.
using plataforma::IgualesSinCaso;
using plataforma::SoloDigitos;
using plataforma::utf8::Byte;
using plataforma::utf8::Caracteres;
using plataforma::utf8::SoloAscii;
inline std::string Mayusculas(std::string_view s)
{
    return plataforma::UCase(s);
}
// The text without the blanks around it (Trim's rule), as a view into it.
inline std::string_view SinEspacios(std::string_view s)
{
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    while (b > a && s[b - 1] == ' ')
        --b;
    return s.substr(a, b - a);
}

// A record read field after field: a cursor remembers the character and byte where the last
// stretch ended, so that reading the fields in order walks the record once and allocates
// nothing. ASCII runs are skipped eight bytes at a time; every other character is as wide as
// the platform's walker says.
class VistaRegistro
{
  public:
    explicit VistaRegistro(std::string_view s) : m_s(s) {}
    // Characters of the record.
    long Longitud() const
    {
        if (m_longitud < 0) {
            long resto = std::numeric_limits<long>::max();
            Saltar(m_s, 0, resto);
            m_longitud = std::numeric_limits<long>::max() - resto;
        }
        return m_longitud;
    }
    // Characters [inicio, inicio + n) with 1-based `inicio`; shorter or empty past the end.
    std::string_view Trozo(long inicio, long n) const
    {
        if (inicio < 1 || n <= 0)
            return {};
        const size_t desde = ByteDe(inicio - 1);
        if (desde >= m_s.size())
            return {};
        const size_t hasta = ByteDe(inicio - 1 + n);
        return m_s.substr(desde, hasta - desde);
    }

    // The first `n` characters of a text, and in `contados` how many there were.
    static std::string_view Primeros(std::string_view s, long n, long& contados)
    {
        long resto = n;
        const size_t fin = Saltar(s, 0, resto);
        contados = n - resto;
        return s.substr(0, fin);
    }

  private:
    // Moves from byte `b` up to `n` characters on; `n` keeps the ones the text lacked.
    static size_t Saltar(std::string_view s, size_t b, long& n)
    {
        const size_t t = s.size();
        while (n > 0 && b < t) {
            if (n >= 8 && t - b >= 8) {
                uint64_t w;
                std::memcpy(&w, s.data() + b, 8);
                const uint64_t altos = w & 0x8080808080808080ULL;
                // The ASCII bytes before the first other one are as many characters.
                const size_t ascii = altos == 0 ? 8
                                     : std::endian::native == std::endian::little
                                         ? static_cast<size_t>(std::countr_zero(altos)) / 8
                                         : 0;
                if (ascii > 0) {
                    b += ascii;
                    n -= static_cast<long>(ascii);
                    continue;
                }
            }
            b += static_cast<unsigned char>(s[b]) < 0x80 ? 1 : plataforma::utf8::Ancho(s, b);
            --n;
        }
        return b;
    }
    // Byte offset of the 0-based character `n` (the text's size past its end).
    size_t ByteDe(long n) const
    {
        if (n < m_caracter) {
            m_caracter = 0;
            m_byte = 0;
        }
        long resto = n - m_caracter;
        m_byte = Saltar(m_s, m_byte, resto);
        m_caracter = n - resto;
        return m_byte;
    }

    std::string_view m_s;
    mutable long m_caracter = 0;
    mutable size_t m_byte = 0;
    mutable long m_longitud = -1;
};

// A value of a collection as the text a field writes ("." as decimal point for amounts).
std::string TextoDeValor(const plataforma::Variant& v);
// The keyed collection held by a Variant, or ErrorVB 13.
plataforma::Coleccion& ColeccionDe(const plataforma::Variant& v);
plataforma::PColeccion PColeccionDe(const plataforma::Variant& v);

// Exact comparison of two short keys without a library call: the hot paths compare the
// "K_" key of every field of every record.
inline bool MismaClave(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The object a look-up found, or ErrorVB 5 (the runtime's error for a missing key).
[[noreturn]] void LanzarNoExiste();
template <class T> T& Existente(T* p)
{
    if (!p)
        LanzarNoExiste();
    return *p;
}

// The runtime's numeric test and conversions used on definition columns.
bool EsNumero(std::string_view s);
long ALong(std::string_view s);

} // namespace tramas
