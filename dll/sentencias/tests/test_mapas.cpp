// Loading the connection maps, the design list, the column of a property, and rows copied
// back into instances.
#include "Entorno.h"

using plataforma::Coleccion;
using plataforma::Grabador;
using plataforma::Variant;

namespace
{

// A storage that answers the map request with fixed rows, as the real one delivers them.
class AlmacenFijo : public plataforma::iInterfazAlmacenamiento
{
  public:
    // Each row has seven texts in this order: connection, table, column, key mark, object,
    // property and type.
    std::vector<std::vector<std::string>> filas;
    // Returned after the rows are filled in, so a test can make the request fail whatever filas
    // holds.
    bool respuesta = true;
    bool booRecuperarDatos(Coleccion&, Coleccion&, Coleccion&, Coleccion&, Coleccion& p_Datos) override
    {
        // The collection belongs to the caller and may hold earlier rows, so it is emptied before
        // it is filled.
        p_Datos.Clear();
        for (auto& f : filas) {
            auto c = plataforma::NuevaColeccion();
            for (auto& v : f)
                c->Add(Variant(v));
            p_Datos.Add(Variant(c));
        }
        return respuesta;
    }
};

using Filas = std::vector<std::vector<std::string>>;

TEST(SentenciasCargaMapas, LoaderReadsKeysTypesAndRefusesUnknownTypes)
{
    // The first case shows what the loader tolerates: a type in lower case, and a key mark with
    // spaces, with another letter or empty. The fourth repeats column A for a different property
    // and is refused, whereas no rows at all is a good load. An empty mensaje on a failing case
    // means that only the title of the notice is checked.
    struct Caso {
        Filas filas;
        bool ok;
        std::string mensaje;
    } casos[] = {
        {{{"E", "T", "A", "S", "O", "A", "num"},
          {"E", "T", "B", " s ", "O", "B", "TXT"},
          {"E", "T", "C", "X", "O", "C", "FEC"},
          {"E", "T", "D", "", "O", "D", "TXT"}},
         true,
         ""},
        {{{"E", "T", "A", "S", "O", "A", "DATE"}},
         false,
         "Tipo de campo de conexión incorrecto: E,T,A de tipo 'DATE'"},
        {{{"E", "T", "A]; DROP", "S", "O", "A", "TXT"}},
         false,
         "Nombre de tabla o campo no válido: E,T,A]; DROP"},
        {{{"E", "T", "A", "S", "O", "A", "TXT"}, {"E", "T", "A", "N", "O", "B", "TXT"}}, false, ""},
        {{}, true, ""},
        {{{"E", "T", "A", "S", "O"}}, false, ""},
    };
    for (auto& c : casos) {
        // The checks ask for exactly one notice, so those of the previous case must go first.
        Grabador().Limpiar();
        AlmacenFijo almacen;
        almacen.filas = c.filas;
        sentencias::clsGestorConexSQL sql;
        EXPECT_EQ(sql.booCargarConexiones(almacen), c.ok);
        if (!c.mensaje.empty()) {
            ASSERT_EQ(Grabador().Avisos().size(), 1u);
            EXPECT_EQ(Grabador().Avisos()[0].texto, c.mensaje);
            EXPECT_EQ(Grabador().Avisos()[0].titulo, "Carga de Campo");
        }
        if (!c.ok && c.mensaje.empty()) {
            // A column twice in one table, or a row too short for its field.
            ASSERT_EQ(Grabador().Avisos().size(), 1u);
            // The length of the first row tells the two cases apart: five texts fail while the
            // properties are read, and seven texts with a repeated column fail when the table is
            // built.
            EXPECT_EQ(Grabador().Avisos()[0].titulo,
                      c.filas[0].size() < 7 ? "Cargar Propiedades" : "Cargar Tabla");
        }
        // Only the first case gets here, as the other good one has no rows; that is why the four
        // fields can be written as a fixed count.
        if (c.ok && !c.filas.empty()) {
            Coleccion diseno;
            sql.DiseñoBaseDatos(diseno);
            ASSERT_EQ(diseno.Count(), 1);
            auto campos = diseno.Item(1).Como<Coleccion>()->Item("CAMPOS").Como<Coleccion>();
            ASSERT_EQ(campos->Count(), 4);
            EXPECT_EQ(sql.strNombreCampoBas("E", "O", "B"), "B");
        }
    }
    AlmacenFijo falla;
    // No rows and a false answer: the same empty list that loads well above must fail once the
    // storage says the request failed.
    falla.respuesta = false;
    sentencias::clsGestorConexSQL sql;
    Grabador().Limpiar();
    EXPECT_FALSE(sql.booCargarConexiones(falla));
    EXPECT_TRUE(Grabador().Avisos().empty()); // the storage has shown its own message
}

// A storage whose rows are plain texts instead of collections of values.
class AlmacenDeTextos : public plataforma::iInterfazAlmacenamiento
{
  public:
    bool booRecuperarDatos(Coleccion&, Coleccion&, Coleccion&, Coleccion&, Coleccion& p_Datos) override
    {
        p_Datos.Clear();
        // The text holds the seven values joined by tabs, but a row has to be a collection. The
        // storage still answers true, so the refusal must come from the loader.
        p_Datos.Add(Variant("E\tT\tA\tS\tO\tA\tTXT"));
        return true;
    }
};

TEST(SentenciasCargaMapas, RowsThatAreNotCollectionsFailTheLoadWithItsBox)
{
    Grabador().Limpiar();
    AlmacenDeTextos almacen;
    sentencias::clsGestorConexSQL sql;
    EXPECT_FALSE(sql.booCargarConexiones(almacen));
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Cargar Conexiones");
    // The lookup finds nothing after the failed load, so no part of the bad row can be used as a
    // map.
    EXPECT_EQ(sql.strNombreCampoBas("E", "O", "A"), "");
}

class SentenciasMapas : public prueba::Entorno
{
};

TEST_F(SentenciasMapas, FieldsFollowColumnNameOrderAndReloadingGivesTheSameMaps)
{
    Coleccion diseno;
    // This entry must disappear: the count of 4 below would be 5 if DiseñoBaseDatos added to what
    // it is given.
    diseno.Add(Variant("entrada previa"));
    // The maps were already loaded by the fixture, so this second load must replace them; adding
    // would repeat the tables.
    ASSERT_TRUE(sql.booCargarConexiones(bd));
    sql.DiseñoBaseDatos(diseno);
    // DOBLE: EJEMPLOS, MIXTOS; EJEMPLO: EJEMPLOS; MIXTO: MIXTOS.
    ASSERT_EQ(diseno.Count(), 4);
    // Entries go by connection and then by table, so the two tables of DOBLE come first and the
    // third entry is the table of EJEMPLO.
    auto entrada = diseno.Item(3).Como<Coleccion>();
    EXPECT_EQ(entrada->Item("TABLA").CStr(), "[EJEMPLOS]");
    auto campos = entrada->Item("CAMPOS").Como<Coleccion>();
    ASSERT_EQ(campos->Count(), 2);
    EXPECT_EQ(campos->Item(1).CStr(), "[CODIGO]"); // entered after NOMBRE, listed first
    EXPECT_EQ(campos->Item(2).CStr(), "[NOMBRE]");

    // An external table is left out of the design, and its name matches despite the lower case and
    // the trailing space. EJEMPLOS appears under DOBLE and EJEMPLO, so 4 entries become 2.
    sql.colTablasExternas()->Add(Variant("ejemplos "));
    sql.DiseñoBaseDatos(diseno);
    EXPECT_EQ(diseno.Count(), 2);

    // Without this the designs that follow would still lack EJEMPLOS.
    sql.colTablasExternas()->Clear();
    sql.DiseñoBaseDatos(diseno);
    EXPECT_TRUE(bd.booValidarDiseñoBaseDatos(diseno));
    // The column goes from the database but not from the loaded maps, so the design goes on
    // listing CORTO and the validation can name it.
    ASSERT_TRUE(bd.booEjecutarSQL("ALTER TABLE MIXTOS DROP COLUMN CORTO", true, true));
    sql.DiseñoBaseDatos(diseno);
    EXPECT_FALSE(bd.booValidarDiseñoBaseDatos(diseno));
    EXPECT_EQ(Grabador().Avisos().back().texto,
              "No existe el campo '[CORTO]' en la Tabla '[MIXTOS]' de la base de datos.");

    // A row entered twice, identical in all seven columns, is one field.
    ASSERT_TRUE(bd.booEjecutarSQL(
        "INSERT INTO INTERFACES_BAS VALUES ('EJEMPLO','EJEMPLOS','NOMBRE','N','FICHA','NOMBRE','TXT')", true,
        true));
    // The INSERT changes only the stored rows; the maps see it after a new load.
    ASSERT_TRUE(sql.booCargarConexiones(bd));
    sql.DiseñoBaseDatos(diseno);
    ASSERT_EQ(diseno.Count(), 4);
    // CODIGO and NOMBRE make 2; counting the repeated row would give 3. A repeated column is
    // refused only when the rows differ.
    EXPECT_EQ(diseno.Item(3).Como<Coleccion>()->Item("CAMPOS").Como<Coleccion>()->Count(), 2);
}

TEST_F(SentenciasMapas, ColumnOfAPropertyIsFoundExactlyInTheFirstTable)
{
    // The connection is found in any case of letters but not with a trailing space, and the
    // property must match exactly. MIXTO is a known connection without the object FICHA, so it
    // gives an empty name like an unknown one.
    struct Caso {
        const char *conexion, *objeto, *propiedad, *columna;
    } casos[] = {
        {"EJEMPLO", "FICHA", "NOMBRE", "NOMBRE"}, {"ejemplo", "FICHA", "NOMBRE", "NOMBRE"},
        {"EJEMPLO", "FICHA", "nombre", ""},       {"EJEMPLO ", "FICHA", "NOMBRE", ""},
        {"DOBLE", "FICHA", "CODIGO", "CODIGO"},   {"NADA", "FICHA", "CODIGO", ""},
        {"MIXTO", "FICHA", "CODIGO", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(sql.strNombreCampoBas(c.conexion, c.objeto, c.propiedad), c.columna)
            << c.conexion << "/" << c.propiedad;
    // A name that is not found is a plain answer, so none of these lookups puts up a notice.
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(SentenciasMapas, RowsAreConvertedToTheMemoryTypes)
{
    // MIXTOS fields: ACTIVO, CANTIDAD, CORTO, FECHA, ID, IMPORTE.
    struct Caso {
        // The values follow the column order given above. Halves round away from zero: 12.345
        // becomes 12.35, -12.345 becomes -12.35, and 1234,5 becomes 1235 because CANTIDAD keeps no
        // decimals. A comma works as decimal mark and a space may separate thousands. For ACTIVO a
        // lone S counts as true in either case and with spaces around it, but SI does not.
        std::vector<const char*> fila;
        bool activo;
        const char* cantidad;
        const char* corto;
        long id;
        const char* importe;
    } casos[] = {
        {{"", "", "", "", "", ""}, false, "0", "", 0, "0"},
        {{"s", "-3", "ABCDEF", "", "12345", "12.345"}, true, "-3", "ABC", 12345, "12.35"},
        {{" S ", "1234,5", "x", "", "-7", "-12.345"}, true, "1235", "x", -7, "-12.35"},
        {{"SI", "", "", "", "1", "1 234,50"}, false, "0", "", 1, "1234.5"},
        {{"N", "", "", "", "1", "1234.5"}, false, "0", "", 1, "1234.5"},
    };
    for (const auto& c : casos) {
        Coleccion fila, inst = Instancias({"MIXTO"});
        for (auto v : c.fila)
            fila.Add(Variant(v));
        // The spaces and lower case are accepted here, unlike in strNombreCampoBas, where a
        // trailing space makes the connection unknown.
        EXPECT_TRUE(sql.booBAS_MEM(" mixto ", fila, inst, gestor).CBool());
        EXPECT_EQ(Leer(inst, "MIXTO", "ACTIVO").CBool(), c.activo);
        EXPECT_EQ(Leer(inst, "MIXTO", "CANTIDAD").CCur(), *plataforma::Currency::desdeTexto(c.cantidad));
        EXPECT_EQ(Leer(inst, "MIXTO", "CORTO").CStr(), c.corto);
        EXPECT_EQ(Leer(inst, "MIXTO", "ID").CLng(), c.id);
        EXPECT_EQ(Leer(inst, "MIXTO", "IMPORTE").CCur(), *plataforma::Currency::desdeTexto(c.importe));
    }
    EXPECT_TRUE(Grabador().Avisos().empty());

    // Dates: a valid YYYY-MM-DD comes back as a date text that writes back the same way.
    for (const char* f : {"2003-12-25", "2003/12/25"}) {
        Coleccion fila, inst = Instancias({"MIXTO"}), lista;
        // The date is the fourth value, the place of FECHA among the columns sorted by name.
        for (auto v : {"", "", "", f, "1", ""})
            fila.Add(Variant(v));
        ASSERT_TRUE(sql.booBAS_MEM("MIXTO", fila, inst, gestor).CBool());
        EXPECT_NE(Leer(inst, "MIXTO", "FECHA").CStr(), "");
        // Generating a SELECT first puts it at position 1, so finding the INSERT at position 2
        // also shows that the generators add to the list instead of clearing it.
        ASSERT_TRUE(sql.booGenerarSELECT("MIXTO", inst, gestor, lista));
        ASSERT_TRUE(sql.booGenerarINSERT("MIXTO", inst, gestor, lista));
        EXPECT_NE(lista.Item(2).CStr().find("'2003-12-25'"), std::string::npos) << f;
    }
    // A year of two digits and a month 13 are not taken as dates. The property is left empty and
    // the copy still counts as done.
    for (const char* f : {"03-12-25", "2003-13-01"}) {
        Coleccion fila, inst = Instancias({"MIXTO"});
        for (auto v : {"", "", "", f, "1", ""})
            fila.Add(Variant(v));
        ASSERT_TRUE(sql.booBAS_MEM("MIXTO", fila, inst, gestor).CBool());
        EXPECT_EQ(Leer(inst, "MIXTO", "FECHA").CStr(), "") << f;
    }
}

TEST_F(SentenciasMapas, CopyFailuresAreReported)
{
    Coleccion fila, inst = Instancias({"FICHA"});
    // The values go by position: CODIGO sorts before NOMBRE, so the code comes first, and its text
    // is stored as a number.
    fila.Add(Variant("7"));
    fila.Add(Variant("ANA"));
    EXPECT_TRUE(sql.booBAS_MEM("EJEMPLO", fila, inst, gestor).CBool());
    EXPECT_EQ(Leer(inst, "FICHA", "CODIGO").CLng(), 7);
    EXPECT_EQ(Leer(inst, "FICHA", "NOMBRE").CStr(), "ANA");

    // A copy that cannot be made gives an empty Variant, so these checks use IsEmpty. DOBLE fails
    // for having two tables, and NADA for not being a known connection.
    EXPECT_TRUE(sql.booBAS_MEM("DOBLE", fila, inst, gestor).IsEmpty());
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Desarrollo");
    EXPECT_TRUE(sql.booBAS_MEM("NADA", fila, inst, gestor).IsEmpty());
    EXPECT_EQ(Grabador().Avisos().back().titulo, "BAS->MEM");
    Coleccion corta, otra = Instancias({"MIXTO"});
    // One value for the two fields of EJEMPLO: a short row is refused with a single notice instead
    // of being read as far as it goes.
    corta.Add(Variant("9"));
    Grabador().Limpiar();
    EXPECT_TRUE(sql.booBAS_MEM("EJEMPLO", corta, inst, gestor).IsEmpty());
    EXPECT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_TRUE(sql.booBAS_MEM("EJEMPLO", fila, otra, gestor).IsEmpty()); // FICHA is missing
}

TEST_F(SentenciasMapas, UntreatableMemoryTypeGetsAnEmptyTextWithoutFailingTheCopy)
{
    // FICHA gains a property whose type the copy cannot handle, and the connection RAREZA maps the
    // column NOMBRE to it, although the map itself declares a valid TXT.
    ASSERT_TRUE(bd.booEjecutarSQL(prueba::Propiedad("FICHA", 3, "RARA", "DAT", 10), true, true));
    for (const char* fila : {"('RAREZA','EJEMPLOS','CODIGO','S','FICHA','CODIGO','NUM')",
                             "('RAREZA','EJEMPLOS','NOMBRE','N','FICHA','RARA','TXT')"})
        ASSERT_TRUE(bd.booEjecutarSQL(std::string("INSERT INTO INTERFACES_BAS VALUES ") + fila, true, true));
    // The fixture's manager was loaded before RARA existed, so a second one is loaded now. The
    // connection maps are read again for the same reason.
    moldes::clsgestorObjetos otro;
    ASSERT_TRUE(otro.booCargarGestorObjetos(bd));
    ASSERT_TRUE(sql.booCargarConexiones(bd));

    Coleccion fila, inst;
    auto ficha = plataforma::NuevaColeccion();
    // The instance is created by otro, the manager that knows RARA, and is kept under the object's
    // name because the copy looks instances up by that key.
    ASSERT_TRUE(otro.booCrearObjeto("FICHA", *ficha));
    inst.Add(Variant(ficha), "FICHA");
    fila.Add(Variant("7"));
    fila.Add(Variant("ANA"));
    Grabador().Limpiar();
    // The copy succeeds although RARA cannot be treated: the trouble is told in a notice and
    // CODIGO still receives its 7.
    EXPECT_TRUE(sql.booBAS_MEM("RAREZA", fila, inst, otro).CBool());
    EXPECT_EQ(Leer(inst, "FICHA", "CODIGO").CLng(), 7);
    ASSERT_FALSE(Grabador().Avisos().empty());
    EXPECT_EQ(Grabador().Avisos()[0].texto,
              "Error en el tipo de la propiedad 'RARA' del objeto 'FICHA', el tipo 'DAT' no es tratable.");
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Gestor de Conexiones SQL");

    // A copy into a two-table connection changes nothing.
    Grabador().Limpiar();
    // The value differs from the 7 already in the instance, so finding 7 afterwards proves that
    // the refusal came before anything was written.
    fila.Item(1) = Variant("9");
    EXPECT_TRUE(sql.booBAS_MEM("DOBLE", fila, inst, otro).IsEmpty());
    EXPECT_EQ(Leer(inst, "FICHA", "CODIGO").CLng(), 7);
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].texto,
              "Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.");
}

} // namespace

// A connection whose one table holds columns of two objects, in turns.
class SentenciasFilasEnInstancias : public prueba::Entorno
{
  protected:
    void SetUp() override
    {
        // The base comes first because the tests need its gestor to create and fill instances.
        prueba::Entorno::SetUp();
        AlmacenFijo mapa;
        // The columns are in name order and their objects run FICHA, MIXTO, MIXTO, FICHA, so
        // handling one object at a time would give a different order from handling the columns as
        // they come.
        mapa.filas = {{"PAR", "PARES", "CODIGO", "S", "FICHA", "CODIGO", "NUM"},
                      {"PAR", "PARES", "CORTO", "N", "MIXTO", "CORTO", "TXT"},
                      {"PAR", "PARES", "ID", "N", "MIXTO", "ID", "NUM"},
                      {"PAR", "PARES", "NOMBRE", "N", "FICHA", "NOMBRE", "TXT"}};
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // unloaded map.
        ASSERT_TRUE(par.booCargarConexiones(mapa));
    }
    // The row read as the database gives it, in the table's column order.
    static Coleccion Fila(const char* codigo, const char* corto, const char* id, const char* nombre)
    {
        Coleccion f;
        for (const char* v : {codigo, corto, id, nombre})
            f.Add(Variant(v));
        return f;
    }
    // The same values given one after another through the manager, in the columns' order.
    void AsignarEnTurno(Coleccion& inst, long codigo, const char* corto, long id, const char* nombre)
    {
        // These four calls must stay in the column order of the map, as the position of the
        // properties afterwards depends on the order in which they are given.
        Poner(inst, "FICHA", "CODIGO", Variant(codigo));
        Poner(inst, "MIXTO", "CORTO", Variant(corto));
        Poner(inst, "MIXTO", "ID", Variant(id));
        Poner(inst, "FICHA", "NOMBRE", Variant(nombre));
    }
    // Compares keys as well as values at each position, so two instances with the same values in
    // another order are not equal.
    static void Iguales(const Coleccion& a, const Coleccion& b)
    {
        // Stops the helper when the sizes differ, so the loop never asks b for a position it
        // lacks; the calling test goes on.
        ASSERT_EQ(a.Count(), b.Count());
        for (long i = 1; i <= a.Count(); ++i) {
            EXPECT_EQ(a.Clave(i), b.Clave(i)) << i;
            EXPECT_EQ(a.Item(i), b.Item(i)) << a.Clave(i);
        }
    }
    // Kept apart from the sql of the base, whose maps stay as they were loaded.
    sentencias::clsGestorConexSQL par;
};

TEST_F(SentenciasFilasEnInstancias, ARowLeavesEachInstanceAsAssignmentsOneAfterAnotherLeaveIt)
{
    Coleccion leidas = Instancias({"FICHA", "MIXTO"}), esperadas = Instancias({"FICHA", "MIXTO"});
    // Twice into the same instances: the second row finds every property moved by the first.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // The numbers change between rounds and the texts repeat, so the second row covers both a
        // new value and one equal to that already stored.
        Coleccion fila = Fila(vuelta ? "8" : "7", "ab", vuelta ? "13" : "12", "Ñandú");
        ASSERT_TRUE(par.booBAS_MEM("par", fila, leidas, gestor).CBool());
        AsignarEnTurno(esperadas, vuelta ? 8 : 7, "ab", vuelta ? 13 : 12, "Ñandú");
        for (const char* objeto : {"FICHA", "MIXTO"})
            Iguales(*leidas.Item(objeto).Como<Coleccion>(), *esperadas.Item(objeto).Como<Coleccion>());
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(SentenciasFilasEnInstancias, OneInstanceUnderBothNamesTakesTheValuesInTheColumnsOrder)
{
    // Both entries of the bag hold the same collection, with its properties in an order unlike
    // that of the columns. OTRA has no column, so it must come through untouched. ID and CODIGO
    // start as numbers and the rest as texts, to suit what they will receive.
    const auto comun = [&] {
        auto inst = plataforma::NuevaColeccion();
        for (const char* p : {"NOMBRE", "ID", "CORTO", "CODIGO", "OTRA"})
            inst->Add(std::string(p) == "ID" || std::string(p) == "CODIGO" ? Variant(0) : Variant(""), p);
        Coleccion bolsa;
        bolsa.Add(Variant(inst), "FICHA");
        bolsa.Add(Variant(inst), "MIXTO");
        return bolsa;
    };
    Coleccion leidas = comun(), esperadas = comun();
    Coleccion fila = Fila("7", "ab", "12", "Ñandú");
    ASSERT_TRUE(par.booBAS_MEM("PAR", fila, leidas, gestor).CBool());
    AsignarEnTurno(esperadas, 7, "ab", 12, "Ñandú");
    // Checking the entry FICHA is enough, since MIXTO is the same instance.
    Iguales(*leidas.Item("FICHA").Como<Coleccion>(), *esperadas.Item("FICHA").Como<Coleccion>());
}

TEST_F(SentenciasFilasEnInstancias, AMissingInstanceIsReportedForEachOfItsColumnsAndTheRestIsRead)
{
    Coleccion leidas = Instancias({"FICHA"}), esperadas = Instancias({"FICHA"});
    Coleccion fila = Fila("7", "ab", "12", "Ñandú");
    Grabador().Limpiar();
    // The result is not true, yet the copy does not stop at the first missing instance: NOMBRE
    // comes after CORTO and ID and must still be read.
    EXPECT_FALSE(par.booBAS_MEM("PAR", fila, leidas, gestor).CBool());
    EXPECT_EQ(Grabador().Avisos().size(), 2u); // CORTO and ID have no instance
    // Only the two columns of FICHA are assigned, in their order in the row, to build what the
    // partial copy should leave.
    Poner(esperadas, "FICHA", "CODIGO", Variant(7));
    Poner(esperadas, "FICHA", "NOMBRE", Variant("Ñandú"));
    Iguales(*leidas.Item("FICHA").Como<Coleccion>(), *esperadas.Item("FICHA").Como<Coleccion>());
}
