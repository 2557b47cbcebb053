// The Qt view builds and redraws from the window's state on the offscreen platform; it is
// never shown.
#include "dll/marcha/clsGestorProgreso.h"
#include "dll/marcha/internal/VistaProgreso.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <gtest/gtest.h>

#include <QLabel>

// The application ends with the suite: a shown window leaves Qt state that does not survive
// the process's exit handlers.
class MarchaVista : public ::testing::Test
{
  protected:
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
};

TEST_F(MarchaVista, TheViewDrawsTheBarAndPercentageWithoutBeingShown)
{
    pruebas::AplicacionQt::Iniciar();
    marcha::clsGestorProgreso gestor;
    gestor.curProgreso(plataforma::Currency::desdeEntero(50));
    marcha::VistaProgreso vista(gestor.Ventana());
    vista.Actualizar();
    EXPECT_FALSE(vista.isVisible());
    EXPECT_GT(vista.MedirPorcentaje("100%"), vista.MedirPorcentaje("5%"));
    bool hallado = false;
    for (QLabel* l : vista.findChildren<QLabel*>()) {
        hallado = hallado || l->text() == "50%";
    }
    EXPECT_TRUE(hallado);
    auto* porcentaje = vista.findChild<QLabel*>("lblPorcentajeProgreso");
    ASSERT_NE(porcentaje, nullptr);
    EXPECT_EQ(porcentaje->text(), "50%");
    EXPECT_EQ(porcentaje->parentWidget(), vista.findChild<QWidget*>("fraEtiqueta"));
    for (const char* nombre : {"lblProceso", "lblProgreso", "lblProcesoGeneral", "cmdCancelar"}) {
        EXPECT_NE(vista.findChild<QWidget*>(nombre), nullptr) << nombre;
    }
}

// Shown, the window holds every control whole, the Cancel button too.
TEST_F(MarchaVista, TheShownWindowHoldsEveryControlWhole)
{
    pruebas::AplicacionQt::Iniciar();
    marcha::clsGestorProgreso gestor;
    gestor.strIdioma("C");
    marcha::VistaProgreso vista(gestor.Ventana());
    vista.Actualizar();
    EXPECT_TRUE(pruebas::GuardarPantalla(vista, "progreso_modulo"));
    vista.close();
}
