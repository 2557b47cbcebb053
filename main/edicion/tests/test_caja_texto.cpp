// The typed input box: its character filter by format, the same filter for pasted text, the
// completion of numbers and amounts when it is left, and its format members set by name.
#include "main/edicion/clsCajaTexto.h"
#include "main/edicion/ctlTextBox.h"
#include "main/pruebas/EdicionPrueba.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using principal::clsCajaTexto;

// Returns the filter by value, so a test can change the flags of its own box without touching
// another. The format comes first and the two flags default to off, which leaves a box that takes
// neither a sign in a number nor forces upper case.
clsCajaTexto Caja(const std::string& formato, bool signo = false, bool mayusculas = false)
{
    clsCajaTexto c;
    c.strFormato(formato);
    c.booSigno(signo);
    c.booMayusculas(mayusculas);
    return c;
}

// What typing the text character by character into an empty box leaves.
std::string Teclear(const clsCajaTexto& c, const std::string& texto, long maximo = 0)
{
    // The 0 is the length already in the box, which counts against maximo; a maximo of 0 sets no
    // limit.
    return c.strFiltrar(texto, 0, maximo);
}

} // namespace

TEST(CajaTexto, EachFormatAcceptsItsCharactersAndEveryBoxRefusesTheForbiddenOnes)
{
    // booCualquierCaracter starts on and lets the text through whatever the set flags say, so it
    // is turned off before the letters and digits flags are given a meaning.
    clsCajaTexto letras = Caja("TEXTO");
    letras.booCualquierCaracter = false;
    letras.booAlfabeticos = true;
    clsCajaTexto nif = Caja("TEXTO", false, true);
    nif.booCualquierCaracter = false;
    nif.booAlfabeticos = true;
    nif.booDigitos = true;
    clsCajaTexto prohibe = Caja("TEXTO");
    prohibe.strProhibidos = "#";
    // Each row pairs a box with what is typed and what must remain. Refused characters are dropped
    // one by one and the rest close up: "camión ÁÉ ü ç" loses its accented letters, the ü and the
    // ç but keeps its three spaces, hence "camin" followed by three blanks. A refused character
    // does not stop the ones after it.
    struct Caso {
        const char* nombre;
        clsCajaTexto caja;
        std::string tecleado, queda;
    } casos[] = {
        {"free text", Caja("TEXTO"), "Año 7, piso 2º-B", "Año 7, piso 2-B"},
        {"free text refuses markup and quotes", Caja("TEXTO"), "a<b>[c]'d\"e|f*g", "abcdefg"},
        {"accented vowels never pass", Caja("TEXTO"), "camión ÁÉ ü ç", "camin   "},
        {"upper case before the set", nif, "x1234567l", "X1234567L"},
        {"upper case keeps ñ as Ñ", Caja("TEXTO", false, true), "peña", "PEÑA"},
        {"letters only", letras, "ab 12ñÑ-c", "abñÑc"},
        {"number without sign", Caja("NUMERO"), "-1.234,5x", "1.234,5"},
        {"number with sign anywhere", Caja("NUMERO", true), "1-2-", "1-2-"},
        {"amount", Caja("IMPORTE"), "12.345,67 €", "12.345,67"},
        {"amount refuses ñ", Caja("IMPORTE"), "1ñ2", "12"},
        {"code digits only", Caja("CODIGO"), "0a4.8", "048"},
        {"date has no set", Caja("FECHA"), "31/12/2004 x", "31/12/2004 x"},
        {"time has no set", Caja("HORA"), "12:30", "12:30"},
        {"forbidden in every format", prohibe, "a#b", "ab"},
        {"line breaks never pass", Caja("TEXTO"), "a\nb\rc", "abc"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Teclear(c.caja, c.tecleado), c.queda) << c.nombre;
}

// The arguments after the character are the length of the text held, whether part of it is
// selected, and the maximum. At 5 of 5 a letter is refused, at 4 of 5 there is one place left, and
// a selection frees room because the letter replaces it.
TEST(CajaTexto, AFullBoxRefusesAKeyUnlessTextIsSelected)
{
    const clsCajaTexto c = Caja("TEXTO");
    char32_t letra = U'a';
    EXPECT_FALSE(c.booAceptarCaracter(letra, 5, false, 5));
    EXPECT_TRUE(c.booAceptarCaracter(letra, 5, true, 5));
    EXPECT_TRUE(c.booAceptarCaracter(letra, 4, false, 5));
    EXPECT_TRUE(c.booAceptarCaracter(letra, 500, false, 0)) << "no maximum: no limit";
    // Backspace shortens the text, so a full box has to let it through or it could not be
    // corrected from the keyboard.
    char32_t retroceso = 8;
    EXPECT_TRUE(c.booAceptarCaracter(retroceso, 5, false, 5));
    // The limit counts characters kept, not characters offered. In the second text the e is the
    // ninth character offered but the fifth kept, so it still goes in.
    EXPECT_EQ(Teclear(c, "abcdefgh", 5), "abcde") << "a paste stops where typing would";
    EXPECT_EQ(Teclear(c, "a<b<c<d<e<f", 5), "abcde") << "refused characters take no room";
}

// The set is compared as an exact string, so its order counts too: digits, comma and period, then
// the sign; or digits, space, then the extra characters. An empty set stands for no restriction,
// not for a box that accepts nothing.
TEST(CajaTexto, AcceptedSetsFollowTheFormatAndTheFlags)
{
    EXPECT_EQ(Caja("importe", true).strCaracteresAceptados(), "0123456789,.-");
    EXPECT_EQ(Caja("NUMERO").strCaracteresAceptados(), "0123456789,.");
    EXPECT_EQ(Caja("CODIGO").strCaracteresAceptados(), "0123456789");
    EXPECT_EQ(Caja("FECHA").strCaracteresAceptados(), "");
    clsCajaTexto t = Caja("TEXTO");
    EXPECT_EQ(t.strCaracteresAceptados(), "") << "any character";
    t.booCualquierCaracter = false;
    EXPECT_EQ(t.strCaracteresAceptados(), "") << "nothing on: no restriction";
    t.booDigitos = true;
    t.booEspacios = true;
    t.strOtrosCaracteres = "-/";
    EXPECT_EQ(t.strCaracteresAceptados(), "0123456789 -/");
}

TEST(CajaTexto, FormatCodeAndTheCodesNumber)
{
    clsCajaTexto c;
    // Formats are trimmed and put in upper case, and an unknown or empty one falls back to TEXTO.
    // One box takes them in turn, so XYZ must really replace the NUMERO set just before it.
    const std::pair<const char*, const char*> formatos[] = {
        {" fecha ", "FECHA"}, {"Importe", "IMPORTE"}, {"numero", "NUMERO"}, {"XYZ", "TEXTO"}, {"", "TEXTO"}};
    for (const auto& [escrito, queda] : formatos) {
        c.strFormato(escrito);
        EXPECT_EQ(c.strFormato(), queda) << escrito;
    }
    // The number is read from the start of the code: 0042 gives 42, 7t gives 7 and an empty code
    // gives 0. Halves round to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    const std::pair<const char*, int32_t> codigos[] = {
        {"0042", 42}, {"", 0}, {" 7t ", 7}, {"2.5", 2}, {"3.5", 4}};
    for (const auto& [codigo, numero] : codigos) {
        c.strCodigo(codigo);
        EXPECT_EQ(c.lngCodigo(), numero) << codigo;
    }
    c.strCodigo(" ab ");
    EXPECT_EQ(c.strCodigo(), "AB");
}

// The digit limit covers both parts, so the whole part may have the limit less the decimals: 4 and
// 2 leave two whole digits. Extra decimals are cut, not rounded, and extra whole digits are lost
// from the left, which turns 987,654 into 87,65. A number whose two parts fit stays exactly as
// typed, periods included.
TEST(CajaTexto, LeavingANumberCutsItToItsDigitsOrLeavesItAsTyped)
{
    clsCajaTexto importe = Caja("IMPORTE", true);
    importe.lngNumeroMaximoDigitos = 4;
    importe.lngDecimales = 2;
    clsCajaTexto base = Caja("IMPORTE");
    base.lngNumeroMaximoDigitos = 13;
    base.lngDecimales = 2;
    clsCajaTexto sinLimite = Caja("NUMERO");
    // The box is held by reference, which lets several rows share one. The last row binds a
    // temporary, and the brace initialisation of the table keeps it alive as long as the table
    // itself.
    const struct {
        const clsCajaTexto& caja;
        const char *texto, *queda;
    } casos[] = {
        {importe, "987,654", "87,65"},
        {importe, "12,5", "12,5"},
        {importe, ",123", "0,12"},
        {importe, "-,129", "-0,12"},
        {importe, "1.5", "1.5"},
        {importe, "1.234.567", "67"},
        {importe, "  ", "  "},
        {base, "12.345.678.901,23", "12.345.678.901,23"},
        {base, "123456789012,345", "23456789012,34"},
        {sinLimite, "123456789", "123456789"},
        {Caja("TEXTO"), "987,654", "987,654"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.caja.strCompletar(c.texto), c.queda) << c.texto;
}

// A real window with two boxes: the tests work on caja, and otra is there to take the focus away
// from it, which is what triggers the completion.
class CajaTextoVentana : public ::testing::Test
{
  protected:
    // Runs before the fixture is constructed. The application has to exist by then, because the
    // fixture holds a QWidget as a member and Qt allows none without it.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        ventana.resize(300, 80);
        // The window is the parent and so the owner of both boxes; the fixture must not delete
        // them.
        caja = new principal::ctlTextBox(&ventana);
        caja->setGeometry(5, 5, 200, 20);
        otra = new principal::ctlTextBox(&ventana);
        otra->setGeometry(5, 40, 200, 20);
        ventana.show();
        ventana.activateWindow();
        // Focus events reach a box only in the active window. If the window never becomes active,
        // the test body is skipped.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        caja->setFocus();
        QApplication::processEvents();
    }
    void Pegar(const std::string& texto) { pruebas::Pegar(caja, texto); }
    QWidget ventana;
    principal::ctlTextBox* caja = nullptr;
    principal::ctlTextBox* otra = nullptr;
};

TEST_F(CajaTextoVentana, TypedAndPastedTextPassTheSameFilter)
{
    // Set by name, as the screen manager does.
    caja->setProperty("strFormato", "texto");
    caja->setProperty("booMayusculas", true);
    caja->setProperty("lngMaxLength", 9);
    caja->setProperty("booCualquierCaracter", false);
    caja->setProperty("booAlfabeticos", true);
    caja->setProperty("booDigitos", true);
    // With nine places and only letters and digits on, "áb ñ-9" loses the á, the space and the
    // dash and becomes BÑ9, and twelve letters stop at the ninth.
    const struct {
        const char *texto, *queda;
    } casos[] = {{"1234567z", "1234567Z"},
                 {"x<12'3*4\"5", "X12345"},
                 {"áb ñ-9", "BÑ9"},
                 {"abcdefghijkl", "ABCDEFGHI"}};
    for (const auto& c : casos) {
        caja->clear();
        pruebas::Teclear(caja, c.texto);
        EXPECT_EQ(caja->Text(), c.queda) << "typed " << c.texto;
        caja->clear();
        Pegar(c.texto);
        EXPECT_EQ(caja->Text(), c.queda) << "pasted " << c.texto;
    }
    // The last row left nine characters, the maximum, so the paste finds room only because the
    // selection gives it up.
    caja->selectAll();
    Pegar("xy");
    EXPECT_EQ(caja->Text(), "XY") << "a selection is replaced";
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(caja->Text(), "XY") << "Enter types nothing";
}

TEST_F(CajaTextoVentana, InputMethodTextAndDeadKeyTextPassTheTypingFilter)
{
    // sendEvent delivers the composed text at once, so the box can be checked right after the
    // call.
    auto componer = [&](const QString& texto) {
        QInputMethodEvent e;
        e.setCommitString(texto);
        QApplication::sendEvent(caja, &e);
    };
    const struct {
        const char *formato, *texto, *queda;
        bool digitos;
    } casos[] = {{"TEXTO", "á<*'", "", false},
                 {"TEXTO", "ñu\"e|", "ñue", false},
                 {"TEXTO", "ab‹é12", "12", true},
                 {"CODIGO", "4ab‹é5", "45", false},
                 {"IMPORTE", "1,5x", "1,5", false}};
    for (const auto& c : casos) {
        caja->setProperty("strFormato", c.formato);
        // Each row sets all three properties again, because they last from one row to the next.
        // With digitos the flags do the filtering; the CODIGO and IMPORTE rows rely on the
        // format's own set.
        caja->setProperty("booCualquierCaracter", !c.digitos);
        caja->setProperty("booDigitos", c.digitos);
        caja->clear();
        componer(QString::fromUtf8(c.texto));
        EXPECT_EQ(caja->Text(), c.queda) << "composed " << c.texto;
        caja->clear();
        // A single key press that carries several characters, with no key code. The filter must go
        // through its whole text and not judge it by the first character.
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(c.texto));
        QApplication::sendEvent(caja, &tecla);
        EXPECT_EQ(caja->Text(), c.queda) << "one key of " << c.texto;
    }
    // The maximum length counts composed text as typed text.
    caja->setProperty("strFormato", "TEXTO");
    caja->setProperty("booCualquierCaracter", true);
    caja->setProperty("lngMaxLength", 3);
    caja->clear();
    componer("abcdef");
    EXPECT_EQ(caja->Text(), "abc");
    // For people to look at: a text box and a digits box after composed text was filtered.
    caja->setProperty("lngMaxLength", 0);
    caja->clear();
    componer(QString::fromUtf8("Peña <Ñandú> 'Ibáñez'"));
    EXPECT_EQ(caja->Text(), "Peña Ñand Ibñez");
    otra->setProperty("strFormato", "TEXTO");
    otra->setProperty("booCualquierCaracter", false);
    otra->setProperty("booDigitos", true);
    otra->setFocus();
    QInputMethodEvent e;
    e.setCommitString(QString::fromUtf8("48‹é0ab12"));
    QApplication::sendEvent(otra, &e);
    EXPECT_EQ(otra->Text(), "48012");
    ASSERT_TRUE(pruebas::GuardarPantalla(ventana, "ctlTextBox_metodo_entrada"));
}

TEST_F(CajaTextoVentana, AnAmountKeepsEveryTypedDigitAndIsCompletedWhenLeft)
{
    caja->setProperty("strFormato", "IMPORTE");
    caja->setProperty("lngMaxLength", 17);
    caja->setProperty("lngDecimales", 2);
    caja->setProperty("lngNumeroMaximoDigitos", 13);
    int cambios = 0, salidas = 0;
    std::string alSalir;
    caja->Change = [&] { ++cambios; };
    // Keeps the text as it stands when the callback runs, which shows whether the completion came
    // before or after it.
    caja->LostFocus = [&] {
        ++salidas;
        alSalir = caja->Text();
    };
    pruebas::Teclear(caja, "12.345.678.901,23");
    EXPECT_EQ(caja->Text(), "12.345.678.901,23");
    // One change for each of the 17 characters typed, separators included.
    EXPECT_EQ(cambios, 17);
    otra->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(salidas, 1);
    EXPECT_EQ(alSalir, "12.345.678.901,23") << "within its digits: left as typed";
    caja->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(caja->selectedText().toStdString(), "12.345.678.901,23") << "the focus selects all";
    EXPECT_EQ(caja->palette().color(QPalette::Base), QColor(0, 0, 255));
    caja->clear();
    // Also 17 characters, so the whole paste fits. On leaving, the 13 whole digits are cut to
    // their last 11 and the three decimals to two.
    Pegar("1234567890123,456");
    otra->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(alSalir, "34567890123,45") << "completed before the window hears of it";
    EXPECT_EQ(caja->palette().color(QPalette::Base), QColor(255, 255, 255));
}

TEST_F(CajaTextoVentana, TheBackColourFollowsTheScreenManagersDisabling)
{
    EXPECT_TRUE(caja->property("lngBackColor").isValid());
    caja->setProperty("lngBackColor", 0xC0FFFF);
    otra->setFocus();
    QApplication::processEvents();
    caja->Enabled(false);
    // The value is in BGR order: C0 is the blue part and the two FF are green and red, which gives
    // 255, 255, 192. It is read from the disabled group of the palette, the one Qt paints a
    // disabled box with.
    caja->lngBackColor(0xC0FFFF);
    EXPECT_EQ(caja->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 192));
    caja->Enabled(true);
    // Enabling puts the back colour back to white, so the colour given while disabled does not
    // outlive that state.
    EXPECT_EQ(caja->lngBackColor(), 0xFFFFFF);
}
