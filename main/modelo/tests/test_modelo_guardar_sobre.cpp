// A record saved over itself (as the import saves its operations and rectifications): inserted
// when no row holds its key, the row of its key replaced when one does, no box either way, and
// one saver kept for many records still refuses a text longer than its column.
#include "main/pruebas/EntornoModelo.h"

#include "main/modelo/clsOperacion.h"
#include "main/modelo/clsRectificacion.h"

namespace prueba
{

// Saves operations and rectifications through booMEM_BAS and checks what is left in the SQLite
// tables. Each test first stores a declarant and a declaration, then wraps one record in its own
// copy of the declaration's bundle and passes that bundle as both leading arguments. One saver
// object serves a whole test, so anything it keeps from one record to the next is exercised too.
// The message recorder is emptied before the saves under test, so boxes raised during the setup do
// not count.
class ModeloGuardarSobre : public EntornoModelo
{
  protected:
    Coleccion Bolsa(const Coleccion& declaracion, const char* clave, PColeccion inst)
    {
        // The copy leaves the stored declaration as it was, so the next record starts from the
        // same base and not from a bundle that already holds an instance.
        Coleccion bolsa = declaracion;
        bolsa.Add(Variant(inst), clave);
        return bolsa;
    }
};

TEST_F(ModeloGuardarSobre, OperationIsInsertedThenReplacesTheRowOfItsKeyWhateverItsCase)
{
    GuardarDeclarante("A11111111", "Uno");
    const Coleccion decl = GuardarDeclaracion("A11111111", 2004, "1T");
    principal::clsOperacion op;
    plataforma::Grabador().Limpiar();
    Coleccion primera = Bolsa(decl, "OPERACION", Operacion("FR", "12345678901", "E", "Primera", "10.50"));
    ASSERT_TRUE(op.booMEM_BAS(primera, primera, false, "C"));
    // The amount goes in as 10.50 and reads back as 10.5, so the comparison is with SQLite's
    // rendering of a number and not with the typed text.
    EXPECT_EQ(Sqlite("SELECT COD_PAIS||'|'||NOM||'|'||BASE_IMP FROM OPERACIONES"), "FR|Primera|10.5");

    // The same key, typed in lower case: the row there is replaced, not doubled.
    Coleccion segunda = Bolsa(decl, "OPERACION", Operacion("fr", "12345678901", "e", "Segunda", "7"));
    ASSERT_TRUE(op.booMEM_BAS(segunda, segunda, false, "C"));
    // SQLite lets NOM and BASE_IMP stand beside COUNT(*) without grouping and takes them from some
    // row; with a count of 1 there is just one row they can come from.
    EXPECT_EQ(Sqlite("SELECT COUNT(*)||'|'||NOM||'|'||BASE_IMP FROM OPERACIONES"), "1|Segunda|7");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << ::testing::PrintToString(Avisos());

    // Another key beside it.
    Coleccion otra = Bolsa(decl, "OPERACION", Operacion("DE", "123456789", "A", "GmbH", "1"));
    ASSERT_TRUE(op.booMEM_BAS(otra, otra, false, "C"));
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "2");
}

TEST_F(ModeloGuardarSobre, RectificationIsInsertedThenReplacesTheRowOfItsKey)
{
    GuardarDeclarante("A11111111", "Uno");
    const Coleccion decl = GuardarDeclaracion("A11111111", 2004, "2T");
    principal::clsRectificacion rect;
    plataforma::Grabador().Limpiar();
    Coleccion primera =
        Bolsa(decl, "RECTIFICACION", Rectificacion("DE", "123456789", "A", 2004, "1T", "GmbH", "5", "GmbH", "-7"));
    ASSERT_TRUE(rect.booMEM_BAS(primera, primera, false, "C"));
    Coleccion segunda =
        Bolsa(decl, "RECTIFICACION", Rectificacion("DE", "123456789", "A", 2004, "1T", "AG", "6", "AG", "-8"));
    ASSERT_TRUE(rect.booMEM_BAS(segunda, segunda, false, "C"));
    // Name and amount both differ from the first save, so a row that was kept, or only partly
    // replaced, would show here.
    EXPECT_EQ(Sqlite("SELECT COUNT(*)||'|'||NOM_D||'|'||BASE_IMP_R FROM RECTIFICACIONES"), "1|AG|-8");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << ::testing::PrintToString(Avisos());
}

TEST_F(ModeloGuardarSobre, OneSaverForManyRecordsStillRefusesATextLongerThanItsColumn)
{
    GuardarDeclarante("A11111111", "Uno");
    const Coleccion decl = GuardarDeclaracion("A11111111", 2004, "1T");
    principal::clsOperacion op;
    Coleccion corta = Bolsa(decl, "OPERACION", Operacion("FR", "12345678901", "E", "Corta", "1"));
    // A good save comes first so that the refusal below is asked of a saver already in use, not of
    // a fresh one.
    ASSERT_TRUE(op.booMEM_BAS(corta, corta, false, "C"));
    plataforma::Grabador().Limpiar();
    // The key is new, so a record wrongly accepted would appear as a second row; the final count
    // of 1 rules that out.
    Coleccion larga = Bolsa(decl, "OPERACION", Operacion("DE", "123456789", "A", std::string(200, 'N'), "1"));
    EXPECT_FALSE(op.booMEM_BAS(larga, larga, false, "C"));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << ::testing::PrintToString(Avisos());
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Grabar datos");
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "1");
}

TEST_F(ModeloGuardarSobre, SavesInsideARunThatIsUndoneLeaveNoRow)
{
    GuardarDeclarante("A11111111", "Uno");
    const Coleccion decl = GuardarDeclaracion("A11111111", 2004, "1T");
    principal::clsOperacion op;
    auto& bd = *principal::Global().gobjBDEscritura;
    ASSERT_TRUE(bd.booComenzarTransaccion());
    Coleccion una = Bolsa(decl, "OPERACION", Operacion("FR", "12345678901", "E", "Una", "1"));
    ASSERT_TRUE(op.booMEM_BAS(una, una, false, "C"));
    // The second save of the same bundle meets the row written by the first, still uncommitted, so
    // both the insert and the replacement have to be undone.
    ASSERT_TRUE(op.booMEM_BAS(una, una, false, "C"));
    bd.DeshacerTransaccion();
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "0");
}

} // namespace prueba
