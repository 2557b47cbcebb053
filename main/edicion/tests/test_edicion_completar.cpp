// What the edit windows complete when a box is left: NIFs, postcodes and provinces of the
// person windows, the take-over of a stored declarant, the contact choice, the operator's
// name and the key picker of the operation window, the type of a rectification, and the
// question of Cancel after a change.
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/iBloqueos917.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_NIF.h"
#include "main/edicion/F_OPERACION.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/edicion/F_RECTIFICACION.h"
#include "main/pruebas/EdicionPrueba.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace
{

// Tests that drive the real edit windows through their boxes by number, over a database holding
// one declarant (87654321X), its representative, a 2004 1T declaration, a French operator and a
// German rectification. A test opens a window with its static Abrir, types and leaves boxes
// through Dejar, then reads the texts back. Messages come from the recorder and opened lists from
// F_EDICION's static collections; answers and list choices are queued before the step that asks
// for them.
class EdicionCompletar : public pruebas::ProgramaPrueba
{
  protected:
    // The base comes first because the inserts use the global write connection. A fatal failure
    // here keeps the test body from running on half the data.
    void SetUp() override
    {
        ProgramaPrueba::SetUp();
        // The last row stores 100 as the declared amount and 150 as the rectified one, with
        // country, NIF, name and key alike in both blocks. That difference in the amount alone
        // makes the rectification open as type amount.
        for (const char* sql :
             {"INSERT INTO PERSONAS (NIF, NOM, TEL, PRO) VALUES ('87654321X', 'LOPEZ GARCIA MARIA', "
              "'944222222', 'Vizcaya')",
              "INSERT INTO DECLARANTES (NIF, TIPO_CON) VALUES ('87654321X', 'D')",
              "INSERT INTO REPRESENTANTES (NIF_DECL, NIF, NOM) VALUES ('87654321X', '11111111H', 'LOPEZ RUIZ "
              "PEDRO')",
              "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, COMPLEMENTARIA, SUSTITUTIVA, DESTINO) "
              "VALUES ('87654321X', 2004, '1T', '', '', '-')",
              "INSERT INTO OPERADORES VALUES ('FR', '12345678901', 'Dupont Sarl')",
              "INSERT INTO RECTIFICACIONES VALUES ('87654321X', 2004, '1T', 'DE', '136695976', 'A', 2003, "
              "'4T', "
              "'MULLER', '100', 'DE', '136695976', 'MULLER', 'A', '150')"})
            ASSERT_TRUE(principal::VarGlobal::Global().gobjBDEscritura->booEjecutarSQL(sql, true, true))
                << sql;
        // The tests compare exact message counts, so anything recorded during the setup is dropped
        // first.
        plataforma::Grabador().Limpiar();
    }
    // Completion runs when the box is left, so typing alone would not show it; after this call the
    // completed text can be read at once.
    static void Dejar(principal::F_EDICION* v, int i, const std::string& texto)
    {
        pruebas::Escribir(v->txt(i), texto);
        pruebas::Salir(v->txt(i));
    }
};

} // namespace

TEST_F(EdicionCompletar, PersonBoxesAreCompletedWhenLeft)
{
    // The empty NIF opens the window for a new declarant.
    auto* v = Activa(principal::F_DECLARANTE::Abrir(mdi.get(), "", "C"));
    // Rows run in order on one window, so each typed text replaces what an earlier row left in the
    // same box. Box 13 takes a NIF, 11 and 24 postcodes, 9 and 22 provinces. A NIF is filled with
    // zeros between its leading letter and its digits: x123 becomes X, five zeros and 123, while
    // 1234567z gains a single zero in front and a capital letter.
    const struct {
        int caja;
        const char *tecleado, *queda;
    } casos[] = {
        {13, "1234567z", "01234567Z"},
        {13, "x123", "X00000123"},
        {13, " 12345678z ", "12345678Z"},
        {11, "48001", "48001"},
        {11, "1001", "01001"},
        {11, "0048", "00048"},
        {11, "7", "00007"},
        {24, "123456", "12345"},
        {24, "00000", "00000"},
        {9, "Al", "Albacete"},
        {22, "Viz", "Vizcaya"},
        {22, "Vizcaya", "Vizcaya"},
    };
    // Postcodes are completed with zeros in front and never turned into another code; a box
    // of five takes no sixth digit.
    for (const auto& c : casos) {
        Dejar(v, c.caja, c.tecleado);
        EXPECT_EQ(v->Texto(c.caja), c.queda) << c.tecleado;
    }
    // A province that begins no description empties the box and opens the province list.
    principal::F_EDICION::ListasMostradas().clear();
    // No choice is made in the list that opens, so the box stays empty instead of keeping Zz.
    Dejar(v, 9, "Zz");
    EXPECT_EQ(v->Texto(9), "");
    // The size is asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(principal::F_EDICION::ListasMostradas().size(), 1u);
    EXPECT_EQ(principal::F_EDICION::ListasMostradas()[0], "Provincias");
    // An empty abbreviation opens its list; the choice is written and passes when left.
    principal::F_EDICION::EleccionesLista() = {"AV"};
    // The code has been queued already, since the list asks for it while the box is being left.
    Dejar(v, 15, "");
    EXPECT_EQ(v->Texto(15), "AV");
    // The control keeps a code beside its text, and a choice from the list has to set both.
    EXPECT_EQ(v->txt(15)->strCodigo(), "AV");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
    v->reject();
}

TEST_F(EdicionCompletar, ANewDeclarantWithAStoredNifIsTakenOverOnYes)
{
    // No goes first and Yes second, each with a new window. The recorder is emptied at the start
    // of a round so that the count of one message holds in both.
    for (int respuesta : {plataforma::vbNo, plataforma::vbYes}) {
        plataforma::Grabador().Limpiar();
        plataforma::Grabador().Responder(respuesta);
        auto* v = Activa(principal::F_DECLARANTE::Abrir(mdi.get(), "", "C"));
        // The name is typed before the NIF so that the question finds something to lose: Yes must
        // overwrite it and No must leave it, in capitals.
        Dejar(v, 1, "otro nombre");
        // The lower-case letter shows that the NIF is put in its stored form before the declarant
        // is looked up.
        Dejar(v, 0, "87654321x");
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
                  "Ya existe un declarante con ese NIF. ¿Desea modificar sus datos?");
        if (respuesta == plataforma::vbYes) {
            EXPECT_EQ(v->Texto(1), "LOPEZ GARCIA MARIA");
            EXPECT_EQ(v->Texto(14), "LOPEZ RUIZ PEDRO");
            EXPECT_FALSE(v->txt(0)->isEnabled()) << "the stored declarant's NIF is fixed";
            // The stored contact type D marks option 1, the declarant as its own contact.
            EXPECT_TRUE(v->Opt(1)->isChecked());
        } else {
            EXPECT_EQ(v->Texto(1), "OTRO NOMBRE") << "No keeps what was typed";
            EXPECT_TRUE(v->txt(0)->isEnabled());
        }
        v->reject();
        // Pending events of the closed window run before the next round opens another.
        QApplication::processEvents();
    }
}

TEST_F(EdicionCompletar, ContactChoiceFillsOrEmptiesTheContact)
{
    auto* v = Activa(principal::F_DECLARANTE::Abrir(mdi.get(), "87654321X", "C"));
    EXPECT_FALSE(v->txt(0)->isEnabled());
    // Option 1 takes name and telephone from the stored person. Option 2 leaves the contact to be
    // typed and option 0 takes it from the presenter.
    EXPECT_TRUE(v->Opt(1)->isChecked());
    EXPECT_EQ(v->Texto(26), "LOPEZ GARCIA MARIA");
    EXPECT_EQ(v->Texto(27), "944222222");
    v->Opt(2)->click();
    QApplication::processEvents();
    EXPECT_EQ(v->Texto(26), "");
    EXPECT_EQ(v->Texto(27), "");
    // Without a typed name here, the check after choosing option 0 would pass on a box that was
    // already empty.
    Dejar(v, 26, "tercero");
    v->Opt(0)->click();
    QApplication::processEvents();
    EXPECT_EQ(v->Texto(26), "") << "no presenter is stored: its contact is empty";
    // Cancel after changes: Cancel keeps the window, No closes it without saving.
    plataforma::Grabador().Responder(plataforma::vbCancel);
    // The first click is answered with Cancel, so the changes are still pending and the second
    // click asks again.
    v->findChild<QPushButton*>("cmd(1)")->click();
    QApplication::processEvents();
    EXPECT_TRUE(v->isVisible());
    // It starts as true so that the later check fails if the window never finishes, not just if it
    // finishes with saved data.
    bool grabado = true;
    // The saved data is read inside the signal, while the window is sure to exist, and not after
    // the events have run.
    QObject::connect(v, &QDialog::finished, [&] { grabado = v->DatosGrabados != nullptr; });
    plataforma::Grabador().Responder(plataforma::vbNo);
    v->findChild<QPushButton*>("cmd(1)")->click();
    QApplication::processEvents();
    EXPECT_FALSE(grabado);
    // One question for each click on Cancel: the first kept the window and the second closed it.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 2u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, "Se han realizado cambios. ¿Desea guardarlos?");
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Datos del Declarante");
}

TEST_F(EdicionCompletar, TheOperatorsNameAndTheKeyList)
{
    // Empty country, NIF and key mean a new operation of the stored declaration.
    auto* v = Activa(principal::F_OPERACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "", "", "", "C"));
    // The operator is found by country and NIF together. The NIF goes in first, so leaving the
    // country box is the moment when both are known and the name can be filled.
    Dejar(v, 1, "12345678901");
    Dejar(v, 0, "fr");
    EXPECT_EQ(v->Texto(0), "FRANCIA");
    EXPECT_EQ(v->Texto(2), "DUPONT SARL") << "from the stored operators";
    Dejar(v, 2, "otro");
    // Leaving the NIF again gives the completion another chance to write the stored name over the
    // typed one.
    Dejar(v, 1, "12345678901");
    EXPECT_EQ(v->Texto(2), "OTRO") << "a typed name is never replaced";
    principal::F_EDICION::ListasMostradas().clear();
    Dejar(v, 4, "e");
    EXPECT_TRUE(principal::F_EDICION::ListasMostradas().empty()) << "a key in lower case is a key";
    // The choice is queued only now, after the valid key e, which must not open the list and use
    // it up.
    principal::F_EDICION::EleccionesLista() = {"A"};
    Dejar(v, 4, "q");
    ASSERT_EQ(principal::F_EDICION::ListasMostradas().size(), 1u);
    EXPECT_EQ(principal::F_EDICION::ListasMostradas()[0], "Claves de operación");
    EXPECT_EQ(v->Texto(4), "A") << "the chosen code";
    // Amounts are shown again in their screen format once left: what was read is what is seen.
    const std::pair<const char*, const char*> importes[] = {{"1234,5", "1.234,50"},
                                                            {"1.5", "1,50"},
                                                            {"1,2,3", "1,23"},
                                                            {"1.234.567", "1.234.567,00"},
                                                            {"123456789012345", "56.789.012.345,00"},
                                                            {",999", "0,99"}};
    // A single dot is read as the decimal mark (1.5 gives 1,50) but several dots as thousands. A
    // second comma is dropped, decimals beyond two are cut and not rounded (,999 gives 0,99), and
    // of fifteen whole digits the last eleven stay.
    for (const auto& [tecleado, queda] : importes) {
        Dejar(v, 3, tecleado);
        EXPECT_EQ(v->Texto(3), queda) << tecleado;
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
    v->reject();
}

TEST_F(EdicionCompletar, TheTypeOfRectification)
{
    // Stored with other amounts only: type amount, the rectified boxes but the amount fixed.
    auto* v = Activa(principal::F_RECTIFICACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "DE", "136695976",
                                                       "A", 2003, "4T", "C"));
    // Option 0 is the type amount and option 1 other data. Boxes 0 to 6 hold the declared block
    // and 7 to 11 the rectified one, so 9 is the rectified name and 11 the rectified amount.
    EXPECT_TRUE(v->Opt(0)->isChecked());
    EXPECT_FALSE(v->txt(9)->isEnabled());
    EXPECT_TRUE(v->txt(11)->isEnabled());
    EXPECT_EQ(v->Texto(5), "CUARTO TRIMESTRE");
    Dejar(v, 2, "muller ag");
    EXPECT_EQ(v->Texto(9), "MULLER AG") << "type amount copies the declared name";
    v->Opt(1)->click();
    QApplication::processEvents();
    EXPECT_TRUE(v->txt(9)->isEnabled());
    // With the type set to other data the two names may differ. Going back to type amount below
    // copies the declared name at once, without box 2 being left again.
    Dejar(v, 2, "muller kg");
    EXPECT_EQ(v->Texto(9), "MULLER AG") << "type other data does not";
    v->Opt(0)->click();
    QApplication::processEvents();
    EXPECT_EQ(v->Texto(9), "MULLER KG");
    EXPECT_EQ(v->Texto(11), "150,00") << "the rectified amount keeps its value";
    v->reject();
    QApplication::processEvents();
    // A new one stays type amount until the declared block is complete.
    v = Activa(principal::F_RECTIFICACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "", "", "", 0, "", "C"));
    // This button waits for the declared block: it is disabled while a declared box is empty and
    // enabled after the amount, the last one, is left.
    EXPECT_FALSE(v->findChild<QPushButton*>("cmdL(2)")->isEnabled());
    v->Opt(1)->click();
    // Leaving a declared box rebuilds the rectified block, which undoes the click on option 1
    // because the block is still incomplete.
    Dejar(v, 0, "alem");
    EXPECT_TRUE(v->Opt(0)->isChecked()) << "forced back by the rebuild";
    EXPECT_EQ(v->Texto(7), "ALEMANIA");
    for (const auto& [i, t] : {std::pair{1, "136695976"}, {2, "muller"}, {3, "A"}, {4, "2003"}, {5, "cuar"}})
        Dejar(v, i, t);
    // Six of the seven declared boxes are filled. The rectified amount is still empty because the
    // declared one, box 6, is missing.
    EXPECT_EQ(v->Texto(11), "");
    Dejar(v, 6, "100");
    EXPECT_EQ(v->Texto(11), "100,00") << "the declared amount, once";
    EXPECT_TRUE(v->findChild<QPushButton*>("cmdL(2)")->isEnabled());
    v->reject();
}

namespace
{

// Record locks as another station holds them: the listed keys are refused.
class BloqueosPrueba : public principal::iBloqueos917
{
  public:
    // Entries have the form object, bar, key, as in DECLARANTE|87654321X. A test fills ajenos with
    // the locks held elsewhere and reads the other two in call order.
    std::vector<std::string> ajenos, tomados, soltados;
    bool booBloquear(const std::string& o, const std::string& c) override
    {
        // A refused lock is not noted as taken, so tomados lists just the locks that were granted.
        if (std::find(ajenos.begin(), ajenos.end(), o + "|" + c) != ajenos.end())
            return false;
        tomados.push_back(o + "|" + c);
        return true;
    }
    // Releases are noted without checking that the lock was held, which lets a test see the
    // release of a lock that had been refused.
    void Desbloquear(const std::string& o, const std::string& c) override { soltados.push_back(o + "|" + c); }
    bool booConectarAccesoExclusivo() override { return true; }
    bool booConectarAccesoCompartido() override { return true; }
};

} // namespace

TEST_F(EdicionCompletar, AStoredDeclarantOpensUnderItsRecordLock)
{
    auto bloqueos = std::make_shared<BloqueosPrueba>();
    // The double has to be in place before the window opens, since opening takes the lock. The
    // test keeps its own pointer to read the lists afterwards.
    principal::iBloqueos917::Actual(bloqueos);
    auto* v = Activa(principal::F_DECLARANTE::Abrir(mdi.get(), "87654321x", "C"));
    ASSERT_TRUE(v);
    // The lock is taken under the capitalised NIF although x was typed, so both spellings compete
    // for the same lock.
    EXPECT_EQ(bloqueos->tomados, std::vector<std::string>{"DECLARANTE|87654321X"});
    EXPECT_TRUE(bloqueos->soltados.empty()) << "held while the window is open";
    v->reject();
    QApplication::processEvents();
    EXPECT_EQ(bloqueos->soltados, std::vector<std::string>{"DECLARANTE|87654321X"});
    bloqueos->ajenos = {"DECLARANTE|87654321X"};
    // With the lock held elsewhere no window is made: Abrir returns null and leaves one message in
    // the language it was given, here Basque.
    EXPECT_EQ(principal::F_DECLARANTE::Abrir(mdi.get(), "87654321X", "E"), nullptr);
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, principal::ListasCodigo::strObtenerMensaje("PAN", 19, "E"));
    EXPECT_EQ(bloqueos->soltados.size(), 1u) << "a refused lock is not released";
    // The lock object is shared by the whole program, so the double is taken out before other
    // tests run.
    principal::iBloqueos917::Actual(nullptr);
}

TEST_F(EdicionCompletar, TooLongTextsStopAtTheFieldsLength)
{
    auto* v = Activa(principal::F_OPERACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "", "", "", "C"));
    const std::string largo(60, 'a');
    // The flag pegado puts the text in as a paste instead of key by key, and both ways must stop
    // at the same length. The filler is a one-byte letter, so the size in bytes equals the number
    // of characters.
    const struct {
        int caja;
        bool pegado;
        std::size_t queda;
    } casos[] = {{2, false, 40}, {2, true, 40}, {1, true, 15}, {4, false, 1}};
    for (const auto& c : casos) {
        // The box is not left here, so no completion can shorten the text and the limit alone is
        // measured.
        pruebas::Escribir(v->txt(c.caja), largo, c.pegado);
        EXPECT_EQ(v->Texto(c.caja).size(), c.queda) << c.caja << (c.pegado ? " pasted" : " typed");
    }
    v->reject();
}

TEST_F(EdicionCompletar, TheNifChangeHoldsExclusiveAccessWhileOpen)
{
    struct Acceso : BloqueosPrueba {
        int exclusivo = 0, compartido = 0;
        bool negar = false;
        // When access is denied the short circuit skips the increment, so the counter holds
        // granted requests only. Otherwise the raised counter is non-zero and counts as true.
        bool booConectarAccesoExclusivo() override { return !negar && ++exclusivo; }
        bool booConectarAccesoCompartido() override { return ++compartido; }
    };
    auto acceso = std::make_shared<Acceso>();
    principal::iBloqueos917::Actual(acceso);
    auto* v = Activa(principal::F_NIF::Abrir(mdi.get(), "87654321X", "C"));
    ASSERT_TRUE(v);
    // Exclusive access is requested once on opening, and shared access is not asked for until the
    // window closes.
    EXPECT_EQ(acceso->exclusivo, 1);
    EXPECT_EQ(acceso->compartido, 0);
    v->findChild<QPushButton*>("Cmd(1)")->click();
    QApplication::processEvents();
    EXPECT_EQ(acceso->compartido, 1) << "shared again once closed";
    acceso->negar = true;
    // Without exclusive access the window does not open and Abrir returns null.
    EXPECT_EQ(principal::F_NIF::Abrir(mdi.get(), "87654321X", "C"), nullptr);
    principal::iBloqueos917::Actual(nullptr);
}
