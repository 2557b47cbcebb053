// The progress window driven without a display: bar and percentage, loading by language,
// cancellation through the Cancel button and the close box.
#include "dll/marcha/Puntero.h"
#include "dll/marcha/clsGestorProgreso.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

using plataforma::Currency;

namespace
{
// Takes the expected widths as decimal text, so that 4945.05 is compared to the exact
// ten-thousandth without passing through a double. The result is dereferenced unchecked: pass only
// literals that parse.
Currency Twips(const char* texto)
{
    return *Currency::desdeTexto(texto);
}
} // namespace

// Each test gets a fresh manager from the fixture, while the recorder of message boxes is shared.
// Clearing it first keeps another test's notices out of the counts made here.
class MarchaProgreso : public ::testing::Test
{
  protected:
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    marcha::clsGestorProgreso gestor;
};

// The rows stand on both sides of the two limits in curProgreso: 5 and 6 for the label's place and
// background, 99, 100 and 150 for the full bar. The rows share one manager, so the final 1 also
// shows that a full bar shrinks again and the label returns to the left edge.
TEST_F(MarchaProgreso, BarWidthPercentageTextAndPlaceFollowTheValue)
{
    struct Caso {
        int valor;
        bool barraVisible;
        const char* ancho;
        const char* texto;
        marcha::FondoEtiqueta fondo;
        bool centrado; // centred over the filled part, else at the bar's left edge
        int leido;
    } casos[] = {
        {5, true, "249.75", "5%", marcha::FondoEtiqueta::ColorMenu, false, 5},
        {6, true, "299.7", "6%", marcha::FondoEtiqueta::Azul, true, 6},
        {50, true, "2497.5", "50%", marcha::FondoEtiqueta::Azul, true, 50},
        {99, true, "4945.05", "99%", marcha::FondoEtiqueta::Azul, true, 99},
        {100, true, "4995", "100%", marcha::FondoEtiqueta::Azul, true, 100},
        {150, true, "4995", "100%", marcha::FondoEtiqueta::Azul, true, 100},
        {1, true, "49.95", "1%", marcha::FondoEtiqueta::ColorMenu, false, 1},
    };
    auto& frm = gestor.Ventana();
    for (const Caso& c : casos) {
        gestor.curProgreso(Currency::desdeEntero(c.valor));
        const auto& barra = frm.lblProgreso;
        const auto& pct = frm.lblPorcentajeProgreso;
        EXPECT_EQ(barra.booVisible, c.barraVisible) << c.valor;
        EXPECT_EQ(barra.curWidth, Twips(c.ancho)) << c.valor;
        EXPECT_EQ(pct.strCaption, c.texto) << c.valor;
        EXPECT_EQ(pct.fondo, c.fondo) << c.valor;
        EXPECT_TRUE(pct.booVisible) << c.valor;
        const Currency izquierda = Currency::desdeEntero(marcha::frmProgreso::LeftBarra);
        // Each half is cut to whole ten-thousandths on its own, as curProgreso does. Halving the
        // difference of the two widths instead could come out one ten-thousandth away.
        const Currency esperado =
            c.centrado ? izquierda + Currency::desdeDiezMilesimas(barra.curWidth.diezMilesimas() / 2) -
                             Currency::desdeDiezMilesimas(pct.curWidth.diezMilesimas() / 2)
                       : izquierda;
        EXPECT_EQ(pct.curLeft, esperado) << c.valor;
        EXPECT_GT(pct.curWidth, Currency()) << "sized to its text";
        // The value is recovered from the bar width, so 150 is read back as 100.
        EXPECT_EQ(gestor.curProgreso(), Currency::desdeEntero(c.leido)) << c.valor;
    }
    // The largest value the type holds still draws the full bar.
    gestor.curProgreso(Currency::desdeDiezMilesimas(INT64_MAX));
    EXPECT_EQ(frm.lblProgreso.curWidth, Currency::desdeEntero(4995));
    EXPECT_EQ(frm.lblPorcentajeProgreso.strCaption, "100%");
}

TEST_F(MarchaProgreso, ZeroHidesBarAndPercentageAndNegativeKeepsTheBar)
{
    // Starting from 40 gives the zero that follows a visible bar to hide and a width to clear.
    gestor.curProgreso(Currency::desdeEntero(40));
    gestor.curProgreso(Currency());
    auto& frm = gestor.Ventana();
    EXPECT_FALSE(frm.lblProgreso.booVisible);
    EXPECT_FALSE(frm.lblPorcentajeProgreso.booVisible);
    EXPECT_EQ(frm.lblProgreso.curWidth, Currency());
    EXPECT_EQ(frm.lblPorcentajeProgreso.curLeft, Currency::desdeEntero(marcha::frmProgreso::LeftBarra));
    EXPECT_EQ(gestor.curProgreso(), Currency());

    gestor.curProgreso(Currency::desdeEntero(30));
    // The bar stays at the width for 30, which is 30 * 49.95 = 1498.5 twips, while the text does
    // follow the new value. Being below 6, it also takes the menu background.
    gestor.curProgreso(Currency::desdeEntero(-5));
    EXPECT_EQ(frm.lblProgreso.curWidth, Twips("1498.5"));
    EXPECT_EQ(frm.lblPorcentajeProgreso.strCaption, "-5%");
    EXPECT_EQ(frm.lblPorcentajeProgreso.fondo, marcha::FondoEtiqueta::ColorMenu);
}

// Covers the comparison of the language: exact, with blanks and lower case, another letter, and
// empty.
TEST_F(MarchaProgreso, CancelButtonLanguageIsFixedWhenTheWindowLoads)
{
    struct Caso {
        const char* idioma;
        const char* boton;
    } casos[] = {{"C", "&Cancelar"}, {" c ", "&Cancelar"}, {"E", "&Ezeztatu"}, {"", "&Ezeztatu"}};
    for (const Caso& c : casos) {
        marcha::clsGestorProgreso g;
        g.strIdioma(c.idioma);
        // Setting the title is what loads the window here, so the language has to be given on the
        // line before.
        g.strTituloProceso("Modelo 917");
        EXPECT_EQ(g.Ventana().cmdCancelar, c.boton) << c.idioma;
        // Picks a different language to try after loading. Index 0 is valid for the empty text
        // too, where it holds the terminating zero.
        g.strIdioma(c.idioma[0] == 'E' ? "C" : "E");
        g.Mostrar();
        EXPECT_EQ(g.Ventana().cmdCancelar, c.boton) << "a later language changes nothing";
        // Mostrar asks for loading again, and the title survives because the second Cargar returns
        // before clearing anything.
        EXPECT_EQ(g.Ventana().Caption, "Modelo 917");
    }
}

// The inner block ends the manager's life before the last check, so it is the destructor that has
// to release the pointer. The flag can be checked without a display because it changes even when
// no cursor is set.
TEST_F(MarchaProgreso, ShowingSetsTheHourglassAndReleasingRestoresThePointer)
{
    {
        marcha::clsGestorProgreso g;
        g.strIdioma("C");
        g.Mostrar();
        g.strProcesoEnCurso("Generando disco 1/2");
        g.strProcesoGeneral("/media/usb/CE2003");
        EXPECT_TRUE(marcha::booPunteroEspera());
        EXPECT_EQ(g.Ventana().lblProceso.strCaption, "Generando disco 1/2");
        EXPECT_EQ(g.Ventana().lblProcesoGeneral.strCaption, "/media/usb/CE2003");
    }
    EXPECT_FALSE(marcha::booPunteroEspera());
}

// Answers no, yes and no in turn. Each answer is prepared before the click, since the question is
// asked and resolved inside cmdCancelar_Click.
TEST_F(MarchaProgreso, CancelAsksTheQuestionAndOnlyYesRaisesTheFlagForGood)
{
    gestor.strIdioma("C");
    gestor.strTituloProceso("Impresión");
    gestor.Mostrar();
    auto& frm = gestor.Ventana();
    plataforma::Grabador().Responder(plataforma::vbNo);
    frm.cmdCancelar_Click();
    EXPECT_FALSE(gestor.booCancelado());
    plataforma::Grabador().Responder(plataforma::vbYes);
    frm.cmdCancelar_Click();
    EXPECT_TRUE(gestor.booCancelado());
    EXPECT_FALSE(frm.booCerrado()) << "the window stays open";
    plataforma::Grabador().Responder(plataforma::vbNo);
    frm.cmdCancelar_Click();
    // The last no comes after a yes and must not lower the flag.
    EXPECT_TRUE(gestor.booCancelado());

    const auto& avisos = plataforma::Grabador().Avisos();
    // Three clicks give three notices: the button goes on asking even when the work is already
    // cancelled.
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0].texto, "¿Está Vd. seguro que desea cancelar el proceso?");
    // The question takes its title from the window's Caption at the moment of asking.
    EXPECT_EQ(avisos[0].titulo, "Impresión");
    EXPECT_EQ(avisos[0].botones, plataforma::vbYesNo | plataforma::vbQuestion);
}

// Calls Form_QueryUnload directly, as the view's closeEvent would, because there is no view here
// to receive a close event.
TEST_F(MarchaProgreso, CloseBoxAsksOnlyWhenTheUserClosesIt)
{
    gestor.strMensajeCancelacion("¿Cancelar?");
    gestor.Mostrar();
    auto& frm = gestor.Ventana();
    plataforma::Grabador().Responder(plataforma::vbNo);
    EXPECT_FALSE(frm.Form_QueryUnload(true));
    EXPECT_FALSE(gestor.booCancelado());
    // A close that does not come from the user is allowed at once, so the count below stays at the
    // single question of the refused attempt.
    EXPECT_TRUE(frm.Form_QueryUnload(false));
    EXPECT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    plataforma::Grabador().Responder(plataforma::vbYes);
    EXPECT_TRUE(frm.Form_QueryUnload(true));
    EXPECT_TRUE(gestor.booCancelado());
    // Unlike the Cancel button, a confirmed close box marks the window closed as well as
    // cancelled.
    EXPECT_TRUE(frm.booCerrado());
    EXPECT_EQ(plataforma::Grabador().Avisos().back().texto, "¿Cancelar?");
    gestor.curProgreso(Currency::desdeEntero(10)); // after the close: no effect on anything shown, no failure
    EXPECT_TRUE(gestor.booCancelado());
}

TEST_F(MarchaProgreso, AnIconThatCannotBeReadLeavesTheIconAsItWas)
{
    pruebas::CarpetaTemporal carpeta("marcha");
    const std::string icono = carpeta.Ruta("ktb.png");
    // Writes a real PNG, since the icon is accepted only if the file exists and an image reader
    // recognises its contents.
    QImage imagen(16, 16, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    ASSERT_TRUE(imagen.save(QString::fromStdString(icono), "PNG"));
    gestor.strIconoAplicacion(icono);
    EXPECT_EQ(gestor.Ventana().strIcono, icono);
    // This path is turned down by the file check, before any image reader is asked, and the
    // earlier icon must remain.
    gestor.strIconoAplicacion("/no/existe/ktb.ico");
    EXPECT_EQ(gestor.Ventana().strIcono, icono);
}
