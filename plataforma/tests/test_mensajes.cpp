// The headless message sink: what it records and how it answers.
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plataforma;

namespace
{

// Checks how MsgBox and InputBox are answered when no user can reply. Each call goes to the sink
// that Sumidero() picks: an established one first, then a registered display sink if the run has a
// display, otherwise the recorder behind Grabador(). The recorder's list, its script and the
// chosen sink outlive a single test. The fixture therefore empties the recorder before each test
// and removes an established sink after it, but it leaves environment variables and the display
// registration to the tests that change them.
class Mensajes : public ::testing::Test
{
  protected:
    void SetUp() override { Grabador().Limpiar(); }
    void TearDown() override { EstablecerSumidero(nullptr); }
};

} // namespace

TEST_F(Mensajes, UnscriptedBoxAnswersItsDefaultButton)
{
    struct Caso {
        int botones;
        int respuesta;
    };
    // The button set and the default-button flag decide the answer together, and the icon flag
    // plays no part. vbYesNoCancel with vbDefaultButton3 picks the third button, so vbCancel; with
    // vbDefaultButton2 and an icon it picks the second, vbNo.
    const Caso casos[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel | vbQuestion, vbOK},
        {vbOKCancel | vbDefaultButton2, vbCancel},
        {vbYesNo | vbQuestion, vbYes},
        {vbYesNo | vbQuestion | vbDefaultButton2, vbNo},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbYesNoCancel | vbDefaultButton2 | vbExclamation, vbNo},
        {vbAbortRetryIgnore | vbDefaultButton2, vbRetry},
        {vbAbortRetryIgnore | vbDefaultButton3, vbIgnore},
        {vbRetryCancel | vbCritical, vbRetry},
        {vbYesNo | vbDefaultButton3, vbYes}, // no third button: the first
        {vbOKOnly | vbDefaultButton2, vbOK},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MsgBox("¿Seguro?", c.botones, "Título"), c.respuesta) << c.botones;
    // A shorter list must stop the test here, because the loop below indexes it by the table's
    // size.
    ASSERT_EQ(Grabador().Avisos().size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(Grabador().Avisos()[i].botones, casos[i].botones);
        EXPECT_EQ(Grabador().Avisos()[i].respuesta, casos[i].respuesta);
    }
}

TEST_F(Mensajes, BoxIsRecordedAndScriptedAnswersComeInOrder)
{
    Grabador().Responder(vbNo);
    Grabador().Responder(vbCancel);
    // The plain default of this box would be vbYes, so vbNo can only have come from the script.
    EXPECT_EQ(MsgBox("No se pudo abrir 'F_LOG.TXT'", vbYesNo | vbCritical, "booAbrir"), vbNo);
    EXPECT_EQ(MsgBox("Segundo", vbYesNoCancel), vbCancel);
    EXPECT_EQ(MsgBox("Tercero", vbOKCancel), vbOK); // script used up: default again

    const auto& avisos = Grabador().Avisos();
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0].texto, "No se pudo abrir 'F_LOG.TXT'");
    EXPECT_EQ(avisos[0].titulo, "booAbrir");
    EXPECT_EQ(avisos[0].botones, vbYesNo | vbCritical);
    EXPECT_EQ(avisos[0].respuesta, vbNo);
    EXPECT_FALSE(avisos[0].esEntrada);
    // The second call passed no title, and that is recorded as empty text.
    EXPECT_EQ(avisos[1].titulo, "");

    Grabador().Responder(vbYes);
    // The vbYes queued just above is still unused. Were it to survive, the next box would answer
    // vbYes instead of its second button, vbNo.
    Grabador().Limpiar(); // forgets boxes and script alike
    EXPECT_TRUE(Grabador().Avisos().empty());
    EXPECT_EQ(MsgBox("x", vbYesNo | vbDefaultButton2), vbNo);
}

TEST_F(Mensajes, InputBoxAnswersScriptedTextElseItsDefault)
{
    Grabador().ResponderTexto("A:\\");
    Grabador().ResponderTexto(""); // the user cancels
    EXPECT_EQ(InputBox("Unidad de destino", "Destino", "C:\\"), "A:\\");
    // A scripted empty text is an answer in its own right and does not fall back to the default
    // C:\.
    EXPECT_EQ(InputBox("Unidad de destino", "Destino", "C:\\"), "");
    EXPECT_EQ(InputBox("Año", "Ejercicio", "2004"), "2004");

    const auto& avisos = Grabador().Avisos();
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_TRUE(avisos[0].esEntrada);
    EXPECT_EQ(avisos[0].texto, "Unidad de destino");
    EXPECT_EQ(avisos[0].titulo, "Destino");
    EXPECT_EQ(avisos[0].respuestaTexto, "A:\\");
    // For an input box this field tells cancelling from accepting: the scripted empty text gives
    // vbCancel, the default 2004 gives vbOK.
    EXPECT_EQ(avisos[1].respuesta, vbCancel);
    EXPECT_EQ(avisos[2].respuestaTexto, "2004");
    EXPECT_EQ(avisos[2].respuesta, vbOK);
}

TEST_F(Mensajes, HeadlessRunsUseTheRecorderAndAnEstablishedSinkWins)
{
    ASSERT_TRUE(EsHeadless());
    // Addresses are compared, so this must be the recorder itself and not an equal object.
    EXPECT_EQ(&Sumidero(), &Grabador());

    // Offscreen alone is headless too, and so is a run without a widget application.
    const char* antes = std::getenv("KV_HEADLESS");
    unsetenv("KV_HEADLESS");
    EXPECT_TRUE(EsHeadless());
    setenv("QT_QPA_PLATFORM", "minimal", 1);
    EXPECT_TRUE(EsHeadless());
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    EXPECT_TRUE(EsHeadless()); // no QApplication in this program
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (antes)
        setenv("KV_HEADLESS", antes, 1);

    struct Propio : SumideroMensajes {
        int veces = 0;
        // The comma operator counts the call first and then returns vbRetry, which a plain box
        // would not answer by default.
        int MsgBox(const std::string&, int, const std::string&) override { return ++veces, vbRetry; }
        std::string InputBox(const std::string&, const std::string&, const std::string&) override
        {
            return "propio";
        }
    };
    // The test keeps its own shared pointer so that it can still read the counter after handing
    // the sink over.
    auto propio = std::make_shared<Propio>();
    EstablecerSumidero(propio);
    EXPECT_EQ(MsgBox("x"), vbRetry);
    EXPECT_EQ(InputBox("x"), "propio");
    // One, not two: InputBox goes to the same sink but does not touch the counter.
    EXPECT_EQ(propio->veces, 1);
    EXPECT_TRUE(Grabador().Avisos().empty());
    EstablecerSumidero(nullptr);
    EXPECT_EQ(&Sumidero(), &Grabador());
}

TEST_F(Mensajes, TheDisplaySinkOfTheWidgetsPartIsUsedOnlyWhenTheRunHasADisplay)
{
    struct Pantalla : SumideroMensajes {
        int MsgBox(const std::string&, int, const std::string&) override { return vbAbort; }
        std::string InputBox(const std::string&, const std::string&, const std::string&) override
        {
            return "pantalla";
        }
    };
    // Static, so the lambdas below can use both variables without capturing them and the sink
    // outlives the test body.
    static Pantalla pantalla;
    static bool hayPantalla = false;
    RegistrarSumideroPantalla([]() -> SumideroMensajes& { return pantalla; }, [] { return hayPantalla; });
    // Copied into strings because the pointer getenv returns may not stay valid once the
    // environment is changed.
    const std::string antesHeadless = std::getenv("KV_HEADLESS") ? std::getenv("KV_HEADLESS") : "";
    const std::string antesQpa = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    unsetenv("KV_HEADLESS");
    unsetenv("QT_QPA_PLATFORM");

    EXPECT_TRUE(EsHeadless()) << "the widgets part says there is no display";
    hayPantalla = true;
    EXPECT_FALSE(EsHeadless());
    // vbAbort is also this box's default answer, so it is the empty recorder on the next line that
    // shows the display sink replied.
    EXPECT_EQ(MsgBox("x", vbAbortRetryIgnore), vbAbort);
    EXPECT_TRUE(Grabador().Avisos().empty());
    setenv("KV_HEADLESS", "1", 1);
    EXPECT_TRUE(EsHeadless()) << "KV_HEADLESS wins over a display";
    EXPECT_EQ(&Sumidero(), &Grabador());

    // The registration is process-wide; clearing it returns later tests to a run without a display
    // sink.
    RegistrarSumideroPantalla(nullptr, nullptr);
    unsetenv("KV_HEADLESS");
    EXPECT_TRUE(EsHeadless()) << "without the widgets part every run is headless";
    if (!antesHeadless.empty())
        setenv("KV_HEADLESS", antesHeadless.c_str(), 1);
    if (!antesQpa.empty())
        setenv("QT_QPA_PLATFORM", antesQpa.c_str(), 1);
}
