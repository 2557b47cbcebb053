// Rendering of a property's value for the screen and print, record-file and box-table layers,
// by data type, with the worked examples and amounts near the limits of the currency range.
#include "GestorCargado.h"

#include "dll/moldes/clsDefinicionObjeto.h"

#include <gtest/gtest.h>

using namespace prueba;
using moldes::clsDefinicionObjeto;
using moldes::ValoresObjeto;
using plataforma::Variant;

namespace
{
// A definition of one property "P" with the given data type, length and decimals.
std::shared_ptr<clsDefinicionObjeto> Definicion(const char* p_szTipoMemoria, const char* p_szTipoDato,
                                                const char* p_szNum, const char* p_szDecimales)
{
    auto d = std::make_shared<clsDefinicionObjeto>();
    d->strNombreObjeto("PRUEBA");
    plataforma::Coleccion fila;
    // Starting from a complete base row keeps the column count right and leaves valid values in
    // the columns this helper does not set. The indexes follow the fixed column order of the load
    // query: 2 is CAMPO, 5 TIPO, 8 NUM, 13 TIPO_DATO and 14 DECIMALES.
    Fila f = FilasBase()[0];
    f[0] = "PRUEBA";
    f[2] = "P";
    f[5] = p_szTipoMemoria;
    f[8] = p_szNum;
    f[13] = p_szTipoDato;
    f[14] = p_szDecimales;
    for (const auto& v : f)
        fila.Add(v);
    d->booCargarPropiedad(fila);
    return d;
}

// One value and the text expected from each layer. A null in partidas skips both box-table checks
// for that row; the next test covers EPIGRAFE and MARCA there, where a message is expected
// instead.
struct Caso {
    const char* tipoMemoria;
    const char* tipoDato;
    const char* num;
    const char* decimales;
    Variant valor;
    const char* pantalla;
    const char* fichero;
    const char* partidas;      // box table, text flag False
    const char* partidasTexto; // box table, text flag True
};

class MoldesRenderizado : public ::testing::Test
{
  protected:
    void SetUp() override { plataforma::Grabador().Limpiar(); }
};
} // namespace

TEST_F(MoldesRenderizado, EveryDataTypeInEveryLayer)
{
    // With two decimals, 1234567.891 becomes 1.234.567,89 on screen, 1234567.89 in the record file
    // and 123456789 in the box table, which drops the separator. Halves round away from zero:
    // 2.345 gives 2,35, -2.345 gives -2,35, and REAL 12.5 without decimals gives 13. REAL does not
    // group thousands, so 1234.567 shows as 1234,57. CODIGO is padded to its length on screen
    // only: 5 with length 3 shows 005, while 12345 is not cut.
    const Caso casos[] = {
        {"CUR", "IMPORTE", "2", "", Variant(C("1234567.891")), "1.234.567,89", "1234567.89", "123456789",
         "123456789"},
        {"CUR", "IMPORTE", "2", "", Variant(C("-1234.5")), "-1.234,50", "-1234.50", "-123450", "-123450"},
        {"CUR", "IMPORTE", "2", "", Variant(C("1234.5")), "1.234,50", "1234.50", "123450", "123450"},
        {"CUR", "IMPORTE", "2", "", Variant(C("0")), "", "0", "", ""},
        {"CUR", "IMPORTE", "2", "", Variant(C("2.345")), "2,35", "2.35", "235", "235"},
        {"CUR", "IMPORTE", "2", "", Variant(C("-2.345")), "-2,35", "-2.35", "-235", "-235"},
        {"CUR", "IMPORTE", "2", "", Variant(C("-0.005")), "-0,01", "-0.01", "-001", "-001"},
        {"CUR", "IMPORTE", "2", "", Variant(C("-3")), "-3,00", "-3.00", "-300", "-300"},
        {"CUR", "IMPORTE", "2", "", Variant(C("922337203685477.5807")), "922.337.203.685.477,58",
         "922337203685477.58", "92233720368547758", "92233720368547758"},
        {"CUR", "IMPORTE", "2", "", Variant(C("-922337203685477.5808")), "-922.337.203.685.477,58",
         "-922337203685477.58", "-92233720368547758", "-92233720368547758"},
        {"STR", "FECHA", "10", "", Variant("5/3/2004"), "05-03-2004", "20040305", "", ""},
        {"STR", "FECHA", "10", "", Variant("05032004"), "05-03-2004", "20040305", "", "20040305"},
        {"STR", "FECHA", "10", "", Variant("32/01/2004"), "", "", "", ""},
        {"STR", "FECHA", "10", "", Variant("29/02/2003"), "", "", "", ""},
        {"STR", "FECHA", "10", "", Variant(""), "", "", "", ""},
        {"CUR", "REAL", "5", "2", Variant(C("1234.567")), "1234,57", "1234.57", "123457", "123457"},
        {"CUR", "REAL", "5", "2", Variant(C("12.345")), "12,35", "12.35", "1235", "1235"},
        {"CUR", "PORCENTAJE", "5", "2", Variant(C("12.5")), "12,50", "12.50", "1250", "1250"},
        {"CUR", "PORCENTAJE", "5", "0", Variant(C("16")), "16", "16", "16", "16"},
        {"CUR", "REAL", "5", "0", Variant(C("12.5")), "13", "13", "13", "13"},
        {"CUR", "REAL", "5", "2", Variant(C("0")), "", "0", "", ""},
        {"STR", "TEXTO", "10", "", Variant("  ÑÇÁ  "), "ÑÇÁ", "ÑÇÁ", "ÑÇÁ", "ÑÇÁ"},
        {"STR", "EPIGRAFE", "10", "", Variant(" 1234 "), "1234", "1234", nullptr, nullptr},
        {"STR", "MARCA", "1", "", Variant("X"), "X", "X", nullptr, nullptr},
        {"BOO", "LOGICO", "1", "", Variant(true), "X", "X", "1", "1"},
        {"BOO", "LOGICO", "1", "", Variant(false), "", "", "", ""},
        {"LNG", "CODIGO", "3", "", Variant(int32_t{5}), "005", "5", "5", "5"},
        {"LNG", "CODIGO", "3", "", Variant(int32_t{12345}), "12345", "12345", "12345", "12345"},
        {"LNG", "CODIGO", "2", "", Variant(int32_t{0}), "00", "0", "", ""},
        {"LNG", "CODIGO", "0", "", Variant(int32_t{42}), "42", "42", "42", "42"},
        {"STR", "CODIGO", "3", "", Variant("A1"), "A1", "A1", nullptr, nullptr},
        {"LNG", "ENTERO", "9", "", Variant(int32_t{1234}), "1234", "1234", "1234", "1234"},
        {"LNG", "ENTERO", "9", "", Variant(int32_t{0}), "", "0", "", ""},
        {"LNG", "ENTERO", "9", "", Variant(int32_t{-2147483647 - 1}), "-2147483648", "-2147483648",
         "-2147483648", "-2147483648"},
        {"STR", "ENTERO", "9", "", Variant(""), "", "0", "", ""},
    };
    for (const auto& c : casos) {
        const auto d = Definicion(c.tipoMemoria, c.tipoDato, c.num, c.decimales);
        ValoresObjeto v;
        v.Add(c.valor, "P");
        // Names the data type and value in each failure text, because all the rows share the same
        // assertions.
        const std::string donde = std::string(c.tipoDato) + " " + c.valor.CStr();
        EXPECT_EQ(d->strValorPAN("P", v), c.pantalla) << donde;
        // The lower-case name is deliberate input: the lookup of a property must ignore case.
        EXPECT_EQ(d->strValorFIC("p", v), c.fichero) << donde;
        if (c.partidas) {
            EXPECT_EQ(d->strValorTablaPartidas("P", v, false), c.partidas) << donde;
            EXPECT_EQ(d->strValorTablaPartidas("P", v, true), c.partidasTexto) << donde;
        }
        // Dates that do not exist, such as 29/02/2003, must also pass here: they are rendered
        // without any message. Emptying the recorder afterwards keeps a message from one row from
        // failing the rows that follow.
        EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << donde;
        plataforma::Grabador().Limpiar();
    }
}

// Each layer catches its own failure, returns a fallback and records one message under its own
// title. The caller gets a text back in every case, so the message is the only sign that the value
// did not render.
TEST_F(MoldesRenderizado, UnknownTypesAndValuesThatDoNotRenderAreReported)
{
    struct Fallo {
        const char* tipoDato;
        Variant valor;
        const char* pantalla;
        const char* fichero;
    } casos[] = {
        {"IMPORTE", Variant("abc"), "", "0"},
        {"REAL", Variant("abc"), "", "0"},
        {"LOGICO", Variant("abc"), "", ""},
        {"DESCONOCIDO", Variant(int32_t{1}), "", ""},
    };
    for (const auto& c : casos) {
        const auto d = Definicion("STR", c.tipoDato, "5", "2");
        ValoresObjeto v;
        v.Add(c.valor, "P");
        // Emptied after the definition is built, so that the count below covers the three
        // rendering calls alone.
        plataforma::Grabador().Limpiar();
        EXPECT_EQ(d->strValorPAN("P", v), c.pantalla) << c.tipoDato;
        EXPECT_EQ(d->strValorFIC("P", v), c.fichero) << c.tipoDato;
        EXPECT_EQ(d->strValorTablaPartidas("P", v, true), "") << c.tipoDato;
        const auto& avisos = plataforma::Grabador().Avisos();
        // The exact count must hold before the list is indexed. Messages are kept in call order,
        // which is why positions 0, 1 and 2 belong to the screen, record-file and box-table calls.
        ASSERT_EQ(avisos.size(), 3u) << c.tipoDato;
        EXPECT_EQ(avisos[0].titulo, "Valor PAN");
        EXPECT_EQ(avisos[1].titulo, "Valor FIC");
        EXPECT_EQ(avisos[2].titulo, "Valor Tabla Partidas");
        EXPECT_EQ(avisos[0].botones, plataforma::vbInformation);
    }
    const auto d = Definicion("STR", "DESCONOCIDO", "5", "2");
    ValoresObjeto v;
    v.Add(Variant("x"), "P");
    plataforma::Grabador().Limpiar();
    // The returned text was checked in the loop above; this call is made only for the wording of
    // its message, which must name the property, the object and the unknown type.
    d->strValorPAN("P", v);
    EXPECT_EQ(plataforma::Grabador().Avisos().at(0).texto,
              "La propiedad 'P' del objeto 'PRUEBA' tiene un tipo desconocido 'DESCONOCIDO'");
    // A whole number held as a text that is no number: the zero test cannot be made.
    const auto entero = Definicion("STR", "ENTERO", "5", "");
    // Replaces the value in the same instance, so the EPIGRAFE and MARCA checks further down also
    // work on "abc".
    v.Item("P") = Variant("abc");
    plataforma::Grabador().Limpiar();
    EXPECT_EQ(entero->strValorPAN("P", v), "");
    EXPECT_EQ(entero->strValorFIC("P", v), "abc");
    EXPECT_EQ(entero->strValorTablaPartidas("P", v, false), "");
    // Three calls leave two messages: the record-file layer passes the text through as it stands,
    // while the other two give up on it.
    EXPECT_EQ(plataforma::Grabador().Avisos().size(), 2u);
    for (const char* t : {"EPIGRAFE", "MARCA"}) {
        plataforma::Grabador().Limpiar();
        EXPECT_EQ(Definicion("STR", t, "5", "")->strValorTablaPartidas("P", v, true), "");
        EXPECT_EQ(plataforma::Grabador().Avisos().size(), 1u) << t << " has no box-table form";
    }
    plataforma::Grabador().Limpiar();
    ValoresObjeto vacio;
    // The definition still has the unknown type, so a count of one also shows that a missing value
    // is not reported a second time for its type.
    EXPECT_EQ(d->strValorFIC("P", vacio), "");
    EXPECT_EQ(plataforma::Grabador().Avisos().size(), 1u) << "a property the instance lacks";
}

// Rounding can push an amount past the Currency limits of 922337203685477.5807 and
// -922337203685477.5808. Without decimals the largest amount would become 922337203685478, and
// with three decimals it would end in .581, just above .5807. With two decimals it ends in .58 and
// still fits, which is why the same amounts render as IMPORTE in the first test.
TEST_F(MoldesRenderizado, AnAmountWhoseRoundingLeavesTheRangeIsReportedByItsLayer)
{
    struct Desborde {
        const char* tipoDato;
        const char* decimales;
        const char* importe;
    } casos[] = {
        {"REAL", "0", "922337203685477.5807"},
        {"PORCENTAJE", "3", "922337203685477.5807"},
        {"REAL", "0", "-922337203685477.5808"},
    };
    for (const auto& c : casos) {
        const auto d = Definicion("CUR", c.tipoDato, "5", c.decimales);
        ValoresObjeto v;
        v.Add(Variant(C(c.importe)), "P");
        const std::string donde = std::string(c.tipoDato) + " " + c.decimales + " " + c.importe;
        plataforma::Grabador().Limpiar();
        EXPECT_EQ(d->strValorPAN("P", v), "") << donde;
        ASSERT_FALSE(plataforma::Grabador().Avisos().empty()) << donde;
        // Only the last message is compared, so a lower-level message may come before it; the one
        // from the layer itself must close the list. The assertion before it matters because
        // back() on an empty list is undefined.
        EXPECT_EQ(plataforma::Grabador().Avisos().back().titulo, "Valor PAN") << donde;
        plataforma::Grabador().Limpiar();
        // The text returned for the record file is not checked here, unlike that of the other two
        // layers; only the message is.
        d->strValorFIC("P", v);
        ASSERT_FALSE(plataforma::Grabador().Avisos().empty()) << donde;
        EXPECT_EQ(plataforma::Grabador().Avisos().back().titulo, "Valor FIC") << donde;
        plataforma::Grabador().Limpiar();
        EXPECT_EQ(d->strValorTablaPartidas("P", v, false), "") << donde;
        ASSERT_FALSE(plataforma::Grabador().Avisos().empty()) << donde;
        EXPECT_EQ(plataforma::Grabador().Avisos().back().titulo, "Valor Tabla Partidas") << donde;
    }
}
