// Qt's standard dialogs as the programs show them: message and input boxes through the real Qt
// sink and the file dialog, in Castilian and in Basque after a switch at run time, the file
// dialog starting in the data folder; and a window's controls locked and given back as they were.
#include "plataforma/Mensajes.h"
#include "plataforma/gui/AnchoTitulo.h"
#include "plataforma/gui/DialogoFicheros.h"
#include "plataforma/gui/EstadoControles.h"
#include "plataforma/gui/SumideroQt.h"
#include "plataforma/gui/TraductorDialogos.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace
{

// The texts of the buttons and labels of a dialog, without their mnemonic marks.
std::set<std::string> Textos(QWidget& dialogo)
{
    // A set, because the callers only ask whether a text is present: equal texts on two widgets
    // collapse into one entry, and neither the order nor the place of the buttons matters.
    std::set<std::string> textos;
    // isVisibleTo looks at visibility relative to the dialog, so a button that the dialog keeps
    // hidden does not count as a text the user can read.
    for (auto* b : dialogo.findChildren<QPushButton*>())
        if (b->isVisibleTo(&dialogo))
            textos.insert(b->text().remove('&').toStdString());
    for (auto* l : dialogo.findChildren<QLabel*>())
        if (l->isVisibleTo(&dialogo))
            textos.insert(l->text().remove('&').toStdString());
    return textos;
}

// Runs `abrir`, which opens a modal dialog of type T, and hands that dialog to `mirar` once it
// is up; `mirar` must close it.
template <class T> void ConDialogo(const std::function<void()>& abrir, const std::function<void(T&)>& mirar)
{
    bool visto = false;
    // The opening call blocks in the dialog's own event loop, so the inspection has to come from
    // inside that loop. The timer is therefore started before the call, and its ticks are
    // delivered once the dialog is running.
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        // A tick that finds no modal widget, one of another type, or one not yet visible does
        // nothing, and the next tick looks again 10 ms later.
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            // Stopped before the dialog is handed over: a callback that processes events, as the
            // file list test does, would otherwise let the timer fire again and run the callback a
            // second time inside itself.
            espera.stop();
            visto = true;
            mirar(*d);
        }
    });
    espera.start();
    abrir();
    EXPECT_TRUE(visto) << "the dialog never came up";
}

// Supplies the folder behind Ruta and one Qt application for the whole suite. The language and
// KTB_DATOS belong to the process, not to a test, so TearDown puts both back, and a test that ends
// early on a failed assertion does not pass its settings on to the next.
class Dialogos : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void TearDown() override
    {
        plataforma::TraductorDialogos::Global().strIdioma("C");
        unsetenv("KTB_DATOS");
    }
};

} // namespace

TEST_F(Dialogos, MessageAndInputBoxesSpeakTheProgramsLanguageAfterASwitch)
{
    struct Caso {
        const char* idioma;
        // Sets, so that the order in which the platform's style lays out the buttons does not
        // affect the comparison.
        std::set<std::string> siNoCancelar, aceptarCancelar;
        std::string aceptar;
    };
    plataforma::SumideroQt sumidero;
    // The third case repeats the first, so that the switch is tried in both directions: the Basque
    // texts must also give way to the Castilian ones again.
    for (const Caso& c : {Caso{"C", {"Sí", "No", "Cancelar"}, {"Aceptar", "Cancelar"}, "Aceptar"},
                          Caso{"E", {"Bai", "Ez", "Utzi"}, {"Onartu", "Utzi"}, "Onartu"},
                          Caso{"C", {"Sí", "No", "Cancelar"}, {"Aceptar", "Cancelar"}, "Aceptar"}}) {
        SCOPED_TRACE(c.idioma);
        plataforma::TraductorDialogos::Global().strIdioma(c.idioma);
        EXPECT_EQ(plataforma::TraductorDialogos::Global().strIdioma(), c.idioma);
        int respuesta = 0;
        // MsgBox returns only after the second lambda has clicked a button, so the answer is
        // checked after ConDialogo, not inside the callback.
        ConDialogo<QMessageBox>(
            [&] { respuesta = sumidero.MsgBox("¿Seguir?", plataforma::vbYesNoCancel, "Prueba"); },
            [&](QMessageBox& caja) {
                std::set<std::string> botones;
                for (QAbstractButton* b : caja.buttons())
                    botones.insert(b->text().remove('&').toStdString());
                EXPECT_EQ(botones, c.siNoCancelar);
                // A close box, and neither minimise nor maximise offered by the window manager.
                EXPECT_TRUE(caja.windowFlags() & Qt::CustomizeWindowHint);
                EXPECT_TRUE(caja.windowFlags() & Qt::WindowCloseButtonHint);
                EXPECT_FALSE(caja.windowFlags() &
                             (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
                // Taken before the click, which closes the box.
                EXPECT_TRUE(pruebas::GuardarPantalla(caja, std::string("QMessageBox_") + c.idioma));
                // Found by its standard role and not by its text, so the same line works for "No"
                // and for "Ez".
                caja.button(QMessageBox::No)->click();
            });
        EXPECT_EQ(respuesta, plataforma::vbNo);
        ConDialogo<QMessageBox>([&] { sumidero.MsgBox("Hecho", plataforma::vbInformation, "Prueba"); },
                                [&](QMessageBox& caja) {
                                    // Asserted first, since the next lines index the list of
                                    // buttons.
                                    ASSERT_EQ(caja.buttons().size(), 1);
                                    EXPECT_EQ(caja.buttons()[0]->text().remove('&').toStdString(), c.aceptar);
                                    caja.buttons()[0]->click();
                                });
        // A short text under a long title: the box is as wide as its whole title needs.
        ConDialogo<QMessageBox>(
            [&] {
                sumidero.MsgBox("Hecho", plataforma::vbInformation,
                                "Keltoriako Kontseilua - 917 eredua (v1.0)");
            },
            [&](QMessageBox& caja) {
                EXPECT_GE(caja.width(), plataforma::AnchoParaElTitulo(caja));
                caja.buttons()[0]->click();
            });
        ConDialogo<QInputDialog>([&] { sumidero.InputBox("Nombre", "Prueba", "x"); },
                                 [&](QInputDialog& dialogo) {
                                     std::set<std::string> botones;
                                     // QInputDialog gives no list of its buttons, so they are
                                     // looked for among its child widgets.
                                     for (auto* b : dialogo.findChildren<QPushButton*>())
                                         botones.insert(b->text().remove('&').toStdString());
                                     EXPECT_EQ(botones, c.aceptarCancelar);
                                     EXPECT_TRUE(dialogo.windowFlags() & Qt::CustomizeWindowHint);
                                     EXPECT_FALSE(dialogo.windowFlags() & (Qt::WindowMinimizeButtonHint |
                                                                           Qt::WindowMaximizeButtonHint));
                                     dialogo.reject();
                                 });
    }
}

TEST_F(Dialogos, TheFileDialogSpeaksTheProgramsLanguageAndStartsInTheDataFolder)
{
    const std::string datos = Ruta("datos"), otra = Ruta("otra");
    // Only named here, while the other folder is really created: the cases below depend on which
    // folders exist.
    setenv("KTB_DATOS", datos.c_str(), 1);
    std::filesystem::create_directories(otra);
    struct Caso {
        const char* idioma;
        std::string propuesta, carpeta;
        std::vector<std::string> textos;
    };
    // The proposed path decides the folder. An empty one gives the data folder; "otra/nada.txt"
    // names a file that does not exist in a folder that does, so that folder is used; for
    // "no/existe" the parent folder is missing too, and the data folder is used again.
    for (const Caso& c :
         {Caso{"C", "", datos, {"Buscar en:", "Nombre de archivo:", "Abrir", "Cancelar"}},
          Caso{"E", otra + "/nada.txt", otra, {"Non begiratu:", "Fitxategi mota:", "Ireki", "Utzi"}},
          Caso{"C", Ruta("no/existe"), datos, {"Archivos de tipo:", "Abrir", "Cancelar"}}}) {
        SCOPED_TRACE(std::string(c.idioma) + " " + c.propuesta);
        plataforma::TraductorDialogos::Global().strIdioma(c.idioma);
        EXPECT_EQ(plataforma::CarpetaInicialDialogo(c.propuesta), c.carpeta);
        // A value the dialog would not give, so that the empty string expected at the end shows
        // that the call returned it for a cancelled dialog, and is not just the variable's initial
        // state.
        std::string elegido = "sin cerrar";
        ConDialogo<QFileDialog>(
            [&] {
                elegido =
                    plataforma::ElegirFicheroParaAbrir(nullptr, "", c.propuesta, "Texto (*.txt);;Todos (*)");
            },
            [&](QFileDialog& dialogo) {
                // The texts are read from child widgets and come through Qt's translator, which
                // holds only for the dialog Qt draws itself.
                EXPECT_TRUE(dialogo.testOption(QFileDialog::DontUseNativeDialog));
                // Compared as paths, element by element, so that a doubled separator makes no
                // difference.
                EXPECT_EQ(std::filesystem::path(dialogo.directory().absolutePath().toStdString()),
                          std::filesystem::path(c.carpeta));
                const auto textos = Textos(dialogo);
                for (const std::string& t : c.textos)
                    EXPECT_TRUE(textos.count(t)) << t;
                // An English text here would be one that the translator let through untranslated.
                for (const char* ingles : {"Look in:", "Open", "File name:", "Cancel"})
                    EXPECT_FALSE(textos.count(ingles)) << ingles;
                // One picture for each language: true for the first case (empty proposal) and the
                // second (another folder), false for the third, which would reuse the name of the
                // first.
                if (c.carpeta != datos || c.propuesta.empty()) {
                    EXPECT_TRUE(pruebas::GuardarPantalla(dialogo, std::string("QFileDialog_") + c.idioma));
                }
                dialogo.reject();
            });
        EXPECT_EQ(elegido, "");
    }
}

// The list of files shows each file's kind and date in the program's language, in columns wide
// enough for them.
TEST_F(Dialogos, TheFileListsKindAndDateSpeakTheProgramsLanguageInWideColumns)
{
    const std::string carpeta = Ruta("listado");
    std::filesystem::create_directories(carpeta + "/sub");
    const std::string pdf = carpeta + "/Impreso_20261228_050000.pdf";
    pruebas::Escribir(pdf, "%PDF-1.4\n");
    {
        // The time can only be set on an open file. ReadWrite keeps the content, and the block
        // closes the file before the dialog reads the folder.
        QFile f(QString::fromStdString(pdf));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(5, 0)), QFileDevice::FileModificationTime));
    }
    struct Caso {
        const char *idioma, *pdf, *carpeta;
    };
    for (const Caso& c : {Caso{"C", "Archivo PDF", "Carpeta"}, Caso{"E", "PDF fitxategia", "Karpeta"}}) {
        SCOPED_TRACE(c.idioma);
        plataforma::TraductorDialogos::Global().strIdioma(c.idioma);
        ConDialogo<QFileDialog>(
            [&] { plataforma::ElegirFicheroParaAbrir(nullptr, "", pdf, "PDF (*.pdf)"); },
            [&](QFileDialog& dialogo) {
                // "treeView" is the object name Qt gives to the detailed list in its own file
                // dialog.
                auto* lista = dialogo.findChild<QTreeView*>("treeView");
                ASSERT_TRUE(lista);
                QAbstractItemModel* modelo = lista->model();
                // The folder is read in the background.
                QModelIndex raiz = lista->rootIndex();
                QElapsedTimer espera;
                espera.start();
                // The rows reach the model through events, so these must be processed while
                // waiting. The limit of five seconds turns a folder that is never read into a
                // failed assertion instead of an endless wait.
                while (modelo->rowCount(raiz) < 2 && espera.elapsed() < 5000) {
                    QApplication::processEvents(QEventLoop::AllEvents, 10);
                    // A plain QModelIndex may go stale when the model changes, so the root is
                    // asked for again after each round of events.
                    raiz = lista->rootIndex();
                }
                ASSERT_EQ(modelo->rowCount(raiz), 2);
                // Keyed by name, so the checks do not depend on how the list is sorted. Column 0
                // holds the name, 2 the kind and 3 the date.
                std::map<std::string, std::pair<QString, QString>> filas;
                for (int r = 0; r < 2; ++r)
                    filas[modelo->index(r, 0, raiz).data().toString().toStdString()] = {
                        modelo->index(r, 2, raiz).data().toString(),
                        modelo->index(r, 3, raiz).data().toString()};
                const auto [tipo, fecha] = filas["Impreso_20261228_050000.pdf"];
                EXPECT_EQ(tipo.toStdString(), c.pdf);
                EXPECT_EQ(fecha.toStdString(), "28/12/2026 05:00");
                EXPECT_EQ(filas["sub"].first.toStdString(), c.carpeta);
                const QFontMetrics fm(lista->font());
                QHeaderView* cabecera = lista->header();
                for (int col = 0; col < 4; ++col) {
                    // Starts as the heading and is replaced by any wider cell, so each column is
                    // measured against the widest text it has to show.
                    QString mas = modelo->headerData(col, Qt::Horizontal).toString();
                    for (int r = 0; r < 2; ++r) {
                        const QString t = modelo->index(r, col, raiz).data().toString();
                        if (fm.horizontalAdvance(t) > fm.horizontalAdvance(mas))
                            mas = t;
                    }
                    EXPECT_GT(cabecera->sectionSize(col), fm.horizontalAdvance(mas))
                        << "column " << col << " cuts " << mas.toStdString();
                }
                // The columns must not get their room by making the dialog ever wider.
                EXPECT_LE(dialogo.width(), 800);
                EXPECT_TRUE(pruebas::GuardarPantalla(dialogo, std::string("QFileDialog_lista_") + c.idioma));
                dialogo.reject();
            });
    }
}

TEST_F(Dialogos, ControlsLockedAndRestoredKeepTheirOwnStateInsideDisabledFrames)
{
    QWidget ventana;
    // The frame holds one enabled and one disabled button, and the line edit hangs directly from
    // the window, so both nested and direct children are covered.
    auto* marco = new QGroupBox(&ventana);
    auto* dentro = new QPushButton(marco);
    auto* apagado = new QPushButton(marco);
    auto* caja = new QLineEdit(&ventana);
    apagado->setEnabled(false);
    auto estados = [&] {
        return std::vector<bool>{marco->isEnabled(), dentro->isEnabled(), apagado->isEnabled(),
                                 caja->isEnabled()};
    };
    // Frame, inner button, disabled button, line edit: true, true, false, true.
    const auto antes = estados();
    // Twice: the second time every control is already greyed by its frame when it is saved.
    for (int vez = 0; vez < 2; ++vez) {
        plataforma::EstadoControles estado;
        estado.GuardarYDeshabilitar(ventana);
        EXPECT_EQ(estados(), std::vector<bool>(4, false));
        // The button has been disabled itself, not merely greyed by its frame; compare the frame
        // disabled alone further down, where the same call gives true.
        EXPECT_FALSE(plataforma::booHabilitadoPropio(*dentro));
        estado.Restaurar();
        EXPECT_EQ(estados(), antes) << vez;
    }
    // A frame disabled alone: its children keep their own setting, and read so.
    marco->setEnabled(false);
    EXPECT_FALSE(dentro->isEnabled());
    EXPECT_TRUE(plataforma::booHabilitadoPropio(*dentro));
    EXPECT_FALSE(plataforma::booHabilitadoPropio(*apagado));
    // Saving without locking changes nothing; a control gone meanwhile is passed over.
    plataforma::EstadoControles estado;
    estado.GuardarYDeshabilitar(ventana, false);
    EXPECT_TRUE(caja->isEnabled());
    delete caja;
    // Changed after saving, so that Restaurar has something to undo: the frame was saved as
    // disabled and must become so again.
    marco->setEnabled(true);
    estado.Restaurar();
    EXPECT_FALSE(marco->isEnabled()) << "the frame was disabled when saved";
    // With the frame enabled again, the buttons show their own settings. Had the restore taken the
    // greyed look of the inner button for its own state, it would stay disabled here.
    marco->setEnabled(true);
    EXPECT_TRUE(dentro->isEnabled());
    EXPECT_FALSE(apagado->isEnabled());
}
