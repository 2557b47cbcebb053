// Conversions between the database, memory, screen and record-file forms: the worked examples,
// refusal of input that does not convert, and round trips of screen texts.
#include "dll/conversiones/FuncConversionYColecciones.h"

#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <unistd.h>

using namespace conversiones;
using plataforma::Grabador;

namespace
{
// Runs the conversions over tables of worked examples, random round trips and an independent
// Python calculation. Expected amounts are full-stop texts turned into Currency by the helper
// below, which dereferences the parse result, so each literal must be a valid amount. Message
// boxes are read back from the recorder that Grabador() returns. Tests that expect several
// failures clear it before each case, so that the box of one case cannot satisfy the check of the
// next.
Currency C(const char* t)
{
    return *Currency::desdeTexto(t);
}

// The recorder is shared by the tests, so each one starts by emptying it; otherwise a box left by
// an earlier test would break the checks that no box was shown.
class ConversionesCapas : public ::testing::Test
{
  protected:
    void SetUp() override { Grabador().Limpiar(); }
    // Answers "-" when nothing was recorded, so that a missing box fails the comparison instead of
    // calling back() on an empty list.
    static std::string UltimoTitulo()
    {
        return Grabador().Avisos().empty() ? "-" : Grabador().Avisos().back().titulo;
    }
};
} // namespace

TEST_F(ConversionesCapas, ScreenAmountTextToCurrency)
{
    struct Caso {
        const char* texto;
        int32_t decimales;
        const char* esperado;
    } casos[] = {
        {"1.234,567", 2, "1234.57"},
        {"-0,005", 2, "-0.01"},
        {"12.5", 2, "125"}, // the full stop is a thousands separator on screen
        {"12,345", 2, "12.35"},
        {"-12,345", 2, "-12.35"},
        {"", 2, "0"},
        {"   ", 2, "0"},
        {"+7,5", 0, "8"},
        {"1,23456", 9, "1.2345"}, // four decimal digits kept, not rounded
        {"922.337.203.685.477,5807", 4, "922337203685477.5807"},
        {"-922.337.203.685.477,5808", 4, "-922337203685477.5808"},
    };
    for (const auto& c : casos) {
        // Starts as the opposite of the expected flag, so the check also proves that the function
        // writes it. Empty and blank texts are expected to succeed as zero.
        bool ok = false;
        EXPECT_EQ(curImportePAN_MEM(c.texto, c.decimales, &ok), C(c.esperado)) << c.texto;
        EXPECT_TRUE(ok) << c.texto;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(ConversionesCapas, ScreenAmountThatIsNoNumberOrTooLargeIsReported)
{
    // Two texts without digits, one amount just above the largest, 922337203685477.5807, and that
    // largest amount itself. The last is readable, but rounding it to 0 decimals gives
    // 922337203685478, which no longer fits.
    const char* textos[] = {"abc", "ÑÇÁ", "922.337.203.685.478", "922.337.203.685.477,5807"};
    const int32_t decimales[] = {2, 2, 2, 0};
    // The bound must follow the length of both arrays, which are paired by index.
    for (int i = 0; i < 4; ++i) {
        Grabador().Limpiar();
        bool ok = true;
        EXPECT_EQ(curImportePAN_MEM(textos[i], decimales[i], &ok), Currency()) << textos[i];
        EXPECT_FALSE(ok) << textos[i];
        EXPECT_FALSE(Grabador().Avisos().empty()) << textos[i] << ": never a silent zero";
    }
}

TEST_F(ConversionesCapas, CurrencyToScreenText)
{
    // Blanking applies to an exact zero, not to an amount that rounds to zero: "0" gives "" but
    // "0.004" gives "0,00", and "-0.004" loses its sign. Currency holds ten-thousandths, so
    // "1.23456" is already 1.2346 when the conversion sees it, and asking for 7 decimals still
    // shows four.
    struct Caso {
        const char* importe;
        bool miles;
        int16_t decimales;
        bool cero;
        const char* esperado;
    } casos[] = {
        {"1234567.891", true, 2, false, "1.234.567,89"},
        {"-1234.5", true, 2, false, "-1.234,50"},
        {"0", true, 2, false, ""},
        {"0", false, 2, true, "0,00"},
        {"0.004", false, 2, false, "0,00"},
        {"-0.004", false, 2, false, "0,00"},
        {"1.23456", false, 7, false, "1,2346"},
        {"1234.567", false, 2, false, "1234,57"},
        {"16", false, 0, false, "16"},
        {"2.345", false, 2, false, "2,35"},
        {"-2.345", false, 2, false, "-2,35"},
        {"922337203685477.5807", true, 4, false, "922.337.203.685.477,5807"},
        {"-922337203685477.5808", true, 4, false, "-922.337.203.685.477,5808"},
        {"-922337203685477.5808", false, 2, false, "-922337203685477,58"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(strImporteMEM_PAN(C(c.importe), c.miles, c.decimales, c.cero), c.esperado) << c.importe;
    EXPECT_TRUE(Grabador().Avisos().empty());
    // Rounding to whole units would need 922337203685478. The title checked next is the one
    // curRedondear gives its trapped failures, which shows where the box came from.
    EXPECT_EQ(strImporteMEM_PAN(C("922337203685477.5807"), true, 0, false), "") << "overflowing rounding";
    EXPECT_EQ(UltimoTitulo(), "Redondear");
}

TEST_F(ConversionesCapas, AmountsRoundTripBetweenScreenAndMemory)
{
    // The fixed seed makes a failing run repeatable.
    std::mt19937_64 azar(917);
    std::uniform_int_distribution<int64_t> todo(INT64_MIN, INT64_MAX);
    for (int i = 0; i < 2000; ++i) {
        const Currency importe = Currency::desdeDiezMilesimas(todo(azar));
        for (int16_t dec : {int16_t(4), int16_t(2)}) {
            // Rounded first, because a text with two decimals cannot bring back the other digits.
            // Neither 4 nor 2 decimals can leave the range: the largest amount ends in .5807 and
            // goes down to .58, and the smallest ends in .5808 and goes to .58 as well. Other
            // counts would need a guard, since 3 decimals overflow.
            const Currency redondeado = importe.redondearMitadLejosDeCero(dec);
            for (bool miles : {true, false}) {
                // Zero is shown here, so that it too has digits to read back.
                const std::string texto = strImporteMEM_PAN(redondeado, miles, dec, true);
                bool ok = false;
                ASSERT_EQ(curImportePAN_MEM(texto, dec, &ok), redondeado) << texto;
                ASSERT_TRUE(ok);
                // The other direction: reading the text and writing it again must reproduce it
                // character by character.
                ASSERT_EQ(strImporteMEM_PAN(curImportePAN_MEM(texto, dec), miles, dec, true), texto);
            }
        }
    }
}

TEST_F(ConversionesCapas, AmountTextsAgreeWithDecimalArithmeticOfPython)
{
    // An independent oracle: Python's decimal module, rounding half up on the magnitude.
    std::mt19937_64 azar(2003);
    // Seventeen nines in ten-thousandths, that is 9999999999999.9999 at most, well inside the
    // currency range, so rounding never overflows here.
    std::uniform_int_distribution<int64_t> todo(-99999999999999999, 99999999999999999);
    std::vector<Currency> importes;
    std::string entrada;
    for (int i = 0; i < 300; ++i) {
        importes.push_back(Currency::desdeDiezMilesimas(todo(azar)));
        entrada += importes.back().aTexto('.') + "\n";
    }
    // Python groups as "1,234.50". The underscore holds the place of the commas while the full
    // stop becomes a comma, since swapping the two directly would mix them up. An amount of
    // exactly zero prints an empty line, which matches the blank zero of the screen form.
    const std::string script =
        "import sys, decimal\n"
        "for l in sys.stdin.read().split():\n"
        "  d = decimal.Decimal(l).quantize(decimal.Decimal('0.01'), rounding=decimal.ROUND_HALF_UP)\n"
        "  s = '{:,.2f}'.format(d).replace(',', '_').replace('.', ',').replace('_', '.')\n"
        "  print('' if decimal.Decimal(l) == 0 else s)\n";
    // One process handles the whole list, with one amount on each input line.
    const pruebas::SalidaOrden oraculo = pruebas::Python({"-c", script}, entrada);
    ASSERT_TRUE(oraculo.ok()) << oraculo.errores;
    std::istringstream lineas(oraculo.salida);
    for (const Currency& c : importes) {
        std::string esperado;
        // Answers are matched by position. The script prints one line for each amount, even an
        // empty one, so the two lists stay in step.
        ASSERT_TRUE(std::getline(lineas, esperado));
        EXPECT_EQ(strImporteMEM_PAN(c, true, 2, false), esperado) << c.aTexto('.');
        // The record-file form is derived from the same answer. The grouping stops must go before
        // the comma becomes a full stop, or the decimal point would be removed too: "1.234,50" to
        // "1234,50" to "1234.50".
        EXPECT_EQ(strImporteMEM_FIC(c, 2),
                  plataforma::Replace(plataforma::Replace(esperado, ".", ""), ",", "."))
            << c.aTexto('.');
    }
}

TEST_F(ConversionesCapas, WholeNumbersRoundTripWithThousandsSeparators)
{
    // Includes both limits. INT32_MIN matters because its magnitude, 2147483648, does not fit a
    // positive int32_t, and its text carries the minus at the end.
    const int32_t valores[] = {0, 7, -7, 999, 1000, -1000, 1234567, -1234567, INT32_MAX, INT32_MIN};
    for (int32_t v : valores) {
        const std::string texto = strEnteroLNG_PAN(v, 0, true, true, false, false, false);
        bool ok = false;
        EXPECT_EQ(lngEnteroPAN_MEM(texto, &ok), v) << texto;
        EXPECT_TRUE(ok) << texto;
        // A separate copy, because the dispatcher trims its argument in place.
        std::string pantalla = texto;
        EXPECT_EQ(varValorPAN_MEM(pantalla, "LNG", 0, 0, "", false, true), plataforma::Variant(v)) << texto;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(ConversionesCapas, ScreenTextToLong)
{
    // Halves go to even, so "2.5" gives 2 and "3.5" gives 4. A full stop followed by exactly three
    // digits is grouping ("-1.234" is -1234), while in "2.5" and "12.3456" it is a decimal point.
    // A minus is accepted at either end, and an empty text is zero without a box.
    struct Caso {
        const char* texto;
        int32_t esperado;
    } casos[] = {
        {"12abc", 12},
        {"2.5", 2},
        {"3.5", 4},
        {"1.234.567", 1234567},
        {"1.234.567-", -1234567},
        {"123-", -123},
        {" 42 ", 42},
        {"-1.234", -1234},
        {"", 0},
        {"12.3456", 12},
    };
    for (const auto& c : casos) {
        bool ok = false;
        EXPECT_EQ(lngEnteroPAN_MEM(c.texto, &ok), c.esperado) << c.texto;
        EXPECT_TRUE(ok) << c.texto;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
    // Too many digits, no number at all, and a correctly grouped number above 2147483647.
    for (const char* malo : {"99999999999", "abc", "9.999.999.999"}) {
        Grabador().Limpiar();
        bool ok = true;
        EXPECT_EQ(lngEnteroPAN_MEM(malo, &ok), 0) << malo;
        EXPECT_FALSE(ok) << malo;
        EXPECT_EQ(UltimoTitulo(), "PAN->MEM (long)") << malo;
    }
}

TEST_F(ConversionesCapas, ScreenTextToMemoryByMemoryType)
{
    using plataforma::Variant;
    // The same "12.5" is 12.5 when puntoComa is set and 125 when it is not, as the full stop then
    // groups. Without signo a negative number becomes 0 with no message. Type and format names
    // ignore case, and the type also ignores blanks around it. The invalid date with length 0
    // passes as plain text, whereas the refusal test below gives length 10 and has such dates
    // turned down.
    struct Caso {
        const char* texto;
        const char* tipo;
        int32_t longitud;
        const char* formato;
        bool puntoComa;
        bool signo;
        Variant esperado;
        // What the caller's own string holds afterwards: trimmed, and with the decimal comma put
        // in where puntoComa applied. Cutting to the length and normalising dates or times affect
        // only the answer.
        const char* textoDespues;
    } casos[] = {
        {" 12.5 ", "CUR", 0, "", true, true, Variant(C("12.5")), "12,5"},
        {"12.5", "cur ", 0, "", false, true, Variant(C("125")), "12.5"},
        {"-3", "CUR", 0, "", false, false, Variant(Currency()), "-3"},
        {"-3", "LNG", 0, "", false, false, Variant(int32_t{0}), "-3"},
        {"-3", "LNG", 0, "", false, true, Variant(int32_t{-3}), "-3"},
        {"s", "BOO", 0, "", false, true, Variant(true), "s"},
        {"S", "BOO", 0, "", false, true, Variant(true), "S"},
        {"N", "BOO", 0, "", false, true, Variant(false), "N"},
        {"", "BOO", 0, "", false, true, Variant(false), ""},
        {" ÑÇÁ ", "STR", 0, "", false, true, Variant("ÑÇÁ"), "ÑÇÁ"},
        {"ÑÇÁÑÇÁ", "STR", 3, "", false, true, Variant("ÑÇÁ"), "ÑÇÁÑÇÁ"},
        {"1/2/03", "STR", 10, "FECHA", false, true, Variant("01/02/2003"), "1/2/03"},
        {"9:5", "STR", 8, "hora", false, true, Variant("09:05:00"), "9:5"},
        {"32/01/2003", "STR", 0, "FECHA", false, true, Variant("32/01/2003"), "32/01/2003"},
    };
    for (const auto& c : casos) {
        std::string texto = c.texto;
        EXPECT_EQ(varValorPAN_MEM(texto, c.tipo, c.longitud, 2, c.formato, c.puntoComa, c.signo), c.esperado)
            << c.texto << " " << c.tipo;
        EXPECT_EQ(texto, c.textoDespues) << c.texto;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(ConversionesCapas, ScreenTextThatDoesNotConvertIsRefusedWithAMessage)
{
    // The texts fail for different reasons: no number, an amount or long out of range, a Boolean
    // other than the accepted letters, and dates or times that do not exist (2003 is no leap
    // year).
    struct Caso {
        const char* texto;
        const char* tipo;
        int32_t longitud;
        const char* formato;
    } casos[] = {
        {"abc", "CUR", 0, ""},
        {"99.999.999.999.999.999", "CUR", 0, ""},
        {"abc", "LNG", 0, ""},
        {"99999999999", "LNG", 0, ""},
        {"SI", "BOO", 0, ""},
        {"X", "BOO", 0, ""},
        {"31/02/2003", "STR", 10, "FECHA"},
        {"29/02/2003", "STR", 10, "FECHA"},
        {"32-12-2003", "STR", 10, "FECHA"},
        {"24:00:00", "STR", 8, "HORA"},
    };
    for (const auto& c : casos) {
        Grabador().Limpiar();
        std::string texto = c.texto;
        // An empty Variant, not 0 or "", is what lets the caller tell a refusal from a valid
        // value.
        EXPECT_TRUE(varValorPAN_MEM(texto, c.tipo, c.longitud, 2, c.formato, false, true).IsEmpty())
            << c.texto << " " << c.tipo;
        EXPECT_FALSE(Grabador().Avisos().empty()) << c.texto;
    }
    Grabador().Limpiar();
    std::string texto = "x";
    // An unknown memory type behaves differently from a refusal: one box is shown, but the text
    // still comes back.
    EXPECT_EQ(varValorPAN_MEM(texto, "DBL", 0, 0, "", false, true), plataforma::Variant("x"));
    // ASSERT rather than EXPECT, because the next line indexes the list.
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].texto, "Variable de tipo no tratable 'DBL'");
}

TEST_F(ConversionesCapas, MemoryValueToScreenByItsOwnType)
{
    using plataforma::Variant;
    // Negative longs carry the minus at the end, unlike amounts, which carry it in front.
    EXPECT_EQ(strValorMEM_PAN(Variant(int32_t{-1234567}), 0, 0, false, false, true, "", false, false),
              "1.234.567-");
    EXPECT_EQ(strValorMEM_PAN(Variant(C("1234.5")), 0, 2, false, false, true, "", false, false), "1.234,50");
    // A text marked as code is filled with zeros on the left up to the length of 5.
    EXPECT_EQ(strValorMEM_PAN(Variant("42"), 5, 0, false, true, false, "", true, false), "00042");
    EXPECT_EQ(strValorMEM_PAN(Variant(true), 0, 0, false, false, false, "", false, false), "S");
    EXPECT_EQ(strValorMEM_PAN(Variant(false), 0, 0, false, false, false, "", false, false), "N");
    EXPECT_TRUE(Grabador().Avisos().empty());
    // A double is none of the handled types, so the answer is "" after one box, whose text gives
    // the type as a number instead of a word.
    EXPECT_EQ(strValorMEM_PAN(Variant(1.5), 0, 0, false, false, false, "", false, false), "");
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].texto, "Variable de tipo no tratable '5'");
}

TEST_F(ConversionesCapas, LongToScreenAsNumberOrCode)
{
    // As a code, a long loses its sign (-42 becomes "00042") and is cut on the right when too long
    // (123456 at 4 becomes "1234"). Zero stays blank unless cero is set, even when filling is
    // asked for. A negative length switches off both filling and sign removal, so -5 stays "-5".
    struct Caso {
        int32_t valor;
        int32_t longitud;
        bool cero, miles, codigo, derecha, izquierda;
        const char* esperado;
    } casos[] = {
        {-1234567, 0, false, true, false, false, false, "1.234.567-"},
        {42, 5, false, false, true, false, true, "00042"},
        {42, 5, false, false, true, true, false, "42000"},
        {123456, 4, false, false, true, false, false, "1234"},
        {-42, 5, false, false, true, false, true, "00042"},
        {0, 3, false, false, true, false, true, ""},
        {0, 3, true, false, true, false, true, "000"},
        {-5, -2, false, false, true, false, true, "-5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(strEnteroLNG_PAN(c.valor, c.longitud, c.cero, c.miles, c.codigo, c.derecha, c.izquierda),
                  c.esperado)
            << c.valor;
}

TEST_F(ConversionesCapas, TextToScreenCutsAndFillsCodes)
{
    // Both fills use the three positions missing from the original "42", so the result has eight
    // characters, more than the length asked for.
    EXPECT_EQ(strTextoMEM_PAN("42", 5, "", true, true, true), "00042000");
    // Only codes made of digits are filled.
    EXPECT_EQ(strTextoMEM_PAN("A1", 5, "", true, false, true), "A1");
    // The cut at 10 leaves a blank at the end, which is then trimmed.
    EXPECT_EQ(strTextoMEM_PAN("ABCDEFGHI JK", 10, "", false, false, false), "ABCDEFGHI");
    // Four characters are kept; these letters take two bytes each in UTF-8, so a cut by bytes
    // would give half of them.
    EXPECT_EQ(strTextoMEM_PAN("ÑÇÁÑÇÁ", 4, "", false, false, false), "ÑÇÁÑ");
    EXPECT_EQ(strTextoMEM_PAN("010203", 10, "FECHA", false, false, false), "01/02/2003");
    // With length 0 the date format is not applied and the text is only trimmed.
    EXPECT_EQ(strTextoMEM_PAN(" 1/2/3 ", 0, "FECHA", false, false, false), "1/2/3");
    EXPECT_EQ(strTextoPAN_MEM("ÑÇÁÑÇÁ", 2, ""), "ÑÇ");
}

TEST_F(ConversionesCapas, DatesAreNormalisedAndOnlyRealCalendarDatesAccepted)
{
    // Two-digit years land in either century (03 is 2003, 99 is 1999), and a missing year counts
    // as 2000. Separators after the second are dropped, so the year of "1-2-3-4" is read from
    // "34". Leading zeros do no harm, words between the numbers do, and the year may reach 9999
    // but not 10000.
    struct Caso {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"1/2/03", "01/02/2003"},
        {"010203", "01/02/2003"},
        {"01022003", "01/02/2003"},
        {"31.12.99", "31/12/1999"},
        {"12/05", "12/05/2000"},
        {"32/01/2003", ""},
        {"01/13/2003", ""},
        {"1-2-3-4", "01/02/2034"},
        {"25/12/03", "25/12/2003"},
        {"29/02/2004", "29/02/2004"},
        {"29/02/2003", ""},
        {"31/02/2003", ""},
        {"31/04/2004", ""},
        {"  ", ""},
        {"0/1/2003", ""},
        {"31/12/9999", "31/12/9999"},
        {"1/1/10000", ""},
        {"5 de 3 de 2004", ""},
        {"5/3/2004", "05/03/2004"},
        {"1/1/0100", "01/01/0100"},
        {"0000000001/01/2003", "01/01/2003"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(strNormalizarFecha(c.texto), c.esperado) << c.texto;
    // An invalid date is answered with "" alone; showing a message is left to the caller.
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(ConversionesCapas, DatabaseTextsToMemory)
{
    EXPECT_EQ(strTextoBAS_MEM("2003-11-28", 0, "FEC"), "28/11/2003");
    EXPECT_EQ(strTextoBAS_MEM(" 2003-11-28 ", 0, " fec "), "28/11/2003");
    // The database form needs two digits for the day, unlike the looser screen form.
    EXPECT_EQ(strTextoBAS_MEM("2003-11-2", 0, "FEC"), "");
    EXPECT_EQ(strTextoBAS_MEM("2003-02-30", 0, "FEC"), "");
    // Trimmed, cut to four characters and trimmed again, since the cut ends on the blank after
    // "ÑÇÁ".
    EXPECT_EQ(strTextoBAS_MEM("  ÑÇÁ DE  ", 4, "TXT"), "ÑÇÁ");
    EXPECT_EQ(strTextoBAS_MEM("  ABC  ", 0, "TXT"), "ABC");
    // The text is cut before it is read, so the length drops digits instead of raising an error.
    EXPECT_EQ(lngEnteroBAS_MEM("12345", 3), 123);
    EXPECT_EQ(lngEnteroBAS_MEM("2.5", 0), 2);
    EXPECT_EQ(lngEnteroBAS_MEM("", 0), 0);
    EXPECT_TRUE(Grabador().Avisos().empty());
    bool ok = true;
    EXPECT_EQ(lngEnteroBAS_MEM("99999999999", 0, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(UltimoTitulo(), "(long) BAS -> MEM");
}

TEST_F(ConversionesCapas, TimesAreNormalised)
{
    // Missing seconds count as zero. The full stop separates dates but not times, so "13.45" is
    // refused. Further colons are dropped, which makes the seconds of "1:2:3:4" read as 34.
    struct Caso {
        const char* texto;
        const char* esperado;
    } casos[] = {{"9:5", "09:05:00"},    {"23:59:59", "23:59:59"}, {"24:00:00", ""}, {"13.45", ""}, {"", ""},
                 {"1:2:3:4", "01:02:34"}};
    for (const auto& c : casos)
        EXPECT_EQ(strNormalizarHora(c.texto), c.esperado) << c.texto;
}

TEST_F(ConversionesCapas, FullStopToCommaOnlyForALoneFullStop)
{
    EXPECT_EQ(strPuntoAComa("12.5"), "12,5");
    // Two full stops can only be grouping, so the text is left alone.
    EXPECT_EQ(strPuntoAComa("1.234.567"), "1.234.567");
    EXPECT_EQ(strPuntoAComa("1.234,5"), "1.234,5");
    EXPECT_EQ(strPuntoAComa("125"), "125");
}

TEST_F(ConversionesCapas, BooleansOnScreen)
{
    EXPECT_EQ(strLogicoMEM_PAN(true), "S");
    EXPECT_EQ(strLogicoMEM_PAN(false), "N");
    EXPECT_TRUE(plataforma::Variant(strLogicoPAN_MEM(" s ")).CBool());
    // Anything but "S" simply reads as false here, while varValorPAN_MEM refuses "SI" with a
    // message.
    EXPECT_FALSE(plataforma::Variant(strLogicoPAN_MEM("SI")).CBool());
}

TEST_F(ConversionesCapas, DatabaseAndFileFormsOfAmounts)
{
    // Both forms must give the same text. Halves move away from zero, so -0.5 becomes -1 and 12.5
    // becomes 13, not the even 12.
    struct Caso {
        const char* importe;
        int32_t decimales;
        const char* esperado;
    } casos[] = {
        {"1234.5", 2, "1234.50"},
        {"-0.5", 0, "-1"},
        {"0", 2, ""},
        {"1000000", 2, "1000000.00"},
        {"-0.005", 2, "-0.01"},
        {"12.5", 0, "13"},
        {"922337203685477.5807", 4, "922337203685477.5807"},
        {"-922337203685477.5808", 2, "-922337203685477.58"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(strImporteMEM_BAS(C(c.importe), c.decimales), c.esperado) << c.importe;
        EXPECT_EQ(strImporteMEM_FIC(C(c.importe), c.decimales), c.esperado) << c.importe;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
    // 40000 is above 32767, the most an int16_t count of decimals can hold. The failure is
    // reported under the title of this conversion, not under "Redondear".
    EXPECT_EQ(strImporteMEM_FIC(C("1"), 40000), "");
    EXPECT_EQ(UltimoTitulo(), "MEM->FIC (currency)");
}

TEST_F(ConversionesCapas, AmountsWhoseRoundingLeavesTheRangeAreFlaggedNotTakenForZero)
{
    // At 2 decimals .5807 goes down to .58 and fits, but at 3 it would become .581, above the
    // limit. The plain zero gives the same "" as a failure, so only the flag separates the two.
    struct Caso {
        const char* importe;
        int16_t decimales;
        bool correcto;
    } casos[] = {
        {"922337203685477.5807", 2, true},   {"-922337203685477.5808", 2, true},
        {"922337203685477.5807", 3, false},  {"922337203685477.5807", 0, false},
        {"-922337203685477.5808", 0, false}, {"0", 0, true},
    };
    for (const auto& c : casos) {
        Grabador().Limpiar();
        // Each flag starts out wrong on purpose, so a conversion that never writes it fails.
        bool pan = !c.correcto, bas = !c.correcto, fic = !c.correcto;
        const std::string textoPan = strImporteMEM_PAN(C(c.importe), true, c.decimales, false, &pan);
        const std::string textoBas = strImporteMEM_BAS(C(c.importe), c.decimales, &bas);
        const std::string textoFic = strImporteMEM_FIC(C(c.importe), c.decimales, &fic);
        EXPECT_EQ(pan, c.correcto) << c.importe << " " << c.decimales;
        EXPECT_EQ(bas, c.correcto) << c.importe << " " << c.decimales;
        EXPECT_EQ(fic, c.correcto) << c.importe << " " << c.decimales;
        EXPECT_EQ(Grabador().Avisos().empty(), c.correcto) << c.importe;
        if (!c.correcto) {
            EXPECT_EQ(textoPan, "");
            EXPECT_EQ(textoBas, "");
            EXPECT_EQ(textoFic, "");
        }
    }
}

TEST_F(ConversionesCapas, RemovingTheDecimalPointAndReversingDates)
{
    // A named variable is needed, because the function takes a non-const reference.
    std::string t = "1234.50";
    EXPECT_EQ(strQuitarPuntoDecimal(t), "123450");
    t = "12";
    // Without a full stop the answer is empty, not the text itself, so callers must pass a form
    // that has decimals.
    EXPECT_EQ(strQuitarPuntoDecimal(t), "");
    t = "-3.00";
    EXPECT_EQ(strQuitarPuntoDecimal(t), "-300");
    EXPECT_EQ(strInvertirFecha("  05032004 "), "20040305");
    // Seven characters: a day without its leading zero is not completed.
    EXPECT_EQ(strInvertirFecha("5032004"), "");
    // The pieces are "ÑÇ", "Á1" and "2345", put in reverse order. Only the length is checked, not
    // that the characters are digits.
    EXPECT_EQ(strInvertirFecha("ÑÇÁ12345"), "2345Á1ÑÇ"); // characters, not bytes
}

TEST_F(ConversionesCapas, DatePartsAndDashedDateFormatting)
{
    // Taking a date apart does not validate it: "ab" gives day 0, month 0 and the default year
    // 2000. Two-digit years turn between 34 (2034) and 51 (1951), while the four digits of "0100"
    // are kept as year 100.
    struct Caso {
        const char* texto;
        int32_t dia, mes, anio;
    } casos[] = {{"010203", 1, 2, 2003}, {"01022003", 1, 2, 2003}, {"31.12.99", 31, 12, 1999},
                 {"12/05", 12, 5, 2000}, {"1-2-3-4", 1, 2, 2034},  {"ab", 0, 0, 2000},
                 {"7/8/51", 7, 8, 1951}, {"7/8/0100", 7, 8, 100}};
    for (const auto& c : casos) {
        // No case expects -1, so a part left unwritten shows up.
        int32_t d = -1, m = -1, a = -1;
        voidDescomponerFecha(c.texto, d, m, a);
        EXPECT_EQ(d, c.dia) << c.texto;
        EXPECT_EQ(m, c.mes) << c.texto;
        EXPECT_EQ(a, c.anio) << c.texto;
    }
    EXPECT_EQ(strFormatearFecha("5/3/2004"), "05-03-2004");
    EXPECT_EQ(strFormatearFecha("31/02/2003"), "31/02/2003") << "no real date: left as it is";
    EXPECT_EQ(strFormatearFecha("hola"), "hola");
    int32_t h = -1, mi = -1, se = -1;
    voidDescomponerHora("9:5", h, mi, se);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(mi, 5);
    EXPECT_EQ(se, 0);
}

TEST_F(ConversionesCapas, ScreenAmountsThroughTheDispatcherRoundTrip)
{
    // The amounts have at most two decimals, so writing them with two loses nothing.
    const char* importes[] = {"0.01", "-0.01", "1234567.89", "-922337203685477.58", "922337203685477.58",
                              "1000"};
    for (const char* t : importes) {
        const Currency v = C(t);
        const std::string pantalla =
            strValorMEM_PAN(plataforma::Variant(v), 0, 2, true, false, true, "", false, false);
        std::string texto = pantalla;
        // Called with puntoComa set: "1.000,00" already has a comma, so its full stop must stay a
        // grouping mark.
        EXPECT_EQ(varValorPAN_MEM(texto, "CUR", 0, 2, "", true, true), plataforma::Variant(v)) << pantalla;
        EXPECT_EQ(texto, pantalla) << "a grouped amount is not taken for a lone decimal point";
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

// The plain form the database keeps and every other form read as whole numbers agree with the
// runtime's reading of the text cut to its length.
TEST_F(ConversionesCapas, WholeNumbersFromTheDatabaseInEveryForm)
{
    // The length counts characters after trimming, the sign included: "-0012" cut to 4 is "-001",
    // hence -1, and " 7 " with length 1 is still 7. Exponents are read ("1e3" is 1000), but a
    // digit outside ASCII is not taken as a number.
    struct Caso {
        const char* texto;
        int32_t longitud;
        int32_t esperado;
    } casos[] = {
        {"12", 4, 12},
        {"-0012", 5, -12},
        {"-0012", 4, -1},
        {"0", 0, 0},
        {"-0", 0, 0},
        {"007", 0, 7},
        {" 7 ", 1, 7},
        {"999999999", 0, 999999999},
        {"-999999999", 10, -999999999},
        {"1234567890", 0, 1234567890},
        {"+5", 0, 5},
        {"12345", 3, 123},
        {"2004", 4, 2004},
        {"-", 0, 0},
        {"1e3", 0, 1000},
        {"٣", 0, 0},
    };
    for (const auto& c : casos) {
        bool ok = false;
        EXPECT_EQ(lngEnteroBAS_MEM(c.texto, c.longitud, &ok), c.esperado) << c.texto << " " << c.longitud;
        // For "-" and the non-ASCII digit only the value 0 is fixed; the flag may be either.
        EXPECT_TRUE(ok || std::string(c.texto) == "-" || std::string(c.texto) == "٣") << c.texto;
    }
}
