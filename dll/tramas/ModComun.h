// Small helpers shared by the engine's classes: message boxes with the information icon,
// a record cut into characters once, and the text a collection's value gives a field.
#pragma once

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

#include "plataforma/Coleccion.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <algorithm>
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
    return plataforma::TrimVista(s);
}

// A number that changes at every change of a field's definition or place, of a format's name or
// fields, or of a processor's formats, anywhere in this process: what a caller resolved from
// the formats holds while it stays the same.
uint64_t lngCambiosFormatos();
void AnotarCambioFormatos();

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
            if (t - b >= 8) {
                uint64_t w;
                std::memcpy(&w, s.data() + b, 8);
                const uint64_t altos = w & 0x8080808080808080ULL;
                // The ASCII bytes before the first other one are as many characters; a short
                // stretch takes only the ones it needs.
                const size_t ascii = altos == 0 ? 8
                                     : std::endian::native == std::endian::little
                                         ? static_cast<size_t>(std::countr_zero(altos)) / 8
                                         : 0;
                if (ascii > 0) {
                    const size_t k = std::min(ascii, static_cast<size_t>(n));
                    b += k;
                    n -= static_cast<long>(k);
                    continue;
                }
            }
            b += plataforma::utf8::Ancho(s, b);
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

// A record written field after field: the text is sized once for the record, each field asks
// for the bytes it writes and fills them in place, and the text is cut to what was written
// when the writer ends. A field that needs more room than is left grows the text.
class SalidaRegistro
{
  public:
    explicit SalidaRegistro(std::string& s, size_t reserva = 0) : m_s(s), m_pos(s.size())
    {
        if (reserva > 0)
            Crecer(reserva);
    }
    ~SalidaRegistro() { m_s.resize(m_pos); }
    SalidaRegistro(const SalidaRegistro&) = delete;
    SalidaRegistro& operator=(const SalidaRegistro&) = delete;

    // The next `n` bytes of the record, to be filled by the caller.
    char* Hueco(size_t n)
    {
        if (n > m_s.size() - m_pos)
            Crecer(n);
        char* p = m_s.data() + m_pos;
        m_pos += n;
        return p;
    }
    size_t Posicion() const { return m_pos; }
    // Drops what was written from `pos` on (a refused value written again).
    void Volver(size_t pos) { m_pos = pos; }

  private:
    void Crecer(size_t n);

    std::string& m_s;
    size_t m_pos;
};

// Copies and fills of a record's stretches. Most are a few bytes, which one or two
// overlapping words store without a library call.
inline void Copiar(char* p, const char* s, size_t n)
{
    if (n >= 8 && n <= 16) {
        uint64_t a, b;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + n - 8, 8);
        std::memcpy(p, &a, 8);
        std::memcpy(p + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
        uint32_t a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        std::memcpy(p, &a, 4);
        std::memcpy(p + n - 4, &b, 4);
    } else if (n > 0 && n < 4) {
        // First, middle and last byte: all of one to three.
        p[0] = s[0];
        p[n / 2] = s[n / 2];
        p[n - 1] = s[n - 1];
    } else if (n > 16) {
        std::memcpy(p, s, n);
    }
}
inline void Rellenar(char* p, char c, size_t n)
{
    const uint64_t w = 0x0101010101010101ULL * static_cast<unsigned char>(c);
    if (n >= 8 && n <= 16) {
        std::memcpy(p, &w, 8);
        std::memcpy(p + n - 8, &w, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(p, &w, 4);
        std::memcpy(p + n - 4, &w, 4);
    } else if (n > 0 && n < 4) {
        p[0] = c;
        p[n / 2] = c;
        p[n - 1] = c;
    } else if (n > 16) {
        std::memset(p, c, n);
    }
}

// The text a writer leaves: what `escribir` wrote into a new SalidaRegistro.
template <class F> std::string Escrito(F&& escribir)
{
    std::string s;
    {
        SalidaRegistro salida(s);
        escribir(salida);
    }
    return s;
}

// True when every byte is ASCII and none is a control character below CR: such a text has as
// many characters as bytes and no tab or line break. Eight bytes at a time, the tail in one
// overlapping word: every text value of every record passes here.
inline bool TextoLlano(std::string_view v)
{
    const auto mira = [](uint64_t w) { return ((w - 0x0E0E0E0E0E0E0E0EULL) | w) & 0x8080808080808080ULL; };
    const char* p = v.data();
    const size_t n = v.size();
    uint64_t marcas = 0;
    if (n >= 8) {
        uint64_t w;
        for (size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&w, p + i, 8);
            marcas |= mira(w);
        }
        std::memcpy(&w, p + n - 8, 8);
        marcas |= mira(w);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        marcas = mira(a | static_cast<uint64_t>(b) << 32);
    } else {
        for (size_t i = 0; i < n; ++i)
            marcas |= static_cast<unsigned char>(p[i]) < 0x0E || static_cast<unsigned char>(p[i]) >= 0x80;
    }
    return marcas == 0;
}

// Whether a text holds a tab, CR or LF, which a field never writes; eight bytes at a time
// while none is below CR.
inline bool TieneSaltos(std::string_view v)
{
    size_t i = 0;
    for (; v.size() - i >= 8; i += 8) {
        uint64_t w;
        std::memcpy(&w, v.data() + i, 8);
        if (((w - 0x0E0E0E0E0E0E0E0EULL) & ~w & 0x8080808080808080ULL) != 0)
            break;
    }
    unsigned hay = 0;
    for (; i < v.size(); ++i)
        hay |= static_cast<unsigned>(v[i] == '\t') | static_cast<unsigned>(v[i] == '\n') |
               static_cast<unsigned>(v[i] == '\r');
    return hay != 0;
}
// The text without its tabs, CRs and LFs.
std::string SinSaltos(std::string_view v);

// A text of a map takes a field's stretch in its own buffer: a stretch of the length it
// already has (the usual case, fields being fixed-width) is copied over it.
inline void AsignarTexto(std::string& destino, std::string_view trozo)
{
    if (destino.size() == trozo.size()) {
        Copiar(destino.data(), trozo.data(), trozo.size());
    } else {
        destino.assign(trozo);
    }
}

// A value of a collection as the text a field writes ("." as decimal point for amounts).
std::string TextoDeValor(const plataforma::Variant& v);
// The keyed collection held by a Variant, or ErrorVB 13.
plataforma::Coleccion& ColeccionDe(const plataforma::Variant& v);
plataforma::PColeccion PColeccionDe(const plataforma::Variant& v);

// Whether two texts of `n` bytes, sizeof(W) <= n <= 2 * sizeof(W), are equal: one word from
// each end of both, the two overlapping in the middle.
template <class W> bool DosPalabrasIguales(const char* x, const char* y, size_t n)
{
    W x1, x2, y1, y2;
    std::memcpy(&x1, x, sizeof(W));
    std::memcpy(&y1, y, sizeof(W));
    std::memcpy(&x2, x + n - sizeof(W), sizeof(W));
    std::memcpy(&y2, y + n - sizeof(W), sizeof(W));
    return ((x1 ^ y1) | (x2 ^ y2)) == 0;
}

// Exact comparison of two short keys without a library call: the hot paths compare the
// "K_" key of every field of every record ("K_1" to "K_999999" take two overlapping words).
inline bool MismaClave(const std::string& a, const std::string& b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    const char *x = a.data(), *y = b.data();
    if (n >= 4 && n <= 8)
        return DosPalabrasIguales<uint32_t>(x, y, n);
    if (n >= 2 && n < 4)
        return DosPalabrasIguales<uint16_t>(x, y, n);
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i])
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
