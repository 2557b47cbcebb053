// Bank accounts: the worked check digits, zero-filling of the parts and refused parts.
#include "dll/utiles/clsValBanco.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each row gets a new object, and booValidar is compared with a verdict worked out beforehand. The
// first check digit covers entity and branch together, the second the account. For 1234 and 5678
// the weighted sum is 231, a multiple of 11, which gives 0; the account 0123456789 sums to 285,
// remainder 10, and 11 - 10 gives 1, hence 01.
TEST(UtilesValBanco, WorkedExamplesAndStoredForms)
{
    struct Caso {
        std::string entidad, sucursal, dc, cuenta;
        bool valido;
    };
    const std::vector<Caso> casos = {
        {"1234", "5678", "01", "0123456789", true},
        {"0001", "0002", "04", "0000000003", true},
        {"9999", "9999", "50", "9999999999", true},
        {"12", "5678", "61", "0123456789", true},
        {"1234", "5678", "1", "0123456789", true}, // 1 and 01 are the same check digits
        {"1234", "5678", "02", "0123456789", false},
        {"0000", "5678", "01", "0123456789", false}, // entity of zeros
        {"1234", "5678", "01", "0", false},          // account of zeros
        {"1234", "5678", "01", "123456789", true},   // the account without its leading zero
        {"12a4", "5678", "01", "0123456789", false},
        {"1234", "56Ñ8", "01", "0123456789", false},
        {"", "", "", "", false},
        {"1234", "5678", "01", std::string(100000, '9'), false},
        {"ÑÇÁ", "5678", "01", "0123456789", false},
        {"1234", "5678", "01", std::string("012345678") + '\0', false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entidad + "-" + c.sucursal + "-" + c.dc + "-" + c.cuenta);
        utiles::clsValBanco b;
        // The parts go in from last to first, so a verdict that relied on the entity being
        // assigned before the account would fail here.
        b.strCuenta(c.cuenta);
        b.strDC(c.dc);
        b.strSucursal(c.sucursal);
        b.strEntidad(c.entidad);
        EXPECT_EQ(b.booValidar(), c.valido);
    }
}

TEST(UtilesValBanco, PartsAreZeroFilledAndLongerOnesKeptWhole)
{
    // Short parts read back padded with zeros on the left: four digits for the entity, two for the
    // check digits, ten for the account. An over-long part must come back uncut, or booValidar
    // could not tell 123456 from 1234.
    utiles::clsValBanco b;
    EXPECT_EQ(b.strEntidad(), "0000");
    EXPECT_EQ(b.strCuenta(), "0000000000");
    EXPECT_FALSE(b.booValidar()) << "a new object has entity 0";
    b.strEntidad("12");
    b.strDC("5");
    b.strSucursal("123456");
    b.strCuenta("1");
    EXPECT_EQ(b.strEntidad(), "0012");
    EXPECT_EQ(b.strDC(), "05");
    EXPECT_EQ(b.strSucursal(), "123456");
    EXPECT_EQ(b.strCuenta(), "0000000001");
}

// Over-long parts are refused even when their first digits carry the right check digits:
// 12345 + 5678 reads 12345567 in its first eight characters, whose check digit with the
// account 0123456789 is the one of 1234 + 5567.
TEST(UtilesValBanco, OverLongPartsFailWhateverTheirFirstDigits)
{
    const auto valida = [](const std::string& e, const std::string& s, const std::string& dc,
                           const std::string& c) {
        utiles::clsValBanco b;
        b.strCuenta(c);
        b.strDC(dc);
        b.strSucursal(s);
        b.strEntidad(e);
        return b.booValidar();
    };
    // The validator itself supplies the check digits. The account is the one from the worked
    // example, so the second digit must be 1 and the loop varies the first. 1234 and 5567 sum to
    // 215, remainder 6, and 11 - 6 gives 5, so dc ends as 51.
    std::string dc;
    for (const char* d : {"00", "11", "21", "31", "41", "51", "61", "71", "81", "91", "01"})
        if (valida("1234", "5567", d, "0123456789"))
            dc = d;
    ASSERT_FALSE(dc.empty());
    struct Caso {
        std::string entidad, sucursal, dc, cuenta;
    };
    // Every row would pass if the extra characters were cut off or a leading zero were dropped:
    // 01234 has the value of 1234 but five characters.
    const std::vector<Caso> casos = {
        {"12345", "5678", dc, "0123456789"},
        {"1234", "55671", dc, "0123456789"},
        {"1234", "5678", "01", "01234567890"},
        {"1234", "5678", "01", "0123456789" + std::string(1000, '7')},
        {"01234", "5678", "01", "0123456789"},
        {"1234", "5678", "010", "0123456789"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entidad + "-" + c.sucursal + "-" + c.dc + "-" + c.cuenta.substr(0, 20));
        EXPECT_FALSE(valida(c.entidad, c.sucursal, c.dc, c.cuenta));
    }
    // The same helper accepts the exact lengths, so the refusals above come from the length and
    // not from the helper.
    EXPECT_TRUE(valida("1234", "5678", "01", "0123456789"));
}
