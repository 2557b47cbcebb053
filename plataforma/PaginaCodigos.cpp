// Conversion tables of Windows-1252 and CP850 and the UTF-8 coding around them. Every byte of
// either page has one character; the reverse look-up is a flat table built once.
#include "plataforma/PaginaCodigos.h"

#include "plataforma/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace plataforma
{

namespace
{

// Characters of bytes 0x80-0xFF. The five bytes that 1252 leaves free (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) take the C1 control of the same number, as Windows converts them, so every byte
// survives a round trip.
constexpr std::array<char16_t, 128> kAnsiAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

constexpr std::array<char16_t, 128> kOemAlto = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Every character of both pages lies below this code point.
constexpr char32_t kLimite = 0x2600;

class Pagina
{
  public:
    explicit Pagina(const std::array<char16_t, 128>& alto) : m_alto(alto)
    {
        m_inversa.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const char32_t c = Caracter(static_cast<unsigned char>(b));
            m_inversa[c] = static_cast<int16_t>(b);
            std::string secuencia;
            utf8::Escribir(c, secuencia);
            m_utf8[b].largo = static_cast<uint8_t>(secuencia.size());
            secuencia.copy(m_utf8[b].bytes, secuencia.size());
        }
    }
    char32_t Caracter(unsigned char b) const { return b < 0x80 ? b : m_alto[b - 0x80]; }
    // The byte of a character, -1 when the page has none.
    int Byte(char32_t c) const { return c < kLimite ? m_inversa[c] : -1; }

    // Whole texts are read on every INI call, so decoding copies ready-made sequences.
    std::string AUtf8(std::string_view bytes) const
    {
        // Bytes above 0x7F take two or three bytes: count them a word at a time, each byte's top
        // bit brought down and the eight summed by one multiply (a popcount without the CPU
        // instruction is a library call per word).
        size_t altos = 0, c = 0;
        for (uint64_t w; c + 8 <= bytes.size(); c += 8) {
            std::memcpy(&w, bytes.data() + c, 8);
            altos += static_cast<size_t>((((w & 0x8080808080808080ull) >> 7) * 0x0101010101010101ull) >> 56);
        }
        for (; c < bytes.size(); ++c)
            altos += static_cast<unsigned char>(bytes[c]) >> 7;
        std::string salida(bytes.size() + 2 * altos, '\0');
        char* destino = salida.data();
        const char* p = bytes.data();
        const size_t n = bytes.size();
        for (size_t i = 0; i < n;) {
            // Runs of ASCII are copied whole, eight bytes checked at a time.
            size_t j = i;
            for (uint64_t w; j + 8 <= n; j += 8) {
                std::memcpy(&w, p + j, 8);
                if (w & 0x8080808080808080ull)
                    break;
            }
            while (j < n && static_cast<unsigned char>(p[j]) < 0x80)
                ++j;
            std::memcpy(destino, p + i, j - i);
            destino += j - i;
            if (j == n)
                break;
            const Secuencia& sec = m_utf8[static_cast<unsigned char>(p[j])];
            for (uint8_t k = 0; k < sec.largo; ++k)
                *destino++ = sec.bytes[k];
            i = j + 1;
        }
        salida.resize(static_cast<size_t>(destino - salida.data()));
        return salida;
    }

  private:
    struct Secuencia {
        char bytes[3] = {};
        uint8_t largo = 0;
    };
    const std::array<char16_t, 128>& m_alto;
    std::array<int16_t, kLimite> m_inversa;
    std::array<Secuencia, 256> m_utf8;
};

const Pagina& Ansi()
{
    static const Pagina pagina(kAnsiAlto);
    return pagina;
}

const Pagina& Oem()
{
    static const Pagina pagina(kOemAlto);
    return pagina;
}

// Converts to the page; a character without a byte takes `sustituto`, or ends the conversion
// with nullopt when there is none. A stray byte (not UTF-8) is one character that no page
// holds: refused, or one `sustituto` for each such byte.
std::optional<std::string> DesdeUtf8(const Pagina& pagina, std::string_view texto,
                                     std::optional<char> sustituto)
{
    // ASCII stands for itself in both code pages: a whole record usually, copied at once.
    if (utf8::SoloAscii(texto))
        return std::string(texto);
    std::string salida;
    salida.reserve(texto.size());
    for (size_t pos = 0; pos < texto.size();) {
        // So does a run of ASCII, measured eight bytes at a time and appended at once.
        size_t fin = pos;
        for (uint64_t w; texto.size() - fin >= 8; fin += 8) {
            std::memcpy(&w, texto.data() + fin, 8);
            if (w & 0x8080808080808080ull)
                break;
        }
        while (fin < texto.size() && static_cast<unsigned char>(texto[fin]) < 0x80)
            ++fin;
        salida.append(texto, pos, fin - pos);
        if ((pos = fin) == texto.size())
            break;
        const int b = pagina.Byte(utf8::Leer(texto, pos));
        if (b >= 0)
            salida += static_cast<char>(b);
        else if (sustituto)
            salida += *sustituto;
        else
            return std::nullopt;
    }
    return salida;
}

std::string PrimerCaracterSin(const Pagina& pagina, std::string_view texto)
{
    for (size_t pos = 0; pos < texto.size();) {
        const char32_t c = utf8::Leer(texto, pos);
        if (pagina.Byte(c) < 0) {
            std::string salida;
            utf8::Escribir(c, salida);
            return salida;
        }
    }
    return {};
}

// Best fit for a character that the target page lacks (all such characters lie outside
// ASCII): accented and ligature letters become their base letter, typographic quotes, dashes
// and dots their ASCII look-alike, box-drawing lines '-', '|' or '+'; anything else '?'.
char MejorAjuste(char32_t c)
{
    switch (c) {
    case 0x201A:
        return ',';
    case 0x201E:
    case 0x201C:
    case 0x201D:
        return '"';
    case 0x2018:
    case 0x2019:
        return '\'';
    case 0x2026:
        return '.';
    case 0x02C6:
        return '^';
    case 0x02DC:
        return '~';
    case 0x2030:
        return '%';
    case 0x2039:
        return '<';
    case 0x203A:
        return '>';
    case 0x2013:
    case 0x2014:
        return '-';
    case 0x0160:
        return 'S';
    case 0x0161:
        return 's';
    case 0x017D:
        return 'Z';
    case 0x017E:
        return 'z';
    case 0x0152:
        return 'O';
    case 0x0153:
        return 'o';
    case 0x0178:
        return 'Y';
    case 0x0131:
        return 'i';
    case 0x2017:
        return '_';
    case 0x2500:
    case 0x2550:
        return '-';
    case 0x2502:
    case 0x2551:
        return '|';
    default:
        break;
    }
    if (c >= 0x2500 && c < 0x2580)
        return '+';
    return '?';
}

std::string EntrePaginas(const Pagina& origen, const Pagina& destino, std::string_view bytes)
{
    std::string salida(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char32_t c = origen.Caracter(static_cast<unsigned char>(bytes[i]));
        const int b = destino.Byte(c);
        salida[i] = b >= 0 ? static_cast<char>(b) : MejorAjuste(c);
    }
    return salida;
}

} // namespace

std::string AnsiAUtf8(std::string_view bytes)
{
    return Ansi().AUtf8(bytes);
}

std::string OemAUtf8(std::string_view bytes)
{
    return Oem().AUtf8(bytes);
}

std::optional<std::string> Utf8AAnsi(std::string_view texto)
{
    return DesdeUtf8(Ansi(), texto, std::nullopt);
}

std::optional<std::string> Utf8AOem(std::string_view texto)
{
    return DesdeUtf8(Oem(), texto, std::nullopt);
}

std::string Utf8AAnsi(std::string_view texto, char sustituto)
{
    return *DesdeUtf8(Ansi(), texto, sustituto);
}

std::string Utf8AOem(std::string_view texto, char sustituto)
{
    return *DesdeUtf8(Oem(), texto, sustituto);
}

std::string PrimerCaracterSinAnsi(std::string_view texto)
{
    return PrimerCaracterSin(Ansi(), texto);
}

std::string PrimerCaracterSinOem(std::string_view texto)
{
    return PrimerCaracterSin(Oem(), texto);
}

std::string CharToOemA(std::string_view ansi)
{
    return EntrePaginas(Ansi(), Oem(), ansi);
}

std::string OemToCharA(std::string_view oem)
{
    return EntrePaginas(Oem(), Ansi(), oem);
}

} // namespace plataforma
