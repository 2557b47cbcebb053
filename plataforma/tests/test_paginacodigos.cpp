// Code page conversions checked byte by byte against glibc's iconv tables.
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

using namespace plataforma;

namespace
{

// iconv of one text; nullopt when iconv refuses it.
std::optional<std::string> Iconv(const char* desde, const char* hacia, const std::string& entrada)
{
    iconv_t cd = iconv_open(hacia, desde);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string copia = entrada;
    std::string salida(entrada.size() * 4 + 8, '\0');
    char* in = copia.data();
    size_t inLeft = copia.size();
    char* out = salida.data();
    size_t outLeft = salida.size();
    const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return std::nullopt;
    salida.resize(salida.size() - outLeft);
    return salida;
}

std::string Byte(int b)
{
    return std::string(1, static_cast<char>(b));
}

} // namespace

TEST(PaginaCodigos, AllBytesOfBothPagesDecodeAsIconvDoes)
{
    // The five bytes glibc's CP1252 leaves undefined decode, as on Windows, to the C1 control
    // of the same number.
    const std::string libres = "\x81\x8D\x8F\x90\x9D";
    for (int b = 0; b < 256; ++b) {
        const auto ansi = Iconv("CP1252", "UTF-8", Byte(b));
        if (ansi) {
            EXPECT_EQ(AnsiAUtf8(Byte(b)), *ansi) << "1252 byte " << b;
        } else {
            ASSERT_NE(libres.find(static_cast<char>(b)), std::string::npos) << b;
            std::string c1 = {static_cast<char>(0xC2), static_cast<char>(b)};
            EXPECT_EQ(AnsiAUtf8(Byte(b)), c1);
        }
        const auto oem = Iconv("CP850", "UTF-8", Byte(b));
        ASSERT_TRUE(oem) << "850 byte " << b;
        EXPECT_EQ(OemAUtf8(Byte(b)), *oem) << "850 byte " << b;
    }
}

TEST(PaginaCodigos, EveryCharacterOfBothPagesEncodesBackToItsByte)
{
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos += static_cast<char>(b);
    EXPECT_EQ(Utf8AAnsi(AnsiAUtf8(todos)), todos);
    EXPECT_EQ(Utf8AOem(OemAUtf8(todos)), todos);
    for (int b = 0; b < 256; ++b) {
        const auto utf8 = Iconv("CP850", "UTF-8", Byte(b));
        EXPECT_EQ(Iconv("UTF-8", "CP850", *utf8), Utf8AOem(*utf8)) << b;
    }
}

TEST(PaginaCodigos, CharToOemAndBackMatchIconvWhereBothPagesHaveTheCharacter)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte = Byte(b);
        if (const auto oem = Iconv("CP1252", "CP850", byte))
            EXPECT_EQ(CharToOemA(byte), *oem) << "1252 byte " << b;
        else // no 850 byte: a best fit that is plain ASCII
            EXPECT_LT(static_cast<unsigned char>(CharToOemA(byte)[0]), 0x80) << "1252 byte " << b;
        if (const auto ansi = Iconv("CP850", "CP1252", byte))
            EXPECT_EQ(OemToCharA(byte), *ansi) << "850 byte " << b;
        else
            EXPECT_LT(static_cast<unsigned char>(OemToCharA(byte)[0]), 0x80) << "850 byte " << b;
    }
}

TEST(PaginaCodigos, BestFitGivesTheBaseLetterOrAsciiLookAlike)
{
    struct Caso {
        const char* ansi;
        const char* oem;
    };
    // Š Ž š ž Ÿ Œ œ ‘ ’ “ ” – — … ‰ € (the euro is not in 850)
    const Caso casos1252[] = {{"\x8A", "S"}, {"\x8E", "Z"},  {"\x9A", "s"},  {"\x9E", "z"},
                              {"\x9F", "Y"}, {"\x8C", "O"},  {"\x9C", "o"},  {"\x91", "'"},
                              {"\x92", "'"}, {"\x93", "\""}, {"\x94", "\""}, {"\x96", "-"},
                              {"\x97", "-"}, {"\x85", "."},  {"\x89", "%"},  {"\x80", "?"}};
    for (const auto& c : casos1252)
        EXPECT_EQ(CharToOemA(c.ansi), c.oem) << c.ansi;
    // ─ │ ┼ ═ ║ ╬ ░ ı ‗
    const Caso casos850[] = {{"\xC4", "-"}, {"\xB3", "|"}, {"\xC5", "+"}, {"\xCD", "-"}, {"\xBA", "|"},
                             {"\xCE", "+"}, {"\xB0", "?"}, {"\xD5", "i"}, {"\xF2", "_"}};
    for (const auto& c : casos850)
        EXPECT_EQ(OemToCharA(c.ansi), c.oem) << c.ansi;
    // Ñ Ç Á keep their letters both ways, byte for byte.
    EXPECT_EQ(CharToOemA("\xD1\xC7\xC1"), "\xA5\x80\xB5");
    EXPECT_EQ(OemToCharA("\xA5\x80\xB5"), "\xD1\xC7\xC1");
}

TEST(PaginaCodigos, CharacterWithoutByteIsRefusedAndNamed)
{
    struct Caso {
        std::string texto;
        std::string sinAnsi;
        std::string sinOem;
    };
    const Caso casos[] = {
        {"ÑÇÁ abc", "", ""},
        {"precio 5€", "", "€"},   // 1252 has the euro, 850 has not
        {"caja ╬ y Ā", "╬", "Ā"}, // box drawing only in 850; Ā in neither
        {"Š", "", "Š"},
        {"日本", "日", "日"},
        {std::string("a\xFF"
                     "b"),
         "\xEF\xBF\xBD", "\xEF\xBF\xBD"}, // malformed UTF-8
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PrimerCaracterSinAnsi(c.texto), c.sinAnsi) << c.texto;
        EXPECT_EQ(PrimerCaracterSinOem(c.texto), c.sinOem) << c.texto;
        EXPECT_EQ(Utf8AAnsi(c.texto).has_value(), c.sinAnsi.empty()) << c.texto;
        EXPECT_EQ(Utf8AOem(c.texto).has_value(), c.sinOem.empty()) << c.texto;
    }
    EXPECT_EQ(Utf8AAnsi("Ā€x", '?'), "?\x80x");
    EXPECT_EQ(Utf8AOem("Ā€x", '_'), "__x");
    EXPECT_EQ(Utf8AAnsi(std::string_view("\xE2\x82", 2), '?'), "??"); // cut sequence
}

TEST(PaginaCodigos, StrayBytesAreRefusedOrReplacedOneForOne)
{
    // Each stray byte is one character with no byte in either page: the conversion refuses the
    // text, or gives one substitute per character, so widths counted by Len still hold.
    const std::string casos[] = {"\xd5",
                                 "a\xc3",
                                 "\xe2\x82",
                                 "\xc0\xaf"
                                 "b",
                                 "\xed\xa0\x80",
                                 "Ñ\x80Ç\xf5",
                                 "\xf0\x9f\x98",
                                 "é\xa9\xa9"};
    for (const std::string& s : casos) {
        EXPECT_FALSE(Utf8AAnsi(s)) << s;
        EXPECT_FALSE(Utf8AOem(s)) << s;
        EXPECT_EQ(static_cast<long>(Utf8AAnsi(s, '?').size()), Len(s)) << s;
        EXPECT_EQ(static_cast<long>(Utf8AOem(s, '?').size()), Len(s)) << s;
        EXPECT_EQ(PrimerCaracterSinAnsi(s), "\xEF\xBF\xBD") << s;
    }
    EXPECT_EQ(Utf8AAnsi("Ñ\x80Ç\xf5", '?'), "\xD1?\xC7?");
}
