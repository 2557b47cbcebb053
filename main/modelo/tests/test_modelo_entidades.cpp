// Round trips of every entity through the model and the data database: create, load, change
// (keys included), delete, duplicate keys, and the faults of the old savers and deleters.
#include "main/pruebas/EntornoModelo.h"

#include "main/modelo/clsDeclaracion.h"
#include "main/modelo/clsDeclarante.h"
#include "main/modelo/clsModelo917.h"
#include "main/modelo/clsOperacion.h"
#include "main/modelo/clsPresentador.h"
#include "main/modelo/clsRectificacion.h"
#include "main/modelo/clsRepresentante.h"
#include "plataforma/Fecha.h"

#include <functional>

namespace prueba
{

using principal::clsModelo917;

namespace
{

// Takes one property, as text, of the object stored in the bag under the key objeto. The object
// must be a Coleccion itself.
std::string Leer(const Coleccion& datos, const char* objeto, const char* propiedad)
{
    return datos.Item(objeto).Como<Coleccion>()->Item(propiedad).CStr();
}

} // namespace

class ModeloEntidades : public EntornoModelo
{
};

namespace
{
// The using declaration makes the inherited check callable from the test, which needs both its
// forms, with and without the kept index.
struct Entidad : principal::clsEntidad917 {
    using clsEntidad917::booEsBolsa;
};
} // namespace

TEST(ModeloBolsa, AKeptKeyIndexJudgesEveryBagAsTheKeysDo)
{
    // Bags one after another, most sharing the index of the first: what the kept index answers
    // is what reading the keys answers, whatever changed in the bag since.
    auto inst = [] { return Variant(plataforma::NuevaColeccion()); };
    Coleccion base;
    // This order sets the positions a kept index may remember: OPERACION 1, DECLARACION 2,
    // DECLARANTE 3. The variants below differ from it in one respect each.
    base.Add(inst(), "OPERACION");
    base.Add(inst(), "DECLARACION");
    base.Add(inst(), "DECLARANTE");
    struct Caso {
        const char* nombre;
        std::function<Coleccion()> bolsa;
    } casos[] = {
        {"first", [&] { return base; }},
        {"copy", [&] { return base; }},
        {"an item no instance",
         [&] {
             Coleccion b = base;
             // Item counts from 1, so DECLARACION keeps its key and place but holds a string.
             // Matching keys alone must not be enough for a yes.
             b.Item(2) = Variant("X");
             return b;
         }},
        {"a key replaced",
         [&] {
             Coleccion b = base;
             // Removing the third item and adding another keeps the count at three, so an index
             // that compared only counts would still accept the bag.
             b.Remove(3);
             b.Add(inst(), "OTRO");
             return b;
         }},
        {"a key more",
         [&] {
             Coleccion b = base;
             // The three expected keys stay at their old positions and the count rises to four.
             b.Add(inst(), "MAS");
             return b;
         }},
        {"another order",
         [&] {
             Coleccion b;
             // The same three keys with the first two swapped: positions remembered from the first
             // bag now point at the wrong objects.
             b.Add(inst(), "DECLARACION");
             b.Add(inst(), "OPERACION");
             b.Add(inst(), "DECLARANTE");
             return b;
         }},
        {"without keys",
         [&] {
             Coleccion b;
             // Three instances again, but there is no key to find them by.
             for (int k = 0; k < 3; ++k)
                 b.Add(inst());
             return b;
         }},
        {"a copy again", [&] { return base; }},
        {"built anew",
         [&] {
             Coleccion b;
             // Nothing here is copied from base, and one key is in lower case. The test does not
             // fix what case means; it asks only that both forms treat it alike.
             b.Add(inst(), "operacion");
             b.Add(inst(), "DECLARACION");
             b.Add(inst(), "DECLARANTE");
             return b;
         }},
    };
    // Declared outside the loop so that what one bag leaves in it meets the next bag. Inside the
    // loop each case would start from null and a stale index could not show.
    std::shared_ptr<const void> vistas;
    for (const auto& c : casos) {
        const Coleccion b = c.bolsa();
        // The call without the third argument reads the keys and serves as the reference. The
        // order of the cases matters, because each one inherits the index left by those before it.
        EXPECT_EQ(Entidad::booEsBolsa(b, {"OPERACION", "DECLARACION", "DECLARANTE"}, &vistas),
                  Entidad::booEsBolsa(b, {"OPERACION", "DECLARACION", "DECLARANTE"}))
            << c.nombre;
    }
    // Agreement alone would also hold if both forms refused everything, so this fixes that the
    // plain bag is accepted, after all the changes the index has been through.
    EXPECT_TRUE(Entidad::booEsBolsa(base, {"OPERACION", "DECLARACION", "DECLARANTE"}, &vistas));
}

// One bag goes through create, load, change, removal of the representative and a refused
// duplicate. Each stage starts from the rows the stage before it left.
TEST_F(ModeloEntidades, DeclarantWithRepresentativeRoundTripsAndANewRepresentativeIsStored)
{
    Coleccion datos;
    datos.Add(Variant(Declarante("b12345678", "Construcciones Ñandú")), "DECLARANTE");
    auto rep = Nueva("REPRESENTANTE");
    Poner(*rep, "REPRESENTANTE", "NIF", Variant("12345678Z"));
    Poner(*rep, "REPRESENTANTE", "NOM", Variant("Iñaki Álava"));
    // Four digits are given on purpose: the load below must bring back "01234", completed with a
    // zero on the left.
    Poner(*rep, "REPRESENTANTE", "CPO", Variant("1234"));
    datos.Add(Variant(rep), "REPRESENTANTE");
    clsModelo917 m;
    ASSERT_TRUE(m.booGuardarDeclaranteRepresentante(datos, true, "C")) << ::testing::PrintToString(Avisos());

    Coleccion leido;
    // The declarant was saved as "b12345678" and is asked for with spaces around it; both forms
    // must lead to the stored key B12345678.
    ASSERT_TRUE(m.booObtenerDeclaranteRepresentante(leido, " B12345678 "));
    EXPECT_EQ(Leer(leido, "DECLARANTE", "NOM"), "Construcciones Ñandú");
    EXPECT_EQ(Leer(leido, "DECLARANTE", "CPO"), "01001");
    EXPECT_EQ(Leer(leido, "REPRESENTANTE", "NOM"), "Iñaki Álava");
    EXPECT_EQ(Leer(leido, "REPRESENTANTE", "CPO"), "01234");
    Coleccion soloDeclarante;
    // Only the declarant goes into this bag, so the representative has to be found through the
    // declarant's data.
    soloDeclarante.Add(leido.Item("DECLARANTE"), "DECLARANTE");
    EXPECT_TRUE(m.booObtenerRepresentanteDec(soloDeclarante));

    // A change of data and of representative.
    Poner(*leido.Item("DECLARANTE").Como<Coleccion>(), "DECLARANTE", "NOM", Variant("Construcciones Ñandú SL"));
    Poner(*leido.Item("REPRESENTANTE").Como<Coleccion>(), "REPRESENTANTE", "NOM", Variant("Otro"));
    // The second argument is now false, for a change to existing rows; true above meant a new
    // declarant.
    ASSERT_TRUE(m.booGuardarDeclaranteRepresentante(leido, false, "C"));
    EXPECT_EQ(Sqlite("SELECT NOM FROM PERSONAS WHERE NIF='B12345678'"), "Construcciones Ñandú SL");
    EXPECT_EQ(Sqlite("SELECT NOM FROM REPRESENTANTES WHERE NIF_DECL='B12345678'"), "Otro");

    // A representative emptied in the window is removed.
    Poner(*leido.Item("REPRESENTANTE").Como<Coleccion>(), "REPRESENTANTE", "NIF", Variant(""));
    // Only the NIF was blanked and the name is still "Otro", so an empty NIF by itself is what
    // marks the representative for removal.
    ASSERT_TRUE(m.booGuardarDeclaranteRepresentante(leido, false, "C"));
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM REPRESENTANTES"), "0");

    // A duplicate declarant gives the box and stores nothing more.
    plataforma::Grabador().Limpiar();
    Coleccion otra;
    otra.Add(Variant(Declarante("B12345678", "Intruso")), "DECLARANTE");
    otra.Add(Variant(Nueva("REPRESENTANTE")), "REPRESENTANTE");
    EXPECT_FALSE(m.booGuardarDeclaranteRepresentante(otra, true, "C"));
    // The recorder was cleared just before, so exactly one box means the refusal is told once, not
    // once per layer.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << ::testing::PrintToString(Avisos());
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, principal::strObtenerMensaje("CLS", 3, "C"));
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Keltoriako Kontseilua");
    // The name "Intruso" must not have reached the person row, although the refusal concerns the
    // declarant.
    EXPECT_EQ(Sqlite("SELECT NOM FROM PERSONAS WHERE NIF='B12345678'"), "Construcciones Ñandú SL");
}

// The declarant's NIF is part of the key of its dependent records, so a change must carry all of
// them in one go or leave them all where they were.
TEST_F(ModeloEntidades, DeclarantNifChangeReachesDeclarationsOperationsAndRectificationsAtOnce)
{
    GuardarDeclarante("A11111111", "Uno");
    Coleccion decl = GuardarDeclaracion("A11111111", 2004, "1T");
    // The declaration has to exist before its operations and rectifications, since they are saved
    // under its key.
    ASSERT_TRUE(GuardarOperacion(decl, Operacion("FR", "12345678901", "E", "Société", "10.50")));
    ASSERT_TRUE(GuardarRectificacion(decl, Rectificacion("DE", "123456789", "A", 2003, "4T", "GmbH", "5", "GmbH", "7")));
    clsModelo917 m;
    ASSERT_TRUE(m.booCambiarNifDeclarante("a11111111", "A22222222", "C"));
    // Each entry is a table and its NIF column, completed below into a whole query, such as SELECT
    // COUNT(*) FROM DECLARANTES WHERE NIF='A11111111'.
    for (const char* t : {"DECLARANTES WHERE NIF", "DECLARACIONES WHERE NIF", "OPERACIONES WHERE NIF_DECL",
                          "RECTIFICACIONES WHERE NIF_DECL", "REPRESENTANTES WHERE NIF_DECL"}) {
        EXPECT_EQ(Sqlite(std::string("SELECT COUNT(*) FROM ") + t + "='A11111111'"), "0") << t;
    }
    // A zero under the old NIF would also result from deleting the rows, so these counts show that
    // they moved.
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES WHERE NIF_DECL='A22222222'"), "1");
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM RECTIFICACIONES WHERE NIF_DECL='A22222222'"), "1");
    EXPECT_EQ(Sqlite("PRAGMA foreign_key_check"), "");

    // To a NIF that another person holds: the box, and nothing moved.
    GuardarDeclarante("A33333333", "Tres");
    plataforma::Grabador().Limpiar();
    // The target NIF is taken. The operation must still be under A22222222 afterwards, which shows
    // that no part of the move remained.
    EXPECT_FALSE(m.booCambiarNifDeclarante("A22222222", "A33333333", "C"));
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES WHERE NIF_DECL='A22222222'"), "1");
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    EXPECT_EQ(plataforma::Grabador().Avisos().back().texto, principal::strObtenerMensaje("CLS", 40, "C"));
    // Of a declarant that another process removed meanwhile: a clear box.
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(m.booCambiarNifDeclarante("A99999999", "A88888888", "C"));
    EXPECT_EQ(plataforma::Grabador().Avisos().back().texto, principal::strObtenerMensaje("CLS", 41, "C"));
}

// Two declarants are deleted, one whose person is also the presenter and one who is nobody else,
// to show that the person row goes only when no one else uses it.
TEST_F(ModeloEntidades, DeclarantDeleteTakesItsRecordsAndSparesThePresentersPersonRow)
{
    // The presenter and a declarant share one person.
    Coleccion pres;
    auto p = Nueva("PRESENTADOR");
    Poner(*p, "PRESENTADOR", "NIF", Variant("P11111111"));
    Poner(*p, "PRESENTADOR", "NOM", Variant("Gestoría"));
    pres.Add(Variant(p), "PRESENTADOR");
    pres.Add(Variant(Nueva("REPRESENTANTE")), "REPRESENTANTE");
    clsModelo917 m;
    // For a first save there is no earlier NIF, hence the empty second argument.
    ASSERT_TRUE(m.booGuardarPresentadorRepresentante(pres, "", true, false, "C"));
    Coleccion dec;
    // The same NIF as the presenter with another name: the declarant joins the existing person and
    // must not rename it.
    dec.Add(Variant(Declarante("P11111111", "Otro nombre")), "DECLARANTE");
    dec.Add(Variant(Nueva("REPRESENTANTE")), "REPRESENTANTE");
    ASSERT_TRUE(m.booGuardarDeclaranteRepresentante(dec, true, "C"));
    EXPECT_EQ(Sqlite("SELECT NOM FROM PERSONAS WHERE NIF='P11111111'"), "Gestoría"); // shared as it stood
    Coleccion decl = GuardarDeclaracion("P11111111", 2004, "2T");
    ASSERT_TRUE(GuardarOperacion(decl, Operacion("IT", "12345678901", "A", "Srl", "1")));

    // This declarant shares its person with no one, so the deletion below must take its person row
    // too.
    GuardarDeclarante("B22222222", "Solo declarante");
    Coleccion decl2 = GuardarDeclaracion("B22222222", 2004, "2T");
    ASSERT_TRUE(GuardarOperacion(decl2, Operacion("IT", "12345678901", "A", "Srl", "1")));

    EXPECT_TRUE(m.booEliminarDeclaranteRepresentante("P11111111", "C"));
    EXPECT_TRUE(m.booEliminarDeclaranteRepresentante("B22222222", "C"));
    // B22222222 has gone from PERSONAS and P11111111 stays, even though both were deleted as
    // declarants.
    EXPECT_EQ(Sqlite("SELECT NIF FROM PERSONAS"), "P11111111");
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM DECLARANTES"), "0");
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM DECLARACIONES"), "0");
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "0");
    Coleccion leido;
    // Loading the presenter proves the row left behind is still usable through the model, not
    // merely present.
    ASSERT_TRUE(m.booObtenerPresentadorRepresentante(leido));
    EXPECT_EQ(Leer(leido, "PRESENTADOR", "NOM"), "Gestoría");
}

// Unlike a person shared with the presenter, a row that nobody uses gives way to the typed data.
TEST_F(ModeloEntidades, NewDeclarantOverAnAbandonedPersonRowKeepsWhatWasTyped)
{
    // The row is inserted directly, because this state is a person with neither declarant nor
    // presenter behind it.
    Sqlite("INSERT INTO PERSONAS (NIF, NOM) VALUES ('C33333333', 'Nombre viejo')");
    GuardarDeclarante("C33333333", "Nombre nuevo");
    clsModelo917 m;
    Coleccion leido;
    ASSERT_TRUE(m.booObtenerDeclarante(leido, "C33333333"));
    EXPECT_EQ(Leer(leido, "DECLARANTE", "NOM"), "Nombre nuevo");
}

// The presenter moves to a NIF with no person row while its representative stays the same; both
// must be found under the new NIF.
TEST_F(ModeloEntidades, PresenterNifChangeStoresTheNewPersonAndTheRepresentative)
{
    clsModelo917 m;
    Coleccion pres;
    auto p = Nueva("PRESENTADOR");
    Poner(*p, "PRESENTADOR", "NIF", Variant("P11111111"));
    Poner(*p, "PRESENTADOR", "NOM", Variant("Gestoría"));
    auto rep = Nueva("REPRESENTANTE");
    Poner(*rep, "REPRESENTANTE", "NIF", Variant("12345678Z"));
    Poner(*rep, "REPRESENTANTE", "NOM", Variant("Apoderado"));
    pres.Add(Variant(p), "PRESENTADOR");
    pres.Add(Variant(rep), "REPRESENTANTE");
    ASSERT_TRUE(m.booGuardarPresentadorRepresentante(pres, "", true, false, "C"));

    Coleccion leido;
    ASSERT_TRUE(m.booObtenerPresentadorRepresentante(leido));
    EXPECT_EQ(Leer(leido, "PRESENTADOR", "NIF"), "P11111111");
    EXPECT_EQ(Leer(leido, "REPRESENTANTE", "NOM"), "Apoderado");

    // The window read the person flag for the old NIF; the new one has no person row yet.
    Poner(*leido.Item("PRESENTADOR").Como<Coleccion>(), "PRESENTADOR", "NIF", Variant("P22222222"));
    // The representative in the bag is not touched, so its data must follow the presenter without
    // having been edited.
    Poner(*leido.Item("PRESENTADOR").Como<Coleccion>(), "PRESENTADOR", "NOM", Variant("Gestoría nueva"));
    // The bag already holds the new NIF, so the old one is passed apart. The last flag, true, was
    // read for P11111111; believing it for P22222222 would leave the new person unstored.
    ASSERT_TRUE(m.booGuardarPresentadorRepresentante(leido, "P11111111", false, true, "C"))
        << ::testing::PrintToString(Avisos());
    // A fresh bag makes the values below come from the database and not from the objects just
    // edited.
    Coleccion otra;
    ASSERT_TRUE(m.booObtenerPresentadorRepresentante(otra));
    EXPECT_EQ(Leer(otra, "PRESENTADOR", "NIF"), "P22222222");
    EXPECT_EQ(Leer(otra, "PRESENTADOR", "NOM"), "Gestoría nueva");
    EXPECT_EQ(Leer(otra, "REPRESENTANTE", "NOM"), "Apoderado");
}

// Covers the computed totals on load, then three key changes: to a free period, to one in use, and
// of a declaration that no longer exists.
TEST_F(ModeloEntidades, DeclarationLoadsWithItsTotalsAndItsKeyChangeMovesItsRecords)
{
    GuardarDeclarante("A11111111", "Uno");
    Coleccion decl = GuardarDeclaracion("A11111111", 2004, "1T");
    ASSERT_TRUE(GuardarOperacion(decl, Operacion("FR", "12345678901", "E", "Société", "10.50")));
    ASSERT_TRUE(GuardarOperacion(decl, Operacion("DE", "123456789", "A", "GmbH", "-0.25")));
    ASSERT_TRUE(GuardarRectificacion(decl, Rectificacion("DE", "123456789", "A", 2003, "4T", "GmbH", "5", "GmbH", "7")));
    // This rectification changes the name, "Srl" to "Srl Nueva", while the one before keeps
    // "GmbH". The two count differently below.
    ASSERT_TRUE(GuardarRectificacion(decl, Rectificacion("IT", "1", "A", 2003, "3T", "Srl", "5", "Srl Nueva", "2.5")));

    clsModelo917 m;
    Coleccion leido;
    // The declarant goes into the bag first: the next call receives only exercise and period, so
    // the NIF has to come from the bag.
    m.booObtenerDeclarante(leido, "A11111111");
    ASSERT_TRUE(m.booObtenerDeclaracion(leido, 2004, "1t", "C"));
    auto d = leido.Item("DECLARACION").Como<Coleccion>();
    EXPECT_EQ(d->Item("NUM_OPER").CLng(), 2) << ::testing::PrintToString(Avisos());
    // 10.50 + (-0.25) = 10.25: negative amounts subtract from the total.
    EXPECT_EQ(d->Item("TOT_BASE_OPER").CCur(), Euros("10.25"));
    EXPECT_EQ(d->Item("RECT_DEC").CLng(), 2);
    // Two rectifications were saved, as RECT_DEC says, yet this is 3, so NUM_RECT is not a plain
    // count of stored rows and must not be swapped with RECT_DEC.
    EXPECT_EQ(d->Item("NUM_RECT").CLng(), 3);
    // 7 + 2.5 = 9.5: the sum takes the second amount of each rectification, not the first, which
    // would give 5 + 5 = 10.
    EXPECT_EQ(d->Item("TOT_BASE_RECT").CCur(), Euros("9.5"));
    EXPECT_EQ(d->Item("PERIODO").CStr(), "PRIMER TRIMESTRE");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << ::testing::PrintToString(Avisos());

    // Change of period: the operations and rectifications go with it.
    Poner(*d, "DECLARACION", "COD_PERIODO", Variant("2T"));
    // The bag holds the new period 2T, so the old key travels in the separate arguments. Without
    // it the row to change could not be found.
    ASSERT_TRUE(principal::clsDeclaracion().booMEM_BAS(leido, "A11111111", 2004, "1T", false, "C"));
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES WHERE PERIODO_DECL='2T'"), "2");
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM RECTIFICACIONES WHERE PERIODO_DECL='2T'"), "2");

    // To a period the declarant already has: the box, and both rows as they were.
    GuardarDeclaracion("A11111111", 2004, "3T");
    plataforma::Grabador().Limpiar();
    Poner(*d, "DECLARACION", "COD_PERIODO", Variant("3T"));
    // The old key is 2T now, because the change above succeeded. The bag asks for 3T, which is
    // taken.
    EXPECT_FALSE(principal::clsDeclaracion().booMEM_BAS(leido, "A11111111", 2004, "2T", false, "C"));
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    EXPECT_EQ(plataforma::Grabador().Avisos().back().texto, principal::strObtenerMensaje("CLS", 2, "C"));
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES WHERE PERIODO_DECL='2T'"), "2");

    // Deleted by someone else meanwhile: a change says so instead of answering success.
    Sqlite("PRAGMA foreign_keys=ON; DELETE FROM DECLARACIONES WHERE PERIODO='2T'");
    plataforma::Grabador().Limpiar();
    Poner(*d, "DECLARACION", "COD_PERIODO", Variant("4T"));
    // An UPDATE that matches no row is not an error to the database, so the change must notice by
    // itself that the declaration has gone.
    EXPECT_FALSE(principal::clsDeclaracion().booMEM_BAS(leido, "A11111111", 2004, "2T", false, "C"));
    EXPECT_EQ(plataforma::Grabador().Avisos().back().texto, principal::strObtenerMensaje("CLS", 41, "C"));
    // SQLite leaves foreign keys off unless a connection asks for them. The outside DELETE turned
    // them on, so the operations went with their declaration, and the failed change brought none
    // back.
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "0");

    // 3T is the last declaration left, so the table must end up empty.
    EXPECT_TRUE(m.booEliminarDeclaracionOperRect("A11111111", 2004, "3T", "C"));
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM DECLARACIONES"), "0");
}

// An operation's key within its declaration is country, NIF and CLAVE. The test moves a row to a
// free key, then onto an occupied one.
TEST_F(ModeloEntidades, OperationRoundTripsThroughAKeyChangeAndADuplicateKeepsBothRows)
{
    GuardarDeclarante("A11111111", "Uno");
    Coleccion decl = GuardarDeclaracion("A11111111", 2004, "1T");
    ASSERT_TRUE(GuardarOperacion(decl, Operacion("FR", "12345678901", "E", "Société Ñ", "10.50")));
    ASSERT_TRUE(GuardarOperacion(decl, Operacion("DE", "123456789", "A", "GmbH", "1")));

    clsModelo917 m;
    Coleccion leido = decl;
    // Spaces and lower case in the three key parts must not keep the row from being found.
    ASSERT_TRUE(m.booObtenerOperacion(leido, " fr", "12345678901 ", "e", "C"));
    EXPECT_EQ(Leer(leido, "OPERACION", "NOM"), "Société Ñ");
    EXPECT_EQ(leido.Item("OPERACION").Como<Coleccion>()->Item("BASE_IMP").CCur(), Euros("10.5"));
    // The save was given only the code FR; the load adds the country's name.
    EXPECT_EQ(Leer(leido, "OPERACION", "PAIS"), "FRANCIA");
    principal::clsOperacion op;
    EXPECT_TRUE(op.booExisteOperacion(leido));

    // Key change: the old row goes, the new one comes.
    Coleccion antes = decl;
    // This bag describes the row before the change. Its empty name and zero amount show that only
    // the key in it matters.
    antes.Add(Variant(Operacion("FR", "12345678901", "E", "", "0")), "OPERACION");
    auto nueva = leido.Item("OPERACION").Como<Coleccion>();
    Poner(*nueva, "OPERACION", "CLAVE", Variant("T"));
    // The first bag says which row to replace and the second what to store, so swapping them would
    // look for a key that does not exist yet.
    ASSERT_TRUE(op.booMEM_BAS(antes, leido, false, "C"));
    // The query has room for one value, "T|Société Ñ|10.5", so the name and amount must have come
    // across with the new key.
    EXPECT_EQ(Sqlite("SELECT CLAVE||'|'||NOM||'|'||BASE_IMP FROM OPERACIONES WHERE COD_PAIS='FR'"), "T|Société Ñ|10.5");

    // Onto the key of the other operation: the box, and both rows as they were.
    Coleccion antes2 = decl;
    // The row has CLAVE "T" since the last change, so the old key must say so too.
    antes2.Add(Variant(Operacion("FR", "12345678901", "T", "", "0")), "OPERACION");
    // All three parts have to equal those of the German operation for the keys to clash; one or
    // two alike would be a valid key.
    Poner(*nueva, "OPERACION", "COD_PAIS", Variant("DE"));
    Poner(*nueva, "OPERACION", "NIF_COM", Variant("123456789"));
    Poner(*nueva, "OPERACION", "CLAVE", Variant("A"));
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(op.booMEM_BAS(antes2, leido, false, "C"));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << ::testing::PrintToString(Avisos());
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, principal::strObtenerMensaje("CLS", 12, "C"));
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, principal::strObtenerMensaje("VAL", 12, "C"));
    // Were the old row deleted and the new one then refused without undoing the deletion, one row
    // would be left here.
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "2");
    EXPECT_EQ(Sqlite("SELECT NOM FROM OPERACIONES WHERE COD_PAIS='DE'"), "GmbH");

    // The first three values pick the declaration and the next three the operation inside it.
    EXPECT_TRUE(m.booEliminarOperacion("A11111111", 2004, "1T", "FR", "12345678901", "T", "C"));
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "1");
}

// A rectification is identified by the operation it corrects and also by the exercise and period
// that operation was declared in.
TEST_F(ModeloEntidades, RectificationRoundTripsAndItsDuplicateGivesItsBox)
{
    GuardarDeclarante("A11111111", "Uno");
    Coleccion decl = GuardarDeclaracion("A11111111", 2004, "2T");
    ASSERT_TRUE(GuardarRectificacion(decl, Rectificacion("DE", "123456789", "A", 2004, "1T", "GmbH", "5", "GmbH", "-7")));
    clsModelo917 m;
    Coleccion leido = decl;
    // The language "E" decides the wording of the period, hence the Basque text two checks below.
    ASSERT_TRUE(m.booObtenerRectificacion(leido, "DE", "123456789", "A", 2004, "1T", "E"));
    auto r = leido.Item("RECTIFICACION").Como<Coleccion>();
    // BASE_IMP_R holds the second amount, -7, not the 5 it replaces, and keeps its sign.
    EXPECT_EQ(r->Item("BASE_IMP_R").CCur(), Euros("-7"));
    EXPECT_EQ(r->Item("PERIODO_D").CStr(), "LEHEN HIRUHILEKOA");
    EXPECT_TRUE(principal::clsRectificacion().booExisteRectificacion(leido));
    // The same rectified operation of another period is another rectification.
    ASSERT_TRUE(GuardarRectificacion(decl, Rectificacion("DE", "123456789", "A", 2003, "4T", "GmbH", "5", "GmbH", "1")));
    plataforma::Grabador().Limpiar();
    // The names differ but the key is that of the row just stored, so a new name does not make a
    // new rectification.
    EXPECT_FALSE(GuardarRectificacion(decl, Rectificacion("DE", "123456789", "A", 2003, "4T", "X", "5", "X", "1")));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, principal::strObtenerMensaje("CLS", 13, "C"));
    // The first three values name the declaration that holds it, the next three the operation, and
    // the last pair, 2004 and 1T, the period being rectified.
    EXPECT_TRUE(m.booEliminarRectificacion("A11111111", 2004, "2T", "DE", "123456789", "A", 2004, "1T", "C"));
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM RECTIFICACIONES"), "1");
}

// A deletion that the database turns down must reach the caller as false, with the rows intact.
TEST_F(ModeloEntidades, DeletersAnswerFalseWhenTheDatabaseRefuses)
{
    GuardarDeclarante("A11111111", "Uno");
    GuardarDeclaracion("A11111111", 2004, "1T");
    auto& g = principal::Global();
    // The write connection is replaced only after the rows are saved, since nothing could be
    // stored through a read-only one.
    g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(g.gobjBDEscritura->booConectar(bde, false, true)); // read-only
    clsModelo917 m;
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(m.booEliminarDeclaracionOperRect("A11111111", 2004, "1T", "C"));
    EXPECT_FALSE(m.booEliminarDeclaranteRepresentante("A11111111", "C"));
    EXPECT_FALSE(plataforma::Grabador().Avisos().empty()); // the storage's box says why
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM DECLARACIONES"), "1");
}

// Only a short code made of digits is filled with zeros on the left, up to five: "45" gives
// "00045". An empty code stays empty, six digits are not cut, a code with a letter comes back as
// it was, and outer spaces are dropped.
TEST_F(ModeloEntidades, PostcodeIsCompletedNeverTurnedIntoAnotherCode)
{
    clsModelo917 m;
    const std::pair<const char*, const char*> casos[] = {
        {"01001", "01001"}, {"2345", "02345"}, {"45", "00045"}, {"7", "00007"}, {"001", "00001"},
        {"", ""},           {"123456", "123456"}, {"48A01", "48A01"}, {" 20001 ", "20001"}};
    for (const auto& [entrada, salida] : casos)
        EXPECT_EQ(m.strFormatearCodPos(entrada), salida) << entrada;
}

// The conversion works on the text: the last two digits are the cents, so "1234" becomes "12.34".
TEST_F(ModeloEntidades, AmountsMoveBetweenEurosAndCents)
{
    clsModelo917 m;
    EXPECT_EQ(m.strPasarACentieuros("12.34"), "1234");
    EXPECT_EQ(m.strPasarACentieuros("-12.50"), "-1250");
    EXPECT_EQ(m.strPasarAEuros("1234"), "12.34");
    // With exactly two digits nothing is left for the euros, and the result starts at the point,
    // without a zero.
    EXPECT_EQ(m.strPasarAEuros("05"), ".05");
    // Checked before the failing case, so that the single box counted below can only come from
    // "5".
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
    // One digit is too short to split off two decimals: the text comes back unchanged and a box
    // tells of it.
    EXPECT_EQ(m.strPasarAEuros("5"), "5");
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Pasar a Euros");
}

// The same faulty operation is validated silently and then with a box; both ways must answer
// false.
TEST_F(ModeloEntidades, ValidationShowsTheFirstErrorWithItsFieldDescriptions)
{
    // The rule yields two errors for the name "MALO", with 36 first, so only 36 may decide the
    // field and the message.
    validador->reglas["OPERACION"].push_back(
        {"NOM", "MALO", {Error(36, "OPERACION", "COD_PAIS", "NIF_COM"), Error(7, "OPERACION", "NOM")}});
    GuardarDeclarante("A11111111", "Uno");
    Coleccion datos = GuardarDeclaracion("A11111111", 2004, "1T");
    datos.Add(Variant(Operacion("XX", "1", "A", "MALO", "1")), "OPERACION");
    principal::clsOperacion op;
    std::string prop;
    EXPECT_FALSE(op.booVALIDAR(datos, "C", prop, false));
    // Error 36 names two fields and the first one is returned, for the caller to know which field
    // is at fault.
    EXPECT_EQ(prop, "COD_PAIS");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
    // Emptied so that a value left by the silent run cannot be taken for one from this run.
    prop.clear();
    EXPECT_FALSE(op.booVALIDAR(datos, "C", prop, true));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    // The error's text comes first, then the descriptions of both its fields joined by a comma.
    // Nothing of error 7 appears.
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
              "País incorrecto:\nCódigo del Estado miembro,NIF comunitario");
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, principal::strObtenerMensaje("VAL", 12, "C"));
}

// The same name is normalised against a personal NIF, a company one, one with a wrong letter and
// none.
TEST_F(ModeloEntidades, NamesAreStoredInTheFormTheirTaxIdentifierCallsFor)
{
    const std::string nombre = "  pérez,  garcía.  ñaki ";
    // 12345678 leaves 14 when divided by 23, whose letter is Z, so this is a valid personal NIF:
    // commas and points go and runs of spaces shrink to one.
    EXPECT_EQ(principal::strNormalizarNombre(nombre, "12345678Z"), "PÉREZ GARCÍA ÑAKI");
    // For a company the punctuation stays and only the repeated spaces are reduced.
    EXPECT_EQ(principal::strNormalizarNombre(nombre, "A58580085"), "PÉREZ, GARCÍA. ÑAKI");
    // A is not the letter for this number, so the name is only trimmed and put in capitals, with
    // its double spaces kept, just as with no identifier.
    EXPECT_EQ(principal::strNormalizarNombre(nombre, "12345678A"), "PÉREZ,  GARCÍA.  ÑAKI");
    EXPECT_EQ(principal::strNormalizarNombre(nombre, ""), "PÉREZ,  GARCÍA.  ÑAKI");
    EXPECT_EQ(principal::strNormalizarNombre("   ", "12345678Z"), "");
}

// A lookup that finds no row answers false without a box and must not blank what the user has
// typed.
TEST_F(ModeloEntidades, LoadByConnectionLeavesTheValuesWhenNoRowMatches)
{
    auto dec = Declarante("Z99999999", "Tecleado");
    Coleccion bolsa;
    bolsa.Add(Variant(dec), "DECLARANTE");
    EXPECT_FALSE(principal::booRecuperarDatosConexion("DEC_DATOS_PERSONA", bolsa, *principal::Global().gobjGestorConexSQL,
                                                      *principal::Global().gobjManejadorObjetos));
    EXPECT_EQ(dec->Item("NOM").CStr(), "Tecleado");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

// Covers two list services: turning errors into lines for the tree, and stamping the print date on
// declarations.
TEST_F(ModeloEntidades, ErrorItemsBecomeTreeLinesAndDeclarationsAreStamped)
{
    clsModelo917 m;
    Coleccion errores, lineas;
    // The first property is empty and the second is "NIF"; the line must skip the empty one,
    // giving two items, the message and "NIF".
    errores.Add(Variant(Error(7, "DECLARANTE", "", "NIF")));
    errores.Add(Variant(Error(36, "OPERACION", "PAIS")));
    ASSERT_TRUE(m.booObtenerColeccion(errores, lineas));
    ASSERT_EQ(lineas.Count(), 2);
    EXPECT_EQ(lineas.Item(1).Como<Coleccion>()->Count(), 2);
    EXPECT_EQ(lineas.Item(1).Como<Coleccion>()->Item(2).CStr(), "NIF");
    m.strIdioma = "e"; // only "E" is Basque
    Coleccion otra;
    ASSERT_TRUE(m.booObtenerColeccion(errores, otra));
    EXPECT_EQ(otra.Item(1).Como<Coleccion>()->Item(1).CStr(), "El NIF no es correcto");
    // One unknown number makes the whole call answer false, even though the two errors before it
    // are valid.
    errores.Add(Variant(Error(999, "X")));
    EXPECT_FALSE(m.booObtenerColeccion(errores, otra)); // a number the list lacks

    GuardarDeclarante("A11111111", "Uno");
    Coleccion decl = GuardarDeclaracion("A11111111", 2004, "1T");
    // The clock is fixed at 9:07:03 to make the stamp predictable and to show that single digits
    // get their zero: "090703".
    plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 3, 5, 9, 7, 3));
    Coleccion lista;
    lista.Add(Variant(std::make_shared<Coleccion>(decl)));
    EXPECT_TRUE(m.booActualizarFechaImpresion(lista));
    // The clock is let go at once, or later code in the same process would keep reading the fixed
    // date.
    plataforma::Reloj::Fijar(std::nullopt);
    EXPECT_EQ(Sqlite("SELECT FECHA||' '||HORA FROM DECLARACIONES"), "20040305 090703");
    EXPECT_TRUE(m.booExisteDeclaracion("A11111111", 2004, "1T"));
    // Exercise and period are each changed alone, so both must take part in the search.
    EXPECT_FALSE(m.booExisteDeclaracion("A11111111", 2004, "2T"));
    EXPECT_FALSE(m.booExisteDeclaracion("A11111111", 2003, "1T"));
    EXPECT_TRUE(m.booExisteNifDecte("A11111111"));
    // The quote has to be compared as part of the NIF. It makes a different value that matches no
    // declarant, and must not upset the query.
    EXPECT_FALSE(m.booExisteNifDecte("A11111111'"));
}

} // namespace prueba
