// Record field maps keyed by field counter, gathered over several instances, and the box table.
#include "GestorCargado.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace prueba;
using moldes::MAC;
using moldes::ValoresObjeto;
using plataforma::Coleccion;
using plataforma::Variant;

namespace
{
// The instances are filled with values whose file, print and box forms differ, so a test can tell
// which rendering was used. The maps are gathered from decl and oper into a collection that the
// caller owns and may pass again, which is how several instances end up in one map.
class MoldesMapas : public GestorCargado
{
  protected:
    void SetUp() override
    {
        GestorCargado::SetUp();
        ASSERT_TRUE(gestor.booCrearObjeto("DECLARACION", decl));
        ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "EJERCICIO", Variant(int32_t{2004}), decl));
        // The third decimal is there to be rounded away: 1234567.891 becomes "1234567.89" in the
        // file map, "1.234.567,89" in the print map and "123456789" in the box table.
        ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "TOT_BASE", Variant(C("1234567.891")), decl));
        ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "NOMBRE", Variant("ÑÇÁ"), decl));
        // Stored as text, day first; the file map turns it into "20040305" and the print map into
        // "05-03-2004".
        ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "FECHA", Variant("05032004"), decl));
        ASSERT_TRUE(gestor.booCrearObjeto("OPERACION", oper));
    }
    // Flattens a map into key and text pairs by position, so that one comparison covers order,
    // keys and texts.
    static std::vector<std::pair<std::string, std::string>> Items(const Coleccion& c)
    {
        std::vector<std::pair<std::string, std::string>> v;
        for (long i = 1; i <= c.Count(); ++i)
            v.emplace_back(c.Clave(i), c.Item(i).CStr());
        return v;
    }
    ValoresObjeto decl, oper;
};
} // namespace

// Entries follow the definition, not the counter, hence K_7 and K_12 before K_4, and not the
// instance either, whose order the writes in the set-up changed. COD_PERIODO has no counter and is
// left out, which gives seven entries. A zero is "0" in the file but blank in print.
TEST_F(MoldesMapas, FileAndPrintMapsKeyedByCounterInDefinitionOrder)
{
    MAC fic, imp;
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(decl, "DECLARACION", fic));
    ASSERT_TRUE(gestor.booObtenerMAC_IMP(decl, "declaracion", imp));
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Items(fic), (std::vector<P>{{"K_1", "2004"},
                                          {"K_7", "1234567.89"},
                                          {"K_12", "X"},
                                          {"K_4", "ÑÇÁ"},
                                          {"K_5", "20040305"},
                                          {"K_6", "0"},
                                          {"K_8", "0"}}));
    EXPECT_EQ(Items(imp), (std::vector<P>{{"K_1", "2004"},
                                          {"K_7", "1.234.567,89"},
                                          {"K_12", "X"},
                                          {"K_4", "ÑÇÁ"},
                                          {"K_5", "05-03-2004"},
                                          {"K_6", ""},
                                          {"K_8", ""}}));
    EXPECT_TRUE(Avisos().empty());
}

// With the flag set, the keys come from the alternative counters: EJERCICIO moves from K_1 to K_2
// and PRESENTADA from K_12 to K_3. Properties without such a counter are skipped, and that is no
// failure.
TEST_F(MoldesMapas, AlternativeCountersLeaveOutPropertiesWithout)
{
    MAC fic, imp;
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(decl, "DECLARACION", fic, Variant(true)));
    ASSERT_TRUE(gestor.booObtenerMAC_IMP(decl, "DECLARACION", imp, true));
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Items(fic), (std::vector<P>{{"K_2", "2004"}, {"K_3", "X"}}));
    EXPECT_EQ(Items(imp), (std::vector<P>{{"K_2", "2004"}, {"K_3", "X"}}));
}

// Building a map adds to what is already there: seven entries from DECLARACION and three from
// OPERACION make ten. A counter that is already taken is reported and keeps its first text.
TEST_F(MoldesMapas, GatheringSeveralInstancesAndARepeatedCounter)
{
    MAC imp;
    ASSERT_TRUE(gestor.booObtenerMAC_IMP(decl, "DECLARACION", imp));
    ASSERT_TRUE(gestor.booObtenerMAC_IMP(oper, "OPERACION", imp));
    EXPECT_EQ(imp.Count(), 10);
    EXPECT_EQ(imp.Item("K_22").CStr(), "005");
    // The declaration again: every counter is taken; the first texts stay.
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "EJERCICIO", Variant(int32_t{2003}), decl));
    // EJERCICIO was changed to 2003 just before, so the "2004" found below proves that the first
    // text was not overwritten.
    EXPECT_FALSE(gestor.booObtenerMAC_IMP(decl, "DECLARACION", imp));
    EXPECT_EQ(imp.Item("K_1").CStr(), "2004");
    EXPECT_EQ(imp.Count(), 10);
    // One warning for each of the seven repeated counters: the build goes on after a clash, and
    // the first two builds raised none.
    EXPECT_EQ(Titulos(), std::vector<std::string>(7, "Obtener MAC"));
    Limpiar();
    MAC fic;
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(oper, "OPERACION", fic));
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(oper, "OPERACION", fic));
    EXPECT_EQ(Titulos(), std::vector<std::string>(3, "Obtener MAC FIC"));
}

// The map starts with an entry of its own, so the count shows that a failed call neither clears it
// nor adds to it.
TEST_F(MoldesMapas, UnknownObjectsLeaveTheMapUntouched)
{
    MAC mapa;
    mapa.Add(std::string("a"), "K_99");
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(decl, "NADA", mapa));
    EXPECT_FALSE(gestor.booObtenerMAC_IMP(decl, "NADA", mapa));
    Coleccion tabla;
    EXPECT_FALSE(gestor.booObtenerTablaPartidas(decl, "NADA", tabla));
    EXPECT_EQ(mapa.Count(), 1);
    EXPECT_EQ(tabla.Count(), 0);
    EXPECT_EQ(Titulos(),
              (std::vector<std::string>{"Obtener MAC_FIC", "Obtener MAC_IMP", "Obtener Tabla de Partidas"}));
}

// AsignarValor would refuse a text for an amount, so the test takes BASE out and puts the text in
// directly on the collection.
TEST_F(MoldesMapas, AValueThatDoesNotRenderFailsTheMap)
{
    ASSERT_TRUE(gestor.AsignarValor("OPERACION", "BASE", Variant(C("1")), oper));
    oper.Remove("BASE");
    oper.Add(Variant("abc"), "BASE"); // a value of the wrong kind that slipped in past the typed write
    MAC fic;
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(oper, "OPERACION", fic));
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Valor FIC"});
    // Three is also the full size of this map, so the field that failed still has its entry. The
    // count says nothing about success; only the returned value does.
    EXPECT_EQ(fic.Count(), 3) << "the rest of the build is done";
}

// Rounding 922337203685477.5807 to units would give 922337203685478, more than a Currency can
// hold. Both maps must return false instead of passing off a harmless-looking value.
TEST_F(MoldesMapas, AnAmountThatCannotBeRoundedFailsBothMaps)
{
    // PORCENTAJE with no decimals: the top of the currency range cannot be rounded to units.
    auto filas = FilasBase();
    // Column 14 of row 5 is the number of decimals of PORCENTAJE.
    filas[5][14] = "0";
    AlmacenPrueba almacen(filas);
    moldes::clsgestorObjetos otro;
    ASSERT_TRUE(otro.booCargarGestorObjetos(almacen));
    ValoresObjeto d;
    ASSERT_TRUE(otro.booCrearObjeto("DECLARACION", d));
    ASSERT_TRUE(otro.AsignarValor("DECLARACION", "PORCENTAJE", Variant(C("922337203685477.5807")), d));
    Limpiar();
    MAC fic, imp;
    EXPECT_FALSE(otro.booObtenerMAC_FIC(d, "DECLARACION", fic)) << "never written as a zero";
    EXPECT_FALSE(otro.booObtenerMAC_IMP(d, "DECLARACION", imp)) << "never printed as blank";
    const auto titulos = Titulos();
    // Titles are counted one by one because the two builds share the list of warnings: the file
    // map reports under "Valor FIC", the print map under "Valor PAN".
    EXPECT_EQ(std::count(titulos.begin(), titulos.end(), "Valor FIC"), 1);
    EXPECT_EQ(std::count(titulos.begin(), titulos.end(), "Valor PAN"), 1);
    EXPECT_EQ(fic.Count(), 7) << "the rest of the build is done";
}

// Boxes are keyed by "K_" and the box number, and each entry is a small collection with the number
// and the value. The flag adds the text properties, here NOMBRE in box 20 and FECHA in box 21.
TEST_F(MoldesMapas, BoxTableWithAndWithoutTexts)
{
    Coleccion tabla;
    ASSERT_TRUE(gestor.booObtenerTablaPartidas(decl, "DECLARACION", tabla));
    ASSERT_EQ(tabla.Count(), 1) << "without the flag only numbers, amounts and Booleans; zeros skipped";
    const auto entrada = tabla.Item("K_7").Como<Coleccion>();
    EXPECT_EQ(entrada->Item("PARTIDA").CStr(), "7");
    // The amount is rounded to two decimals and written without a separator: 1234567.891 gives
    // 1234567.89 and then "123456789".
    EXPECT_EQ(entrada->Item("VALOR").CStr(), "123456789");

    Coleccion conTextos;
    ASSERT_TRUE(gestor.booObtenerTablaPartidas(decl, "DECLARACION", conTextos, true));
    std::vector<std::pair<std::string, std::string>> valores;
    for (long i = 1; i <= conTextos.Count(); ++i) {
        const auto e = conTextos.Item(i).Como<Coleccion>();
        valores.emplace_back(conTextos.Clave(i), e->Item("VALOR").CStr());
    }
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(valores, (std::vector<P>{{"K_7", "123456789"}, {"K_20", "ÑÇÁ"}, {"K_21", "20040305"}}));
    EXPECT_TRUE(Avisos().empty());
    // Filling the same table again clashes on its three boxes, so the call returns false with one
    // warning for each.
    EXPECT_FALSE(gestor.booObtenerTablaPartidas(decl, "DECLARACION", conTextos, true))
        << "boxes already there";
    EXPECT_EQ(Titulos(), std::vector<std::string>(3, "Obtener Tabla de Partidas"));
}
