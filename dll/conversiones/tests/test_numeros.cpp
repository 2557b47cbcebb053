// Number parts, rounding half away from zero and thousands separators, up to the limits of
// the currency range.
#include "dll/conversiones/FuncConversionYColecciones.h"

#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

using namespace conversiones;
using plataforma::Grabador;

namespace
{
// Checks splitting, building, rounding and grouping of numbers at the exact limits of the currency
// type, from -922337203685477.5808 to 922337203685477.5807. Expected amounts come from text, so no
// floating point enters the comparisons. Successful cases must leave the shared notice record
// empty, and out-of-range cases must add exactly one notice and clear the flag, which is why the
// record is emptied before each test and each failing case.
Currency C(const char* t)
{
    return *Currency::desdeTexto(t);
}

class ConversionesNumeros : public ::testing::Test
{
  protected:
    void SetUp() override { Grabador().Limpiar(); }
};
} // namespace

TEST_F(ConversionesNumeros, SeparatorsOfAFreshModuleAreCommaAndFullStop)
{
    // The thousands test below passes no separator and expects full stops, so it relies on this
    // default.
    EXPECT_EQ(strSeparadorDecimal(), ",");
    EXPECT_EQ(strSeparadorMiles(), ".");
}

TEST_F(ConversionesNumeros, SplittingANumberTextIntoSignIntegerAndDecimals)
{
    // The first comma splits the number and later ones are dropped, so "1,2,3" gives "1" and "23".
    // Excess decimals are cut, not rounded: "34567" becomes "3456". Only a leading minus counts,
    // and a positive number has an empty sign.
    struct Caso {
        const char* texto;
        const char* signo;
        const char* entero;
        const char* decimales;
    } casos[] = {
        {"  -1.234,56  ", "-", "1234", "56"},
        {"+12", "", "12", "0"},
        {"", "", "0", "0"},
        {"1,2,3", "", "1", "23"},
        {"12,34567", "", "12", "3456"},
        {"abc", "", "0", "0"},
        {"12-", "", "12", "0"},
        {"Ñ1Ç2,Á5", "", "12", "5"},
    };
    for (const auto& c : casos) {
        // The filler "x" shows up any part that the call leaves unwritten.
        std::string s = "x", e = "x", d = "x";
        voidSepararNumeroEnPartes(c.texto, ",", s, e, d, 4);
        EXPECT_EQ(s, c.signo) << c.texto;
        EXPECT_EQ(e, c.entero) << c.texto;
        EXPECT_EQ(d, c.decimales) << c.texto;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(ConversionesNumeros, BuildingAnAmountFromItsParts)
{
    // Decimals count by position, so "05" means five hundredths. Leading zeros do not count
    // towards the range. Exact halves go to the even fourth decimal: 1.00005 becomes 1 and 1.00015
    // becomes 1.0002, unlike curRedondear, which rounds them away from zero.
    struct Caso {
        const char* signo;
        const char* entero;
        const char* decimales;
        const char* esperado;
    } casos[] = {
        {"-", "12", "05", "-12.05"},
        {"", "", "", "0"},
        {"", "922337203685477", "5807", "922337203685477.5807"},
        {"-", "922337203685477", "5808", "-922337203685477.5808"},
        {"", "000000000000000000012", "5", "12.5"},
        {"", "1", "00005", "1"}, // halves to even beyond the fourth decimal
        {"", "1", "00015", "1.0002"},
        {"", "922337203685477", "58065", "922337203685477.5806"}, // even neighbour at the top
    };
    for (const auto& c : casos) {
        bool ok = false;
        EXPECT_EQ(curFormarCurrency(c.signo, c.entero, c.decimales, &ok), C(c.esperado)) << c.entero;
        EXPECT_TRUE(ok);
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(ConversionesNumeros, AnAmountBeyondTheRangeIsRefusedNotKeptAsItsDecimals)
{
    // Paired by index with the decimals below. The second pair, ending in .5808, fits only as a
    // negative amount; the third is too large by its whole part alone.
    const char* enteros[] = {"9999999999999999", "922337203685477", "922337203685478", "922337203685477"};
    const char* decimales[] = {"5", "5808", "0", "58075"}; // the last rounds to the even .5808
    for (int i = 0; i < 4; ++i) {
        Grabador().Limpiar();
        bool ok = true;
        const Currency c = curFormarCurrency("", enteros[i], decimales[i], &ok);
        EXPECT_FALSE(ok) << enteros[i];
        EXPECT_EQ(c, Currency()) << "never its decimal part alone";
        ASSERT_EQ(Grabador().Avisos().size(), 1u);
        EXPECT_EQ(Grabador().Avisos()[0].texto, "Importe demasiado grande");
        EXPECT_EQ(Grabador().Avisos()[0].titulo, "");
        EXPECT_EQ(Grabador().Avisos()[0].botones, plataforma::vbInformation);
    }
}

TEST_F(ConversionesNumeros, RoundingHalfAwayFromZeroDecidedByTheFirstDroppedDigit)
{
    // Only the first dropped digit decides. 2.3449 to two decimals looks at the second 4 and gives
    // 2.34; rounding in two stages would pass through 2.345 and give 2.35.
    struct Caso {
        const char* importe;
        int16_t decimales;
        const char* esperado;
    } casos[] = {
        {"2.345", 2, "2.35"},
        {"-2.345", 2, "-2.35"},
        {"2.3449", 2, "2.34"},
        {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},
        {"0.4999", 0, "0"},
        {"1.005", 2, "1.01"},
        {"1.0049", 2, "1"},
        {"1.23456", 9, "1.2346"}, // 9 decimals count as 4
        {"1.5", -1, "2"},         // -1 counts as 0
        {"0", 2, "0"},
        {"922337203685477.5807", 4, "922337203685477.5807"},
        {"922337203685477.5807", 2, "922337203685477.58"},
        {"-922337203685477.5808", 2, "-922337203685477.58"},
        {"922337203685477.4999", 0, "922337203685477"},
    };
    for (const auto& c : casos) {
        bool ok = false;
        EXPECT_EQ(curRedondear(C(c.importe), c.decimales, &ok), C(c.esperado))
            << c.importe << " " << c.decimales;
        EXPECT_TRUE(ok);
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(ConversionesNumeros, RoundingThatLeavesTheRangeIsReportedAndFlagged)
{
    // Each limit leaves the range when rounded away from zero: .5807 to three decimals becomes
    // .581, and to none it adds a whole unit.
    const char* importes[] = {"922337203685477.5807", "922337203685477.5807", "-922337203685477.5808",
                              "-922337203685477.5808"};
    const int16_t decimales[] = {0, 3, 3, 0};
    for (int i = 0; i < 4; ++i) {
        Grabador().Limpiar();
        bool ok = true;
        // The amount comes back as it was, whereas curFormarCurrency answers zero when it refuses,
        // so the flag must be read differently for each.
        EXPECT_EQ(curRedondear(C(importes[i]), decimales[i], &ok), C(importes[i])) << "unrounded, never 0";
        EXPECT_FALSE(ok);
        ASSERT_EQ(Grabador().Avisos().size(), 1u);
        EXPECT_EQ(Grabador().Avisos()[0].titulo, "Redondear");
    }
}

TEST_F(ConversionesNumeros, ThousandsSeparatorsGoBetweenGroupsAndTheMinusBehind)
{
    // Groups of three are counted from the right, in characters. A plus is dropped and a minus
    // moves to the end: "-1234567" gives "1.234.567-", while strCurrencyVAL_PAN keeps it in front.
    struct Caso {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"", ""},
        {"+1000", "1.000"},
        {"-100", "100-"},
        {"1000000", "1.000.000"},
        {"123", "123"},
        {"-1234567", "1.234.567-"},
        {" 12345 ", "12.345"},
        {"ÑÇÁÑ", "Ñ.ÇÁÑ"},
        {"922337203685477", "922.337.203.685.477"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(strPonerSeparadoresMiles(c.texto), c.esperado) << c.texto;
}

TEST_F(ConversionesNumeros, OnlyDigitsTest)
{
    EXPECT_TRUE(booSoloDigitos("0012"));
    // An empty text passes, so this test alone does not prove that there is a number.
    EXPECT_TRUE(booSoloDigitos(""));
    EXPECT_FALSE(booSoloDigitos("12a"));
    EXPECT_FALSE(booSoloDigitos("1,5"));
    EXPECT_FALSE(booSoloDigitos("１２")); // full-width digits are not digits
}
