// The selection window's logic driven through a scripted view: the list under the filters and
// the sort order, the hand-over to the host's presentation object, the guards around a run,
// the online-service offer, and the printed list read back from its PDF with pdftotext.
#include "EntornoGestor.h"

#include "dll/entrega/clsSeleccion.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/pruebas/Oraculo.h"

#include <sstream>

namespace prueba
{

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

// A host that records the calls and answers as a test says.
class Anfitrion : public entrega::iObjPresentacion
{
  public:
    // The two answers go back as return values, while refrescar is copied into the by-reference
    // argument of booRealizarPresentacion. By default a run is accepted, succeeds and asks for no
    // reload.
    bool validar = true, realizar = true, refrescar = false;
    std::vector<std::string> errores;
    std::vector<std::string> llamadas;
    std::vector<std::string> seleccion; // NIFs handed over
    // Runs inside booRealizarPresentacion, so a test can look at the window in the middle of a
    // run; an empty function is skipped.
    std::function<void()> durante;

    bool booValidarSeleccion(Coleccion& d, const std::string& t, Coleccion& e) override
    {
        llamadas.push_back("validar " + t);
        // Cleared on each check, so seleccion holds the rows of the last hand-over and not a sum
        // over several clicks.
        seleccion.clear();
        for (const auto& f : d)
            seleccion.push_back(f.Como<Coleccion>()->Item("NIF").CStr());
        // The messages are added whatever validar says, so a test that wants a plain refusal sets
        // both fields.
        for (const auto& m : errores)
            e.Add(Variant(m));
        return validar;
    }
    bool booRealizarPresentacion(Coleccion&, const std::string& t, bool& r,
                                 entrega::clsGesPresentacion&) override
    {
        llamadas.push_back("realizar " + t);
        // The call is logged before durante runs and the refresh answer is read after it, so
        // durante may still change refrescar or realizar for the run in progress.
        if (durante)
            durante();
        r = refrescar;
        return realizar;
    }
};

// The characters of the first `bytes` bytes of a UTF-8 line.
size_t Caracteres(const std::string& linea, size_t bytes)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so each character counts
    // once: the 7 bytes of "Número" give 6. The caller must pass no more bytes than the line has,
    // because the end iterator is built from that number unchecked.
    return static_cast<size_t>(std::count_if(linea.begin(), linea.begin() + static_cast<long>(bytes),
                                             [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

class SeleccionVentana : public EntornoGestor
{
  protected:
    void SetUp() override
    {
        // The base fixture comes first because the steps below work on the manager it prepares.
        // The host is set before the window's logic is built, and the view is filled last.
        EntornoGestor::SetUp();
        ASSERT_TRUE(Cargar(gestor)) << pruebas::Avisos();
        gestor.objPresentacion(&anfitrion);
        seleccion = std::make_unique<entrega::clsSeleccion>(gestor);
        seleccion->Cargar(vista);
        // Drops whatever loading recorded, so the tests can count notices from zero.
        plataforma::Grabador().Limpiar();
    }
    // Columns count from 1 while cabeceras and the returned vector count from 0: Columna(4)[1] is
    // the second row under cabeceras[3].
    std::vector<std::string> Columna(long c) const { return vista.lista.Columna(c); }

    // Members are destroyed in reverse order, so seleccion goes before the view and the host it
    // works with. Keep it declared last.
    Anfitrion anfitrion;
    pruebas::SeleccionGuion vista;
    std::unique_ptr<entrega::clsSeleccion> seleccion;
};

TEST_F(SeleccionVentana, TheListShowsTheVisibleFieldsOfEveryRowInTheQuerysOrder)
{
    EXPECT_EQ(vista.titulo, "Selección de Declaraciones");
    // Nine columns from ten fields: the hidden one uses up a key but gets no header, so from
    // cabeceras[3] on the key number is one more than the index.
    ASSERT_EQ(vista.lista.lngCabeceras(), 9); // the period code is hidden
    EXPECT_EQ(vista.lista.cabeceras[0].texto, "NIF");
    EXPECT_EQ(vista.lista.cabeceras[0].clave, "K_0");
    EXPECT_EQ(vista.lista.cabeceras[3].clave, "K_4"); // the hidden field took K_3
    EXPECT_EQ(vista.lista.cabeceras[3].texto, "Periodo");
    EXPECT_EQ(vista.lista.cabeceras[5].alineacion, 1);
    // The rows follow the name, the first sort field, which is why the NIFs look unsorted here.
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"12345678Z", "B12345674", "X1234567L", "A58818501"}));
    EXPECT_EQ(Columna(4)[1], "Primer trimestre");
    EXPECT_EQ(Columna(7)[2], "1.234.567,89");
    EXPECT_EQ(vista.orden, "Nombre, Ejercicio, Periodo");
    EXPECT_TRUE(vista.habilitados["cmd(1)"]);
    EXPECT_TRUE(vista.visibles["cmd(2)"]);
    EXPECT_FALSE(vista.visibles["cmd(3)"]); // the payment form is not offered in this system
    ASSERT_EQ(vista.combos.size(), 3u);
    EXPECT_EQ(vista.combos[1].etiqueta, "Periodo");
    EXPECT_EQ(vista.combos[1].anchura, 2400);
    // Entry 0 stands for no filter and the values follow from 1, which gives the entry numbers
    // that ComboClick takes in the other tests.
    EXPECT_EQ(vista.combos[0].entradas.textos, (std::vector<std::string>{"(Todos)", "2003", "2004"}));
    EXPECT_EQ(vista.tooltips["cmdImprimirLista"], "Imprime la lista de declaraciones");
}

TEST_F(SeleccionVentana, FilterCombosNarrowTheListAndTheAllEntryClearsTheFilter)
{
    seleccion->ComboClick(0, 1); // 2003
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"X1234567L"}));
    // The filters add up: year 2003 leaves one row, and that row is not in the first quarter, so
    // the list becomes empty and the presentation buttons and their labels are disabled.
    seleccion->ComboClick(1, 1); // and the first quarter: nothing
    EXPECT_TRUE(Columna(1).empty());
    for (const char* c : {"cmd(1)", "lbl(1)", "cmd(2)", "lbl(2)"})
        EXPECT_FALSE(vista.habilitados[c]) << c;
    // A click that still reaches a presentation button does nothing.
    seleccion->cmdClick(1);
    EXPECT_TRUE(anfitrion.llamadas.empty());
    // Clears the year alone. The quarter chosen in the second combo still holds, so two rows
    // return and not four.
    seleccion->ComboClick(0, 0);
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"B12345674", "A58818501"}));
    EXPECT_TRUE(vista.habilitados["cmd(1)"]);
}

TEST_F(SeleccionVentana, TheSortDialogChangesTheOrderAndOnlyAChangeReloads)
{
    // The script runs while the dialog is shown and gets both the dialog's logic and its view. It
    // empties the sort order first, so that all eight orderable fields are on offer.
    guiones.orden = [](entrega::clsOrden& o, pruebas::OrdenGuion& v) {
        o.QuitarTodos();
        // The available list offers the orderable fields in their order.
        std::vector<std::string> textos;
        for (const auto& [t, n] : v.disponibles)
            textos.push_back(t);
        EXPECT_EQ(textos, (std::vector<std::string>{"NIF del declarante", "Nombre", "Ejercicio", "Periodo",
                                                    "Número de operaciones", "Número de rectificaciones",
                                                    "Fecha de presentación", "Medio"}));
        // The position counts from 0, so this picks "NIF del declarante", which Agregar then moves
        // into the empty sort order.
        v.seleccionDisponible = 0;
        o.Agregar();
    };
    seleccion->cmdClick(0);
    EXPECT_EQ(vista.orden, "NIF del declarante");
    // Plain text order puts the digit before the letters: 1, A, B, X.
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"12345678Z", "A58818501", "B12345674", "X1234567L"}));
    // Opened and closed without a move: the list is not reloaded.
    vista.orden = "sin recargar";
    // With no script the dialog opens and closes untouched. The text planted in vista.orden would
    // be overwritten by a reload, so finding it again shows that none took place.
    guiones.orden = nullptr;
    seleccion->cmdClick(0);
    EXPECT_EQ(guiones.ordenMostrado, 2);
    EXPECT_EQ(vista.orden, "sin recargar");
}

TEST_F(SeleccionVentana, SortMovesAddAtTheEndRemoveKeepTheRestAndNeverOfferAFieldTwice)
{
    // The dialog's logic is driven here without the selection window. It takes its fields from the
    // manager and leaves the result in the manager's colOrden.
    entrega::clsOrden orden;
    orden.objGesPresentacion = &gestor;
    pruebas::OrdenGuion v;
    v.alMostrar = [&] {
        EXPECT_EQ(v.orden.size(), 3u);
        // The order starts as Nombre, Ejercicio, Periodo, so position 1 is Ejercicio.
        v.seleccionOrden = 1;
        orden.Quitar(); // Ejercicio goes
        EXPECT_TRUE(orden.booDatosModificados);
        std::vector<std::string> quedan;
        for (const auto& [t, n] : v.orden)
            quedan.push_back(t);
        EXPECT_EQ(quedan, (std::vector<std::string>{"Nombre", "Periodo"}));
        // The two fields kept stay in front and the six others follow in the order of the
        // available list: Nombre, Periodo, then NIF del declarante at index 2, and so on to Medio,
        // eight in all.
        orden.AgregarTodos();
        EXPECT_TRUE(v.disponibles.empty());
        EXPECT_EQ(v.orden.back().first, "Medio");
        EXPECT_EQ(v.orden[2].first, "NIF del declarante");
    };
    orden.Mostrar(v);
    EXPECT_EQ(gestor.colOrden().size(), 8u);
    pruebas::OrdenGuion nada;
    nada.alMostrar = [&] {
        // The view is fresh and no position has been set in it, so both moves must leave the order
        // alone.
        orden.Agregar(); // nothing selected
        orden.Quitar();
    };
    orden.Mostrar(nada);
    // The first showing left this flag true, so finding it false shows that each showing starts it
    // afresh.
    EXPECT_FALSE(orden.booDatosModificados);
    // A sort field that is not orderable still shows among the sort fields and can go.
    gestor.colOrden() = {gestor.Campo("IMPORTE")};
    pruebas::OrdenGuion importe;
    importe.alMostrar = [&] {
        // A failed ASSERT inside a lambda leaves the lambda and not the test, so the checks after
        // Mostrar still run.
        ASSERT_EQ(importe.orden.size(), 1u);
        EXPECT_EQ(importe.orden[0].first, "Importe");
        orden.QuitarTodos();
    };
    orden.Mostrar(importe);
    EXPECT_TRUE(gestor.colOrden().empty());
}

TEST_F(SeleccionVentana, ARefusedSelectionShowsTheFirstMessageAndRunsNothing)
{
    anfitrion.validar = false;
    anfitrion.errores = {"primero", "segundo"};
    // Rows are chosen by their number from 1: 2 and 4 are B12345674 and A58818501 in the name
    // order.
    vista.lista.Elegir({2, 4});
    seleccion->cmdClick(2);
    EXPECT_EQ(anfitrion.seleccion, (std::vector<std::string>{"B12345674", "A58818501"}));
    // Button 2 hands over the type "I" and button 1 the type "P". The log ends at the check, which
    // shows that the refusal stopped the run.
    EXPECT_EQ(anfitrion.llamadas, (std::vector<std::string>{"validar I"}));
    // The host gave two messages, but one notice is shown, with the first of them.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, "primero");
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Selección de Declaraciones");
    EXPECT_EQ(guiones.keltonetMostrado, 0);
    EXPECT_TRUE(vista.habilitados["cmd(1)"]); // the controls came back
}

TEST_F(SeleccionVentana, ARunThatAsksForARefreshReloadsAndTheControlsComeBackAsTheyWere)
{
    anfitrion.refrescar = true;
    vista.lista.Elegir({1});
    anfitrion.durante = [&] {
        // While it runs every control is disabled and the window refuses to close.
        EXPECT_FALSE(vista.habilitados["cmd(1)"]);
        EXPECT_FALSE(seleccion->booDescargar());
        EXPECT_TRUE(seleccion->booActivo);
        // Meanwhile another filter value appears in the data.
        gestor.dtbW()->Ejecutar("UPDATE DECLARACIONES SET DESTINO = 'P', FECHA = '01/01/2005'");
        // The filter is set on the field itself, with no click on the combo, so the list and the
        // combo can learn of it only through the reload after the run.
        gestor.Campo("EJERCICIO")->strValorSeleccion = "2004";
    };
    seleccion->cmdClick(1);
    EXPECT_EQ(anfitrion.llamadas, (std::vector<std::string>{"validar P", "realizar P"}));
    // Three of the four rows are left under the 2004 filter, and they show the value written
    // during the run, so the data were read again.
    EXPECT_EQ(Columna(9), (std::vector<std::string>{"P", "P", "P"}));
    EXPECT_EQ(vista.combos[2].entradas.textos, (std::vector<std::string>{"(Todos)", "Impresos"}));
    EXPECT_EQ(vista.combos[0].entradas.intActual, 2); // follows the filter still set
    EXPECT_EQ(guiones.keltonetMostrado, 0);           // a printed run never offers the service
    EXPECT_TRUE(vista.habilitados["cmd(1)"]);
    EXPECT_TRUE(seleccion->booDescargar());
    EXPECT_FALSE(seleccion->booActivo);
}

TEST_F(SeleccionVentana, OnlyASuccessfulInternetRunOffersTheOnlineService)
{
    vista.lista.Elegir({1});
    // The check passes and the run itself fails. The same click is then repeated with a run that
    // succeeds, so the result of the run is the one thing that differs.
    anfitrion.realizar = false;
    seleccion->cmdClick(2);
    EXPECT_EQ(guiones.keltonetMostrado, 0);
    anfitrion.realizar = true;
    seleccion->cmdClick(2);
    EXPECT_EQ(guiones.keltonetMostrado, 1);
    EXPECT_EQ(guiones.ultimoKeltonet.pregunta,
              "¿Desea acceder a la página de Keltonet para realizar la transmisión de la declaración?");
}

TEST_F(SeleccionVentana, WithoutAPresentationObjectTheWindowSaysSo)
{
    // Takes away the host set in SetUp. A row is still chosen, so an empty selection cannot be the
    // reason for the notice.
    gestor.objPresentacion(nullptr);
    vista.lista.Elegir({1});
    seleccion->cmdClick(1);
    EXPECT_TRUE(Dicho("No se ha establecido el objeto presentacion", "Selección de Declaraciones"));
    EXPECT_TRUE(vista.habilitados["cmd(1)"]);
}

TEST_F(SeleccionVentana, ThePaymentFormChangeWantsOneRowAndAHostThatOffersIt)
{
    // Without a chosen row the click ends silently; with two rows it asks for a single one. The
    // handler is called directly, since this button is hidden in the view.
    seleccion->cmdClick(3);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
    vista.lista.Elegir({1, 2});
    seleccion->cmdClick(3);
    EXPECT_TRUE(Dicho("Seleccione una sola declaración", "Cambiar Forma de Pago"));
    vista.lista.Elegir({1});
    // One row passes the count check and the request goes on. Anfitrion overrides nothing for this
    // change, so the answer is the "no admite" notice.
    seleccion->cmdClick(3);
    EXPECT_TRUE(Dicho("no admite", "cmd Click")) << pruebas::Avisos();
}

TEST_F(SeleccionVentana, ThePrintedListReadsBackFromItsPdfWithTitleHeaderRowsAndCount)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    const std::string pdf = carpeta / "lista.pdf";
    // The printer is shared by the whole process, so its device is put back right after printing;
    // otherwise later print jobs would go to this file too.
    plataforma::Impresora::Global().strDispositivo(pdf);
    seleccion->ImprimirLista();
    plataforma::Impresora::Global().strDispositivo("");
    // The -layout option keeps the columns at their places across the page, which the alignment
    // check below relies on; the final "-" sends the text to standard output.
    const auto r = pruebas::Ejecutar("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(r.ok()) << r.salida;
    std::vector<std::string> lineas;
    std::istringstream in(r.salida);
    // Blank lines are dropped and leading blanks and form feeds cut off, so the indexes below
    // count lines with text, and a row starts with its NIF instead of the blank printed before it.
    for (std::string l; std::getline(in, l);)
        if (l.find_first_not_of(" \f") != std::string::npos)
            lineas.push_back(l.substr(l.find_first_not_of(" \f")));
    // Stops here if the text is too short, because the checks below index into the lines directly.
    ASSERT_GE(lineas.size(), 10u) << r.salida;
    // 151 dashes: the 141 characters of a row (nine blanks and the nine column widths) and 5 more
    // at each end.
    const std::string raya(5 + 9 + 10 + 36 + 9 + 18 + 11 + 15 + 16 + 11 + 6 + 5, '-');
    EXPECT_EQ(lineas[0], raya);
    EXPECT_EQ(lineas[1], "Relación de declaraciones del modelo 917");
    EXPECT_EQ(lineas[3].substr(0, 4), "NIF ");
    EXPECT_NE(lineas[3].find("Nombre o razón social"), std::string::npos);
    EXPECT_NE(lineas[3].find("Importe total"), std::string::npos);
    EXPECT_EQ(lineas[5].substr(0, 10), "12345678Z ");
    // The long name is cut to its column, and the columns stay under their titles.
    EXPECT_NE(lineas[7].find("O'Brien Trading Company of the Seven"), std::string::npos);
    EXPECT_EQ(lineas[7].find("O'Brien Trading Company of the Seven Seas"), std::string::npos);
    // Both sides are the right edge of the column: start plus length, 12 characters for the amount
    // and 13 for the title. Characters are counted because the "ó" of "razón" takes two bytes and
    // would shift the title's byte position by one.
    EXPECT_EQ(Caracteres(lineas[7], lineas[7].find("1.234.567,89")) + 12,
              Caracteres(lineas[3], lineas[3].find("Importe total")) + 13)
        << lineas[3] << "\n"
        << lineas[7];
    EXPECT_EQ(lineas[lineas.size() - 2], "Número de declaraciones: 4");
    EXPECT_EQ(lineas.back(), raya);
    // Landscape: the page is wider than high.
    const auto info = pruebas::Ejecutar("pdfinfo", {pdf});
    // A4 in points with the long side across.
    EXPECT_NE(info.salida.find("842 x 595"), std::string::npos) << info.salida;
    // An empty list still prints its frame, with the count 0.
    gestor.Campo("EJERCICIO")->strValorSeleccion = "1999";
    // Setting the filter does not touch the list by itself, so it is loaded again before printing.
    // No declaration has the year 1999.
    seleccion->CargarLista();
    plataforma::Impresora::Global().strDispositivo(carpeta / "vacia.pdf");
    seleccion->ImprimirLista();
    plataforma::Impresora::Global().strDispositivo("");
    const auto vacia = pruebas::Ejecutar("pdftotext", {"-layout", carpeta / "vacia.pdf", "-"});
    EXPECT_NE(vacia.salida.find("Número de declaraciones: 0"), std::string::npos) << vacia.salida;
}

TEST_F(SeleccionVentana, ThePrintedLinesTakeOneBlankAndTheWidthOfEachVisibleField)
{
    const std::string cabecera = seleccion->strLineaCabecera();
    // Nine blanks, one before each visible field, and widths that add up to 132 make 141
    // characters; size() counts bytes, hence the extra one.
    EXPECT_EQ(cabecera.size(),
              9u + 10 + 36 + 9 + 18 + 11 + 15 + 16 + 11 + 6 + 1 /* the accented letter's second byte */);
    // One blank, "NIF" padded to its width of 10, and the blank before the next field: 12
    // characters.
    EXPECT_EQ(cabecera.substr(0, 12), " NIF        ");
    const auto fila = gestor.colDeclaraciones().Item(1).Como<Coleccion>();
    EXPECT_EQ(seleccion->strLineaDeclaracion(*fila).substr(0, 11), " 12345678Z ");
    // A value longer than its column is cut to the column.
    EXPECT_EQ(
        seleccion->strLineaDeclaracion(*gestor.colDeclaraciones().Item(3).Como<Coleccion>()).substr(11, 37),
        " O'Brien Trading Company of the Seven");
}

} // namespace prueba
