// The main window offscreen over the shipped definitions: captions by language, the language
// kept in the settings file, the entries still to come, the close rules; rendered to PNG.
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/F_ATTCON.h"
#include "main/arranque/F_ESCUDO.h"
#include "main/arranque/F_INFOR.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/pruebas/GestoresDefinicion.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/DialogoFicheros.h"
#include "plataforma/gui/IconoPrograma.h"
#include "plataforma/gui/SumideroQt.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include "plataforma/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

namespace
{

// The fixture object is built anew for each test, so each one has its own scratch folder member,
// while the Qt application is started once and shared by the whole suite. SetUp and TearDown
// mirror each other: data folder, then managers on the way in; managers, then data folder on the
// way out.
class VentanaPrincipal : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // Set before the managers are loaded, so that whatever looks up the data folder from here
        // on finds the scratch one. The last argument makes it replace a value inherited from the
        // environment.
        setenv("KTB_DATOS", carpeta.ruta().c_str(), 1);
        // A fatal failure inside the loader leaves SetUp here; the test body is then skipped, but
        // TearDown still runs.
        ASSERT_NO_FATAL_FAILURE(prueba_principal::CargarGestoresDefinicion());
        // Cleared after the load, so the tests that count messages or expect none see only their
        // own.
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override
    {
        // Runs even when a test has closed the main window with success and so released the
        // managers already; the call has to stand being made twice.
        principal::TR917_MAIN::LiberarGestores();
        unsetenv("KTB_DATOS");
    }
    // Gives the caption with its '&' mnemonic still in it. An entry that opens a submenu is a
    // QMenu and carries its caption as title; a plain entry is a QAction. The name must belong to
    // one of the two, as the action found is used without a check.
    static std::string Texto(QWidget& w, const char* nombre)
    {
        if (auto* m = w.findChild<QMenu*>(nombre))
            return m->title().toStdString();
        return w.findChild<QAction*>(nombre)->text().toStdString();
    }
    pruebas::CarpetaTemporal carpeta{"kvmdi"};
};

} // namespace

TEST_F(VentanaPrincipal, CaptionsFollowTheLanguageAndTheChoiceIsKept)
{
    principal::Mdi v;
    EXPECT_EQ(v.windowTitle(), "Keltoriako Kontseilua - Modelo 917 (v1.0)");
    EXPECT_EQ(Texto(v, "MnuDec(1)"), "&Abrir");
    EXPECT_EQ(Texto(v, "mnuUtil(0)"), "&Utilidades");
    EXPECT_TRUE(v.findChild<QAction*>("mnuIdCas(0)")->isChecked());
    // trigger() emits the same signal as a user's click, so the switch goes through the handler
    // the window connected, not through a direct call to CambiarIdioma.
    v.findChild<QAction*>("mnuIdEus(0)")->trigger();
    EXPECT_EQ(v.strIdioma(), "E");
    EXPECT_EQ(Texto(v, "MnuDec(1)"), "&Ireki");
    EXPECT_EQ(v.windowTitle(), "Keltoriako Kontseilua - 917 eredua (v1.0)")
        << "the version once, after the switch too";
    EXPECT_FALSE(v.findChild<QAction*>("mnuIdCas(0)")->isChecked());
    // Read back from the settings file, so a choice held only in the window's memory would not
    // pass.
    EXPECT_EQ(plataforma::GetPrivateProfileString("OPCIONES", "Idioma", "", 16,
                                                  principal::VarGlobal::strFicheroIni()),
              "E");
    // A second window, built while the first is alive and given no language by the test: it can
    // only have taken it at construction.
    principal::Mdi otra;
    EXPECT_EQ(otra.strIdioma(), "E") << "the next start begins in Basque";
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

// Qt's own boxes and file dialog, shown through the real dialog sink, follow the Idioma menu.
TEST_F(VentanaPrincipal, QtsButtonsAndFileDialogFollowTheLanguageMenu)
{
    principal::Mdi v;
    plataforma::SumideroQt dialogos;
    // The texts of the buttons of the next modal dialog, which is then cancelled.
    auto botones = [](const std::function<void()>& abrir) {
        std::set<std::string> textos;
        // The call to abrir() blocks in the dialog's own event loop, so the dialog has to be
        // examined from inside that loop. The timer is started beforehand and ticks every 10 ms
        // until a visible modal dialog appears.
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                // Stopped before the dialog is read, so that one dialog is handled by a single
                // tick.
                espera.stop();
                for (auto* b : d->findChildren<QPushButton*>())
                    textos.insert(b->text().remove('&').toStdString());
                // The folder of a file dialog goes into the same set as the button texts; the
                // caller looks for it there.
                if (auto* f = qobject_cast<QFileDialog*>(d))
                    textos.insert(f->directory().absolutePath().toStdString());
                // Ends the dialog's loop, which lets abrir() return and the collected texts be
                // handed back.
                d->reject();
            }
        });
        espera.start();
        abrir();
        return textos;
    };
    const std::string datos = std::filesystem::canonical(carpeta.ruta()).string();
    // Basque comes first because the window starts in Spanish: both passes are then real switches,
    // there and back.
    for (const auto& [menu, siNo, abrir] : {std::tuple{"mnuIdEus(0)", std::set<std::string>{"Bai", "Ez"},
                                                       std::set<std::string>{"Ireki", "Utzi"}},
                                            std::tuple{"mnuIdCas(0)", std::set<std::string>{"Sí", "No"},
                                                       std::set<std::string>{"Abrir", "Cancelar"}}}) {
        SCOPED_TRACE(menu);
        v.findChild<QAction*>(menu)->trigger();
        // The whole set is compared here, so an extra or untranslated button fails. For the file
        // dialog only membership is checked, since its set also holds the folder and may hold
        // other buttons.
        EXPECT_EQ(botones([&] { dialogos.MsgBox("¿Seguir?", plataforma::vbYesNo, "Prueba"); }), siNo);
        const auto fichero = botones([&] { plataforma::ElegirFicheroParaAbrir(&v, "", "", "*.917"); });
        for (const std::string& t : abrir)
            EXPECT_TRUE(fichero.count(t)) << t;
        EXPECT_TRUE(fichero.count(datos)) << "opens in the data folder";
    }
}

TEST_F(VentanaPrincipal, DeclarantsNeedAPresenter)
{
    principal::Mdi v;
    v.MnuDec_Click(1); // no data database: no presenter
    // Fatal on purpose: the next line reads the first message and needs it to exist.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_NE(plataforma::Grabador().Avisos()[0].texto.find("presentador"), std::string::npos);
}

TEST_F(VentanaPrincipal, DoesNotCloseWhileAChildWindowIsOpenAndThenReleasesTheManagers)
{
    principal::Mdi v;
    v.show();
    QMdiSubWindow* hija = v.Area()->addSubWindow(new QWidget);
    hija->show();
    // close() returns false when the window ignores the close event. The managers must survive
    // such a refusal, as the program goes on running with them.
    EXPECT_FALSE(v.close());
    EXPECT_TRUE(principal::VarGlobal::Global().gobjGestorPantallas);
    hija->close();
    // Closing a child added this way only schedules its deletion. Deleting it here takes it out of
    // the area at once, without waiting for an event loop.
    delete hija;
    // No child is left by now, so this refusal can come only from the flag.
    v.booProcesoEnCurso = true;
    EXPECT_FALSE(v.close());
    v.booProcesoEnCurso = false;
    EXPECT_TRUE(v.close());
    EXPECT_FALSE(principal::VarGlobal::Global().gobjGestorPantallas);
}

TEST_F(VentanaPrincipal, ItsNormalSizeFitsAScreenOf800Pixels)
{
    // The test screen is 800 pixels wide: a window of 900 would reach past it wherever it is
    // not maximised (no window manager, or restored by the user).
    principal::Mdi v;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Checks the premise first: on a wider screen the comparisons below would prove nothing about
    // 800 pixels.
    ASSERT_LE(area.width(), 800);
    EXPECT_LE(v.width(), area.width());
    EXPECT_LE(v.height(), area.height());
    // The window has not been shown, so the sizes above are its normal ones although it is already
    // marked to open maximised.
    EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
}

TEST_F(VentanaPrincipal, RendersToPngInBothLanguages)
{
    const std::string carpetaPng = std::string(KV_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(carpetaPng);
    for (const char* idioma : {"C", "E"}) {
        principal::Mdi v;
        v.CambiarIdioma(idioma);
        // Drops the maximised state the window is built with, so that the fixed size below holds
        // and the pictures are comparable between runs.
        v.setWindowState(Qt::WindowNoState);
        v.resize(760, 420);
        v.show();
        const std::string ruta = carpetaPng + "/MDI_" + (idioma[0] == 'E' ? "eus" : "cas") + ".png";
        ASSERT_TRUE(v.grab().toImage().save(QString::fromStdString(ruta)));
        // The utilities menu open, so its long entries can be looked at too.
        auto* util = v.findChild<QMenu*>("mnuUtil(0)");
        // popup() returns at once, whereas exec() would wait for a choice that nobody makes here.
        util->popup(v.mapToGlobal(QPoint(0, 0)));
        const std::string rutaMenu = carpetaPng + "/MDI_menu_" + (idioma[0] == 'E' ? "eus" : "cas") + ".png";
        ASSERT_TRUE(util->grab().toImage().save(QString::fromStdString(rutaMenu)));
        util->hide();
    }
}

TEST_F(VentanaPrincipal, WindowsShowTheProgramsIconAndTheDescriptionItsPicture)
{
    // Icons are compared as 32-pixel images, because QIcon has no equality of its own while QImage
    // compares the pixels.
    const QImage propio = plataforma::IconoPrograma().pixmap(32).toImage();
    const QImage deQt = QIcon(":/qt-project.org/qmessagebox/images/qtlogo-64.png").pixmap(32).toImage();
    principal::Mdi mdi;
    EXPECT_EQ(mdi.windowIcon().pixmap(32).toImage(), propio);
    // A child of the area, as the lists and edit windows are.
    auto* area = mdi.findChild<QMdiArea*>("mdiArea");
    ASSERT_NE(area, nullptr);
    QMdiSubWindow* hija = area->addSubWindow(new QWidget);
    hija->show();
    EXPECT_EQ(hija->windowIcon().pixmap(32).toImage(), propio);
    EXPECT_NE(hija->windowIcon().pixmap(32).toImage(), deQt);
    mdi.PrimeraActivacion();
    auto* escudo = mdi.findChild<QDialog*>("F_ESCUDO");
    ASSERT_TRUE(escudo);
    EXPECT_EQ(escudo->windowIcon().pixmap(32).toImage(), propio);
    // The top band holds a picture, not only the background.
    auto* picture = escudo->findChild<QLabel*>("Picture2");
    ASSERT_NE(picture, nullptr);
    const QImage banda = picture->pixmap().toImage();
    ASSERT_FALSE(banda.isNull());
    std::set<QRgb> colores;
    // Samples every fourth pixel of the middle row: a band 400 wide gives 100 samples. A plain
    // background would yield a single colour, so more than three shows that something is drawn.
    for (int x = 0; x < banda.width(); x += 4)
        colores.insert(banda.pixel(x, banda.height() / 2));
    EXPECT_GT(colores.size(), 3u);
    area->closeAllSubWindows();
}

TEST_F(VentanaPrincipal, DescriptionInformationAndSupportWindowsRenderInBothLanguages)
{
    const std::string carpetaPng = std::string(KV_BINARY_DIR) + "/screens/";
    std::filesystem::create_directories(carpetaPng);
    principal::Mdi mdi;
    mdi.PrimeraActivacion();
    auto* escudo = mdi.findChild<QDialog*>("F_ESCUDO");
    ASSERT_TRUE(escudo);
    EXPECT_EQ(escudo->findChild<QLabel*>("lblTitulo(0)")->text(), "B.E.Z. - 917 EREDUA");
    EXPECT_EQ(escudo->findChild<QLabel*>("lblTitulo(1)")->text(), "I.V.A. - MODELO 917");
    ASSERT_TRUE(escudo->grab().toImage().save(QString::fromStdString(carpetaPng + "F_ESCUDO.png")));
    EXPECT_FALSE(mdi.findChild<QDialog*>("F_INFOR")) << "shown only while Mostrar says S";
    for (const char* idioma : {"C", "E"}) {
        const std::string sufijo = idioma[0] == 'E' ? "_eus.png" : "_cas.png";
        principal::F_INFOR infor;
        infor.strIdioma = idioma;
        infor.show();
        // Every text shows whole inside the window's fixed size.
        for (const QLabel* l : infor.findChildren<QLabel*>()) {
            // A label fits if its text needs no more than its width on one line, or if it wraps
            // and the wrapped height fits. A text needing 320 pixels in a label of 300 passes only
            // by wrapping.
            const bool cabe = l->sizeHint().width() <= l->width() ||
                              (l->wordWrap() && l->heightForWidth(l->width()) <= l->height());
            EXPECT_TRUE(cabe) << idioma << " " << l->objectName().toStdString() << ": "
                              << l->text().toStdString();
            EXPECT_TRUE(infor.rect().contains(l->geometry())) << l->objectName().toStdString();
        }
        ASSERT_TRUE(infor.grab().toImage().save(QString::fromStdString(carpetaPng + "F_INFOR" + sufijo)));
        principal::F_ATTCON attcon;
        attcon.strIdioma = idioma;
        attcon.show();
        // isHidden() tells that the label itself was hidden, whatever the state of its window.
        EXPECT_TRUE(attcon.findChild<QLabel*>("LblDat(1)")->isHidden());
        // Positions are given in twips: this label lies 270 twips (1830 - 1560) below LblDat(2).
        EXPECT_EQ(attcon.findChild<QLabel*>("LblDat(3)")->y(), plataforma::TwipsAPixeles(1830));
        EXPECT_EQ(attcon.findChild<QLabel*>("LblDat(2)")->y(), plataforma::TwipsAPixeles(1560));
        ASSERT_TRUE(attcon.grab().toImage().save(QString::fromStdString(carpetaPng + "F_ATTCON" + sufijo)));
    }
    // The first message is read only when the check fails, and then the list is not empty.
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << plataforma::Grabador().Avisos()[0].texto;
}

TEST_F(VentanaPrincipal, TheInformationCheckBoxWritesTheSettingAtEveryClick)
{
    principal::F_INFOR infor;
    infor.show();
    auto* chk = infor.findChild<QCheckBox*>("chk(0)");
    // Reads the file afresh at each call, so each click is checked by what it wrote.
    const auto leer = [] {
        return plataforma::GetPrivateProfileString("Instalacion", "Mostrar", "", 16,
                                                   principal::VarGlobal::strFicheroIni());
    };
    chk->click();
    EXPECT_EQ(leer(), "N");
    chk->click();
    EXPECT_EQ(leer(), "S");
    // The second click left S in the file, which is what makes the first activation open F_INFOR.
    // An odd number of clicks would leave N.
    principal::Mdi mdi;
    mdi.PrimeraActivacion();
    EXPECT_TRUE(mdi.findChild<QDialog*>("F_INFOR"));
}

// Needs no fixture, as the text depends on the three numbers alone. Revision 0 gives the plain
// form; another revision adds the Test mark and the third number.
TEST(VersionTitulo, PlainDecimalsAndTestBuildsMarked)
{
    struct Caso {
        int mayor, menor, revision;
        const char* texto;
    };
    // The minor number is written as a whole number, not as a decimal fraction: 2 and 10 give
    // v2.10, which must not shrink to v2.1.
    for (const Caso& c : {Caso{1, 3, 0, " (v1.3)"}, Caso{2, 10, 0, " (v2.10)"},
                          Caso{1, 3, 7, " (Test v1.3.7)"}, Caso{1, 0, 12, " (Test v1.0.12)"}})
        EXPECT_EQ(principal::TR917_MAIN::strVersion(c.mayor, c.menor, c.revision), c.texto);
}
