// The first-run installation, local or on a network folder, with the questions answered by a
// script; the folder window's acceptance rules; the three windows rendered in both languages.
#include "main/arranque/ClsConfInstalacion.h"
#include "main/arranque/F_RED.h"
#include "main/arranque/F_RUTA_BD.h"
#include "main/arranque/F_SELECDIRECT.h"
#include "plataforma/Ini.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace
{

// Answers the two windows in turn and counts how often each was shown.
struct Guion : principal::iDialogosInstalacion {
    // Each showing consumes one answer from the front. When the list runs out the answer is false,
    // the local kind, so an unexpected extra question shows up in the counter rather than as a
    // hang.
    std::deque<bool> redes;
    std::deque<std::optional<std::string>> carpetas; // nullopt: cancelled
    int vecesRed = 0, vecesCarpeta = 0;
    // Called before the counter goes up, so it receives 0 at the first showing and 2 at the third.
    // It lets a test change the disk between two questions.
    std::function<void(int)> antesDeRed; // told how many times the choice was shown before
    bool booRed() override
    {
        if (antesDeRed)
            antesDeRed(vecesRed);
        ++vecesRed;
        if (redes.empty())
            return false;
        const bool r = redes.front();
        redes.pop_front();
        return r;
    }
    bool booCarpetaRed(std::string& p_strRuta) override
    {
        ++vecesCarpeta;
        // An empty list and a nullopt both mean cancelled, but only the nullopt is an entry to
        // consume; popping an empty deque would be undefined. The caller's path is left as it was.
        if (carpetas.empty() || !carpetas.front()) {
            if (!carpetas.empty())
                carpetas.pop_front();
            return false;
        }
        p_strRuta = *carpetas.front();
        carpetas.pop_front();
        return true;
    }
};

// Prepares a first-run installation: two source files in app, an empty data folder, and a
// ClsConfInstalacion whose questions go to the script. A test fills the queues of guion, runs
// booCompletarInstalacion and then checks the ini file, the work folder, the messages and how
// often each window was asked for.
class InstalacionRed : public pruebas::ConCarpeta
{
  protected:
    // The Qt application is started once per suite, not per test. The parameterised classes
    // derived from this one form suites of their own, so each starts and ends it again.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    InstalacionRed()
    {
        Crear("app/BDV.mdb", "datos vacios");
        Crear("app/KV91703RED.MDB", "bloqueos");
        fs::create_directories(Ruta("datos"));
        guion = std::make_shared<Guion>();
        // The first argument is the source and the second the name in the work folder: BDV.mdb
        // arrives there as TR917_BDE.mdb, while the lock database keeps its name.
        conf.AgregarArchivosRed(Ruta("app/BDV.mdb"), "TR917_BDE.mdb");
        conf.AgregarArchivosRed(Ruta("app/KV91703RED.MDB"), "KV91703RED.MDB");
        conf.strFicheroIni(Ruta("datos/TR917_2003.INI"));
        conf.strCarpetaDatos(Ruta("datos"));
        // The script is shared with the installer, so a test can still fill its answers and read
        // its counters after this call.
        conf.Dialogos(guion);
    }
    std::string Ini(const char* clave)
    {
        // The default "?" tells a key that was never written from one saved empty; a local
        // installation is expected to give "" for CarpetaRed.
        return plataforma::GetPrivateProfileString("Instalacion", clave, "?", 256,
                                                   Ruta("datos/TR917_2003.INI"));
    }
    std::shared_ptr<Guion> guion;
    principal::ClsConfInstalacion conf;
};

} // namespace

TEST_F(InstalacionRed, ALocalInstallationUsesTheDataFolderAndIsTheFirstStation)
{
    // A single false chooses the local kind, so the folder question must not appear at all.
    guion->redes = {false};
    ASSERT_TRUE(conf.booCompletarInstalacion()) << pruebas::Avisos();
    EXPECT_EQ(Ini("TipoInstalacion"), "LOCAL");
    EXPECT_EQ(Ini("CarpetaRed"), "");
    EXPECT_EQ(conf.strCarpetaTrabajo(), Ruta("datos"));
    EXPECT_TRUE(conf.booPrimerPuesto());
    EXPECT_EQ(Contenido("datos/TR917_BDE.mdb"), "datos vacios");
    EXPECT_EQ(guion->vecesCarpeta, 0);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
}

// Each row: what the network folder holds before, whether the station stays the first one.
struct CasoCarpeta {
    const char* nombre;
    std::vector<const char*> previos;
    bool primerPuesto;
};

// Combines the prepared installation with a row of the table, so each row starts from folders of
// its own.
class CarpetaDeRed : public InstalacionRed, public ::testing::WithParamInterface<CasoCarpeta>
{
};

TEST_P(CarpetaDeRed, TheFolderReceivesTheSharedFilesOrAlreadyHoldsThem)
{
    const CasoCarpeta& c = GetParam();
    const std::string red = Ruta("servidor/compartida/917");
    // With no earlier files the loop creates nothing, not even the folder, so the installation has
    // to make servidor/compartida/917 itself.
    for (const char* f : c.previos)
        Crear(std::string("servidor/compartida/917/") + f, "ya estaba");
    guion->redes = {true};
    guion->carpetas = {red};
    ASSERT_TRUE(conf.booCompletarInstalacion()) << pruebas::Avisos();
    EXPECT_EQ(Ini("TipoInstalacion"), "RED");
    EXPECT_EQ(Ini("CarpetaRed"), red);
    EXPECT_EQ(conf.strCarpetaTrabajo(), red);
    EXPECT_EQ(conf.booPrimerPuesto(), c.primerPuesto);
    // An empty folder receives the sources, while existing files keep "ya estaba". Overwriting
    // them would destroy the data of the stations already working there, which is also why such a
    // station is not the first.
    const char* esperado = c.previos.empty() ? "datos vacios" : "ya estaba";
    EXPECT_EQ(Contenido("servidor/compartida/917/TR917_BDE.mdb"), esperado);
    EXPECT_EQ(Contenido("servidor/compartida/917/KV91703RED.MDB"), c.previos.empty() ? "bloqueos" : esperado);
    EXPECT_FALSE(fs::exists(Ruta("datos/TR917_BDE.mdb"))) << "a network station keeps no data of its own";
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
    EXPECT_EQ(guion->vecesRed, 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, CarpetaDeRed,
                         ::testing::Values(CasoCarpeta{"Empty", {}, true},
                                           CasoCarpeta{
                                               "Installed", {"TR917_BDE.mdb", "KV91703RED.MDB"}, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(InstalacionRed, AFolderHoldingSomeButNotAllSharedFilesIsRefusedAndAskedAgain)
{
    // One of the two shared files is present. Such a folder is neither new nor installed, so it is
    // refused and nothing is added to it.
    Crear("mitad/KV91703RED.MDB", "solo uno");
    // There is only one answer for the kind. If the choice were shown again it would return false
    // and install locally, and the checks on the counters and on CarpetaRed would fail.
    guion->redes = {true};
    guion->carpetas = {Ruta("mitad"), Ruta("buena")};
    fs::create_directories(Ruta("buena"));
    ASSERT_TRUE(conf.booCompletarInstalacion());
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
              "La ruta indicada: " + Ruta("mitad") + " no es válida.");
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "KTB");
    EXPECT_EQ(guion->vecesCarpeta, 2);
    EXPECT_EQ(guion->vecesRed, 1) << "the folder window comes again, not the choice";
    EXPECT_EQ(Ini("CarpetaRed"), Ruta("buena"));
    EXPECT_FALSE(fs::exists(Ruta("mitad/TR917_BDE.mdb")));
}

TEST_F(InstalacionRed, CancellingTheFolderWindowAsksForTheKindAgain)
{
    // The first answer leads to the folder window, which is cancelled; the second then selects
    // local. Cancelling is not an error, so no message is expected.
    guion->redes = {true, false};
    guion->carpetas = {std::nullopt};
    ASSERT_TRUE(conf.booCompletarInstalacion());
    EXPECT_EQ(guion->vecesRed, 2);
    EXPECT_EQ(Ini("TipoInstalacion"), "LOCAL");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
}

TEST_F(InstalacionRed, ACopyThatFailsHalfWayKeepsWhatWasCopiedAndTheSameFolderIsThenRefused)
{
    // The second source is missing, so the first file is copied and the next copy fails.
    fs::remove(Ruta("app/KV91703RED.MDB"));
    const std::string red = Ruta("red");
    guion->redes = {true, true, false};
    // The same folder is offered twice. The second time it holds one shared file of two, left by
    // the failed copy, and is refused under the rule for half-filled folders; the final nullopt
    // leaves the folder window.
    guion->carpetas = {red, red, std::nullopt};
    // The local choice at the end needs every source.
    guion->antesDeRed = [&](int n) {
        // The number 2 means the third showing of the choice. Restoring the source earlier could
        // let the network copy succeed and hide the case under test.
        if (n == 2)
            Crear("app/KV91703RED.MDB", "bloqueos");
    };
    ASSERT_TRUE(conf.booCompletarInstalacion());
    const auto& avisos = plataforma::Grabador().Avisos();
    // One message comes from the failed copy and the other from the refusal of the folder.
    ASSERT_EQ(avisos.size(), 2u) << pruebas::Avisos();
    EXPECT_EQ(avisos[0].titulo, "Copiar Archivo de Red");
    EXPECT_NE(avisos[0].texto.find("\r\nOrigen: " + Ruta("app/KV91703RED.MDB") + "\r\nDestino: " + red +
                                   "/KV91703RED.MDB"),
              std::string::npos)
        << avisos[0].texto;
    EXPECT_EQ(avisos[1].titulo, "KTB");
    EXPECT_EQ(Contenido("red/TR917_BDE.mdb"), "datos vacios");
    EXPECT_FALSE(fs::exists(red + "/KV91703RED.MDB"));
    // This is the temporary name of a copy in progress; neither it nor the final name may remain
    // after a failure.
    EXPECT_FALSE(fs::exists(red + "/KV91703RED.MDB.copiando")) << "no part of a failed copy is left";
    EXPECT_EQ(Ini("TipoInstalacion"), "LOCAL");
}

TEST_F(InstalacionRed, LaterRunsAskNothingAndAnswerFromTheSettings)
{
    // PrimeraVez set to N marks the installation as done, so the kind and the folder come from the
    // file and no window is shown.
    plataforma::WritePrivateProfileString("Instalacion", std::string("PrimeraVez"), std::string("N"),
                                          Ruta("datos/TR917_2003.INI"));
    // The blanks and lower case are intended: the kind must be read as RED all the same.
    plataforma::WritePrivateProfileString("Instalacion", std::string("TipoInstalacion"), std::string(" red "),
                                          Ruta("datos/TR917_2003.INI"));
    plataforma::WritePrivateProfileString("Instalacion", std::string("CarpetaRed"), Ruta("compartida"),
                                          Ruta("datos/TR917_2003.INI"));
    // Both shared files are there already, and a later run must leave their content alone.
    Crear("compartida/TR917_BDE.mdb", "de otro puesto");
    Crear("compartida/KV91703RED.MDB", "de otro puesto");
    ASSERT_TRUE(conf.booCompletarInstalacion());
    EXPECT_EQ(guion->vecesRed, 0);
    EXPECT_EQ(conf.strTipoInstalacion(), "RED");
    EXPECT_EQ(conf.strCarpetaTrabajo(), Ruta("compartida"));
    EXPECT_EQ(Contenido("compartida/TR917_BDE.mdb"), "de otro puesto");
}

// The folder window's rules for the typed text.
struct CasoRuta {
    // One row per typed text. An empty carpeta marks a refusal, and only then are mensaje and
    // titulo used.
    const char* nombre;
    std::string texto;   // relative to the scratch folder unless absolute or blank
    std::string carpeta; // the accepted folder, relative; empty: refused
    const char* mensaje; // the box's text start when refused
    const char* titulo;
};

class RutaTecleada : public InstalacionRed, public ::testing::WithParamInterface<CasoRuta>
{
};

TEST_P(RutaTecleada, IsTrimmedLosesOneFinalSeparatorAndIsCreated)
{
    const CasoRuta& c = GetParam();
    // A plain file with this name lets one case ask for a folder below it, which cannot be
    // created.
    Crear("fichero", "no es carpeta");
    // An "@" at the start stands for the scratch folder, and the result is wrapped in blanks.
    // "@/final/" becomes the scratch path plus "/final/" with blanks around it, and is accepted as
    // final after trimming and losing one separator. Texts without "@" are passed as they are.
    const std::string texto =
        c.texto.find("@") == std::string::npos ? c.texto : "  " + m_dir + c.texto.substr(1) + " ";
    // The marker shows whether the output was written: after a refusal it must still be there.
    std::string carpeta = "sin tocar";
    const bool ok = principal::F_RUTA_BD::booAceptarRuta(texto, carpeta);
    if (c.carpeta.empty()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(carpeta, "sin tocar");
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
        // Only the start of the text is compared, because the message about the folder goes on
        // with details that depend on the scratch path.
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto.rfind(c.mensaje, 0), 0u)
            << plataforma::Grabador().Avisos()[0].texto;
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, c.titulo);
    } else {
        ASSERT_TRUE(ok) << pruebas::Avisos();
        EXPECT_EQ(carpeta, Ruta(c.carpeta));
        EXPECT_TRUE(fs::is_directory(carpeta));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, RutaTecleada,
                         ::testing::Values(CasoRuta{"Empty", "   ", "", "Debe especificar la ruta.", ""},
                                           CasoRuta{"MissingParents", "@/a/b/c", "a/b/c", "", ""},
                                           CasoRuta{"FinalSeparator", "@/final/", "final", "", ""},
                                           CasoRuta{"BelowAFile", "@/fichero/dentro", "",
                                                    "No se ha podido crear la carpeta ",
                                                    "Buscar Base de Datos"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(InstalacionRed, TheFolderWindowStaysOpenOnAnEmptyFolderAndAcceptsATypedOne)
{
    principal::F_RUTA_BD v;
    v.show();
    // In this window Cmd(1) accepts and Cmd(0) opens the folder chooser. The box starts empty, so
    // accepting gives a warning and the window stays open for another try.
    v.findChild<QPushButton*>("Cmd(1)")->click();
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.booAceptado);
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    // The typed path ends in a separator, which the accepted folder must not have.
    QTest::keyClicks(v.Txt(), QString::fromStdString(Ruta("nueva/")));
    v.findChild<QPushButton*>("Cmd(1)")->click();
    EXPECT_TRUE(v.booAceptado);
    EXPECT_EQ(v.strRuta, Ruta("nueva"));
    EXPECT_FALSE(v.isVisible());
}

TEST_F(InstalacionRed, TheChoiceWindowOpensOnTheLocalKindAndTellsTheChosenOne)
{
    // A new window is made for each option, so the local default is checked afresh both times.
    for (int opcion : {0, 1}) {
        principal::F_RED v;
        v.show();
        EXPECT_TRUE(v.findChild<QRadioButton*>("optRed(0)")->isChecked());
        // For option 0 this clicks a button already checked, which leaves it checked.
        v.findChild<QRadioButton*>(QString("optRed(%1)").arg(opcion))->click();
        // Qt dialogs close on Escape by default. Here that would end the window without a choice,
        // so the key must have no effect.
        QTest::keyClick(&v, Qt::Key_Escape);
        EXPECT_TRUE(v.isVisible()) << "the window has no cancel";
        v.findChild<QPushButton*>("Cmd")->click();
        EXPECT_EQ(v.booRed, opcion == 1);
        EXPECT_FALSE(v.isVisible());
    }
}

TEST_F(InstalacionRed, TheFolderChooserOpensOnItsFolderAndAnswersTheOneClicked)
{
    fs::create_directories(Ruta("arbol/rama"));
    principal::F_SELECDIRECT v;
    // Set before the window is shown, since the label is read right afterwards and must already
    // carry this folder.
    v.strArchivoDefecto = Ruta("arbol");
    v.show();
    EXPECT_EQ(v.findChild<QLabel*>("Lbl(1)")->text().toStdString(), Ruta("arbol"));
    v.SeleccionarUnidadCarpeta(Ruta("arbol/rama"));
    // In the chooser Cmd(0) accepts and Cmd(1) cancels, unlike the numbering of the folder window.
    v.findChild<QPushButton*>("Cmd(0)")->click();
    EXPECT_TRUE(v.booAceptado);
    EXPECT_EQ(v.strPath, Ruta("arbol/rama"));
    principal::F_SELECDIRECT otra;
    otra.show();
    // After cancelling, the path stays empty, so no folder can be taken for an answer by mistake.
    otra.findChild<QPushButton*>("Cmd(1)")->click();
    EXPECT_FALSE(otra.booAceptado);
    EXPECT_EQ(otra.strPath, "");
}

TEST_F(InstalacionRed, WindowsShowTheirCaptionsInEachLanguageAndRenderToPng)
{
    struct Caso {
        const char* idioma;
        const char* continuar;
        const char* examinar;
        const char* titulo;
        const char* unidades;
    };
    // Code "C" gives the Spanish captions and "E" the Basque ones. The code is also added to the
    // picture names, so the second round does not overwrite the first.
    for (const Caso& c : {Caso{"C", "Continuar", "Examinar", "Seleccionar directorio", "Unidades"},
                          Caso{"E", "Jarraitu", "Arakatu", "Aukeratu Direktorioa", "Unitateak"}}) {
        const std::string sufijo = std::string("_") + c.idioma;
        principal::F_RED red(c.idioma);
        EXPECT_EQ(red.findChild<QPushButton*>("Cmd")->text(), c.continuar);
        EXPECT_TRUE(pruebas::GuardarPantalla(red, "F_RED" + sufijo));
        principal::F_RUTA_BD ruta(c.idioma);
        EXPECT_EQ(ruta.findChild<QPushButton*>("Cmd(0)")->text(), c.examinar);
        ruta.Txt()->setText("/srv/compartida/modelo917");
        EXPECT_TRUE(pruebas::GuardarPantalla(ruta, "F_RUTA_BD" + sufijo));
        principal::F_SELECDIRECT dir;
        // The other two windows take the language in their constructor, while the chooser takes it
        // from a field. Its captions are therefore checked after it has been rendered.
        dir.strIdioma = c.idioma;
        dir.strArchivoDefecto = m_dir;
        EXPECT_TRUE(pruebas::GuardarPantalla(dir, "F_SELECDIRECT" + sufijo, 200));
        EXPECT_EQ(dir.windowTitle(), c.titulo);
        EXPECT_EQ(dir.findChild<QLabel*>("Lbl(2)")->text(), c.unidades);
    }
}

TEST_F(InstalacionRed, AHeadlessRunAsksThroughTheSinkAndTakesTheScriptedFolder)
{
    // No script is set on this installer, so without headless mode it would open real windows and
    // wait for a person. The fatal check prevents that.
    ASSERT_TRUE(plataforma::EsHeadless());
    principal::ClsConfInstalacion sinGuion;
    // Only one shared file is registered, so the folder counts as complete with that file alone.
    sinGuion.AgregarArchivosRed(Ruta("app/BDV.mdb"), "TR917_BDE.mdb");
    sinGuion.strFicheroIni(Ruta("datos/TR917_2003.INI"));
    sinGuion.strCarpetaDatos(Ruta("datos"));
    // The answers are queued before the run: yes selects the network, and the text gives the
    // folder. Its final separator is dropped before the path is saved.
    plataforma::Grabador().Responder(plataforma::vbYes);
    plataforma::Grabador().ResponderTexto(Ruta("compartida") + "/");
    ASSERT_TRUE(sinGuion.booCompletarInstalacion()) << pruebas::Avisos();
    EXPECT_EQ(Ini("TipoInstalacion"), "RED");
    EXPECT_EQ(Ini("CarpetaRed"), Ruta("compartida"));
    EXPECT_EQ(Contenido("compartida/TR917_BDE.mdb"), "datos vacios");
    // The recorder keeps questions as well as warnings: the first entry is the choice of kind and
    // the second the request for the folder, marked as an input.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 2u) << pruebas::Avisos();
    EXPECT_TRUE(plataforma::Grabador().Avisos()[1].esEntrada);
}

TEST_F(InstalacionRed, ALaterRunWhoseNetworkFolderIsMissingFailsAndCreatesNothing)
{
    const std::string ini = Ruta("datos/TR917_2003.INI");
    plataforma::WritePrivateProfileString("Instalacion", std::string("PrimeraVez"), std::string("N"), ini);
    plataforma::WritePrivateProfileString("Instalacion", std::string("TipoInstalacion"), std::string("RED"),
                                          ini);
    // The folder does not exist, as when a network drive is not mounted. Creating it would start
    // an empty database there, apart from the data shared by the other stations.
    plataforma::WritePrivateProfileString("Instalacion", std::string("CarpetaRed"), Ruta("desmontada/917"),
                                          ini);
    EXPECT_FALSE(conf.booCompletarInstalacion());
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
              "No se encuentra la carpeta de red '" + Ruta("desmontada/917") + "'.");
    // The parent is checked, so a partly created path would be noticed as well.
    EXPECT_FALSE(fs::exists(Ruta("desmontada")));
    // The failure does not bring back the first-run questions either.
    EXPECT_EQ(guion->vecesRed, 0);
}

TEST_F(InstalacionRed, ExaminarPutsTheChosenFolderIntoTheTextBox)
{
    fs::create_directories(Ruta("elegida/dentro"));
    // Opening the window in Basque lets the test see that the chooser inherits its language.
    principal::F_RUTA_BD v("E");
    v.show();
    v.Txt()->setText(QString::fromStdString(Ruta("elegida")));
    bool abierto = false;
    // Answered from inside the chooser's own modal loop.
    QTimer::singleShot(50, [&] {
        // The cast gives null when the active modal window is missing or of another class; abierto
        // then stays false and the check after the loop fails.
        auto* d = dynamic_cast<principal::F_SELECDIRECT*>(QApplication::activeModalWidget());
        if (!d)
            return;
        abierto = true;
        EXPECT_EQ(d->strActual(), Ruta("elegida")) << "it opens on the typed folder";
        EXPECT_EQ(d->windowTitle(), "Aukeratu Direktorioa");
        d->SeleccionarUnidadCarpeta(Ruta("elegida/dentro"));
        // Accepting closes the chooser, which ends its loop and lets the outer click return.
        d->Cmd_Click(0);
    });
    v.Cmd_Click(0);
    ASSERT_TRUE(abierto);
    EXPECT_EQ(v.Txt()->text().toStdString(), Ruta("elegida/dentro"));
    // Choosing a folder only fills the text box; the window itself still waits to be accepted.
    EXPECT_FALSE(v.booAceptado);
}
