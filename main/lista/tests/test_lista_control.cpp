// The list control's logic over a data database of 10,000 operations: its columns from the
// shipped definition, paging, sort in the Spanish order, search, the selection and its
// dependent controls, and the order kept in the program's INI, damaged settings included.
#include "main/lista/clsModeloLista.h"
#include "main/lista/ctrlLista.h"
#include "main/lista/frmListaOrdenar.h"

#include "dll/deposito/Cursor.h"
#include "plataforma/Currency.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace
{

namespace fs = std::filesystem;
using plataforma::Coleccion;
using plataforma::Variant;
using principal::clsControlLista;
using principal::clsModeloLista;

// The expected positions and counts in the tests follow from this number. 10000 = 9 * 1111 + 1, so
// the first name of Nombres occurs 1112 times and each of the other eight 1111 times; changing it
// shifts nearly every literal below.
constexpr long Filas = 10000;
// Row i takes Nombres[i % 9]. The list mixes upper and lower case, accents, ñ and an apostrophe,
// and is deliberately not in sorted order, so that sorting and matching by name have something to
// show. With the rows ordered by NIF_COM, the name at index n stands at records n + 1, n + 10, n +
// 19 and so on.
const char* const Nombres[] = {"Ñandú SL", "nube SA", "Núñez", "Árbol",  "abeto",
                               "Oso",      "Zubia",   "Nuño",  "O'Brien"};
// Taken with i % 4. As 4 and 9 share no factor, each country meets each name once in every 36
// rows, which lets a test combine a country with a name and still find rows.
const char* const Paises[] = {"DE", "FR", "IT", "PT"};

// Builds the values for a statement's ? marks; they are added without a key, so their order must
// be the order of the marks. An empty list serves the statements that have no mark.
Coleccion Valores(std::initializer_list<Variant> v)
{
    Coleccion c;
    for (const auto& x : v)
        c.Add(x);
    return c;
}

// Reads in binary so that line ends are compared as they are on disk. A file that cannot be opened
// gives an empty string, the same as an empty file, so a caller that cares must test for existence
// as well.
std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Each test gets its own directory, its own writable copy of the data database and an INI path
// inside that directory. SetUp does not create the INI, so a test starts with no saved settings
// unless it writes them itself.
class ListaControl : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, which is why it is given a
        // modifiable string and not a literal.
        std::string plantilla = (fs::temp_directory_path() / "listaXXXXXX").string();
        dir = mkdtemp(plantilla.data());
        ruta = dir + "/BDV.mdb";
        fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", ruta);
        // The copy takes over the permissions of the shipped database, which may be read-only;
        // adding the owner's write bit to the ones already there lets the inserts below work in
        // either case.
        fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add);
        datos = deposito::BaseDatos::Abrir(ruta, {});
        // One transaction holds all the inserts, so the ten thousand rows are committed once and
        // not one by one before each test.
        datos->ComenzarTransaccion();
        // Both declarants get a person, a declarant and a declaration for 2004, but the operations
        // below belong to the first alone. The three statements take a single value each and can
        // share the same collection.
        for (const char* nif : {"11111111H", "22222222J"}) {
            auto p = Valores({nif});
            datos->Ejecutar("INSERT INTO PERSONAS (NIF) VALUES (?)", &p);
            datos->Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES (?)", &p);
            datos->Ejecutar("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES (?, 2004, '0A')", &p);
        }
        for (long i = 0; i < Filas; ++i) {
            // Row 4, for example, is "DE", "NC100004", "E" (4 % 3 is not 0), "abeto" and 4 * 7919
            // = 31676 hundredths, that is 316.76. Because 7919 and 100000 share no factor, no two
            // rows have the same amount, and the amounts stay between 0.00 and 999.99 without
            // following the row order. The NIF_COM numbers all have six digits, so their text
            // order is also their numeric order.
            auto p = Valores({"11111111H", Paises[i % 4], "NC" + std::to_string(100000 + i),
                              i % 3 ? "E" : "A", Nombres[i % 9],
                              plataforma::Currency::desdeDiezMilesimas((i * 7919 % 100000) * 100).aTexto()});
            datos->Ejecutar("INSERT INTO OPERACIONES VALUES (?, 2004, '0A', ?, ?, ?, ?, ?)", &p);
        }
        datos->ConfirmarTransaccion();
        // The definitions are opened where they are installed and not copied, unlike the data: the
        // tests read the list's columns from them and change nothing there.
        definiciones = deposito::BaseDatos::Abrir(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", {false, true});
        ini = dir + "/TR917_2003.INI";
    }
    void TearDown() override
    {
        // The fixture lets go of both databases before the directory that holds the data copy is
        // removed.
        datos.reset();
        definiciones.reset();
        fs::remove_all(dir);
    }

    // The operation list configured over the fixture, narrowed to the first declarant.
    void Configurar(clsModeloLista& l, const std::string& idioma)
    {
        // The databases, the language and the INI path are given before ConfigurarLista, which
        // needs them to build the columns and headings. A failed ASSERT in this helper leaves the
        // helper and not the test, which then goes on with an unconfigured model and is still
        // reported as failed.
        l.BDRead(definiciones);
        l.BDWrite(datos);
        l.Idioma(idioma);
        l.FicheroINI(ini);
        ASSERT_TRUE(l.ConfigurarLista("LST02_ITEM"));
        l.booFiltrar("NIF_DECL", "11111111H");
    }

    // The operation list of the first declaration, as its window sets it up.
    void Preparar(clsModeloLista& l, const std::string& idioma = "CAS")
    {
        Configurar(l, idioma);
        // With NIF_DECL from Configurar, these two filters complete the key of one declaration.
        // They come before CargarDatos because a filter shows in the count and the pages after the
        // next load. All the fixture's operations belong to this declaration, so the list has
        // Filas records.
        l.booFiltrar("EJER_DECL", "2004");
        l.booFiltrar("PERIODO_DECL", "0A");
        ASSERT_TRUE(l.CargarDatos());
    }

    // The list prepared, with a log of what its dependent controls were told.
    void PrepararConDependientes(clsModeloLista& l, std::vector<bool>& dependiente)
    {
        Preparar(l);
        // The callback writes into the caller's vector through a reference; its last element is
        // the state the dependent controls were last told to take.
        l.AgregarDependiente([&dependiente](bool h) { dependiente.push_back(h); });
    }

    // The sort dialog opened from the view's button and accepted with one column in the order.
    static void AceptarOrden(principal::ctrlLista& v, const std::string& origen, const char* direccion)
    {
        // The click further down opens the dialog and does not return until it is closed, so the
        // steps that work the dialog are queued first and run from the dialog's own event loop.
        // Queued after the click, they would come too late and the test would hang.
        QTimer::singleShot(0, [&v, origen, direccion] {
            auto* d = v.findChild<principal::frmListaOrdenar*>();
            ASSERT_NE(d, nullptr);
            // Whatever order the dialog opened with goes back to the available fields, so the
            // accepted order consists of the requested column alone.
            d->DevolverTodos();
            // The items show labels and not field names, so the column's label is looked up in the
            // model. Setting the selection on each item, true or false, also clears any mark left
            // from before.
            for (int i = 0; i < d->lvCampos()->count(); ++i)
                d->lvCampos()->item(i)->setSelected(d->lvCampos()->item(i)->text().toStdString() ==
                                                    v.Modelo().Columna(origen)->strEtiqueta);
            d->PasarSeleccionados(direccion);
            d->cmdOrdenar(0)->click();
        });
        QTest::mouseClick(v.cmdOrden(), Qt::LeftButton);
    }

    // The view of the first declarant's operations, with the host's default order when given.
    void PrepararVista(principal::ctrlLista& v, const std::string& idioma, const std::string& orden = {})
    {
        // The host's order goes in between the model's configuration and the loading of the view,
        // as a host would do it. The view is narrowed by declarant alone, which still gives Filas
        // records because that declarant has operations in one declaration.
        clsModeloLista& l = v.Modelo();
        Configurar(l, idioma);
        if (!orden.empty()) {
            ASSERT_TRUE(l.booEstablecerOrden(orden));
        }
        v.ConfigurarVista();
        v.CargarDatos();
        v.resize(900, 420);
    }

    // The headings of the list's visible columns, as the sort button offers them.
    static std::vector<std::string> Visibles(const clsModeloLista& l)
    {
        std::vector<std::string> r;
        for (const auto& c : l.Definicion())
            if (c.booVisible())
                r.push_back(c.strEtiqueta);
        return r;
    }

    // Columns number themselves from 1 in intIndex while the cells of a page are counted from 0.
    // The column must exist, because the result of Columna is used without a check.
    size_t Indice(const clsModeloLista& l, const std::string& origen)
    {
        return static_cast<size_t>(l.Columna(origen)->intIndex - 1);
    }

    // a ≤ b in the order the list sorts a column of that kind.
    bool EnOrden(const std::string& a, const std::string& b, clsControlLista::Clase clase)
    {
        // Amount cells arrive as shown text, so "1.234,56" must first become "1234.56". The dots
        // go before the comma is turned into one; the other way round the decimal point would be
        // erased too. Comparing these cells as text would put "1.000,00" before "2,00".
        if (clase == clsControlLista::Importe) {
            auto num = [](std::string s) {
                std::erase(s, '.');
                std::replace(s.begin(), s.end(), ',', '.');
                return *plataforma::Currency::desdeTexto(s);
            };
            // a ≤ b written as "b is not less than a", so that equal amounts pass in both
            // directions.
            return !(num(b) < num(a));
        }
        // The other kinds are compared by the database with the KV_TEXTO collation, so that the
        // expected order is not worked out a second time here with different rules.
        auto p = Valores({a, b});
        auto rs = datos->Consultar("SELECT ? <= ? COLLATE KV_TEXTO", &p);
        return rs->Texto(0) == "1";
    }

    std::string dir, ruta, ini;
    deposito::PBaseDatos datos, definiciones;
};

TEST(ColumnaLista, TypeCodesGiveClassAndAlignment)
{
    // The type sets the class and a default alignment, and the alignment letter overrides the
    // latter: "NE" alone gives 7, "NE" with "I" gives 1. Both codes are case-sensitive: "imp"
    // falls back to text with 0 where "IMP" is an amount with 7, and "i" gives 4 where "I" gives
    // 1. "CUR" aligns like "IMP" but is classed as a number.
    const struct {
        const char *tipo, *alineacion;
        clsControlLista::Clase clase;
        int grid;
    } casos[] = {{"STR", "", clsControlLista::Texto, 1},   {"NE", "", clsControlLista::Numero, 7},
                 {"IMP", "", clsControlLista::Importe, 7}, {"CUR", "", clsControlLista::Numero, 7},
                 {"FE", "", clsControlLista::Fecha, 4},    {"BO", "", clsControlLista::Texto, 0},
                 {"imp", "", clsControlLista::Texto, 0},   {"STR", "i", clsControlLista::Texto, 4},
                 {"STR", "D", clsControlLista::Texto, 7},  {"NE", "I", clsControlLista::Numero, 1}};
    for (const auto& c : casos) {
        clsControlLista col;
        col.strTipoDato = c.tipo;
        col.strAlineacion = c.alineacion;
        EXPECT_EQ(col.lngClase(), c.clase) << c.tipo;
        EXPECT_EQ(col.intAlineacionGrid(), c.grid) << c.tipo << " " << c.alineacion;
    }
}

TEST(ColumnaLista, AmountsShowGroupedWithTwoDecimals)
{
    EXPECT_EQ(clsModeloLista::strFormatoCelda(Variant("1234567.5"), clsControlLista::Importe),
              "1.234.567,50");
    // A blank amount shows as an empty cell, not as "0,00", and a null value shows as empty text.
    EXPECT_EQ(clsModeloLista::strFormatoCelda(Variant("  "), clsControlLista::Importe), "");
    EXPECT_EQ(clsModeloLista::strFormatoCelda(Variant::Null(), clsControlLista::Texto), "");
    EXPECT_EQ(clsModeloLista::strFormatoCelda(Variant("O'Brien"), clsControlLista::Texto), "O'Brien");
}

TEST_F(ListaControl, DefinitionGivesHeadingsAndKeysInEachLanguage)
{
    for (const std::string idioma : {"CAS", "EUS"}) {
        clsModeloLista l;
        Preparar(l, idioma);
        ASSERT_EQ(l.Definicion().size(), 10u);
        // The keys are columns of the definition even when hidden, as NIF_DECL is, so a record can
        // be identified from its own cells. The first three name the declaration and the last
        // three the operation within it.
        EXPECT_EQ(l.colClaves(), (std::vector<std::string>{"NIF_DECL", "EJER_DECL", "PERIODO_DECL",
                                                           "COD_PAIS", "NIF_COM", "CLAVE"}));
        EXPECT_EQ(l.Columna("NOM")->strEtiqueta,
                  idioma == "CAS" ? "Nombre o razón social" : "Izena edo sozietatearen izena");
        // Of the pair of country-name columns only the list's language is shown.
        EXPECT_EQ(l.Columna("PAIS_CAS")->booVisible(), idioma == "CAS");
        EXPECT_EQ(l.Columna("PAIS_EUS")->booVisible(), idioma == "EUS");
        EXPECT_FALSE(l.Columna("NIF_DECL")->booVisible());
    }
}

TEST_F(ListaControl, PagesCoverEveryRowOnceWithoutReadingAll)
{
    clsModeloLista l;
    Preparar(l);
    EXPECT_EQ(l.lngNumRegistros(), Filas);
    std::set<std::string> vistos;
    // 10000 rows in steps of 700 make 15 pages; the last begins at 9801 and must hold 10000 - 9801
    // + 1 = 200 rows.
    for (long desde = 1; desde <= Filas; desde += 700) {
        auto pagina = l.Pagina(desde, 700);
        ASSERT_EQ(pagina.size(), static_cast<size_t>(std::min(700L, Filas - desde + 1)));
        // Within one declaration these three fields identify an operation. The page sizes alone
        // would not notice a row given twice in place of another; the set would, as it would end
        // with fewer than Filas entries.
        for (const auto& f : pagina)
            vistos.insert(f[Indice(l, "COD_PAIS")] + f[Indice(l, "NIF_COM")] + f[Indice(l, "CLAVE")]);
    }
    EXPECT_EQ(vistos.size(), static_cast<size_t>(Filas));
    // Asking beyond the last record gives an empty page, not an error.
    EXPECT_TRUE(l.Pagina(Filas + 1, 10).empty());
    // With no order chosen the rows come by country first, not as inserted: in insertion order the
    // second row would be i = 1, "FR" with 79,19, whereas here it is i = 4, the second "DE" row.
    auto primera = l.Pagina(1, 1).at(0);
    EXPECT_EQ(primera[Indice(l, "PAIS_CAS")], "Alemania");
    EXPECT_EQ(primera[Indice(l, "BASE_IMP")], "0,00");
    EXPECT_EQ(l.Pagina(2, 1).at(0)[Indice(l, "BASE_IMP")],
              "316,76"); // the fixture's fifth row, the next for "DE"
}

TEST_F(ListaControl, SortsByEachVisibleColumnBothWays)
{
    clsModeloLista l;
    Preparar(l);
    for (const auto& c : l.Definicion()) {
        if (!c.booVisible())
            continue;
        // This dir is the sort direction; inside the loop it hides the fixture's directory of the
        // same name.
        for (const std::string dir : {"ASC", "DESC"}) {
            // The samples lie at the head, in the middle and at the very end, since 101 rows from
            // 9900 finish on record 10000. Each one checks 100 neighbouring pairs.
            ASSERT_TRUE(l.Ordenar({{c.strOrigenDato, dir}}));
            // A sample of pages spread over the list, each read in order.
            for (long desde : {1L, 4000L, 9900L}) {
                auto pagina = l.Pagina(desde, 101);
                for (size_t i = 1; i < pagina.size(); ++i) {
                    const auto& a = pagina[i - 1][c.intIndex - 1];
                    const auto& b = pagina[i][c.intIndex - 1];
                    // For DESC the same test is used with its arguments exchanged. Equal
                    // neighbours must pass both ways, as names, countries and keys repeat
                    // thousands of times over the list.
                    EXPECT_TRUE(dir == "ASC" ? EnOrden(a, b, c.lngClase()) : EnOrden(b, a, c.lngClase()))
                        << c.strOrigenDato << " " << dir << ": " << a << " / " << b;
                }
            }
        }
    }
}

TEST_F(ListaControl, NamesSortInTheSpanishOrder)
{
    clsModeloLista l;
    Preparar(l);
    ASSERT_TRUE(l.Ordenar({{"NOM", "ASC"}}));
    std::vector<std::string> orden;
    // Equal names that follow one another are reduced to one entry, across page limits too. A name
    // split into two separate runs would appear twice in the result and fail the comparison.
    for (long desde = 1; desde <= Filas; desde += 1000)
        for (const auto& f : l.Pagina(desde, 1000))
            if (orden.empty() || orden.back() != f[Indice(l, "NOM")])
                orden.push_back(f[Indice(l, "NOM")]);
    // Case is ignored ("abeto" before "Árbol"), ñ is a letter after n ("Nuño" before "Ñandú SL")
    // and an accent does not outrank the letters after it: "Núñez" precedes "Nuño" because e comes
    // before o, although ú carries an accent and u does not.
    EXPECT_EQ(orden, (std::vector<std::string>{"abeto", "Árbol", "nube SA", "Núñez", "Nuño", "Ñandú SL",
                                               "O'Brien", "Oso", "Zubia"}));
}

TEST_F(ListaControl, SelectionSurvivesSortReloadAndSearch)
{
    clsModeloLista l;
    std::vector<bool> dependiente;
    PrepararConDependientes(l, dependiente);
    ASSERT_TRUE(l.Seleccionar(4321));
    const Coleccion antes = l.colElementoSeleccionado();
    // The selected element holds one item for each of the ten columns of the definition, the
    // hidden ones included.
    ASSERT_EQ(antes.Count(), 10);
    EXPECT_EQ(dependiente.back(), true);

    ASSERT_TRUE(l.Ordenar({{"NOM", "DESC"}, {"BASE_IMP", "ASC"}}));
    // The selection belongs to the record and not to its position: after sorting, the number
    // changes while the key of the selected element stays the same. The reload below has to find
    // the record again in the same way.
    EXPECT_NE(l.lngRegistroSel(), 4321);
    EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), antes.Item("NIF_COM").CStr());
    ASSERT_TRUE(l.CargarDatos());
    EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), antes.Item("NIF_COM").CStr());

    // Neighbours and moving by one.
    const long sel = l.lngRegistroSel();
    // The neighbour is read without moving the selection, so it can be compared with what
    // Siguiente then selects.
    const std::string siguiente = l.colElementoSiguiente().Item("NIF_COM").CStr();
    ASSERT_TRUE(l.Siguiente());
    EXPECT_EQ(l.lngRegistroSel(), sel + 1);
    EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), siguiente);
    ASSERT_TRUE(l.Anterior());
    EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), antes.Item("NIF_COM").CStr());
    // A position outside the list is refused and the selection stays where it was, instead of
    // being cleared or moved to the last record.
    EXPECT_FALSE(l.Seleccionar(Filas + 1));
    EXPECT_EQ(l.lngRegistroSel(), sel);
}

TEST_F(ListaControl, RowDeletedElsewhereLeavesNothingSelected)
{
    clsModeloLista l;
    std::vector<bool> dependiente;
    PrepararConDependientes(l, dependiente);
    ASSERT_TRUE(l.Seleccionar(10));
    const Coleccion e = l.colElementoSeleccionado();
    // The values follow the order of the marks in the DELETE. That exactly one row goes confirms
    // that the three fields identify an operation in this data.
    auto p = Valores({e.Item("COD_PAIS"), e.Item("NIF_COM"), e.Item("CLAVE")});
    ASSERT_EQ(datos->Ejecutar("DELETE FROM OPERACIONES WHERE COD_PAIS = ? AND NIF_COM = ? AND CLAVE = ?", &p),
              1);
    // The row is removed behind the model's back, so it is the load that notices. The model does
    // not move on to a neighbour: position 0 means no selection, the selected element is empty and
    // the dependent controls are switched off.
    ASSERT_TRUE(l.CargarDatos());
    EXPECT_EQ(l.lngNumRegistros(), Filas - 1);
    EXPECT_EQ(l.lngRegistroSel(), 0);
    EXPECT_EQ(dependiente.back(), false);
    EXPECT_EQ(l.colElementoSeleccionado().Count(), 0);
}

TEST_F(ListaControl, SearchFindsByPrefixWithoutCaseFromThePlaceOn)
{
    clsModeloLista l;
    Preparar(l);
    // Ordered by NIF_COM, row i of the fixture is record i + 1, which makes the positions below
    // predictable: index 2 of Nombres is at 3, 12, 21 and so on.
    ASSERT_TRUE(l.Ordenar({{"NIF_COM", "ASC"}}));
    EXPECT_EQ(l.lngBuscar("NOM", "NÚÑEZ"), 3); // "Núñez" is the third fixture row
    EXPECT_EQ(l.lngRegistroSel(), 3);
    EXPECT_EQ(l.lngBuscar("NOM", "nuñez"), 0); // accents count, as in the sort
    // The third argument is the record where the search begins. From 4, the next "Núñez" is 3 + 9
    // = 12.
    EXPECT_EQ(l.lngBuscar("NOM", "núñez", 4), 12);
    // Record 10000 is row 9999, and 9999 % 9 = 0 gives "Ñandú SL", so there is no match before the
    // end and the search continues at record 1 and finds "abeto" at 5.
    EXPECT_EQ(l.lngBuscar("NOM", "abeto", Filas), 5); // wraps to the top
    EXPECT_EQ(l.lngBuscar("NIF_COM", "NC100999"), 1000);
    EXPECT_EQ(l.lngBuscar("NOM", "o'brien"), 9);
    // The apostrophe and the semicolon are plain characters of the searched text. A search without
    // a match returns 0 and leaves the selection on the last record found, here 9.
    EXPECT_EQ(l.lngBuscar("NOM", "O'Brien ; DROP TABLE X"), 0);
    EXPECT_EQ(l.lngRegistroSel(), 9);
    EXPECT_EQ(l.lngBuscar("NO_ES_COLUMNA", "x"), 0);
}

TEST_F(ListaControl, FilterValueIsBoundAndBreaksNothing)
{
    clsModeloLista l;
    Preparar(l);
    // The value is compared as it stands, so it is an acceptable filter that matches no row. A
    // column name is different: it must be one of the definition's, and the one tried below is
    // refused.
    ASSERT_TRUE(l.booFiltrar("NOM", "O'Brien ; DROP TABLE X"));
    ASSERT_TRUE(l.CargarDatos());
    EXPECT_EQ(l.lngNumRegistros(), 0);
    EXPECT_TRUE(l.Pagina(1, 10).empty());
    EXPECT_FALSE(l.booFiltrar("NOM; DROP TABLE OPERACIONES", "x"));
    auto rs = datos->Consultar("SELECT COUNT(*) FROM OPERACIONES");
    EXPECT_EQ(rs->Texto(0), std::to_string(Filas + 0));
    // A fresh model is used because the first one still carries its filter on NOM.
    clsModeloLista otra;
    Preparar(otra);
    ASSERT_TRUE(otra.booFiltrar("NOM", "O'Brien"));
    ASSERT_TRUE(otra.CargarDatos());
    // "O'Brien" has index 8 and appears in rows 8, 17, up to 9998, which makes 1111, the whole
    // part of 10000 / 9.
    EXPECT_EQ(otra.lngNumRegistros(), Filas / 9);
}

TEST_F(ListaControl, OrderIsSavedInTheIniAndReadBack)
{
    {
        clsModeloLista l;
        Preparar(l);
        ASSERT_TRUE(l.booAceptarOrden({{"NOM", "DESC"}, {"COD_PAIS", "ASC"}}));
        // An order with an unknown direction or an unknown column is refused as a whole. The INI
        // read after this block still holds the order accepted before, so a refusal writes nothing
        // over it.
        EXPECT_FALSE(l.booAceptarOrden({{"NOM", "DESC; DROP"}}));
        EXPECT_FALSE(l.booAceptarOrden({{"NO_EXISTE", "ASC"}}));
    }
    // The order is kept in a section named after the list: the number of fields, and then a
    // CAMPO_n and ORDEN_n pair for each one, counted from 1.
    EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "NUMEROCAMPOS", "", 255, ini), "2");
    EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "CAMPO_1", "", 255, ini), "NOM");
    EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "ORDEN_1", "", 255, ini), "DESC");
    clsModeloLista l;
    Preparar(l);
    EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"NOM", "DESC"}, {"COD_PAIS", "ASC"}}));
    EXPECT_EQ(l.Pagina(1, 1).at(0)[Indice(l, "NOM")], "Zubia");
    EXPECT_TRUE(l.Avisos().empty());
}

// Opening a list, with the host's default order or one the host applies itself, leaves the
// INI byte for byte as it was, saved order or none; only the sort dialog's accepted order is
// written.
TEST_F(ListaControl, OnlyTheOrderAcceptedInTheSortDialogIsWritten)
{
    auto bytes = [&] {
        std::ifstream f(ini, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    // The first text has no saved order, the second has one by NOM. Both must survive the opening
    // unchanged, including their line ends, which is why the file is written and compared in
    // binary.
    const char* const contenidos[] = {
        "[OPCIONES]\r\nIdioma=C\r\n",
        "[OPCIONES]\r\nIdioma=C\r\n[CONF_LST02_ITEM]\r\nNUMEROCAMPOS=1\r\nCAMPO_1=NOM\r\nORDEN_1=DESC\r\n",
    };
    for (const char* contenido : contenidos) {
        // The stream is a temporary and closes at the end of the statement, so the contents are on
        // disk before the view reads them.
        std::ofstream(ini, std::ios::binary) << contenido;
        principal::ctrlLista v;
        PrepararVista(v, "CAS", "COD_PAIS");
        clsModeloLista& l = v.Modelo();
        ASSERT_TRUE(l.booEstablecerOrden("NOM"));
        // As the declarant list sorts its rows, by name and then by NIF.
        ASSERT_TRUE(l.Ordenar({{"NOM", "ASC"}}));
        v.CargarDatos();
        ASSERT_TRUE(l.Ordenar({{"NIF_COM", "ASC"}}));
        v.CargarDatos();
        EXPECT_EQ(bytes(), contenido);
        AceptarOrden(v, "BASE_IMP", "DESC");
        // The accepted order replaces a saved one instead of being added to it: the second text
        // started with NOM and ends with BASE_IMP as its single field. The [OPCIONES] section next
        // to it is left alone.
        EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "NUMEROCAMPOS", "", 255, ini), "1");
        EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "CAMPO_1", "", 255, ini),
                  "BASE_IMP");
        EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "ORDEN_1", "", 255, ini), "DESC");
        EXPECT_EQ(plataforma::GetPrivateProfileString("OPCIONES", "Idioma", "", 255, ini), "C");
        // The accepted order wins over the host's default at the next open.
        principal::ctrlLista otra;
        PrepararVista(otra, "CAS", "COD_PAIS");
        EXPECT_EQ(otra.Modelo().OrdenActual(), (clsModeloLista::Orden{{"BASE_IMP", "DESC"}}));
    }
}

TEST_F(ListaControl, HostDefaultOrderYieldsToTheSavedOrderAndTheSwitch)
{
    {
        clsModeloLista l;
        Preparar(l);
        // Successive calls build up one order, the first call giving the main field. The direction
        // is ascending unless given. A column that does not exist returns false and leaves the
        // order built so far.
        EXPECT_TRUE(l.booEstablecerOrden("COD_PAIS"));
        EXPECT_TRUE(l.booEstablecerOrden("NOM", "DESC"));
        EXPECT_FALSE(l.booEstablecerOrden("NO_EXISTE"));
        EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"COD_PAIS", "ASC"}, {"NOM", "DESC"}}));
        EXPECT_EQ(l.Pagina(1, 1).at(0)[Indice(l, "NOM")], "Zubia");
        // A default is never saved.
        EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "NUMEROCAMPOS", "-", 255, ini), "-");
        ASSERT_TRUE(l.booAceptarOrden({{"BASE_IMP", "DESC"}}));
    }
    {
        clsModeloLista l;
        Preparar(l);
        // The call succeeds although it has no effect: a saved order exists and wins, so the
        // return value does not tell the host whether its default was applied.
        EXPECT_TRUE(l.booEstablecerOrden("COD_PAIS"));
        EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"BASE_IMP", "DESC"}}));
    }
    // With this setting at 1 and no fields saved, the host's default is refused as well: the call
    // returns false and the list stays without an order. Setting NUMEROCAMPOS to 0 removes the
    // order saved above from play.
    ASSERT_TRUE(plataforma::WritePrivateProfileString("CONFIGURACIONLISTAS", "LST02_ITEM", "1", ini));
    ASSERT_TRUE(plataforma::WritePrivateProfileString("CONF_LST02_ITEM", "NUMEROCAMPOS", "0", ini));
    clsModeloLista l;
    Preparar(l);
    EXPECT_FALSE(l.booEstablecerOrden("COD_PAIS"));
    EXPECT_TRUE(l.OrdenActual().empty());
}

TEST_F(ListaControl, DamagedIniSettingsAreSkippedAndSaid)
{
    // In the second case CAMPO_1 names no column and CAMPO_2 has an invalid direction, so each is
    // dropped with a notice, while CAMPO_3 has no direction and is taken as ASC without one. A
    // count that is not a usable number costs one notice and the whole order. In the last case the
    // section heading is broken, so there are no settings to find and nothing to report.
    const struct {
        const char* contenido;
        clsModeloLista::Orden orden;
        size_t avisos;
    } casos[] = {
        {"[CONF_LST02_ITEM]\r\nNUMEROCAMPOS=abc\r\n", {}, 1},
        {"[CONF_LST02_ITEM]\r\nNUMEROCAMPOS=3\r\nCAMPO_1=COLUMNA_QUITADA\r\nCAMPO_2=NOM\r\nORDEN_2=ABAJO\r\n"
         "CAMPO_3=BASE_IMP\r\n",
         {{"BASE_IMP", "ASC"}},
         2},
        {"[CONF_LST02_ITEM]\r\nNUMEROCAMPOS=99999999999\r\n", {}, 1},
        // Beyond what a whole number holds, on either side.
        {"[CONF_LST02_ITEM]\r\nNUMEROCAMPOS=-385555555555555555555588\r\n", {}, 1},
        {"\x01\x02garbage=\r\n[CONF_LST02_ITEM\r\n", {}, 0},
    };
    for (const auto& c : casos) {
        std::ofstream(ini, std::ios::binary) << c.contenido;
        clsModeloLista l;
        Preparar(l);
        EXPECT_EQ(l.OrdenActual(), c.orden) << c.contenido;
        EXPECT_EQ(l.Avisos().size(), c.avisos) << c.contenido;
        // Whatever the state of the settings, the list itself still loads and gives its rows.
        EXPECT_EQ(l.Pagina(1, 5).size(), 5u);
    }
}

TEST_F(ListaControl, EmptyListShowsNothingAndKeepsDependentsOff)
{
    auto p = Valores({});
    datos->Ejecutar("DELETE FROM OPERACIONES", &p);
    clsModeloLista l;
    Preparar(l);
    // It starts as true so that the false expected below can only have come from the model.
    bool habilitado = true;
    l.AgregarDependiente([&](bool h) { habilitado = h; });
    EXPECT_EQ(l.lngNumRegistros(), 0);
    EXPECT_TRUE(l.Pagina(1, 20).empty());
    EXPECT_FALSE(l.Seleccionar(1));
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(l.lngBuscar("NOM", "a"), 0);
    // An empty list still accepts an order, so sorting does not count as failed just because there
    // are no rows.
    EXPECT_TRUE(l.Ordenar({{"NOM", "ASC"}}));
}

TEST_F(ListaControl, MissingDefinitionConfiguresNothing)
{
    plataforma::Grabador().Limpiar();
    clsModeloLista l;
    l.BDRead(definiciones);
    l.BDWrite(datos);
    // Three ways to have no definition: a list that is not defined, a table that does not exist
    // and a name that is not a table's. Each returns false, and the model left behind refuses to
    // load and gives empty pages.
    EXPECT_FALSE(l.ConfigurarLista("NO_HAY_TAL_LISTA"));
    EXPECT_FALSE(l.ConfigurarLista("LST02_ITEM", "TABLA_QUE_FALTA"));
    EXPECT_FALSE(l.ConfigurarLista("LST02_ITEM", "DefGListas; DROP"));
    EXPECT_FALSE(l.CargarDatos());
    EXPECT_TRUE(l.Pagina(1, 5).empty());
}

TEST_F(ListaControl, ViewShowsTheWindowInViewAndFollowsTheModel)
{
    const std::string carpeta = std::string(KV_BINARY_DIR) + "/screens";
    fs::create_directories(carpeta);
    for (const std::string idioma : {"CAS", "EUS"}) {
        // Each language starts without an INI, so widths or orders from the previous turn cannot
        // influence it. Removing a file that is not there is no error.
        fs::remove(ini);
        principal::ctrlLista v;
        clsModeloLista& l = v.Modelo();
        PrepararVista(v, idioma);
        // The size it asks for, rows of 12: a window is first shown at most two thirds of the screen.
        v.resize(v.sizeHint());
        v.show();
        // The positions used for the clicks below depend on the finished layout, so the test waits
        // until the window is really shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_EQ(v.lblNReg(1)->text(), "10000");
        EXPECT_EQ(v.lblNReg(0)->text(), idioma == "CAS" ? "Núm. Registros:" : "Erregistro kop.:");
        const int nom = l.Columna("NOM")->intIndex - 1;
        EXPECT_EQ(v.grdLista()->horizontalHeaderItem(nom)->text().toStdString(),
                  l.Columna("NOM")->strEtiqueta);
        // A hidden column keeps its place in the grid, so the grid's column number is always
        // intIndex - 1, whatever is visible.
        EXPECT_TRUE(v.grdLista()->isColumnHidden(l.Columna("NIF_DECL")->intIndex - 1));

        // Scrolling reads only the window in view.
        v.scbLista()->setValue(5000);
        EXPECT_EQ(v.grdLista()->item(0, nom)->text().toStdString(), l.Pagina(5001, 1).at(0)[nom]);
        // Grid row 3 is record 5001 + 3 = 5004. The rectangle is in the viewport's coordinates,
        // and the click goes to the viewport because that is the widget that receives the mouse in
        // an item view.
        const QRect celda = v.grdLista()->visualRect(v.grdLista()->model()->index(3, nom));
        QTest::mouseClick(v.grdLista()->viewport(), Qt::LeftButton, {}, celda.center());
        EXPECT_EQ(l.lngRegistroSel(), 5004);
        EXPECT_EQ(v.grdSelec()->item(0, nom)->text(), v.grdLista()->item(3, nom)->text());

        // A click on a heading leaves the order, the selection and the INI as they were.
        const std::string elegido = l.colElementoSeleccionado().Item("NIF_COM").CStr();
        const auto orden = l.OrdenActual();
        // Whether the file exists is kept apart from its contents, because Leer gives an empty
        // string for a missing file and would not notice one created empty.
        const bool habiaIni = fs::exists(ini);
        const std::string iniAntes = habiaIni ? Leer(ini) : std::string();
        const QRect cabecera = v.grdLista()->horizontalHeader()->geometry();
        // The point lies 5 pixels inside the heading, away from the border where a press would
        // begin to change the column's width.
        QTest::mouseClick(v.grdLista()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(v.grdLista()->horizontalHeader()->sectionViewportPosition(nom) + 5,
                                 cabecera.height() / 2));
        EXPECT_EQ(l.OrdenActual(), orden);
        EXPECT_EQ(l.lngRegistroSel(), 5004);
        EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), elegido);
        EXPECT_EQ(fs::exists(ini), habiaIni);
        if (habiaIni) {
            EXPECT_EQ(Leer(ini), iniAntes);
        }

        v.Desplazar(0);
        // The same screen rectangle is clicked again. With the window back at the top, grid row 3
        // is now record 4.
        QTest::mouseClick(v.grdLista()->viewport(), Qt::LeftButton, {}, celda.center());
        EXPECT_EQ(l.lngRegistroSel(), 4);
        EXPECT_TRUE(v.grdLista()->selectionModel()->isRowSelected(3, {}));
        // The cursor keys move past the window's edge and scroll it.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(v.grdLista(), Qt::Key_Down);
        // Twelve steps from record 4 lead to 16. The window shows 12 rows and scrolls just enough
        // to keep the record in view as its last row: records 5 to 16, a bar value of 4.
        EXPECT_EQ(l.lngRegistroSel(), 16);
        EXPECT_EQ(v.scbLista()->value(), 4);
        // A page moves the window of 12 by 11 and selects its first row; Home and End go to
        // the ends of the list.
        struct Tecla {
            Qt::Key tecla;
            long seleccionado;
            int valor;
        };
        // The rows depend on each other, since every key starts from where the previous one ended.
        // The first PageUp would go from 4 to -7 and stops at 0. End puts the last record in the
        // last row, 10000 - 12 = 9988; PageDown cannot move the window further and just selects
        // its first row, 9989.
        const Tecla teclas[] = {{Qt::Key_PageUp, 1, 0},       {Qt::Key_PageDown, 12, 11},
                                {Qt::Key_PageDown, 23, 22},   {Qt::Key_PageUp, 12, 11},
                                {Qt::Key_End, 10000, 9988},   {Qt::Key_PageDown, 9989, 9988},
                                {Qt::Key_PageUp, 9978, 9977}, {Qt::Key_Home, 1, 0}};
        for (const Tecla& t : teclas) {
            QTest::keyClick(v.grdLista(), t.tecla);
            EXPECT_EQ(l.lngRegistroSel(), t.seleccionado) << t.tecla;
            EXPECT_EQ(v.scbLista()->value(), t.valor) << t.tecla;
            // Record number minus the records above the window, counted from 0: after End, 10000 -
            // 9988 - 1 = 11, the last of the 12 rows.
            const int fila = static_cast<int>(t.seleccionado) - t.valor - 1;
            EXPECT_TRUE(v.grdLista()->selectionModel()->isRowSelected(fila, {})) << t.tecla;
        }
        QTest::qWait(10);
        EXPECT_TRUE(
            v.grab().toImage().save(QString::fromStdString(carpeta + "/ctrlLista_" + idioma + ".png")));
    }
}

TEST_F(ListaControl, ViewOfAnEmptyListDisablesTheGridAndDrawsNoRows)
{
    auto p = Valores({});
    datos->Ejecutar("DELETE FROM OPERACIONES", &p);
    for (const std::string idioma : {"CAS", "EUS"}) {
        SCOPED_TRACE(idioma);
        principal::ctrlLista v;
        PrepararVista(v, idioma);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_FALSE(v.grdLista()->isEnabled());
        EXPECT_FALSE(v.cmdOrden()->isEnabled());
        // There is no record to show, so the selection strip has no cell at all, not an empty one.
        EXPECT_EQ(v.grdSelec()->item(0, 0), nullptr);
        // The header alone: no rows, no selection strip, no count band showing 0, no scroll bar.
        EXPECT_EQ(v.grdLista()->rowCount(), 0);
        EXPECT_TRUE(v.grdLista()->horizontalHeader()->isVisible());
        EXPECT_FALSE(v.grdSelec()->isVisible());
        EXPECT_FALSE(v.lblNReg(0)->isVisible());
        EXPECT_FALSE(v.lblNReg(1)->isVisible());
        EXPECT_FALSE(v.scbLista()->isVisible());
        // Nothing is painted below the header: no grid lines of blank rows.
        QTest::qWait(10);
        // The header is a separate widget outside the viewport, so the image covers just the area
        // for rows. The middle pixel serves as the background, and a single grid line or piece of
        // text would give pixels that differ from it.
        const QImage vista = v.grdLista()->viewport()->grab().toImage();
        ASSERT_FALSE(vista.isNull());
        const QRgb fondo = vista.pixel(vista.width() / 2, vista.height() / 2);
        int distintos = 0;
        for (int y = 0; y < vista.height(); ++y)
            for (int x = 0; x < vista.width(); ++x)
                distintos += vista.pixel(x, y) != fondo;
        EXPECT_EQ(distintos, 0);
        ASSERT_TRUE(pruebas::GuardarPantalla(v, "ctrlLista_vacia_" + idioma));
        // The next load with records brings them back, as many rows as records.
        auto fila = Valores({"11111111H", "DE", "NC1", "E", "Uno", "10.00"});
        datos->Ejecutar("INSERT INTO OPERACIONES VALUES (?, 2004, '0A', ?, ?, ?, ?, ?)", &fila);
        // The controls hidden for the empty list return with the load itself, and the single
        // record is selected without a click.
        v.CargarDatos();
        EXPECT_TRUE(v.grdSelec()->isVisible());
        EXPECT_TRUE(v.lblNReg(1)->isVisible());
        EXPECT_EQ(v.lblNReg(1)->text(), "1");
        EXPECT_EQ(v.grdLista()->rowCount(), 1);
        EXPECT_TRUE(v.grdLista()->selectionModel()->isRowSelected(0, {}));
        // The database lasts for the whole test, so the row is removed again for the next language
        // to start with an empty list; it also shows that the view goes back from one record to
        // none.
        datos->Ejecutar("DELETE FROM OPERACIONES", &p);
        v.CargarDatos();
        EXPECT_EQ(v.grdLista()->rowCount(), 0);
    }
}

TEST_F(ListaControl, SearchModesMatchTrimmedWithoutCaseAndNeverWrap)
{
    clsModeloLista l;
    Preparar(l);
    // Record k is the fixture's row k - 1, named Nombres[(k - 1) % 9].
    ASSERT_TRUE(l.Ordenar({{"NIF_COM", "ASC"}}));
    using M = clsModeloLista;
    // The text is trimmed and case is ignored, but accents count: "nu" finds "nube SA" at 2 and
    // "nú" is not a whole name. "BRIEN" matches inside "O'Brien" but not at its start. The
    // characters % and _ are searched for literally; taken as wildcards they would match any name
    // and return 1.
    const struct {
        const char* texto;
        int modo;
        long esperado;
    } casos[] = {
        {"  núñez ", M::TodoElCampo, 3},
        {"NÚÑEZ SL", M::TodoElCampo, 0},
        {"nú", M::TodoElCampo, 0},
        {"BRIEN", M::CualquierParte, 9},
        {"brien", M::Comienzo, 0},
        {"o'b", M::Comienzo, 9},
        {"nu", M::Comienzo, 2},
        {"ÁRBOL", M::CualquierParte, 4},
        {"%", M::CualquierParte, 0},
        {"_", M::CualquierParte, 0},
        {"O'Brien ; DROP TABLE X", M::CualquierParte, 0},
        {"O'Brien ; DROP TABLE X", M::TodoElCampo, 0},
        {"NC100999", M::TodoElCampo, 0}, // another column's value
    };
    for (const auto& c : casos) {
        // This form of lngBuscar rewrites the text it is given, trimmed and in upper case, so each
        // case needs a string of its own.
        std::string t = c.texto;
        EXPECT_EQ(l.lngBuscar(t, "NOM", c.modo, false), c.esperado) << c.texto << " " << c.modo;
        EXPECT_EQ(t, plataforma::UCase(plataforma::Trim(c.texto)));
    }
    std::string t = "nc1000";
    // The last argument chooses between a new search from the first record and one that continues
    // after the selected record. The first call selects record 1, so the second finds 2.
    EXPECT_EQ(l.lngBuscar(t, "NIF_COM", M::Comienzo, false), 1);
    EXPECT_EQ(l.lngBuscar(t, "NIF_COM", M::Comienzo, true), 2);

    // Next searches walk on from the record found and stop at the end for good.
    t = "zubia";
    ASSERT_EQ(l.lngBuscar(t, "NOM", M::TodoElCampo, false), 7);
    EXPECT_EQ(l.lngBuscar(t, "NOM", M::TodoElCampo, true), 16);
    // "Zubia" is at records 7 + 9m, the last of which is 7 + 9 * 1110 = 9997. From 9995 one more
    // match is found, and after it every further search returns 0 with the selection still on
    // 9997. A new search starts again at the top and finds 7.
    ASSERT_TRUE(l.Seleccionar(Filas - 5));
    const long ultimo = l.lngBuscar(t, "NOM", M::TodoElCampo, true);
    EXPECT_GT(ultimo, Filas - 5);
    EXPECT_EQ(l.lngBuscar(t, "NOM", M::TodoElCampo, true), 0);
    EXPECT_EQ(l.lngRegistroSel(), ultimo);
    EXPECT_EQ(l.lngBuscar(t, "NOM", M::TodoElCampo, true), 0); // no wrap to the top
    EXPECT_EQ(l.lngBuscar(t, "NOM", M::TodoElCampo, false), 7);
    auto rs = datos->Consultar("SELECT COUNT(*) FROM OPERACIONES");
    EXPECT_EQ(rs->Texto(0), std::to_string(Filas));
}

TEST_F(ListaControl, NullFieldNeverMatchesASearch)
{
    auto p = Valores({});
    // The row changed is the first in NIF_COM order, so a false match would be returned as record
    // 1.
    datos->Ejecutar("UPDATE OPERACIONES SET NOM = NULL WHERE NIF_COM = 'NC100000'", &p);
    clsModeloLista l;
    Preparar(l);
    ASSERT_TRUE(l.Ordenar({{"NIF_COM", "ASC"}}));
    for (int modo : {0, 1, 2}) {
        // Trimmed, the blank becomes an empty text, the one that would match if a null name were
        // treated as an empty one. The string is made anew for each mode because the search
        // rewrites it.
        std::string nada = " ";
        EXPECT_NE(l.lngBuscar(nada, "NOM", modo, false), 1) << modo;
    }
}

TEST(ColumnaLista, TextsAreFittedToTheirWidth)
{
    // The text is trimmed first and then filled or cut on the right to the width. When the spare
    // space cannot be halved, the larger part goes to the right: "abc" in 6 gets one blank before
    // and two after. Widths count characters and not bytes, as "ÑÇÁÉ" cut to 2 shows, each of its
    // letters taking two bytes in UTF-8.
    const struct {
        const char* texto;
        char alineacion;
        long ancho;
        const char* esperado;
    } casos[] = {{"  abc ", 'I', 5, "abc  "}, {"abc", 'D', 5, "  abc"}, {"abc", 'C', 6, " abc  "},
                 {"abcdef", 'I', 3, "abc"},   {"ab cd", 'I', 3, "ab "}, {"ÑÇÁ", 'D', 4, " ÑÇÁ"},
                 {"ÑÇÁÉ", 'I', 2, "ÑÇ"},      {"", 'C', 2, "  "}};
    for (const auto& c : casos)
        EXPECT_EQ(clsModeloLista::strAjustar(c.texto, c.alineacion, c.ancho), c.esperado) << c.texto;
}

TEST_F(ListaControl, PrintoutHasTitleBlockVisibleColumnsAndTotals)
{
    clsModeloLista l;
    Preparar(l);
    // "PT" needs i % 4 = 3 and "Oso" i % 9 = 5, which both hold for i = 23, 59, 95 and so on: 278
    // records. That is enough for three-digit record numbers and a total with grouped thousands.
    ASSERT_TRUE(l.booFiltrar("COD_PAIS", "PT"));
    ASSERT_TRUE(l.booFiltrar("NOM", "Oso"));
    ASSERT_TRUE(l.CargarDatos());
    ASSERT_TRUE(l.Ordenar({{"BASE_IMP", "DESC"}}));
    clsModeloLista::OpcionesImpresion o;
    o.strTituloImpresion = "Lista de operaciones";
    o.strSubTituloImpresion = " Declarante    2004 Anual";
    o.strTituloModelo = "917";
    // The name of a column to total is accepted in lower case and with blanks around it.
    o.colTotalesImpresion = {" base_imp "};
    // The moment of printing is passed in, so the date and time in the title block can be checked
    // exactly.
    const auto ahora = *plataforma::Fecha::desdeYMDHMS(2026, 12, 26, 18, 5, 9);
    const auto lineas = l.LineasImpresion(o, ahora);
    const long n = l.lngNumRegistros();
    ASSERT_GT(n, 100);
    // Rule, three title lines, subtitle, blank, rule, headings, rule, blank, records, totals.
    ASSERT_EQ(lineas.size(), static_cast<size_t>(10 + n + 4));
    const std::string regla = lineas[0].texto;
    EXPECT_EQ(regla.find_first_not_of('-'), std::string::npos);
    // Widths are measured with Len, in characters; the headings contain accented letters, for
    // which the size in bytes would be larger.
    const long w = plataforma::Len(regla);
    for (size_t i : {1u, 2u, 3u})
        EXPECT_EQ(plataforma::Len(lineas[i].texto), w) << lineas[i].texto;
    EXPECT_EQ(plataforma::Right(lineas[1].texto, 18), "Fecha : 26/12/2026");
    EXPECT_EQ(plataforma::Right(lineas[2].texto, 18), "Hora  :   18:05:09");
    EXPECT_EQ(lineas[2].texto.substr(0, 30), "          LISTA DE OPERACIONES");
    EXPECT_EQ(plataforma::Right(lineas[3].texto, 18), "Modelo:        917");
    EXPECT_EQ(plataforma::Trim(lineas[4].texto), "DECLARANTE    2004 ANUAL");
    const std::string cab = lineas[7].texto;
    EXPECT_TRUE(lineas[7].negrita);
    EXPECT_NE(cab.find("País"), std::string::npos);
    EXPECT_NE(cab.find("Nombre o razón social"), std::string::npos);
    EXPECT_EQ(cab.find("NIF declarante"), std::string::npos); // hidden columns are not printed
    EXPECT_EQ(cab.find("Estatu"), std::string::npos);
    EXPECT_EQ(plataforma::Len(cab) + 5, w);
    // Records numbered in the list's order, amounts formatted, right-aligned.
    const std::string primera = lineas[10].texto;
    EXPECT_FALSE(lineas[10].negrita);
    EXPECT_EQ(primera.substr(0, 5), "   1.");
    EXPECT_EQ(lineas[10 + n - 1].texto.substr(0, 5),
              clsModeloLista::strAjustar(std::to_string(n), 'D', 4) + ".");
    // The expected figures are computed by the database, apart from the list's own code. The
    // maximum is the amount of the first record because the order is BASE_IMP descending.
    auto rs = datos->Consultar(
        "SELECT printf('%.2f', MAX(CAST(BASE_IMP AS REAL))), printf('%.2f', SUM(CAST(BASE_IMP AS "
        "REAL))) FROM OPERACIONES WHERE COD_PAIS = 'PT' AND NOM = 'Oso'");
    auto espanol = [](std::string s) {
        return plataforma::Format(Variant(*plataforma::Currency::desdeTexto(s)), "#,##0.00");
    };
    // The blank in front makes the amount match as a whole number and not as the tail of a longer
    // one.
    EXPECT_NE(primera.find(" " + espanol(rs->Texto(0))), std::string::npos) << primera;
    EXPECT_EQ(primera.find("11111111H"), std::string::npos);
    const std::string totales = lineas.at(lineas.size() - 2).texto;
    EXPECT_EQ(plataforma::Trim(totales), espanol(rs->Texto(1)));
    EXPECT_EQ(plataforma::Len(totales), plataforma::Len(cab));

    // No title: rule, headings, rule; no totals asked: none printed.
    o.strTituloImpresion.clear();
    o.colTotalesImpresion.clear();
    const auto simples = l.LineasImpresion(o, ahora);
    ASSERT_EQ(simples.size(), static_cast<size_t>(4 + n));
    EXPECT_EQ(simples[1].texto, cab);
}

// Every printed column is as wide as its heading in either language, so no heading is cut.
TEST_F(ListaControl, PrintedHeadingsAreWholeInBothLanguages)
{
    for (const char* idioma : {"CAS", "EUS"}) {
        SCOPED_TRACE(idioma);
        clsModeloLista l;
        Preparar(l, idioma);
        clsModeloLista::OpcionesImpresion o;
        const auto lineas = l.LineasImpresion(o, *plataforma::Fecha::desdeYMDHMS(2026, 12, 26, 18, 5, 9));
        ASSERT_GT(lineas.size(), 3u);
        const std::string cab = lineas[1].texto;
        int impresas = 0;
        for (const auto& c : l.Definicion())
            if (c.lngAncho > 0 && !c.strEtiqueta.empty()) {
                ++impresas;
                // The blank in front shows that the heading also stays separate from the column
                // before it.
                EXPECT_NE(cab.find(" " + c.strEtiqueta), std::string::npos) << c.strEtiqueta << " in " << cab;
            }
        // Without this the loop would pass even if no column met the condition and nothing had
        // been compared.
        EXPECT_GE(impresas, 5);
    }
}

TEST_F(ListaControl, ListPrintedToPdfReadsBackWithPageBreaks)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    clsModeloLista l;
    Preparar(l, "EUS");
    ASSERT_TRUE(l.booFiltrar("NOM", "Núñez"));
    ASSERT_TRUE(l.CargarDatos());
    const std::string pdf = dir + "/lista.pdf";
    // The printer is shared by the whole program. Its output is sent to a file for this test and
    // the device is cleared again after printing, so that later printing does not go to a
    // directory that has been removed.
    auto& imp = plataforma::Impresora::Global();
    imp.strDispositivo(pdf);
    clsModeloLista::OpcionesImpresion o;
    o.strTituloImpresion = "Eragiketen zerrenda";
    o.strTituloModelo = "917";
    o.colTotalesImpresion = {"BASE_IMP"};
    ASSERT_TRUE(l.Imprimir(o)) << pruebas::Avisos();
    EXPECT_GT(imp.lngPaginas(), 3);
    imp.strDispositivo("");
    const std::string texto = pruebas::TextoDePdf(pdf);
    EXPECT_NE(texto.find("ERAGIKETEN ZERRENDA"), std::string::npos);
    EXPECT_NE(texto.find("Eredua:"), std::string::npos);
    EXPECT_NE(texto.find("Data"), std::string::npos);
    EXPECT_NE(texto.find("Izena edo sozietatearen izena"), std::string::npos);
    EXPECT_NE(texto.find("Estatu kidea"), std::string::npos);
    EXPECT_EQ(texto.find("Aitortzailearen IFZ"), std::string::npos);
    EXPECT_EQ(texto.find("11111111H"), std::string::npos);
    // Every record once, the last numbered as such, and the total under the amounts.
    const long n = l.lngNumRegistros();
    EXPECT_NE(texto.find(std::to_string(n) + ". "), std::string::npos);
    auto rs = datos->Consultar(
        "SELECT printf('%.2f', SUM(CAST(BASE_IMP AS REAL))) FROM OPERACIONES WHERE NOM = 'Núñez'");
    const std::string total =
        plataforma::Format(Variant(*plataforma::Currency::desdeTexto(rs->Texto(0))), "#,##0.00");
    EXPECT_NE(texto.find(total), std::string::npos) << total;
    size_t veces = 0;
    // The filter gives every record this name and no heading contains it, so its number of
    // appearances in the PDF's text is the number of printed records, 1111.
    for (size_t p = texto.find("Núñez"); p != std::string::npos; p = texto.find("Núñez", p + 1))
        ++veces;
    EXPECT_EQ(veces, static_cast<size_t>(n));
    // pdftotext ends each page with a form feed, so counting them gives the pages.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\f'), imp.lngPaginas());
}

TEST_F(ListaControl, ColumnWidthsAreSavedAndReadBackAndDamageIsSaid)
{
    {
        clsModeloLista l;
        Preparar(l);
        // A width is saved at once, without a separate save step. The three refused calls are for
        // a hidden column, an unknown one and a negative width.
        EXPECT_TRUE(l.ColWidth("NOM", 5115));
        EXPECT_FALSE(l.ColWidth("NIF_DECL", 900)); // hidden columns stay hidden
        EXPECT_FALSE(l.ColWidth("NO_EXISTE", 900));
        EXPECT_FALSE(l.ColWidth("CLAVE", -5));
    }
    EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "ANCHO_NOM", "", 255, ini), "5115");
    {
        clsModeloLista l;
        Preparar(l);
        EXPECT_EQ(l.Columna("NOM")->lngAncho, 5115);
        EXPECT_EQ(l.Columna("CLAVE")->lngAncho, 800);
        EXPECT_TRUE(l.Avisos().empty());
    }
    // Writing the file anew discards the saved 5115. The four notices are for a column that does
    // not exist, a width that is no number, one that is too large and one for a column hidden in
    // this language. "anchO_cod_pais" is accepted, since key names ignore case.
    std::ofstream(ini, std::ios::binary)
        << "[CONF_LST02_ITEM]\r\nANCHO_QUITADA=900\r\nANCHO_NOM=abc\r\n"
           "ANCHO_CLAVE=99999999\r\nANCHO_PAIS_EUS=700\r\nanchO_cod_pais=1300\r\n"
           "NUMEROCAMPOS=1\r\nCAMPO_1=NOM\r\n";
    clsModeloLista l;
    Preparar(l);
    EXPECT_EQ(l.Avisos().size(), 4u);
    // A refused width leaves the column with the definition's own: 4200 for NOM and 800 for CLAVE,
    // while the country name of the other language stays hidden at 0.
    EXPECT_EQ(l.Columna("NOM")->lngAncho, 4200);
    EXPECT_EQ(l.Columna("CLAVE")->lngAncho, 800);
    EXPECT_EQ(l.Columna("PAIS_EUS")->lngAncho, 0);
    EXPECT_EQ(l.Columna("COD_PAIS")->lngAncho, 1300);
    EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"NOM", "ASC"}}));
    EXPECT_EQ(l.Pagina(1, 3).size(), 3u);
}

// In either language every field name is seen whole in both lists, neither scrolls sideways, and
// the dialog is fixed in size, without minimise or maximise buttons.
TEST_F(ListaControl, SortDialogShowsEveryFieldNameWhole)
{
    for (const std::string idioma : {"CAS", "EUS"}) {
        SCOPED_TRACE(idioma);
        clsModeloLista l;
        Preparar(l, idioma);
        std::vector<std::string> visibles = Visibles(l);
        principal::frmListaOrdenar d(idioma == "EUS" ? 100 : 0, l.Definicion(), visibles,
                                     {{"CLAVE", "DESC"}});
        // The dialog is shown and its events processed before measuring, because the lists have
        // their final widths only after the layout is done.
        d.show();
        QApplication::processEvents();
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "the dialog can be resized";
        // All the fields are moved to the order first, so that list is measured full. The return
        // at the end of the loop's first turn then fills the other list before its own turn;
        // exchanging the two lists in the loop would measure empty ones.
        d.PasarTodos("ASC");
        for (QListWidget* lista : {d.lvOrden(), d.lvCampos()}) {
            for (int i = 0; i < lista->count(); ++i) {
                const QRect r = lista->visualItemRect(lista->item(i));
                const int necesario = lista->fontMetrics().horizontalAdvance(lista->item(i)->text()) +
                                      lista->iconSize().width();
                EXPECT_LE(necesario, lista->viewport()->width()) << lista->item(i)->text().toStdString();
                EXPECT_LE(r.right(), lista->viewport()->width());
            }
            EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0) << "the list scrolls sideways";
            d.DevolverTodos();
        }
    }
}

TEST_F(ListaControl, SortDialogMovesMarksAndReordersFields)
{
    for (const std::string idioma : {"CAS", "EUS"}) {
        clsModeloLista l;
        Preparar(l, idioma);
        std::vector<std::string> visibles = Visibles(l);
        visibles.pop_back(); // the amount column scrolled out of view is not offered
        const int ii = idioma == "EUS" ? 100 : 0;
        // Of these three entries just CLAVE is visible and exists; the hidden column and the
        // unknown one are left out without an error. Five fields are offered, so four remain on
        // the left.
        const clsModeloLista::Orden actual{{"CLAVE", "DESC"}, {"NIF_DECL", "ASC"}, {"NO_EXISTE", "ASC"}};
        principal::frmListaOrdenar d(ii, l.Definicion(), visibles, actual);
        // The current order's visible entries on the right; the rest on the left, by label.
        ASSERT_EQ(d.lvOrden()->count(), 1);
        EXPECT_EQ(d.lvOrden()->item(0)->text().toStdString(), l.Columna("CLAVE")->strEtiqueta);
        ASSERT_EQ(d.lvCampos()->count(), 4);
        for (int i = 1; i < d.lvCampos()->count(); ++i)
            EXPECT_LT(d.lvCampos()->item(i - 1)->text(), d.lvCampos()->item(i)->text());
        EXPECT_EQ(d.windowTitle().toStdString(), idioma == "CAS" ? "Ordenar por ..." : "Ordenatu honela ...");
        d.resize(d.sizeHint());
        ASSERT_TRUE(pruebas::GuardarPantalla(d, "frmListaOrdenar_" + idioma));

        d.lvCampos()->item(0)->setSelected(true);
        d.lvCampos()->item(2)->setSelected(true);
        // The labels are noted before the move, because the items change places as soon as the
        // fields are passed over.
        const std::string a = d.lvCampos()->item(0)->text().toStdString();
        const std::string b = d.lvCampos()->item(2)->text().toStdString();
        d.PasarSeleccionados("ASC");
        ASSERT_EQ(d.lvOrden()->count(), 3);
        EXPECT_EQ(d.lvCampos()->count(), 2);
        // The first of three moved onto the third: second, third, first, marks kept.
        d.Reordenar(0, 2);
        d.lvOrden()->item(0)->setSelected(true);
        d.InvertirSeleccionados();
        d.Aceptar();
        ASSERT_TRUE(d.booAceptar());
        auto campo = [&](const std::string& etiqueta) {
            for (const auto& c : l.Definicion())
                if (c.strEtiqueta == etiqueta)
                    return c.strOrigenDato;
            return std::string();
        };
        EXPECT_EQ(d.Orden(),
                  (clsModeloLista::Orden{{campo(a), "DESC"}, {campo(b), "ASC"}, {"CLAVE", "DESC"}}));

        principal::frmListaOrdenar e(ii, l.Definicion(), visibles, {});
        // Sorted the other way round, all of them go over in that order.
        e.InvertirDisponibles();
        std::vector<std::string> etiquetas;
        for (int i = 0; i < e.lvCampos()->count(); ++i)
            etiquetas.push_back(e.lvCampos()->item(i)->text().toStdString());
        // Read backwards the labels must be ascending, which means they are descending as shown.
        EXPECT_TRUE(std::is_sorted(etiquetas.rbegin(), etiquetas.rend()));
        e.PasarTodos("DESC");
        ASSERT_EQ(e.lvOrden()->count(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(e.lvOrden()->item(i)->text().toStdString(), etiquetas[static_cast<size_t>(i)]);
        // Moving everything back and forth must neither lose nor double a field, so five entries
        // are expected again at the end.
        e.DevolverTodos();
        e.PasarTodos("DESC");
        e.DevolverTodos();
        e.PasarTodos("DESC");
        e.Aceptar();
        EXPECT_EQ(e.Orden().size(), 5u);
        for (const auto& o : e.Orden())
            EXPECT_EQ(o.TIPO_ORDEN, "DESC");
    }
}

TEST_F(ListaControl, ViewSearchAndSortDialogsActOnTheList)
{
    for (const std::string idioma : {"CAS", "EUS"}) {
        fs::remove(ini);
        principal::ctrlLista v;
        clsModeloLista& l = v.Modelo();
        // Ordered by NIF_COM, "Zubia" is at records 7 and 16, as the two searches below expect.
        PrepararVista(v, idioma, "NIF_COM");
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));

        QTest::mouseClick(v.cmdBuscar(), Qt::LeftButton);
        principal::frmListaBuscar* b = v.frmBuscar();
        ASSERT_NE(b, nullptr);
        // Neither search button can be used until there is a text to search for.
        EXPECT_FALSE(b->cmdBuscar(0)->isEnabled());
        EXPECT_FALSE(b->cmdBuscar(1)->isEnabled());
        EXPECT_EQ(b->cboBuscar(1)->currentText().toStdString(),
                  idioma == "CAS" ? "Cualquier parte del campo" : "Eremuaren edozein zatia");
        // Columns without a label or width are not offered.
        EXPECT_EQ(b->cboBuscar(0)->count(), 6);
        b->cboBuscar(0)->setCurrentText(QString::fromStdString(l.Columna("NOM")->strEtiqueta));
        b->cboBuscar(1)->setCurrentIndex(1);
        QTest::keyClicks(b->txtBuscar(), "  zubia ");
        EXPECT_TRUE(b->cmdBuscar(0)->isEnabled());
        ASSERT_TRUE(pruebas::GuardarPantalla(*b, "frmListaBuscar_" + idioma));
        QTest::mouseClick(b->cmdBuscar(0), Qt::LeftButton);
        EXPECT_EQ(l.lngRegistroSel(), 7);
        const int nom = l.Columna("NOM")->intIndex - 1;
        EXPECT_EQ(v.grdSelec()->item(0, nom)->text(), "Zubia");
        QTest::mouseClick(b->cmdBuscar(1), Qt::LeftButton);
        EXPECT_EQ(l.lngRegistroSel(), 16);
        EXPECT_EQ(v.scbLista()->value(), 15); // the window starts at the record found
        // This letter is typed but never searched for, so the text offered at the next opening
        // must be that of the last search and not what was left in the box.
        QTest::keyClicks(b->txtBuscar(), "x");
        QTest::mouseClick(b->cmdBuscar(2), Qt::LeftButton);
        // Closing the dialog finishes in the event loop, so the events are given a moment before
        // the view is asked whether it still has one.
        QTest::qWait(5);
        EXPECT_EQ(v.frmBuscar(), nullptr);
        // Opened again, it offers the last search, trimmed and in upper case.
        QTest::mouseClick(v.cmdBuscar(), Qt::LeftButton);
        ASSERT_NE(v.frmBuscar(), nullptr);
        EXPECT_EQ(v.frmBuscar()->txtBuscar()->text(), "ZUBIA");
        EXPECT_EQ(v.frmBuscar()->cboBuscar(1)->currentIndex(), 1);
        QTest::mouseClick(v.frmBuscar()->cmdBuscar(2), Qt::LeftButton);

        // The sort dialog: accepted, the order is applied, saved, and the record stays selected.
        const std::string elegido = l.colElementoSeleccionado().Item("NIF_COM").CStr();
        AceptarOrden(v, "NOM", "DESC");
        EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"NOM", "DESC"}}));
        EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), elegido);
        EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "ORDEN_1", "", 255, ini), "DESC");
        // Cancelled, nothing changes.
        QTimer::singleShot(0, [&] {
            auto* d = v.findChild<principal::frmListaOrdenar*>();
            ASSERT_NE(d, nullptr);
            d->DevolverTodos();
            d->cmdOrdenar(1)->click();
        });
        QTest::mouseClick(v.cmdOrden(), Qt::LeftButton);
        EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"NOM", "DESC"}}));

        // A dragged width is kept for the next time.
        v.grdLista()->horizontalHeader()->resizeSection(nom, 200);
        EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "ANCHO_NOM", "", 255, ini), "3000");
        clsModeloLista otra;
        Preparar(otra, idioma);
        EXPECT_EQ(otra.Columna("NOM")->lngAncho, 3000);

        // Printing more than 500 records asks first; No prints nothing.
        bool antes = false;
        v.BeforePrint = [&] { antes = true; };
        plataforma::Grabador().Limpiar();
        // The answer is prepared beforehand, so the question does not wait for a user. BeforePrint
        // must have run even though the answer is No, which shows that it comes before the
        // question.
        plataforma::Grabador().Responder(plataforma::vbNo);
        EXPECT_FALSE(v.ImprimirLista());
        EXPECT_TRUE(antes);
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
                  idioma == "CAS" ? "Va a imprimir todos los registros. ¿Está Vd. seguro?"
                                  : "Erregistro guztiak inprimatuko dituzu. Ziur al zaude?");
    }
}

TEST_F(ListaControl, SortedListOpensOnItsHeadAndAgreesFurtherDown)
{
    clsModeloLista l;
    Preparar(l);
    ASSERT_TRUE(l.Ordenar({{"NOM", "DESC"}, {"BASE_IMP", "ASC"}}));
    // The first rows come from the head; a window across its end from the sorted keys.
    std::vector<std::vector<std::string>> cabeza;
    // Each row is read alone first and then again as part of the window from 495 to 504; its first
    // six rows must be the same ones, or the two ways of reading would disagree on the order.
    for (long i = 495; i <= 500; ++i)
        cabeza.push_back(l.Pagina(i, 1).at(0));
    const Coleccion e = l.colElemento(498);
    const auto cruce = l.Pagina(495, 10);
    ASSERT_EQ(cruce.size(), 10u);
    for (size_t i = 0; i < cabeza.size(); ++i)
        EXPECT_EQ(cruce[i], cabeza[i]) << i;
    EXPECT_EQ(l.colElemento(498).Item("NIF_COM").CStr(), e.Item("NIF_COM").CStr());
    // A record added elsewhere shows at its place after the next load.
    auto p = Valores({});
    // "Zzz" sorts after "Zubia", so in the descending order it must be the first record. The name
    // sorted last, "abeto", moves down to position 10001.
    datos->Ejecutar("INSERT INTO OPERACIONES VALUES ('11111111H', 2004, '0A', 'DE', 'NC0', 'E', 'Zzz', '1')",
                    &p);
    ASSERT_TRUE(l.CargarDatos());
    EXPECT_EQ(l.lngNumRegistros(), Filas + 1);
    EXPECT_EQ(l.Pagina(1, 1).at(0)[Indice(l, "NOM")], "Zzz");
    EXPECT_EQ(l.Pagina(Filas + 1, 1).at(0)[Indice(l, "NOM")], "abeto");
}

TEST_F(ListaControl, DesignPropertiesAreKeptInTheIniAndDamageIsSaid)
{
    using principal::clsPropiedadesLista;
    const std::string seccion = "DISENO_LST02_ITEM";
    {
        clsPropiedadesLista p;
        EXPECT_EQ(p.Valor("RowsHeight"), 225);
        // The LL suffix makes the constant a signed 64-bit number; as a signed 32-bit one it would
        // not fit.
        EXPECT_EQ(p.Valor("ForeColorSel"), 0x8000000ELL);
        EXPECT_TRUE(p.booValor("VisibleSel"));
        EXPECT_TRUE(p.Valor("WidthLista", 7050));
        // Property names are found whatever their case, and the key written to the INI below has
        // the property's own spelling, "HeightLista".
        EXPECT_TRUE(p.Valor("heightlista", 3965));
        EXPECT_TRUE(p.Valor("VisibleSel", 0));
        EXPECT_TRUE(p.Valor("RowsHeight", 225)); // its default: not stored
        // A yes-or-no property takes 0 but not 5. The refused value changes nothing, as the
        // section saved below has no entry for it.
        EXPECT_FALSE(p.Valor("VisibleNReg", 5));
        EXPECT_FALSE(p.Valor("NoEsPropiedad", 1));
        ASSERT_TRUE(p.booGuardar(ini, seccion));
    }
    // Only what differs from its default is kept, as the host's design.
    EXPECT_EQ(plataforma::GetPrivateProfileKeyNames(seccion, 32767, ini),
              (std::vector<std::string>{"WidthLista", "HeightLista", "VisibleSel"}));
    EXPECT_EQ(plataforma::GetPrivateProfileString(seccion, "VisibleSel", "", 255, ini), "False");
    {
        clsPropiedadesLista p;
        EXPECT_TRUE(p.Leer(ini, seccion).empty());
        EXPECT_EQ(p.Valor("WidthLista"), 7050);
        EXPECT_EQ(p.Valor("HeightLista"), 3965);
        EXPECT_FALSE(p.booValor("VisibleSel"));
        EXPECT_TRUE(p.booValor("VisibleNReg"));
    }
    // Four entries are reported: a row count and a yes-or-no value that are words, a property that
    // does not exist and a number that is too large. Each keeps its default, 7 for Rows and true
    // for VisibleNReg, while the two sound entries beside them are applied.
    std::ofstream(ini, std::ios::binary)
        << "[" << seccion
        << "]\r\nRows=doce\r\nVisibleNReg=quizas\r\nColor=5\r\nCols=99999999999\r\n"
           "VISIBLEORDENAR=false\r\nRowsHeight=300\r\n";
    clsPropiedadesLista p;
    EXPECT_EQ(p.Leer(ini, seccion).size(), 4u);
    EXPECT_EQ(p.Valor("Rows"), 7);
    EXPECT_TRUE(p.booValor("VisibleNReg"));
    EXPECT_FALSE(p.booValor("VisibleOrdenar"));
    EXPECT_EQ(p.Valor("RowsHeight"), 300);

    // The view follows them.
    principal::ctrlLista v;
    PrepararVista(v, "CAS");
    // Assigning the properties does not change the view by itself; AplicarPropiedades carries them
    // over to the controls.
    v.Propiedades() = p;
    v.AplicarPropiedades();
    v.show();
    EXPECT_FALSE(v.cmdOrden()->isVisible());
    EXPECT_TRUE(v.cmdBuscar()->isVisible());
    // The height of 300 is in the same units as the column widths, 15 to a pixel, which gives 20
    // pixels.
    EXPECT_EQ(v.grdLista()->verticalHeader()->defaultSectionSize(), 20);
    // These two act on the view already shown, with no further call to AplicarPropiedades.
    v.VisibleSel(false);
    v.VisibleNReg(false);
    EXPECT_FALSE(v.grdSelec()->isVisible());
    EXPECT_FALSE(v.lblNReg(1)->isVisible());
}

} // namespace
