// The two backup windows offscreen: the archive name of the save window, the accept button
// and the confirmation of the open window, and both rendered to PNG in Castilian and Basque.
#include "dll/backup/F_ELEGIR.h"
#include "dll/backup/F_GUARDAR.h"
#include "dll/backup/tests/Ayuda.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{

// The windows are real Qt widgets, so the application object is started once for the suite and
// outlives each window in it.
class Ventanas : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    // Renders the window to an image as part of the test; a failed rendering fails the test.
    void Guardar(QWidget& w, const std::string& nombre) { EXPECT_TRUE(pruebas::GuardarPantalla(w, nombre, 400)); }
};

// Runs the save window in both languages: title, state of the accept button, and the name that
// comes out of what was typed.
TEST_F(Ventanas, SaveWindowNamesTheArchiveKTB)
{
    for (const std::string idioma : {"C", "E"}) {
        respaldo::F_GUARDAR v;
        v.strIdioma = idioma;
        v.strPathDefecto = m_dir;
        v.strArchivoDefecto = "Copia Seguridad 917 2004";
        v.Cargar();
        EXPECT_EQ(v.windowTitle().toStdString(),
                  idioma == "C" ? "Indicar el nombre del fichero donde crear la copia de seguridad"
                                : "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
        EXPECT_TRUE(v.cmd(0)->isEnabled());
        Guardar(v, "copia_guardar_" + idioma);
        v.txtArchivo()->clear();
        // Blanks alone are no name, so the accept button must stay disabled.
        QTest::keyClicks(v.txtArchivo(), "   ");
        EXPECT_FALSE(v.cmd(0)->isEnabled());
        v.txtArchivo()->clear();
        // The name is cut at its first dot, not its last, before the extension is added:
        // "copia.old.txt" becomes "copia.KTB".
        QTest::keyClicks(v.txtArchivo(), "copia.old.txt");
        EXPECT_TRUE(v.cmd(0)->isEnabled());
        QTest::mouseClick(v.cmd(0), Qt::LeftButton);
        EXPECT_TRUE(v.booAceptar);
        EXPECT_EQ(v.strArchivoEscogido(), m_dir + "/copia.KTB");
    }
    respaldo::F_GUARDAR cancelada;
    cancelada.Cargar();
    // Button 1 is the cancel button; the window must not count as accepted.
    cancelada.Cmd_Click(1);
    EXPECT_FALSE(cancelada.booAceptar);
}

// Accepting asks for confirmation, since a restore replaces the current data. The test answers no,
// then yes, in the same window.
TEST_F(Ventanas, OpenWindowAsksBeforeTheDataAreReplaced)
{
    Crear("copia.KTB", "x");
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        respaldo::F_ELEGIR v;
        v.strIdioma = idioma;
        v.strPathDefecto = m_dir;
        v.AddExtension("*.KTB", "Copia de seguridad", "Segurtasun  kopia");
        v.Cargar();
        // One entry was added and the window supplies the other, for all files, at the end.
        ASSERT_EQ(v.cboExtension()->count(), 2);
        EXPECT_EQ(v.cboExtension()->itemText(0).toStdString(),
                  idioma == "C" ? "Copia de seguridad (*.KTB)" : "Segurtasun  kopia (*.KTB)");
        EXPECT_EQ(v.cboExtension()->itemText(1).toStdString(),
                  idioma == "C" ? "Todos los archivos (*.*)" : "Artxivo Guztiak (*.*)");
        // Nothing is chosen yet, so there is nothing to accept.
        EXPECT_FALSE(v.cmd(0)->isEnabled());
        Guardar(v, "copia_elegir_" + idioma);
        v.ElegirArchivo("copia.KTB");
        EXPECT_TRUE(v.cmd(0)->isEnabled());
        plataforma::Grabador().Limpiar();
        // The answer is set before the click, because the box is answered by the recorder while
        // Cmd_Click runs.
        plataforma::Grabador().Responder(plataforma::vbNo);
        v.Cmd_Click(0);
        EXPECT_FALSE(v.booAceptar);
        // A refusal must leave no chosen file behind for the caller to pick up.
        EXPECT_EQ(v.strArchivoEscogido(), "");
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
        // The first ten characters are enough to tell the language of the question.
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto.substr(0, 10),
                  idioma == "C" ? "Al restaur" : "Segurtasun");
        // The same click with the other answer: the choice made earlier is still there and is now
        // returned with its folder.
        plataforma::Grabador().Responder(plataforma::vbYes);
        v.Cmd_Click(0);
        EXPECT_TRUE(v.booAceptar);
        EXPECT_EQ(v.strArchivoEscogido(), m_dir + "/copia.KTB");
    }
}

} // namespace
