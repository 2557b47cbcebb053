// Keyed collection with positions, the property bag, language texts and the observer interfaces.
#include "dll/utiles/clsColPropiedades.h"
#include "dll/utiles/clsColeccion.h"
#include "dll/utiles/clsTextoIdioma.h"
#include "dll/utiles/iObservable.h"

#include <gtest/gtest.h>

using plataforma::Variant;

namespace
{
// Exercises the keyed collection, the property bag, the texts per language and the observer
// interfaces, mostly on what they answer for missing, repeated or blank input. Each test builds
// its own objects, so none depends on another or on their order. This helper takes the item by
// value, which lets the collection tests pass literals and leave out the key.
void Add(utiles::clsColeccion& c, Variant v, const std::string& clave = {})
{
    c.Add(v, clave);
}
} // namespace

TEST(UtilesColeccion, DuplicateKeyWithoutCaseAddsNothing)
{
    utiles::clsColeccion c;
    EXPECT_EQ(c.lngCount(), 0);
    Add(c, "x", "K1");
    // Keys are compared without regard to case, so this addition is dropped silently and "x" stays
    // under the key.
    Add(c, "y", "k1");
    EXPECT_EQ(c.lngCount(), 1);
    Variant k("K1");
    EXPECT_EQ(c.Item(k).CStr(), "x");
    // A key of blanks counts as no key: the item goes in and can be reached by position only.
    Add(c, "z", "   ");
    EXPECT_EQ(c.lngCount(), 2);
    EXPECT_EQ(c.strClave(2), "");
    // Positions start at 1, which leaves 0 free to mean "not found".
    EXPECT_EQ(c.lngIndice(""), 0);
    EXPECT_EQ(c.lngIndice("k1"), 1);
    // Positions past either end answer an empty key instead of failing.
    EXPECT_EQ(c.strClave(3), "");
    EXPECT_EQ(c.strClave(0), "");
}

TEST(UtilesColeccion, PositionsAndKeysFollowRemovals)
{
    utiles::clsColeccion c;
    Add(c, "a", "A");
    Add(c, "b", "B");
    Add(c, "sin");
    Add(c, "c", "C");
    Variant a("a");
    a = Variant("A");
    // The rest moves up: "C" goes from position 4 to 3 and "B" becomes the first.
    c.Remove(a);
    EXPECT_EQ(c.lngIndice("C"), 3);
    EXPECT_EQ(c.strClave(1), "B");
    // A numeric variant selects by position, a text variant by key.
    Variant uno(1);
    EXPECT_EQ(c.Item(uno).CStr(), "b");
    Variant dos(2);
    c.Remove(dos); // the item without key, by position
    EXPECT_EQ(c.lngCount(), 2);
    EXPECT_EQ(c.lngIndice("C"), 2);
    EXPECT_EQ(c.strClave(2), "C");
    Variant falta("Z"), lejos(9);
    // Removing an unknown key or a position out of range is ignored and leaves the count alone.
    c.Remove(falta);
    c.Remove(lejos);
    EXPECT_EQ(c.lngCount(), 2);
    EXPECT_TRUE(c.Item(falta).IsEmpty());
    std::vector<Variant> items = c.NewEnum();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].CStr(), "c");
    c.Clear();
    EXPECT_EQ(c.lngCount(), 0);
    Add(c, "d", "A");
    EXPECT_EQ(c.lngIndice("a"), 1);
}

TEST(UtilesColPropiedades, ValuesTestsAndConversions)
{
    utiles::clsColPropiedades p;
    Variant nombre("NOMBRE"), fecha("FECHA"), importe("IMPORTE"), falta("FALTA"), texto("TEXTO");
    EXPECT_FALSE(p.booExiste(nombre)) << "no collection set";
    auto col = plataforma::NuevaColeccion();
    // The empty text and the Null below are told apart: the first counts as a value, the second
    // exists without having one.
    col->Add(std::string(), "NOMBRE");
    col->Add(Variant::Null(), "FECHA");
    col->Add(12.5, "IMPORTE");
    col->Add("abc", "TEXTO");
    p.colPropiedades(col);
    EXPECT_TRUE(p.booTieneValor(nombre));
    EXPECT_FALSE(p.booTieneValor(fecha));
    EXPECT_TRUE(p.booExiste(fecha));
    EXPECT_EQ(p.lngPropiedad(fecha), 0);
    // The same 12.5 is read through several types; the two integer ones give 12, not 13.
    EXPECT_EQ(p.lngPropiedad(importe), 12);
    EXPECT_EQ(p.intPropiedad(importe), 12);
    EXPECT_DOUBLE_EQ(p.dblPropiedad(importe), 12.5);
    EXPECT_EQ(p.curPropiedad(importe), plataforma::Currency::desdeDouble(12.5));
    // The conversion to text writes a decimal comma.
    EXPECT_EQ(p.strPropiedad(importe), "12,5");
    EXPECT_FALSE(p.booExiste(falta));
    EXPECT_TRUE(p.Propiedad(falta).IsEmpty());
    EXPECT_EQ(p.lngPropiedad(texto), 0) << "a text that does not convert gives 0, not an error";
    // The marker text shows that the output argument is written only when there is a value to hand
    // over.
    Variant copia("sin tocar");
    EXPECT_FALSE(p.booTieneValor(fecha, copia));
    EXPECT_EQ(copia.CStr(), "sin tocar");
    EXPECT_TRUE(p.booExiste(importe, copia));
    EXPECT_DOUBLE_EQ(copia.CDbl(), 12.5);
    col->Add(7, "NUEVO");
    Variant nuevo("nuevo");
    EXPECT_EQ(p.lngPropiedad(nuevo), 7) << "a reference, not a copy";
}

TEST(UtilesTextoIdioma, FirstTrimmedTextPerLanguage)
{
    utiles::clsTextoIdioma t;
    EXPECT_EQ(t.intCount(), 0);
    std::string hola = "  Hola  ", otro = "Otro", kaixo = "Kaixo";
    t.Add("C", hola);
    // The language is already there in another case, so the first text stays.
    t.Add("c", otro);
    EXPECT_EQ(t.intCount(), 1);
    EXPECT_EQ(t.strTexto("c"), "Hola");
    // A language without a text answers the empty string.
    EXPECT_EQ(t.strTexto("E"), "");
    t.Add("E", kaixo);
    EXPECT_EQ(t.strTexto("E"), "Kaixo");
}

TEST(UtilesObservador, MembersDoNothing)
{
    utiles::iObservable o;
    utiles::iObserver obs;
    o.addObserver(obs, "K");
    o.setChanged();
    // The form without arguments makes a variant holding 0 and passes it to the virtual one.
    o.notifyObservers();
    obs.obsUpdate();
    EXPECT_EQ(o.countObserver(), 0);
    EXPECT_FALSE(o.hasChanged());
}
