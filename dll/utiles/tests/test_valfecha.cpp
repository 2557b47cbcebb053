// Dates: the worked examples in both orders, layouts, century rule, bounds and re-reading.
#include "dll/utiles/clsValFecha.h"

#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using utiles::clsValFecha;

namespace
{
// One text with the state expected after reading it. fmt tells whether the text splits into day,
// month and year, val whether those parts also make an accepted date, so val without fmt does not
// occur.
struct CasoFecha {
    std::string texto;
    int error;
    bool fmt, val;
    std::string fechaS; // strFechaS when well-formed
};

// A new object for each row keeps settings and errors of one text from reaching the next. For a
// malformed text strFechaS must be empty; for a well-formed but refused date it still lays out the
// parts, as with 32/01/2003.
void Comprobar(const std::vector<CasoFecha>& casos, utiles::tipFormatoFecha formato)
{
    for (const CasoFecha& c : casos) {
        SCOPED_TRACE("'" + c.texto + "'");
        clsValFecha f;
        f.Formato(formato);
        f.strValor(c.texto);
        EXPECT_EQ(f.intError(), c.error);
        EXPECT_EQ(f.booFmt_Correcto(), c.fmt);
        EXPECT_EQ(f.booVal_Correcto(), c.val);
        EXPECT_EQ(f.strFechaS(), c.fechaS);
    }
}
} // namespace

class UtilesValFecha : public ::testing::Test
{
  protected:
    // The message recorder is shared by the tests, so messages left by an earlier one are dropped
    // first.
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    // Refusing a date must not raise a message; a test that provokes messages has to clear the
    // recorder before it ends.
    void TearDown() override { EXPECT_TRUE(plataforma::Grabador().Avisos().empty()); }
};

TEST_F(UtilesValFecha, WorkedExamplesDayFirst)
{
    // Errors 1 to 4 mean the text could not be split, and the number tells where reading stopped;
    // 10 to 16 mean the parts were read but refused. The order of the checks shows in 31/02/2003,
    // which gets 14 for a month without a 31st and not the February error 15. Without separators
    // the digits are taken two, two and four, so 20031231 becomes 20/03/1231 and falls below the
    // lowest year with 13. A separator may be missing after the month (31/122003) but may not
    // first appear there (3112/2003).
    Comprobar(
        {
            {"31/12/2003", 0, true, true, "31/12/2003"},
            {"5.3.03", 0, true, true, "05.03.2003"},
            {"1-1-99", 0, true, true, "01-01-1999"},
            {"311203", 0, true, true, "31/12/2003"},
            {"5/3/4", 0, true, true, "05/03/2004"},
            {"29/2/04", 0, true, true, "29/02/1904"},
            {"29/02/2000", 0, true, true, "29/02/2000"},
            {"29/02/1900", 16, true, false, "29/02/1900"},
            {"29/02/2003", 16, true, false, "29/02/2003"},
            {"30/02/2004", 15, true, false, "30/02/2004"},
            {"31/04/2003", 14, true, false, "31/04/2003"},
            {"31/02/2003", 14, true, false, "31/02/2003"},
            {"32/01/2003", 10, true, false, "32/01/2003"},
            {"00/12/2003", 10, true, false, "00/12/2003"},
            {"15/13/2003", 11, true, false, "15/13/2003"},
            {"15/00/2003", 11, true, false, "15/00/2003"},
            {"1/1/2501", 12, true, false, "01/01/2501"},
            {"1/1/1499", 13, true, false, "01/01/1499"},
            {"1/1/0000", 13, true, false, "01/01/0000"},
            {"1/1/500", 0, true, true, "01/01/1500"},
            {"1/1/499", 0, true, true, "01/01/2499"},
            {"1/1/1500", 0, true, true, "01/01/1500"},
            {"1/1/2500", 0, true, true, "01/01/2500"},
            {"20031231", 13, true, false, "20/03/1231"},
            {"31/12-2003", 2, false, false, ""},
            {"3112/2003", 2, false, false, ""},
            {"123/12/2003", 2, false, false, ""},
            {"31/122003", 0, true, true, "31/12/2003"},
            {"31/12/2003x", 3, false, false, ""},
            {"31/12/2003/", 3, false, false, ""},
            {"31/12/03 ", 3, false, false, ""},
            {"1203", 3, false, false, ""},
            {"31/12/20031", 4, false, false, ""},
            {"311220031", 4, false, false, ""},
            {"/12/2003", 1, false, false, ""},
            {"31 12 2003", 1, false, false, ""},
            {" 31/12/2003", 1, false, false, ""},
            {"", 0, false, false, ""},
            {"ÑÇÁ", 1, false, false, ""},
            {"31/12/2003Ñ", 3, false, false, ""},
            {"31Ñ12Ñ2003", 1, false, false, ""},
            {std::string("31/12") + '\0' + "2003", 2, false, false, ""},
            {std::string(50000, '1'), 4, false, false, ""},
        },
        utiles::tipffDDMMAAAA);
}

TEST_F(UtilesValFecha, WorkedExamplesYearFirst)
{
    // The year must have four digits here, so 03/12/31 is malformed, while month and day may have
    // one: 2003123 reads as 2003, 12 and 3. The last row comes out as year 2003, month 20 and day
    // 03, so it is well-formed and the month is refused with 11.
    Comprobar(
        {
            {"20031231", 0, true, true, "2003/12/31"},
            {"2003/12/31", 0, true, true, "2003/12/31"},
            {"2003.1.5", 0, true, true, "2003.01.05"},
            {"2003123", 0, true, true, "2003/12/03"},
            {"2003-12/31", 2, false, false, ""},
            {"2003/12/31/", 1, false, false, ""},
            {"03/12/31", 1, false, false, ""},
            {"2003/12/311", 4, false, false, ""},
            {"20/03/2003", 11, true, false, "2003/20/03"},
        },
        utiles::tipffaaaammdd);
}

TEST_F(UtilesValFecha, LayoutsOfOneDate)
{
    // strAno and intAno give the year as typed, 03 and 3; the layouts with four year digits use
    // the year with its century, 2003. Day and month are padded to two digits in the layouts,
    // while strDia keeps the typed 5.
    clsValFecha f;
    f.strValor("5.3.03");
    EXPECT_EQ(f.strDia(), "5");
    EXPECT_EQ(f.strDia_dd(), "05");
    EXPECT_EQ(f.intNum_Digitos_Dia(), 1);
    EXPECT_EQ(f.strAno(), "03");
    EXPECT_EQ(f.intAno(), 3);
    EXPECT_EQ(f.intAno_con_siglo(), 2003);
    EXPECT_EQ(f.strSeparador(), ".");
    EXPECT_EQ(f.strFecha_ddmmaa(), "050303");
    EXPECT_EQ(f.strFecha_ddmmaaaa(), "05032003");
    EXPECT_EQ(f.strFecha_aammdd().CStr(), "030305");
    EXPECT_EQ(f.strFecha_aaaammdd(), "20030305");
    EXPECT_EQ(f.strFechaS_ddmmaa(), "05.03.03");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(), "05.03.2003");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(plataforma::Variant("-")), "05-03-2003");
    // Just the first character of a longer separator is used. A blank or empty one falls back on
    // the separator of the date itself.
    EXPECT_EQ(f.strFechaS_ddmmaaaa(plataforma::Variant("ab")), "05a03a2003");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(plataforma::Variant(" ")), "05.03.2003");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(plataforma::Variant("")), "05.03.2003");
    EXPECT_EQ(f.strFechaS_aammdd(), "03.03.05");
    EXPECT_EQ(f.strFechaS_aaaammdd(), "2003.03.05");
    EXPECT_EQ(f.strFecha(), "05032003");
    EXPECT_EQ(f.strFechaS(), "05.03.2003");

    clsValFecha s;
    s.strValor("311203");
    EXPECT_FALSE(s.booHay_Separador());
    // Without a separator in the text strSeparador answers the character 0, which must not be put
    // into a layout; the layouts use a slash instead.
    EXPECT_EQ(s.strSeparador(), "0");
    EXPECT_EQ(s.strFechaS_ddmmaa(), "31/12/03");
    EXPECT_EQ(s.strFechaS_aaaammdd(), "2003/12/31");
    EXPECT_EQ(s.strFechaS_ddmmaaaa(plataforma::Variant("")), "31/12/2003");

    clsValFecha m;
    m.strValor("1-1-99");
    EXPECT_EQ(m.strFechaS_aaaammdd(), "1999-01-01");
    m.strValor("31/12/2003");
    EXPECT_EQ(m.strFechaS_ddmmaa(plataforma::Variant("-")), "31-12-03");
}

TEST_F(UtilesValFecha, SeparatorThatIsNoTextIsTrappedUnderTheMembersTitle)
{
    using Miembro = std::string (clsValFecha::*)(const plataforma::Variant&) const;
    struct Caso {
        Miembro miembro;
        std::string titulo;
    };
    // The caption expected in the message is the member's name with Get_ before it, so renaming a
    // layout means changing its caption and this table together.
    const std::vector<Caso> casos = {{&clsValFecha::strFechaS_ddmmaa, "Get_strFechaS_ddmmaa"},
                                     {&clsValFecha::strFechaS_ddmmaaaa, "Get_strFechaS_ddmmaaaa"},
                                     {&clsValFecha::strFechaS_aammdd, "Get_strFechaS_aammdd"},
                                     {&clsValFecha::strFechaS_aaaammdd, "Get_strFechaS_aaaammdd"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        // Clearing in every round keeps the count below at one message per member.
        plataforma::Grabador().Limpiar();
        clsValFecha f;
        f.strValor("5.3.03");
        // Null cannot be turned into text, which raises Visual Basic error 94. The member traps
        // it, answers an empty string and shows the message instead of letting the error out. The
        // parentheses around f.*c.miembro are required, because a call binds tighter than the .*
        // operator.
        EXPECT_EQ((f.*c.miembro)(plataforma::Variant::Null()), "");
        // The layout members are const, yet a failed one replaces the error number of the object
        // with 100.
        EXPECT_EQ(f.intError(), 100);
        // ASSERT stops the test here if no message was recorded, since the next line reads element
        // 0.
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
        const auto& aviso = plataforma::Grabador().Avisos()[0];
        EXPECT_EQ(aviso.titulo, c.titulo);
        // Only the start of the text is compared, so the wording of the description may change.
        EXPECT_EQ(aviso.texto.rfind("[94]:", 0), 0u) << aviso.texto;
        EXPECT_EQ(aviso.botones, plataforma::vbInformation);
        // The date itself is still held and answers its other layouts.
        EXPECT_EQ(f.strFechaS(), "05.03.2003");
    }
    // TearDown expects an empty recorder, and the last round has left its message there.
    plataforma::Grabador().Limpiar();
}

TEST_F(UtilesValFecha, RejectedButWellFormedDateKeepsItsParts)
{
    // A refused date keeps its parts, so a caller must ask booVal_Correcto before using them.
    // Assigning an empty text then clears the parts and the error 16 alike.
    clsValFecha f;
    f.strValor("29/02/2003");
    EXPECT_FALSE(f.booVal_Correcto());
    EXPECT_EQ(f.strFecha(), "29022003");
    EXPECT_EQ(f.intMes(), 2);
    f.strValor("");
    EXPECT_EQ(f.strValor(), "");
    EXPECT_EQ(f.intError(), 0);
    EXPECT_EQ(f.strFecha(), "");
    EXPECT_EQ(f.intDia(), 0);
    // With no date held this layout answers an Empty Variant, where the others answer an empty
    // string.
    EXPECT_TRUE(f.strFecha_aammdd().IsEmpty());
    EXPECT_EQ(f.strAno_aa(), "");
}

TEST_F(UtilesValFecha, CenturyRule)
{
    struct Caso {
        std::string ano;
        int conSiglo;
    };
    // One digit counts from 2000. Two digits up to 03 fall in the 2000s and from 04 in the 1900s.
    // Three digits below 500 get 2000 added, the rest 1000: 499 gives 2499 and 500 gives 1500, so
    // the results stay between the default bounds.
    for (const Caso& c : std::vector<Caso>{{"0", 2000},
                                           {"5", 2005},
                                           {"00", 2000},
                                           {"03", 2003},
                                           {"04", 1904},
                                           {"99", 1999},
                                           {"499", 2499},
                                           {"500", 1500},
                                           {"999", 1999},
                                           {"2004", 2004}}) {
        clsValFecha f;
        f.strValor("1/1/" + c.ano);
        EXPECT_EQ(f.intAno_con_siglo(), c.conSiglo) << c.ano;
        EXPECT_EQ(f.strAno_con_Siglo(), std::to_string(c.conSiglo)) << c.ano;
        // The digits are counted as typed, before the century is added: 03 has two.
        EXPECT_EQ(f.intNum_Digitos_Ano(), static_cast<int>(c.ano.size()));
    }
}

TEST_F(UtilesValFecha, BoundsAreCheckedAndBadSettingsIgnored)
{
    // The bounds start at 1500 and 2500, and a new one must lie inside that range and keep the
    // lower bound below the upper one. A refused setting leaves the old value without an error or
    // a message, so a caller has to read it back to know.
    clsValFecha f;
    f.strValor("1/1/2005");
    EXPECT_TRUE(f.booVal_Correcto());
    f.intAno_Mayor_Valido(2004);
    EXPECT_EQ(f.intError(), 12) << "a held date is checked again at once";
    f.intAno_Menor_Valido(1400);
    EXPECT_EQ(f.intAno_Menor_Valido(), 1500);
    f.intAno_Menor_Valido(2004); // not below the upper bound
    EXPECT_EQ(f.intAno_Menor_Valido(), 1500);
    f.intAno_Mayor_Valido(2600);
    EXPECT_EQ(f.intAno_Mayor_Valido(), 2004);
    f.intAno_Mayor_Valido(1500); // not above the lower bound
    EXPECT_EQ(f.intAno_Mayor_Valido(), 2004);

    clsValFecha g;
    // 2500 is inside the range but equals the default upper bound, so it is ignored.
    g.intAno_Menor_Valido(2500);
    EXPECT_EQ(g.intAno_Menor_Valido(), 1500);
}

TEST_F(UtilesValFecha, ChangingASettingReadsTheHeldTextAgain)
{
    clsValFecha f;
    f.strValor("20031231");
    EXPECT_EQ(f.intError(), 13);
    f.Formato(utiles::tipffaaaammdd);
    EXPECT_TRUE(f.booVal_Correcto());
    EXPECT_EQ(f.strFechaS(), "2003/12/31");
    // A value outside the enumeration matches neither order. The held text is then read as no date
    // at all, with error 0, so intError alone does not tell that the format is unusable.
    f.Formato(static_cast<utiles::tipFormatoFecha>(7));
    EXPECT_FALSE(f.booFmt_Correcto());
    EXPECT_EQ(f.intError(), 0);
    EXPECT_EQ(f.strFecha(), "");

    clsValFecha s;
    s.strValor("31 12 2003");
    EXPECT_EQ(s.intError(), 1);
    // An empty list means that any separator is allowed. The text refused a moment ago is read
    // again and its blank becomes the separator; putting a list back refuses it once more.
    s.strSeparadores_Validos("");
    EXPECT_TRUE(s.booVal_Correcto());
    EXPECT_EQ(s.strSeparador(), " ");
    EXPECT_EQ(s.strFechaS(), "31 12 2003");
    s.strSeparadores_Validos("/");
    EXPECT_EQ(s.intError(), 1);
}

// A stray byte (9c) is no separator, even when any separator is allowed: the date is refused
// where the byte stands, instead of answering layouts that it would refuse in turn.
TEST_F(UtilesValFecha, StrayByteIsNoSeparator)
{
    struct Caso {
        std::string texto, separadores;
        int error;
    };
    // The literals are split after each \x9c because a hex escape takes in every hex digit that
    // follows, so \x9c12 would be one escape too large for a char. The error tells the place: 1
    // after the day, 2 after the month, 3 inside the year.
    const std::vector<Caso> casos = {
        {"31\x9c" "12\x9c" "2003", "", 1},
        {"31\x9c" "12\x9c" "2003", "/-.", 1},
        {"31/12\x9c" "2003", "", 2},
        {"31/12/20\x9c" "03", "", 3},
        {"1\x9c" "1\x9c" "99", "", 1},
        {"\x9c", "", 1},
    };
    for (const Caso& c : casos) {
        // PrintToString writes the stray byte as an escape, which keeps the trace readable.
        SCOPED_TRACE(::testing::PrintToString(c.texto) + " '" + c.separadores + "'");
        clsValFecha f;
        f.strSeparadores_Validos(c.separadores);
        f.strValor(c.texto);
        EXPECT_FALSE(f.booFmt_Correcto());
        EXPECT_EQ(f.intError(), c.error);
        EXPECT_EQ(f.strFechaS(), "");
    }
    // Whatever it accepts, it accepts again in its own layout.
    clsValFecha f, g;
    f.strSeparadores_Validos("");
    // The second object needs the empty list too, since the default separators refuse the blanks
    // in the text it is given.
    g.strSeparadores_Validos("");
    f.strValor("31 12 2003");
    ASSERT_TRUE(f.booVal_Correcto());
    g.strValor(f.strFechaS());
    EXPECT_TRUE(g.booVal_Correcto());
}
