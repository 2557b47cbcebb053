// The program's own list windows as the real main window holds them, driven through its menu:
// the utilities that need the data to themselves are granted while lists are open, the user
// comes back from the presentation to the window they left with every list current, a list
// that waits for the window it opened is never stuck, and the main window's caption keeps the
// version once, after its own caption, whatever child is maximised.
#include "DialogosFijos.h"

#include "main/app/ComandosUtilidades.h"
#include "main/app/ImportarDatos.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/declaraciones/F_DECLARACION.h"
#include "main/declaraciones/F_DECLARACION_LISTA.h"
#include "main/declaraciones/F_DECLARANTE_LISTA.h"
#include "main/declaraciones/F_OPERACION_LISTA.h"
#include "main/declaraciones/F_RECTIFICACION_LISTA.h"
#include "main/pruebas/EdicionPrueba.h"
#include "plataforma/Carpetas.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace
{

using prueba::DialogosFijos;

const char* const kNif = "87654321X";

class ListasPrograma : public pruebas::ProgramaPrueba
{
  protected:
    void SetUp() override
    {
        ProgramaPrueba::SetUp();
        if (HasFatalFailure())
            return;
        // A presenter and one declarant with one declaration, as the windows would have stored them.
        Sql("INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GESTORIA NORTE, ANA');"
            "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', '12345678Z');"
            "INSERT INTO PERSONAS (NIF, NOM) VALUES ('87654321X', 'LOPEZ GARCIA, MARIA');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('87654321X');"
            "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('87654321X', 2004, '1T');");
    }
    void TearDown() override
    {
        principal::ImportarDatos::fnGuion() = nullptr;
        principal::ComandosUtilidades::Dialogos(nullptr);
        ProgramaPrueba::TearDown();
    }
    static void Sql(const std::string& p_strGuion)
    {
        principal::VarGlobal::Global().gobjBDEscritura->Dtb()->EjecutarGuion(p_strGuion);
    }
    static void Operacion(const std::string& p_strNif)
    {
        Sql("INSERT INTO OPERACIONES VALUES ('87654321X', 2004, '1T', 'DE', '" + p_strNif +
            "', 'E', 'MULLER GMBH', '100')");
    }
    void Menu(const char* p_strAccion) { mdi->findChild<QAction*>(p_strAccion)->trigger(); }
    // Events run, and the windows closed meanwhile gone, as the next turn of the loop leaves them.
    static void Procesar()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static void Pulsar(QWidget* w, const char* p_strBoton)
    {
        auto* b = w ? w->findChild<QPushButton*>(p_strBoton) : nullptr;
        ASSERT_TRUE(b && b->isEnabled()) << p_strBoton;
        b->click();
        Procesar();
    }
    template <class V> V* Ventana()
    {
        Procesar();
        for (QMdiSubWindow* sub : mdi->Area()->subWindowList())
            if (auto* v = dynamic_cast<V*>(sub->widget()))
                return v;
        return nullptr;
    }
    QWidget* Activa() const
    {
        Procesar();
        QMdiSubWindow* sub = mdi->Area()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // Declarante > Abrir > Declaraciones, and on to the declaration's operations when asked.
    void AbrirHasta(bool p_booOperaciones)
    {
        Menu("MnuDec(1)");
        auto* declarantes = Ventana<principal::F_DECLARANTE_LISTA>();
        ASSERT_TRUE(declarantes) << Avisos();
        ASSERT_NO_FATAL_FAILURE(Pulsar(declarantes, "cmd(3)"));
        auto* declaraciones = Ventana<principal::F_DECLARACION_LISTA>();
        ASSERT_TRUE(declaraciones) << Avisos();
        ASSERT_EQ(mdi->Area()->subWindowList().size(), 1) << "the declarant list made way";
        if (!p_booOperaciones)
            return;
        ASSERT_NO_FATAL_FAILURE(Pulsar(declaraciones, "cmd(1)"));
        auto* declaracion = Ventana<principal::F_DECLARACION>();
        ASSERT_TRUE(declaracion) << Avisos();
        ASSERT_NO_FATAL_FAILURE(Pulsar(declaracion, "cmd(1)"));
        ASSERT_TRUE(Ventana<principal::F_OPERACION_LISTA>()) << Avisos();
        ASSERT_EQ(Activa(), Ventana<principal::F_OPERACION_LISTA>());
    }
    std::string Mensaje(long n) { return principal::ListasCodigo::strObtenerMensaje("PAN", n, "C"); }
    std::string UnicoAviso()
    {
        const auto& a = plataforma::Grabador().Avisos();
        return a.size() == 1 ? a[0].texto : "(" + std::to_string(a.size()) + " boxes)\n" + Avisos();
    }
    // The number of operations the declaration list shows for the declaration.
    static std::string Operaciones(principal::F_DECLARACION_LISTA& l)
    {
        QTableWidget* g = l.Lista()->grdLista();
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->horizontalHeaderItem(c) &&
                l.Lista()->Modelo().Definicion()[static_cast<size_t>(c)].strOrigenDato == "NUM_OPER")
                return g->item(0, c) ? g->item(0, c)->text().toStdString() : "(no row)";
        return "(no column)";
    }
};

} // namespace

// Backup, restore and import are the program's own work: its lists, the declaration list or the
// whole road down to the operations, are no other user. The command closes them and the user is
// back in the main window, which the command leaves enabled.
TEST_F(ListasPrograma, UtilitiesAreGrantedWhileTheProgramsOwnListsAreOpen)
{
    auto dialogos = std::make_shared<DialogosFijos>();
    principal::ComandosUtilidades::Dialogos(dialogos);
    bool asistente = false;
    principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR&) { asistente = true; };
    int copias = 0;
    for (bool operaciones : {false, true})
        for (const char* accion : {"mnuHacerCop(0)", "mnuRecuperarCop(0)", "mnuImportar(0)"}) {
            SCOPED_TRACE(std::string(accion) + (operaciones ? " over the operation list" : ""));
            ASSERT_NO_FATAL_FAILURE(AbrirHasta(operaciones));
            std::string esperado;
            if (std::string(accion) == "mnuHacerCop(0)") {
                dialogos->archivo = carpeta.Ruta("copia" + std::to_string(++copias) + ".KTB");
                esperado = Mensaje(13) + " " + dialogos->archivo;
            } else if (std::string(accion) == "mnuRecuperarCop(0)") {
                esperado = Mensaje(15);
            }
            plataforma::Grabador().Limpiar();
            asistente = false;
            Menu(accion);
            Procesar();
            if (esperado.empty()) {
                EXPECT_TRUE(asistente) << "the import wizard was refused:\n" << Avisos();
                EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
            } else {
                EXPECT_EQ(UnicoAviso(), esperado);
            }
            EXPECT_TRUE(mdi->Area()->subWindowList().isEmpty()) << "no list reopened behind the command";
            EXPECT_TRUE(mdi->isEnabled());
        }
    // The program goes on with its data.
    ASSERT_NO_FATAL_FAILURE(AbrirHasta(true));
    mdi->CerrarListas();
}

// From the operation list the user opens the presentation and closes its selection window: they
// are back in the operation list, and the lists waiting behind it show the data as they stand
// (here an operation stored meanwhile); when the user comes to a waiting list it reads them
// again, and its close box brings forward the window it waits for.
TEST_F(ListasPrograma, AfterThePresentationTheUserIsBackWhereTheyWereAndEveryListIsCurrent)
{
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        mdi->CambiarIdioma(idioma);
        Sql("DELETE FROM OPERACIONES");
        ASSERT_NO_FATAL_FAILURE(AbrirHasta(true));
        auto* declaraciones = Ventana<principal::F_DECLARACION_LISTA>();
        auto* operaciones = Ventana<principal::F_OPERACION_LISTA>();
        EXPECT_EQ(Operaciones(*declaraciones), "0");
        Operacion("136695976");
        bool seleccion = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "F_SELECCION" && w->isVisible()) {
                    seleccion = true;
                    EXPECT_FALSE(mdi->isEnabled());
                    w->close();
                }
        });
        Menu("mnuImpresos(0)");
        ASSERT_TRUE(seleccion) << Avisos();
        EXPECT_TRUE(mdi->isEnabled());
        EXPECT_EQ(Activa(), operaciones) << "back in the operation list";
        EXPECT_TRUE(operaciones->isEnabled());
        EXPECT_EQ(operaciones->Lista()->Modelo().lngNumRegistros(), 1);
        EXPECT_EQ(Operaciones(*declaraciones), "1");

        // Ctrl+Tab to the waiting list: it shows the operation stored since.
        Operacion("136695977");
        auto* marco = qobject_cast<QMdiSubWindow*>(declaraciones->parentWidget());
        ASSERT_TRUE(marco);
        mdi->Area()->setActiveSubWindow(marco);
        Procesar();
        EXPECT_EQ(Operaciones(*declaraciones), "2");
        // Its close box: the list stays, and the window it waits for comes forward.
        marco->close();
        Procesar();
        EXPECT_TRUE(Ventana<principal::F_DECLARACION_LISTA>()) << "the waiting list stays";
        EXPECT_EQ(Activa(), operaciones);
        // Ctrl+Tab from a waiting window, where no control takes the keys, goes on along the road.
        mdi->Area()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(Ventana<principal::F_DECLARACION>()->parentWidget()));
        QTest::keyClick(mdi.get(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(Activa(), declaraciones);
        QTest::keyClick(mdi.get(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(Activa(), operaciones);

        // Left as a user leaves it, each window hands back to the one under it.
        ASSERT_NO_FATAL_FAILURE(Pulsar(operaciones, "cmd(4)"));
        ASSERT_NO_FATAL_FAILURE(Pulsar(Ventana<principal::F_DECLARACION>(), "cmd(5)"));
        ASSERT_EQ(Activa(), declaraciones);
        EXPECT_TRUE(declaraciones->isEnabled());
        EXPECT_EQ(Operaciones(*declaraciones), "2");
        ASSERT_NO_FATAL_FAILURE(Pulsar(declaraciones, "cmd(5)"));
        ASSERT_TRUE(Ventana<principal::F_DECLARANTE_LISTA>());
        mdi->CerrarListas();
        EXPECT_TRUE(mdi->Area()->subWindowList().isEmpty());
    }
}

// Declarante > Abrir while lists are open, after a language switch: one road of lists, in the
// language now chosen, and no greyed list left behind.
TEST_F(ListasPrograma, OpeningTheDeclarantsAgainLeavesOneRoadInTheCurrentLanguage)
{
    ASSERT_NO_FATAL_FAILURE(AbrirHasta(true));
    mdi->CambiarIdioma("E");
    Menu("MnuDec(1)");
    Procesar();
    ASSERT_EQ(mdi->Area()->subWindowList().size(), 1);
    auto* declarantes = Ventana<principal::F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes);
    EXPECT_EQ(declarantes->strIdioma(), "E");
    EXPECT_TRUE(declarantes->isEnabled());
    mdi->CerrarListas();
}

// Every list of the road opened, the declarant list sorted both ways: the settings file is as
// it was, byte for byte (orders are saved only when the user accepts one in the sort dialog).
TEST_F(ListasPrograma, OpeningTheListsLeavesTheSettingsFileAsItWas)
{
    const std::string ini = principal::VarGlobal::strFicheroIni();
    auto bytes = [&] { return plataforma::LeerFichero(ini).value_or("(none)"); };
    const std::string antes = bytes();
    Menu("MnuDec(1)");
    auto* declarantes = Ventana<principal::F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes);
    ASSERT_NO_FATAL_FAILURE(Pulsar(declarantes, "cmd(6)"));
    ASSERT_NO_FATAL_FAILURE(Pulsar(declarantes, "cmd(6)"));
    ASSERT_NO_FATAL_FAILURE(Pulsar(declarantes, "cmd(3)"));
    ASSERT_NO_FATAL_FAILURE(Pulsar(Ventana<principal::F_DECLARACION_LISTA>(), "cmd(1)"));
    ASSERT_NO_FATAL_FAILURE(Pulsar(Ventana<principal::F_DECLARACION>(), "cmd(1)"));
    ASSERT_NO_FATAL_FAILURE(Pulsar(Ventana<principal::F_OPERACION_LISTA>(), "cmd(3)"));
    ASSERT_TRUE(Ventana<principal::F_RECTIFICACION_LISTA>()) << Avisos();
    EXPECT_EQ(bytes(), antes);
    mdi->CerrarListas();
}

// "Keltoriako Kontseilua - 917 eredua (v1.0)", the maximised child's title after it as Qt puts
// it: never the version after a child's title, never twice.
TEST_F(ListasPrograma, TheCaptionKeepsTheVersionAfterItsOwnTextWhateverChildIsMaximised)
{
    const QString propio[] = {"Keltoriako Kontseilua - Modelo 917 (v1.0)",
                              "Keltoriako Kontseilua - 917 eredua (v1.0)"};
    auto esperado = [&](const std::string& idioma) {
        const QString base = propio[idioma == "E" ? 1 : 0];
        QMdiSubWindow* sub = mdi->Area()->activeSubWindow();
        return sub && sub->isMaximized() && !sub->windowTitle().isEmpty()
                   ? QString("%1 - [%2]").arg(base, sub->windowTitle())
                   : base;
    };
    auto comprobar = [&](const std::string& idioma) {
        Procesar();
        EXPECT_EQ(mdi->windowTitle().toStdString(), esperado(idioma).toStdString());
        EXPECT_EQ(mdi->windowTitle().count("(v1.0)"), 1) << mdi->windowTitle().toStdString();
    };
    comprobar("C");
    Menu("MnuDec(1)");
    comprobar("C");
    for (const char* idioma : {"E", "C", "E"}) {
        SCOPED_TRACE(idioma);
        mdi->CambiarIdioma(idioma);
        comprobar(idioma);
        // A child opened in this language, maximised over the one opened in the other.
        ASSERT_NO_FATAL_FAILURE(Pulsar(Ventana<principal::F_DECLARANTE_LISTA>(), "cmd(3)"));
        comprobar(idioma);
        ASSERT_NO_FATAL_FAILURE(Pulsar(Ventana<principal::F_DECLARACION_LISTA>(), "cmd(5)"));
        comprobar(idioma);
    }
    mdi->CerrarListas();
    comprobar("E");
    EXPECT_EQ(mdi->windowTitle().toStdString(), propio[1].toStdString());
    mdi->CambiarIdioma("C");
    EXPECT_EQ(mdi->windowTitle().toStdString(), propio[0].toStdString());
}
