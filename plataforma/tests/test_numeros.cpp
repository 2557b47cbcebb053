// Currency, Variant conversions and the number readers, with the runtime's rounding rules.
#include "plataforma/Currency.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"
#include "plataforma/Variant.h"

#include "NumeroDeError.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace plataforma;

namespace
{
// Pins down the values, texts and errors of Currency, Variant, Fecha, Format and the number
// readers, largely through tables of input and expected result. Failure shows in two ways: the
// readers that return an optional leave it empty, while conversions and arithmetic raise an error
// that NumeroDeError turns into its number, 0 meaning none. Many checks chain the types, from text
// to Variant to Currency or Fecha and back to text. The helper C dereferences its optional
// unchecked, so it is only for texts that are valid amounts.
Currency C(const char* t)
{
    return *Currency::desdeTexto(t);
}
} // namespace

TEST(Currency, TextRoundTripsExactlyUpToTheLimits)
{
    // An amount is a count of ten-thousandths with the limits of a signed 64-bit integer. The
    // largest count, 9223372036854775807, reads 922337203685477.5807, and the negative side
    // reaches one unit further.
    const char* casos[] = {"0",
                           "1",
                           "-1",
                           "0.0001",
                           "-0.0001",
                           "12.5",
                           "922337203685477.5807",
                           "-922337203685477.5808",
                           "123456789012.3456"};
    for (const char* t : casos)
        EXPECT_EQ(C(t).aTexto('.'), t) << t;
    // One unit above the maximum. The reader answers with an empty optional here, not with an
    // overflow error.
    EXPECT_FALSE(Currency::desdeTexto("922337203685477.5808"));
    EXPECT_FALSE(Currency::desdeTexto("12a"));
    EXPECT_FALSE(Currency::desdeTexto(""));
    EXPECT_EQ(C("1.00005").aTexto(), "1"); // halves to even at the fifth decimal
    // In ten-thousandths this is 10001.5, whose even neighbour is 10002; the line above is 10000.5
    // and goes down to 10000.
    EXPECT_EQ(C("1.00015").aTexto(), "1.0002");
    EXPECT_EQ(Currency::desdeTexto("12,5", ',')->aTexto(','), "12,5");
}

TEST(Currency, NamedRoundingRules)
{
    // The last three fields are the same amount rounded half away from zero, rounded half to even,
    // and cut towards zero. For 2.345 at two decimals they are 2.35, 2.34 and 2.34. A result of
    // zero carries no minus sign, as -0.5 at no decimals shows.
    struct Caso {
        const char* valor;
        int dec;
        const char* lejos;
        const char* par;
        const char* trunc;
    } casos[] = {
        {"2.345", 2, "2.35", "2.34", "2.34"},
        {"-2.345", 2, "-2.35", "-2.34", "-2.34"},
        {"2.5", 0, "3", "2", "2"},
        {"3.5", 0, "4", "4", "3"},
        {"-0.5", 0, "-1", "0", "0"},
        {"1.2349", 3, "1.235", "1.235", "1.234"},
        {"922337203685477.5807", 4, "922337203685477.5807", "922337203685477.5807", "922337203685477.5807"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(C(c.valor).redondearMitadLejosDeCero(c.dec).aTexto(), c.lejos) << c.valor;
        EXPECT_EQ(C(c.valor).redondearMitadPar(c.dec).aTexto(), c.par) << c.valor;
        EXPECT_EQ(C(c.valor).truncar(c.dec).aTexto(), c.trunc) << c.valor;
    }
    // Rounding .5807 up to a whole unit would give 922337203685478, which is past the maximum.
    EXPECT_EQ(NumeroDeError([] { C("922337203685477.5807").redondearMitadLejosDeCero(0); }),
              errDesbordamiento);
}

TEST(Currency, OverflowIsAnErrorNeverAWrappedValue)
{
    const Currency max = Currency::desdeDiezMilesimas(Currency::MaxDiezMilesimas);
    EXPECT_EQ(NumeroDeError([&] { (void)(max + C("0.0001")); }), errDesbordamiento);
    // The minimum has no positive counterpart, since the negative side is one unit longer, so
    // negating it must fail.
    EXPECT_EQ(NumeroDeError([&] { (void)(-Currency::desdeDiezMilesimas(Currency::MinDiezMilesimas)); }),
              errDesbordamiento);
    EXPECT_EQ(NumeroDeError([] { Currency::desdeDouble(1e300); }), errDesbordamiento);
    // Exact binary halves of a ten-thousandth go to the even neighbour.
    EXPECT_EQ(Currency::desdeDouble(0.03125).diezMilesimas(), 312);
    // 0.09375 is exactly 937.5 ten-thousandths and goes up to 938, while 0.03125 is 312.5 and goes
    // down to 312. Both are exact in binary, so these are true halves.
    EXPECT_EQ(Currency::desdeDouble(0.09375).diezMilesimas(), 938);
    // The fixed text cuts the spare decimals; rounding would have given -12.35.
    EXPECT_EQ(C("-12.3456").aTextoFijo(2), "-12.34");
}

TEST(Numeros, RegionalReadersAndVal)
{
    // The regional form has a decimal comma and dots between thousands. Outer blanks, a trailing
    // minus and an exponent are accepted; a second comma or an exponent without digits is not.
    struct Caso {
        const char* texto;
        bool numerico;
        double valor;
    } casos[] = {
        {"12,5", true, 12.5}, {" -3 ", true, -3}, {"1.234,5", true, 1234.5}, {"5-", true, -5},
        {"1E3", true, 1000},  {"", false, 0},     {"abc", false, 0},         {"12,5,3", false, 0},
        {"ÑÇÁ", false, 0},    {"1e", false, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(IsNumeric(c.texto), c.numerico) << c.texto;
        // Only numeric rows may go on, because the optional is dereferenced without a check.
        if (c.numerico) {
            EXPECT_DOUBLE_EQ(*TextoANumero(c.texto), c.valor) << c.texto;
        }
    }
    // Val skips blanks even between digits and stops at the first character it cannot use, so this
    // reads 123.
    EXPECT_DOUBLE_EQ(Val(" 1 2 3abc"), 123);
    EXPECT_DOUBLE_EQ(Val("-12.5e2x"), -1250);
    EXPECT_DOUBLE_EQ(Val("&H1F"), 31);
    EXPECT_DOUBLE_EQ(Val("abc"), 0);
    // Unlike the regional readers, Val knows only the dot as decimal sign, so it stops at the
    // comma.
    EXPECT_DOUBLE_EQ(Val("12,5"), 12);
}

// Texts of digits and blanks alone are read without the general reading; every other text
// takes it. Either way the value is the one strtod gives for the digits with the blanks left
// out, exactly (amounts in cents are divided afterwards, so a bit lost would show).
TEST(Numeros, ValOfDigitsAloneIsTheNumberOfThoseDigits)
{
    // The lengths lie around fifteen and sixteen digits, with and without leading zeros, because a
    // double holds any fifteen-digit integer exactly. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold. A dot, letter or sign sends the text to the general reading.
    const std::vector<std::string> casos = {
        "",
        "   ",
        "0",
        "0000000000100",
        "0000000012345",
        " 1 2 3 ",
        "\t42\r\n",
        "999999999999999",
        "000000999999999999999",
        "1000000000000000",
        "9007199254740993",
        "12345678901234567890",
        "123456789012345.",
        "00001234x",
        "-0000123",
        "+77",
    };
    for (const auto& c : casos) {
        std::string cifras;
        // strtod would stop at an inner blank, reading " 1 2 3 " as 1, so the blanks are taken out
        // first.
        for (char ch : c)
            if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n')
                cifras += ch;
        const double esperado = cifras.empty() ? 0.0 : std::strtod(cifras.c_str(), nullptr);
        // Plain equality is deliberate: EXPECT_DOUBLE_EQ would let a difference in the last bits
        // pass.
        EXPECT_EQ(Val(c), esperado) << "'" << c << "'";
    }
}

TEST(Numeros, WholeNumberConversionsRoundHalvesToEven)
{
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    // The range applies to the rounded value: this one rounds down to the largest Long and still
    // fits.
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    // The even neighbour of 32767.5 is 32768, one more than an Integer can hold.
    EXPECT_EQ(NumeroDeError([] { CInt(32767.5); }), errDesbordamiento);
    EXPECT_EQ(NumeroDeError([] { CLng(3e9); }), errDesbordamiento);
    EXPECT_EQ(Variant(C("2.5")).CLng(), 2);
    EXPECT_EQ(Variant("12,5").CInt(), 12);
    // True converts to -1, not 1.
    EXPECT_EQ(Variant(true).CInt(), -1);
}

TEST(Variant, ConversionsAndTheirErrors)
{
    EXPECT_EQ(Variant().CStr(), "");
    // Null is not Empty: an empty Variant gives an empty text above, while Null is an error.
    EXPECT_EQ(NumeroDeError([] { Variant::Null().CStr(); }), errUsoNoValidoNull);
    EXPECT_EQ(NumeroDeError([] { Variant("abc").CDbl(); }), errTiposNoCoinciden);
    EXPECT_EQ(Variant(12.5).CStr(), "12,5");
    EXPECT_EQ(Variant(C("-0.5")).CStr(), "-0,5");
    EXPECT_EQ(Variant("1.234,56").CCur().aTexto(), "1234.56");
    // Nineteen significant digits are more than a double can keep, so the text has to reach
    // Currency without passing through one.
    EXPECT_EQ(Variant("123456789012345,6789").CCur().aTexto(), "123456789012345.6789");
    EXPECT_TRUE(Variant("Verdadero").CBool());
    EXPECT_FALSE(Variant("0").CBool());
    EXPECT_EQ(NumeroDeError([] { Variant("quizá").CBool(); }), errTiposNoCoinciden);
    EXPECT_EQ(Variant("25/12/2003").CDate().aTexto("yyyy-mm-dd"), "2003-12-25");
    EXPECT_EQ(Variant("2003-12-25").CDate().aTexto("dd-mm-yyyy"), "25-12-2003");
    // A text naming an impossible day is a type mismatch; a number outside the date range is an
    // overflow instead.
    EXPECT_EQ(NumeroDeError([] { Variant("31/02/2003").CDate(); }), errTiposNoCoinciden);
    EXPECT_EQ(Variant(int16_t{3}).VarType(), TipoVariant::Integer);
    EXPECT_TRUE(Variant().IsNumeric());
    EXPECT_FALSE(Variant("x").IsNumeric());
}

TEST(Format, NumberAndDatePatterns)
{
    // Patterns use the dot for decimals and the comma for thousands, while the output has them the
    // regional way round. Format rounds halves away from zero, so 2.5 with "0" gives 3 where CInt
    // gives 2. After hh, mm means minutes and not the month, and "#" prints nothing for zero.
    struct Caso {
        Variant valor;
        const char* patron;
        const char* esperado;
    } casos[] = {
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {C("-1234.565"), "#,##0.00", "-1.234,57"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {7, "000000", "000007"},
        {0, "#", ""},
        {C("0.125"), "0.00", "0,13"},
        {C("922337203685477.5807"), "#,##0.0000", "922.337.203.685.477,5807"},
        {*Fecha::desdeYMDHMS(2003, 12, 5, 9, 7, 3), "dd/mm/yyyy", "05/12/2003"},
        {*Fecha::desdeYMDHMS(2003, 12, 5, 9, 7, 3), "hh:mm:ss", "09:07:03"},
        {*Fecha::desdeYMDHMS(2003, 12, 5, 9, 7, 3), "yyyymmdd", "20031205"},
        {*Fecha::desdeYMDHMS(2003, 12, 5, 9, 7, 3), "hhnnss", "090703"},
        {"abc", ">", "ABC"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Format(c.valor, c.patron), c.esperado) << c.patron;
}

TEST(Variant, WideIntegersNeverWrap)
{
    // The fuzzer's figure: 5,000,000,000 read back as 705,032,704.
    const Variant grande(5000000000L);
    // 5,000,000,000 less 2^32 is 705,032,704, the figure a cut to 32 bits would give.
    EXPECT_EQ(NumeroDeError([&] { grande.CLng(); }), errDesbordamiento);
    EXPECT_EQ(NumeroDeError([&] { grande.CInt(); }), errDesbordamiento);
    EXPECT_EQ(grande.CDbl(), 5e9);
    EXPECT_EQ(grande.CStr(), "5000000000");
    // A whole number that fits 32 bits is held as a Long. A larger one becomes a Double, which is
    // exact up to 2^53, and CLng on it must then fail.
    struct Caso {
        long long valor;
        TipoVariant tipo;
        long error; // of CLng
    };
    const Caso casos[] = {
        {0, TipoVariant::Long, 0},
        {2147483647LL, TipoVariant::Long, 0},
        {-2147483648LL, TipoVariant::Long, 0},
        {2147483648LL, TipoVariant::Double, errDesbordamiento},
        {-2147483649LL, TipoVariant::Double, errDesbordamiento},
        {1LL << 53, TipoVariant::Double, errDesbordamiento},
    };
    for (const auto& c : casos) {
        const Variant v(c.valor);
        EXPECT_EQ(v.VarType(), c.tipo) << c.valor;
        EXPECT_EQ(v.CDbl(), static_cast<double>(c.valor)) << c.valor;
        EXPECT_EQ(NumeroDeError([&] { v.CLng(); }), c.error) << c.valor;
        // Building from long must give the same Variant as building from long long.
        EXPECT_EQ(Variant(static_cast<long>(c.valor)), v) << c.valor;
    }
    // Beyond 2^53 a Double would hold another number.
    for (long long l : {(1LL << 53) + 1, -(1LL << 53) - 1, LLONG_MAX, LLONG_MIN})
        EXPECT_EQ(NumeroDeError([&] { Variant v(l); }), errDesbordamiento) << l;
}

TEST(Fecha, NumbersBeyondTheDatesOverflowOnEveryPath)
{
    // The fuzzer's input "1e308" formatted as a day answered "04".
    const double fuera[] = {1e308, -1e308, 2958466.0, -657435.0, 1e19, -9.3e18, std::nan(""), INFINITY};
    // 2958466 and -657435 lie one day outside the range at either end. 1e19 and -9.3e18 do not
    // even fit a 64-bit integer. NaN makes every ordered comparison false, so a test for too small
    // or too large alone would let it through.
    for (double d : fuera) {
        const Variant v(d);
        EXPECT_EQ(NumeroDeError([&] { Format(v, "dd"); }), errDesbordamiento) << d;
        EXPECT_EQ(NumeroDeError([&] { Format(v, "dd/mm/yyyy"); }), errDesbordamiento) << d;
        EXPECT_EQ(NumeroDeError([&] { v.CDate(); }), errDesbordamiento) << d;
        // Building the Fecha raises nothing; the overflow appears when a part of it is read.
        const Fecha f = Fecha::desdeSerie(d);
        EXPECT_EQ(NumeroDeError([&] { f.dia(); }), errDesbordamiento) << d;
        EXPECT_EQ(NumeroDeError([&] { f.mes(); }), errDesbordamiento) << d;
        EXPECT_EQ(NumeroDeError([&] { f.anio(); }), errDesbordamiento) << d;
        EXPECT_EQ(NumeroDeError([&] { f.hora(); }), errDesbordamiento) << d;
        EXPECT_EQ(NumeroDeError([&] { f.diaSemana(); }), errDesbordamiento) << d;
        EXPECT_EQ(NumeroDeError([&] { f.soloFecha(); }), errDesbordamiento) << d;
        EXPECT_EQ(NumeroDeError([&] { f.aTexto("dd-mm-yyyy"); }), errDesbordamiento) << d;
        EXPECT_EQ(NumeroDeError([&] { Format(Variant(f), "yyyy"); }), errDesbordamiento) << d;
    }
    // The first and last days, to the last second.
    EXPECT_EQ(Format(Variant(-657434.0), "dd/mm/yyyy"), "01/01/0100");
    // In a negative serial the fraction still counts forward from midnight, so this is late on 1
    // January 100 and not the day before.
    EXPECT_EQ(Format(Variant(-657434.99999), "dd/mm/yyyy"), "01/01/0100");
    // 0.99999 of a day is 86399.136 seconds, which shows as 23:59:59.
    EXPECT_EQ(Format(Variant(2958465.99999), "dd/mm/yyyy hh:nn:ss"), "31/12/9999 23:59:59");
    EXPECT_EQ(Variant(2958465.0).CDate().anio(), 9999);
    // Whole-number arguments that would overflow int arithmetic.
    const std::function<void()> llamadas[] = {
        [] { Fecha::DateSerial(INT32_MAX, INT32_MAX, INT32_MAX); },
        [] { Fecha::DateSerial(INT32_MIN, INT32_MIN, INT32_MIN); },
        [] { Fecha::DateSerial(9999, 12, 32); },
        [] { Fecha::TimeSerial(INT32_MAX, 0, 0); },
        [] { Fecha::desdeYMD(9999, 12, 31)->sumarDias(1); },
        [] { Fecha::desdeYMD(2004, 1, 1)->sumarMeses(INT32_MAX); },
        [] { Fecha::desdeYMD(2004, 1, 1)->sumarMeses(INT32_MIN); },
        [] { Fecha::desdeYMD(100, 1, 1)->sumarMeses(-1); },
    };
    // Some calls miss the range by very little: day 32 of December 9999 carries into the year
    // 10000, and a month before January 100 falls in the year 99.
    for (const auto& llamada : llamadas)
        EXPECT_EQ(NumeroDeError(llamada), errDesbordamiento);
    // The last month of the range can still be reached by adding months.
    EXPECT_EQ(Fecha::desdeYMD(9999, 11, 30)->sumarMeses(1).aTexto("yyyy-mm-dd"), "9999-12-30");
}

TEST(Format, HugeNumbersPrintWhole)
{
    // 1e308 has 309 digits before the decimal sign, and all are expected.
    EXPECT_EQ(Len(Format(Variant(1e308), "0")), 309);
    // 309 digits, the separator and two decimals make 312.
    EXPECT_EQ(Len(Format(Variant(1.7976931348623157e308), "0.00")), 312);
    EXPECT_EQ(NumeroDeError([] { Format(Variant(INFINITY), "0.00"); }), errDesbordamiento);
    // The digit, the separator and 400 decimals make 402, so the length follows the pattern and
    // not the number.
    EXPECT_EQ(Format(Variant(1.5), "0." + std::string(400, '0')).size(), 402u);
}

TEST(Variant, DateTextWithHugeNumbersIsNoDate)
{
    // Parts beyond int once overflowed the reader and the two-digit-year arithmetic.
    const char* casos[] = {
        "99999999999/1/1",  "1/1/99999999999", "2147483647/12/31", "1/1/-2147483648",
        "31/12/2147483647", "99999999999:00",  "12:99999999999",   "1/1/2004 99999999999:0",
        "-1/1/2004",        "1/-1/2004",       "32/1/2004",        "29/2/2003"};
    // However large a part is, text that is no date gives a type mismatch and not an overflow.
    for (const char* t : casos)
        EXPECT_EQ(NumeroDeError([&] { Variant(t).CDate(); }), errTiposNoCoinciden) << t;
    struct Caso {
        const char* texto;
        const char* fecha;
    };
    // Day comes first unless the text opens with a four-digit year. Of the two-digit years, 04
    // becomes 2004 and 99 becomes 1999. The result shows a time only when the text had one, and a
    // time alone shows no date.
    const Caso validos[] = {{"25/12/2003", "25/12/2003"},
                            {"2003-12-25", "25/12/2003"},
                            {" 1/ 2/ 04 ", "01/02/2004"},
                            {"1.2.99", "01/02/1999"},
                            {"25/12/2003 10:30", "25/12/2003 10:30:00"},
                            {"25-12-2003 10:30:15", "25/12/2003 10:30:15"},
                            {"10:30", "10:30:00"},
                            {"23:59:59", "23:59:59"}};
    for (const auto& c : validos) {
        std::string fecha;
        // The date goes back into a Variant so that CStr writes it; 0 means the whole trip raised
        // no error.
        EXPECT_EQ(NumeroDeError([&] { fecha = Variant(Variant(c.texto).CDate()).CStr(); }), 0) << c.texto;
        EXPECT_EQ(fecha, c.fecha) << c.texto;
    }
}

// The in-place access answers only for its own kind, and a value set through it is the value held.
TEST(Variant, InPlaceAccessIsOnlyForItsOwnKind)
{
    Variant importe(Currency::desdeDiezMilesimas(12345)), largo(int32_t{7}), corto(int16_t{7}), texto("7");
    // Fatal on null, because the next line writes through the pointer.
    ASSERT_NE(importe.SiImporte(), nullptr);
    *importe.SiImporte() = Currency::desdeDiezMilesimas(-5);
    EXPECT_EQ(importe.VarType(), TipoVariant::Currency);
    EXPECT_EQ(importe.CCur(), Currency::desdeDiezMilesimas(-5));
    ASSERT_NE(largo.SiLong(), nullptr);
    *largo.SiLong() = 42;
    EXPECT_EQ(largo.VarType(), TipoVariant::Long);
    EXPECT_EQ(largo.CLng(), 42);
    // An Integer and a text holding 7 would both convert to a Long, but in-place access never
    // converts and gives null.
    for (Variant* v : {&corto, &texto}) {
        EXPECT_EQ(v->SiImporte(), nullptr);
        EXPECT_EQ(v->SiLong(), nullptr);
    }
    EXPECT_EQ(importe.SiLong(), nullptr);
    EXPECT_EQ(largo.SiImporte(), nullptr);
}
