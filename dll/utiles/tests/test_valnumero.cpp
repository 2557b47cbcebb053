// Number texts: sign, zeros on the left, integer and decimal parts, grouping, faults.
#include "dll/utiles/clsValNumero.h"

#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using utiles::clsValNumero;

class UtilesValNumero : public ::testing::Test
{
  protected:
    // The recorder outlives a single test, so it is emptied first and each test sees just its own
    // messages.
    void SetUp() override { plataforma::Grabador().Limpiar(); }
};

TEST_F(UtilesValNumero, WorkedExamples)
{
    // One row holds a text and everything the object must report about it, so a refused text is
    // also checked for leftover parts.
    struct Caso {
        std::string texto;
        int error;
        bool fmt;
        std::string signo, entero, decimal, sep;
        int ceros, enteros, decimales;
        double valor;
        bool positivo, negativo, cero;
        std::string miles;
    };
    // Error 1 is a bad first character, 2 a bad one before any decimal separator, and 3 a bad one
    // after it, which is why 1.234,5 gives 3. A leading blank counts as a sign, and a sign alone
    // is a valid zero, so "-" is both negative and zero. Well-formed texts without a separator
    // report a blank one. Empty text is not well formed but carries no error.
    const std::vector<Caso> casos = {
        {"1234,56", 0, true, "", "1234", "56", ",", 0, 4, 2, 1234.56, true, false, false, "1.234"},
        {"-007.50", 0, true, "-", "7", "50", ".", 2, 1, 2, -7.5, false, true, false, "7"},
        {"000", 0, true, "", "0", "", " ", 2, 1, 0, 0, true, false, true, "0"},
        {"1007", 0, true, "", "1007", "", " ", 0, 4, 0, 1007, true, false, false, "1.007"},
        {"+", 0, true, "+", "", "", " ", 0, 0, 0, 0, true, false, true, ""},
        {"-", 0, true, "-", "", "", " ", 0, 0, 0, 0, false, true, true, ""},
        {" ", 0, true, " ", "", "", " ", 0, 0, 0, 0, true, false, true, ""},
        {" 12", 0, true, " ", "12", "", " ", 0, 2, 0, 12, true, false, false, "12"},
        {"12,", 0, true, "", "12", "", ",", 0, 2, 0, 12, true, false, false, "12"},
        {"1234567", 0, true, "", "1234567", "", " ", 0, 7, 0, 1234567, true, false, false, "1.234.567"},
        {"a12", 1, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {",5", 1, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {"12a", 2, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {"1,2,3", 3, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {"1.234,5", 3, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {"12-", 2, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {"1,5-", 3, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {"- 5", 2, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {"", 0, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {"ÑÇÁ", 1, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {"12Ñ5", 2, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
        {std::string("12") + '\0' + "5", 2, false, "", "", "", "", 0, 0, 0, 0, false, false, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("'" + c.texto + "'");
        // A fresh object per row, so the empty strings and zeros of a refused text can't come from
        // an earlier one.
        clsValNumero n;
        n.strValor(c.texto);
        EXPECT_EQ(n.intError(), c.error);
        EXPECT_EQ(n.booFmt_Correcto(), c.fmt);
        EXPECT_EQ(n.booVal_Correcto(), c.fmt) << "well-formed means valid";
        EXPECT_EQ(n.strSigno(), c.signo);
        // The blank sign counts here as well: " 12" has a sign.
        EXPECT_EQ(n.booTiene_Signo(), !c.signo.empty());
        EXPECT_EQ(n.strValor_Entero(), c.entero);
        EXPECT_EQ(n.strValor_Decimal(), c.decimal);
        EXPECT_EQ(n.strSeparador_Decimal(), c.sep);
        // The last zero belongs to the integer part and is not counted, so "000" gives two zeros
        // and the integer "0".
        EXPECT_EQ(n.intNum_Ceros_Izquierda(), c.ceros);
        EXPECT_EQ(n.intNum_Enteros(), c.enteros);
        EXPECT_EQ(n.intNum_Decimales(), c.decimales);
        EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), c.valor);
        EXPECT_EQ(n.booPositivo(), c.positivo);
        EXPECT_EQ(n.booNegativo(), c.negativo);
        EXPECT_EQ(n.booEs_Cero(), c.cero);
        // Without an argument the groups are split by a point.
        EXPECT_EQ(n.strEntero_con_miles(), c.miles);
    }
    // Ordinary faults are reported through intError and must not raise a message.
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(UtilesValNumero, GroupingSeparatorArgument)
{
    clsValNumero n;
    // The sign and the two leading zeros are left out of the grouped integer, as the expected
    // texts show.
    n.strValor("-001234567,89");
    EXPECT_EQ(n.strEntero_con_miles(plataforma::Variant(" ")), "1 234 567");
    EXPECT_EQ(n.strEntero_con_miles(plataforma::Variant("")), "1234567");
    // Just the first character of the argument separates the groups.
    EXPECT_EQ(n.strEntero_con_miles(plataforma::Variant("'x")), "1'234'567");
    // The middle dot takes two bytes in UTF-8 and must be kept whole.
    EXPECT_EQ(n.strEntero_con_miles(plataforma::Variant("·")), "1·234·567");
    // The decimal part is given as the whole number 89, not 0.89.
    EXPECT_DOUBLE_EQ(n.dblValor_Decimal(), 89);
    // The integer part carries no sign, although the text is negative.
    EXPECT_DOUBLE_EQ(n.dblValor_Entero(), 1234567);
}

TEST_F(UtilesValNumero, SeparatorSettingReadsTheHeldTextAgain)
{
    clsValNumero n;
    n.strValor("1.5");
    EXPECT_TRUE(n.booVal_Correcto());
    // No new text is given: changing the setting has the held "1.5" analysed again, and the point
    // is now a bad character before any separator, hence error 2.
    n.strSeparadores_Decimales_Validos(",");
    EXPECT_EQ(n.intError(), 2);
    // An empty list admits any character as separator, so "12x5" below reads as 12.5.
    n.strSeparadores_Decimales_Validos("");
    n.strValor("12x5");
    EXPECT_TRUE(n.booVal_Correcto());
    EXPECT_EQ(n.strSeparador_Decimal(), "x");
    EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), 12.5);
}

TEST_F(UtilesValNumero, DigitRunsTooLongEndInTheFaultPath)
{
    // 400 nines exceed the largest double, about 1.8e308, in the integer part and then in the
    // decimal part. The third text is a far longer run of digits.
    const std::vector<std::string> textos = {std::string(400, '9'), "1," + std::string(400, '9'),
                                             std::string(40000, '1')};
    for (const std::string& t : textos) {
        // Emptied for each text, so that the count of one message below belongs to this text
        // alone.
        plataforma::Grabador().Limpiar();
        clsValNumero n;
        n.strValor(t);
        EXPECT_EQ(n.intError(), 100);
        EXPECT_FALSE(n.booFmt_Correcto());
        // ASSERT, because the next line reads the first message and needs it to exist.
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
        const auto& aviso = plataforma::Grabador().Avisos()[0];
        EXPECT_EQ(aviso.titulo, "[ValNumero]Analizar");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(aviso.texto.rfind("[6]:", 0), 0u) << aviso.texto;
        EXPECT_EQ(aviso.botones, plataforma::vbInformation);
    }
    // A long text that fails early is an ordinary error.
    clsValNumero n;
    // The first character already decides, so the long run behind it must not lead to error 100.
    n.strValor("a" + std::string(40000, '1'));
    EXPECT_EQ(n.intError(), 1);
}

// A stray byte is no decimal separator, even when any separator is allowed.
TEST_F(UtilesValNumero, StrayByteIsNoDecimalSeparator)
{
    // The empty setting admits any separator and ".,\" lists two; the stray byte must be refused
    // under both.
    for (const std::string separadores : {"", ".,"}) {
        SCOPED_TRACE("'" + separadores + "'");
        clsValNumero n;
        n.strSeparadores_Decimales_Validos(separadores);
        // The literal is split because \x9c5 would be read as a single hex escape.
        n.strValor("12\x9c" "5");
        EXPECT_FALSE(n.booFmt_Correcto());
        EXPECT_EQ(n.intError(), 2);
        // C0 A0 is a two-byte spelling of the blank that UTF-8 forbids. Taken for a blank it would
        // pass as a sign, so error 1 shows that it was not decoded.
        n.strValor("\xc0\xa0" "5");
        EXPECT_EQ(n.intError(), 1) << "an overlong blank is no sign";
    }
}
