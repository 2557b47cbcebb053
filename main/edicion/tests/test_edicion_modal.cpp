// The edit windows on the road a display takes: each runs modally (its own event loop) and is
// gone when its opener goes on, so no opener may keep it; the list's period window hands the
// new declaration back after it has closed. Boxes still go to the message sink's script.
#include "main/arranque/VarGlobal.h"
#include "main/declaraciones/EdicionListasVentanas.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_NIF.h"
#include "main/edicion/F_OPERACION.h"
#include "main/edicion/F_PERIODO.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/edicion/F_RECTIFICACION.h"
#include "main/pruebas/EdicionPrueba.h"
#include "plataforma/Espera.h"
#include "plataforma/Fecha.h"
#include "plataforma/pruebas/GuionVentanas.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace
{

using namespace principal;

class EdicionModal : public pruebas::ProgramaPrueba
{
  protected:
    void SetUp() override
    {
        plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 5, 10, 10, 0, 0));
        ProgramaPrueba::SetUp();
        for (const char* sql : {"INSERT INTO PERSONAS (NIF, NOM) VALUES ('87654321X', 'LOPEZ MARIA')",
                                "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GESTORIA')",
                                "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', '12345678Z')",
                                "INSERT INTO DECLARANTES (NIF) VALUES ('87654321X')"})
            ASSERT_TRUE(VarGlobal::Global().gobjBDEscritura->booEjecutarSQL(sql, true, true)) << sql;
        plataforma::Grabador().Limpiar();
        plataforma::EsperarVentanas(true);
    }
    void TearDown() override
    {
        plataforma::EsperarVentanas(false);
        ProgramaPrueba::TearDown();
        plataforma::Reloj::Fijar(std::nullopt);
    }
    // Queues a click on the window's button once it is up.
    static void Pulsar(pruebas::GuionVentanas& g, const std::string& ventana, const char* boton)
    {
        g.Luego(ventana, [boton](QWidget& w) {
            auto* b = w.findChild<QPushButton*>(boton);
            ASSERT_TRUE(b) << boton;
            QTest::mouseClick(b, Qt::LeftButton);
        });
    }
};

// Every edit window with its Cancel button, opened in a language; fin runs when it is read closed.
struct Caso {
    const char* ventana;
    const char* cancelar;
    std::function<QWidget*(const std::string&, std::function<void()>)> abrir;
};

std::vector<Caso> Ventanas(QWidget* padre)
{
    return {
        {"F_PRESENTADOR", "cmd(1)",
         [=](const std::string& i, auto fin) {
             return F_PRESENTADOR::Abrir(padre, i, [fin](F_PRESENTADOR&) { fin(); });
         }},
        {"F_DECLARANTE", "cmd(1)",
         [=](const std::string& i, auto fin) {
             return F_DECLARANTE::Abrir(padre, "87654321X", i, [fin](F_DECLARANTE&) { fin(); });
         }},
        {"F_NIF", "Cmd(1)",
         [=](const std::string& i, auto fin) {
             return F_NIF::Abrir(padre, "87654321X", i, [fin](F_NIF&) { fin(); });
         }},
        {"F_PERIODO", "Cmd(1)",
         [=](const std::string& i, auto fin) {
             return F_PERIODO::Abrir(padre, "87654321X", 0, "", true, i, [fin](F_PERIODO&) { fin(); });
         }},
        {"F_OPERACION", "cmd(1)",
         [=](const std::string& i, auto fin) {
             return F_OPERACION::Abrir(padre, "87654321X", 2004, "1T", "", "", "", i,
                                       [fin](F_OPERACION&) { fin(); });
         }},
        {"F_RECTIFICACION", "cmd(1)",
         [=](const std::string& i, auto fin) {
             return F_RECTIFICACION::Abrir(padre, "87654321X", 2004, "1T", "", "", "", 0, "", i,
                                           [fin](F_RECTIFICACION&) { fin(); });
         }},
    };
}

} // namespace

TEST_F(EdicionModal, EveryEditWindowIsGoneOnceItsModalRunEnds)
{
    for (const Caso& c : Ventanas(mdi.get())) {
        SCOPED_TRACE(c.ventana);
        pruebas::GuionVentanas guion;
        Pulsar(guion, c.ventana, c.cancelar);
        int cierres = 0;
        QWidget* devuelta = c.abrir("C", [&] { ++cierres; });
        EXPECT_TRUE(guion.booTerminado()) << guion.strPendientes();
        EXPECT_TRUE(guion.Fallos().empty()) << guion.strFallos();
        EXPECT_EQ(cierres, 1) << "its closing is read once";
        // A modal window deletes itself when it closes: a pointer handed back would dangle.
        EXPECT_EQ(devuelta, nullptr) << "the opener got a window that no longer exists";
        QApplication::processEvents();
        EXPECT_FALSE(pruebas::GuionVentanas::Ventana(c.ventana));
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
}

// Esc presses Cancel whatever has the focus, a typed box included: the window closes unsaved.
TEST_F(EdicionModal, EscCancelsEveryEditWindowFromItsFirstBoxInBothLanguages)
{
    for (const char* idioma : {"C", "E"})
        for (const Caso& c : Ventanas(mdi.get())) {
            SCOPED_TRACE(std::string(c.ventana) + " " + idioma);
            pruebas::GuionVentanas guion;
            bool enCaja = false;
            guion.Luego(c.ventana, [&](QWidget& w) {
                QWidget* foco = w.focusWidget();
                for (auto* caja : w.findChildren<ctlTextBox*>())
                    if (caja->isEnabled()) {
                        caja->setFocus();
                        QApplication::processEvents();
                        foco = caja;
                        enCaja = true;
                        break;
                    }
                QTest::keyClick(foco ? foco : &w, Qt::Key_Escape);
            });
            int cierres = 0;
            QWidget* devuelta = c.abrir(idioma, [&] { ++cierres; });
            EXPECT_TRUE(guion.booTerminado()) << guion.strPendientes();
            EXPECT_TRUE(guion.Fallos().empty()) << guion.strFallos();
            EXPECT_TRUE(enCaja || std::string(c.ventana) == "F_PERIODO") << "no box took the focus";
            EXPECT_EQ(cierres, 1) << "Esc left the window open";
            EXPECT_EQ(devuelta, nullptr);
            QApplication::processEvents();
            EXPECT_FALSE(pruebas::GuionVentanas::Ventana(c.ventana));
        }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
}

// A key that is no key opens the real pick list when its box is left; cancelled there, the box
// is emptied instead of keeping a key that looks accepted.
// The title bar names its buttons (without that the window manager offers every one): a close
// box, where the window has one, and never minimise or maximise.
TEST_F(EdicionModal, EveryEditWindowOffersNoMinimiseOrMaximise)
{
    for (const Caso& c : Ventanas(mdi.get())) {
        SCOPED_TRACE(c.ventana);
        const std::string nombre = c.ventana;
        const bool sinCierre = nombre == "F_NIF" || nombre == "F_PERIODO";
        pruebas::GuionVentanas guion;
        guion.Luego(c.ventana, [&](QWidget& w) {
            const Qt::WindowFlags f = w.windowFlags();
            EXPECT_TRUE(f & Qt::CustomizeWindowHint);
            EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), !sinCierre);
            EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            static_cast<QDialog&>(w).reject();
        });
        int cierres = 0;
        c.abrir("C", [&] { ++cierres; });
        EXPECT_TRUE(guion.booTerminado()) << guion.strPendientes();
        EXPECT_TRUE(guion.Fallos().empty()) << guion.strFallos();
        EXPECT_EQ(cierres, 1);
        QApplication::processEvents();
    }
}

TEST_F(EdicionModal, AKeyPickListCancelledLeavesNoUnknownKeyInItsBox)
{
    struct Caja {
        const char* ventana;
        int caja;
    };
    const Caja cajas[] = {{"F_OPERACION", 4}, {"F_RECTIFICACION", 3}};
    for (const char* idioma : {"C", "E"})
        for (const Caja& k : cajas) {
            SCOPED_TRACE(std::string(k.ventana) + " " + idioma);
            const bool operacion = std::string(k.ventana) == "F_OPERACION";
            pruebas::GuionVentanas guion;
            std::string tecleado = "?", queda = "?";
            guion.Luego(k.ventana, [&](QWidget& w) {
                auto& v = static_cast<F_EDICION&>(w);
                pruebas::Escribir(v.txt(k.caja), "1");
                tecleado = v.Texto(k.caja);
                pruebas::Salir(v.txt(k.caja)); // the pick list runs here, and is cancelled
                queda = v.Texto(k.caja);
                v.reject();
            });
            guion.Luego("F_LISTA", [](QWidget& w) {
                QTest::keyClick(w.findChild<QTableWidget*>("grdLista"), Qt::Key_Escape);
            });
            if (operacion)
                F_OPERACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "", "", "", idioma);
            else
                F_RECTIFICACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "", "", "", 0, "", idioma);
            EXPECT_TRUE(guion.booTerminado()) << guion.strPendientes();
            EXPECT_TRUE(guion.Fallos().empty()) << guion.strFallos();
            EXPECT_EQ(tecleado, "1");
            EXPECT_EQ(queda, "") << "the unknown key stayed after the pick list was cancelled";
            QApplication::processEvents();
        }
}

TEST_F(EdicionModal, TheNewDeclarationIsHandedBackAfterThePeriodWindowClosed)
{
    EdicionListasVentanas edicion(mdi.get());
    pruebas::GuionVentanas guion;
    guion.Luego("F_PERIODO", [](QWidget& w) {
        auto& v = static_cast<F_PERIODO&>(w);
        EXPECT_EQ(v.CboPeriodo()->currentText().toStdString(), "Primer trimestre");
        QTest::mouseClick(v.findChild<QPushButton*>("Cmd(0)"), Qt::LeftButton);
    });
    const auto periodo = edicion.Periodo("87654321X", 0, "", "C", true);
    EXPECT_TRUE(guion.booTerminado() && guion.Fallos().empty()) << guion.strPendientes() << guion.strFallos();
    ASSERT_TRUE(periodo) << Avisos();
    EXPECT_EQ(periodo->lngEjercicio, 2004);
    EXPECT_EQ(periodo->strPeriodo, "1T");
    EXPECT_EQ(periodo->strTipoDec, "N");
    // The same window changing the period of the declaration just made.
    guion.Luego("F_PERIODO", [](QWidget& w) {
        auto& v = static_cast<F_PERIODO&>(w);
        v.CboPeriodo()->setCurrentText("Segundo trimestre");
        QTest::mouseClick(v.findChild<QPushButton*>("Cmd(0)"), Qt::LeftButton);
    });
    const auto cambiado = edicion.Periodo("87654321X", 2004, "1T", "C", false);
    EXPECT_TRUE(guion.booTerminado() && guion.Fallos().empty()) << guion.strPendientes() << guion.strFallos();
    ASSERT_TRUE(cambiado) << Avisos();
    EXPECT_EQ(cambiado->strPeriodo, "2T");
}
