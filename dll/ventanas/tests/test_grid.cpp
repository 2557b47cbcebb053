// The grid controller over a fixture database: a bound filter, the placeholder row, the
// re-selected row, the dependent buttons, and the printed list.
#include "Definiciones.h"

#include "dll/ventanas/clsControladorGrid.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <chrono>

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

// Four lines in two groups: codes 1, 2 and 4 belong to group 1 and code 3 to group 2. The amounts
// of group 1 add up to 10.5 - 3 + 1 = 8.5, the total that the printing tests look for.
class Grid : public Pantallas
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Cargar("INSERT INTO LINEAS VALUES (1,'UNO','10.5',1);"
                           "INSERT INTO LINEAS VALUES (2,'DOS O''NEIL','-3',1);"
                           "INSERT INTO LINEAS VALUES (3,'TRES','7',2);"
                           "INSERT INTO LINEAS VALUES (4,'CUATRO','1',1);"))
            << Textos();
        ventana.setObjectName("F_LISTA_LINEAS");
        // The window owns the grid and the buttons. It is declared before the controller, so it is
        // destroyed after it and the controller's pointers stay valid to the end.
        grid = new QTableWidget(1, 4, &ventana);
        grid->setObjectName("grdLista");
        for (int i = 0; i < 2; ++i) {
            auto* b = new QPushButton(&ventana);
            b->setObjectName(QString("cmd(%1)").arg(i));
        }
        // Boxes from the set-up must not count in the tests that expect none.
        plataforma::Grabador().Limpiar();
    }
    void Preparar(const Variant& grupo)
    {
        // The controller counts columns from 1 and Qt from 0: its column 4, of width 0, is Qt's
        // hidden column 3, and its column 3 is the amount in Qt's column 2, which shows
        // right-aligned.
        control.AddColumna(4, 0, 0);
        control.AddColumna(3, 1500, 7);
        control.AddControlDependiente("cmd", 0);
        control.AddControlDependiente("cmd", 1);
        // The window has no such control; the tests that expect no boxes also show that this is
        // passed over in silence.
        control.AddControlDependiente("cmdNoExiste", -1);
        control.AddCondicionConsulta("GRUPO", "=", grupo);
        control.Inicializar(&pantallas, &sql, &bd, &objetos, &ventana, "LINEAS", "LINEA", "C", grid);
    }
    // A cell without an item reads the same as an empty one.
    QString Celda(int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); }
    bool Botones() { return ventana.findChild<QPushButton*>("cmd(0)")->isEnabled(); }

    QWidget ventana;
    QTableWidget* grid = nullptr;
    ventanas::clsControladorGrid control;
    Coleccion orden;
};

} // namespace

// Group 1 in code order gives rows 1, 2 and 4, so code 4 lands in Qt's row 2 and shows as 004
// through its format. The language set here replaces the "C" given to Inicializar, because the
// titles are written when the grid is loaded.
TEST_F(Grid, FillsFromABoundFilterWithTitlesInTheLanguage)
{
    Preparar(1);
    orden.Add(std::string("CODIGO"));
    control.strIdioma("E");
    control.CargarGrid(orden);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
    ASSERT_EQ(control.lngFilas(), 3);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(Celda(1, 1), "DOS O'NEIL");
    EXPECT_EQ(Celda(1, 2), "-3,00");
    EXPECT_EQ(Celda(2, 0), "004");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "NOMBRE eus");
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_TRUE(grid->item(0, 2)->textAlignment() & Qt::AlignRight);
    // Selected rows are counted from 1, unlike the rows of the QTableWidget.
    EXPECT_EQ(control.lngFilaSeleccionada(), 1);
    EXPECT_TRUE(Botones());
}

// No line has group 9. The grid keeps one blank row and that row counts as selected, so neither
// rowCount() nor lngFilaSeleccionada() tells an empty result; lngFilas() does, and the dependent
// buttons follow it.
TEST_F(Grid, NoRowsLeavesOneEmptyPlaceholderAndDisablesTheButtons)
{
    Preparar(9);
    control.CargarGrid(orden);
    EXPECT_EQ(control.lngFilas(), 0);
    ASSERT_EQ(grid->rowCount(), 1);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Celda(0, c), "");
    EXPECT_EQ(control.lngFilaSeleccionada(), 1);
    EXPECT_FALSE(Botones());
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
}

TEST_F(Grid, AnEmptyConditionValueDoesNotFilter)
{
    Preparar(0);
    // Taking the condition away after Inicializar still works, since the conditions are read when
    // the grid is loaded. Group 0 would match nothing; without the filter all four lines come
    // back.
    control.RemoveCondicionConsulta("GRUPO");
    control.CargarGrid(orden);
    EXPECT_EQ(control.lngFilas(), 4);
}

TEST_F(Grid, AFilterValueIsBoundNotWrittenIntoTheQuery)
{
    // A text value on a number field: bound, it matches nothing and breaks nothing.
    control.AddCondicionConsulta("NOMBRE", "=", std::string("X' OR '1'='1"));
    // Preparar is not used, so this is the only condition. Written into the SQL, the quotes would
    // turn it into a test that is true for every line and give four rows; as a bound value it is
    // just a name nobody has.
    control.Inicializar(&pantallas, &sql, &bd, &objetos, &ventana, "LINEAS", "LINEA", "C", grid);
    control.CargarGrid(orden);
    EXPECT_EQ(control.lngFilas(), 0);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
}

TEST_F(Grid, TheRememberedRowIsSelectedAgain)
{
    Preparar(1);
    orden.Add(std::string("CODIGO"));
    control.CargarGrid(orden);
    // The position of CODIGO is taken from a loaded row, so the grid has to be filled once before
    // the selection field can be set.
    const auto primera = control.Datos()->Item(1).Como<Coleccion>();
    control.AddCampoSeleccion(static_cast<int16_t>(primera->Indice("CODIGO")));
    control.ValoresSeleccion_RESET();
    // Code 4 is the third of the codes 1, 2 and 4, hence row 3 after the reload.
    control.ValoresSeleccion_ADD(4);
    control.CargarGrid(orden, true);
    EXPECT_EQ(control.lngFilaSeleccionada(), 3);
    // More values than positions: the first row stays selected.
    control.ValoresSeleccion_ADD(2);
    control.CargarGrid(orden);
    EXPECT_EQ(control.lngFilaSeleccionada(), 1);
}

// The list comes back as pairs of a text and a flag, which is true on the heading and false on a
// data row. The heading starts with five blanks, the width taken by the row number "   1.". Data
// begin at index 7, and the totals stand on the last line but one.
TEST_F(Grid, PrintedListNumbersRowsHidesZeroWidthColumnsAndTotals)
{
    Preparar(1);
    orden.Add(std::string("CODIGO"));
    control.CargarGrid(orden);
    Coleccion totales;
    totales.Add(std::string(" importe "));
    const auto lineas =
        control.LineasListado("Lista", "", grid, *control.Datos(), objetos, "LINEA", "C", totales);
    // Stops here if the list is short, because the checks below index into it directly.
    ASSERT_GE(lineas.size(), 10u);
    const std::string& regla = lineas[0].first;
    EXPECT_EQ(regla.find_first_not_of('-'), std::string::npos);
    EXPECT_EQ(lineas[2].first.find("LISTA") != std::string::npos, true);
    EXPECT_EQ(lineas[4].first.substr(0, 5), "     ");
    EXPECT_EQ(lineas[4].first.find("GRUPO"), std::string::npos) << "hidden column printed";
    EXPECT_EQ(lineas[7].first.substr(0, 5), "   1.");
    EXPECT_FALSE(lineas[7].second);
    EXPECT_TRUE(lineas[4].second);
    EXPECT_NE(lineas[lineas.size() - 2].first.find("8,50"), std::string::npos);
}

// Codes start at 10 to keep clear of the four fixture lines, and group 5 is used by no other line,
// so the filter returns exactly the new rows. The elapsed time is printed and not compared with a
// limit.
TEST_F(Grid, TenThousandRowsLoadQuickly)
{
    // One transaction for all the rows; otherwise each INSERT would be committed on its own and
    // the set-up would take far longer.
    std::string guion = "BEGIN;";
    for (int i = 10; i < 10010; ++i)
        guion += "INSERT INTO LINEAS VALUES (" + std::to_string(i) + ",'NOMBRE " + std::to_string(i) + "','" +
                 std::to_string(i) + ".25',5);";
    guion += "COMMIT;";
    // The script runs over a connection of its own, so the fixture's is closed before it and
    // opened again afterwards.
    bd.CerrarBD();
    deposito::BaseDatos::Abrir(ruta, {})->EjecutarGuion(guion);
    ASSERT_TRUE(bd.booConectar(ruta, false, false));
    Preparar(5);
    const auto t0 = std::chrono::steady_clock::now();
    control.CargarGrid(orden);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    EXPECT_EQ(control.lngFilas(), 10000);
    EXPECT_EQ(grid->rowCount(), 10000);
    std::printf("10000 rows loaded in %lld ms\n", static_cast<long long>(ms.count()));
}

TEST_F(Grid, PrintsTheListToPdf)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    Preparar(1);
    orden.Add(std::string("CODIGO"));
    control.CargarGrid(orden);
    const std::string pdf = m_carpeta.Ruta("lista.pdf");
    // The printer is one object for the whole process, so its device is set back after printing;
    // otherwise later output would go to this file.
    plataforma::Impresora::Global().strDispositivo(pdf);
    Coleccion totales;
    totales.Add(std::string("IMPORTE"));
    control.ImprimirFlexGrid("Líneas del grupo", "Ñandú", grid, *control.Datos(), objetos, "LINEA", "C",
                             totales, false);
    plataforma::Impresora::Global().strDispositivo("");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
    // Reads the text back out of the PDF, which checks that accented capitals survive both the
    // upper-casing of the title and the printing.
    const std::string texto = pruebas::TextoDePdf(pdf);
    EXPECT_NE(texto.find("LÍNEAS DEL GRUPO"), std::string::npos) << texto;
    EXPECT_NE(texto.find("DOS O'NEIL"), std::string::npos) << texto;
    EXPECT_NE(texto.find("8,50"), std::string::npos) << texto;
}
