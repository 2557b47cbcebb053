// The query fields and filter combos of the presentation screen, and the manager's selection
// statement, declaration rows and personal configuration over the built definitions.
#include "EntornoGestor.h"

#include "dll/entrega/clsCampoConsulta.h"
#include "plataforma/Ini.h"

namespace prueba
{

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

// One definition row of the fields table, with the given columns over a plain default.
Coleccion FilaCampo(const std::vector<std::pair<const char*, const char*>>& valores)
{
    // Builds the row from a map so that a test names just the columns it changes. Assigning by key
    // replaces the default instead of adding the column twice, and each value is then added under
    // its column name, as booCargar looks it up.
    Coleccion fila;
    std::map<std::string, std::string> columnas = {
        {"CAMPO", "NIF"},        {"TIPO", "STR"},        {"LONGITUD", "10"}, {"ALINEACION", "I"},
        {"DES_CAS", "Nif"},      {"DES_EUS", "Ifz"},     {"VISIBLE", "S"},   {"ORDENABLE", "S"},
        {"ORDEN_INICIAL", "0"},  {"TIT_CAS", "NIF"},     {"TIT_EUS", "IFZ"}, {"FORMATEO", ""},
        {"CAMPO_TABLA_CAS", ""}, {"CAMPO_TABLA_EUS", ""}};
    for (const auto& [c, v] : valores)
        columnas[c] = v;
    for (const auto& [c, v] : columnas)
        fila.Add(Variant(v), c);
    return fila;
}

} // namespace

// Adds nothing to the shared environment except a suite name; gestor, ini, carpeta and the helpers
// Cargar, Configurar, Nifs and Dicho come from the base.
class CamposConsulta : public EntornoGestor
{
};

TEST_F(CamposConsulta, AFieldTakesItsRowAsTheDefinitionSays)
{
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> fila;
        std::string idioma, nombreCampo, tablaCas, tablaEus, alineacion;
        bool visible;
        int32_t longitud;
    };
    // An empty Castilian column falls back to the field name, and an empty Basque one falls back
    // to the Castilian result. With only "nombre" given both become NOMBRE; with only "izena"
    // given the Castilian one is NIF and the Basque one IZENA.
    const std::vector<Caso> casos = {
        {"lower case with blanks, no table columns",
         {{"CAMPO", " per_cod "}},
         "C",
         "PER_COD",
         "PER_COD",
         "PER_COD",
         "I",
         true,
         10},
        {"Basque column only", {{"CAMPO_TABLA_EUS", "izena"}}, "E", "NIF", "NIF", "IZENA", "I", true, 10},
        {"Castilian column only",
         {{"CAMPO_TABLA_CAS", "nombre"}},
         "C",
         "NIF",
         "NOMBRE",
         "NOMBRE",
         "I",
         true,
         10},
        {"visible ' s '", {{"VISIBLE", " s "}, {"ALINEACION", "d"}}, "C", "NIF", "NIF", "NIF", "D", true, 10},
        {"visible 'SI' is not",
         {{"VISIBLE", "SI"}, {"ALINEACION", "C"}},
         "C",
         "NIF",
         "NIF",
         "NIF",
         "I",
         false,
         10},
        {"width not a number", {{"LONGITUD", "ancho"}}, "C", "NIF", "NIF", "NIF", "I", true, 0},
        {"width rounded", {{"LONGITUD", "7.6"}}, "C", "NIF", "NIF", "NIF", "I", true, 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The language has to be set, and the manager linked, before booCargar, because the
        // description and title are picked from the row's columns for that language during the
        // load.
        gestor.strIdioma(c.idioma);
        entrega::clsCampoConsulta campo;
        campo.objGesPresentacion = &gestor;
        ASSERT_TRUE(campo.booCargar(FilaCampo(c.fila)));
        EXPECT_EQ(campo.strNombre, c.nombreCampo);
        EXPECT_EQ(campo.strCampoTablaCas, c.tablaCas);
        EXPECT_EQ(campo.strCampoTablaEus, c.tablaEus);
        EXPECT_EQ(campo.strCampoTabla(), c.idioma == "C" ? c.tablaCas : c.tablaEus);
        EXPECT_EQ(campo.strAlinecion, c.alineacion);
        EXPECT_EQ(campo.booVisible, c.visible);
        EXPECT_EQ(campo.lngLongitud, c.longitud);
        EXPECT_EQ(campo.strDescripcion, c.idioma == "C" ? "Nif" : "Ifz");
        EXPECT_EQ(campo.strTitulo, c.idioma == "C" ? "NIF" : "IFZ");
        EXPECT_EQ(campo.strValorSeleccion, "");
    }
}

TEST_F(CamposConsulta, AFieldWithoutItsLanguagesColumnFailsAndSaysWhy)
{
    Coleccion fila = FilaCampo({});
    // Only the Basque title is removed, so the load fails because the language is E. The message
    // must name the absent column, and its title the operation that failed.
    fila.Remove("TIT_EUS");
    gestor.strIdioma("E");
    entrega::clsCampoConsulta campo;
    campo.objGesPresentacion = &gestor;
    EXPECT_FALSE(campo.booCargar(fila));
    EXPECT_TRUE(Dicho("TIT_EUS", "Cargar Valores de Campo")) << pruebas::Avisos();
}

TEST_F(CamposConsulta, PrintedValuesAndFilterConditionsFollowWidthAlignmentAndKind)
{
    // No manager is linked here: formatting, alignment codes and SQL values depend on the field's
    // own members alone.
    entrega::clsCampoConsulta c;
    c.lngLongitud = 5;
    // Text is trimmed first, then cut from the right or padded to the width. Centring "ab" in 5
    // leaves three blanks, one before and two after, so the odd blank goes to the right. "
    // abcdefgh" aligned right still gives "abcde", which shows that the trimming comes before the
    // cut.
    for (const auto& [alineacion, valor, esperado] : {std::tuple{"C", "ab", " ab  "},
                                                      {"D", "ab", "   ab"},
                                                      {"I", "ab", "ab   "},
                                                      {"I", "abcdefgh", "abcde"},
                                                      {"D", "  abcdefgh", "abcde"},
                                                      {"C", "", "     "}}) {
        c.strAlinecion = alineacion;
        EXPECT_EQ(c.strValorFormateado(valor), esperado) << alineacion << " '" << valor << "'";
    }
    c.lngLongitud = 0;
    EXPECT_EQ(c.strValorFormateado("abc"), "");
    // An unknown letter gets code 0, the same as I.
    for (const auto& [alineacion, codigo] : {std::pair{"C", 2}, {"D", 1}, {"I", 0}, {"X", 0}}) {
        c.strAlinecion = alineacion;
        EXPECT_EQ(c.lngColAlignment(), codigo) << alineacion;
    }
    // Blank text becomes NULL instead of an empty literal. In text fields a quote is doubled
    // inside the literal, while LNG values are trimmed and left without quotes.
    for (const auto& [tipo, valor, sql] : {std::tuple{"STR", "   ", "NULL"},
                                           {"STR", "", "NULL"},
                                           {"STR", " O'Brien ", "'O''Brien'"},
                                           {"LNG", " 2004 ", "2004"}}) {
        c.strTipo = tipo;
        c.strValorSeleccion = valor;
        EXPECT_EQ(c.strValorSQL(), sql) << tipo << " '" << valor << "'";
    }
}

TEST_F(CamposConsulta, TheBuiltDefinitionsGiveTheColumnsTheInitialOrderAndAStatementWithoutValues)
{
    ASSERT_TRUE(Cargar(gestor)) << pruebas::Avisos();
    std::vector<std::string> nombres;
    for (const auto& c : gestor.colCampos())
        nombres.push_back(c->strNombre);
    EXPECT_EQ(nombres,
              (std::vector<std::string>{"NIF", "NOMBRE", "EJERCICIO", "PER_COD", "PERIODO", "NUM_OPER",
                                        "NUM_RECT", "IMPORTE", "FECHA", "DESTINO", "ESTADO", "ESTADO_DES"}));
    // The sort list shown to the user is built from the fields' descriptions, while the statement
    // below uses their table columns.
    EXPECT_EQ(gestor.strListaOrdenacion(), "Nombre, Ejercicio, Periodo");
    Coleccion parametros;
    // PERIODO and ESTADO_DES are read from their Castilian columns because that is the manager's
    // language. In the ORDER BY, the text columns carry the KV_TEXTO collation and EJERCICIO does
    // not.
    EXPECT_EQ(
        gestor.strSQL_SELECT(parametros),
        "SELECT [NIF], [NOMBRE], [EJERCICIO], [PER_COD], [PERIODO_CAS], [NUM_OPER], [NUM_RECT], [IMPORTE], "
        "[FECHA], [DESTINO], [ESTADO], [ESTADO_CAS] FROM [LST06] ORDER BY [NOMBRE] COLLATE KV_TEXTO, "
        "[EJERCICIO], [PERIODO_CAS] COLLATE "
        "KV_TEXTO");
    EXPECT_EQ(parametros.Count(), 0);
    // Filter values travel beside the statement, never inside it.
    gestor.Campo("NOMBRE")->strValorSeleccion = "O'Brien Trading Company of the Seven Seas";
    gestor.Campo("EJERCICIO")->strValorSeleccion = " 2003 ";
    const std::string sql = gestor.strSQL_SELECT(parametros);
    EXPECT_NE(sql.find("WHERE [NOMBRE] = ? AND [EJERCICIO] = ?"), std::string::npos) << sql;
    EXPECT_EQ(sql.find("Brien"), std::string::npos);
    // Parameters follow the order of the question marks, counted from 1: NOMBRE is the first and
    // EJERCICIO the second, with " 2003 " turned into the number 2003.
    ASSERT_EQ(parametros.Count(), 2);
    EXPECT_EQ(parametros.Item(2).CLng(), 2003);
    ASSERT_TRUE(gestor.booCargarDeclaraciones());
    // The quote in the name reaches the query as plain data, so the row of that company is found.
    EXPECT_EQ(Nifs(), (std::vector<std::string>{"X1234567L"}));
    // Without sort fields nor filters: every row, no ORDER BY.
    gestor.colOrden().clear();
    gestor.Campo("NOMBRE")->strValorSeleccion.clear();
    // A filter made of blanks counts as no filter, just like the empty one above it.
    gestor.Campo("EJERCICIO")->strValorSeleccion = "   ";
    EXPECT_EQ(gestor.strSQL_SELECT(parametros).find("WHERE"), std::string::npos);
    EXPECT_EQ(gestor.strSQL_SELECT(parametros).find("ORDER BY"), std::string::npos);
    EXPECT_EQ(gestor.strListaOrdenacion(), "");
}

TEST_F(CamposConsulta, RowsHoldTextsAndAmountsInTheirDisplayForm)
{
    ASSERT_TRUE(Cargar(gestor));
    // Rows can be read once the definitions are loaded, since the statement is built from the
    // fields and the sort order.
    ASSERT_TRUE(gestor.booCargarDeclaraciones());
    // Sorted by name in the folding order: Álvarez, Ñandú, O'Brien, zeta.
    EXPECT_EQ(Nifs(), (std::vector<std::string>{"12345678Z", "B12345674", "X1234567L", "A58818501"}));
    std::vector<std::string> importes;
    for (const auto& f : gestor.colDeclaraciones())
        importes.push_back(f.Como<Coleccion>()->Item("IMPORTE").CStr());
    // Amounts come as text with a decimal comma and dots between thousands, and a row without an
    // amount gives an empty text. The order is that of the sorted NIFs above, so 80,25 belongs to
    // B12345674.
    EXPECT_EQ(importes, (std::vector<std::string>{"", "80,25", "1.234.567,89", ""}));
    // The amount keeps its place among the row's members.
    EXPECT_EQ(gestor.colDeclaraciones().Item(2).Como<Coleccion>()->Clave(8), "IMPORTE");
    // Members are keyed by table column and not by field name, so the period's text is found under
    // PERIODO_CAS.
    EXPECT_EQ(gestor.colDeclaraciones().Item(2).Como<Coleccion>()->Item("PERIODO_CAS").CStr(),
              "Primer trimestre");
}

TEST_F(CamposConsulta, CombosOfferAllThenTheDistinctPairsAndPickingSetsTheCodeFieldsFilter)
{
    ASSERT_TRUE(Cargar(gestor));
    ASSERT_EQ(gestor.colCombos().size(), 3u);
    auto& periodo = *gestor.colCombos()[1];
    entrega::clsComboConsulta::Entradas e = periodo.CargarComboBox();
    // No third quarter is offered because no row has one. "Cuarto trimestre" comes last, so the
    // entries are not sorted by their text.
    EXPECT_EQ(e.textos, (std::vector<std::string>{"(Todos)", "Primer trimestre", "Segundo trimestre",
                                                  "Cuarto trimestre"}));
    EXPECT_EQ(e.intActual, 0);
    EXPECT_EQ(e.strTooltip, "Periodo");
    // Entry 0 stands for no filter, so 2 is the second pair. The choice shows a description but
    // sets the filter on PER_COD, the code field, which becomes "2T".
    periodo.lngValorSeleccionado(2);
    EXPECT_EQ(gestor.Campo("PER_COD")->strValorSeleccion, "2T");
    // The current entry is worked out again from the field's filter at each load, so it survives
    // refilling the combo.
    EXPECT_EQ(periodo.CargarComboBox().intActual, 2);
    ASSERT_TRUE(gestor.booCargarDeclaraciones());
    EXPECT_EQ(Nifs(), (std::vector<std::string>{"12345678Z"}));
    periodo.lngValorSeleccionado(0);
    EXPECT_EQ(gestor.Campo("PER_COD")->strValorSeleccion, "");
    // A combo with nothing selected reports -1, and this is accepted without setting a filter.
    periodo.lngValorSeleccionado(-1);
    EXPECT_EQ(gestor.Campo("PER_COD")->strValorSeleccion, "");
    // A restored filter that no longer occurs: no entry is current, and it still filters.
    gestor.Campo("PER_COD")->strValorSeleccion = "3T";
    EXPECT_EQ(periodo.CargarComboBox().intActual, -1);
    ASSERT_TRUE(gestor.booCargarDeclaraciones());
    EXPECT_TRUE(Nifs().empty());
    // In Basque the description column is the Basque one.
    entrega::clsGesPresentacion euskera;
    Configurar(euskera, "E");
    euskera.strFicConfiguracion("");
    ASSERT_TRUE(Cargar(euskera));
    EXPECT_EQ(euskera.colCombos()[1]->CargarComboBox().textos[1], "Lehen hiruhilekoa");
    EXPECT_EQ(euskera.colCombos()[1]->CargarComboBox().textos[0], "(Guztiak)");
    euskera.Cerrar();
}

TEST_F(CamposConsulta, ThePersonalConfigurationSurvivesTheManagerAndAnUnloadedCloseLeavesItAlone)
{
    ASSERT_TRUE(Cargar(gestor));
    // The new order reuses the manager's own field objects, found by name, instead of building
    // others.
    gestor.colOrden() = {gestor.Campo("EJERCICIO"), gestor.Campo("NIF")};
    gestor.Campo("PER_COD")->strValorSeleccion = "1T";
    gestor.Cerrar();
    gestor.Cerrar(); // a second close saves nothing and says nothing
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
    // Read straight from the file, because a second manager could hide a saving fault behind a
    // matching loading fault.
    EXPECT_EQ(plataforma::GetPrivateProfileString("Gestion de Presentaciones - PRESENTACION",
                                                  "Numero Campos Ordenacion", "", 256, ini),
              "2");
    // Fields are numbered from 1 in definition order: PER_COD is the fourth and NUM_OPER, used
    // below, the sixth.
    EXPECT_EQ(plataforma::GetPrivateProfileString("PRESENTACION - Campo 4", "Valor Seleccion", "", 256, ini),
              "1T");
    // A manager released without Cerrar saves as Cerrar does.
    {
        entrega::clsGesPresentacion suelto;
        Configurar(suelto);
        ASSERT_TRUE(Cargar(suelto));
        suelto.Campo("NUM_OPER")->strValorSeleccion = "2";
    }
    EXPECT_EQ(plataforma::GetPrivateProfileString("PRESENTACION - Campo 6", "Valor Seleccion", "", 256, ini),
              "2");
    // Takes the NUM_OPER filter out again, or it would be restored below and narrow the rows
    // expected from the period filter.
    plataforma::WritePrivateProfileString("PRESENTACION - Campo 6", std::string("Valor Seleccion"),
                                          std::string(""), ini);
    // A manager that never loaded writes nothing over it.
    {
        entrega::clsGesPresentacion vacio;
        vacio.strFicConfiguracion(ini);
        vacio.Cerrar();
    }
    entrega::clsGesPresentacion otro;
    Configurar(otro);
    ASSERT_TRUE(Cargar(otro));
    EXPECT_EQ(otro.strListaOrdenacion(), "Ejercicio, NIF del declarante");
    EXPECT_EQ(otro.Campo("PER_COD")->strValorSeleccion, "1T");
    ASSERT_TRUE(otro.booCargarDeclaraciones());
    // The restored 1T filter is in force, so two of the four rows remain.
    EXPECT_EQ(otro.colDeclaraciones().Count(), 2);
    otro.Cerrar();
    // A saved name that no field has: one box, the restore stops there.
    plataforma::WritePrivateProfileString("Gestion de Presentaciones - PRESENTACION",
                                          std::string("Campo Ordenacion 2"), std::string("CAMPO_VIEJO"), ini);
    plataforma::Grabador().Limpiar();
    entrega::clsGesPresentacion tercero;
    Configurar(tercero);
    Cargar(tercero);
    EXPECT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_TRUE(Dicho("CAMPO_VIEJO", "Cargar Configuracion Personal"));
    EXPECT_EQ(tercero.strListaOrdenacion(), "Ejercicio");
    EXPECT_EQ(tercero.Campo("PER_COD")->strValorSeleccion, "");
}

TEST_F(CamposConsulta, AMissingDefinitionOrDataDatabaseFailsTheLoadWithItsBox)
{
    entrega::clsGesPresentacion sinBdl;
    Configurar(sinBdl);
    EXPECT_FALSE(sinBdl.booCargarConfiguracion(carpeta / "no_existe.mdb"));
    EXPECT_TRUE(Dicho("", "Cargar Configuracion Gestor de Presentacion"));
    // A failed load leaves the field list empty, and closing the manager afterwards is still
    // allowed.
    EXPECT_TRUE(sinBdl.colCampos().empty());
    sinBdl.Cerrar();
    plataforma::Grabador().Limpiar();
    entrega::clsGesPresentacion sinBde;
    Configurar(sinBde);
    // Set after Configurar so that this path is the one in force when the load opens the data. The
    // definitions exist this time, which isolates the second cause of failure.
    sinBde.strBD(carpeta / "no_existe_bde.mdb");
    EXPECT_FALSE(Cargar(sinBde));
    EXPECT_TRUE(Dicho("", "Cargar Configuracion Gestor de Presentacion"));
    // After the failure the manager holds no open data database.
    EXPECT_FALSE(sinBde.dtbW());
    sinBde.Cerrar();
}

} // namespace prueba
