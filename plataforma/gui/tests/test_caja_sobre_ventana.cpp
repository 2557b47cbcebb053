// A message box belongs to the window the user is in: over a modal frameless dialog that the
// window manager left without focus (no active window), the box opens centred on the dialog,
// in both languages, not where a window of its own would be placed.
#include "plataforma/Mensajes.h"
#include "plataforma/gui/SumideroQt.h"
#include "plataforma/gui/TraductorDialogos.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

class CajaSobreVentana : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void TearDown() override { plataforma::TraductorDialogos::Global().strIdioma("C"); }
};

TEST_F(CajaSobreVentana, ABoxOverAnUnfocusedModalDialogIsCentredOnIt)
{
    plataforma::SumideroQt sumidero;
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        plataforma::TraductorDialogos::Global().strIdioma(idioma);
        // As the installation's folder dialog: frameless, modal, away from the screen's corner.
        QDialog dialogo;
        dialogo.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        dialogo.setFixedSize(412, 135);
        dialogo.move(300, 330);
        QWidget* dueno = nullptr;
        QRect caja, ventana;
        bool vista = false;
        QTimer::singleShot(0, &dialogo, [&] {
            QApplication::setActiveWindow(nullptr);
            QTimer espera;
            QObject::connect(&espera, &QTimer::timeout, [&] {
                auto* c = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!c || !c->isVisible())
                    return;
                espera.stop();
                vista = true;
                dueno = c->parentWidget();
                caja = c->frameGeometry();
                ventana = dialogo.frameGeometry();
                c->buttons().front()->click();
            });
            espera.start(10);
            sumidero.MsgBox("Debe especificar la ruta.", plataforma::vbInformation, "");
            dialogo.accept();
        });
        dialogo.exec();
        ASSERT_TRUE(vista) << "the box never came up";
        EXPECT_EQ(dueno, &dialogo);
        EXPECT_LE((caja.center() - ventana.center()).manhattanLength(), 4)
            << "box at " << caja.x() << "," << caja.y() << "; dialog centred at " << ventana.center().x()
            << "," << ventana.center().y();
    }
}

} // namespace
