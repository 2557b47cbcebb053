// Text routines count characters, not bytes, and fold Latin-1 letters.
#include "plataforma/ErrorVB.h"
#include "plataforma/Fecha.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace plataforma;

TEST(Texto, LengthsAndSlicesCountCharacters)
{
    const std::string s = "ÑÇÁabc";
    EXPECT_EQ(Len(s), 6);
    EXPECT_EQ(Left(s, 2), "ÑÇ");
    EXPECT_EQ(Right(s, 4), "Áabc");
    EXPECT_EQ(Mid(s, 3, 2), "Áa");
    EXPECT_EQ(Mid(s, 3), "Áabc");
    EXPECT_EQ(Mid(s, 10), "");
    EXPECT_EQ(Left(s, 99), s);
    EXPECT_EQ(Right(s, 0), "");
    EXPECT_THROW(Mid(s, 0), ErrorVB);
    EXPECT_EQ(String(3, "ñx"), "ñññ");
    EXPECT_EQ(Len(std::string("a\0b", 3)), 3);
}

TEST(Texto, TrimRemovesSpacesOnly)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim(" a  "), " a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(TrimVista(" x "), "x");
    EXPECT_EQ(TrimVista(std::string_view("a \0 ", 4)), std::string_view("a \0", 3));
}

TEST(Texto, CaseOfLatinLetters)
{
    EXPECT_EQ(UCase("ñandú çà ÿ straße"), "ÑANDÚ ÇÀ Ÿ STRAßE");
    EXPECT_EQ(LCase("ÑANDÚ ÇÀ Ÿ"), "ñandú çà ÿ");
    EXPECT_TRUE(IgualesSinCaso("Año", "AÑO"));
    EXPECT_EQ(StrComp("ábc", "ÁBC", true), 0);
}

TEST(Texto, SearchAndReplace)
{
    EXPECT_EQ(InStr("ÑÇÁabc", "ab"), 4);
    EXPECT_EQ(InStr(5, "abcabc", "ab"), 0);
    EXPECT_EQ(InStr(2, "abcabc", "ab"), 4);
    EXPECT_EQ(InStr(1, "xÑy", "ñ", true), 2);
    EXPECT_EQ(InStr("abc", ""), 1);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\"), 4);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\", 3), 2);
    EXPECT_EQ(Replace("a'b'c", "'", "''"), "a''b''c");
    EXPECT_EQ(Replace("Año año", "AÑO", "x", true), "x x");
    const auto p = Split("a|b||c", "|");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[2], "");
    EXPECT_EQ(Join(p, "-"), "a-b--c");
    EXPECT_TRUE(Split("", "|").empty());
}

TEST(Texto, CharacterCodes)
{
    EXPECT_EQ(AscW("Ñ"), 0xD1);
    EXPECT_EQ(ChrW(0x20AC), "€");
    EXPECT_THROW(AscW(""), ErrorVB);
}

TEST(Fecha, CalendarAndSerials)
{
    EXPECT_FALSE(Fecha::desdeYMD(2003, 2, 29));
    EXPECT_TRUE(Fecha::desdeYMD(2004, 2, 29));
    EXPECT_FALSE(Fecha::desdeYMD(1900, 2, 29));
    EXPECT_FALSE(Fecha::desdeYMD(2003, 13, 1));
    EXPECT_EQ(Fecha::desdeYMD(1899, 12, 30)->serie(), 0);
    EXPECT_EQ(Fecha::desdeYMD(2003, 12, 25)->serie(), 37980);
    const Fecha f = Fecha::DateSerial(2003, 14, 0); // rolls to 2004-01-31
    EXPECT_EQ(f.aTexto("yyyy-mm-dd"), "2004-01-31");
    EXPECT_EQ(Fecha::desdeYMD(2004, 1, 31)->sumarMeses(1).aTexto("yyyy-mm-dd"), "2004-02-29");
    EXPECT_EQ(Fecha::desdeYMD(2003, 12, 25)->diaSemana(), 5); // Thursday
    const auto t = Fecha::desdeYMDHMS(2003, 12, 25, 23, 59, 59);
    EXPECT_EQ(t->hora(), 23);
    EXPECT_EQ(t->segundo(), 59);
    EXPECT_EQ(Fecha::desdeYMD(1850, 3, 1)->aTexto("dd-mm-yyyy"), "01-03-1850");
}

TEST(Fecha, ClockCanBeFixedForTests)
{
    const Fecha fija = *Fecha::desdeYMDHMS(2004, 1, 20, 10, 30, 0);
    Reloj::Fijar(fija);
    EXPECT_EQ(Reloj::Ahora(), fija);
    EXPECT_EQ(Reloj::Hoy().aTexto("dd/mm/yyyy"), "20/01/2004");
    Reloj::Fijar(std::nullopt);
    EXPECT_GT(Reloj::Ahora().anio(), 2020);
}

namespace
{

// Text that is not valid UTF-8, in bytes: lone continuation bytes, truncated, overlong and
// surrogate sequences, bytes above F4, and such bytes beside real letters.
const std::string kMalformados[] = {
    "\xd5",
    "\x80",
    "a\xc3",
    "\xc3"
    "a",
    "\xe2\x82",
    "\xf0\x9f\x98",
    "\xc0\xaf",
    "\xed\xa0\x80",
    "\xf5\x80",
    "\xff\xfe",
    "é\xa9",
    "\xc3\xc3\xa9",
    "ñ\x80Ñ\xd5x",
    "\xe0\x80\x80",
    "ab\xf4\x90",
    "\xd5\xd5\xd5",
    "\xc3\xb1\xb1",
};

// The pieces a walker cuts: Left(1), then Mid of the rest.
std::vector<std::string> Piezas(const std::string& s)
{
    std::vector<std::string> piezas;
    for (long i = 1; i <= Len(s); ++i)
        piezas.push_back(Mid(s, i, 1));
    return piezas;
}

} // namespace

TEST(Texto, EveryRoutineCountsMalformedTextAlike)
{
    for (const std::string& s : kMalformados) {
        const long n = Len(s);
        const auto piezas = Piezas(s);
        std::string unidas;
        for (const auto& p : piezas) {
            EXPECT_FALSE(p.empty()) << s;
            unidas += p;
        }
        EXPECT_EQ(unidas, s) << "the pieces make the text";
        for (long k = 0; k <= n + 1; ++k) {
            EXPECT_EQ(Left(s, k) + Right(s, n - k), s) << s << " " << k;
            EXPECT_EQ(Len(Left(s, k)), std::min(k, n)) << s << " " << k;
            EXPECT_EQ(Len(Right(s, k)), std::min(k, n)) << s << " " << k;
        }
        // Folding keeps every stray byte and every boundary.
        EXPECT_EQ(UCase(s).size(), s.size()) << s;
        EXPECT_EQ(Len(UCase(s)), n) << s;
        EXPECT_EQ(Len(LCase(s)), n) << s;
        EXPECT_TRUE(IgualesSinCaso(s, UCase(s))) << s;
        EXPECT_TRUE(IgualesSinCaso(LCase(s), s)) << s;
        EXPECT_EQ(StrComp(s, LCase(s), true), 0) << s;
        // Every piece is found where it stands, and replacing never throws.
        for (long i = 1; i <= n; ++i) {
            const std::string& p = piezas[static_cast<size_t>(i - 1)];
            for (bool sinCaso : {false, true}) {
                EXPECT_EQ(InStr(i, s, p, sinCaso), i) << s << " " << i;
                EXPECT_GE(InStrRev(s, p, -1, sinCaso), i) << s << " " << i;
                std::string r;
                EXPECT_NO_THROW(r = Replace(s, p, "x", sinCaso)) << s;
                EXPECT_LE(Len(r), n) << s;
            }
        }
    }
}

TEST(Texto, StrayBytesMatchOnlyThemselves)
{
    // The fuzzer's input: a folded copy of other byte length moved positions onto the original.
    EXPECT_EQ(Replace("\xd5", "\xd5", "x", true), "x");
    EXPECT_EQ(Replace("a\xd5\xd5", "\xd5", "-", true), "a--");
    // A stray continuation byte is no part of the letter whose bytes hold it.
    EXPECT_EQ(InStr("é", "\xa9"), 0);
    EXPECT_EQ(InStr(1, "é", "\xa9", true), 0);
    EXPECT_EQ(Replace("é\xa9", "\xa9", "x"), "éx");
    EXPECT_EQ(InStr("é\xa9", "\xa9"), 2);
    EXPECT_EQ(InStrRev("\xa9é\xa9", "\xa9"), 3);
    // A stray lead byte does not match the letter it would begin.
    EXPECT_EQ(InStr("aé", "\xc3"), 0);
    EXPECT_EQ(Split("é\xc3é", "\xc3").size(), 2u);
    EXPECT_EQ(Split("é", "\xc3").size(), 1u);
    EXPECT_FALSE(IgualesSinCaso("\xd5", "\xf5"));
    EXPECT_FALSE(IgualesSinCaso("\xd5", "\xef\xbf\xbd")); // not U+FFFD either
    EXPECT_EQ(AscW("\xd5"), 0xFFFD);
}

TEST(Texto, CaseBlindComparisonTable)
{
    struct Caso {
        std::string a, b;
        bool iguales;
        int orden;
    };
    const Caso casos[] = {
        {"", "", true, 0},           {"abc", "ABC", true, 0},     {"Año", "AÑO", true, 0},
        {"ÿ", "Ÿ", true, 0},         {"œš", "ŒŠ", true, 0},       {"a", "b", false, -1},
        {"ab", "a", false, 1},       {"[", "{", false, -1},       {"@", "`", false, -1},
        {"ñ", "n", false, 1},        {"Z", "a", false, 1},        {"straße", "STRASSE", false, 1},
        {"a\x80", "A\x80", true, 0}, {"\x80", "\x81", false, -1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(IgualesSinCaso(c.a, c.b), c.iguales) << c.a << " " << c.b;
        EXPECT_EQ(IgualesSinCaso(c.b, c.a), c.iguales) << c.a << " " << c.b;
        EXPECT_EQ(StrComp(c.a, c.b, true), c.orden) << c.a << " " << c.b;
        EXPECT_EQ(Plegar(c.a) == Plegar(c.b), c.iguales) << c.a << " " << c.b;
        if (c.iguales) {
            EXPECT_EQ(HashSinCaso{}(c.a), HashSinCaso{}(c.b)) << c.a << " " << c.b;
        }
    }
}

TEST(Texto, TheDigitCheckRefusesEveryOtherByteAtEveryPlace)
{
    // Word-at-a-time checks have edges: each length, each place, each byte value.
    for (size_t n = 0; n <= 20; ++n) {
        const std::string digitos = std::string(n, '7');
        EXPECT_EQ(SoloDigitos(digitos), n > 0) << n;
        for (size_t i = 0; i < n; ++i)
            for (int b = 0; b < 256; ++b) {
                std::string s = digitos;
                s[i] = static_cast<char>(b);
                EXPECT_EQ(SoloDigitos(s), b >= '0' && b <= '9') << n << " " << i << " " << b;
            }
    }
}

TEST(Texto, CountsAndCutsOfLongTextsWalkOneCharacterAtATime)
{
    // Runs of ASCII of every length around letters and stray bytes: the counts and cuts that
    // pass over ASCII in whole words agree with a walk of one character at a time.
    std::mt19937 azar(917);
    const std::vector<std::string> piezas = {"a", "Z", " ", "ñ", "€", "\xc3", "\x80", "\xf0\x9f\x98\x80", "\xed\xa0\x80"};
    for (int vuelta = 0; vuelta < 2000; ++vuelta) {
        std::string s;
        for (unsigned k = azar() % 6; k > 0; --k) {
            s += std::string(azar() % 40, 'x');
            s += piezas[azar() % piezas.size()];
        }
        std::vector<std::size_t> inicios; // where each character starts
        for (std::size_t i = 0; i < s.size(); i += utf8::Ancho(s, i))
            inicios.push_back(i);
        ASSERT_EQ(utf8::Caracteres(s), static_cast<long>(inicios.size())) << s;
        bool ascii = true;
        for (unsigned char c : s)
            ascii = ascii && c < 0x80;
        EXPECT_EQ(utf8::SoloAscii(s), ascii) << s;
        for (long n = 0; n <= static_cast<long>(inicios.size()) + 1; n += 1 + static_cast<long>(azar() % 5)) {
            const std::size_t esperado = n < static_cast<long>(inicios.size()) ? inicios[n] : s.size();
            ASSERT_EQ(utf8::Byte(s, n), esperado) << n << " " << s;
            // From a character further on, as many fewer.
            if (const long k = static_cast<long>(azar() % (n + 1)); k < static_cast<long>(inicios.size())) {
                ASSERT_EQ(utf8::Byte(s, n - k, inicios[k]), esperado) << n << " " << k << " " << s;
            }
        }
    }
}

// The ASCII stretch at the head of a text, word at a time, against a byte walk: every length
// around the word size, a byte with its high bit at every place, and a character of two bytes.
TEST(Texto, PrefijoAsciiStopsAtTheFirstByteWithItsHighBit)
{
    for (size_t n = 0; n <= 20; ++n) {
        const std::string llano(n, 'a');
        EXPECT_EQ(utf8::PrefijoAscii(llano), n);
        EXPECT_TRUE(utf8::SoloAscii(llano));
        for (size_t i = 0; i < n; ++i) {
            for (const unsigned char b : {0x80u, 0xC3u, 0xFFu}) {
                std::string s = llano;
                s[i] = static_cast<char>(b);
                EXPECT_EQ(utf8::PrefijoAscii(s), i) << n << " " << i << " " << b;
                EXPECT_FALSE(utf8::SoloAscii(s)) << n << " " << i;
            }
        }
    }
    EXPECT_EQ(utf8::PrefijoAscii("MULLER GMBH Ü"), 12u);
}
