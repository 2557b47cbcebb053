// Helpers shared by the engine's classes.
#include "dll/gestor_de_ficheros/ModComun.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <cstdint>
#include <cstring>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{
// Eight bytes at a time: records are mostly ASCII and every field of every record is measured.
bool BloqueAscii(const char* p)
{
    // Copying through memcpy lets p sit at any alignment. The caller must have eight readable
    // bytes at p. The mask tests the top bit of every byte, so byte order does not matter.
    uint64_t w;
    std::memcpy(&w, p, 8);
    return (w & 0x8080808080808080ULL) == 0;
}
} // namespace

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "año", four bytes long,
// gives 3.
long Caracteres(std::string_view s)
{
    long n = 0;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        if (BloqueAscii(s.data() + i)) {
            n += 8;
            continue;
        }
        // A block may begin or end inside a character without harm: a character is counted at its
        // lead byte, whichever block that falls in.
        for (size_t k = i; k < i + 8; ++k)
            n += (static_cast<unsigned char>(s[k]) & 0xC0) != 0x80;
    }
    for (; i < s.size(); ++i)
        n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    return n;
}

bool SoloAscii(std::string_view s)
{
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8)
        if (!BloqueAscii(s.data() + i))
            return false;
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

// Turns a count of characters into a byte offset. A count of zero or less gives 0, and one past
// the end gives the size of the text, so the result can go straight to substr.
size_t Byte(std::string_view s, long n)
{
    // Walk character by character: skip continuation bytes after each lead byte.
    size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        --n;
    }
    return i;
}

std::string_view SinEspacios(std::string_view s)
{
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    while (b > a && s[b - 1] == ' ')
        --b;
    return s.substr(a, b - a);
}

std::string Mayusculas(std::string_view s)
{
    if (!SoloAscii(s))
        return plataforma::UCase(s);
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

bool IgualSinCaso(std::string_view a, std::string_view b)
{
    // Comparing sizes first is valid just for ASCII, where changing case keeps the byte length.
    // Other text goes through UCase whole.
    if (SoloAscii(a) && SoloAscii(b)) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'a' && x <= 'z')
                x = static_cast<char>(x - 'a' + 'A');
            if (y >= 'a' && y <= 'z')
                y = static_cast<char>(y - 'a' + 'A');
            if (x != y)
                return false;
        }
        return true;
    }
    return plataforma::UCase(a) == plataforma::UCase(b);
}

VistaRegistro::VistaRegistro(std::string_view s) : m_s(s), m_ascii(SoloAscii(s))
{
    if (m_ascii) {
        m_longitud = static_cast<long>(s.size());
        return;
    }
    // Holds the byte offset of each character plus the text's size as a closing entry. "año" gives
    // 0, 1, 3, 4, so Trozo(2, 1) takes bytes 1 to 3, the "ñ".
    m_bytes.reserve(s.size() + 1);
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            m_bytes.push_back(i);
    m_longitud = static_cast<long>(m_bytes.size());
    // Trozo reads the entry after its last character, so without this one a stretch reaching the
    // end of the record would index past the vector.
    m_bytes.push_back(s.size());
}

std::string_view VistaRegistro::Trozo(long inicio, long n) const
{
    if (inicio < 1 || n <= 0 || inicio > m_longitud)
        return {};
    const long desde = inicio - 1;
    // Cuts a stretch that runs past the end, so the result can be shorter than n.
    const long hasta = std::min(m_longitud, desde + n);
    if (m_ascii)
        return m_s.substr(static_cast<size_t>(desde), static_cast<size_t>(hasta - desde));
    return m_s.substr(m_bytes[static_cast<size_t>(desde)],
                      m_bytes[static_cast<size_t>(hasta)] - m_bytes[static_cast<size_t>(desde)]);
}

std::string TextoDeValor(const Variant& v)
{
    if (const std::string* s = v.SiTexto())
        return *s;
    switch (v.VarType()) {
    case plataforma::TipoVariant::Currency:
        return v.CCur().aTexto('.');
    // CStr writes the regional decimal separator, which is turned back into a point here. Currency
    // needs no such step because it is given the point directly.
    case plataforma::TipoVariant::Double: {
        std::string s = v.CStr();
        for (char& c : s)
            if (c == plataforma::SeparadorDecimalRegional)
                c = '.';
        return s;
    }
    default:
        return v.CStr();
    }
}

Coleccion& ColeccionDe(const Variant& v)
{
    return *PColeccionDe(v);
}

plataforma::PColeccion PColeccionDe(const Variant& v)
{
    auto c = v.Como<Coleccion>();
    if (!c)
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    return c;
}

void LanzarNoExiste()
{
    plataforma::Lanzar(plataforma::errLlamadaNoValida);
}

// An empty text passes, so a caller that needs at least one digit has to check for it.
bool SoloDigitos(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool EsNumero(std::string_view s)
{
    return plataforma::IsNumeric(s);
}

// Text that is no number raises the type mismatch error instead of counting as 0.
long ALong(std::string_view s)
{
    const auto d = plataforma::TextoANumero(s);
    if (!d)
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    return plataforma::CLng(*d);
}

} // namespace tramas
