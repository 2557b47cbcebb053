// The real print options window on a machine without printers: its printer list offers the PDF
// file of the data folder, so that both the printed presentation and the Internet file with its
// sheet can go ahead; the windows are drawn in both languages under build/screens/.
#include "dll/entrega/F_IMPRESORA.h"
#include "dll/entrega/clsOpcionesImpresion.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{

// Members are built before SetUp runs and torn down after TearDown, and gtest makes a new fixture
// for each test, so each test has its own folder and options. Within one test `opciones` outlives
// the windows: what a window leaves there is what the checks read afterwards and what a second
// window starts from.
class VentanaImpresora : public ::testing::Test
{
  protected:
    // An empty ListaImpresoras stands for a machine with no printers, which is not the same as the
    // nullopt passed in TearDown. Both environment variables must be set before a test opens a
    // window, because the expected paths and KTB.INI are looked up under this fixture's folder.
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        setenv("KTB_DATOS", datos.c_str(), 1);
        setenv("KTB_WINDIR", carpeta.ruta().c_str(), 1);
        plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{});
    }
    // The printer list and the environment belong to the whole process, so they are undone here;
    // otherwise later tests would see a folder that belonged to this fixture.
    void TearDown() override
    {
        plataforma::EstablecerImpresorasDePrueba(std::nullopt);
        unsetenv("KTB_DATOS");
        unsetenv("KTB_WINDIR");
    }
    // Shows the window modally; `usuario` works its controls while it is up. The window is
    // closed in any case, so a failed expectation cannot leave the test waiting.
    void Mostrar(entrega::F_IMPRESORA& ventana, std::function<void()> usuario)
    {
        // The timer has to be queued before the window is shown, since the modal call below
        // returns only once the window is closed. With a delay of 0 it fires when the event loop
        // runs, and having `ventana` as context drops it if the window is destroyed first.
        QTimer::singleShot(0, &ventana, [&ventana, usuario] {
            usuario();
            // An accepted window is already hidden here, so its result is not overridden. A failed
            // ASSERT inside `usuario` returns from that lambda only, which is why this line is
            // still reached.
            if (ventana.isVisible())
                ventana.reject();
        });
        opciones.Mostrar(ventana);
    }
    // Controls are found by object name and Qt type, so renaming one in the window means changing
    // it here too.
    static QComboBox* Lista(QWidget& v) { return v.findChild<QComboBox*>("cboImpresoras"); }
    static QPushButton* Aceptar(QWidget& v) { return v.findChild<QPushButton*>("cmdAceptar"); }
    // A PDF device in the data folder on which nothing has been printed yet.
    void EsPdfNuevo(const std::string& ruta) const
    {
        // Compares the direct parent, so a file in a subfolder of `datos` fails.
        EXPECT_EQ(std::filesystem::path(ruta).parent_path(), std::filesystem::path(datos));
        EXPECT_EQ(std::filesystem::path(ruta).extension(), ".pdf");
        EXPECT_FALSE(std::filesystem::exists(ruta)) << ruta;
    }

    pruebas::CarpetaTemporal carpeta;
    // Initialised from `carpeta`, so it must stay declared after it.
    const std::string datos = carpeta / "datos";
    entrega::clsOpcionesImpresion opciones;
};

TEST_F(VentanaImpresora, WithoutPrintersThePdfFileIsOfferedAndThePrintedPresentationGoesAhead)
{
    entrega::F_IMPRESORA ventana(opciones);
    std::string ofrecido;
    // Capturing by reference works because Mostrar blocks until the window closes, while the
    // locals are still alive.
    Mostrar(ventana, [&] {
        QComboBox* lista = Lista(ventana);
        ASSERT_EQ(lista->count(), 1);
        EXPECT_EQ(lista->currentText().toStdString(), "Fichero PDF");
        // The entry shows a label, while its item data holds the path of the file that serves as
        // the device.
        ofrecido = lista->currentData().toString().toStdString();
        EXPECT_TRUE(Aceptar(ventana)->isEnabled());
        QLineEdit* localidad = ventana.findChild<QLineEdit*>("txtLocalidad");
        localidad->setFocus();
        QTest::keyClicks(localidad, "getxo");
        QTest::mouseClick(Aceptar(ventana), Qt::LeftButton);
    });
    // Also catches an ASSERT that failed inside the lambda: the window was then rejected without a
    // click on accept.
    ASSERT_TRUE(opciones.booAceptarPulsado) << pruebas::Avisos();
    EsPdfNuevo(ofrecido);
    EXPECT_EQ(opciones.strValorParametro("IMP"), ofrecido);
    EXPECT_EQ(opciones.strValorParametro("LOC"), "GETXO");
    // Accepting stores the device twice, as the IMP parameter and in KTB.INI.
    EXPECT_EQ(
        plataforma::GetPrivateProfileString("OPCIONES IMPRESION", "Impresora", "", 256, carpeta / "KTB.INI"),
        ofrecido);
}

TEST_F(VentanaImpresora, ThePdfFileIsChosenBesideInstalledPrintersAndRememberedAsTheDevice)
{
    // Replaces the empty list from SetUp; the second value names the default printer.
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Laser", "Oficina"}, "Oficina"});
    opciones.strIdioma = "E";
    std::string elegido;
    {
        // The inner block destroys this window before the next one is built, so only `opciones`
        // and the saved settings carry over.
        entrega::F_IMPRESORA ventana(opciones);
        Mostrar(ventana, [&] {
            QComboBox* lista = Lista(ventana);
            // Two installed printers plus the PDF entry.
            ASSERT_EQ(lista->count(), 3);
            EXPECT_EQ(lista->currentText().toStdString(), "Oficina"); // the default printer
            lista->setFocus();
            // One step down from the default printer reaches the PDF entry, so that entry comes
            // right after Oficina.
            QTest::keyClick(lista, Qt::Key_Down);
            EXPECT_EQ(lista->currentText().toStdString(), "PDF fitxategia");
            elegido = lista->currentData().toString().toStdString();
            ventana.findChild<QLineEdit*>("txtLocalidad")->setText("GETXO");
            QTest::mouseClick(Aceptar(ventana), Qt::LeftButton);
        });
    }
    ASSERT_TRUE(opciones.booAceptarPulsado) << pruebas::Avisos();
    EsPdfNuevo(elegido);
    EXPECT_EQ(opciones.strValorParametro("IMP"), elegido);

    // The next showing starts on the PDF device again, whose file is a new one: a file printed
    // in the meantime is not written over.
    plataforma::EscribirFichero(elegido, "%PDF-1.4\n");
    entrega::F_IMPRESORA otra(opciones);
    Mostrar(otra, [&] {
        EXPECT_EQ(Lista(otra)->currentText().toStdString(), "PDF fitxategia");
        QTest::mouseClick(Aceptar(otra), Qt::LeftButton);
    });
    ASSERT_TRUE(opciones.booAceptarPulsado) << pruebas::Avisos();
    // `elegido` now exists on disk, so offering it again would fail here and also in EsPdfNuevo.
    EXPECT_NE(opciones.strValorParametro("IMP"), elegido);
    EsPdfNuevo(opciones.strValorParametro("IMP"));
}

TEST_F(VentanaImpresora, WithoutPrintersTheInternetFileAndItsSheetGoAhead)
{
    // Switches the window to its Internet mode, which has its own title but still needs a device
    // for the sheet.
    opciones.booImpresion = false;
    const std::string fichero = carpeta / "Internet/2004T01iB1234567.917";
    // With two arguments strValorParametro stores a value, with one it reads it. Accepting must
    // leave this FIN path as it was and add a PDF device under IMP.
    opciones.strValorParametro("FIN", fichero);
    entrega::F_IMPRESORA ventana(opciones);
    Mostrar(ventana, [&] {
        EXPECT_EQ(ventana.windowTitle().toStdString(), "Obtener fichero para presentar por Internet");
        EXPECT_EQ(Lista(ventana)->currentText().toStdString(), "Fichero PDF");
        EXPECT_TRUE(Aceptar(ventana)->isEnabled());
        QTest::mouseClick(Aceptar(ventana), Qt::LeftButton);
    });
    ASSERT_TRUE(opciones.booAceptarPulsado) << pruebas::Avisos();
    EXPECT_EQ(opciones.strValorParametro("FIN"), fichero);
    EsPdfNuevo(opciones.strValorParametro("IMP"));
}

TEST_F(VentanaImpresora, BothModesWithoutPrintersInBothLanguages)
{
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const std::string sufijo = std::string("_") + idioma;
        opciones.strIdioma = idioma;
        // Set again in each pass, because the Internet half below leaves it false.
        opciones.booImpresion = true;
        entrega::F_IMPRESORA impresion(opciones);
        // Preparar fills the window without a modal loop, so no timer is needed to work or close
        // it.
        opciones.Preparar(impresion);
        EXPECT_TRUE(Aceptar(impresion)->isEnabled());
        EXPECT_TRUE(pruebas::GuardarPantalla(impresion, "F_IMPRESORA_SIN_IMPRESORAS" + sufijo, 30));
        opciones.booImpresion = false;
        opciones.strValorParametro("FIN",
                                   "/home/usuario/.local/share/ktb/TR917_2003/Internet/2004T01iB1234567.917");
        entrega::F_IMPRESORA internet(opciones);
        opciones.Preparar(internet);
        EXPECT_TRUE(Aceptar(internet)->isEnabled());
        EXPECT_TRUE(pruebas::GuardarPantalla(internet, "F_IMPRESORA_INTERNET_SIN_IMPRESORAS" + sufijo, 30));
    }
}

} // namespace
