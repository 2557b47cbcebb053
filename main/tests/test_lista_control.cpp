// The list control's logic over a data database of 10,000 operations: its columns from the
// shipped definition, paging, sort in the Spanish order, search, the selection and its
// dependent controls, and the order kept in the program's INI, damaged settings included.
#include "main/clsModeloLista.h"
#include "main/ctrlLista.h"

#include "dll/storage/Cursor.h"
#include "plataforma/Currency.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace
{

namespace fs = std::filesystem;
using plataforma::Coleccion;
using plataforma::Variant;
using principal::clsControlLista;
using principal::clsModeloLista;

constexpr long Filas = 10000;
const char* const Nombres[] = {"Ñandú SL", "nube SA", "Núñez", "Árbol",  "abeto",
                               "Oso",      "Zubia",   "Nuño",  "O'Brien"};
const char* const Paises[] = {"DE", "FR", "IT", "PT"};

Coleccion Valores(std::initializer_list<Variant> v)
{
    Coleccion c;
    for (const auto& x : v)
        c.Add(x);
    return c;
}

class ListaControl : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        std::string plantilla = (fs::temp_directory_path() / "listaXXXXXX").string();
        dir = mkdtemp(plantilla.data());
        ruta = dir + "/BDV.mdb";
        fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", ruta);
        fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add);
        datos = deposito::BaseDatos::Abrir(ruta, {});
        datos->ComenzarTransaccion();
        for (const char* nif : {"11111111H", "22222222J"}) {
            auto p = Valores({nif});
            datos->Ejecutar("INSERT INTO PERSONAS (NIF) VALUES (?)", &p);
            datos->Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES (?)", &p);
            datos->Ejecutar("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES (?, 2004, '0A')", &p);
        }
        for (long i = 0; i < Filas; ++i) {
            auto p = Valores({"11111111H", Paises[i % 4], "NC" + std::to_string(100000 + i),
                              i % 3 ? "E" : "A", Nombres[i % 9],
                              plataforma::Currency::desdeDiezMilesimas((i * 7919 % 100000) * 100).aTexto()});
            datos->Ejecutar("INSERT INTO OPERACIONES VALUES (?, 2004, '0A', ?, ?, ?, ?, ?)", &p);
        }
        datos->ConfirmarTransaccion();
        definiciones = deposito::BaseDatos::Abrir(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", {false, true});
        ini = dir + "/TR917_2003.INI";
    }
    void TearDown() override
    {
        datos.reset();
        definiciones.reset();
        fs::remove_all(dir);
    }

    // The operation list of the first declaration, as its window sets it up.
    void Preparar(clsModeloLista& l, const std::string& idioma = "CAS")
    {
        l.BDRead(definiciones);
        l.BDWrite(datos);
        l.Idioma(idioma);
        l.FicheroINI(ini);
        ASSERT_TRUE(l.ConfigurarLista("LST02_ITEM"));
        l.booFiltrar("NIF_DECL", "11111111H");
        l.booFiltrar("EJER_DECL", "2004");
        l.booFiltrar("PERIODO_DECL", "0A");
        ASSERT_TRUE(l.CargarDatos());
    }

    // The list prepared, with a log of what its dependent controls were told.
    void PrepararConDependientes(clsModeloLista& l, std::vector<bool>& dependiente)
    {
        Preparar(l);
        l.AgregarDependiente([&dependiente](bool h) { dependiente.push_back(h); });
    }

    size_t Indice(const clsModeloLista& l, const std::string& origen)
    {
        return static_cast<size_t>(l.Columna(origen)->intIndex - 1);
    }

    // a ≤ b in the order the list sorts a column of that kind.
    bool EnOrden(const std::string& a, const std::string& b, clsControlLista::Clase clase)
    {
        if (clase == clsControlLista::Importe) {
            auto num = [](std::string s) {
                std::erase(s, '.');
                std::replace(s.begin(), s.end(), ',', '.');
                return *plataforma::Currency::desdeTexto(s);
            };
            return !(num(b) < num(a));
        }
        auto p = Valores({a, b});
        auto rs = datos->Consultar("SELECT ? <= ? COLLATE KV_TEXTO", &p);
        return rs->Texto(0) == "1";
    }

    std::string dir, ruta, ini;
    deposito::PBaseDatos datos, definiciones;
};

TEST(ColumnaLista, TypeCodesGiveClassAndAlignment)
{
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
    for (long desde = 1; desde <= Filas; desde += 700) {
        auto pagina = l.Pagina(desde, 700);
        ASSERT_EQ(pagina.size(), static_cast<size_t>(std::min(700L, Filas - desde + 1)));
        for (const auto& f : pagina)
            vistos.insert(f[Indice(l, "COD_PAIS")] + f[Indice(l, "NIF_COM")] + f[Indice(l, "CLAVE")]);
    }
    EXPECT_EQ(vistos.size(), static_cast<size_t>(Filas));
    EXPECT_TRUE(l.Pagina(Filas + 1, 10).empty());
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
        for (const std::string dir : {"ASC", "DESC"}) {
            ASSERT_TRUE(l.Ordenar({{c.strOrigenDato, dir}}));
            // A sample of pages spread over the list, each read in order.
            for (long desde : {1L, 4000L, 9900L}) {
                auto pagina = l.Pagina(desde, 101);
                for (size_t i = 1; i < pagina.size(); ++i) {
                    const auto& a = pagina[i - 1][c.intIndex - 1];
                    const auto& b = pagina[i][c.intIndex - 1];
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
    for (long desde = 1; desde <= Filas; desde += 1000)
        for (const auto& f : l.Pagina(desde, 1000))
            if (orden.empty() || orden.back() != f[Indice(l, "NOM")])
                orden.push_back(f[Indice(l, "NOM")]);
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
    ASSERT_EQ(antes.Count(), 10);
    EXPECT_EQ(dependiente.back(), true);

    ASSERT_TRUE(l.Ordenar({{"NOM", "DESC"}, {"BASE_IMP", "ASC"}}));
    EXPECT_NE(l.lngRegistroSel(), 4321);
    EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), antes.Item("NIF_COM").CStr());
    ASSERT_TRUE(l.CargarDatos());
    EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), antes.Item("NIF_COM").CStr());

    // Neighbours and moving by one.
    const long sel = l.lngRegistroSel();
    const std::string siguiente = l.colElementoSiguiente().Item("NIF_COM").CStr();
    ASSERT_TRUE(l.Siguiente());
    EXPECT_EQ(l.lngRegistroSel(), sel + 1);
    EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), siguiente);
    ASSERT_TRUE(l.Anterior());
    EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), antes.Item("NIF_COM").CStr());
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
    auto p = Valores({e.Item("COD_PAIS"), e.Item("NIF_COM"), e.Item("CLAVE")});
    ASSERT_EQ(datos->Ejecutar("DELETE FROM OPERACIONES WHERE COD_PAIS = ? AND NIF_COM = ? AND CLAVE = ?", &p),
              1);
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
    ASSERT_TRUE(l.Ordenar({{"NIF_COM", "ASC"}}));
    EXPECT_EQ(l.lngBuscar("NOM", "NÚÑEZ"), 3); // "Núñez" is the third fixture row
    EXPECT_EQ(l.lngRegistroSel(), 3);
    EXPECT_EQ(l.lngBuscar("NOM", "nuñez"), 0); // accents count, as in the sort
    EXPECT_EQ(l.lngBuscar("NOM", "núñez", 4), 12);
    EXPECT_EQ(l.lngBuscar("NOM", "abeto", Filas), 5); // wraps to the top
    EXPECT_EQ(l.lngBuscar("NIF_COM", "NC100999"), 1000);
    EXPECT_EQ(l.lngBuscar("NOM", "o'brien"), 9);
    EXPECT_EQ(l.lngBuscar("NOM", "O'Brien ; DROP TABLE X"), 0);
    EXPECT_EQ(l.lngRegistroSel(), 9);
    EXPECT_EQ(l.lngBuscar("NO_ES_COLUMNA", "x"), 0);
}

TEST_F(ListaControl, FilterValueIsBoundAndBreaksNothing)
{
    clsModeloLista l;
    Preparar(l);
    ASSERT_TRUE(l.booFiltrar("NOM", "O'Brien ; DROP TABLE X"));
    ASSERT_TRUE(l.CargarDatos());
    EXPECT_EQ(l.lngNumRegistros(), 0);
    EXPECT_TRUE(l.Pagina(1, 10).empty());
    EXPECT_FALSE(l.booFiltrar("NOM; DROP TABLE OPERACIONES", "x"));
    auto rs = datos->Consultar("SELECT COUNT(*) FROM OPERACIONES");
    EXPECT_EQ(rs->Texto(0), std::to_string(Filas + 0));
    clsModeloLista otra;
    Preparar(otra);
    ASSERT_TRUE(otra.booFiltrar("NOM", "O'Brien"));
    ASSERT_TRUE(otra.CargarDatos());
    EXPECT_EQ(otra.lngNumRegistros(), Filas / 9);
}

TEST_F(ListaControl, OrderIsSavedInTheIniAndReadBack)
{
    {
        clsModeloLista l;
        Preparar(l);
        ASSERT_TRUE(l.Ordenar({{"NOM", "DESC"}, {"COD_PAIS", "ASC"}}));
        EXPECT_FALSE(l.Ordenar({{"NOM", "DESC; DROP"}}));
        EXPECT_FALSE(l.Ordenar({{"NO_EXISTE", "ASC"}}));
    }
    EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "NUMEROCAMPOS", "", 255, ini), "2");
    EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "CAMPO_1", "", 255, ini), "NOM");
    EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "ORDEN_1", "", 255, ini), "DESC");
    clsModeloLista l;
    Preparar(l);
    EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"NOM", "DESC"}, {"COD_PAIS", "ASC"}}));
    EXPECT_EQ(l.Pagina(1, 1).at(0)[Indice(l, "NOM")], "Zubia");
    EXPECT_TRUE(l.Avisos().empty());
}

TEST_F(ListaControl, HostDefaultOrderYieldsToTheSavedOrderAndTheSwitch)
{
    {
        clsModeloLista l;
        Preparar(l);
        EXPECT_TRUE(l.booEstablecerOrden("COD_PAIS"));
        EXPECT_TRUE(l.booEstablecerOrden("NOM", "DESC"));
        EXPECT_FALSE(l.booEstablecerOrden("NO_EXISTE"));
        EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"COD_PAIS", "ASC"}, {"NOM", "DESC"}}));
        EXPECT_EQ(l.Pagina(1, 1).at(0)[Indice(l, "NOM")], "Zubia");
        // A default is never saved.
        EXPECT_EQ(plataforma::GetPrivateProfileString("CONF_LST02_ITEM", "NUMEROCAMPOS", "-", 255, ini), "-");
        ASSERT_TRUE(l.Ordenar({{"BASE_IMP", "DESC"}}));
    }
    {
        clsModeloLista l;
        Preparar(l);
        EXPECT_TRUE(l.booEstablecerOrden("COD_PAIS"));
        EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"BASE_IMP", "DESC"}}));
    }
    ASSERT_TRUE(plataforma::WritePrivateProfileString("CONFIGURACIONLISTAS", "LST02_ITEM", "1", ini));
    ASSERT_TRUE(plataforma::WritePrivateProfileString("CONF_LST02_ITEM", "NUMEROCAMPOS", "0", ini));
    clsModeloLista l;
    Preparar(l);
    EXPECT_FALSE(l.booEstablecerOrden("COD_PAIS"));
    EXPECT_TRUE(l.OrdenActual().empty());
}

TEST_F(ListaControl, DamagedIniSettingsAreSkippedAndSaid)
{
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
        {"\x01\x02garbage=\r\n[CONF_LST02_ITEM\r\n", {}, 0},
    };
    for (const auto& c : casos) {
        std::ofstream(ini, std::ios::binary) << c.contenido;
        clsModeloLista l;
        Preparar(l);
        EXPECT_EQ(l.OrdenActual(), c.orden) << c.contenido;
        EXPECT_EQ(l.Avisos().size(), c.avisos) << c.contenido;
        EXPECT_EQ(l.Pagina(1, 5).size(), 5u);
    }
}

TEST_F(ListaControl, EmptyListShowsNothingAndKeepsDependentsOff)
{
    auto p = Valores({});
    datos->Ejecutar("DELETE FROM OPERACIONES", &p);
    clsModeloLista l;
    Preparar(l);
    bool habilitado = true;
    l.AgregarDependiente([&](bool h) { habilitado = h; });
    EXPECT_EQ(l.lngNumRegistros(), 0);
    EXPECT_TRUE(l.Pagina(1, 20).empty());
    EXPECT_FALSE(l.Seleccionar(1));
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(l.lngBuscar("NOM", "a"), 0);
    EXPECT_TRUE(l.Ordenar({{"NOM", "ASC"}}));
}

TEST_F(ListaControl, MissingDefinitionConfiguresNothing)
{
    plataforma::Grabador().Limpiar();
    clsModeloLista l;
    l.BDRead(definiciones);
    l.BDWrite(datos);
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
        fs::remove(ini);
        principal::ctrlLista v;
        clsModeloLista& l = v.Modelo();
        l.BDRead(definiciones);
        l.BDWrite(datos);
        l.Idioma(idioma);
        l.FicheroINI(ini);
        ASSERT_TRUE(l.ConfigurarLista("LST02_ITEM"));
        l.booFiltrar("NIF_DECL", "11111111H");
        v.ConfigurarVista();
        v.CargarDatos();
        v.resize(900, 420);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_EQ(v.lblNReg(1)->text(), "10000");
        EXPECT_EQ(v.lblNReg(0)->text(), idioma == "CAS" ? "Núm. Registros:" : "Erregistro kop.:");
        const int nom = l.Columna("NOM")->intIndex - 1;
        EXPECT_EQ(v.grdLista()->horizontalHeaderItem(nom)->text().toStdString(),
                  l.Columna("NOM")->strEtiqueta);
        EXPECT_TRUE(v.grdLista()->isColumnHidden(l.Columna("NIF_DECL")->intIndex - 1));

        // Scrolling reads only the window in view.
        v.scbLista()->setValue(5000);
        EXPECT_EQ(v.grdLista()->item(0, nom)->text().toStdString(), l.Pagina(5001, 1).at(0)[nom]);
        const QRect celda = v.grdLista()->visualRect(v.grdLista()->model()->index(3, nom));
        QTest::mouseClick(v.grdLista()->viewport(), Qt::LeftButton, {}, celda.center());
        EXPECT_EQ(l.lngRegistroSel(), 5004);
        EXPECT_EQ(v.grdSelec()->item(0, nom)->text(), v.grdLista()->item(3, nom)->text());

        // A click on a heading sorts by that column; the selected record stays selected.
        const std::string elegido = l.colElementoSeleccionado().Item("NIF_COM").CStr();
        v.grdLista()->horizontalHeader()->sectionClicked(nom);
        EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"NOM", "ASC"}}));
        EXPECT_EQ(l.colElementoSeleccionado().Item("NIF_COM").CStr(), elegido);
        EXPECT_EQ(v.grdSelec()->item(0, l.Columna("NIF_COM")->intIndex - 1)->text().toStdString(), elegido);
        v.grdLista()->horizontalHeader()->sectionClicked(nom);
        EXPECT_EQ(l.OrdenActual(), (clsModeloLista::Orden{{"NOM", "DESC"}}));
        v.Desplazar(0);
        EXPECT_EQ(v.grdLista()->item(0, nom)->text(), "Zubia");
        QTest::mouseClick(v.grdLista()->viewport(), Qt::LeftButton, {}, celda.center());
        EXPECT_EQ(l.lngRegistroSel(), 4);
        EXPECT_TRUE(v.grdLista()->selectionModel()->isRowSelected(3, {}));
        // The cursor keys move past the window's edge and scroll it.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(v.grdLista(), Qt::Key_Down);
        EXPECT_EQ(l.lngRegistroSel(), 16);
        EXPECT_EQ(v.scbLista()->value(), 4);
        QTest::keyClick(v.grdLista(), Qt::Key_PageUp);
        EXPECT_EQ(l.lngRegistroSel(), 4);
        EXPECT_EQ(v.scbLista()->value(), 3);
        QTest::qWait(10);
        EXPECT_TRUE(
            v.grab().toImage().save(QString::fromStdString(carpeta + "/ctrlLista_" + idioma + ".png")));
    }
}

TEST_F(ListaControl, ViewOfAnEmptyListDisablesTheGrid)
{
    auto p = Valores({});
    datos->Ejecutar("DELETE FROM OPERACIONES", &p);
    principal::ctrlLista v;
    v.Modelo().BDRead(definiciones);
    v.Modelo().BDWrite(datos);
    ASSERT_TRUE(v.Modelo().ConfigurarLista("LST02_ITEM"));
    v.ConfigurarVista();
    v.CargarDatos();
    EXPECT_EQ(v.lblNReg(1)->text(), "0");
    EXPECT_FALSE(v.grdLista()->isEnabled());
    EXPECT_FALSE(v.cmdOrden()->isEnabled());
    EXPECT_EQ(v.grdSelec()->item(0, 0), nullptr);
}

} // namespace
