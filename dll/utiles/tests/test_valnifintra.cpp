// Intra-Community VAT numbers: allowed lengths per state and the digits-only rule.
#include "dll/utiles/ClsValNifIntra.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Each row goes through the two setters of a fresh object, so no state passes from one row to the
// next.
TEST(UtilesValNifIntra, WorkedExamplesAndEdges)
{
    struct Caso {
        std::string pais, numero;
        bool valido;
    };
    // Lengths count characters: ÑÇÁ45678901 is eleven long for FR although it takes fourteen
    // bytes, and LV refuses it for not being digits. Outer blanks are ignored, but an inner one
    // counts as a character, which AT takes and DE refuses. The zero byte in the IT row brings the
    // length to eleven, yet it is no digit.
    const std::vector<Caso> casos = {
        {"DE", "123456789", true},
        {"DE", "12345678A", false},
        {"FR", "AB123456789", true},
        {"GB", "GD123", true},
        {"LT", "123456789012", true},
        {"SK", "12345678", false},
        {"ES", "12345678Z", false},
        {"de", "123456789", false},
        {" DE ", " 123456789 ", true},
        {"DE", "", false},
        {"DE", "1234 6789", false},
        {"AT", "U1234 678", true},
        {"CZ", "12345678", true},
        {"CZ", "1234567890", true},
        {"CZ", "12345678901", false},
        {"GB", "123456789012", true},
        {"GB", "1234567890", false},
        {"EL", "123456789", true},
        {"GR", "123456789", false},
        {"IE", "1234567T", true},
        {"NL", "123456789B01", true},
        {"SE", "12345678901A", false},
        {"LV", "ÑÇÁ45678901", false},
        {"FR", "ÑÇÁ45678901", true},
        {"IT", std::string("1234567890") + '\0', false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pais + " " + c.numero);
        utiles::ClsValNifIntra v;
        v.strCodPais(c.pais);
        v.strNifIntraComunitario(c.numero);
        EXPECT_EQ(v.booValidarNifIntracomunitario(), c.valido);
        // The row with " DE " shows that trimming serves the check and leaves the held code as it
        // was given.
        EXPECT_EQ(v.strCodPais(), c.pais) << "stored unchanged";
    }
}

TEST(UtilesValNifIntra, NewObjectChecksDenmark)
{
    // The state is left unset here, so the verdicts below come from the starting code DK, which
    // takes eight digits.
    utiles::ClsValNifIntra v;
    EXPECT_EQ(v.strCodPais(), "DK");
    v.strNifIntraComunitario("12345678");
    EXPECT_TRUE(v.booValidarNifIntracomunitario());
    // The second number on the same object must replace the earlier verdict.
    v.strNifIntraComunitario("1234567");
    EXPECT_FALSE(v.booValidarNifIntracomunitario());
}

// States whose numbers may hold any character still refuse bytes that are no text.
TEST(UtilesValNifIntra, BytesThatAreNoTextNeverMakeANumber)
{
    // Counted byte by byte, these have lengths their states accept (5, 11 and 8), so length alone
    // would let them through. The IE literal is split because a hex escape would otherwise swallow
    // the digits after it.
    for (const auto& [pais, numero] : {std::pair{"GB", "GD12\x9c"},
                                       {"FR", "AB12345678\xff"},
                                       {"IE", "\xc0\xa0"
                                              "345678"}}) {
        utiles::ClsValNifIntra v;
        v.strCodPais(pais);
        v.strNifIntraComunitario(numero);
        EXPECT_FALSE(v.booValidarNifIntracomunitario())
            << pais << " " << ::testing::PrintToString(std::string(numero));
        // Five characters in six bytes: GB takes that length, FR and IE don't. Reusing the object
        // also shows that the refusal just before leaves nothing behind.
        v.strNifIntraComunitario("GD12Ñ");
        EXPECT_EQ(v.booValidarNifIntracomunitario(), std::string(pais) == "GB")
            << "text outside ASCII is text";
    }
}

// Every two bytes as a state code: only the states' own codes, as written, have a rule.
TEST(UtilesValNifIntra, OnlyTheStatesCodesHaveARule)
{
    // A number each state takes, and the states that take each length of digits alone.
    const std::vector<std::pair<std::string, std::string>> estados = {
        {"DK", "12345678"},     {"FI", "12345678"},     {"LU", "12345678"},     {"SI", "12345678"},
        {"HU", "12345678"},     {"MT", "12345678"},     {"CZ", "123456789"},    {"IE", "1234567T"},
        {"AT", "U12345678"},    {"CY", "12345678L"},    {"DE", "123456789"},    {"BE", "123456789"},
        {"EL", "123456789"},    {"PT", "123456789"},    {"EE", "123456789"},    {"SK", "1234567890"},
        {"LT", "123456789012"}, {"PL", "1234567890"},   {"FR", "AB123456789"},  {"IT", "12345678901"},
        {"LV", "12345678901"},  {"NL", "123456789B01"}, {"SE", "123456789012"}, {"GB", "GD123"},
    };
    // A state listed twice would silently lose its second entry here; comparing the sizes below
    // reveals it.
    std::map<std::string, std::string> numero(estados.begin(), estados.end());
    ASSERT_EQ(numero.size(), estados.size());
    // Holds every number shape from the table above plus five plain digits, so a code that wrongly
    // borrowed another state's rule would accept at least one.
    const std::vector<std::string> todos = {"12345",       "GD123",       "12345678",     "1234567T",
                                            "123456789",   "U12345678",   "12345678L",    "1234567890",
                                            "AB123456789", "12345678901", "123456789012", "123456789B01"};
    // Runs through all 65536 pairs of bytes, which takes in lower case, blanks, zero bytes and
    // halves of multi-byte characters.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            // The braces build a string of exactly two characters, even when one of them is a zero
            // byte.
            const std::string codigo{static_cast<char>(a), static_cast<char>(b)};
            const auto it = numero.find(codigo);
            if (it != numero.end()) {
                // ASSERT ends the test at the first failure; a broken rule could otherwise print
                // hundreds of thousands of lines.
                ASSERT_TRUE(utiles::ClsValNifIntra::booValidar(codigo, it->second)) << codigo;
                continue;
            }
            for (const std::string& n : todos) {
                // Prints the bytes as numbers, since many of them can't be shown as text.
                ASSERT_FALSE(utiles::ClsValNifIntra::booValidar(codigo, n)) << a << " " << b << " " << n;
            }
        }
    }
}
