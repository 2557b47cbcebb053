// The whole road of a new user through the real program: the start as main.cpp makes it on an
// empty data folder, the real windows run modally and driven by keyboard and mouse, the boxes
// answered by the message sink's script; the presenter, a declarant, a declaration with three
// operations and a rectification, then the printed presentation and the Internet file in
// Castilian and again in Basque. The outputs are read back by independent tools (the record
// layout's own table, pdftoppm with zxing and node-pkware, Python's zipfile, the sqlite3 shell)
// and every window of the road is saved to build/screens/.
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/iBloqueos917.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_OPERACION.h"
#include "main/edicion/F_PERIODO.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/edicion/F_RECTIFICACION.h"
#include "main/pruebas/EdicionPrueba.h"
#include "plataforma/Espera.h"
#include "plataforma/Fecha.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/Barras.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/GuionVentanas.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{

namespace fs = std::filesystem;
using pruebas::GuionVentanas;
using pruebas::Rellenar;

// The record layout as its source table gives it: record type and field → (position, length).
class Disposicion
{
  public:
    // Rows are tab-separated in the order record type, position, field, type, length. Blank lines,
    // lines starting with '#' and the heading row are skipped. If the table can't be opened the
    // map stays empty and Campo answers "?" for every field, so the checks fail instead of passing
    // unnoticed.
    Disposicion()
    {
        std::ifstream f(std::string(KV_SOURCE_DIR) + "/datos/fichero_datos.tsv");
        for (std::string linea; std::getline(f, linea);) {
            if (linea.empty() || linea[0] == '#')
                continue;
            std::istringstream celdas(linea);
            std::string registro, posicion, campo, tipo, longitud;
            std::getline(celdas, registro, '\t');
            std::getline(celdas, posicion, '\t');
            std::getline(celdas, campo, '\t');
            std::getline(celdas, tipo, '\t');
            std::getline(celdas, longitud, '\t');
            if (registro == "REGISTRO")
                continue;
            // Fields are keyed as type, dot and field name, for instance "0.EJERCICIO", because
            // the same field name occurs in several record types. std::stoul throws on a cell that
            // is not a number, so a damaged row stops the test here.
            m_campos[registro + "." + campo] = {std::stoul(posicion), std::stoul(longitud)};
        }
    }
    // The field's text in a record, laid out as its type says or as p_strTipo; "?" when the
    // layout has no such field.
    std::string Campo(const std::string& p_strRegistro, const std::string& p_strCampo,
                      const std::string& p_strTipo = {}) const
    {
        // The first character of a record is its type and normally selects the layout. The
        // override exists for rectifications, which are written with a leading "2" but laid out as
        // type "9".
        const std::string tipo = p_strTipo.empty() ? p_strRegistro.substr(0, 1) : p_strTipo;
        const auto it = m_campos.find(tipo + "." + p_strCampo);
        // Positions in the table count from 1, while substr counts from 0. A field at position 5
        // with length 4 is therefore substr(4, 4), and the record must hold at least 8 characters.
        // A shorter record gives "?" and not a partial field.
        if (it == m_campos.end() || p_strRegistro.size() < it->second.first - 1 + it->second.second)
            return "?";
        return p_strRegistro.substr(it->second.first - 1, it->second.second);
    }

  private:
    std::map<std::string, std::pair<size_t, size_t>> m_campos;
};

// Text fields are left-aligned, filled with blanks and cut at the field's width: Relleno("7", 5)
// gives "7" followed by four blanks.
std::string Relleno(const std::string& p_strTexto, size_t p_lngLargo)
{
    return (p_strTexto + std::string(p_lngLargo, ' ')).substr(0, p_lngLargo);
}

// Numeric fields are right-aligned with leading zeros: Ceros("123456", 13) gives "0000000123456".
// The digits must not be longer than the width, because the subtraction is unsigned. A value of
// exactly 13 digits, as the second operation has, gets no zeros.
std::string Ceros(const std::string& p_strCifras, size_t p_lngLargo)
{
    return std::string(p_lngLargo - p_strCifras.size(), '0') + p_strCifras;
}

// What the user types, and what the outputs must carry.
struct Operacion {
    // The first five members are typed into the window; the last three are what comes out: the
    // country code, the name in capitals and the amount in cents without separators, so "1.234,56"
    // must come out as "123456".
    const char *pais, *nif, *nombre, *clave, *importe, *cod, *nombreGuardado, *centimos;
};
// The amounts cover different widths: one with a thousands separator, one whose 13 digits fill
// BASE_IMPONIBLE completely, and one below a whole unit, where "0,5" means 50 cents. The key is
// typed in both cases and expected in capitals.
const Operacion kOperaciones[] = {
    {"fra", "12345678901", "dupont sarl", "e", "1.234,56", "FR", "DUPONT SARL", "123456"},
    {"alem", "136695976", "muller gmbh", "a", "12.345.678.901,23", "DE", "MULLER GMBH", "1234567890123"},
    {"ita", "12345678903", "rossi spa", "E", "0,5", "IT", "ROSSI SPA", "50"},
};
// These are the stored forms; the windows receive them with a lower-case letter. Both are nine
// characters long, which the name lookup in ComprobarDisquete depends on.
const char* const kNifPresentador = "12345678Z";
const char* const kNifDeclarante = "87654321X";
const char* const kNifRepresentante = "11111111H";

// The helpers follow one pattern: Luego queues what to do in a window that will open, a click or
// menu choice then causes it to open, and Esperar runs until the queue is used up. Cajas is read
// afterwards to see which message boxes appeared. Queueing comes first, so the step is already in
// place whenever the window shows itself.
class Camino : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // Both folders are set before Arrancar calls the program's start, so that the run works on
        // fresh temporary folders and not on the data of whoever runs the test.
        setenv("KTB_DATOS", datos.ruta().c_str(), 1);
        setenv("KTB_WINDIR", windir.ruta().c_str(), 1);
        // The period window proposes the quarter of the day: the first of 2004.
        plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 5, 10, 10, 0, 0));
        // Boxes left over from an earlier test would otherwise be counted by Arrancar, which
        // expects an exact number of them.
        plataforma::Grabador().Limpiar();
        plataforma::EsperarVentanas(true);
        // Kept to tell whether a lock file in the application folder was written during this test
        // or was already there with an older time.
        inicio = fs::file_time_type::clock::now();
    }
    void TearDown() override
    {
        // The window is already gone when the test ran to its end, and may never have existed if
        // the start failed. Otherwise the children are closed before the main window, and the
        // object is destroyed before the managers are released.
        if (mdi) {
            mdi->Area()->closeAllSubWindows();
            mdi->close();
            mdi.reset();
        }
        // Runs even after a failed test, so that database managers kept outside the fixture don't
        // reach the next one. The folder members still exist at this point, as they are destroyed
        // after TearDown.
        principal::TR917_MAIN::LiberarGestores();
        plataforma::EsperarVentanas(false);
        plataforma::Reloj::Fijar(std::nullopt);
        unsetenv("KTB_DATOS");
        unsetenv("KTB_WINDIR");
    }

    // Runs the event loop until every queued window has had its step (or the guion gave up).
    void Esperar()
    {
        // The boxes are passed as a function and not as a text, so they are collected when the
        // wait asks for them and not when it begins.
        guion.EsperarFin(600000, [] { return pruebas::Avisos(); });
    }
    void Luego(const std::string& p_strVentana, GuionVentanas::Accion p_Accion,
               GuionVentanas::Listo p_Listo = {}, int p_intPlazoMs = 0)
    {
        // Steps may be queued several times for the same window name; Presentar does so for
        // F_SELECCION and F_IMPRESORA. The order of the calls must therefore be the order in which
        // the windows appear. The readiness condition and the time limit are optional.
        guion.Luego(p_strVentana, std::move(p_Accion), std::move(p_Listo), p_intPlazoMs);
    }
    // The window as a user sees it now, kept as build/screens/CAMINO_<name>_<cas|eus>.png, with
    // the whole screen of 800 × 600 in build/screens/800x600/; each of its controls in reach there.
    void Foto(QWidget& w, const std::string& p_strNombre)
    {
        const std::string carpeta = std::string(KV_BINARY_DIR) + "/screens";
        fs::create_directories(carpeta);
        // Pending layout and paint events are handled first, so the picture shows the window after
        // the last typing or click.
        QApplication::processEvents();
        // The language suffix keeps the two passes apart: "02_F_ESCUDO" becomes
        // CAMINO_02_F_ESCUDO_cas. Presentar is called with the same label in both languages, and
        // without the suffix the second pass would overwrite the pictures of the first.
        const std::string nombre = "CAMINO_" + p_strNombre + "_" + (idioma == "E" ? "eus" : "cas");
        const std::string ruta = carpeta + "/" + nombre + ".png";
        EXPECT_TRUE(w.grab().toImage().save(QString::fromStdString(ruta))) << ruta;
        // The helper answers with a text of what is wrong, so an empty answer is the good case. As
        // an EXPECT, it lets the walk go on and report the other windows too.
        EXPECT_EQ(pruebas::strEnPantallaPequena(w, nombre), "") << nombre;
    }
    static void Pulsar(QWidget& w, const char* p_strBoton)
    {
        // An ASSERT in here only returns from Pulsar, and the caller carries on. The enabled state
        // is tested before clicking because Qt ignores a click on a disabled button, and the
        // mistake would show up only later, as a window that never came.
        auto* b = w.findChild<QPushButton*>(p_strBoton);
        ASSERT_TRUE(b) << w.objectName().toStdString() << " has no " << p_strBoton;
        ASSERT_TRUE(b->isEnabled()) << w.objectName().toStdString() << ": " << p_strBoton << " ("
                                    << b->text().toStdString() << ") is disabled";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Clicks the menu bar's entry, then each item of the menus it opens.
    void Menu(std::initializer_list<const char*> p_Ruta)
    {
        ASSERT_TRUE(mdi);
        // Each name is looked up in the widget opened by the one before it, beginning with the
        // bar. A route of one name is an entry that acts directly from the bar, as
        // "mnuImpresos(0)" does.
        QMenuBar* barra = mdi->menuBar();
        QWidget* donde = barra;
        bool pulsada = false;
        for (const char* nombre : p_Ruta) {
            QAction* accion = nullptr;
            // A name can belong to a submenu or to a plain item. For a submenu, the thing to click
            // is the action that represents it in its parent.
            if (auto* m = mdi->findChild<QMenu*>(nombre))
                accion = m->menuAction();
            else
                accion = mdi->findChild<QAction*>(nombre);
            ASSERT_TRUE(accion) << nombre;
            // The geometry is relative to the widget that shows the action, so it must be asked of
            // the same bar or menu that receives the click. An action that isn't laid out there
            // has no valid rectangle.
            QRect zona = donde == barra ? barra->actionGeometry(accion)
                                        : static_cast<QMenu*>(donde)->actionGeometry(accion);
            ASSERT_TRUE(zona.isValid()) << nombre << " is not on screen";
            // The connection lasts for one click only. It captures a local variable by reference,
            // so it must not outlive this call.
            QMetaObject::Connection c =
                QObject::connect(accion, &QAction::triggered, [&pulsada] { pulsada = true; });
            QTest::mouseClick(donde, Qt::LeftButton, {}, zona.center());
            QObject::disconnect(c);
            // The action can still be used here even after the item that ends the program, because
            // the fixture owns the main window and that item only hides it.
            if (accion->menu()) {
                // The popup needs a moment in the event loop to appear before its items have a
                // position to click.
                QTest::qWait(20);
                donde = accion->menu();
                ASSERT_TRUE(donde->isVisible()) << nombre << " did not open";
            }
        }
        EXPECT_TRUE(pulsada) << "the menu item " << *(p_Ruta.end() - 1) << " did not run";
    }
    // Clicks the row of a list window whose cells show that text.
    static void ElegirFila(QWidget& p_Ventana, const char* p_strTexto)
    {
        // Cells are searched row by row and the first one containing the text wins. Empty cells
        // have no item, hence the null test. The click goes to the viewport because visualItemRect
        // gives viewport coordinates.
        auto* rejilla = p_Ventana.findChild<QTableWidget*>("grdLista");
        ASSERT_TRUE(rejilla);
        for (int f = 0; f < rejilla->rowCount(); ++f)
            for (int c = 0; c < rejilla->columnCount(); ++c)
                if (rejilla->item(f, c) && rejilla->item(f, c)->text().contains(p_strTexto)) {
                    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                                      rejilla->visualItemRect(rejilla->item(f, c)).center());
                    return;
                }
        FAIL() << p_Ventana.objectName().toStdString() << " lists no " << p_strTexto;
    }
    // The MDI child of that name, shown.
    template <class V = QWidget> V* Hija(const char* p_strNombre)
    {
        // Openings and closings still waiting in the event queue take effect first. Hidden
        // children don't count, so callers ask again after coming back from another window and
        // don't rely on a pointer from before. The result is null if no visible child has that
        // name or if it is not a V.
        QApplication::processEvents();
        for (QMdiSubWindow* s : mdi->Area()->subWindowList())
            if (s->widget() && s->widget()->objectName() == p_strNombre && s->isVisible())
                return qobject_cast<V*>(s->widget());
        return nullptr;
    }
    std::string Sqlite(const std::string& sql)
    {
        // A separate process reads the database file, so only what the program has really written
        // to it is seen. The shell separates columns with "|" and ends each row with a line break,
        // which is the form of the expected texts.
        const auto r = pruebas::Ejecutar("sqlite3", {datos.Ruta("TR917_BDE.mdb"), sql});
        EXPECT_TRUE(r.ok()) << r.errores;
        return r.salida;
    }
    // The newest files under the data folder whose names end so, made since the test began.
    std::vector<std::string> Nuevos(const std::string& p_strFin, fs::file_time_type p_Desde)
    {
        std::vector<std::string> r;
        // The time limit is inclusive and the suffix is compared only when the name is long enough
        // to hold it. The result is sorted because directory iteration has no defined order.
        for (const auto& e : fs::recursive_directory_iterator(datos.ruta()))
            if (e.is_regular_file() && e.last_write_time() >= p_Desde) {
                const std::string n = e.path().filename().string();
                if (n.size() >= p_strFin.size() &&
                    n.compare(n.size() - p_strFin.size(), p_strFin.size(), p_strFin) == 0)
                    r.push_back(e.path().string());
            }
        std::sort(r.begin(), r.end());
        return r;
    }
    // Every box shown since the last call, as "[title] text" lines, and the recorder emptied.
    std::vector<plataforma::AvisoMostrado> Cajas()
    {
        // The list is copied before the recorder is emptied. Reading is therefore destructive: a
        // caller that needs the boxes twice must keep the result, and a bare call simply discards
        // them.
        auto a = plataforma::Grabador().Avisos();
        plataforma::Grabador().Limpiar();
        return a;
    }
    static std::string Lista(const std::vector<plataforma::AvisoMostrado>& p_Avisos)
    {
        std::string r;
        for (const auto& a : p_Avisos)
            r += "[" + a.titulo + "] " + a.texto + "\n";
        return r;
    }

    void Arrancar(bool p_booPrimeraVez);
    void Datos();
    void Presentar(const std::string& p_strEtiqueta);
    void ComprobarDisquete(const std::string& p_strFichero);
    void ComprobarPdf(const std::vector<std::string>& p_Pdfs);
    void ComprobarInternet(const std::string& p_strZip);
    void VentanasEnEuskera();

    // Declared before the main window and so destroyed after it, which keeps the folders in place
    // for as long as the program's objects exist.
    pruebas::CarpetaTemporal datos{"kvcamino"}, windir{"kvcaminowin"};
    std::unique_ptr<principal::Mdi> mdi;
    GuionVentanas guion;
    // "C" for Castilian or "E" for Basque. It doesn't follow the program by itself: the test sets
    // it after the switch, and it decides the picture names and the expected name of the province.
    std::string idioma = "C";
    fs::file_time_type inicio;
    Disposicion disposicion;
};

// Leaves a visible main window and an empty box recorder. The windows shown by the start are
// queued before Main is called, since they can appear while it is still running.
void Camino::Arrancar(bool p_booPrimeraVez)
{
    // The station question and the previous-year box are expected only on an empty data folder. On
    // a later start a queued step for F_RED would wait for a window that doesn't come.
    if (p_booPrimeraVez) {
        // A single station; the previous year is declined in its box (No is not its default
        // everywhere, so it is answered).
        Luego("F_RED", [this](QWidget& w) {
            Foto(w, "01_F_RED");
            auto* local = w.findChild<QRadioButton*>("optRed(0)");
            ASSERT_TRUE(local);
            QTest::mouseClick(local, Qt::LeftButton);
            Pulsar(w, "Cmd");
        });
        plataforma::Grabador().Responder(plataforma::vbNo);
    }
    Luego("F_ESCUDO", [this](QWidget& w) {
        Foto(w, "02_F_ESCUDO");
        Pulsar(w, "cmd");
    });
    // As main.cpp starts it.
    mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
    ASSERT_TRUE(mdi) << pruebas::Avisos();
    // A fixed, unmaximised size makes the pictures and the clicked positions independent of the
    // screen. Activating the window gives it the keyboard.
    mdi->setWindowState(Qt::WindowNoState);
    mdi->resize(1000, 700);
    mdi->activateWindow();
    // The information window is optional: the ini file asks for it with "S" under Instalacion,
    // Mostrar. The step is queued only in that case, for otherwise nothing would ever use it up.
    if (plataforma::UCase(plataforma::GetPrivateProfileString("Instalacion", "Mostrar", "", 16,
                                                              principal::VarGlobal::strFicheroIni())) == "S")
        Luego("F_INFOR", [this](QWidget& w) {
            Foto(w, "03_F_INFOR");
            w.close();
        });
    Esperar();
    const auto cajas = Cajas();
    // Exactly one box on the first start and none on later ones, which also shows that the answers
    // given the first time were kept in the data folder.
    if (p_booPrimeraVez) {
        ASSERT_EQ(cajas.size(), 1u) << Lista(cajas);
        EXPECT_NE(cajas[0].texto.find("ejercicio anterior"), std::string::npos) << Lista(cajas);
        EXPECT_EQ(cajas[0].respuesta, plataforma::vbNo);
    } else {
        EXPECT_TRUE(cajas.empty()) << Lista(cajas);
    }
    Foto(*mdi, "04_MDI");
}

// Builds the data that Presentar relies on: one presenter and two declarants, each with a
// declaration for the first quarter of 2004. Names are typed in lower case on purpose, since the
// outputs must carry them in capitals. It ends with no child window open.
void Camino::Datos()
{
    // Presenting with no presenter offers the presenter window, where the presenter is typed first.
    Luego("F_PRESENTADOR", [this](QWidget& w) {
        Foto(w, "05_F_PRESENTADOR_vacio");
        Pulsar(w, "cmd(1)");
    });
    Menu({"mnuImpresos(0)"});
    Esperar();
    {
        const auto cajas = Cajas();
        EXPECT_NE(Lista(cajas).find("presentador"), std::string::npos)
            << "presenting with no presenter must say so first:\n"
            << Lista(cajas);
    }

    // The presenter with its full address.
    Luego("F_PRESENTADOR", [this](QWidget& w) {
        // The cast is sound because the step is run for the window named in Luego. The pairs are
        // box number and text; the numbers left out, 5 and 6 here, are boxes the user leaves
        // alone.
        auto& v = static_cast<principal::F_PRESENTADOR&>(w);
        Rellenar(v, {{0, "12345678z"},
                     {1, "gestoria norte, ana"},
                     {2, "CL"},
                     {3, "mayor"},
                     {4, "7"},
                     {7, "2"},
                     {8, "B"},
                     {9, "Viz"},
                     {10, "bilbao"},
                     {11, "48001"},
                     {12, "944111111"}});
        QTest::mouseClick(v.Opt(0), Qt::LeftButton);
        Foto(w, "06_F_PRESENTADOR");
        Pulsar(w, "cmd(0)");
    });
    Menu({"mnuPresentador(0)"});
    Esperar();
    EXPECT_TRUE(Cajas().empty());
    // Typed as "12345678z" and found with a capital letter: the window has normalised the number
    // before storing it.
    EXPECT_EQ(Sqlite("SELECT NIF FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR';"),
              std::string(kNifPresentador) + "\n");

    // A new declarant with its representative, from the declarant menu.
    Luego("F_DECLARANTE", [this](QWidget& w) {
        auto& v = static_cast<principal::F_DECLARANTE&>(w);
        Rellenar(v, {{0, "87654321x"},
                     {1, "lopez garcia, maria"},
                     {2, "AV"},
                     {3, "libertad"},
                     {4, "12"},
                     {7, "3"},
                     {8, "A"},
                     {9, "Viz"},
                     {10, "getxo"},
                     {11, "48990"},
                     {12, "944222222"}});
        // The boxes from 13 upwards describe the representative and are filled after the option is
        // chosen, as a user would do it.
        QTest::mouseClick(v.Opt(1), Qt::LeftButton);
        Rellenar(v, {{13, "11111111h"},
                     {14, "lopez ruiz, pedro"},
                     {15, "CL"},
                     {16, "san juan"},
                     {17, "4"},
                     {22, "Viz"},
                     {23, "getxo"},
                     {24, "48991"},
                     {25, "944333333"},
                     {29, "padre"}});
        Foto(w, "07_F_DECLARANTE");
        Pulsar(w, "cmd(0)");
    });
    Menu({"MnuDeclarante(0)", "MnuDec(0)"});
    Esperar();
    EXPECT_TRUE(Cajas().empty());
    auto* declarantes = Hija("F_DECLARANTE_LISTA");
    ASSERT_TRUE(declarantes) << "the declarant list stays open";
    Foto(*declarantes, "08_F_DECLARANTE_LISTA");

    // Its declarations; a new one of the first quarter of 2004.
    Pulsar(*declarantes, "cmd(3)");
    auto* declaraciones = Hija("F_DECLARACION_LISTA");
    ASSERT_TRUE(declaraciones);
    Foto(*declaraciones, "09_F_DECLARACION_LISTA");
    Luego("F_PERIODO", [this](QWidget& w) {
        auto& v = static_cast<principal::F_PERIODO&>(w);
        // With the clock at 10 May 2004 the current quarter is the second, which is not yet over.
        // The proposal is the last finished one, January to March.
        EXPECT_EQ(v.CboEjercicio()->currentText().toStdString(), "2004");
        EXPECT_EQ(v.CboPeriodo()->currentText().toStdString(), "Primer trimestre");
        Foto(w, "09_F_PERIODO");
        Pulsar(w, "Cmd(0)");
    });
    Pulsar(*declaraciones, "cmd(0)");
    Esperar();
    EXPECT_TRUE(Cajas().empty());
    auto* declaracion = Hija("F_DECLARACION");
    ASSERT_TRUE(declaracion) << "the new declaration opens";
    Foto(*declaracion, "10_F_DECLARACION");

    // Three operations, one of each member state.
    Pulsar(*declaracion, "cmd(1)");
    auto* operaciones = Hija("F_OPERACION_LISTA");
    ASSERT_TRUE(operaciones);
    for (const Operacion& o : kOperaciones) {
        // The operation is captured by reference, which is valid because Esperar runs the step
        // within the same turn of the loop.
        Luego("F_OPERACION", [this, &o](QWidget& w) {
            auto& v = static_cast<principal::F_OPERACION&>(w);
            Rellenar(v, {{0, o.pais}, {1, o.nif}, {2, o.nombre}, {4, o.clave}, {3, o.importe}});
            // One picture is enough, and the three operations would overwrite the same file. The
            // std::string is needed because comparing two char pointers would compare addresses
            // and not texts.
            if (o.cod == std::string("FR"))
                Foto(w, "11_F_OPERACION");
            Pulsar(w, "cmd(0)");
        });
        Pulsar(*operaciones, "cmd(0)");
        Esperar();
    }
    EXPECT_TRUE(Cajas().empty());
    Foto(*operaciones, "12_F_OPERACION_LISTA");
    Pulsar(*operaciones, "cmd(4)");

    // A rectification of the last quarter of 2003.
    declaracion = Hija("F_DECLARACION");
    // The variable is fetched again after the list closes, which also proves that the declaration
    // has become visible once more.
    ASSERT_TRUE(declaracion);
    Pulsar(*declaracion, "cmd(2)");
    auto* rectificaciones = Hija("F_RECTIFICACION_LISTA");
    ASSERT_TRUE(rectificaciones);
    Luego("F_RECTIFICACION", [this](QWidget& w) {
        auto& v = static_cast<principal::F_RECTIFICACION&>(w);
        // Box 6 holds the base as it was declared and box 11 the corrected one. In the diskette
        // file they come back as RECT_BASE_IMPONIBLE_DECL, 10000 cents, and RECT_BASE_IMPONIBLE,
        // 15000 cents. The period typed as "cuar" comes back as "4T".
        Rellenar(v, {{0, "alem"},
                     {1, "136695976"},
                     {2, "muller gmbh"},
                     {3, "a"},
                     {4, "2003"},
                     {5, "cuar"},
                     {6, "100,00"}});
        Rellenar(v, {{11, "150,00"}});
        Foto(w, "13_F_RECTIFICACION");
        Pulsar(w, "cmd(0)");
    });
    Pulsar(*rectificaciones, "cmd(0)");
    Esperar();
    EXPECT_TRUE(Cajas().empty());
    Foto(*rectificaciones, "14_F_RECTIFICACION_LISTA");
    Pulsar(*rectificaciones, "cmd(4)");
    declaracion = Hija("F_DECLARACION");
    ASSERT_TRUE(declaracion);
    Foto(*declaracion, "15_F_DECLARACION_con_datos");
    // Two queries in one call give two lines: the three operations and the single rectification,
    // stored apart from each other.
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES; SELECT COUNT(*) FROM RECTIFICACIONES;"), "3\n1\n");

    // Back out: the declaration, its list (which reopens the declarants), the declarants.
    Pulsar(*declaracion, "cmd(5)");
    declaraciones = Hija("F_DECLARACION_LISTA");
    ASSERT_TRUE(declaraciones);
    EXPECT_TRUE(declaraciones->isEnabled()) << "the declaration list is usable again";
    Pulsar(*declaraciones, "cmd(5)");
    declarantes = Hija("F_DECLARANTE_LISTA");
    ASSERT_TRUE(declarantes);

    // A second declarant of the same quarter, from the list's own button, with one operation:
    // two declarations go out under the presenter's record.
    Luego("F_DECLARANTE", [this](QWidget& w) {
        auto& v = static_cast<principal::F_DECLARANTE&>(w);
        // Fewer address boxes are filled than for the first declarant: floor and door (7 and 8)
        // stay empty. The empty box list checked afterwards shows that the window accepts this.
        Rellenar(v, {{0, "22222222j"},
                     {1, "ruiz ortiz, ana"},
                     {2, "CL"},
                     {3, "san francisco"},
                     {4, "5"},
                     {9, "Viz"},
                     {10, "bilbao"},
                     {11, "48003"},
                     {12, "944444444"}});
        QTest::mouseClick(v.Opt(1), Qt::LeftButton);
        Rellenar(v, {{13, "33333333p"},
                     {14, "ortiz gil, luis"},
                     {15, "CL"},
                     {16, "iturribide"},
                     {17, "9"},
                     {22, "Viz"},
                     {23, "bilbao"},
                     {24, "48006"},
                     {25, "944555555"},
                     {29, "esposo"}});
        Pulsar(w, "cmd(0)");
    });
    Pulsar(*declarantes, "cmd(0)");
    Esperar();
    EXPECT_TRUE(Cajas().empty());
    // No row is clicked, so the new declarant must be the current one after its window closes. The
    // query at the end of this method would show it otherwise, because the declaration would then
    // not stand under 22222222J.
    Pulsar(*declarantes, "cmd(3)");
    declaraciones = Hija("F_DECLARACION_LISTA");
    ASSERT_TRUE(declaraciones);
    // The proposed quarter is accepted as it stands, which puts both declarations in 2004, 1T.
    // They can then go out under one presenter's record with a single year and period.
    Luego("F_PERIODO", [this](QWidget& w) { Pulsar(w, "Cmd(0)"); });
    Pulsar(*declaraciones, "cmd(0)");
    Esperar();
    declaracion = Hija("F_DECLARACION");
    ASSERT_TRUE(declaracion);
    Pulsar(*declaracion, "cmd(1)");
    operaciones = Hija("F_OPERACION_LISTA");
    ASSERT_TRUE(operaciones);
    Luego("F_OPERACION", [this](QWidget& w) {
        auto& v = static_cast<principal::F_OPERACION&>(w);
        Rellenar(v, {{0, "fra"}, {1, "98765432101"}, {2, "lyon sa"}, {4, "e"}, {3, "100,00"}});
        Pulsar(w, "cmd(0)");
    });
    Pulsar(*operaciones, "cmd(0)");
    Esperar();
    EXPECT_TRUE(Cajas().empty());
    Pulsar(*operaciones, "cmd(4)");
    declaracion = Hija("F_DECLARACION");
    ASSERT_TRUE(declaracion);
    Pulsar(*declaracion, "cmd(5)");
    declaraciones = Hija("F_DECLARACION_LISTA");
    ASSERT_TRUE(declaraciones);
    Pulsar(*declaraciones, "cmd(5)");
    declarantes = Hija("F_DECLARANTE_LISTA");
    ASSERT_TRUE(declarantes);
    EXPECT_EQ(Sqlite("SELECT NIF, EJERCICIO, PERIODO FROM DECLARACIONES ORDER BY NIF;"),
              "22222222J|2004|1T\n87654321X|2004|1T\n");
    Pulsar(*declarantes, "cmd(4)");
    // Gives the closing of the last child time to finish before the area is checked for leftovers.
    QTest::qWait(20);
    EXPECT_TRUE(mdi->Area()->subWindowList().isEmpty());
}

// The selection window: the declaration chosen with the mouse, then the printed presentation to
// the PDF device and the Internet file; every window and box on the way is checked.
void Camino::Presentar(const std::string& p_strEtiqueta)
{
    // Taken before anything is produced, so that the second presentation is checked against its
    // own files and not against those of the first. The steps below capture the locals of this
    // method by reference; that holds because Esperar is called before it returns.
    const auto desde = fs::file_time_type::clock::now();
    std::string ficheroInternet;
    // Both declarations: the first clicked, the second added with Ctrl.
    const auto elegir = [](QWidget& w) {
        auto* lista = w.findChild<QTreeWidget*>("lstPresentacion");
        ASSERT_TRUE(lista);
        ASSERT_EQ(lista->topLevelItemCount(), 2) << "both declarations are listed for presentation";
        // The plain click on the first row drops an earlier selection before Ctrl adds the second.
        // This matters the second time round: a Ctrl click on a row that was still selected would
        // take it out. Scrolling first ensures the clicked point lies inside the viewport.
        for (int i = 0; i < 2; ++i) {
            QTreeWidgetItem* fila = lista->topLevelItem(i);
            lista->scrollToItem(fila);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton,
                              i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              lista->visualItemRect(fila).center());
        }
        EXPECT_TRUE(lista->topLevelItem(0)->isSelected() && lista->topLevelItem(1)->isSelected());
    };
    const auto impresoraPdf = [](QWidget& w) {
        auto* cbo = w.findChild<QComboBox*>("cboImpresoras");
        ASSERT_TRUE(cbo);
        // Stays at -1 if no entry contains "PDF" in upper or lower case; with several such entries
        // the last one is taken.
        int pdf = -1;
        for (int i = 0; i < cbo->count(); ++i)
            if (cbo->itemText(i).contains("PDF", Qt::CaseInsensitive))
                pdf = i;
        ASSERT_GE(pdf, 0)
            << "the printer list offers no PDF device, so a machine without printers cannot print; it holds "
            << cbo->count() << " entries";
        // Chosen as a user does: the list opened with the mouse, then the keyboard.
        cbo->setFocus();
        while (cbo->currentIndex() < pdf)
            QTest::keyClick(cbo, Qt::Key_Down);
        while (cbo->currentIndex() > pdf)
            QTest::keyClick(cbo, Qt::Key_Up);
        EXPECT_EQ(cbo->currentIndex(), pdf);
    };
    // The selection window's controls as they stood before the first run.
    std::map<std::string, bool> habilitados;
    // isEnabled is also false for a control whose parent is disabled, so a window greyed as a
    // whole shows up as well. Unnamed widgets are left out because they couldn't be told apart in
    // the map.
    const auto estados = [](QWidget& w) {
        std::map<std::string, bool> r;
        for (QWidget* c : w.findChildren<QWidget*>())
            if (!c->objectName().isEmpty())
                r[c->objectName().toStdString()] = c->isEnabled();
        return r;
    };
    // Selecting everything first makes the typed text replace what the window proposed instead of
    // being added to it.
    const auto teclear = [](QWidget& w, const char* caja, const char* texto) {
        auto* t = w.findChild<QLineEdit*>(caja);
        ASSERT_TRUE(t) << caja;
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, texto);
    };

    // The selection window is ready when its buttons take clicks; a run takes its time.
    const auto preparada = [](QWidget& w) {
        // The selection window can be visible while a run is still going on; cmd(4), the button
        // that later closes it, serves as the sign that it accepts clicks again.
        auto* b = w.findChild<QPushButton*>("cmd(4)");
        return b && b->isEnabled();
    };
    // Three minutes in milliseconds, for the steps that come only after a whole print run or the
    // making of the Internet file.
    constexpr int kCorrida = 180000;
    Luego(
        "F_SELECCION",
        [&, this](QWidget& w) {
            Foto(w, p_strEtiqueta + "_F_SELECCION");
            // Recorded before rows are selected, and compared at the same moment on the next
            // visit, because a selection may itself change which buttons are enabled.
            habilitados = estados(w);
            elegir(w);
            Pulsar(w, "cmd(1)");
        },
        preparada);
    Luego("F_IMPRESORA", [&, this](QWidget& w) {
        impresoraPdf(w);
        // The date is the day of the fixed clock, and the one the declarations must carry at the
        // end. One copy is requested for the administration because that copy holds the barcodes
        // read by ComprobarPdf.
        teclear(w, "txtFecha", "10/05/2004");
        teclear(w, "txtLocalidad", "BILBAO");
        teclear(w, "txtInteresado", "1");
        teclear(w, "txtAdministracion", "1");
        Foto(w, p_strEtiqueta + "_F_IMPRESORA_impresos");
        Pulsar(w, "cmdAceptar");
    });
    // Enabled again after the printed presentation: the selection window is not left greyed.
    Luego(
        "F_SELECCION",
        [&, this](QWidget& w) {
            EXPECT_EQ(estados(w), habilitados)
                << "each control as enabled as before the printed presentation";
            elegir(w);
            Pulsar(w, "cmd(2)");
        },
        preparada, kCorrida);
    Luego("F_IMPRESORA", [&, this](QWidget& w) {
        impresoraPdf(w);
        auto* fichero = w.findChild<QLineEdit*>("txtFichero");
        ASSERT_TRUE(fichero);
        // The proposed path is read before the button is pressed, while the window still exists.
        // The text is a copy and is used after all the windows have closed.
        ficheroInternet = fichero->text().toStdString();
        Foto(w, p_strEtiqueta + "_F_IMPRESORA_internet");
        Pulsar(w, "cmdAceptar");
    });
    Luego(
        "F_KELTONET",
        [&, this](QWidget& w) {
            Foto(w, p_strEtiqueta + "_F_KELTONET");
            Pulsar(w, "cmd(1)");
        },
        {}, kCorrida);
    Luego(
        "F_SELECCION",
        [&, this](QWidget& w) {
            Foto(w, p_strEtiqueta + "_F_SELECCION_despues");
            Pulsar(w, "cmd(4)");
        },
        preparada);
    // By now the six steps of the visit are queued, so this single click sets off both the
    // printing and the Internet file.
    Menu({"mnuImpresos(0)"});
    Esperar();
    // One reading covers both runs: the recorder is empty afterwards, and the same list serves the
    // search for failures and for the name of the PDF.
    const auto cajas = Cajas();
    // The boxes of a sound road: none that speaks of a failure.
    for (const auto& a : cajas)
        for (const char* malo : {"No se encuentra", "No se han cargado", "no existe", "GRV", "Falta",
                                 "ez dago", "Error", "error", "Akats"})
            EXPECT_EQ(a.texto.find(malo), std::string::npos) << "[" << a.titulo << "] " << a.texto;
    const std::string avisos = Lista(cajas);

    // The printed presentation: the diskette file, and the PDF whose path was shown.
    const auto disquetes = Nuevos("CE2004", desde);
    ASSERT_EQ(disquetes.size(), 1u) << "one diskette file CE2004 in the data folder; boxes:\n" << avisos;
    ComprobarDisquete(disquetes[0]);
    const auto pdfs = Nuevos(".pdf", desde);
    ASSERT_FALSE(pdfs.empty()) << "the printed presentation went to no PDF; boxes:\n" << avisos;
    // A presentation can leave more than one PDF; it is enough that one of them is named. Only the
    // file name is looked for, so the way the box writes the folder doesn't matter.
    bool mostrado = false;
    for (const auto& p : pdfs)
        mostrado = mostrado || avisos.find(fs::path(p).filename().string()) != std::string::npos;
    EXPECT_TRUE(mostrado) << "the path of the PDF is shown at the end; boxes:\n" << avisos;
    ComprobarPdf(pdfs);

    // The Internet file, where its window said.
    ASSERT_FALSE(ficheroInternet.empty());
    ASSERT_TRUE(fs::exists(ficheroInternet)) << ficheroInternet << "\nboxes:\n" << avisos;
    EXPECT_GE(fs::last_write_time(ficheroInternet), desde);
    ComprobarInternet(ficheroInternet);
    // The printed run comes first and the Internet run second, so "I" in both rows shows that the
    // later one replaced the mark of the former.
    EXPECT_EQ(Sqlite("SELECT NIF, DESTINO, FECHA FROM DECLARACIONES ORDER BY NIF;"),
              "22222222J|I|10/05/2004\n87654321X|I|10/05/2004\n")
        << "the declarations are marked presented, by Internet last";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && !w->isEnabled())
            << w->objectName().toStdString() << " is left disabled";
    EXPECT_TRUE(mdi->isEnabled());
}

void Camino::ComprobarDisquete(const std::string& p_strFichero)
{
    // The file is split into lines, grouped by the first character, and then reduced: the second
    // declarant's records and the rectification are taken out and checked apart, until the three
    // operations of the first declarant remain.
    const std::string bytes = pruebas::Leer(p_strFichero);
    std::vector<std::string> registros;
    std::istringstream lineas(bytes);
    for (std::string l; std::getline(lineas, l);) {
        // Line ends may be CR LF; a CR left in place would lengthen the record. Empty lines are
        // dropped, which is what makes reading the first character of each record below possible.
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        if (!l.empty())
            registros.push_back(l);
    }
    std::map<char, std::vector<std::string>> tipos;
    for (const auto& r : registros)
        tipos[r[0]].push_back(r);
    // The presenter's record, then each declaration's; the rectification goes out as a "2" in the
    // layout of its data-file record "9"; the second declarant's one operation is set aside.
    ASSERT_EQ(tipos['0'].size(), 1u) << bytes;
    ASSERT_EQ(tipos['1'].size(), 2u) << bytes;
    ASSERT_EQ(tipos['2'].size(), 5u) << bytes;
    // Works for types "1" and "2" alike, because Campo takes the layout from the record's own
    // first character.
    const auto segundo = [&](const std::string& r) {
        return disposicion.Campo(r, "NIF_DECLARANTE") == "22222222J";
    };
    ASSERT_TRUE(segundo(tipos['1'][1])) << "declarations in the list's order";
    // Records were grouped in file order, so the second declarant's is the last of its group and
    // can simply be removed.
    tipos['1'].pop_back();
    std::vector<std::string> delSegundo;
    // erase returns the element after the removed one, so the iterator moves on only when nothing
    // was taken out.
    for (auto it = tipos['2'].begin(); it != tipos['2'].end();)
        if (segundo(*it)) {
            delSegundo.push_back(*it);
            it = tipos['2'].erase(it);
        } else {
            ++it;
        }
    ASSERT_EQ(delSegundo.size(), 1u) << bytes;
    EXPECT_EQ(disposicion.Campo(delSegundo[0], "NIF_OPERADOR_NUM"), Relleno("98765432101", 15));
    EXPECT_EQ(disposicion.Campo(delSegundo[0], "BASE_IMPONIBLE"), Ceros("10000", 13));
    std::vector<std::string> rectificaciones;
    // An ordinary operation has four blanks where the type "9" layout keeps the corrected year. A
    // record too short for that field gives "?" and would land here too, where the count of one
    // exposes it.
    for (auto it = tipos['2'].begin(); it != tipos['2'].end();)
        if (disposicion.Campo(*it, "RECT_EJERCICIO", "9") != "    ") {
            rectificaciones.push_back(*it);
            it = tipos['2'].erase(it);
        } else {
            ++it;
        }
    ASSERT_EQ(rectificaciones.size(), 1u) << bytes;
    const Disposicion& d = disposicion;
    // The expected names come from the database and not from the typed text, so the file is
    // compared with what the program stored.
    const std::string nombres = Sqlite("SELECT NIF || '|' || NOM FROM PERSONAS ORDER BY NIF;");
    const auto nombre = [&](const std::string& nif) {
        // Each line is the NIF, a bar and the name. With a nine-character NIF the name starts 10
        // characters after the match and runs to the line break. An unknown NIF gives "?", which
        // matches no padded name.
        const size_t i = nombres.find(nif + "|");
        return i == std::string::npos ? std::string("?")
                                      : nombres.substr(i + 10, nombres.find('\n', i) - i - 10);
    };
    const std::string& r0 = tipos['0'][0];
    EXPECT_EQ(d.Campo(r0, "EJERCICIO"), "2004");
    EXPECT_EQ(d.Campo(r0, "NIF_PRESENTADOR"), kNifPresentador);
    EXPECT_EQ(d.Campo(r0, "NOMBRE_PRESENTADOR"), Relleno(nombre(kNifPresentador), 40));
    EXPECT_EQ(d.Campo(r0, "PERIODO"), "1T");
    // Both declarants are counted, and the relations are 3 operations, 1 rectification and 1
    // operation of the second declarant, 5 in all: the same number as the "2" records above.
    EXPECT_EQ(d.Campo(r0, "TOT_DECLARANTES"), "00002");
    EXPECT_EQ(d.Campo(r0, "TOT_RELACIONES"), "000000005");
    // The presenter's address typed in its window reaches record "0", every part of it.
    EXPECT_EQ(d.Campo(r0, "SIGLAS"), "CL");
    EXPECT_EQ(d.Campo(r0, "VIA"), Relleno("MAYOR", 30));
    EXPECT_EQ(d.Campo(r0, "NUM"), Relleno("7", 5));
    EXPECT_EQ(d.Campo(r0, "PISO"), Relleno("2", 2));
    EXPECT_EQ(d.Campo(r0, "PUERTA"), Relleno("B", 2));
    EXPECT_EQ(d.Campo(r0, "MUNICIPIO"), Relleno("BILBAO", 30));
    // The province as the language of the run names it, not as the database stores it.
    EXPECT_EQ(d.Campo(r0, "PROVINCIA"), Relleno(idioma == "E" ? "BIZKAIA" : "VIZCAYA", 20));
    const std::string& r1 = tipos['1'][0];
    EXPECT_EQ(d.Campo(r1, "EJERCICIO"), "2004");
    EXPECT_EQ(d.Campo(r1, "NIF_DECLARANTE"), kNifDeclarante);
    EXPECT_EQ(d.Campo(r1, "NOMBRE_DECLARANTE"), Relleno(nombre(kNifDeclarante), 40));
    EXPECT_EQ(d.Campo(r1, "PERIODO"), "1T");
    EXPECT_EQ(d.Campo(r1, "NUM_OPER_INTRA"), "000000003");
    // The sum in cents of the three operations: 123456 + 1234567890123 + 50 = 1234568013629,
    // filled to 15 digits. The rectification is not part of it and has its own count.
    EXPECT_EQ(d.Campo(r1, "IMPORTE_OPER_INTRA"), Ceros("1234568013629", 15));
    EXPECT_EQ(d.Campo(r1, "NUM_OPER_INTRA_REC"), "000000001");
    // Of the five "2" records, two were set aside, so three remain. Each is matched to what was
    // typed by its country code, which makes the check independent of their order in the file; a
    // code that wasn't typed leaves the pointer null.
    for (size_t i = 0; i < 3; ++i) {
        const std::string& r2 = tipos['2'][i];
        const Operacion* o = nullptr;
        for (const Operacion& c : kOperaciones)
            if (d.Campo(r2, "NIF_OPERADOR_PAIS") == c.cod)
                o = &c;
        ASSERT_TRUE(o) << r2;
        EXPECT_EQ(d.Campo(r2, "NIF_DECLARANTE"), kNifDeclarante);
        EXPECT_EQ(d.Campo(r2, "NIF_OPERADOR_NUM"), Relleno(o->nif, 15));
        EXPECT_EQ(d.Campo(r2, "NOMBRE_OPERADOR"), Relleno(o->nombreGuardado, 40));
        EXPECT_EQ(d.Campo(r2, "CLAVE_OP"), plataforma::UCase(o->clave));
        EXPECT_EQ(d.Campo(r2, "BASE_IMPONIBLE"), Ceros(o->centimos, 13));
    }
    const std::string& r9 = rectificaciones[0];
    EXPECT_EQ(d.Campo(r9, "NIF_DECLARANTE", "9"), kNifDeclarante);
    EXPECT_EQ(d.Campo(r9, "NIF_OPERADOR_PAIS", "9"), "DE");
    EXPECT_EQ(d.Campo(r9, "NIF_OPERADOR_NUM", "9"), Relleno("136695976", 15));
    EXPECT_EQ(d.Campo(r9, "NOMBRE_OPERADOR", "9"), Relleno("MULLER GMBH", 40));
    EXPECT_EQ(d.Campo(r9, "CLAVE_OP", "9"), "A");
    EXPECT_EQ(d.Campo(r9, "RECT_EJERCICIO", "9"), "2003");
    EXPECT_EQ(d.Campo(r9, "RECT_PERIODO", "9"), "4T");
    // Rectified amounts carry a sign before the 13 digits, unlike BASE_IMPONIBLE: 150,00 is 15000
    // cents and becomes "+0000000015000".
    EXPECT_EQ(d.Campo(r9, "RECT_BASE_IMPONIBLE", "9"), "+0000000015000");
    EXPECT_EQ(d.Campo(r9, "RECT_BASE_IMPONIBLE_DECL", "9"), "+0000000010000");
}

void Camino::ComprobarPdf(const std::vector<std::string>& p_Pdfs)
{
    KV_REQUIERE_ORACULO(prueba::HayOraculosDeBarras(), "pdftoppm, python3-zxing-cpp and node-pkware");
    std::string texto, barras;
    size_t paginas = 0;
    for (const auto& pdf : p_Pdfs) {
        // Text and barcodes are gathered over all the PDFs before anything is searched, so a value
        // may stand in whichever of them carries it.
        texto += pruebas::TextoDePdf(pdf);
        pruebas::CarpetaTemporal hojas{"kvcaminohojas"};
        // An empty entry is a page without a symbol: it still counts as rendered but has nothing
        // to expand. The symbols hold compressed data, so names and numbers can be searched only
        // after ExpandirDcl.
        for (const std::string& s : prueba::SimbolosDePdf(pdf, hojas.ruta())) {
            ++paginas;
            if (!s.empty())
                barras += prueba::ExpandirDcl(s, hojas.ruta());
        }
    }
    EXPECT_GT(paginas, 0u) << "the PDF pages render";
    // The summary forms with the declarant, its representative's signature, the place typed in
    // the print options, and the declarant's address; the operations are in the barcodes.
    for (const char* dato : {kNifDeclarante, "LOPEZ GARCIA, MARIA", "LOPEZ RUIZ, PEDRO", "12.345.680.136,29",
                             "150,00", "BILBAO", "LIBERTAD", "GETXO"})
        EXPECT_NE(texto.find(dato), std::string::npos) << "printed: " << dato << "\n" << texto;
    ASSERT_FALSE(barras.empty()) << "the administration copy carries PDF417 barcodes";
    for (const char* dato :
         {kNifDeclarante, "MULLER GMBH", "DUPONT SARL", "ROSSI SPA", "12345678901", "136695976"})
        EXPECT_NE(barras.find(dato), std::string::npos) << "in the barcodes: " << dato << "\n" << barras;
}

void Camino::ComprobarInternet(const std::string& p_strZip)
{
    KV_REQUIERE_ORACULO(pruebas::HayModuloPython("zipfile"), "python3");
    // Python's own reader opens the archive, so the program's ZIP code isn't checked against
    // itself. testzip returns None when every checksum is right; otherwise the assertion ends the
    // script with an error code. The first entry is decoded as Latin-1, which accepts every byte.
    const auto py = pruebas::Python({"-c",
                                     "import sys, zipfile\n"
                                     "z = zipfile.ZipFile(sys.argv[1])\n"
                                     "assert z.testzip() is None\n"
                                     "sys.stdout.write(z.read(z.namelist()[0]).decode('latin-1'))\n",
                                     p_strZip});
    ASSERT_EQ(py.codigo, 0) << py.errores;
    const std::string& xml = py.salida;
    for (const char* dato :
         {kNifPresentador, kNifDeclarante, "22222222J", "LOPEZ GARCIA", "MULLER GMBH", "DUPONT SARL",
          "ROSSI SPA", "12345678901", "136695976", "12345678903", "<EJERCICIO>2004</EJERCICIO>",
          "<PERIODO>1T</PERIODO>", "12.345.680.136,29", "MAYOR", "LIBERTAD", "GETXO"})
        EXPECT_NE(xml.find(dato), std::string::npos) << "in the Internet file: " << dato << "\n" << xml;
}

// After the switch to Basque the windows of the road open in Basque with the data typed in
// Castilian, and accept them unchanged.
void Camino::VentanasEnEuskera()
{
    // The pictures keep the numbers they had in Castilian, so the two languages of a window can be
    // laid side by side; only the suffix differs.
    Luego("F_PRESENTADOR", [this](QWidget& w) {
        Foto(w, "06_F_PRESENTADOR");
        Pulsar(w, "cmd(0)");
    });
    Menu({"mnuPresentador(0)"});
    Esperar();
    {
        const auto cajas = Cajas();
        EXPECT_TRUE(cajas.empty()) << "the presenter's stored data are valid in Basque too:\n"
                                   << Lista(cajas);
    }
    Menu({"MnuDeclarante(0)", "MnuDec(1)"});
    auto* declarantes = Hija("F_DECLARANTE_LISTA");
    ASSERT_TRUE(declarantes);
    Foto(*declarantes, "08_F_DECLARANTE_LISTA");
    // Two declarants are stored by now, so the row has to be chosen before cmd(1) opens it.
    ElegirFila(*declarantes, kNifDeclarante);
    Luego("F_DECLARANTE", [this](QWidget& w) {
        Foto(w, "07_F_DECLARANTE");
        Pulsar(w, "cmd(0)");
    });
    Pulsar(*declarantes, "cmd(1)");
    Esperar();
    EXPECT_TRUE(Cajas().empty());
    Pulsar(*declarantes, "cmd(3)");
    auto* declaraciones = Hija("F_DECLARACION_LISTA");
    ASSERT_TRUE(declaraciones);
    Foto(*declaraciones, "09_F_DECLARACION_LISTA");
    Pulsar(*declaraciones, "cmd(1)");
    auto* declaracion = Hija("F_DECLARACION");
    ASSERT_TRUE(declaracion);
    Foto(*declaracion, "15_F_DECLARACION_con_datos");
    Pulsar(*declaracion, "cmd(1)");
    auto* operaciones = Hija("F_OPERACION_LISTA");
    ASSERT_TRUE(operaciones);
    Foto(*operaciones, "12_F_OPERACION_LISTA");
    // Operation and rectification are only looked at and left with cmd(1), not with the cmd(0)
    // that stored them. The second presentation can therefore be checked against the same amounts
    // and counts as the first.
    Luego("F_OPERACION", [this](QWidget& w) {
        Foto(w, "11_F_OPERACION");
        Pulsar(w, "cmd(1)");
    });
    Pulsar(*operaciones, "cmd(1)");
    Esperar();
    Pulsar(*operaciones, "cmd(4)");
    declaracion = Hija("F_DECLARACION");
    ASSERT_TRUE(declaracion);
    Pulsar(*declaracion, "cmd(2)");
    auto* rectificaciones = Hija("F_RECTIFICACION_LISTA");
    ASSERT_TRUE(rectificaciones);
    Foto(*rectificaciones, "14_F_RECTIFICACION_LISTA");
    Luego("F_RECTIFICACION", [this](QWidget& w) {
        Foto(w, "13_F_RECTIFICACION");
        Pulsar(w, "cmd(1)");
    });
    Pulsar(*rectificaciones, "cmd(1)");
    Esperar();
    Pulsar(*rectificaciones, "cmd(4)");
    declaracion = Hija("F_DECLARACION");
    ASSERT_TRUE(declaracion);
    Luego("F_PERIODO", [this](QWidget& w) {
        Foto(w, "09_F_PERIODO");
        Pulsar(w, "Cmd(1)");
    });
    Pulsar(*declaracion, "cmd(0)");
    Esperar();
    // Covers everything since the declarant was accepted: opening the lists, the operation, the
    // rectification and the period in Basque showed no box.
    EXPECT_TRUE(Cajas().empty());
    Pulsar(*declaracion, "cmd(5)");
    declaraciones = Hija("F_DECLARACION_LISTA");
    ASSERT_TRUE(declaraciones);
    Pulsar(*declaraciones, "cmd(5)");
    declarantes = Hija("F_DECLARANTE_LISTA");
    ASSERT_TRUE(declarantes);
    // Presentar works from the main menu, so the area is left empty here as it was at the end of
    // Datos.
    Pulsar(*declarantes, "cmd(4)");
    QTest::qWait(20);
    EXPECT_TRUE(mdi->Area()->subWindowList().isEmpty());
}

} // namespace

TEST_F(Camino, ANewUserEntersADeclarationAndPresentsItOnPaperAndByInternetInBothLanguages)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const std::string app = KV_APP_DIR;
    std::map<std::string, bool> bloqueosAntes;
    // Noted before the start, because a lock file may already lie in the application folder.
    // Afterwards it is accepted only if it was there before and hasn't been written since the test
    // began.
    for (const char* l : {"TR917_BDL.ldb", "BDV.ldb"})
        bloqueosAntes[l] = fs::exists(app + "/" + l);

    // An ASSERT that fails inside a helper ends only that helper. This wrapper stops the test as
    // well, so later stages don't run on a program that never started or on missing data.
    ASSERT_NO_FATAL_FAILURE(Arrancar(true));
    for (const char* l : {"TR917_BDL.ldb", "BDV.ldb"})
        EXPECT_FALSE(fs::exists(app + "/" + l) &&
                     (!bloqueosAntes[l] || fs::last_write_time(app + "/" + l) >= inicio))
            << "the start wrote " << l << " into the application folder, which is only read";
    ASSERT_NO_FATAL_FAILURE(Datos());
    // After the windows, no access is left taken that would count as another user.
    EXPECT_TRUE(principal::iBloqueos917::Actual().booConectarAccesoExclusivo())
        << "exclusive access refused on a single station after the edit windows\n"
        << pruebas::Avisos();
    // The exclusive access was taken only as a test; going back to shared leaves things as the
    // next start expects them. The recorder is then emptied, since that start must show no box at
    // all.
    principal::iBloqueos917::Actual().booConectarAccesoCompartido();
    Cajas();

    // Another day: the program starts again and presents at once: the code lists are
    // loaded by the start, not by the first edit window.
    Menu({"MnuDeclarante(0)", "MnuDec(3)"});
    EXPECT_FALSE(mdi->isVisible()) << "the program ends from its menu";
    // The old main window is destroyed before the next start creates its own, so two of them never
    // exist together.
    mdi.reset();
    ASSERT_NO_FATAL_FAILURE(Arrancar(false));
    ASSERT_NO_FATAL_FAILURE(Presentar("20"));

    // In Basque: the menu switches the language; the windows and the presentation again.
    Menu({"mnuIdioma(0)", "mnuIdEus(0)"});
    // The program's own answer is checked before the fixture's copy is changed; from here on the
    // pictures and the expected province name are Basque.
    ASSERT_EQ(mdi->strIdioma(), "E");
    idioma = "E";
    Foto(*mdi, "04_MDI");
    ASSERT_NO_FATAL_FAILURE(VentanasEnEuskera());
    ASSERT_NO_FATAL_FAILURE(Presentar("20"));

    // Nothing is left greyed, and the program ends cleanly from its menu.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && !w->isEnabled())
            << w->objectName().toStdString() << " is left disabled";
    Menu({"MnuDeclarante(0)", "MnuDec(3)"});
    EXPECT_FALSE(mdi->isVisible()) << "the program ends from its menu";
    EXPECT_FALSE(principal::VarGlobal::Global().gobjBDEscritura) << "the managers are released";
    mdi.reset();
    // Lets deletions still waiting in the event loop happen before the remaining top-level windows
    // are examined.
    QTest::qWait(20);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " is still open after the end";
    EXPECT_TRUE(Cajas().empty());
}
