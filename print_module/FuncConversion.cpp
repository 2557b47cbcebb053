// Record-field text to memory values, path shortening and extensions.
#include "print_module/FuncConversion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modimp
{

using plataforma::Trim;
using plataforma::UCase;

// Turns the text of record fields into typed values, stores them in Variant items, and holds a few
// separate helpers for paths and records. ClaseDeValor picks the kind, matching the exact capitals
// and taking any other code as text, and PonerValor switches on it. Numbers reach PonerValor
// already converted: the SinAviso routines do the parsing and return an empty optional on
// overflow, which their plain namesakes raise as an error inside Atrapar. The functions share no
// state, so their order matters only in that conversion comes before storing.
ClaseValor ClaseDeValor(const std::string& p_strTipoMemoria)
{
    return p_strTipoMemoria == "CUR"   ? ClaseValor::Importe
           : p_strTipoMemoria == "BOO" ? ClaseValor::Booleano
           : p_strTipoMemoria == "LNG" ? ClaseValor::Entero
                                       : ClaseValor::Texto;
}

// Only the argument that fits p_Clase is read: the amount, the whole number, or the text for the
// other two kinds. The converted numbers are taken as they come, with no check against p_strTexto.
void PonerValor(plataforma::Variant& p_Item, ClaseValor p_Clase, std::string_view p_strTexto,
                const plataforma::Currency& p_curImporte, int32_t p_lngEntero)
{
    switch (p_Clase) {
    case ClaseValor::Importe:
        if (plataforma::Currency* c = p_Item.SiImporte()) {
            *c = p_curImporte;
        } else {
            // The item held another kind, so the assignment changes its type instead of writing
            // through the pointer.
            p_Item = p_curImporte;
        }
        break;
    case ClaseValor::Entero:
        if (int32_t* n = p_Item.SiLong()) {
            *n = p_lngEntero;
        } else {
            p_Item = p_lngEntero;
        }
        break;
    case ClaseValor::Booleano:
        p_Item = booTextoABooleano(std::string(p_strTexto));
        break;
    case ClaseValor::Texto:
        PonerTextoRecortado(p_Item, plataforma::TrimVista(p_strTexto));
        break;
    }
}

// Does no trimming itself: blanks left by the caller would be stored and would also make an equal
// text look changed.
void PonerTextoRecortado(plataforma::Variant& p_Item, std::string_view p_strRecortado)
{
    if (std::string* t = p_Item.SiTexto()) {
        // Many texts repeat from record to record: compared, they need no copy.
        if (*t != p_strRecortado) {
            t->assign(p_strRecortado);
        }
    } else {
        p_Item = std::string(p_strRecortado);
    }
}

// Only a lone S or X, in either case and with spaces around it, is true: " s " gives true, while
// "SI" and "1" give false.
bool booTextoABooleano(const std::string& p_strTexto)
{
    const std::string t = UCase(Trim(p_strTexto));
    return t == "S" || t == "X";
}

std::optional<int32_t> lngTextoALongSinAviso(std::string_view p_strTexto)
{
    // A record's field is mostly digits alone, which read as they stand.
    if (!p_strTexto.empty() && p_strTexto.size() <= 9 && plataforma::SoloDigitos(p_strTexto)) {
        // Nine digits reach at most 999999999, which fits in 32 bits, so this loop needs no
        // overflow check.
        int32_t n = 0;
        for (const char c : p_strTexto) {
            n = n * 10 + (c - '0');
        }
        return n;
    }
    const double v = std::nearbyint(plataforma::Val(p_strTexto)); // halves to even
    // Tested after rounding and while still a double, because casting a value out of range is
    // undefined. 2147483647.4 rounds to the maximum and passes; 2147483647.5 rounds up and is
    // refused.
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(v);
}

int32_t lngTextoALong(std::string_view p_strTexto)
{
    if (const auto n = lngTextoALongSinAviso(p_strTexto)) {
        return *n;
    }
    // The number is known not to fit here; the lambda only raises the overflow, with 0 given to
    // Atrapar as the fallback.
    return plataforma::Atrapar("PAN->MEM (long)", int32_t{0},
                               [&]() -> int32_t { plataforma::Lanzar(plataforma::errDesbordamiento); });
}

std::string strTextoRecortado(const std::string& p_strTexto)
{
    return Trim(p_strTexto);
}

std::optional<plataforma::Currency> curTextoACurrencySinAviso(std::string_view p_strTexto)
{
    const std::string_view t = plataforma::TrimVista(p_strTexto);
    // Digits alone, as a record's amount mostly stands, cannot overflow in this many.
    if (!t.empty() && t.size() <= 14 && plataforma::SoloDigitos(t)) {
        int64_t n = 0;
        for (const char c : t) {
            n = n * 10 + (c - '0');
        }
        // The largest case, fourteen nines times 10000, is just under 10^18, well inside 64 bits.
        return plataforma::Currency::desdeDiezMilesimas(n * plataforma::Currency::Escala);
    }
    bool negativo = false;
    size_t i = 0;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negativo = t[0] == '-';
        i = 1;
    }
    // Ten-thousandths from the integer digits and at most four decimals; other characters
    // do not count.
    __int128 entero = 0;
    int64_t decimales = 0;
    int nDecimales = 0;
    bool enDecimales = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.' || c == ',') {
            // The first point or comma ends the integer part; every later digit counts as a
            // decimal, even after a second mark.
            enDecimales = true;
        } else if (c >= '0' && c <= '9') {
            if (!enDecimales) {
                entero = entero * 10 + (c - '0');
                // Checked after each digit, so the 128-bit total stays small however long the text
                // is.
                if (entero > static_cast<__int128>(INT64_MAX / plataforma::Currency::Escala)) {
                    return std::nullopt;
                }
            } else if (nDecimales < 4) {
                // Decimals past the fourth are dropped before rounding.
                decimales = decimales * 10 + (c - '0');
                ++nDecimales;
            }
        }
    }
    // Pads to four places, so ".5" becomes 5000 ten-thousandths and not 5.
    for (; nDecimales < 4; ++nDecimales) {
        decimales *= 10;
    }
    int64_t v = static_cast<int64_t>(entero) * plataforma::Currency::Escala + decimales;
    // Two decimals, halves away from zero (on the magnitude, before the sign).
    v = (v + 50) / 100 * 100;
    // "-12.345" arrives as 123450, rounds to 123500 and leaves as -12.35.
    return plataforma::Currency::desdeDiezMilesimas(negativo ? -v : v);
}

plataforma::Currency curTextoACurrency(std::string_view p_strTexto)
{
    if (const auto c = curTextoACurrencySinAviso(p_strTexto)) {
        return *c;
    }
    return plataforma::Atrapar("PAN->MEM (currency)", plataforma::Currency{}, [&]() -> plataforma::Currency {
        plataforma::Lanzar(plataforma::errDesbordamiento, "Importe demasiado grande");
    });
}

// Lengths are in characters. A file name longer than the limit becomes a row of # signs.
std::string strAjustarRuta(const std::string& p_strRuta, int32_t p_lngMaximo)
{
    const long n = p_lngMaximo;
    const std::vector<std::string> partes = plataforma::Split(p_strRuta, "\\");
    const std::string primera = partes.front();
    const std::string nombre = partes.back();
    if (plataforma::Len(nombre) > n) {
        return plataforma::String(n, "#");
    }
    if (plataforma::Len(p_strRuta) < n) {
        return p_strRuta;
    }
    // The 4 is the length of "\..."; if the first part, that mark and the name do not fit
    // together, the name goes alone.
    if (plataforma::Len(primera) + 4 + plataforma::Len(nombre) > n) {
        return nombre;
    }
    // Fills the limit exactly: "C:\datos\2004\fic.txt" with 18 keeps "C:", the mark and the last
    // 12 characters, giving "C:\...2004\fic.txt".
    return primera + "\\..." + plataforma::Right(p_strRuta, n - plataforma::Len(primera) - 4);
}

std::string strExtraerExtension(const std::string& p_strRuta)
{
    std::string resultado;
    plataforma::Atrapar("Funciones generales de ficheros:strExtraerRuta", [&] {
        const std::string ruta = Trim(p_strRuta);
        // Either separator may come last, so the later position wins; 0 means there is no folder
        // part.
        const long barra = std::max(plataforma::InStrRev(ruta, "\\"), plataforma::InStrRev(ruta, "/"));
        const std::string nombre = Trim(barra > 0 ? plataforma::Mid(ruta, barra + 1) : ruta);
        const long punto = plataforma::InStrRev(nombre, ".");
        // A name ending in its dot has nothing after it and leaves the result empty.
        if (!nombre.empty() && punto < plataforma::Len(nombre)) {
            resultado = plataforma::Mid(nombre, punto + 1);
        }
    });
    return resultado;
}

bool booEsRectificacion(const std::string& p_strRegistro)
{
    // Characters 134 to 146; over ASCII text they are those bytes, found without counting.
    constexpr size_t desde = 133, largo = 13;
    const std::string_view registro(p_strRegistro);
    // Only the first 146 bytes must be ASCII, since letters further on cannot shift the field.
    if (registro.size() >= desde + largo && plataforma::utf8::SoloAscii(registro.substr(0, desde + largo))) {
        const std::string_view base = registro.substr(desde, largo);
        // Digits alone, as an amount mostly stands, are a number.
        return !plataforma::SoloDigitos(base) && !plataforma::IsNumeric(base);
    }
    // Short records, or those with wider characters up to the field, are cut by character position
    // instead.
    return !plataforma::IsNumeric(plataforma::Mid(p_strRegistro, 134, 13));
}

} // namespace modimp
