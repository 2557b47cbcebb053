// The runtime's text and number routines over UTF-8 text. Lengths and positions count
// characters (code points), never bytes; positions are 1-based as in the runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plataforma
{

class Variant;

// Characters.
long Len(std::string_view s);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
std::string Mid(std::string_view s, long inicio, long n = -1); // n < 0: to the end
std::string Space(long n);
std::string String(long n, std::string_view caracter); // first character repeated
bool EsAscii(std::string_view s);
// True for a non-empty text of the digits 0 to 9 only: the one digit check. Record fields
// check every number with it, so it is inline and looks at eight bytes at a time: a byte is
// a digit when neither taking '0' from it nor adding 0x46 to it sets its top bit. The tail is
// one word that overlaps the last full one.
inline bool SoloDigitos(std::string_view s) noexcept
{
    const auto ajenos = [](uint64_t w) {
        return ((w - 0x3030303030303030ULL) | (w + 0x4646464646464646ULL)) & 0x8080808080808080ULL;
    };
    const size_t n = s.size();
    if (n >= 8) {
        uint64_t w, marcas = 0;
        for (size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&w, s.data() + i, 8);
            marcas |= ajenos(w);
        }
        std::memcpy(&w, s.data() + n - 8, 8);
        return (marcas | ajenos(w)) == 0;
    }
    if (n == 0)
        return false;
    bool ok = true;
    for (char c : s)
        ok &= c >= '0' && c <= '9';
    return ok;
}

// Trim removes spaces only (not tabs or other blanks).
std::string Trim(std::string_view s);
// What Trim keeps, as a view of s. Inline: record fields are trimmed by the million.
inline std::string_view TrimVista(std::string_view s)
{
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    while (b > a && s[b - 1] == ' ')
        --b;
    return s.substr(a, b - a);
}
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// Codes of two capital letters (the states' codes) index tables of this many places, one for
// each pair of letters, looked up at once instead of searched.
inline constexpr size_t kCodigosDosLetras = 26 * 26;
// The place of a code of two capital letters A to Z; none for any other text.
inline std::optional<size_t> IndiceDosLetras(std::string_view p_strCodigo)
{
    const auto letra = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (p_strCodigo.size() != 2 || !letra(p_strCodigo[0]) || !letra(p_strCodigo[1]))
        return std::nullopt;
    return static_cast<size_t>((p_strCodigo[0] - 'A') * 26 + (p_strCodigo[1] - 'A'));
}

// Upper and lower case of ASCII and Latin-1 letters (ñ/Ñ, accented vowels, ç/Ç ...).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// The one comparison without case: Plegar gives the key form (UCase, one pass without a
// table for ASCII); IgualesSinCaso compares character by character without a copy. A stray
// byte equals only itself.
std::string Plegar(std::string_view s);
bool IgualesSinCaso(std::string_view a, std::string_view b) noexcept;
// Hash and equality for unordered containers keyed without case: two names equal without case
// hash alike, and look-ups by string_view build no folded copy.
struct HashSinCaso {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept;
};
struct IgualSinCaso {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return IgualesSinCaso(a, b); }
};

// InStr: 1-based position of `buscado` from `inicio`, 0 when absent; sinCaso = text compare.
long InStr(long inicio, std::string_view s, std::string_view buscado, bool sinCaso = false);
inline long InStr(std::string_view s, std::string_view buscado)
{
    return InStr(1, s, buscado);
}
long InStrRev(std::string_view s, std::string_view buscado, long inicio = -1, bool sinCaso = false);
std::string Replace(std::string_view s, std::string_view buscado, std::string_view nuevo,
                    bool sinCaso = false);
std::vector<std::string> Split(std::string_view s, std::string_view separador);
std::string Join(const std::vector<std::string>& partes, std::string_view separador);
int StrComp(std::string_view a, std::string_view b, bool sinCaso = false);

// Character codes: AscW/ChrW are Unicode; Asc/Chr go through Windows-1252 as the runtime does.
long AscW(std::string_view s); // first character; ErrorVB 5 for an empty text
std::string ChrW(long codigo);
int Asc(std::string_view s); // 1252 byte of the first character; '?' (63) when it has none
std::string Chr(int codigo1252);

// Numbers.
// Val: leading blanks skipped, optional sign, digits with '.' as the decimal point, an
// exponent, "&H"/"&O" prefixes; reading stops at the first other character; blanks inside
// the digits are skipped.
double Val(std::string_view s);
// IsNumeric and CDbl on text, with the regional settings of a Spanish installation:
// ',' decimal separator, '.' thousands separator (accepted loosely, as the runtime does),
// surrounding spaces, a leading or trailing sign, an exponent.
bool IsNumeric(std::string_view s);
std::optional<double> TextoANumero(std::string_view s);
// CInt/CLng on numbers: halves to even, ErrorVB 6 when out of range.
int16_t CInt(double d);
int32_t CLng(double d);

// The regional separators used by CStr and Format (Spanish installation).
constexpr char SeparadorDecimalRegional = ',';
constexpr char SeparadorMilesRegional = '.';

// Format with the patterns the system uses: numeric "0", "00", "000000", "#", "#,##0",
// "#,##0.00", "0.00", "0.0000" (',' and '.' in the pattern are the placeholders for the regional
// separators); date and time "dd", "mm", "yyyy", "yy", "hh", "nn", "ss", "dd/mm/yyyy",
// "dd-mm-yyyy", "yyyymmdd", "hh:mm:ss" (mm after hh is minutes); ">" upper-cases a text.
// Halves away from zero for numbers, as the runtime's Format.
std::string Format(const Variant& valor, std::string_view patron = {});

} // namespace plataforma
