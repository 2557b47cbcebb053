// The declarant NIF change and the declaration period windows: a new NIF reaches every row
// that depends on the declarant in one transaction (read back by the sqlite3 shell), a NIF
// that a person has is refused, and each refusal of the period window shows its message and
// writes nothing.
#include "main/arranque/VarGlobal.h"
#include "main/edicion/F_NIF.h"
#include "main/edicion/F_PERIODO.h"
#include "main/edicion/clsPeriodoDeclaracion.h"
#include "main/pruebas/EdicionPrueba.h"
#include "plataforma/Fecha.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// Drives the NIF and period windows through their own widgets and compares three things: the boxes
// recorded by Grabador, the values handed to the closing callback, and the rows stored. SetUp
// seeds one declarant with dependent rows in every table concerned, and Filas condenses those rows
// into a string of counts that the NIF tests compare before and after. The windows are not run
// modally here, so a test keeps the pointer it gets, works the controls and lets processEvents
// deliver what is pending. The recorder and the clock are shared by the whole program, so tests
// clear or reset them around their own steps. The plain TEST near the end needs no window or
// database, as it calls the proposal functions directly.
class EdicionNifPeriodo : public pruebas::ProgramaPrueba
{
  protected:
    // The base SetUp comes first because the inserts go through the write database in VarGlobal. A
    // failed insert is fatal here, so no test body runs on half the data.
    void SetUp() override
    {
        ProgramaPrueba::SetUp();
        // Cleared after the base SetUp, so that a box recorded while the program starts is not
        // counted in the tests that expect none or exactly one.
        plataforma::Grabador().Limpiar();
        // A declarant with its representative, two declarations, an operation and a
        // rectification; another person is the presenter.
        for (const char* sql :
             {"INSERT INTO PERSONAS (NIF, NOM) VALUES ('87654321X', 'LOPEZ MARIA')",
              "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GESTORIA')",
              "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', '12345678Z')",
              "INSERT INTO DECLARANTES (NIF) VALUES ('87654321X')",
              "INSERT INTO REPRESENTANTES (NIF_DECL, NIF, NOM) VALUES ('87654321X', '11111111H', 'PEDRO')",
              "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, COMPLEMENTARIA, SUSTITUTIVA, DESTINO) "
              "VALUES ('87654321X', 2004, '1T', '', '', '-')",
              "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, COMPLEMENTARIA, SUSTITUTIVA, DESTINO) "
              "VALUES ('87654321X', 2003, '4T', 'C', 'S', '-')",
              "INSERT INTO OPERACIONES VALUES ('87654321X', 2004, '1T', 'DE', '136695976', 'A', 'MULLER', "
              "'10')",
              "INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS_D, NIF_COM_D, "
              "CLAVE_D, "
              "EJERCICIO, PERIODO) VALUES ('87654321X', 2004, '1T', 'DE', '136695976', 'A', 2003, '4T')"})
            ASSERT_TRUE(principal::VarGlobal::Global().gobjBDEscritura->booEjecutarSQL(sql, true, true))
                << sql;
    }
    // The sqlite3 shell's answer on the data database.
    std::string Sqlite(const std::string& sql)
    {
        // The shell is a separate process with its own connection, so it sees only what has been
        // committed. A change left in an open transaction would still read as the old rows.
        const auto r = pruebas::Ejecutar("sqlite3", {carpeta.Ruta("TR917_BDE.mdb"), sql});
        EXPECT_TRUE(r.ok()) << r.errores;
        return r.salida;
    }
    // How many rows of each table carry the NIF, in the order of the dependent tables.
    std::string Filas(const std::string& nif)
    {
        // The digits are PERSONAS, DECLARANTES, REPRESENTANTES, DECLARACIONES, OPERACIONES and
        // RECTIFICACIONES. The seeded declarant gives 111211, the 2 being its declarations of 2004
        // 1T and 2003 4T, and the shell adds the line end. Nothing separates the counts, so the
        // string is only readable while each stays below ten.
        return Sqlite("SELECT (SELECT COUNT(*) FROM PERSONAS WHERE NIF='" + nif +
                      "') || (SELECT COUNT(*) FROM DECLARANTES WHERE NIF='" + nif +
                      "') || (SELECT COUNT(*) FROM REPRESENTANTES WHERE NIF_DECL='" + nif +
                      "') || (SELECT COUNT(*) FROM DECLARACIONES WHERE NIF='" + nif +
                      "') || (SELECT COUNT(*) FROM OPERACIONES WHERE NIF_DECL='" + nif +
                      "') || (SELECT COUNT(*) FROM RECTIFICACIONES WHERE NIF_DECL='" + nif + "');");
    }
    // Both arguments are captured by reference and written when the window closes, so the caller's
    // variables must outlive the window. Until then they keep the values the caller gave them.
    principal::F_NIF* AbrirNif(bool& cambiado, std::string& nuevo)
    {
        auto* v = principal::F_NIF::Abrir(mdi.get(), "87654321X", "C", [&](principal::F_NIF& w) {
            cambiado = w.booModificado;
            nuevo = w.strNif;
        });
        // The first round handles the events of showing the window, and the second those of
        // activating it, so the focus has settled before a test types.
        QApplication::processEvents();
        v->activateWindow();
        QApplication::processEvents();
        return v;
    }
};

} // namespace

// Select all, then typing, replaces the box's text as in any line edit: with the keys as the X
// server sends them (the control character) and as a test tool sends them (the letter).
TEST_F(EdicionNifPeriodo, SelectAllThenTypingReplacesTheNifBoxsText)
{
    // The text carried by the key event is what differs between the two sources: character 1,
    // which is Ctrl+A as a control character, or the plain letter a. The box has to go by the key
    // and its modifier in both cases.
    struct Tecla {
        const char* como;
        QString texto;
    };
    for (const char* idioma : {"C", "E"})
        for (const Tecla& t : {Tecla{"X11", QString(QChar(1))}, Tecla{"letra", QStringLiteral("a")}}) {
            SCOPED_TRACE(std::string(idioma) + " " + t.como);
            auto* v = Activa(principal::F_NIF::Abrir(mdi.get(), "87654321X", idioma));
            ASSERT_TRUE(v);
            principal::ctlTextBox* caja = v->txt(0);
            caja->setFocus();
            QApplication::processEvents();
            pruebas::Teclear(caja, "11111111");
            // Dropping the selection and putting the cursor in the middle makes sure that the
            // selection checked below comes from Ctrl+A alone. Without it, the second typing would
            // go in after the third digit.
            caja->deselect();
            caja->setCursorPosition(3);
            // The event is built by hand because its text must be exactly the one under test.
            QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, t.texto);
            QApplication::sendEvent(caja, &pulsada);
            EXPECT_EQ(caja->selectedText().toStdString(), "11111111") << "Ctrl+A selects the whole text";
            pruebas::Teclear(caja, "22222222J");
            EXPECT_EQ(caja->text().toStdString(), "22222222J");
            // Copy and cut work too, and type nothing.
            caja->selectAll();
            // An X typed by mistake would leave the box with a letter instead of empty, and the
            // clipboard shows that the text was cut and not just deleted.
            QTest::keyClick(caja, Qt::Key_X, Qt::ControlModifier);
            EXPECT_EQ(caja->text().toStdString(), "");
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "22222222J");
            v->reject();
            QApplication::processEvents();
        }
}

TEST_F(EdicionNifPeriodo, ANewNifReachesEveryDependentRowInOneStatement)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    ASSERT_EQ(Filas("87654321X"), "111211\n");
    bool cambiado = false;
    std::string nuevo;
    principal::F_NIF* v = AbrirNif(cambiado, nuevo);
    EXPECT_EQ(v->Texto(0), "87654321X");
    // The spaces and the small j are there to be normalised. The letter itself fits: 22222222 mod
    // 23 is 13, which is J in the NIF letter table.
    pruebas::Escribir(v->txt(0), " 22222222j ");
    pruebas::Salir(v->txt(0));
    EXPECT_EQ(v->Texto(0), "22222222J") << "trimmed and upper-cased when left";
    v->findChild<QPushButton*>("Cmd(0)")->click();
    QApplication::processEvents();
    EXPECT_TRUE(cambiado) << Avisos();
    EXPECT_EQ(nuevo, "22222222J");
    // The same six digits under the new NIF and six zeros under the old one mean that every row
    // moved, with none lost, copied or left behind.
    EXPECT_EQ(Filas("22222222J"), "111211\n");
    EXPECT_EQ(Filas("87654321X"), "000000\n");
    EXPECT_EQ(Sqlite("PRAGMA foreign_key_check;"), "");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
}

TEST_F(EdicionNifPeriodo, AChangeThatFailsHalfwayLeavesEveryRowAsItWas)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    // The last dependent table refuses the change: the whole change goes back.
    ASSERT_TRUE(principal::VarGlobal::Global().gobjBDEscritura->booEjecutarSQL(
        "CREATE TRIGGER NO_RECT BEFORE UPDATE ON RECTIFICACIONES BEGIN SELECT RAISE(ABORT, 'refused'); END",
        true, true));
    bool cambiado = false;
    std::string nuevo;
    principal::F_NIF* v = AbrirNif(cambiado, nuevo);
    pruebas::Escribir(v->txt(0), "22222222J");
    v->findChild<QPushButton*>("Cmd(0)")->click();
    QApplication::processEvents();
    EXPECT_FALSE(cambiado);
    EXPECT_TRUE(v->isVisible()) << "the window stays open";
    // Both NIFs are counted because a partial change would show in either. If only the
    // rectification had stayed behind, the old NIF would give 000001 and the new one 111210.
    EXPECT_EQ(Filas("87654321X"), "111211\n");
    EXPECT_EQ(Filas("22222222J"), "000000\n");
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    v->reject();
}

TEST_F(EdicionNifPeriodo, NifChangeRefusals)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const std::string cls4 = "El NIF no es correcto.", cls3 = "Ya existe una persona con ese NIF.";
    // The declarant's own NIF is refused like any other that PERSONAS already holds, and the
    // presenter's is recognised even in small letters. Without its apostrophe the last text is
    // 22222222A, whose letter should be J, so it gets the same message as the typed one.
    const struct {
        const char *caso, *texto;
        bool pegado;
        std::string mensaje;
    } casos[] = {{"the declarant's own NIF", "87654321X", false, cls3},
                 {"the presenter's NIF", "12345678z", true, cls3},
                 {"a control letter that does not fit", "22222222A", false, cls4},
                 {"too short a text, pasted", "1234", true, cls4},
                 {"nothing", "", false, cls4},
                 {"a paste loses its refused characters only", "2222'2222A", true, cls4}};
    for (const auto& c : casos) {
        // The cancel at the end of the previous case may have recorded a question of its own,
        // which must not count towards the single box expected here.
        plataforma::Grabador().Limpiar();
        bool cambiado = false;
        std::string nuevo;
        principal::F_NIF* v = AbrirNif(cambiado, nuevo);
        // The QPointer turns null if the window is deleted, so a window that closed by mistake
        // fails the ASSERT below instead of being used through a dangling v.
        QPointer<principal::F_NIF> abierta(v);
        pruebas::Escribir(v->txt(0), c.texto, c.pegado);
        // Salir is not called first and click() does not move the focus, so the text has to be
        // checked on the way through the button itself.
        v->findChild<QPushButton*>("Cmd(0)")->click();
        QApplication::processEvents();
        ASSERT_TRUE(abierta) << c.caso << ": the window stays open\n" << Avisos();
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << c.caso << "\n" << Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, c.mensaje) << c.caso;
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Nif del Declarante") << c.caso;
        EXPECT_TRUE(v->isVisible()) << c.caso;
        EXPECT_FALSE(cambiado);
        EXPECT_EQ(Filas("87654321X"), "111211\n") << c.caso;
        // Cancel after typing asks whether to save; No closes without saving.
        plataforma::Grabador().Responder(plataforma::vbNo);
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        v->findChild<QPushButton*>("Cmd(1)")->click();
        QApplication::processEvents();
        EXPECT_FALSE(cambiado);
        EXPECT_EQ(nuevo, "");
    }
}

TEST_F(EdicionNifPeriodo, PeriodRefusalsShowTheirMessageAndWriteNothing)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    // The whole table is kept as text, and the fixed order makes the two readings comparable. Any
    // changed, added or removed row would make them differ.
    const std::string antes = Sqlite("SELECT * FROM DECLARACIONES ORDER BY EJERCICIO;");
    // A new declaration has no earlier period, so it passes 0 and an empty text. The cases of 2001
    // and 2005 open as changes of declarations that SetUp never stored, since the refusal depends
    // on the exercise alone.
    const struct {
        const char* caso;
        bool alta;
        int ejercicioAnt;
        const char *periodoAnt, *ejercicio, *periodo;
        std::string mensaje;
    } casos[] = {
        {"an annual declaration of 2004", true, 0, "", "2004", "Anual",
         "Las declaraciones de 2004 deben ser trimestrales."},
        {"a declaration that exists", true, 0, "", "2004", "Primer trimestre",
         "El declarante ya tiene una declaración de ese ejercicio y periodo."},
        {"a change onto another declaration", false, 2003, "4T", "2004", "Primer trimestre",
         "El declarante ya tiene una declaración de ese ejercicio y periodo."},
        {"an exercise before the edition's", false, 2001, "1T", "2001", "Primer trimestre",
         "El ejercicio no es válido en esta versión."},
        {"an exercise after the edition's", false, 2005, "1T", "2005", "Primer trimestre",
         "El ejercicio no es válido en esta versión."},
    };
    for (const auto& c : casos) {
        plataforma::Grabador().Limpiar();
        // Starting from true makes the last check of the case count twice: it only turns false if
        // the callback ran on reject and the window reported no change.
        bool modificado = true;
        auto* v =
            principal::F_PERIODO::Abrir(mdi.get(), "87654321X", c.ejercicioAnt, c.periodoAnt, c.alta, "C",
                                        [&](principal::F_PERIODO& w) { modificado = w.booModificado; });
        QApplication::processEvents();
        v->CboEjercicio()->setCurrentText(c.ejercicio);
        v->CboPeriodo()->setCurrentText(c.periodo);
        QPointer<principal::F_PERIODO> abierta(v);
        v->findChild<QPushButton*>("Cmd(0)")->click();
        QApplication::processEvents();
        ASSERT_TRUE(abierta) << c.caso << ": the window stays open\n" << Avisos();
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << c.caso << "\n" << Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, c.mensaje) << c.caso;
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "PERIODO DE LA DECLARACIÓN") << c.caso;
        EXPECT_TRUE(v->isVisible()) << c.caso;
        // The window's result stays at 0 after a refusal, so an opener cannot take a refused
        // exercise for an accepted one.
        EXPECT_EQ(v->lngEjercicio, 0);
        EXPECT_EQ(Sqlite("SELECT * FROM DECLARACIONES ORDER BY EJERCICIO;"), antes) << c.caso;
        v->reject();
        QApplication::processEvents();
        EXPECT_FALSE(modificado) << c.caso;
    }
}

TEST_F(EdicionNifPeriodo, AStoredDeclarationOpensWithItsTypeAndIsChanged)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    std::string tipo;
    bool modificado = false;
    auto* v = principal::F_PERIODO::Abrir(mdi.get(), "87654321X", 2003, "4T", false, "C",
                                          [&](principal::F_PERIODO& w) {
                                              // The results are copied inside the callback because
                                              // the window may be gone once OK has closed it.
                                              // Nothing below touches v after the click.
                                              modificado = w.booModificado;
                                              tipo = w.strTipoDec;
                                          });
    QApplication::processEvents();
    EXPECT_EQ(v->CboEjercicio()->currentText().toStdString(), "2003");
    EXPECT_EQ(v->CboPeriodo()->currentText().toStdString(), "Cuarto trimestre");
    EXPECT_TRUE(v->findChild<QRadioButton*>("opt(1)")->isChecked()) << "both marks: complementary wins";
    // The third quarter of 2003 is free for this declarant, so the change does not run into the
    // refusal of a duplicate.
    v->CboPeriodo()->setCurrentText("Tercer trimestre");
    v->findChild<QPushButton*>("Cmd(0)")->click();
    QApplication::processEvents();
    EXPECT_TRUE(modificado) << Avisos();
    EXPECT_EQ(tipo, "C");
    // The row was seeded with both marks, C and S. Saving keeps only the type chosen in the
    // window, so the last column comes back empty after its separator.
    EXPECT_EQ(Sqlite("SELECT EJERCICIO, PERIODO, COMPLEMENTARIA, SUSTITUTIVA FROM DECLARACIONES WHERE "
                     "EJERCICIO = 2003;"),
              "2003|3T|C|\n");
}

TEST(PeriodoDeclaracion, ANewDeclarationProposesTheQuarterAndExerciseOfTheDay)
{
    // Every expected period equals (mes - 1) / 3 in whole numbers: March gives 0, April 1,
    // September 2 and December 3. February opens the window on Anual in the test below, so 0 is
    // the annual entry and the others name the last quarter already ended. The exercise is the
    // year held between 2002 and 2004: 2026 gives 2004 and 1999 gives 2002.
    const struct {
        int anio, mes;
        int32_t ejercicio;
        int periodo;
    } casos[] = {{2004, 2, 2004, 0},  {2004, 3, 2004, 0}, {2004, 4, 2004, 1},  {2003, 9, 2003, 2},
                 {2003, 12, 2003, 3}, {2026, 7, 2004, 2}, {1999, 10, 2002, 3}, {2002, 1, 2002, 0}};
    for (const auto& c : casos) {
        const auto dia = plataforma::Fecha::desdeYMD(c.anio, c.mes, 15);
        // The date comes back as an optional value, so it is checked before it is dereferenced.
        ASSERT_TRUE(dia);
        EXPECT_EQ(principal::clsPeriodoDeclaracion::lngEjercicioPropuesto(*dia), c.ejercicio)
            << c.anio << "-" << c.mes;
        EXPECT_EQ(principal::clsPeriodoDeclaracion::intPeriodoPropuesto(*dia), c.periodo)
            << c.anio << "-" << c.mes;
    }
}

TEST_F(EdicionNifPeriodo, InFebruary2004TheProposedAnnualDeclarationIsRefused)
{
    // The clock must be set before the window opens, because the proposal is taken from the day.
    // February 2004 gives exercise 2004 and period 0.
    plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 2, 10, 9, 0, 0));
    auto* v = principal::F_PERIODO::Abrir(mdi.get(), "87654321X", 0, "", true, "C");
    QApplication::processEvents();
    // The real clock returns before the first check, so a fatal failure further down cannot leave
    // the fixed date to the tests that follow.
    plataforma::Reloj::Fijar(std::nullopt);
    EXPECT_EQ(v->CboEjercicio()->currentText().toStdString(), "2004");
    EXPECT_EQ(v->CboPeriodo()->currentText().toStdString(), "Anual");
    // The proposal is accepted untouched, which shows that the window's own suggestion goes
    // through the same check as a period chosen by hand.
    v->findChild<QPushButton*>("Cmd(0)")->click();
    QApplication::processEvents();
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << Avisos();
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, "Las declaraciones de 2004 deben ser trimestrales.");
    // After the refusal the focus is on the period box, the one whose value has to change.
    EXPECT_EQ(QApplication::focusWidget(), v->CboPeriodo());
    v->reject();
}
