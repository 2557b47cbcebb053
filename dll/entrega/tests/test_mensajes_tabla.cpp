// The message table bound to a database table: both languages, a missing text's fallback,
// a missing or unreadable table reported once with a box.
#include "dll/entrega/clsGesMSG.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace
{

// Builds a small database on disk for each test, with one table for each situation: the usual
// columns, another name for the code column, and codes that clash.
class TablaMensajes : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        // The process number keeps test programs running at the same time from sharing a file.
        ruta = ::testing::TempDir() + "/entrega_msg_" + std::to_string(::getpid()) + ".mdb";
        // Clears a file left by a run that did not reach TearDown; the result is ignored because
        // usually there is none.
        std::remove(ruta.c_str());
        db = deposito::BaseDatos::Crear(ruta);
        db->Ejecutar("CREATE TABLE MENSAJES (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT)");
        // M_NULO exists but has no Basque text, which is not the same as a code that is missing
        // from the table.
        db->Ejecutar(
            "INSERT INTO MENSAJES VALUES ('M_SALIR', 'Salir', 'Irten'), ('M_NULO', 'Sólo castellano', NULL)");
        db->Ejecutar("CREATE TABLE VISOR_MENSAJES (TAG TEXT, DES_CAS TEXT, DES_EUS TEXT)");
        db->Ejecutar("INSERT INTO VISOR_MENSAJES VALUES ('M_VER', 'Ver', 'Ikusi')");
        db->Ejecutar("CREATE TABLE DOBLE_MENSAJES (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT)");
        // M_A and m_a are one code when case is ignored. M_C comes after them to show whether the
        // load goes on past the clash.
        db->Ejecutar(
            "INSERT INTO DOBLE_MENSAJES VALUES ('M_A', 'a', 'a'), ('m_a', 'b', 'b'), ('M_C', 'c', 'c')");
    }
    void TearDown() override
    {
        // The database is released first so that the file is no longer in use when it is deleted.
        db.reset();
        std::remove(ruta.c_str());
    }
    static const std::vector<plataforma::AvisoMostrado>& Avisos() { return plataforma::Grabador().Avisos(); }
    std::string ruta;
    deposito::PBaseDatos db;
    // Receives the database as a plain pointer in booCargar; the fixture keeps the ownership.
    entrega::clsGesMSG msg;
};

TEST_F(TablaMensajes, QueryOfTheInitialProperties)
{
    // The default table and columns, in the order text, text, code; changing the properties later
    // changes this query.
    EXPECT_EQ(msg.strConsulta(), "SELECT DES_CAS,DES_EUS,CODIGO FROM MENSAJES");
}

// One load holds both languages: switching to Basque needs no second booCargar, and both the code
// and the language letter may be in small letters.
TEST_F(TablaMensajes, TextsInBothLanguagesWhateverTheCase)
{
    ASSERT_TRUE(msg.booCargar(db.get()));
    EXPECT_EQ(msg.strMensaje("M_SALIR"), "Salir");
    EXPECT_EQ(msg.strMensaje("m_salir"), "Salir");
    msg.strIdioma("e");
    EXPECT_EQ(msg.strMensaje("M_SALIR"), "Irten");
    EXPECT_EQ(msg.strMensaje("M_NULO"), ""); // a null text is an empty text, without a box
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(TablaMensajes, MissingTextIsEmptyAfterOneBox)
{
    ASSERT_TRUE(msg.booCargar(db.get()));
    EXPECT_EQ(msg.strMensaje("M_NO_HAY"), "");
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto, "No se pudo encontrar el mensaje 'M_NO_HAY' en el idioma 'C'.");
    // A language that the table does not have is treated like a missing text, even for a code that
    // exists: empty result and one box for the request.
    msg.strIdioma("F");
    EXPECT_EQ(msg.strMensaje("M_SALIR"), "");
    ASSERT_EQ(Avisos().size(), 2u);
    EXPECT_EQ(Avisos()[1].texto, "No se pudo encontrar el mensaje 'M_SALIR' en el idioma 'F'.");
}

TEST_F(TablaMensajes, MissingTableIsReportedOnceAndLeavesItEmpty)
{
    msg.strTabla("NO_EXISTE");
    EXPECT_FALSE(msg.booCargar(db.get()));
    EXPECT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(msg.colMensajes()->Count(), 0);
    // A null database is refused in the same way as a missing table, with false and a box of its
    // own, which brings the total to 2.
    EXPECT_FALSE(msg.booCargar(nullptr));
    EXPECT_EQ(Avisos().size(), 2u);
}

// The table name becomes part of the query text, so a name that could carry a second statement
// must be refused before it reaches the database. The table that is still there shows that nothing
// ran.
TEST_F(TablaMensajes, UnsafeNameIsRefusedBeforeAnyQuery)
{
    msg.strTabla("MENSAJES; DROP TABLE MENSAJES");
    EXPECT_FALSE(msg.booCargar(db.get()));
    EXPECT_EQ(Avisos().size(), 1u);
    EXPECT_TRUE(db->ExisteTabla("MENSAJES"));
}

TEST_F(TablaMensajes, CodesThatDifferOnlyInCaseStopTheLoad)
{
    msg.strTabla("DOBLE_MENSAJES");
    EXPECT_FALSE(msg.booCargar(db.get()));
    EXPECT_EQ(Avisos().size(), 1u);
    // The load stops at the second row: M_A is kept, m_a is refused and M_C is not read. The
    // result is false although the first text can still be used.
    EXPECT_EQ(msg.colMensajes()->Count(), 1);
    EXPECT_EQ(msg.strMensaje("M_A"), "a");
}

TEST_F(TablaMensajes, ReloadingFromAnotherTableKeepsOnlyIt)
{
    ASSERT_TRUE(msg.booCargar(db.get()));
    msg.strTabla("VISOR_MENSAJES");
    // The code column has another name in this table, so it must be changed together with the
    // table name or the query would ask for CODIGO.
    msg.strCampoCodigo("TAG");
    ASSERT_TRUE(msg.booCargar(db.get()));
    // One text and not three: the two loaded from MENSAJES were dropped by the second load.
    EXPECT_EQ(msg.colMensajes()->Count(), 1);
    EXPECT_EQ(msg.strMensaje("M_VER"), "Ver");
}

} // namespace

#include "plataforma/pruebas/AplicacionQt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// The test program's one application (AplicacionGlobal.cpp) is up before any test runs.
void Aplicacion()
{
    pruebas::AplicacionQt::Iniciar();
}

TEST_F(TablaMensajes, WindowCaptionsComeFromTheirCodes)
{
    // Qt allows no widget before its application exists, so this comes ahead of the window.
    Aplicacion();
    ASSERT_TRUE(msg.booCargar(db.get()));
    msg.strIdioma("E");
    // The window is on the stack and is the parent of the controls created below, so it deletes
    // them when the test ends.
    QWidget ventana;
    ventana.setWindowTitle("antes");
    auto* boton = new QPushButton("x", &ventana);
    boton->setProperty("Tag", "M_SALIR");
    auto* texto = new QLineEdit("valor", &ventana);
    texto->setProperty("Tag", "M_SALIR");
    auto* etiqueta = new QLabel("y", &ventana);
    etiqueta->setProperty("Tag", "M_FALTA");
    auto* libre = new QLabel("sin código", &ventana);
    // An empty code for the title means that the title is left alone, not that it is cleared.
    msg.CargarMensajes(&ventana, "");
    EXPECT_EQ(ventana.windowTitle().toStdString(), "antes");
    EXPECT_EQ(boton->text().toStdString(), "Irten");
    // A line edit holds a value typed by the user, so it keeps its text even though it carries a
    // valid code.
    EXPECT_EQ(texto->text().toStdString(), "valor");
    // A code without a text empties the label, in line with strMensaje, and accounts for the one
    // box counted below.
    EXPECT_EQ(etiqueta->text().toStdString(), "");
    EXPECT_EQ(libre->text().toStdString(), "sin código");
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto, "No se pudo encontrar el mensaje 'M_FALTA' en el idioma 'E'.");
    msg.CargarMensajes(&ventana, "M_SALIR");
    EXPECT_EQ(ventana.windowTitle().toStdString(), "Irten");
}

} // namespace
