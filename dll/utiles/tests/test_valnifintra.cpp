// Intra-Community VAT numbers: allowed lengths per state and the digits-only rule.
#include "dll/utiles/ClsValNifIntra.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(UtilesValNifIntra, WorkedExamplesAndEdges)
{
    struct Caso {
        std::string pais, numero;
        bool valido;
    };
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
        EXPECT_EQ(v.strCodPais(), c.pais) << "stored unchanged";
    }
}

TEST(UtilesValNifIntra, NewObjectChecksDenmark)
{
    utiles::ClsValNifIntra v;
    EXPECT_EQ(v.strCodPais(), "DK");
    v.strNifIntraComunitario("12345678");
    EXPECT_TRUE(v.booValidarNifIntracomunitario());
    v.strNifIntraComunitario("1234567");
    EXPECT_FALSE(v.booValidarNifIntracomunitario());
}

// States whose numbers may hold any character still refuse bytes that are no text.
TEST(UtilesValNifIntra, BytesThatAreNoTextNeverMakeANumber)
{
    for (const auto& [pais, numero] : {std::pair{"GB", "GD12\x9c"},
                                       {"FR", "AB12345678\xff"},
                                       {"IE", "\xc0\xa0"
                                              "345678"}}) {
        utiles::ClsValNifIntra v;
        v.strCodPais(pais);
        v.strNifIntraComunitario(numero);
        EXPECT_FALSE(v.booValidarNifIntracomunitario())
            << pais << " " << ::testing::PrintToString(std::string(numero));
        v.strNifIntraComunitario("GD12Ñ");
        EXPECT_EQ(v.booValidarNifIntracomunitario(), std::string(pais) == "GB")
            << "text outside ASCII is text";
    }
}
