// The progress window: the bar's refused ranges, the advance and its wrap, the run to the end
// on closing, the timer, Cancel and Escape, the placement, and its pictures in both languages.
#include "dll/entrega/F_AVANCE.h"
#include "dll/entrega/tests/Mensajes917.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

using entrega::F_AVANCE;

// Drives the window through its own methods and checks it from two sides: the values the object
// reports through Pgb(), and the real QProgressBar inside the window. The two must agree while the
// window is shown.
class Avance : public ::testing::Test
{
  protected:
    // Qt needs its application object before a widget is built, so it is started once, ahead of
    // the first test in the suite.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    // The recorder is shared by the whole process; clearing it here keeps another test's message
    // boxes out of the check that none appeared.
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    // Runs a local event loop for the given milliseconds. A plain sleep would block event
    // delivery, and the window's timer could not tick.
    static void Esperar(int ms)
    {
        QEventLoop bucle;
        QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
    // Finds the bar by its object name. Ventana() is null once the window is unloaded, so call
    // this between Show and Descargar.
    static QProgressBar* Barra(const F_AVANCE& a) { return a.Ventana()->findChild<QProgressBar*>("Pgb"); }
};

struct CasoRango {
    int32_t minimo, maximo;
    int32_t barraMinimo, barraMaximo; // what the bar holds after loading
};

TEST_F(Avance, BarRefusesAnEmptyRangeAndKeepsItsPreviousBound)
{
    // The lowest value is tried first, against the design maximum of 100, and the highest is then
    // compared with the result. With 200..300, 200 is refused because it is not below 100 and the
    // bar keeps 0, after which 300 is accepted. With 5..5, 5 is accepted as lowest, and as highest
    // it is refused, leaving 100.
    const CasoRango casos[] = {
        {1, 100, 1, 100},                         // the initial values
        {1, 10000, 1, 10000}, {5, 5, 5, 100},     // a highest value not above the lowest is refused
        {1, 0, 1, 100},       {200, 300, 0, 300}, // a lowest value not below the design maximum is refused
        {-5, 10, -5, 10},
    };
    for (const auto& c : casos) {
        F_AVANCE a;
        a.lngMinimo(c.minimo);
        a.lngMaximo(c.maximo);
        a.Show();
        EXPECT_EQ(a.Pgb().lngMinimo(), c.barraMinimo) << c.minimo << ".." << c.maximo;
        EXPECT_EQ(a.Pgb().lngMaximo(), c.barraMaximo) << c.minimo << ".." << c.maximo;
        EXPECT_EQ(a.Pgb().lngValor(), c.barraMinimo) << "the bar starts at its lowest value";
        ASSERT_NE(Barra(a), nullptr);
        EXPECT_EQ(Barra(a)->maximum(), c.barraMaximo);
        EXPECT_EQ(Barra(a)->value(), c.barraMinimo);
        a.Descargar(false);
    }
}

TEST_F(Avance, AdvancesStopAtTheTopAndAutoReverseWrapsInTheSameCall)
{
    F_AVANCE a;
    a.strMensaje("antes");
    a.Avanzar("ignorado");
    EXPECT_EQ(a.lblMensaje(), "") << "nothing before the window is shown";
    a.Show();
    EXPECT_EQ(a.lblMensaje(), "antes");
    EXPECT_EQ(a.Pgb().lngValor(), 1);
    // Going from 1 to 100 takes 99 steps, so the remaining 51 calls show that a full bar holds its
    // value.
    for (int i = 0; i < 150; ++i)
        a.Avanzar(F_AVANCE::kSinMensaje);
    EXPECT_EQ(a.Pgb().lngValor(), 100);
    EXPECT_EQ(a.lblMensaje(), "antes") << "the special text keeps the message line";
    a.Avanzar("");
    EXPECT_EQ(a.lblMensaje(), "") << "the empty text replaces it";
    EXPECT_EQ(a.Pgb().lngValor(), 100) << "a full bar without auto-reverse stays full";
    // The bar stands at 100 here. With auto-reverse on, the next call goes back to 1 and still
    // adds its step, which gives 2 rather than 1.
    a.booAutoReverse(true);
    a.Avanzar("otra");
    EXPECT_EQ(a.Pgb().lngValor(), 2);
    EXPECT_EQ(Barra(a)->value(), 2);
    EXPECT_EQ(a.Ventana()->findChild<QLabel*>("lblMensaje")->text().toStdString(), "otra");

    a.booAutoReverse(false);
    // Starting from 2, 95 steps of one give 97. The step of 7 that follows would reach 104 and is
    // cut to 100.
    for (int i = 0; i < 95; ++i)
        a.Avanzar(F_AVANCE::kSinMensaje);
    EXPECT_EQ(a.Pgb().lngValor(), 97);
    a.Incrementar(7, F_AVANCE::kSinMensaje);
    EXPECT_EQ(a.Pgb().lngValor(), 100);
    a.Descargar(false);
}

TEST_F(Avance, NegativeStepBelowTheLowestValueIsRefused)
{
    F_AVANCE a;
    a.lngMinimo(10);
    a.lngMaximo(20);
    a.Show();
    // The sequence is 10 + 3 = 13, then 13 - 2 = 11. The last step would give 6, under the minimum
    // of 10, so the bar stays at 11 and is not pulled down to 10.
    a.Incrementar(3, F_AVANCE::kSinMensaje);
    EXPECT_EQ(a.Pgb().lngValor(), 13);
    a.Incrementar(-2, F_AVANCE::kSinMensaje);
    EXPECT_EQ(a.Pgb().lngValor(), 11);
    a.Incrementar(-5, F_AVANCE::kSinMensaje);
    EXPECT_EQ(a.Pgb().lngValor(), 11) << "a value below the lowest is refused";
    a.Descargar(false);
}

TEST_F(Avance, ClosingRunsTheBarToItsEndOnlyWhenAsked)
{
    F_AVANCE rapido;
    rapido.booAutoReverse(true);
    rapido.booHabilitarCancelar(true);
    rapido.lngIncremento(0); // a step that never fills the bar still ends
    rapido.Show();
    EXPECT_TRUE(rapido.booCancelarHabilitado());
    int ultimo = 0;
    // The bar is watched through its signal because the window no longer exists after Descargar,
    // so its last value could not be read then. Using the bar as context object ends the
    // connection together with it.
    auto* barra = Barra(rapido);
    QObject::connect(barra, &QProgressBar::valueChanged, barra, [&](int v) { ultimo = v; });
    rapido.Descargar(true);
    EXPECT_EQ(ultimo, 100) << "the bar was seen full";
    // Pgb() belongs to the F_AVANCE object and not to the window, so its value can still be read
    // after unloading.
    EXPECT_EQ(rapido.Pgb().lngValor(), 100);
    EXPECT_FALSE(rapido.booCancelarHabilitado());
    EXPECT_FALSE(rapido.booAutoReverse());
    EXPECT_FALSE(rapido.booMostrado());
    EXPECT_EQ(rapido.Ventana(), nullptr);

    // Unloading without the run to the end leaves the value where it was: 1 at the start, 2 after
    // one advance.
    F_AVANCE lento;
    lento.Show();
    lento.Avanzar(F_AVANCE::kSinMensaje);
    lento.Descargar(false);
    EXPECT_EQ(lento.Pgb().lngValor(), 2);
    lento.Avanzar(F_AVANCE::kSinMensaje);
    EXPECT_EQ(lento.Pgb().lngValor(), 2) << "an unloaded window does not advance";
}

TEST_F(Avance, TimerAdvancesByItselfAndStopsAdvancingWhenTheFlagIsCleared)
{
    F_AVANCE sinTimer;
    sinTimer.Show();
    EXPECT_EQ(sinTimer.intIntervaloTemporizador(), 0);
    sinTimer.Descargar(false);

    F_AVANCE porDefecto;
    porDefecto.booAutoIncremento(true);
    porDefecto.Show();
    EXPECT_EQ(porDefecto.intIntervaloTemporizador(), 300) << "0.3 seconds";
    porDefecto.Descargar(false);

    F_AVANCE a;
    a.booAutoIncremento(true);
    // The interval is the seconds times 1000, so 0.02 gives a 20 ms timer.
    a.dblSegundos(0.02);
    a.Show();
    EXPECT_EQ(a.intIntervaloTemporizador(), 20);
    QElapsedTimer reloj;
    reloj.start();
    // Waits for a value instead of a fixed time, so a slow machine does not fail the test. Five
    // ticks take the bar from 1 to 6, about 100 ms; the 5000 ms limit ends the loop if the timer
    // never ticks.
    while (a.Pgb().lngValor() < 6 && reloj.elapsed() < 5000)
        Esperar(10);
    EXPECT_GE(a.Pgb().lngValor(), 6) << "the timer advanced the bar";
    a.booAutoIncremento(false);
    const int32_t parado = a.Pgb().lngValor();
    // At 20 ms a tick, 150 ms leaves room for about seven more advances, enough to notice if the
    // cleared flag were ignored.
    Esperar(150);
    EXPECT_EQ(a.Pgb().lngValor(), parado) << "later ticks do nothing";
    a.Descargar(false);
}

TEST_F(Avance, CancelSetsTheFlagAndEscapeOnlyWhenEnabled)
{
    F_AVANCE a;
    a.Show();
    auto* boton = a.Ventana()->findChild<QPushButton*>("cmdCancelar");
    ASSERT_NE(boton, nullptr);
    EXPECT_TRUE(boton->text().isEmpty()) << "no caption unless strCancelar is set";
    EXPECT_FALSE(boton->isEnabled());
    // QDialog answers Escape by calling reject, so invoking that slot by name follows the same
    // path without needing keyboard focus.
    QMetaObject::invokeMethod(a.Ventana(), "reject");
    EXPECT_FALSE(a.booCancelarPulsado()) << "Escape does nothing while Cancel is disabled";
    a.Descargar(false);

    F_AVANCE b;
    b.booHabilitarCancelar(true);
    b.strCancelar("Cancelar");
    b.Show();
    QMetaObject::invokeMethod(b.Ventana(), "reject");
    EXPECT_TRUE(b.booCancelarPulsado());
    EXPECT_TRUE(b.booMostrado()) << "the window stays open; the caller decides";
    EXPECT_TRUE(b.Ventana()->isVisible());
    b.Descargar(false);
    EXPECT_TRUE(b.booCancelarPulsado()) << "never reset by the window";
    // Clear is what resets the pressed flag, along with the options and the defaults for maximum
    // and seconds. An object used again without it would still report the earlier Cancel.
    b.Clear();
    EXPECT_FALSE(b.booCancelarPulsado());
    EXPECT_FALSE(b.booHabilitarCancelar());
    EXPECT_EQ(b.lngMaximo(), 100);
    EXPECT_DOUBLE_EQ(b.dblSegundos(), 0.3);
}

TEST_F(Avance, OpensCentredAcrossOneWindowHeightAboveTheCentreOnTop)
{
    F_AVANCE a;
    a.Show();
    QWidget* w = a.Ventana();
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w->x(), pantalla.x() + (pantalla.width() - w->width()) / 2);
    // On a screen 1080 high starting at 0, a window of 103 gives (1080 - 103) / 2 = 488, and one
    // more height up puts it at 385.
    EXPECT_EQ(w->y(), pantalla.y() + (pantalla.height() - w->height()) / 2 - w->height());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->windowTitle().toStdString(), "Keltoriako Kontseilua");
    // At 15 twips to the pixel, 4740 / 15 = 316 and 1545 / 15 = 103.
    EXPECT_EQ(w->size(), QSize(316, 103)) << "4740 x 1545 twips";
    a.Descargar(false);
}

TEST_F(Avance, ShownWindowWithItsTimerNeverHoldsTheCaller)
{
    // A shown window with its timer on never holds the caller: Show returns at once.
    F_AVANCE a;
    a.booAutoIncremento(true);
    a.booHabilitarCancelar(true);
    QElapsedTimer reloj;
    reloj.start();
    a.Show();
    // Auto-reverse is off, so the bar is full after 99 calls and the others only replace the
    // message. The time limit covers the whole life of the window, including the run to the end.
    for (int i = 0; i < 1000; ++i)
        a.Avanzar("paso");
    a.Descargar(true);
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(Avance, PicturesInBothLanguages)
{
    for (const char* idioma : {"C", "E"}) {
        auto msg = pruebas::MensajesPresentacion(idioma);
        F_AVANCE a;
        // With a maximum of 10, four advances from 1 leave the bar at 5, so the picture shows it
        // about half full.
        a.lngMaximo(10);
        a.booHabilitarCancelar(true);
        a.strTitulo(msg->strMensaje("M_GENERANDO_INFORME"));
        a.strCancelar(msg->strMensaje("M_CANCELAR"));
        a.strMensaje(msg->strMensaje("M_ESPERE"));
        a.Show();
        for (int i = 0; i < 4; ++i)
            a.Avanzar(F_AVANCE::kSinMensaje);
        EXPECT_FALSE(a.lblTitulo().empty());
        EXPECT_TRUE(pruebas::GuardarPantalla(*a.Ventana(), std::string("F_AVANCE_") + idioma));
        a.Descargar(false);
    }
}

} // namespace
