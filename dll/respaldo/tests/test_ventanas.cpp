// The two backup windows offscreen: the archive name of the save window, the accept button
// and the confirmation of the open window, and both rendered to PNG in Castilian and Basque.
#include "dll/respaldo/F_ELEGIR.h"
#include "dll/respaldo/F_GUARDAR.h"
#include "dll/respaldo/tests/Ayuda.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{

// Drives the backup's save and open windows without a user: each test sets the public fields,
// calls Cargar, then types, clicks or calls Cmd_Click, and reads booAceptar and
// strArchivoEscogido. Index 0 is the accept button and 1 cancels. Message boxes go to the recorder
// behind plataforma::Grabador, which keeps the notices and gives the reply set with Responder, so
// the reply has to be set before the click that asks. The Qt application is started once for the
// suite, before any widget exists.
class Ventanas : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void Guardar(QWidget& w, const std::string& nombre)
    {
        EXPECT_TRUE(pruebas::GuardarPantalla(w, nombre, 400));
    }
    // The title bar shows the whole title beside its icon and buttons, and no control is cut.
    static void TituloEntero(const QWidget& w)
    {
        // The title is measured in bold, with 120 pixels added for the icon and buttons: a title
        // 400 pixels wide needs a window of at least 520.
        QFont letra = QApplication::font();
        letra.setBold(true);
        EXPECT_GE(w.width(), QFontMetrics(letra).horizontalAdvance(w.windowTitle()) + 120)
            << w.windowTitle().toStdString();
        // Only direct children are compared, because geometry() is relative to the parent: a
        // deeper widget's right edge would not be in the coordinates of w.
        for (const QWidget* hijo : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_LE(hijo->geometry().right(), w.width()) << hijo->objectName().toStdString();
    }
};

TEST_F(Ventanas, SaveWindowNamesTheArchiveKTB)
{
    // A new window is built for each language, so neither the typed name nor booAceptar carries
    // over from one pass to the next.
    for (const std::string idioma : {"C", "E"}) {
        respaldo::F_GUARDAR v;
        v.strIdioma = idioma;
        v.strPathDefecto = m_dir;
        v.strArchivoDefecto = "Copia Seguridad 917 2004";
        v.Cargar();
        EXPECT_EQ(v.windowTitle().toStdString(),
                  idioma == "C" ? "Indicar el nombre del fichero donde crear la copia de seguridad"
                                : "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
        // The default name alone is enough to accept, before anything is typed.
        EXPECT_TRUE(v.cmd(0)->isEnabled());
        TituloEntero(v);
        Guardar(v, "copia_guardar_" + idioma);
        v.txtArchivo()->clear();
        // A name of nothing but spaces counts as empty, so the button has to stay disabled.
        QTest::keyClicks(v.txtArchivo(), "   ");
        EXPECT_FALSE(v.cmd(0)->isEnabled());
        v.txtArchivo()->clear();
        // Everything from the first dot is replaced, not just the last extension: copia.old.txt
        // has to give copia.KTB, not copia.old.KTB.
        QTest::keyClicks(v.txtArchivo(), "copia.old.txt");
        EXPECT_TRUE(v.cmd(0)->isEnabled());
        QTest::mouseClick(v.cmd(0), Qt::LeftButton);
        EXPECT_TRUE(v.booAceptar);
        EXPECT_EQ(v.strArchivoEscogido(), m_dir + "/copia.KTB");
    }
    // No field is set here, so Cargar also has to cope with an empty folder, name and language.
    respaldo::F_GUARDAR cancelada;
    cancelada.Cargar();
    cancelada.Cmd_Click(1);
    EXPECT_FALSE(cancelada.booAceptar);
}

TEST_F(Ventanas, SaveWindowOpensOnTheDataFolderAndTakesATypedPath)
{
    const std::string datos = m_dir + "/datos/ktb";
    fs::create_directories(datos);
    // This folder lies outside the data folder, two levels up and down again, which is what the
    // relative path among the cases needs.
    fs::create_directories(m_dir + "/otra");
    respaldo::F_GUARDAR v;
    v.strPathDefecto = datos;
    v.strArchivoDefecto = "Copia";
    v.Cargar();
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // The tree opens on the data folder: it is the current one and every folder above is open.
    auto* modelo = static_cast<QFileSystemModel*>(v.Carpeta()->model());
    EXPECT_EQ(modelo->filePath(v.Carpeta()->currentIndex()).toStdString(), datos);
    // Climbs from the current folder until parent() is invalid, which is the top of the model, so
    // one closed ancestor is enough to fail.
    for (QModelIndex p = v.Carpeta()->currentIndex().parent(); p.isValid(); p = p.parent())
        EXPECT_TRUE(v.Carpeta()->isExpanded(p)) << modelo->filePath(p).toStdString();
    Guardar(v, "copia_guardar_datos");

    // elegido is compared only when cerrada is true. The relative case expects its ".." steps kept
    // in the result, as the path is joined and not normalised.
    struct Caso {
        std::string escrito, elegido;
        bool cerrada;
    } casos[] = {
        {m_dir + "/otra/copia.zip", m_dir + "/otra/copia.KTB", true}, // a full path is taken
        {"../../otra/copia", datos + "/../../otra/copia.KTB", true},  // under the chosen folder
        {m_dir + "/falta/copia", "", false},                          // no such folder: said
        {m_dir + "/otra/", "", false},                                // no name: said
    };
    // One window serves all the cases, so the refused ones, which come after two accepted ones,
    // also prove that booAceptar goes back to false.
    for (const Caso& c : casos) {
        // Without this the notices would add up, and the count below would no longer belong to a
        // single case.
        plataforma::Grabador().Limpiar();
        v.txtArchivo()->setText(QString::fromStdString(c.escrito));
        v.Cmd_Click(0);
        EXPECT_EQ(v.booAceptar, c.cerrada) << c.escrito;
        EXPECT_EQ(plataforma::Grabador().Avisos().size(), c.cerrada ? 0u : 1u) << c.escrito;
        if (c.cerrada) {
            EXPECT_EQ(v.strArchivoEscogido(), c.elegido) << c.escrito;
        }
    }
}

TEST_F(Ventanas, OpenWindowAsksBeforeTheDataAreReplaced)
{
    Crear("copia.KTB", "x");
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        respaldo::F_ELEGIR v;
        v.strIdioma = idioma;
        v.strPathDefecto = m_dir;
        // Only one filter is added here; the window itself supplies the second, for all files. The
        // double space in the Basque text is expected back unchanged.
        v.AddExtension("*.KTB", "Copia de seguridad", "Segurtasun  kopia");
        v.Cargar();
        ASSERT_EQ(v.cboExtension()->count(), 2);
        EXPECT_EQ(v.cboExtension()->itemText(0).toStdString(),
                  idioma == "C" ? "Copia de seguridad (*.KTB)" : "Segurtasun  kopia (*.KTB)");
        EXPECT_EQ(v.cboExtension()->itemText(1).toStdString(),
                  idioma == "C" ? "Todos los archivos (*.*)" : "Artxivo Guztiak (*.*)");
        EXPECT_FALSE(v.cmd(0)->isEnabled());
        TituloEntero(v);
        Guardar(v, "copia_elegir_" + idioma);
        v.ElegirArchivo("copia.KTB");
        EXPECT_TRUE(v.cmd(0)->isEnabled());
        plataforma::Grabador().Limpiar();
        // Answering No must leave the window unaccepted and the chosen path empty, although a file
        // is picked.
        plataforma::Grabador().Responder(plataforma::vbNo);
        v.Cmd_Click(0);
        EXPECT_FALSE(v.booAceptar);
        EXPECT_EQ(v.strArchivoEscogido(), "");
        // Stops the test here if there is no notice, since the next check reads element 0.
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto.substr(0, 10),
                  idioma == "C" ? "Al restaur" : "Segurtasun");
        // The file stays picked after the refusal, so a second click with Yes is enough to accept
        // it.
        plataforma::Grabador().Responder(plataforma::vbYes);
        v.Cmd_Click(0);
        EXPECT_TRUE(v.booAceptar);
        EXPECT_EQ(v.strArchivoEscogido(), m_dir + "/copia.KTB");
    }
}

// A folder reached by the keyboard shows its files, and only files: the folder shown before,
// below it, is not among them.
TEST_F(Ventanas, OpenWindowShowsTheFilesOfAFolderReachedByTheKeyboard)
{
    Crear("copia.KTB", "x");
    fs::create_directories(Ruta("datos"));
    Crear("datos/otra.KTB", "x");
    respaldo::F_ELEGIR v;
    v.strPathDefecto = Ruta("datos");
    v.AddExtension("*.KTB", "Copia de seguridad", "Segurtasun  kopia");
    v.Cargar();
    v.show();
    // Reads the names through the view's own root index, so it sees what the list shows at that
    // moment, after any filtering.
    const auto nombres = [&] {
        std::vector<std::string> r;
        const QModelIndex raiz = v.Archivo()->rootIndex();
        for (int i = 0; i < v.Archivo()->model()->rowCount(raiz); ++i)
            r.push_back(v.Archivo()->model()->index(i, 0, raiz).data().toString().toStdString());
        return r;
    };
    // The listing may arrive after Cargar has returned, so it is polled for up to 5000 ms instead
    // of being read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return nombres() == std::vector<std::string>{"otra.KTB"}; }, 5000))
        << testing::PrintToString(nombres());
    v.Carpeta()->setFocus();
    // In a tree view, Left on an open folder only closes it; the folder has to be closed already
    // for the key to move to its parent.
    v.Carpeta()->collapse(v.Carpeta()->currentIndex());
    QTest::keyClick(v.Carpeta(), Qt::Key_Left); // to the folder above
    EXPECT_TRUE(QTest::qWaitFor([&] { return nombres() == std::vector<std::string>{"copia.KTB"}; }, 5000))
        << testing::PrintToString(nombres());
    // Changing folder leaves no file chosen, so accepting has to wait for a new pick.
    EXPECT_FALSE(v.cmd(0)->isEnabled());
    v.ElegirArchivo("copia.KTB");
    EXPECT_TRUE(v.cmd(0)->isEnabled());
    plataforma::Grabador().Responder(plataforma::vbYes);
    v.Cmd_Click(0);
    EXPECT_EQ(v.strArchivoEscogido(), m_dir + "/copia.KTB");
}

} // namespace
