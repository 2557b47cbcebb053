// The wizard's windows offscreen: a scripted run through the four steps with the clicks a
// user makes, the custom-field dialog and the text window, each step rendered to PNG in
// Castilian and in Basque under build/screens/.
#include "Ayuda.h"

#include "dll/entrega/F_MOSTRAR.h"
#include "dll/ingesta/F_IMPORTAR.h"
#include "dll/ingesta/F_MOD_CAMPO.h"

#include "plataforma/Ini.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace prueba;
using ingesta::F_IMPORTAR;

namespace
{
void Guardar(QWidget& w, const std::string& nombre)
{
    EXPECT_TRUE(pruebas::GuardarPantalla(w, nombre, 0));
}

// Suffix of a picture's file name: "C" gives "cas" and any other letter "eus". Each test runs once
// per language, so without the suffix the Basque pictures would replace the Castilian ones.
std::string Idioma(const std::string& i)
{
    return i == "C" ? "cas" : "eus";
}

// Runs each test once per language letter, with its own `gestor` and `host`. The constructor
// leaves the manager initialised, with a format, one existing declarant to choose and the test
// host that records what is imported.
class Ventanas : public pruebas::ConCarpeta, public ::testing::WithParamInterface<std::string>
{
  protected:
    // Qt widgets cannot be built before an application object exists, so one is started for the
    // whole suite and ended after its last test.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }

    Ventanas()
    {
        setenv("KTB_DATOS", m_dir.c_str(), 1);
        // The printer list is shared by the whole process. The text window is expected to show
        // "Oficina" whatever the machine has installed, and the destructor takes the list away so
        // that it does not leak into other suites.
        plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Oficina"}, "Oficina"});
        gestor.StrFicheroINI(Ruta("TR917_2003.INI"));
        gestor.strIdioma(GetParam());
        gestor.strNotaPaso2(GetParam() == "C"
                                ? "Las operaciones de declaraciones presentadas no se sustituyen."
                                : "Aurkeztutako aitorpenen eragiketak ez dira ordezten.");
        // The constructor checks with EXPECT because googletest's ASSERT macros return from the
        // function, which a constructor does not allow. After a failure here the test body still
        // runs.
        EXPECT_TRUE(gestor.booInicializar(CrearBDL(Ruta("TR917_BDL.mdb"))));
        std::string aviso;
        EXPECT_TRUE(
            gestor.booAgregarFormato("QOT2002", Datos("F_IMP.TXT"), "Modelo 917 - 2004", false, aviso));
        auto lista = plataforma::NuevaColeccion();
        auto fila = plataforma::NuevaColeccion();
        fila->Add(std::string("B44444444"), "K_28");
        fila->Add(std::string("B44444444 - EXISTENTE - 2004 1T"), "NOMBRE_LISTA_IMP");
        lista->Add(fila);
        gestor.booAgregarListaCOL(lista, "LST_DECLARANTES");
        gestor.objAppImportacion(host);
    }
    ~Ventanas() override { plataforma::EstablecerImpresorasDePrueba(std::nullopt); }

    // Two declarants, four operations and "HOLA", which is no record. The scripted run depends on
    // these lines: of the four operations two come out correct, one with errors and one rejected.
    // A line added or removed here changes those counts and the number of records imported.
    std::string Fichero()
    {
        const std::vector<std::string> lineas = {
            Declarante("B11111111", 2004, "1T", "Ñandú S.A."),
            Operacion("B11111111", "FR", "FR12345678901", "Société Générale", "E", 12345),
            Operacion("B11111111", "XX", "XX1", "País raro", "E", 10),
            Operacion("B11111111", "DE", "DE123456789", "Base cero", "E", 0),
            "HOLA",
            Declarante("B33333333", 2004, "2T", "Çà et là"),
            Operacion("B33333333", "IT", "IT123", "Último", "A", 99),
        };
        std::string texto;
        for (const auto& l : lineas)
            texto += l + "\r\n";
        // Written in the ANSI code page with CR LF line ends, so that names such as "Çà et là"
        // have to be converted when the file is read. A character the code page lacks would become
        // '?'.
        return Crear("ops.txt", plataforma::Utf8AAnsi(texto, '?'));
    }

    ingesta::clsGesImportacion gestor;
    std::shared_ptr<HostPrueba> host = std::make_shared<HostPrueba>();
};
} // namespace

TEST_P(Ventanas, UnaImportacionGuionizadaRecorreLosCuatroPasos)
{
    host->existentes = {"B33333333"};
    F_IMPORTAR w(gestor);
    // Takes the place of the file dialog, which would wait for a user. The file is created at the
    // moment the search button is clicked.
    w.fnElegirFichero = [this](const std::string&) { return Fichero(); };
    QTest::mouseClick(w.findChild<QPushButton*>("cmdBuscar"), Qt::LeftButton);
    EXPECT_FALSE(w.txt0()->text().isEmpty());
    // A click toggles a box, so it is sent just to the boxes not yet ticked. Clicking them blindly
    // would untick those that start ticked.
    for (int n = 0; n < 3; ++n)
        if (!w.chkDatos(n)->isChecked())
            QTest::mouseClick(w.chkDatos(n), Qt::LeftButton);
    EXPECT_FALSE(w.cboDatos(1)->isEnabled());
    EXPECT_EQ(w.grdFormatos()->rowCount(), 19);
    Guardar(w, "F_IMPORTAR_paso1_" + Idioma(GetParam()));

    QTest::mouseClick(w.cmd(1), Qt::LeftButton);
    ASSERT_EQ(w.intPaso(), 1);
    EXPECT_EQ(w.findChild<QLabel*>("lblProcesados(1)")->text(), "4");
    EXPECT_EQ(w.findChild<QLabel*>("lblCorrectos(1)")->text(), "2");
    EXPECT_EQ(w.findChild<QLabel*>("lblErroneos(1)")->text(), "1");
    EXPECT_EQ(w.findChild<QLabel*>("lblRechazados(1)")->text(), "1");
    // Label 99 holds the total of rejected lines: the one rejected operation and "HOLA", which
    // belongs to no entity, make 2.
    EXPECT_EQ(w.findChild<QLabel*>("lblRechazados(99)")->text(), "2");
    EXPECT_TRUE(w.cmd(3)->isEnabled());
    EXPECT_TRUE(w.cmd(4)->isEnabled());
    EXPECT_EQ(w.findChild<QTableWidget*>("GrdEntidad(1)")->rowCount(), 3);
    Guardar(w, "F_IMPORTAR_paso2_" + Idioma(GetParam()));

    QTest::mouseClick(w.cmd(1), Qt::LeftButton);
    ASSERT_EQ(w.intPaso(), 2);
    EXPECT_TRUE(w.opt(1)->isEnabled());
    // No option chosen: the step check refuses to go on.
    QTest::mouseClick(w.cmd(1), Qt::LeftButton);
    EXPECT_EQ(w.intPaso(), 2);
    w.opt(1)->setChecked(true);
    Guardar(w, "F_IMPORTAR_paso3_" + Idioma(GetParam()));

    QTest::mouseClick(w.cmd(1), Qt::LeftButton);
    ASSERT_EQ(w.intPaso(), 3);
    // The two declarants and three of the four operations: the one with errors goes in, the
    // rejected one does not, so 2 + 3 = 5.
    ASSERT_EQ(host->importados.size(), 5u);
    EXPECT_TRUE(host->importados[1].reemplazar);
    EXPECT_FALSE(w.cmd(1)->isEnabled());
    EXPECT_TRUE(w.cmd(2)->isEnabled());
    Guardar(w, "F_IMPORTAR_paso4_" + Idioma(GetParam()));
    QTest::mouseClick(w.cmd(2), Qt::LeftButton);
    EXPECT_FALSE(w.booActivo());
}

// What the first step says for each combination of ticked entities: the declaration is chosen
// on the declarants' row, only while the declarants are not imported; the rows of the
// operations and rectifications, which hang from a declaration, offer no chooser.
TEST_P(Ventanas, ElPaso0PideLaDeclaracionSoloSiNoSeImportanLosDeclarantes)
{
    const std::string eleccion = GetParam() == "C"
                                     ? "Declaración a la que se añaden las operaciones y rectificaciones:"
                                     : "Eragiketak eta zuzenketak zein aitorpenari gehitzen zaizkion:";
    const std::string ninguna = gestor.objGestorMensajes().strMensaje("M_SELECCIONAR_ENTIDAD");
    struct Caso {
        bool declarantes, operaciones, rectificaciones, elegida;
        const std::string* mensaje; // null: the step goes on
    };
    // The rows with declarants ticked go on with nothing chosen. The last two tick no entity and
    // get that complaint even when a declaration has been chosen, so the choice does not make up
    // for the missing tick.
    const Caso casos[] = {
        {true, true, true, false, nullptr},     {true, true, false, false, nullptr},
        {true, false, true, false, nullptr},    {true, false, false, false, nullptr},
        {false, true, false, false, &eleccion}, {false, false, true, false, &eleccion},
        {false, true, true, false, &eleccion},  {false, true, true, true, nullptr},
        {false, true, false, true, nullptr},    {false, false, false, false, &ninguna},
        {false, false, false, true, &ninguna},
    };
    for (const auto& c : casos) {
        // Names the failing row by its four flags: only the operations, the rectifications and the
        // choice set reads "0111".
        const std::string donde = std::to_string(c.declarantes) + std::to_string(c.operaciones) +
                                  std::to_string(c.rectificaciones) + std::to_string(c.elegida);
        F_IMPORTAR w(gestor);
        w.fnElegirFichero = [this](const std::string&) { return Fichero(); };
        QTest::mouseClick(w.findChild<QPushButton*>("cmdBuscar"), Qt::LeftButton);
        const auto etiqueta = [&w](int n) { return w.findChild<QLabel*>(QString("lblDatos(%1)").arg(n)); };
        const bool marcas[] = {c.declarantes, c.operaciones, c.rectificaciones};
        for (int n = 0; n < 3; ++n)
            if (w.chkDatos(n)->isChecked() != marcas[n])
                QTest::mouseClick(w.chkDatos(n), Qt::LeftButton);
        EXPECT_FALSE(etiqueta(0)->isHidden()) << donde;
        EXPECT_EQ(etiqueta(0)->isEnabled(), !c.declarantes) << donde;
        EXPECT_EQ(w.cboDatos(0)->isEnabled(), !c.declarantes) << donde;
        EXPECT_EQ(etiqueta(0)->text().toStdString(), eleccion) << donde;
        for (int n = 1; n < 3; ++n) {
            // `isHidden` looks at the widget's own flag, so the check holds whether or not the
            // window is on screen.
            EXPECT_TRUE(etiqueta(n)->isHidden()) << donde << " " << n;
            EXPECT_TRUE(w.cboDatos(n)->isHidden()) << donde << " " << n;
        }
        if (c.elegida) {
            // `setCurrentIndex` does not emit `activated`, which Qt keeps for a choice made by the
            // user, so the signal is sent by hand.
            w.cboDatos(0)->setCurrentIndex(0);
            emit w.cboDatos(0)->activated(0);
        }
        if (!c.declarantes && c.operaciones && c.rectificaciones && c.elegida)
            Guardar(w, "F_IMPORTAR_paso1_existente_" + Idioma(GetParam()));
        // The recorder keeps the message boxes raised so far. It is emptied right before the click
        // so that the count below belongs to this row alone.
        plataforma::Grabador().Limpiar();
        QTest::mouseClick(w.cmd(1), Qt::LeftButton);
        const auto& avisos = plataforma::Grabador().Avisos();
        if (c.mensaje) {
            EXPECT_EQ(w.intPaso(), 0) << donde;
            ASSERT_EQ(avisos.size(), 1u) << donde;
            EXPECT_EQ(avisos[0].texto, *c.mensaje) << donde;
        } else {
            EXPECT_EQ(w.intPaso(), 1) << donde;
            EXPECT_TRUE(avisos.empty()) << donde << ": " << (avisos.empty() ? "" : avisos[0].texto);
        }
    }
}

TEST_P(Ventanas, ElPaso0NoSeDejaSinFichero)
{
    // The path is held both in the text box and in the wizard behind the window. Both are emptied,
    // since a path left in either could let the step go on.
    F_IMPORTAR w(gestor);
    w.txt0()->clear();
    w.Asistente().strFichero("");
    plataforma::Grabador().Limpiar();
    QTest::mouseClick(w.cmd(1), Qt::LeftButton);
    EXPECT_EQ(w.intPaso(), 0);
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
              gestor.objGestorMensajes().strMensaje("M_ERROR_FALTA_FICHERO"));
}

TEST_P(Ventanas, VentanaDeTextoMuestraElLogYLoImprime)
{
    entrega::F_MOSTRAR w;
    // The file, the heading, the title and the style are all given before `Cargar`. The text must
    // then begin with the heading, and "Ñandú" must come through although the file is in ANSI.
    w.strFichero =
        Crear("log.txt", plataforma::Utf8AAnsi("      1  HOLA\r\n \r\n          * Ñandú\r\n", '?'));
    w.AddMensaje(GetParam() == "C" ? "Registros rechazados" : "Baztertutako erregistroak");
    w.strTitulo = gestor.objGestorMensajes().strMensaje("M_REGISTROS_RECHAZADOS");
    w.EstiloTexto();
    w.Cargar();
    EXPECT_TRUE(w.txtMensajes()->toPlainText().startsWith(w.colMensajes[0].c_str()));
    EXPECT_TRUE(w.txtMensajes()->toPlainText().contains("Ñandú"));
    EXPECT_EQ(w.cboImpresoras()->currentText(), "Oficina");
    Guardar(w, "F_MOSTRAR_" + Idioma(GetParam()));
}

TEST_P(Ventanas, DialogoDeCampoPersonalizado)
{
    // The custom format of this test is the fixed one copied into a custom file.
    tramas::clsFPFichero fp;
    tramas::clsProcesadorFicheros proc;
    ASSERT_TRUE(proc.booFormatos_Cargar(Datos("F_IMP.TXT")));
    ASSERT_TRUE(fp.booImportarFormato(proc, nullptr));
    fp.colFormatos()
        ->Item(std::string_view("2"))
        .Como<tramas::clsFPFormato>()
        ->colCampos()
        ->Item(std::string_view("NOMBRE"))
        .Como<tramas::clsFPCampo>()
        ->strDescripcionEUS("Izena");
    // The format file has to be on disk before `g` is initialised, since `g` receives just its
    // path. The fixture's own manager has no custom format file, hence a second one.
    ASSERT_TRUE(fp.booGuardar(Ruta("formatos.ini")));
    ingesta::clsGesImportacion g;
    g.strIdioma(GetParam());
    g.strFicheroFormatoPersonalizado(Ruta("formatos.ini"));
    ASSERT_TRUE(g.booInicializar(CrearBDL(Ruta("bdl2.mdb"))));
    ingesta::F_MOD_CAMPO d(g);
    d.strEntidad = GetParam() == "C" ? "Operación" : "Eragiketa"; // as the wizard hands it
    d.strFormato = "2";
    d.strCampo = "NOMBRE";
    d.Cargar();
    EXPECT_EQ(d.txt(1)->text(), "20");
    Guardar(d, "F_MOD_CAMPO_" + Idioma(GetParam()));
    plataforma::Grabador().Limpiar();
    // The field is 20 long and 21 is over the maximum. `Aceptar` raises one message and leaves
    // `booAceptar` false, and the same dialog can then be corrected and accepted.
    d.txt(1)->setText("21");
    d.Aceptar();
    EXPECT_FALSE(d.booAceptar);
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
              g.objGestorMensajes().strMensaje("M_ERROR_LONGITUD_MAXIMA"));
    d.txt(0)->setText("30");
    d.txt(1)->setText("15");
    d.Aceptar();
    EXPECT_TRUE(d.booAceptar);
    // A second object reads the file from disk, so the position 30 and the length 15 compared
    // below are what `Aceptar` saved, not what the dialog holds in memory.
    tramas::clsFPFichero leido;
    ASSERT_TRUE(leido.booCargar(Ruta("formatos.ini")));
    const auto campo = leido.colFormatos()
                           ->Item(std::string_view("2"))
                           .Como<tramas::clsFPFormato>()
                           ->colCampos()
                           ->Item(std::string_view("NOMBRE"))
                           .Como<tramas::clsFPCampo>();
    EXPECT_EQ(campo->lngPosicionInicial(), 30);
    EXPECT_EQ(campo->lnglongitud(), 15);
}

// googletest pairs the suite with its values when the tests are registered at start-up, so the
// tests written below this line also run in both languages.
INSTANTIATE_TEST_SUITE_P(Idiomas, Ventanas, ::testing::Values("C", "E"));

TEST_P(Ventanas, MostrarVentanaVuelveCuandoSeCierraYPreguntaSobreElla)
{
    // A value that no button has, so a question that was never asked shows up in the check below.
    int respuesta = -1;
    // The user answers once the window is up and then leaves it.
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<F_IMPORTAR*>(w); f && f->isVisible()) {
                // `MostrarVentana` returns only when the window closes, so the clicks must come
                // from this timer, inside the window's event loop. It is stopped before asking,
                // because a question that runs the event loop could bring the handler in again.
                reloj.stop();
                plataforma::Grabador().Responder(plataforma::vbNo);
                respuesta = gestor.PreguntaSiNo("¿Seguro?");
                f->cmd(2)->click();
            }
    });
    reloj.start(20);
    gestor.MostrarVentana();
    EXPECT_EQ(respuesta, plataforma::vbNo);
    // With the window closed there is nothing to ask over, and the answer is 0 instead of a
    // button.
    EXPECT_EQ(gestor.PreguntaSiNo("¿Seguro?"), 0);
}

TEST_P(Ventanas, LosAnchosDeLaRejillaDeFormatosSeRecuerdanEnTwips)
{
    {
        F_IMPORTAR w(gestor);
        w.grdFormatos()->setColumnWidth(2, 100);
        w.cmd(2)->click();
    }
    // The INI counts columns from 1 and widths in twips, 15 to the pixel at 96 dots per inch:
    // column 2 at 100 pixels is stored as "COLWIDTH 3" with 100 × 15 = 1500.
    EXPECT_EQ(plataforma::GetPrivateProfileString("Formatos", "COLWIDTH 3", "", 256, Ruta("TR917_2003.INI")),
              "1500");
    // A width that is no number must not spoil the others: column 0 comes up with width 0, while
    // column 2 gets back its 1500 / 15 = 100 pixels.
    plataforma::WritePrivateProfileString("Formatos", "COLWIDTH 1", "ancho", Ruta("TR917_2003.INI"));
    F_IMPORTAR w(gestor);
    EXPECT_EQ(w.grdFormatos()->columnWidth(2), 100);
    EXPECT_EQ(w.grdFormatos()->columnWidth(0), 0);
}

// The window shows a run's progress a few times a second, not every few hundred records: the
// passes of its event loop during each run are bounded by the run's own length in time, and the
// counters end at their final values.
TEST_P(Ventanas, ElProgresoSeMuestraUnasVecesPorSegundoYTerminaEnLasCuentasFinales)
{
    constexpr int kOperaciones = 5000;
    std::string texto = Declarante("B11111111", 2004, "1T", "Ñandú S.A.") + "\r\n";
    for (int i = 0; i < kOperaciones; ++i)
        texto += Operacion("B11111111", "FR", "FR12345678901", "Société " + std::to_string(i), "E", 100 + i) +
                 "\r\n";
    texto += "HOLA\r\n";
    const std::string fichero = Crear("muchas.txt", plataforma::Utf8AAnsi(texto, '?'));
    F_IMPORTAR w(gestor);
    w.fnElegirFichero = [&](const std::string&) { return fichero; };
    QTest::mouseClick(w.findChild<QPushButton*>("cmdBuscar"), Qt::LeftButton);
    for (int n = 0; n < 3; ++n)
        if (!w.chkDatos(n)->isChecked())
            QTest::mouseClick(w.chkDatos(n), Qt::LeftButton);

    // A timer of no interval fires once at every pass of the event loop.
    long pasadas = 0;
    QTimer contador;
    QObject::connect(&contador, &QTimer::timeout, [&] { ++pasadas; });
    contador.start(0);
    // The click returns when the step's run is over, so the time and the passes cover the same
    // stretch. A step of 1000 ms may make 1000 / 250 + 4 = 8 passes, and one under 250 ms may make
    // 4, however many records it handles.
    const auto paso = [&](int destino) {
        pasadas = 0;
        QElapsedTimer reloj;
        reloj.start();
        QTest::mouseClick(w.cmd(1), Qt::LeftButton);
        const qint64 ms = reloj.elapsed();
        EXPECT_EQ(w.intPaso(), destino);
        EXPECT_LE(pasadas, ms / 250 + 4) << "step " << destino << " took " << ms << " ms";
    };
    paso(1);
    EXPECT_EQ(w.findChild<QLabel*>("lblProcesados(1)")->text(), QString::number(kOperaciones));
    EXPECT_EQ(w.findChild<QLabel*>("lblCorrectos(1)")->text(), QString::number(kOperaciones));
    EXPECT_EQ(w.findChild<QLabel*>("lblProcesados(0)")->text(), "1");
    EXPECT_EQ(w.findChild<QLabel*>("lblRechazados(99)")->text(), "1");
    paso(2);
    w.opt(0)->setChecked(true);
    paso(3);
    contador.stop();
    // The 5000 operations and their declarant. The host starts empty because googletest builds a
    // new fixture for each test.
    EXPECT_EQ(host->importados.size(), static_cast<size_t>(kOperaciones + 1));
}

// The progress boxes of both passes show their whole titles beside the title bar's buttons, and
// can be reached on an 800 × 600 screen, in either language.
TEST_P(Ventanas, LasCajasDeProgresoMuestranSuTituloEntero)
{
    F_IMPORTAR w(gestor);
    w.fnElegirFichero = [this](const std::string&) { return Fichero(); };
    QTest::mouseClick(w.findChild<QPushButton*>("cmdBuscar"), Qt::LeftButton);
    for (int n = 0; n < 3; ++n)
        if (!w.chkDatos(n)->isChecked())
            QTest::mouseClick(w.chkDatos(n), Qt::LeftButton);
    std::vector<std::string> titulos;
    // Looks at every pass of the event loop, and acts at the first one inside the step's run,
    // while its box is up.
    QTimer vigia;
    std::string nombre;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* avance = w.findChild<QProgressDialog*>();
        if (!avance || nombre.empty())
            return;
        // Taking the name also empties it, so later passes of the same run return early and each
        // watched step adds exactly one title.
        const std::string este = std::exchange(nombre, std::string());
        titulos.push_back(avance->windowTitle().toStdString());
        QFont letra = QApplication::font();
        letra.setBold(true);
        // The title is measured in bold and 120 pixels are added for the title bar's buttons: a
        // title 140 pixels wide needs a box of at least 260.
        EXPECT_GE(avance->width(), QFontMetrics(letra).horizontalAdvance(avance->windowTitle()) + 120)
            << avance->windowTitle().toStdString();
        // A `QProgressDialog` shows itself only when the work is expected to last, so in a short
        // run it has to be shown by hand before it is examined.
        avance->show();
        EXPECT_EQ(pruebas::strEnPantallaPequena(*avance, este), "") << este;
    });
    vigia.start(0);
    const auto mirar = [&](const std::string& n) { nombre = n; };
    mirar("F_IMPORTAR_progreso_comprobar_" + Idioma(GetParam()));
    QTest::mouseClick(w.cmd(1), Qt::LeftButton);
    ASSERT_EQ(w.intPaso(), 1);
    // This click is not preceded by `mirar`, so `nombre` is empty and the timer ignores it. The
    // two titles are therefore those of the check and of the import, in that order.
    QTest::mouseClick(w.cmd(1), Qt::LeftButton);
    ASSERT_EQ(w.intPaso(), 2);
    w.opt(1)->setChecked(true);
    mirar("F_IMPORTAR_progreso_guardar_" + Idioma(GetParam()));
    QTest::mouseClick(w.cmd(1), Qt::LeftButton);
    ASSERT_EQ(w.intPaso(), 3);
    vigia.stop();
    ASSERT_EQ(titulos.size(), 2u);
    EXPECT_EQ(titulos[1], GetParam() == "C" ? "Importando datos..." : "Datuak inportatzen...");
}
