// The table works on the Windows-1252 code of each character; a character the code page
// lacks has no such code and becomes a blank, as every unlisted code above 127 does.
#include "dll/ingesta/CadenaHost.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace ingesta
{
namespace
{
// The converted character of each 1252 code, as UTF-8.
std::array<std::string, 256> CrearTabla()
{
    std::array<std::string, 256> t;
    for (int c = 0; c < 256; ++c) {
        int r = ' ';
        if (c < 32)
            r = ' ';
        else if (c == 34 || c == 39 || c == 91 || c == 93 || c == 94 || c == 96 || (c >= 123 && c <= 127))
            r = ' ';
        else if (c >= 97 && c <= 122)
            r = c - 32;
        else if (c < 128)
            r = c;
        else if (c == 128)
            r = 'E';
        else if (c == 165 || c == 208 || c == 209 || c == 241)
            r = 209;
        else if ((c >= 192 && c <= 198) || (c >= 224 && c <= 230))
            r = 'A';
        else if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235))
            r = 'E';
        else if ((c >= 204 && c <= 207) || (c >= 236 && c <= 239))
            r = 'I';
        else if ((c >= 210 && c <= 214) || (c >= 242 && c <= 246))
            r = 'O';
        else if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252))
            r = 'U';
        else if (c == 162 || c == 169 || c == 199 || c == 231)
            r = 'C';
        else if (c == 163)
            r = 'L';
        else if (c == 174)
            r = 'R';
        else if (c == 215)
            r = 'X';
        else if (c == 216 || c == 248)
            r = '0';
        else if (c == 221 || c == 253 || c == 255)
            r = 'Y';
        else if (c == 222 || c == 254)
            r = 'P';
        else if (c == 223)
            r = 'B';
        else if (c == 240)
            r = 'O';
        else if (c == 247)
            r = '/';
        t[c] = plataforma::Chr(r);
    }
    return t;
}

const std::array<std::string, 256>& Tabla()
{
    static const std::array<std::string, 256> tabla = CrearTabla();
    return tabla;
}

// The first half of the table as single bytes: its entries are all one ASCII character.
const std::array<char, 128>& TablaAscii()
{
    static const std::array<char, 128> ascii = [] {
        std::array<char, 128> a{};
        for (size_t c = 0; c < a.size(); ++c)
            a[c] = Tabla()[c].front();
        return a;
    }();
    return ascii;
}

// Converts the leading ASCII bytes where they are and answers how many there were: sixteen at
// a time by the table's own rule for its first half (controls, quotes, brackets, the
// circumflex, the grave accent and the codes from '{' up become blanks, small letters
// capitals), the bytes past the last sixteen through the table.
size_t ConvertirAscii(char* p_Bytes, size_t p_lngCuantos, const std::array<char, 128>& p_Tabla)
{
    using Bytes16 = uint8_t __attribute__((vector_size(16)));
    size_t k = 0;
    for (; k + 16 <= p_lngCuantos; k += 16) {
        uint64_t mitades[2];
        std::memcpy(mitades, p_Bytes + k, 16);
        if ((mitades[0] | mitades[1]) & 0x8080808080808080ULL)
            break;
        Bytes16 c;
        std::memcpy(&c, p_Bytes + k, 16);
        const Bytes16 blanco =
            (c < 32) | (c == 34) | (c == 39) | (c == 91) | (c == 93) | (c == 94) | (c == 96) | (c >= 123);
        const Bytes16 minuscula = static_cast<Bytes16>(c - 'a') <= 'z' - 'a';
        Bytes16 r = c - (minuscula & 32);
        r = (r & ~blanco) | (blanco & ' ');
        std::memcpy(p_Bytes + k, &r, 16);
    }
    for (; k < p_lngCuantos && static_cast<unsigned char>(p_Bytes[k]) < 128; ++k)
        p_Bytes[k] = p_Tabla[static_cast<unsigned char>(p_Bytes[k])];
    return k;
}

} // namespace

bool booConvertir_Cadena_HOST(std::string& p_strCadena)
{
    const auto& tabla = Tabla();
    const auto& ascii = TablaAscii();
    // The leading ASCII bytes, most records whole, are converted where they are: each is one
    // character and its table entry one byte.
    const size_t n = p_strCadena.size();
    size_t i = ConvertirAscii(p_strCadena.data(), n, ascii);
    if (i == n)
        return true;
    bool correcto = true;
    bool soloAscii = true;
    std::string salida;
    salida.reserve(p_strCadena.size());
    salida.assign(p_strCadena, 0, i);
    long caracteres = static_cast<long>(i);
    while (i < p_strCadena.size()) {
        // A byte below 128 is a whole character and its table entry one byte: no walk needed.
        const auto byte = static_cast<unsigned char>(p_strCadena[i]);
        if (byte < 128) {
            salida.push_back(ascii[byte]);
            ++i;
            ++caracteres;
            continue;
        }
        soloAscii = false;
        const size_t inicio = i;
        const char32_t cp = plataforma::utf8::Leer(p_strCadena, i);
        ++caracteres;
        if (cp < 128) {
            salida += tabla[cp];
            continue;
        }
        const bool ok = plataforma::Atrapar("booConvertir_Cadena_HOST", [&] {
            const int codigo = plataforma::Asc(std::string_view(p_strCadena).substr(inicio, i - inicio));
            // Asc answers '?' for a character without a 1252 code: that one is a blank.
            salida += (codigo == '?') ? std::string(" ") : tabla[static_cast<unsigned char>(codigo)];
        });
        correcto = correcto && ok;
    }
    p_strCadena = std::move(salida);
    // A text of ASCII bytes only came out byte for byte: its count holds without a walk.
    return correcto && (soloAscii || plataforma::utf8::Caracteres(p_strCadena) == caracteres);
}

} // namespace ingesta
