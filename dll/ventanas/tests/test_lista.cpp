// The pick list and the start-up window, driven offscreen; every window of the library is
// also rendered to PNG in both languages under build/screens/.
#include "Definiciones.h"

#include "dll/ventanas/F_INICIO.h"
#include "dll/ventanas/F_LISTA.h"
#include "dll/ventanas/clsDefinicionPantalla.h"
#include "dll/ventanas/clsInterfazPantalla.h"

#include "plataforma/Twips.h"

#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <vector>

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

// Builds the collection the pick list expects: one inner collection per entry with the code and
// both descriptions under fixed keys. The outer key is derived from the code, so the codes of one
// list should differ.
Coleccion Lista(std::initializer_list<std::tuple<const char*, const char*, const char*>> entradas)
{
    Coleccion l;
    for (const auto& [c, d, e] : entradas) {
        auto i = plataforma::NuevaColeccion();
        i->Add(std::string(c), "CODIGO");
        i->Add(std::string(d), "DES_CAS");
        i->Add(std::string(e), "DES_EUS");
        l.Add(Variant(i), std::string("K_") + c);
    }
    return l;
}

// The codes are chosen so that each order looks different: 9, 10, 100 by number, 10, 100, 9 as
// text, and 9, 100, 10 by Spanish description.
Coleccion Paises()
{
    return Lista(
        {{"10", "Francia", "Frantzia"}, {"9", "Alemania", "Alemania"}, {"100", "Bélgica", "Belgika"}});
}

// Runs p_accion on the modal window once it is shown.
void AlMostrarse(std::function<void(ventanas::F_LISTA*)> p_accion)
{
    // Must be called before the modal window opens, because that call blocks until the window
    // closes. The zero timer fires once the window's own event loop runs, and by then the window
    // is among the visible top-level ones.
    QTimer::singleShot(0, [p_accion] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = dynamic_cast<ventanas::F_LISTA*>(w); l && l->isVisible()) {
                p_accion(l);
                return;
            }
    });
}

// Renders the widget into an image without needing a real screen, and returns the path so the
// caller can check the file.
std::string Captura(QWidget& w, const std::string& nombre)
{
    const std::string carpeta = std::string(KV_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(carpeta);
    const std::string ruta = carpeta + "/" + nombre + ".png";
    w.grab().toImage().save(QString::fromStdString(ruta));
    return ruta;
}

// No database here: the pick list gets its contents from the caller and the start-up window from
// its own fields, so a manager with nothing loaded is enough.
class Lista_ : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    ventanas::clsGestorPantallas pantallas;
};

// Reads the code column from top to bottom, which is the order the user sees. Every row must have
// an item in column 0.
QStringList Codigos(QTableWidget* g)
{
    QStringList c;
    for (int r = 0; r < g->rowCount(); ++r)
        c << g->item(r, 0)->text();
    return c;
}

} // namespace

TEST_F(Lista_, OpensSortedByCodeAndSortsByDescription)
{
    // The window only keeps a pointer to the list, so the list is declared first and outlives it.
    Coleccion l = Paises();
    ventanas::F_LISTA v;
    v.Lista = &l;
    v.show();
    // Numeric codes sort by value; sorted as text, 9 would come last.
    EXPECT_EQ(Codigos(v.grdLista()), (QStringList{"9", "10", "100"}));
    EXPECT_EQ(v.windowTitle(), " Keltoriako Kontseilua");
    v.findChild<QRadioButton*>("opt(1)")->click();
    // Alemania, Bélgica, Francia: the second option button sorts again by description at once.
    EXPECT_EQ(Codigos(v.grdLista()), (QStringList{"9", "100", "10"}));
    EXPECT_EQ(v.grdLista()->columnWidth(1), plataforma::TwipsAPixeles(3500));
}

TEST_F(Lista_, EnterAcceptsTheSelectedRow)
{
    Coleccion l = Paises();
    std::string codigo, descripcion;
    AlMostrarse([](ventanas::F_LISTA* v) {
        // Row 1 counted from 0 is the second in code order 9, 10, 100, so code 10 is expected. The
        // key goes to the window and not to the grid, so Enter has to work wherever the focus is.
        v->grdLista()->setCurrentCell(1, 0);
        QTest::keyClick(v, Qt::Key_Return);
    });
    EXPECT_TRUE(pantallas.booDesplegarListaDescripciones(l, "C", codigo, descripcion, ""));
    EXPECT_EQ(codigo, "10");
    EXPECT_EQ(descripcion, "Francia");
}

TEST_F(Lista_, DoubleClickAcceptsThatRowInBasque)
{
    Coleccion l = Paises();
    std::string codigo, descripcion;
    AlMostrarse([](ventanas::F_LISTA* v) {
        EXPECT_EQ(v->findChild<QPushButton*>("cmd(0)")->text(), "&Onartu");
        auto* g = v->grdLista();
        // visualRect gives viewport coordinates, and the viewport is the widget that receives the
        // mouse in an item view, so the clicks are sent there.
        const QRect r = g->visualRect(g->model()->index(2, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    });
    // With "E" the description comes from DES_EUS: row 2 is code 100, Belgika.
    EXPECT_TRUE(pantallas.booDesplegarListaDescripciones(l, "E", codigo, descripcion));
    EXPECT_EQ(codigo, "100");
    EXPECT_EQ(descripcion, "Belgika");
}

// Keys on the grid, as a user moves through a long list: PgDn goes down a page, Home and End
// to the first and last row, and Enter picks the row the keys reached.
TEST_F(Lista_, HomeAndEndReachTheFirstAndLastRowThatEnterPicks)
{
    Coleccion l;
    for (int i = 1; i <= 40; ++i) {
        auto e = plataforma::NuevaColeccion();
        e->Add(std::to_string(i), "CODIGO");
        e->Add("Clave " + std::to_string(i), "DES_CAS");
        e->Add("Gakoa " + std::to_string(i), "DES_EUS");
        l.Add(Variant(e), "K_" + std::to_string(i));
    }
    struct Caso {
        std::vector<Qt::Key> teclas;
        const char* codigo;
    };
    // A plain QTableWidget moves along the row on Home and End and needs Ctrl to change row, so
    // these cases fail if the window stops handling the keys itself. The third goes 40, 39, 1, 2
    // and so picks code 2.
    const Caso casos[] = {{{Qt::Key_PageDown, Qt::Key_Home}, "1"},
                          {{Qt::Key_End}, "40"},
                          {{Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_Down}, "2"},
                          {{Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_End}, "40"}};
    for (const char* idioma : {"C", "E"})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(idioma) + " " + c.codigo);
            std::string codigo, descripcion;
            // Capturing the case by reference is fine because the modal call below returns before
            // the loop moves on.
            AlMostrarse([&c](ventanas::F_LISTA* v) {
                QWidget* g = v->grdLista();
                g->setFocus();
                for (Qt::Key t : c.teclas)
                    QTest::keyClick(g, t);
                // Here Enter goes to the grid, which has the focus; the table must not swallow it
                // before the window can accept the row.
                QTest::keyClick(g, Qt::Key_Return);
            });
            EXPECT_TRUE(pantallas.booDesplegarListaDescripciones(l, idioma, codigo, descripcion));
            EXPECT_EQ(codigo, c.codigo);
            EXPECT_EQ(descripcion, std::string(idioma[0] == 'E' ? "Gakoa " : "Clave ") + c.codigo);
        }
}

TEST_F(Lista_, CancelAndEscapeGiveNothing)
{
    Coleccion l = Paises();
    for (bool escape : {false, true}) {
        // Filled beforehand, to show that a cancelled list overwrites both results instead of
        // leaving the caller's old values.
        std::string codigo = "x", descripcion = "y";
        AlMostrarse([escape](ventanas::F_LISTA* v) {
            if (escape)
                QTest::keyClick(v, Qt::Key_Escape);
            else
                v->findChild<QPushButton*>("cmd(1)")->click();
        });
        EXPECT_FALSE(pantallas.booDesplegarListaDescripciones(l, "C", codigo, descripcion));
        EXPECT_EQ(codigo, "");
        EXPECT_EQ(descripcion, "");
    }
}

// The language code is compared with its case, so "e" falls back to Castilian. An empty list still
// shows one row, as the main grid does, but the grid and the accept button are disabled so that
// this row cannot be picked.
TEST_F(Lista_, LowerCaseBasqueCodeGivesCastilianAndAnEmptyListCannotBeAccepted)
{
    Coleccion vacia;
    ventanas::F_LISTA v;
    v.strIdioma = "e";
    v.Lista = &vacia;
    v.show();
    EXPECT_EQ(v.findChild<QPushButton*>("cmd(0)")->text(), "&Aceptar");
    EXPECT_FALSE(v.findChild<QPushButton*>("cmd(0)")->isEnabled());
    EXPECT_FALSE(v.grdLista()->isEnabled());
    EXPECT_EQ(v.grdLista()->rowCount(), 1);
}

// A wider window passes the extra width on to the description column, which grows beyond its usual
// 3500 twips. With sorting off the option buttons are hidden, though their texts are still set.
TEST_F(Lista_, WidthAndOptionsFollowTheCaller)
{
    Coleccion l = Lista({{"1", "UNA DESCRIPCIÓN MUY LARGA QUE NO CABE EN LA COLUMNA DE SIEMPRE", "X"}});
    ventanas::F_LISTA v;
    v.Lista = &l;
    v.lngAncho = 8000;
    v.booOrdenable = false;
    v.strDescripcionOption1 = "Por clave";
    v.show();
    EXPECT_EQ(v.width(), plataforma::TwipsAPixeles(8000));
    EXPECT_GT(v.grdLista()->columnWidth(1), plataforma::TwipsAPixeles(3500));
    EXPECT_FALSE(v.findChild<QRadioButton*>("opt(0)")->isVisible());
    EXPECT_EQ(v.findChild<QRadioButton*>("opt(0)")->text(), "Por clave");
    // The button keeps its distance from the right edge: in the 5460 twip design it ends at 4185 +
    // 1155 = 5340, leaving 120 twips. The final 1 is there because QRect::right() is left + width
    // - 1.
    const QRect boton = v.findChild<QPushButton*>("cmd(1)")->geometry();
    EXPECT_EQ(v.width() - boton.right(),
              plataforma::TwipsAPixeles(5460) - plataforma::TwipsAPixeles(4185 + 1155) + 1);
}

TEST_F(Lista_, StartUpWindowShowsItsTextsAndMessages)
{
    std::unique_ptr<ventanas::F_INICIO> inicio;
    // The manager creates the window and hands it over; the caller's unique_ptr owns it from here.
    pantallas.ObtenerPantallaInicio(inicio);
    ASSERT_TRUE(inicio);
    EXPECT_EQ(inicio->strCaption, "Keltoriako Kontseilua");
    inicio->strAplicacion = "Modelo 917";
    inicio->show();
    // The window adds a line break to the application's name and " ..." to every message, without
    // looking at how the text ends. A message that already closes with dots therefore shows them
    // twice.
    EXPECT_EQ(inicio->strAplicacionMostrada(), "Modelo 917\r\n");
    EXPECT_EQ(inicio->strMensajeMostrado(), "Iniciando Aplicación ...");
    inicio->strMensaje("Abriendo base de datos de lectura ...");
    EXPECT_EQ(inicio->strMensajeMostrado(), "Abriendo base de datos de lectura ... ...");
    inicio->strMensaje("");
    EXPECT_EQ(inicio->strMensajeMostrado(), " ...");
    // Descargar takes the window off the screen but does not destroy it, so it can still be asked
    // about its state.
    inicio->Descargar();
    EXPECT_FALSE(inicio->isVisible());
}

// Goes through a screen's usual order for each language: formats into the controls, then captions,
// then the instance's values, and only then show and capture. It uses the database fixture because
// the first three steps need loaded definitions.
TEST_F(Pantallas, EveryWindowRendersToPngInBothLanguages)
{
    ASSERT_TRUE(Cargar());
    for (const char* idioma : {"C", "E"}) {
        const std::string sufijo = std::string("_") + (idioma[0] == 'E' ? "eus" : "cas");
        // A new window for each language, so nothing from the first pass can show in the second
        // picture; the file suffix keeps the pictures apart as well.
        VentanaPrueba v;
        pantallas.InicializarInterfaz(&v, objetos, "F_PRUEBA", idioma);
        pantallas.Definiciones()
            ->Item("F_PRUEBA")
            .Como<ventanas::clsDefinicionPantalla>()
            ->booInicializarPantalla(&v, idioma, false);
        auto ficha = plataforma::NuevaColeccion();
        objetos.booCrearObjeto("FICHA", *ficha);
        objetos.AsignarValor("FICHA", "NOMBRE", std::string("ÑANDÚ"), *ficha);
        objetos.AsignarValor("FICHA", "IMPORTE", *plataforma::Currency::desdeTexto("1234.5"), *ficha);
        objetos.AsignarValor("FICHA", "FECHA", std::string("31/12/2004"), *ficha);
        // 7 is the item data of the combo's third entry, not its position.
        objetos.AsignarValor("FICHA", "CLAVE", 7, *ficha);
        Coleccion valores;
        valores.Add(Variant(ficha), "FICHA");
        pantallas.Interfaces()
            ->Item("F_PRUEBA")
            .Como<ventanas::clsInterfazPantalla>()
            ->booMEM_PAN(&v, valores, objetos, idioma);
        v.resize(420, 380);
        v.show();
        // file_size throws when the file does not exist, so a picture that was not written fails
        // the test too.
        EXPECT_TRUE(std::filesystem::file_size(Captura(v, "F_PRUEBA" + sufijo)) > 0);

        Coleccion l = Lista({{"DE", "Alemania", "Alemania"},
                             {"FR", "Francia", "Frantzia"},
                             {"BE", "Bélgica", "Belgika"},
                             {"PT", "Portugal", "Portugal"}});
        ventanas::F_LISTA lista;
        lista.strIdioma = idioma;
        lista.strTitulo = idioma[0] == 'E' ? "Herrialdeak" : "Países";
        lista.Lista = &l;
        lista.show();
        Captura(lista, "F_LISTA" + sufijo);

        ventanas::F_INICIO inicio;
        inicio.strAplicacion = idioma[0] == 'E' ? "917 eredua\r\nEraketa barnekomunitarioak"
                                                : "Modelo 917\r\nOperaciones intracomunitarias";
        inicio.strEjercicio = idioma[0] == 'E' ? "2003 ekitaldia" : "Ejercicio 2003";
        inicio.show();
        // Sent after show(), as an application does while it starts, so the picture holds this
        // message and not the initial one.
        inicio.strMensaje(idioma[0] == 'E' ? "Datu-basea irekitzen" : "Abriendo base de datos de lectura");
        Captura(inicio, "F_INICIO" + sufijo);
    }
    // Checked once at the end: the recorder was last cleared in Cargar, so a box from either
    // language fails here.
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
}
