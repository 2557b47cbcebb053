// Amount format routines rounded by currency code, the reading of a number text by its last
// non-digit, and the column alignment of selection lists.
#include "dll/conversiones/BFG_FOR.h"

#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

using namespace conversiones;
using plataforma::Currency;
using plataforma::Grabador;

namespace
{
// Compares conversion results with literal texts and amounts, covering rounding, carries, blanks,
// accented letters and the ends of the currency range. Expected amounts are built from text with a
// full stop, which must be one that desdeTexto accepts because its result is dereferenced at once.
// The routines report trouble in a notice record shared by the tests, so the fixture empties it
// before each one. Tests that count notices in a loop must also empty it on each turn.
Currency C(const char* t)
{
    return *Currency::desdeTexto(t);
}

class ConversionesFormatos : public ::testing::Test
{
  protected:
    void SetUp() override { Grabador().Limpiar(); }
};
} // namespace

TEST_F(ConversionesFormatos, DigitHelpers)
{
    EXPECT_EQ(strEliminarCaracteresNoNumericos("a1Ñ2,3"), "123");
    // With no digit left the answer is "0", not an empty text.
    EXPECT_EQ(strEliminarCaracteresNoNumericos("ÑÇÁ"), "0");
    EXPECT_EQ(strEliminarCerosIzquierda("0012"), "12");
    EXPECT_EQ(strEliminarCerosIzquierda("000"), "0");
    // An empty text stays empty here, while a text of zeros keeps one of them.
    EXPECT_EQ(strEliminarCerosIzquierda(""), "");
    EXPECT_EQ(strEliminarCerosDerecha("1200"), "12");
    EXPECT_EQ(strEliminarCerosDerecha("0"), "0");
    EXPECT_EQ(strCeroSiVacio("  "), "0");
    EXPECT_EQ(strCeroSiVacio(" 7 "), "7");
    EXPECT_EQ(lngPotencia(10, 3), 1000);
    EXPECT_EQ(lngPotencia(10, 0), 1);
    // The result is a whole number, so 10 to the power of -1, a tenth, comes out as 0.
    EXPECT_EQ(lngPotencia(10, -1), 0);
}

TEST_F(ConversionesFormatos, SplittingAtTheLastSeparator)
{
    // Decimals lose their trailing zeros and the whole part its leading ones: " + 007,250 " gives
    // "7" and "25". A missing sign is answered as "+", and a lone "-" keeps its sign over a zero.
    struct Caso {
        const char* texto;
        const char* separador;
        const char* signo;
        const char* entero;
        const char* decimales;
    } casos[] = {
        {"-1.234,50", ",", "-", "1234", "5"}, {"1.234", ",", "+", "1234", "0"}, {"-", ".", "-", "0", "0"},
        {"12,", ".", "+", "12", "0"},         {",5", ",", "+", "0", "5"},       {"", ",", "+", "0", "0"},
        {" + 007,250 ", ",", "+", "7", "25"},
    };
    for (const auto& c : casos) {
        std::string s, e, d;
        voidTrocearNumero(c.texto, s, e, d, c.separador);
        EXPECT_EQ(s, c.signo) << c.texto;
        EXPECT_EQ(e, c.entero) << c.texto;
        EXPECT_EQ(d, c.decimales) << c.texto;
    }
}

TEST_F(ConversionesFormatos, DatabaseFormOfAnyNumberText)
{
    // The last non-digit is taken as the decimal mark whatever it is, so "1.234.567" becomes
    // 1234.567 and "1.234" stays a fraction instead of turning into 1234. The Ñ of "12Ñ5" must
    // count as one mark although it takes several bytes. A zero drops its sign.
    struct Caso {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"1.234,50", "1234.5"}, {"-0,25", "-0.25"}, {"1.234", "1.234"}, {"1.234.567", "1234.567"},
        {"12", "12"},           {"", "0"},          {"   ", "0"},       {"+0", "0"},
        {"-0,00", "0"},         {"12a5", "12.5"},   {"1 234", "1.234"}, {"-", "0"},
        {"12Ñ5", "12.5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(strFormalizarValorBaseDatos(c.texto), c.esperado) << c.texto;
}

TEST_F(ConversionesFormatos, DecimalDigitsRoundedHalfUp)
{
    // The result carries its own whole digit. With "995" and 2 decimals, the dropped 5 raises 99
    // to 100, which gives "1" with no comma. Short digits are not padded: "5" gives "0,5".
    struct Caso {
        const char* digitos;
        int16_t n;
        const char* esperado;
    } casos[] = {{"345", 2, "0,35"}, {"344", 2, "0,34"}, {"995", 2, "1"}, {"5", 0, "1"},
                 {"49", 0, "0"},     {"5", 2, "0,5"},    {"0", 2, "0"},   {"", 2, "0"}};
    for (const auto& c : casos)
        EXPECT_EQ(strRedondearDecimales(c.digitos, c.n), c.esperado) << c.digitos << " " << c.n;
    EXPECT_TRUE(Grabador().Avisos().empty());
    // No digits together with no decimals is the reported case; the same empty text with 2
    // decimals passed quietly in the loop above.
    EXPECT_EQ(strRedondearDecimales("", 0), "0");
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].titulo,
              "Funciones generales de conversión de formatos:strRedondearDecimales");
}

TEST_F(ConversionesFormatos, AmountsFromPartsAndDatabaseTextByCurrencyCode)
{
    // Code "E" rounds to two decimals and "P" to whole units, so 12.345 becomes 12.35 or 12.
    EXPECT_EQ(curCrearCurrency("+", "12", "345", "E"), C("12.35"));
    EXPECT_EQ(curCrearCurrency("+", "12", "345", "P"), C("12"));
    EXPECT_EQ(curCrearCurrency("+", "12", "5", "P"), C("13"));
    // Rounding works on the magnitude and the carry reaches the whole part: 12.995 becomes 13,
    // then takes the minus.
    EXPECT_EQ(curCrearCurrency("-", "12", "995", "E"), C("-13"));
    struct Caso {
        const char* texto;
        const char* codigo;
        const char* esperado;
    } casos[] = {
        {"1234.567", "E", "1234.57"},
        {"1234.567", "P", "1235"},
        {"", "E", "0"},
        {"-0.005", "E", "-0.01"},
        {"922337203685477.58", "E", "922337203685477.58"},
        {"-922337203685477.58", "E", "-922337203685477.58"},
        {"922337203685477.5", "X", "922337203685478"} /* beyond the range: refused below */,
    };
    for (const auto& c : casos) {
        Grabador().Limpiar();
        // Starting from false proves that the call itself sets the flag on success.
        bool ok = false;
        const Currency v = curBAS_VAL(c.texto, c.codigo, &ok);
        // The "X" row is the refused one and its expected text is never compared. Rounding
        // 922337203685477.5 to a whole unit gives ...478, above the maximum of
        // 922337203685477.5807.
        if (std::string(c.codigo) == "X") {
            EXPECT_FALSE(ok);
            EXPECT_EQ(v, Currency());
            EXPECT_EQ(Grabador().Avisos().size(), 1u);
            continue;
        }
        EXPECT_TRUE(ok) << c.texto;
        EXPECT_EQ(v, C(c.esperado)) << c.texto;
    }
    bool ok = true;
    Grabador().Limpiar();
    // The whole part alone is out of range; the answer must be zero, since 0.50 would look like a
    // valid amount.
    EXPECT_EQ(curCrearCurrency("+", "99999999999999999", "5", "E", &ok), Currency())
        << "never its decimals alone";
    EXPECT_FALSE(ok);
    EXPECT_EQ(Grabador().Avisos().at(0).titulo,
              "Funciones generales de conversión de formatos:curCrearCurrency");
}

TEST_F(ConversionesFormatos, CurrencyToDatabaseAndScreenTexts)
{
    EXPECT_EQ(strCurrencyVAL_BAS(C("1234.5678"), "E"), "1234.57");
    EXPECT_EQ(strCurrencyVAL_BAS(C("1234.5678"), "P"), "1235");
    EXPECT_EQ(strCurrencyVAL_BAS(C("0"), "E"), "0");
    EXPECT_EQ(strCurrencyVAL_BAS(C("-0.005"), "E"), "-0.01");
    // Zero shows as an empty text on screen, and so does 0.001, which rounds to zero first. Code
    // "X" rounds to whole units yet still prints two decimals, as in "1.235,00".
    struct Caso {
        const char* importe;
        const char* codigo;
        const char* esperado;
    } casos[] = {
        {"1234.5", "E", "1.234,50"},
        {"-5", "P", "-5"},
        {"0", "E", ""},
        {"0.001", "E", ""},
        {"1000000", "E", "1.000.000,00"},
        {"1234.5678", "X", "1.235,00"},
        {"-922337203685477.58", "E", "-922.337.203.685.477,58"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(strCurrencyVAL_PAN(C(c.importe), c.codigo), c.esperado) << c.importe << " " << c.codigo;
    EXPECT_EQ(strCurrencyBAS_PAN("1234.567", "E"), "1.234,57");
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(ConversionesFormatos, ScreenTextFromPartsCutsDecimals)
{
    // Decimals are cut here, not rounded: "999" becomes "99", where rounding would have carried to
    // 13,00.
    EXPECT_EQ(StrValorPantalla("+", "12", "999", 2, false), "12,99");
    EXPECT_EQ(StrValorPantalla("-", "1234567", "5", 2, true), "-1.234.567,50");
    EXPECT_EQ(StrValorPantalla("-", "0", "0", 2, true), "");
    EXPECT_EQ(StrValorPantalla("-", "0012", "7", 0, true), "-12");
    // With no decimals shown, 0.7 is cut to zero and so displays as empty.
    EXPECT_EQ(StrValorPantalla("+", "0", "7", 0, true), "");
    EXPECT_EQ(strIncorporarSeparadoresDeMiles("1234567", "."), "1.234.567");
    EXPECT_EQ(strIncorporarSeparadoresDeMiles("123", "."), "123");
    // Groups are counted in characters; counting bytes would split the accented letters.
    EXPECT_EQ(strIncorporarSeparadoresDeMiles("ÑÇÁÑ", "."), "Ñ.ÇÁÑ");
}

TEST_F(ConversionesFormatos, JustifyingToAColumnWidth)
{
    // Code 12 centres, and the odd blank goes to the right: 5 spare places become 2 and 3. Code 10
    // aligns right and 11 left.
    EXPECT_EQ(varJustificar("AB", 12, 7).CStr(), "  AB   ");
    // A text wider than the column loses its end, even when aligned right.
    EXPECT_EQ(varJustificar("AB", 10, 1).CStr(), "A");
    EXPECT_EQ(varJustificar("ÑÇ", 10, 4).CStr(), "  ÑÇ");
    EXPECT_EQ(varJustificar(" ÑÇ ", 11, 4).CStr(), "ÑÇ  ");
    // An unlisted code returns the text without padding.
    EXPECT_EQ(varJustificar("AB", 99, 4).CStr(), "AB");
    EXPECT_EQ(varJustificar("ÑÇÁÑ", 11, 4).CStr(), "ÑÇÁÑ");
}
