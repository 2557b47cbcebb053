// Spanish tax identifiers: the worked examples, kind getters, re-reading rules and hostile text.
#include "dll/utiles/clsValNIF.h"

#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using utiles::clsValNIF;

namespace
{
// The setter that receives the text: strValor tries both families, the other two read it as a
// natural or a legal person. The choice matters for a first letter such as W, which belongs to
// both.
enum class Via { Valor, NIF, CIF };

// held is the text after trimming, upper-casing and zero-filling. letra and digito are the control
// characters computed from the number, not those typed, so A12345674 and A1234567D both expect D
// and 4.
struct CasoNif {
    std::string texto;
    Via via;
    bool autoFormato;
    bool desconocido;
    bool fmt;
    bool val;
    int error;
    std::string held;
    bool pf;
    bool pj;
    std::string letra;
    std::string digito;
};

void Asignar(clsValNIF& v, const std::string& s, Via via)
{
    switch (via) {
    case Via::Valor:
        v.strValor(s);
        break;
    case Via::NIF:
        v.strValorNIF(s);
        break;
    case Via::CIF:
        v.strValorCIF(s);
        break;
    }
}

class UtilesValNif : public ::testing::Test
{
  protected:
    // Drops messages that other tests may have left in the shared recorder.
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    // Every refusal in these tests must be reported through flags and error numbers, without a
    // message.
    void TearDown() override { EXPECT_TRUE(plataforma::Grabador().Avisos().empty()); }
};
} // namespace

TEST_F(UtilesValNif, WorkedExamples)
{
    // For a natural person the remainder of the number by 23 selects the letter: 12345678 leaves
    // 14, which is Z, and 1234567 leaves 19, which is L. For a legal person 1234567 gives 2 + 6 +
    // 1 + 5 from the doubled digits and 2 + 4 + 6 from the others, 26 in all, and 4 is missing to
    // the next ten, so the control is 4 or D. A takes either form, P only the letter. A wrong
    // natural-person letter leaves the error at 0, so callers must look at booVal_Correcto.
    const std::vector<CasoNif> casos = {
        {"12345678Z", Via::Valor, false, false, true, true, 0, "12345678Z", true, false, "Z", ""},
        {"  12345678z ", Via::Valor, false, false, true, true, 0, "12345678Z", true, false, "Z", ""},
        {"00000000T", Via::Valor, false, false, true, true, 0, "00000000T", true, false, "T", ""},
        {"00000001R", Via::Valor, false, false, true, false, 0, "00000001R", true, false, "", ""},
        {"X1234567L", Via::Valor, false, false, true, true, 0, "X1234567L", true, false, "L", ""},
        {"W1234567L", Via::Valor, false, false, true, true, 0, "W1234567L", true, false, "L", ""},
        {"W12345674", Via::CIF, false, false, true, true, 0, "W12345674", false, true, "D", "4"},
        {"A12345674", Via::Valor, false, false, true, true, 0, "A12345674", false, true, "D", "4"},
        {"A1234567D", Via::Valor, false, false, true, true, 0, "A1234567D", false, true, "D", "4"},
        {"A12345678", Via::Valor, false, false, true, false, 4, "A12345678", false, true, "D", "4"},
        {"P1234567D", Via::Valor, false, false, true, true, 0, "P1234567D", false, true, "D", "4"},
        {"P12345674", Via::Valor, false, false, true, false, 4, "P12345674", false, true, "D", "4"},
        {"N1234567D", Via::Valor, false, false, true, true, 0, "N1234567D", false, true, "D", ""},
        {"1234567890", Via::Valor, false, false, false, false, 1, "1234567890", false, false, "", ""},
        {"1234567", Via::Valor, false, false, false, false, 2, "1234567", false, false, "", ""},
        {"Z1234567X", Via::Valor, false, false, false, false, 4, "Z1234567X", false, false, "", ""},
        {"X1234A67L", Via::NIF, false, false, false, false, 5, "X1234A67L", false, false, "", ""},
        {"X1234A67L", Via::Valor, false, false, false, false, 4, "X1234A67L", false, false, "", ""},
        {"1234567AB", Via::Valor, false, false, false, false, 3, "1234567AB", false, false, "", ""},
        {"1234567z", Via::Valor, true, false, true, false, 0, "01234567Z", true, false, "L", ""},
        {"x123p", Via::Valor, true, false, true, true, 0, "X0000123P", true, false, "P", ""},
        {"123", Via::Valor, true, false, false, false, 2, "00000123", false, false, "", ""},
        {"ABC", Via::Valor, false, true, true, true, 0, "ABC", false, false, "", ""},
        // The ninth character need not be a letter to be well-formed.
        {"123456789", Via::Valor, false, false, true, false, 0, "123456789", true, false, "Z", ""},
        // A digit first and last, short: zeros up to eight (the letter still missing).
        {"5", Via::Valor, true, false, false, false, 2, "00000005", false, false, "", ""},
        // Desconocido adds no zeros.
        {"12", Via::Valor, true, true, true, true, 0, "12", false, false, "", ""},
    };
    for (const CasoNif& c : casos) {
        SCOPED_TRACE(c.texto);
        clsValNIF v;
        bool af = c.autoFormato, de = c.desconocido;
        // The settings go in before the text: booAutoFormato does not touch a text already held,
        // so setting it afterwards would leave short texts unfilled.
        v.booAutoFormato(af);
        v.booDesconocido(de);
        Asignar(v, c.texto, c.via);
        EXPECT_EQ(v.booFmt_Correcto(), c.fmt);
        EXPECT_EQ(v.booVal_Correcto(), c.val);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.strValor(), c.held);
        EXPECT_EQ(v.booPF(), c.pf);
        EXPECT_EQ(v.booPJ(), c.pj);
        EXPECT_EQ(v.strLetra_Control(), c.letra);
        EXPECT_EQ(v.strDigito_Control(), c.digito);
    }
}

TEST_F(UtilesValNif, KindGettersFollowTheFirstCharacterAndTheFamilyRead)
{
    using G = bool (clsValNIF::*)() const;
    struct Caso {
        std::string texto;
        Via via;
        G getter;
    };
    // One row per kind, each with a valid control character. W appears twice, because the family
    // that was read decides which of its two getters answers.
    const std::vector<Caso> casos = {
        {"12345678Z", Via::Valor, &clsValNIF::booPFNormal},
        {"K1234567L", Via::Valor, &clsValNIF::booPFMenorDeEdad},
        {"L1234567L", Via::Valor, &clsValNIF::booPFResidenteEnExtranjero},
        {"X1234567L", Via::Valor, &clsValNIF::booPFExtranjeroConNie},
        {"M1234567L", Via::Valor, &clsValNIF::booPFExtranjeroConNieNoResidente},
        {"T1234567L", Via::Valor, &clsValNIF::booPFExtranjeroSinNie},
        {"W1234567L", Via::Valor, &clsValNIF::booPFProvisionalKtb},
        {"A12345674", Via::Valor, &clsValNIF::booPJSociedadAnonima},
        {"B12345674", Via::Valor, &clsValNIF::booPJSociedadLimitada},
        {"C12345674", Via::Valor, &clsValNIF::booPJSociedadColectiva},
        {"D12345674", Via::Valor, &clsValNIF::booPJSociedadComanditaria},
        {"E12345674", Via::Valor, &clsValNIF::booPJComunidadDeBienes},
        {"F12345674", Via::Valor, &clsValNIF::booPJSociedadCooperativa},
        {"G12345674", Via::Valor, &clsValNIF::booPJAsociacion},
        {"H12345674", Via::Valor, &clsValNIF::booPJComunidadDePropietarios},
        {"N1234567D", Via::Valor, &clsValNIF::booPJEntidadNoResidente},
        {"P1234567D", Via::Valor, &clsValNIF::booPJCorporacionLocal},
        {"Q1234567D", Via::Valor, &clsValNIF::booPJOrganismoAutonomo},
        {"S1234567D", Via::Valor, &clsValNIF::booPJOrganoDeLaAdministracion},
        {"W12345674", Via::CIF, &clsValNIF::booPJProvisionalKtb},
    };
    // The getters of all rows are collected so that each text is tried against every one. Exactly
    // one may answer true, which also catches a getter that accepts a foreign letter.
    std::vector<G> todos;
    for (const Caso& c : casos)
        todos.push_back(c.getter);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        clsValNIF v;
        Asignar(v, c.texto, c.via);
        EXPECT_TRUE(v.booVal_Correcto());
        for (G g : todos)
            EXPECT_EQ((v.*g)(), g == c.getter);
        // This getter covers P, Q and S together and so overlaps three rows. Placed in the table
        // it would break the rule of one true answer per text.
        const bool estatal = c.texto[0] == 'P' || c.texto[0] == 'Q' || c.texto[0] == 'S';
        EXPECT_EQ(v.booPJOrganismoEstatalLocal(), estatal);
    }
    // Nothing answers while the form is wrong, even though the first character is a kind.
    clsValNIF v;
    // Five characters are too short for any identifier, so the leading A must not be enough for
    // booPJSociedadAnonima.
    v.strValor("A1234");
    for (G g : todos)
        EXPECT_FALSE((v.*g)());
}

TEST_F(UtilesValNif, SameTextThroughAnotherLetIsNotReadAgain)
{
    clsValNIF v;
    v.strValor("W12345674"); // natural-person reading: letter of 1234567 is L, so invalid
    EXPECT_TRUE(v.booPF());
    EXPECT_FALSE(v.booVal_Correcto());
    // The text equals the one held, so nothing is read and the natural-person result stays. On a
    // new object the same call gives a valid legal person; to switch families, another text must
    // be assigned in between or a new object used.
    v.strValorCIF("W12345674");
    EXPECT_TRUE(v.booPF());
    EXPECT_FALSE(v.booPJ());
    // The comparison uses the trimmed, upper-cased text, so a different spelling does not force a
    // reading either.
    v.strValorCIF("w12345674 "); // the same after normalising
    EXPECT_FALSE(v.booPJ());
}

TEST_F(UtilesValNif, ChangingDesconocidoReadsTheHeldTextAgain)
{
    clsValNIF v;
    v.strValor("ABC");
    EXPECT_EQ(v.intError(), 2);
    bool si = true, no = false;
    // Unlike booAutoFormato, this setting reads the held text again at once. Error 2 for the three
    // characters disappears, and comes back when the mode is switched off.
    v.booDesconocido(si);
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
    v.booDesconocido(no);
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_EQ(v.intError(), 2);
    // Changing booAutoFormato leaves the held text alone.
    v.booAutoFormato(si);
    EXPECT_EQ(v.strValor(), "ABC");
}

TEST_F(UtilesValNif, EmptyTextAfterAValidOneHoldsNothing)
{
    clsValNIF v;
    v.strValor("12345678Z");
    // Blanks are trimmed first, so this counts as an empty text. Family, control letter and flags
    // of the earlier identifier must all be gone, not just the text.
    v.strValor("   ");
    EXPECT_EQ(v.strValor(), "");
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_FALSE(v.booPF());
    EXPECT_FALSE(v.booPFNormal());
    EXPECT_EQ(v.strLetra_Control(), "");
    EXPECT_EQ(v.intError(), 0);
}

TEST_F(UtilesValNif, HostileTextGetsTheLengthAndDigitErrors)
{
    struct Caso {
        std::string texto;
        int error;
        std::string held;
    };
    // Built by count, because a std::string made from the literal \0 would be empty.
    const std::string nul(1, '\0');
    // Lengths are counted in characters, so ten Ñ are too long with error 1 and three are too
    // short with error 2. Upper-casing has to reach letters outside ASCII as well, and a zero byte
    // must neither end the text nor pass for a digit.
    const std::vector<Caso> casos = {
        {"ÑÇÁ", 2, "ÑÇÁ"},
        {"ñçá", 2, "ÑÇÁ"},
        {"Ñ12345678", 4, "Ñ12345678"},   // nine characters, eleven bytes: no kind
        {"1234567Ñ8", 3, "1234567Ñ8"},   // a non-digit inside; the legal reading's number stays
        {"12345678Ñ", 0, "12345678Ñ"},   // well-formed, wrong letter
        {"ÑÑÑÑÑÑÑÑÑÑ", 1, "ÑÑÑÑÑÑÑÑÑÑ"}, // ten characters
        {"1234567" + nul + "Z", 3, "1234567" + nul + "Z"},
        {"A1234" + nul + "67D", 5, "A1234" + nul + "67D"},
        {nul, 2, nul},
        {std::string(100000, '7'), 1, std::string(100000, '7')},
        {std::string(100000, 'a') + "Ñ", 1, std::string(100000, 'A') + "Ñ"},
        {"\xff\xfe\x80", 2, ""}, // not UTF-8 at all; its held form is not checked
    };
    for (const Caso& c : casos) {
        // Only the start goes into the trace, as some texts have 100000 characters.
        SCOPED_TRACE(c.texto.substr(0, 20));
        for (bool af : {false, true}) {
            clsValNIF v;
            v.booAutoFormato(af);
            v.strValor(c.texto);
            EXPECT_FALSE(v.booVal_Correcto());
            // With filling on, a text of error 2 gets zeros, which changes both its held form and
            // possibly its error. For those rows just the refusal is checked.
            if (!af || c.error != 2) {
                EXPECT_EQ(v.intError(), c.error);
                // An empty held marks the row whose stored form is left open.
                if (!c.held.empty()) {
                    EXPECT_EQ(v.strValor(), c.held);
                }
            }
        }
    }
    // Short non-ASCII text is zero-filled by characters, not bytes.
    clsValNIF v;
    bool si = true;
    v.booAutoFormato(si);
    v.strValor("ñ12");
    // The zeros go between the first character and the digits: one character, six zeros and 12
    // make nine. Counting the two bytes of Ñ would put in only five zeros. The filled text then
    // fails with 4, as Ñ is no kind.
    EXPECT_EQ(v.strValor(), "Ñ00000012");
    EXPECT_EQ(v.intError(), 4);
}

// Any text is an identifier in the unknown-type mode, but bytes that are no text are not:
// c0 a0 (an overlong blank) and other stray bytes are refused, alone or among letters.
TEST_F(UtilesValNif, UnknownTypeRefusesBytesThatAreNoText)
{
    struct Caso {
        std::string texto;
        bool fmt; // a reading may still pass: the ninth character is not examined
    };
    // The literal before 12345678Z is split so that the hex escape ends at a0. In the last row the
    // stray byte stands ninth, where form is not checked, so the text is well-formed but still not
    // valid.
    const std::vector<Caso> casos = {
        {"\xc0\xa0", false}, {"AB\xc0\xa0", false}, {"\xc0\xa0" "12345678Z", false},
        {"\xff", false},     {"12345678\x9c", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.texto));
        clsValNIF v;
        bool si = true;
        v.booDesconocido(si);
        v.strValor(c.texto);
        EXPECT_EQ(v.booFmt_Correcto(), c.fmt);
        EXPECT_FALSE(v.booVal_Correcto());
        EXPECT_EQ(v.strValor(), c.texto) << "held as typed, never as a blank";
    }
    clsValNIF v;
    bool si = true;
    v.booDesconocido(si);
    // The blank inside the text is kept as part of it and does not prevent acceptance in this
    // mode.
    v.strValor("ÑÇÁ x");
    EXPECT_TRUE(v.booVal_Correcto()) << "text outside ASCII is still text";
}
