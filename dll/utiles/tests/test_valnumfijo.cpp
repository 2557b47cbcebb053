// Fixed taxpayer numbers: control letter from the digit sums, zero-filling, type character.
#include "dll/utiles/clsValNumFijo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each row sets the filling option, stores a text and checks the held form, the verdicts and the
// computed parts.
TEST(UtilesValNumFijo, WorkedExamples)
{
    struct Caso {
        std::string texto;
        bool autoFormato;
        std::string held;
        bool fmt, val;
        int error;
        std::string letra, tipo;
    };
    // For 1234567 the sums are 25 and 18, and 2518 modulo 23 is 11, which gives L. Filling turns
    // "123u" into 0000123U and "a123u" into A0000123U, but "123" stays one character short and
    // gives error 2. Texts already too long are not filled.
    const std::vector<Caso> casos = {
        {"1234567L", false, "1234567L", true, true, 0, "L", ""},
        {"A1234567L", false, "A1234567L", true, true, 0, "L", "A"},
        {"1234567X", false, "1234567X", true, false, 0, "L", ""},
        {"0000000J", false, "0000000J", true, true, 0, "J", ""},
        {"9999999C", false, "9999999C", true, true, 0, "C", ""},
        {"123u", true, "0000123U", true, true, 0, "U", ""},
        {"a123u", true, "A0000123U", true, true, 0, "U", "A"},
        {"123", true, "0000123", false, false, 2, "", ""},
        {"12345678L", false, "12345678L", false, false, 1, "", ""},
        {"A12B4567L", false, "A12B4567L", false, false, 5, "", ""},
        // Any non-digit is a type; the last character need not be a letter.
        {"Ñ12345679", false, "Ñ12345679", true, false, 0, "L", "Ñ"},
        {" ñ1234567l ", false, "Ñ1234567L", true, true, 0, "L", "Ñ"},
        {"ÑÇÁ", false, "ÑÇÁ", false, false, 2, "", ""},
        {std::string(100000, '7'), true, std::string(100000, '7'), false, false, 1, "", ""},
        {"", true, "", false, false, 0, "", ""},
        {std::string("12345") + '\0' + "7L", false, std::string("12345") + '\0' + "7L", false, false, 5, "",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        utiles::clsValNumFijo v;
        bool af = c.autoFormato;
        // Must come before strValor, because filling takes place when the text is stored.
        v.booAutoFormato(af);
        v.strValor(c.texto);
        EXPECT_EQ(v.strValor(), c.held);
        EXPECT_EQ(v.booFmtCorrecto(), c.fmt);
        EXPECT_EQ(v.booValCorrecto(), c.val);
        // A wrong control letter leaves the error at 0; the codes stand for faults of form.
        EXPECT_EQ(v.intError(), c.error);
        // This is the letter the digits call for, not the one typed: 1234567X still reports L.
        EXPECT_EQ(v.strLetraControl(), c.letra);
        EXPECT_EQ(v.strTipo().CStr(), c.tipo);
    }
}

TEST(UtilesValNumFijo, EmptyTextKeepsTheLastTypeUntilTheNextAnalysis)
{
    utiles::clsValNumFijo v;
    v.strValor("A1234567L");
    // An empty text never reaches the step that clears the type, so the A of the previous text
    // remains while the letter and the flags read as empty.
    v.strValor("");
    EXPECT_EQ(v.strValor(), "");
    EXPECT_EQ(v.strLetraControl(), "");
    EXPECT_FALSE(v.booFmtCorrecto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strTipo().CStr(), "A");
    // Too short to be well formed, but the type is cleared before the analysis starts, so it ends
    // up empty even though the text begins with A.
    v.strValor("A12");
    EXPECT_EQ(v.strTipo().CStr(), "") << "cleared by the next analysis, not gated";
}

// Any character is a type character, but a stray byte is none: it counts among the eight
// characters after the type, so these nine are one too many.
TEST(UtilesValNumFijo, StrayByteIsNoTypeCharacter)
{
    // One is a continuation byte with nothing before it, the other a lead byte followed by a
    // digit. Neither forms a character.
    for (const std::string texto : {"\x9c" "1234567L", "\xc0" "1234567L"}) {
        SCOPED_TRACE(::testing::PrintToString(texto));
        utiles::clsValNumFijo v;
        v.strValor(texto);
        EXPECT_FALSE(v.booFmtCorrecto());
        EXPECT_EQ(v.intError(), 1);
        EXPECT_EQ(v.strTipo().CStr(), "");
    }
    // The contrast: a complete two-byte character in the same place is accepted as the type.
    utiles::clsValNumFijo v;
    v.strValor("Ñ1234567L");
    EXPECT_TRUE(v.booValCorrecto());
}
