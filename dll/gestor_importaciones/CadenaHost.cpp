// The table works on the Windows-1252 code of each character; a character the code page
// lacks has no such code and becomes a blank, as every unlisted code above 127 does.
#include "dll/gestor_importaciones/CadenaHost.h"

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

// The table's first half worked out without looking it up, so that the compiler can take
// many bytes at a time: controls, quotes, brackets, the circumflex, the grave accent and the
// codes from '{' up become blanks, small letters capitals.
void ConvertirAscii(char* p_Bytes, size_t p_lngCuantos)
{
    for (size_t k = 0; k < p_lngCuantos; ++k) {
        const auto c = static_cast<unsigned char>(p_Bytes[k]);
        const bool blanco =
            c < 32 || c == 34 || c == 39 || c == 91 || c == 93 || c == 94 || c == 96 || c >= 123;
        const bool minuscula = static_cast<unsigned char>(c - 'a') <= 'z' - 'a';
        p_Bytes[k] = static_cast<char>(blanco ? ' ' : minuscula ? c - 32 : c);
    }
}

} // namespace

bool booConvertir_Cadena_HOST(std::string& p_strCadena)
{
    const auto& tabla = Tabla();
    const auto& ascii = TablaAscii();
    // The leading ASCII bytes, most records whole, are converted where they are: each is one
    // character and its table entry one byte.
    char* const bytes = p_strCadena.data();
    const size_t n = p_strCadena.size();
    size_t i = 0;
    // Eight bytes at a time while none has its high bit set.
    for (; i + 8 <= n; i += 8) {
        uint64_t ocho;
        std::memcpy(&ocho, bytes + i, 8);
        if (ocho & 0x8080808080808080ULL)
            break;
    }
    while (i < n && static_cast<unsigned char>(bytes[i]) < 128)
        ++i;
    ConvertirAscii(bytes, i);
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
