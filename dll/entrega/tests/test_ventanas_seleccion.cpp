// The list wrapper over the Qt list control, and every window of the selection road drawn in
// Castilian and in Basque under build/screens/ for people to look at.
#include "EntornoGestor.h"

#include "dll/entrega/ControlListaQt.h"
#include "dll/entrega/F_IMPRESORA.h"
#include "dll/entrega/F_KELTONET.h"
#include "dll/entrega/F_ORDEN.h"
#include "dll/entrega/F_SELECCION.h"
#include "dll/entrega/clsListView.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace prueba
{

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

// Makes one list row. Values go in the order in which the columns were added, and a hidden column
// takes up a value too.
Coleccion Fila(std::initializer_list<const char*> valores)
{
    Coleccion c;
    for (const char* v : valores)
        c.Add(Variant(v));
    return c;
}

} // namespace

// Tests here work at three levels: the list wrapper on a bare control, each window filled by its
// own class without a modal loop, and the manager opening the real window and waiting for it.
// Folder, settings and loaded data come from the base fixture.
class VentanasSeleccion : public EntornoGestor
{
  protected:
    // A picture that cannot be saved is reported but does not stop the test. Callers put the
    // language in the name so that one pass does not overwrite the pictures of the other.
    void Guardar(QWidget& w, const std::string& nombre)
    {
        EXPECT_TRUE(pruebas::GuardarPantalla(w, nombre, 30));
    }
};

// Uses one hidden and two visible columns to fix how column numbers, cell values and header
// alignment relate.
TEST_F(VentanasSeleccion, TheWrapperSkipsHiddenColumnsAndKeepsTheFirstHeaderLeftAligned)
{
    entrega::ControlListaQt control;
    control.setObjectName("lstPrueba");
    entrega::clsListView lista;
    // No settings file has been given, so Conectar derives its name from the control's object
    // name, which therefore has to be set first. The last argument turns sorting by header click
    // on or off.
    lista.Conectar(&control, true, false);
    EXPECT_EQ(lista.strFicheroConfiguracion,
              plataforma::UnirRuta(plataforma::CarpetaDatos("KV03_Entrega"), "lstPrueba.INI"));
    EXPECT_TRUE(lista.booAgregarColumna("oculta", -1, 1, false));
    EXPECT_TRUE(lista.booAgregarColumna("B", -1, 1, true));
    EXPECT_TRUE(lista.booAgregarColumna("C", 2880, 2, true));
    // The hidden column gets no header, and the keys count visible columns only: B is K_1 although
    // it was added second.
    ASSERT_EQ(control.lngCabeceras(), 2);
    EXPECT_EQ(control.strClaveCabecera(1), "K_1");
    EXPECT_EQ(control.strClaveCabecera(2), "K_2");
    // B asks for alignment 1, yet as first header it is left aligned; C asks for 2 and is centred.
    // Qt numbers the headers from 0 while the control's own methods count from 1, and the mask
    // drops the vertical flags.
    EXPECT_EQ(control.headerItem()->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(control.headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(control.AnchoCabecera(2), 2880);
    // Three values for two visible columns: "a" belongs to the hidden one and is skipped, so cell
    // 1 of the row is "b".
    EXPECT_TRUE(lista.booAgregarFila(Fila({"a", "b", "c"}), ""));
    EXPECT_EQ(control.TextoFila(1, 1), "b");
    EXPECT_EQ(control.TextoFila(1, 2), "c");
    // Adding a first row must not select it.
    EXPECT_FALSE(control.booSeleccionada(1));
    // Five more rows make six, and the text in each of these equals its row number.
    for (const char* t : {"2", "3", "4", "5", "6"})
        lista.booAgregarFila(Fila({"x", t, t}), "");
    control.Seleccionar(2, true);
    control.Seleccionar(5, true);
    std::vector<long> elegidas;
    EXPECT_TRUE(lista.booElementosSeleccionados(elegidas));
    // The result holds row positions counted from 1, in list order.
    EXPECT_EQ(elegidas, (std::vector<long>{2, 5}));
    lista.SeleccionarTodos();
    // Emptied first, so the count of 6 does not depend on whether the call appends or replaces.
    elegidas.clear();
    lista.booElementosSeleccionados(elegidas);
    EXPECT_EQ(elegidas.size(), 6u);
    // Without automatic sorting a header click changes neither the headers nor the rows.
    lista.ColumnClick(2);
    EXPECT_EQ(control.TextoCabecera(2), "C");
    EXPECT_EQ(control.TextoFila(1, 1), "b");
    // Removes the rows but keeps the columns, so the list can be filled again without adding them
    // anew.
    lista.Clear();
    EXPECT_EQ(control.lngFilas(), 0);
    EXPECT_EQ(control.lngCabeceras(), 2);
}

// The sort direction belongs to the list as a whole, not to a column, and the marker is part of
// the header text itself.
TEST_F(VentanasSeleccion, SortingMarksTheHeaderAndReversesOnARepeatedClick)
{
    entrega::ControlListaQt control;
    entrega::clsListView lista;
    // A file name set before Conectar is kept instead of being replaced by the one made from the
    // object name.
    lista.strFicheroConfiguracion = carpeta / "lista.INI";
    lista.Conectar(&control, true, true);
    EXPECT_EQ(lista.strFicheroConfiguracion, carpeta / "lista.INI");
    lista.booAgregarColumna("Nombre", -1, -1, true);
    lista.booAgregarColumna("Cifra", -1, -1, true);
    for (const auto& [n, c] : {std::pair{"b", "10"}, {"a", "9"}, {"c", "1"}})
        lista.booAgregarFila(Fila({n, c}), "");
    // The first click sorts downwards, so "c" comes first and the mark is a minus; the second
    // click turns it round to a, b, c with a plus.
    lista.ColumnClick(1);
    EXPECT_EQ(control.TextoCabecera(1), "Nombre -");
    EXPECT_EQ(control.TextoFila(1, 1), "c");
    lista.ColumnClick(1);
    EXPECT_EQ(control.TextoCabecera(1), "Nombre +");
    EXPECT_EQ(control.TextoFila(1, 1), "a");
    // Another column keeps the direction and moves the marker; numbers sort as text.
    lista.ColumnClick(2);
    EXPECT_EQ(control.TextoCabecera(1), "Nombre");
    EXPECT_EQ(control.TextoCabecera(2), "Cifra +");
    // Text order gives 1, 10, 9 where numeric order would give 1, 9, 10, so the second row tells
    // the two apart.
    EXPECT_EQ(control.TextoFila(1, 2), "1");
    EXPECT_EQ(control.TextoFila(2, 2), "10");
}

// Goes through the whole round: load with no file, save, change the file by hand, load again.
TEST_F(VentanasSeleccion, ColumnWidthsAreSavedAndRestoredFromTheIniFile)
{
    entrega::ControlListaQt control;
    entrega::clsListView lista;
    lista.strFicheroConfiguracion = carpeta / "anchos.INI";
    lista.Conectar(&control, true, false);
    lista.booAgregarColumna("A", 1440, -1, true);
    lista.booAgregarColumna("B", 2880, -1, true);
    std::string fichero;
    lista.CargarConfiguracion(fichero); // no file yet: nothing changes
    EXPECT_EQ(control.AnchoCabecera(1), 1440);
    // The string is passed by reference and holds the path of the file after the call.
    lista.GuardarConfiguracion(fichero);
    EXPECT_EQ(fichero, carpeta / "anchos.INI");
    // The file keeps the number of columns in one section and each width in a section of its own,
    // numbered from 1.
    EXPECT_EQ(plataforma::GetPrivateProfileString("Configuracion", "Columnas", "", 256, fichero), "2");
    EXPECT_EQ(plataforma::GetPrivateProfileString("Columna2", "Ancho", "", 256, fichero), "2880");
    // The fraction is cut off, not rounded: 3000.7 must come back as 3000.
    plataforma::WritePrivateProfileString("Columna1", std::string("Ancho"), std::string("3000.7"), fichero);
    plataforma::WritePrivateProfileString("Columna2", std::string("Ancho"), std::string("0"), fichero);
    std::string vacio;
    lista.CargarConfiguracion(vacio);
    EXPECT_EQ(control.AnchoCabecera(1), 3000);
    EXPECT_EQ(control.AnchoCabecera(2), 2880); // a saved 0 keeps the width
}

// Runs the real window on a narrow screen, starting from a saved width that is too small, and
// checks its position, its size and how the columns share the space.
TEST_F(VentanasSeleccion, TheWindowOpensCentredWithEveryColumnInViewAndNoTaxIdCut)
{
    // Widths saved while the list was empty: the NIF column only as wide as its heading.
    const std::string ini = carpeta / "anchos.INI";
    plataforma::WritePrivateProfileString("Columna1", std::string("Ancho"), std::string("300"), ini);
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        entrega::clsGesPresentacion g;
        Configurar(g, idioma);
        // Given before the window is filled, so that the saved width of 300 is what it starts
        // from.
        g.strFicConfiguracion(ini);
        ASSERT_TRUE(Cargar(g)) << pruebas::Avisos();
        entrega::clsSeleccion seleccion(g);
        entrega::F_SELECCION ventana(seleccion);
        seleccion.Cargar(ventana);
        ventana.show();
        // Position, viewport width and scroll bars are settled only once the window is really on
        // screen, so the measurements below have to wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        auto* lista = ventana.lstPresentacion();
        const QRect area = ventana.screen()->availableGeometry();
        // Adds the horizontal and the vertical distance between the two centres: 5 and 3 pixels
        // pass, 5 and 4 do not.
        EXPECT_LE((ventana.geometry().center() - area.center()).manhattanLength(), 8)
            << ventana.geometry().x() << "," << ventana.geometry().y();
        // Measures the text of each row with the list's own font, so the saved width of 300 must
        // have been widened wherever a value needs more.
        for (int f = 0; f < lista->topLevelItemCount(); ++f)
            EXPECT_GE(lista->columnWidth(0),
                      lista->fontMetrics().horizontalAdvance(lista->topLevelItem(f)->text(0)))
                << lista->topLevelItem(f)->text(0).toStdString();
        // On a screen no wider than 800 pixels the window at its default size fits the screen
        // and shows every column, the last one too, without scrolling sideways.
        ASSERT_LE(area.width(), 800);
        // frameGeometry includes the title bar and borders, which also have to fit; geometry, used
        // above for centring, leaves them out.
        EXPECT_TRUE(area.contains(ventana.frameGeometry()))
            << ventana.frameGeometry().x() << "+" << ventana.frameGeometry().width() << " on a screen of "
            << area.width();
        EXPECT_LE(lista->intAnchoColumnas(), lista->viewport()->width());
        // Lets pending events run, so that the scroll bar's range reflects the final column
        // widths.
        QTest::qWait(20);
        EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0);
        EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
        // Nine columns do not all fit whole in 800 pixels: headings wider than their values
        // give way first, then only the widest values, so every other column shows its values.
        auto valores = [&](int c) {
            // Pixel width of the widest value in column `c`, without its heading; 0 for a list
            // with no rows.
            int ancho = 0;
            for (int f = 0; f < lista->topLevelItemCount(); ++f)
                ancho =
                    std::max(ancho, lista->fontMetrics().horizontalAdvance(lista->topLevelItem(f)->text(c)));
            return ancho;
        };
        for (int c = 0; c < lista->columnCount(); ++c) {
            // Only columns whose values are cut go on to the comparison.
            if (lista->isColumnHidden(c) || lista->columnWidth(c) >= valores(c))
                continue;
            // No visible column may be wider than a cut one. If a column needs 120 pixels and got
            // 90, another one of 100 fails, because it should have given way first. Comparing the
            // column with itself does no harm.
            for (int d = 0; d < lista->columnCount(); ++d)
                if (!lista->isColumnHidden(d)) {
                    EXPECT_LE(lista->columnWidth(d), lista->columnWidth(c))
                        << lista->headerItem()->text(c).toStdString() << " is cut while "
                        << lista->headerItem()->text(d).toStdString() << " is wider";
                }
        }
        Guardar(ventana, std::string("F_SELECCION_centrada_") + idioma);
    }
}

// Each pass builds a new manager and feeds the selection, order, print options and Keltonet
// windows from it, so `g` has to stay open until the last picture is taken.
TEST_F(VentanasSeleccion, EveryWindowOfTheSelectionRoadInBothLanguages)
{
    // A fixed list keeps the print window's contents independent of the machine that runs the
    // test.
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Oficina", "Laser"}, "Oficina"});
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const std::string sufijo = std::string("_") + idioma;
        entrega::clsGesPresentacion g;
        Configurar(g, idioma);
        g.strFicConfiguracion("");
        ASSERT_TRUE(Cargar(g)) << pruebas::Avisos();

        entrega::clsSeleccion seleccion(g);
        entrega::F_SELECCION ventana(seleccion);
        seleccion.Cargar(ventana);
        ventana.lstPresentacion()->Seleccionar(2, true);
        EXPECT_EQ(ventana.lstPresentacion()->topLevelItemCount(), 4);
        EXPECT_EQ(ventana.cboSeleccion(1)->count(), 4);
        EXPECT_EQ(ventana.windowTitle().toStdString(),
                  idioma == std::string("C") ? "Selección de Declaraciones" : "Aitorpenak hautatu");
        EXPECT_EQ(ventana.findChild<QLabel*>("lbl(2)")->text().toStdString(),
                  idioma == std::string("C") ? "Obtener fichero para presentar por INTERNET"
                                             : "INTERNET bidez aurkezteko fitxategia eskuratu");
        // The window has not been shown by this test yet, so isVisible would be false for any
        // control; isVisibleTo tells whether the button would appear along with its window.
        EXPECT_FALSE(ventana.cmd(3)->isVisibleTo(&ventana));
        Guardar(ventana, "F_SELECCION" + sufijo);
        // The combos lie one after the other, each label above its combo.
        EXPECT_GT(ventana.cboSeleccion(1)->x(),
                  ventana.cboSeleccion(0)->x() + ventana.cboSeleccion(0)->width());
        // A larger window: the list grows with it, the exit button keeps to the bottom right corner.
        const QRect salir = ventana.cmd(4)->geometry(), lista = ventana.lstPresentacion()->geometry();
        ventana.resize(ventana.width() + 150, ventana.height() + 100);
        EXPECT_EQ(ventana.lstPresentacion()->width(), lista.width() + 150);
        EXPECT_EQ(ventana.lstPresentacion()->height(), lista.height() + 100);
        // The button moves by the full growth and keeps its size, since translated shifts a
        // rectangle without stretching it.
        EXPECT_EQ(ventana.cmd(4)->geometry(), salir.translated(150, 100));
        // This button stays level with the exit button.
        EXPECT_EQ(ventana.cmd(1)->y(), salir.y() + 100);
        if (idioma == std::string("C"))
            Guardar(ventana, "F_SELECCION_GRANDE_C");
        // A filter picked in the window reloads the list.
        ventana.cboSeleccion(0)->setCurrentIndex(1);
        EXPECT_EQ(ventana.lstPresentacion()->topLevelItemCount(), 1);

        entrega::clsOrden orden;
        // The order dialog takes its fields from the manager, so the pointer must be set before
        // Cargar.
        orden.objGesPresentacion = &g;
        entrega::F_ORDEN dialogo(orden);
        orden.Cargar(dialogo);
        EXPECT_EQ(dialogo.lstOrden()->count(), 3);
        Guardar(dialogo, "F_ORDEN" + sufijo);
        // Every field name is seen whole in either list, which never scrolls sideways.
        dialogo.show();
        for (QListWidget* lista : {dialogo.lstDisponibles(), dialogo.lstOrden()})
            for (int i = 0; i < lista->count(); ++i)
                EXPECT_LE(lista->fontMetrics().horizontalAdvance(lista->item(i)->text()) + 8,
                          lista->viewport()->width())
                    << lista->item(i)->text().toStdString();
        dialogo.hide();
        // ">" with the first available field selected adds it at the end.
        dialogo.lstDisponibles()->setCurrentRow(0);
        QTest::mouseClick(dialogo.findChild<QPushButton*>("cmdMover(0)"), Qt::LeftButton);
        EXPECT_EQ(dialogo.lstOrden()->count(), 4);
        EXPECT_TRUE(orden.booDatosModificados);

        // A reference to the manager's own options, not a copy: the mode and parameters set below
        // remain in `g`.
        entrega::clsOpcionesImpresion& opciones = g.frmImpresora();
        opciones.strIdioma = idioma;
        entrega::F_IMPRESORA impresora(opciones);
        opciones.Preparar(impresora);
        Guardar(impresora, "F_IMPRESORA" + sufijo);
        // Typing in lower case gives capitals; leaving the box shows the normalised values.
        QLineEdit* localidad = impresora.Caja_(entrega::iVistaImpresora::Caja::Localidad);
        localidad->setFocus();
        QTest::keyClicks(localidad, "getxo");
        EXPECT_EQ(localidad->text().toStdString(), "GETXO");
        opciones.booImpresion = false;
        opciones.strValorParametro("FIN",
                                   "/home/usuario/.local/share/ktb/TR917_2003/Internet/2004T01cE000001.917");
        entrega::F_IMPRESORA internet(opciones);
        opciones.Preparar(internet);
        Guardar(internet, "F_IMPRESORA_INTERNET" + sufijo);
        // Puts the manager's options back in printing mode once the Internet picture is done.
        opciones.booImpresion = true;

        entrega::clsConexionKeltonet conexion;
        entrega::F_KELTONET keltonet(conexion);
        // The window receives its texts ready made from the manager's messages, so they follow the
        // language set in Configurar. If preparing fails there is nothing to draw, hence the
        // ASSERT.
        ASSERT_TRUE(
            conexion.booPreparar(keltonet, idioma, g.objGestorMensajes().strMensaje("M_KELTONET_PREGUNTA"),
                                 g.objGestorMensajes().strMensaje("M_KELTONET_CHECK"),
                                 g.objGestorMensajes().strMensaje("M_KELTONET_AVISO"), carpeta / "k.INI"));
        Guardar(keltonet, "F_KELTONET" + sufijo);
        g.Cerrar();
    }
    // Mirrors the call at the start of the test, as the printer list is shared by the whole
    // process.
    plataforma::EstablecerImpresorasDePrueba(std::nullopt);
}

} // namespace prueba

namespace prueba
{

// Covers the complete path, with the manager creating, showing and waiting for the window on its
// own.
TEST_F(VentanasSeleccion, TheManagersWaitEndsWhenTheQtSelectionWindowCloses)
{
    entrega::clsGesPresentacion g;
    Configurar(g);
    // Makes the manager open real Qt windows, so it has to be chosen before the selection screen
    // is asked for.
    g.Vistas() = entrega::VistasPresentacion::Qt();
    ASSERT_TRUE(Cargar(g));
    bool visto = false;
    // While the manager waits, the window is up and takes clicks; its exit button ends the wait.
    QTimer::singleShot(50, [&] {
        // The manager creates the window itself and the test holds no pointer to it, so it is
        // looked up by name among the application's top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "F_SELECCION" && w->isVisible()) {
                visto = true;
                QTest::mouseClick(w->findChild<QPushButton*>("cmd(4)"), Qt::LeftButton);
            }
    });
    // Blocks until the window closes, which is why the click had to be scheduled beforehand.
    EXPECT_TRUE(g.booMostrarPantallaSeleccion());
    // Without this, a call that returned at once without opening a window would pass as well.
    EXPECT_TRUE(visto);
    // The window's column widths went into the personal INI file when it closed.
    EXPECT_EQ(plataforma::GetPrivateProfileString("Configuracion", "Columnas", "", 256, ini), "9");
    g.Cerrar();
}

} // namespace prueba
