// The storage object on real temporary databases: reads by name lists and by SQL, bound
// values, duplicate keys, transactions, collation, code lists, saved queries and the
// design check.
#include "Temporal.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>

using deposito::clsInterfazAlmacDAO36;
using plataforma::Coleccion;
using plataforma::Grabador;
using plataforma::Variant;

namespace
{

// The three rows of EJEMPLOS each carry a case: row 1 is plain, row 2 has blanks around the name
// and a NULL amount, row 3 has a quote, a semicolon and SQL words inside the name. Many tests
// count on exactly these three rows and codes, so a row added here breaks their totals. IMPORTE is
// TEXT so that an amount keeps its digits as written.
const char* Esquema = R"(
CREATE TABLE EJEMPLOS (CODIGO INTEGER PRIMARY KEY, NOMBRE TEXT COLLATE NOCASE, IMPORTE TEXT);
CREATE TABLE LISTA_SIGLAS (CODIGO TEXT COLLATE NOCASE, TXT_CAS TEXT, TXT_EUS TEXT);
CREATE TABLE HIJOS (ID INTEGER PRIMARY KEY, PADRE INTEGER NOT NULL REFERENCES EJEMPLOS(CODIGO));
CREATE VIEW VISTA_EJEMPLOS AS SELECT CODIGO, NOMBRE FROM EJEMPLOS;
INSERT INTO EJEMPLOS VALUES (1, 'ANA', '12.50');
INSERT INTO EJEMPLOS VALUES (2, '  BEA  ', NULL);
INSERT INTO EJEMPLOS VALUES (3, 'O''Brien ; DROP TABLE X', '-0.0001');
)";

// Adds the names without keys, so they are reached by position only, and the order given is the
// order of the fields or sort columns in the statement built from them.
Coleccion Lista(std::initializer_list<const char*> nombres)
{
    Coleccion c;
    for (auto n : nombres)
        c.Add(Variant(n));
    return c;
}

// One condition for the opciones list, its parts found by key. The value is passed as text even
// when the type is NUMERICO, which leaves it to the reading code to check that it is a number.
plataforma::PColeccion Condicion(const char* campo, const char* tipo, const char* valor)
{
    auto c = plataforma::NuevaColeccion();
    c->Add(Variant(campo), "CAMPO");
    c->Add(Variant(tipo), "TIPO");
    c->Add(Variant(valor), "VALOR");
    return c;
}

// Both positions count from 1. A NULL in the database comes back as an empty text, so this cannot
// tell NULL from ''.
std::string Celda(Coleccion& filas, long fila, long columna)
{
    return filas.Item(fila).Como<Coleccion>()->Item(columna).CStr();
}

// GoogleTest builds a new fixture for each test, so each one works on a freshly made database and
// may delete or change rows without restoring them.
class DepositoAlmacenamiento : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The recorder is shared by the whole process. Notices left by an earlier test would upset
        // the checks here that expect none or an exact number of them.
        Grabador().Limpiar();
        ruta = carpeta.Ruta("TR917_BDE.mdb");
        // The base is made through a connection that is local to CrearBase, so that handle is gone
        // before bd opens the same path.
        prueba::CrearBase(ruta, Esquema);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
        // unopened storage object.
        ASSERT_TRUE(bd.booConectar(ruta, false, false));
    }

    // Members are destroyed in reverse order, so bd goes first and the folder holding its database
    // last. Keep the folder declared before bd.
    prueba::CarpetaPrueba carpeta;
    std::string ruta;
    clsInterfazAlmacDAO36 bd;
};

TEST_F(DepositoAlmacenamiento, RecuperarDatosReadsDistinctRecordsInOrderAndTrimmed)
{
    Coleccion campos = Lista({"NOMBRE"}), tablas = Lista({"EJEMPLOS"}), opciones, orden = Lista({"CODIGO"}),
              datos;
    // Row 9 repeats the name of row 1, which makes four stored rows but three different names.
    // Only NOMBRE is selected, so the differing codes do not keep the two apart.
    ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO EJEMPLOS VALUES (9, 'ANA', NULL)", true, true));
    ASSERT_TRUE(bd.booRecuperarDatos(campos, tablas, opciones, orden, datos));
    ASSERT_EQ(datos.Count(), 3); // the second ANA is the same record under DISTINCT
    EXPECT_EQ(Celda(datos, 1, 1), "ANA");
    // The stored name is '  BEA  ': this read takes the blanks off both ends.
    EXPECT_EQ(Celda(datos, 2, 1), "BEA");
    EXPECT_EQ(Celda(datos, 3, 1), "O'Brien ; DROP TABLE X");
}

TEST_F(DepositoAlmacenamiento, SelectFromNameListsIsBracketedDistinctAndRefusedWhenEmpty)
{
    // Building the text needs no connection, so a bare object is enough; LISTA_PAISES does not
    // even exist in the test schema.
    deposito::clsSGBD sgbd;
    // Names already in brackets are not bracketed twice, and a condition of blanks counts as none.
    // The texts are compared exactly, spacing included: with an empty condition and a sort list,
    // two blanks stand before ORDER BY, while with neither nothing follows the table.
    struct Caso {
        Coleccion campos, tablas, orden;
        const char* where;
        const char* sql;
    } casos[] = {
        {Lista({"CODIGO", "TXT_CAS"}), Lista({"LISTA_PAISES"}), Lista({"CODIGO"}), "",
         "SELECT DISTINCT [CODIGO],[TXT_CAS] FROM [LISTA_PAISES]  ORDER BY [CODIGO] COLLATE KV_TEXTO"},
        {Lista({"[CODIGO]"}), Lista({"EJEMPLOS"}), Coleccion(), "  ",
         "SELECT DISTINCT [CODIGO] FROM [EJEMPLOS]"},
        {Lista({"NOMBRE"}), Lista({"EJEMPLOS"}), Lista({"NOMBRE", "CODIGO"}), "[CODIGO]=?",
         "SELECT DISTINCT [NOMBRE] FROM [EJEMPLOS] WHERE [CODIGO]=? ORDER BY [NOMBRE] COLLATE "
         "KV_TEXTO,[CODIGO] COLLATE KV_TEXTO"},
    };
    for (auto& c : casos)
        EXPECT_EQ(sgbd.strConstruirSELECT(c.campos, c.tablas, c.where, c.orden), c.sql);

    // No field or no table: the engine refuses the statement and the read fails.
    Coleccion sinCampos, tablas = Lista({"EJEMPLOS"}), opciones, orden, datos;
    EXPECT_FALSE(bd.booRecuperarDatos(sinCampos, tablas, opciones, orden, datos));
    ASSERT_FALSE(Grabador().Avisos().empty());
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Consulta SQL");
    EXPECT_EQ(datos.Count(), 0);
    Coleccion campos = Lista({"CODIGO"}), sinTablas;
    // Cleared so that the notice looked at next can only come from the read without tables, not
    // from the one without fields.
    Grabador().Limpiar();
    EXPECT_FALSE(bd.booRecuperarDatos(campos, sinTablas, opciones, orden, datos));
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Consulta SQL");
}

TEST_F(DepositoAlmacenamiento, ConditionsAreBoundSoQuotesAndSemicolonsMatchAsText)
{
    Coleccion campos = Lista({"CODIGO", "IMPORTE"}), tablas = Lista({"EJEMPLOS"}), orden, datos, opciones;
    // Both conditions describe row 3. Pasted into the statement, the quote in the name would end
    // the literal early and the rest would be read as SQL; bound, it is compared as one text.
    opciones.Add(Variant(Condicion("NOMBRE", "TEXTO", "O'Brien ; DROP TABLE X")));
    opciones.Add(Variant(Condicion("CODIGO", "NUMERICO", "3")));
    ASSERT_TRUE(bd.booRecuperarDatos(campos, tablas, opciones, orden, datos));
    ASSERT_EQ(datos.Count(), 1);
    EXPECT_EQ(Celda(datos, 1, 1), "3");
    EXPECT_EQ(Celda(datos, 1, 2), "-0.0001"); // amounts come back exactly as stored

    Coleccion mal;
    // A NUMERICO value has to be a number as a whole. This one fails while the condition is being
    // built, which is why the notice has its own title and not "Consulta SQL".
    mal.Add(Variant(Condicion("CODIGO", "NUMERICO", "3 OR 1=1")));
    EXPECT_FALSE(bd.booRecuperarDatos(campos, tablas, mal, orden, datos));
    ASSERT_FALSE(Grabador().Avisos().empty());
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Construir Where");
}

// Rows of one read have the same keys; each row is still a collection of its own: its values
// under every key are its own, and a change to one row's keys leaves the others as they were.
TEST_F(DepositoAlmacenamiento, IndexedRowsOfOneReadAreEachTheirOwn)
{
    Coleccion datos;
    // The last argument asks for rows keyed by column name; without it the values are reached by
    // position only.
    ASSERT_TRUE(
        bd.booRecuperarDatosSQL("SELECT CODIGO, NOMBRE, IMPORTE FROM EJEMPLOS ORDER BY CODIGO", datos, true));
    ASSERT_EQ(datos.Count(), 3);
    const char* const esperado[][3] = {
        {"1", "ANA", "12.50"}, {"2", "BEA", ""}, {"3", "O'Brien ; DROP TABLE X", "-0.0001"}};
    for (long i = 1; i <= 3; ++i) {
        const auto fila = datos.Item(i).Como<Coleccion>();
        ASSERT_EQ(fila->Count(), 3);
        for (long k = 1; k <= 3; ++k) {
            EXPECT_EQ(fila->Item(k).CStr(), esperado[i - 1][k - 1]) << i << " " << k;
            EXPECT_EQ(fila->Clave(k),
                      std::vector<std::string>({"CODIGO", "NOMBRE", "IMPORTE"})[static_cast<size_t>(k - 1)]);
        }
        // Keys are found without regard to case: the column is IMPORTE and the lookup is in lower
        // case.
        EXPECT_EQ(fila->Item("importe").CStr(), esperado[i - 1][2]);
    }
    auto primera = datos.Item(1).Como<Coleccion>(), segunda = datos.Item(2).Como<Coleccion>();
    // Taking out the first key moves NOMBRE from position 2 to 1, in this row alone. If the rows
    // shared one changeable table of keys, rows 2 and 3 would lose CODIGO as well and show OTRO,
    // which the loop below looks for.
    primera->Remove("CODIGO");
    primera->Add(Variant("nuevo"), "OTRO");
    // Written by key here and read by position at the end: both ways must reach the same value.
    segunda->Item("NOMBRE") = Variant("cambiado");
    EXPECT_EQ(primera->Indice("NOMBRE"), 1);
    EXPECT_EQ(primera->Item("OTRO").CStr(), "nuevo");
    EXPECT_EQ(primera->Item("NOMBRE").CStr(), "ANA");
    for (long i = 2; i <= 3; ++i) {
        const auto fila = datos.Item(i).Como<Coleccion>();
        EXPECT_EQ(fila->Indice("CODIGO"), 1);
        EXPECT_FALSE(fila->Existe("OTRO"));
        EXPECT_EQ(fila->Item("CODIGO").CStr(), esperado[i - 1][0]);
    }
    EXPECT_EQ(datos.Item(3).Como<Coleccion>()->Item("NOMBRE").CStr(), "O'Brien ; DROP TABLE X");
    EXPECT_EQ(segunda->Item(2).CStr(), "cambiado");
}

// A list read again into the same collection holds the new rows only; a row the caller still
// holds from the earlier read keeps its values.
TEST_F(DepositoAlmacenamiento, ReadingAgainGivesTheNewRowsAndLeavesHeldRowsAlone)
{
    Coleccion datos;
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO, NOMBRE FROM EJEMPLOS ORDER BY CODIGO", datos, true));
    // Keeps hold of row 2 across all the later reads into datos. Its name must still be the "BEA"
    // of the first read at the end.
    const auto guardada = datos.Item(2).Como<Coleccion>();
    // The new name is far longer than the old ones, so a row whose storage were reused for the
    // next read would show it. Row 3 is left out to keep one short, unchanged name among the
    // results.
    ASSERT_TRUE(bd.booEjecutarSQL(
        "UPDATE EJEMPLOS SET NOMBRE = 'NOMBRE MUCHO MAS LARGO QUE ANTES' WHERE CODIGO <> 3", true, true));
    // Successive reads differ in column order, number of rows, sort order and keys, so anything
    // carried over from the read before would show as a wrong value, count or key. The first read
    // is repeated last to return to its shape after an unkeyed one.
    struct Lectura {
        const char* sql;
        bool indexar;
        std::vector<std::vector<std::string>> filas;
    } lecturas[] = {
        {"SELECT CODIGO, NOMBRE FROM EJEMPLOS ORDER BY CODIGO",
         true,
         {{"1", "NOMBRE MUCHO MAS LARGO QUE ANTES"},
          {"2", "NOMBRE MUCHO MAS LARGO QUE ANTES"},
          {"3", "O'Brien ; DROP TABLE X"}}},
        {"SELECT NOMBRE, CODIGO FROM EJEMPLOS WHERE CODIGO > 1 ORDER BY CODIGO",
         true,
         {{"NOMBRE MUCHO MAS LARGO QUE ANTES", "2"}, {"O'Brien ; DROP TABLE X", "3"}}},
        {"SELECT CODIGO, NOMBRE FROM EJEMPLOS ORDER BY CODIGO DESC",
         false,
         {{"3", "O'Brien ; DROP TABLE X"},
          {"2", "NOMBRE MUCHO MAS LARGO QUE ANTES"},
          {"1", "NOMBRE MUCHO MAS LARGO QUE ANTES"}}},
        {"SELECT CODIGO, NOMBRE FROM EJEMPLOS ORDER BY CODIGO",
         true,
         {{"1", "NOMBRE MUCHO MAS LARGO QUE ANTES"},
          {"2", "NOMBRE MUCHO MAS LARGO QUE ANTES"},
          {"3", "O'Brien ; DROP TABLE X"}}},
    };
    for (const Lectura& l : lecturas) {
        ASSERT_TRUE(bd.booRecuperarDatosSQL(l.sql, datos, l.indexar)) << l.sql;
        ASSERT_EQ(datos.Count(), static_cast<long>(l.filas.size())) << l.sql;
        for (long i = 1; i <= datos.Count(); ++i) {
            const auto fila = datos.Item(i).Como<Coleccion>();
            ASSERT_EQ(fila->Count(), 2) << l.sql;
            for (long k = 1; k <= 2; ++k)
                EXPECT_EQ(fila->Item(k).CStr(),
                          l.filas[static_cast<size_t>(i - 1)][static_cast<size_t>(k - 1)])
                    << l.sql;
            // Rows read without indexing have no key at all, so CODIGO must be missing there even
            // though the previous read into the same collection had it.
            EXPECT_EQ(fila->Existe("CODIGO"), l.indexar) << l.sql;
            if (l.indexar) {
                // Character 7 is the first one after "SELECT ". A 'C' means CODIGO is the first
                // column, so its value is at index 0; for "SELECT NOMBRE, CODIGO" it is 'N' and
                // the value is at index 1. New statements in the table must begin the same way for
                // this to hold.
                EXPECT_EQ(fila->Item("codigo").CStr(),
                          l.filas[static_cast<size_t>(i - 1)][l.sql[7] == 'C' ? 0 : 1]);
            }
        }
    }
    EXPECT_EQ(guardada->Item("NOMBRE").CStr(), "BEA");
    EXPECT_EQ(guardada->Item(1).CStr(), "2");
}

TEST_F(DepositoAlmacenamiento, SqlReadsPositionalOrIndexedRowsAndEmptyResults)
{
    Coleccion datos;
    // An item from before the call must be gone afterwards. Finding no row is a success with an
    // empty collection, not a failure.
    datos.Add(Variant("antes"));
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT NOMBRE FROM EJEMPLOS WHERE CODIGO = 99", datos));
    EXPECT_EQ(datos.Count(), 0);

    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO, NOMBRE FROM EJEMPLOS WHERE CODIGO = 2", datos, true));
    auto fila = datos.Item(1).Como<Coleccion>();
    EXPECT_EQ(fila->Item("nombre").CStr(), "BEA");
    // A keyed row still answers by position, so callers can use either on the same row.
    EXPECT_EQ(fila->Item(2).CStr(), "BEA");
    EXPECT_EQ(fila->Item(1).CStr(), "2");

    Coleccion valores;
    valores.Add(Variant("o'brien ; drop table x")); // equal without case
    // The values go before the output collection, one for each placeholder in order.
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO FROM EJEMPLOS WHERE NOMBRE = ?", valores, datos));
    ASSERT_EQ(datos.Count(), 1);
    EXPECT_EQ(Celda(datos, 1, 1), "3");

    EXPECT_FALSE(bd.booRecuperarDatosSQL("", datos));
    EXPECT_FALSE(bd.booRecuperarDatosSQL("SELECT * FROM NO_EXISTE", datos));
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Consulta SQL");
}

TEST_F(DepositoAlmacenamiento, ReadsRefuseStatementsThatWouldChangeTheDatabase)
{
    // The whole content of the database is kept to compare at the end: a refused statement must
    // not have altered a single byte.
    const std::string antes = prueba::Bytes(ruta);
    // INSERT with RETURNING gives back rows like a query does, so having result columns is not
    // enough to pass as a read. Each way of reading reports the refusal under its own title.
    struct Caso {
        std::string sql;
        bool coleccion; // through booCargarColeccion, else booRecuperarDatosSQL
        const char* titulo;
    } casos[] = {
        {"DELETE FROM EJEMPLOS", false, "Consulta SQL"},
        {"INSERT INTO EJEMPLOS (CODIGO) VALUES (50) RETURNING CODIGO", false, "Consulta SQL"},
        {"UPDATE EJEMPLOS SET NOMBRE = 'X'", true, "booBAS_CargarColeccion"},
        {"DROP TABLE EJEMPLOS", true, "booBAS_CargarColeccion"},
    };
    for (auto& c : casos) {
        // Cleared on each turn because exactly one notice is expected for each statement.
        Grabador().Limpiar();
        Coleccion datos;
        EXPECT_FALSE(c.coleccion ? bd.booCargarColeccion(datos, c.sql, 0)
                                 : bd.booRecuperarDatosSQL(c.sql, datos))
            << c.sql;
        ASSERT_EQ(Grabador().Avisos().size(), 1u) << c.sql;
        EXPECT_EQ(Grabador().Avisos()[0].titulo, c.titulo);
        EXPECT_NE(
            Grabador().Avisos()[0].texto.find(deposito::TextoErrorMotor(deposito::errMotorConsultaAccion)),
            std::string::npos);
    }
    Coleccion datos;
    // The DELETE or the UPDATE would lower this count. The INSERT would not raise it, since its
    // NULL name is not counted by <>; the byte comparison below covers that one.
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT COUNT(*) FROM EJEMPLOS WHERE NOMBRE <> 'X'", datos));
    EXPECT_EQ(Celda(datos, 1, 1), "3");
    // Closed before the content is read again, so the comparison sees what the connection finally
    // leaves on disk.
    bd.CerrarBD();
    EXPECT_EQ(prueba::Bytes(ruta), antes);
}

TEST_F(DepositoAlmacenamiento, BoundValuesTakeTheStoredForms)
{
    using plataforma::Fecha;
    // A date without time is written without a time part and a time alone without a date. Amounts
    // use a point and no padding zeros: -1234.5 stays "-1234.5", and one ten-thousandth is
    // "0.0001". Booleans become S and N.
    struct Caso {
        Variant valor;
        const char* texto;
    } casos[] = {
        {Variant(*Fecha::desdeYMD(2003, 12, 25)), "2003-12-25"},
        {Variant(Fecha::TimeSerial(10, 20, 30)), "10:20:30"},
        {Variant(*Fecha::desdeYMDHMS(2004, 2, 29, 23, 59, 58)), "2004-02-29 23:59:58"},
        {Variant(*plataforma::Currency::desdeTexto("-1234.5")), "-1234.5"},
        {Variant(plataforma::Currency::desdeDiezMilesimas(1)), "0.0001"},
        {Variant(true), "S"},
        {Variant(false), "N"},
        {Variant::Null(), ""},
        {Variant(-7), "-7"},
        {Variant("ÑÇÁ ' ;"), "ÑÇÁ ' ;"},
    };
    for (const auto& c : casos) {
        Coleccion valores, datos;
        valores.Add(c.valor);
        // Selecting the placeholder itself returns the bound value with no table column in
        // between, whose declared type could convert it.
        ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT ?", valores, datos)) << c.texto;
        EXPECT_EQ(Celda(datos, 1, 1), c.texto);
    }
    Coleccion uno, datos;
    uno.Add(Variant(1));
    EXPECT_FALSE(bd.booRecuperarDatosSQL("SELECT ?, ?", uno, datos)); // every placeholder needs its value
    // The opposite mismatch is refused too: one value is given and the statement has no
    // placeholder for it. Nothing may be deleted.
    EXPECT_FALSE(bd.booEjecutarSQL("DELETE FROM EJEMPLOS", uno, false, false));
}

TEST_F(DepositoAlmacenamiento, OneStatementUsedAgainStoresEachRowsOwnValues)
{
    // The same text, so the same kept statement, row after row: values of other kinds, NULLs
    // where the last row had a value, the last row's texts gone, and refused uses in between.
    struct Caso {
        // esperado is the stored row joined with '|', so a row with both values NULL reads "11||".
        // It is empty for the refused row, which must not exist. Row 13 fails because a collection
        // cannot be bound as a value, and row 14 then has NULL for its name: the 30 letters of the
        // refused row would show there if they had stayed bound.
        long codigo;
        Variant nombre, importe;
        bool valido;
        std::string esperado;
    } casos[] = {
        {10, Variant(std::string(40, 'A')), Variant(*plataforma::Currency::desdeTexto("12.5")), true,
         "10|" + std::string(40, 'A') + "|12.5"},
        {11, Variant::Null(), Variant::Null(), true, "11||"},
        {12, Variant("ÑÇÁ ' ;"), Variant(7), true, "12|ÑÇÁ ' ;|7"},
        {13, Variant(std::string(30, 'B')), Variant(plataforma::NuevaColeccion()), false, ""},
        {14, Variant::Null(), Variant("X"), true, "14||X"},
        // Two amounts in one row, each in its own text.
        {15, Variant(*plataforma::Currency::desdeTexto("3.25")),
         Variant(*plataforma::Currency::desdeTexto("-0.0001")), true, "15|3.25|-0.0001"},
        {16, Variant(*plataforma::Currency::desdeTexto("100")),
         Variant(*plataforma::Currency::desdeTexto("0.5")), true, "16|100|0.5"},
    };
    const std::string sql = "INSERT INTO EJEMPLOS (CODIGO, NOMBRE, IMPORTE) VALUES (?, ?, ?)";
    for (const auto& c : casos) {
        {
            // The inner block ends the life of these values before the statement is used again, so
            // a statement still pointing at their texts would be caught out.
            Coleccion valores;
            valores.Add(Variant(c.codigo));
            valores.Add(c.nombre);
            valores.Add(c.importe);
            EXPECT_EQ(bd.booEjecutarSQL(sql, valores, false, false), c.valido) << c.codigo;
        }
        // One value for three placeholders, with the code of this very row. If it ran for row 13
        // it would store that row with NULLs and the read below would give "13||" instead of
        // nothing.
        Coleccion dos, filas;
        dos.Add(Variant(c.codigo));
        EXPECT_FALSE(bd.booEjecutarSQL(sql, dos, false, false)); // every placeholder needs its value
        Coleccion clave;
        clave.Add(Variant(c.codigo));
        ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO || '|' || IFNULL(NOMBRE, '') || '|' || "
                                            "IFNULL(IMPORTE, '') FROM EJEMPLOS WHERE CODIGO = ?",
                                            clave, filas));
        EXPECT_EQ(filas.Count() ? Celda(filas, 1, 1) : std::string(), c.esperado) << c.codigo;
    }
}

TEST_F(DepositoAlmacenamiento, TextsOfOneLengthInOneBufferRunEachTheirOwnStatement)
{
    // The kept statement used last is found by its text: one buffer rewritten in place with
    // texts of the same length, repeated and alternated, runs each text's own statement.
    struct Caso {
        // The order matters: code 1 twice running, then 2, then back to 1, then 3 twice, so the
        // same statement is both repeated and returned to after another.
        char codigo;
        const char* nombre;
    } casos[] = {{'1', "UNO"},  {'1', "UNO BIS"}, {'2', "DOS"},
                 {'1', "OTRA"}, {'3', "TRES"},    {'3', "TRES BIS"}};
    // The final 0 is a place for the code and is replaced before the first run. One digit for
    // another keeps the length, and normally the buffer, unchanged.
    std::string sql = "UPDATE EJEMPLOS SET NOMBRE = ? WHERE CODIGO = 0";
    // What each row should hold at any moment, starting from the names of the schema as this read
    // gives them, with the blanks of BEA taken off.
    std::map<char, std::string> esperado = {{'1', "ANA"}, {'2', "BEA"}, {'3', "O'Brien ; DROP TABLE X"}};
    for (const auto& c : casos) {
        sql.back() = c.codigo;
        Coleccion valores;
        valores.Add(Variant(c.nombre));
        ASSERT_TRUE(bd.booEjecutarSQL(sql, valores, false, false)) << c.nombre;
        EXPECT_EQ(bd.lngFilasAfectadas(), 1) << c.nombre;
        esperado[c.codigo] = c.nombre;
        Coleccion filas;
        // All three rows are read after each update: running the statement of another code would
        // change the wrong row, and still report one row affected.
        ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT NOMBRE FROM EJEMPLOS ORDER BY CODIGO", filas));
        ASSERT_EQ(filas.Count(), 3);
        // Position i becomes the key of the map by its digit: 2 gives '2'. This works because the
        // rows are sorted by code and the codes are 1 to 3.
        for (long i = 1; i <= 3; ++i)
            EXPECT_EQ(Celda(filas, i, 1), esperado[static_cast<char>('0' + i)]) << c.nombre << " " << i;
    }
}

TEST_F(DepositoAlmacenamiento, ValuesBoundWhereTheyStandStoreWhatTheirCollectionStores)
{
    // The same INSERT through both doors under two codes: the values in a collection, and the
    // same values pointed at where they stand (a null pointer for NULL). The rows must be the
    // same, typed alike; an amount is stored as its exact text, which is Currency's own.
    using plataforma::Currency;
    using plataforma::Fecha;
    // Amounts are given in ten-thousandths: 1234500 is 123.45, -5000 is -0.5 and 1001 is 0.1001.
    // The set covers zero, both signs, whole amounts, fractions with inner zeros and the two ends
    // of the 64-bit range, where changing the sign of the smallest value would overflow.
    const Variant casos[] = {
        Variant("ÑÇÁ ' ;"),
        Variant(""),
        Variant(-7),
        Variant(123456789L),
        Variant(true),
        Variant(false),
        Variant(2.5),
        Variant(*Fecha::desdeYMD(2003, 12, 25)),
        Variant(Fecha::TimeSerial(10, 20, 30)),
        Variant(*Fecha::desdeYMDHMS(2004, 2, 29, 23, 59, 58)),
        Variant(),
        Variant::Null(),
        Variant(Currency()),
        Variant(Currency::desdeDiezMilesimas(1)),
        Variant(Currency::desdeDiezMilesimas(-1)),
        Variant(Currency::desdeDiezMilesimas(-5000)),
        Variant(Currency::desdeDiezMilesimas(10000)),
        Variant(Currency::desdeDiezMilesimas(-10000)),
        Variant(Currency::desdeDiezMilesimas(1234500)),
        Variant(Currency::desdeDiezMilesimas(1001)),
        Variant(Currency::desdeDiezMilesimas(1000000000)),
        Variant(Currency::desdeDiezMilesimas(INT64_MAX)),
        Variant(Currency::desdeDiezMilesimas(INT64_MIN)),
    };
    const std::string sql = "INSERT INTO EJEMPLOS (CODIGO, NOMBRE, IMPORTE) VALUES (?, ?, ?)";
    // quote() writes NULL as the word NULL and an empty text as two quotes, so the two stay
    // distinct. Plain concatenation would turn the whole result into NULL as soon as one column
    // was NULL.
    auto fila = [&](long codigo) {
        Coleccion clave, filas;
        clave.Add(Variant(codigo));
        EXPECT_TRUE(bd.booRecuperarDatosSQL(
            "SELECT quote(NOMBRE) || '|' || quote(IMPORTE) FROM EJEMPLOS WHERE CODIGO = ?", clave, filas));
        return filas.Count() ? Celda(filas, 1, 1) : std::string();
    };
    long codigo = 100;
    for (const Variant& c : casos) {
        // Each value uses two codes: 102 for the row stored from the collection and 103 for the
        // one stored from pointers, then 104 and 105. They never meet each other or the codes of
        // the schema.
        codigo += 2;
        Coleccion valores;
        valores.Add(Variant(codigo));
        valores.Add(c);
        valores.Add(c);
        ASSERT_TRUE(bd.booEjecutarSQL(sql, valores, true, true)) << codigo;
        // A named variable because the array below holds its address, which has to stay valid
        // until the statement has run.
        const Variant clave(codigo + 1);
        // For a NULL the name points at the Null value itself and the amount is a null pointer, so
        // one row tries both ways of passing it.
        const Variant* enlazados[] = {&clave, &c, c.IsNull() ? nullptr : &c};
        ASSERT_TRUE(bd.booEjecutarSQL(sql, enlazados, true, true)) << codigo;
        EXPECT_EQ(fila(codigo + 1), fila(codigo)) << codigo;
        if (c.VarType() == plataforma::TipoVariant::Currency) {
            EXPECT_EQ(fila(codigo + 1), "'" + c.CCur().aTexto('.') + "'|'" + c.CCur().aTexto('.') + "'");
        }
    }
    const Variant uno(1L);
    const Variant* pocos[] = {&uno};
    EXPECT_FALSE(bd.booEjecutarSQL(sql, pocos, false, false)); // every placeholder needs its value
    // The successful calls above asked for notices and gave none, and the last one failed with
    // notices turned off.
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(DepositoAlmacenamiento, DuplicateKeyGives3022QuietlyAndClearsOnNextSuccess)
{
    // The last argument decides whether a failure is shown. With false the caller learns of the
    // duplicate only from the result and booClaveDuplicada.
    EXPECT_FALSE(bd.booEjecutarSQL("INSERT INTO EJEMPLOS (CODIGO, NOMBRE) VALUES (1, 'X')", true, false));
    EXPECT_TRUE(bd.booClaveDuplicada());
    EXPECT_TRUE(Grabador().Avisos().empty());

    EXPECT_FALSE(bd.booEjecutarSQL("INSERT INTO EJEMPLOS (CODIGO, NOMBRE) VALUES (1, 'X')", true, true));
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Error de grabación en Base de Datos ");
    // The notice ends its explanation with a blank line and then quotes the statement that failed.
    EXPECT_NE(Grabador().Avisos()[0].texto.find("\r\n\r\nINSERT INTO EJEMPLOS"), std::string::npos);

    Coleccion valores;
    valores.Add(Variant(5L));
    valores.Add(Variant("EVA"));
    // Any success must put the duplicate mark back to false, or a caller would take the old fault
    // for a new one.
    EXPECT_TRUE(
        bd.booEjecutarSQL("INSERT INTO EJEMPLOS (CODIGO, NOMBRE) VALUES (?, ?)", valores, true, true));
    EXPECT_FALSE(bd.booClaveDuplicada());
    EXPECT_EQ(bd.lngFilasAfectadas(), 1);
}

TEST_F(DepositoAlmacenamiento, EngineFaultsCarryTheEngineNumbers)
{
    // A separate object run on the fixture's own connection, so that its error number can be read
    // directly.
    deposito::clsSGBD sgbd;
    // The two rows for HIJOS tell two faults apart: 42 is no code in EJEMPLOS, so the reference
    // fails, while NULL breaks the NOT NULL rule of the column. A SELECT is refused here just as
    // the reads refuse an action.
    struct Caso {
        const char* sql;
        long numero;
    } casos[] = {
        // A second statement is refused whole, so no value can smuggle one in.
        {"DELETE FROM EJEMPLOS WHERE CODIGO=1; DROP TABLE EJEMPLOS", deposito::errMotorTrasFin},
        {"INSERT INTO EJEMPLOS (CODIGO) VALUES (1)", deposito::errMotorClaveDuplicada},
        {"INSERT INTO HIJOS VALUES (1, 42)", deposito::errMotorRelacion}, // foreign keys are on
        {"INSERT INTO HIJOS VALUES (1, NULL)", deposito::errMotorNulo},
        {"DELETE FROM NO_EXISTE", deposito::errMotorSinTabla},
        {"DELETE FORM EJEMPLOS", deposito::errMotorSintaxis},
        {"SELECT * FROM EJEMPLOS", deposito::errMotorNoEsAccion},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(sgbd.booEjecutarSQL(c.sql, false, false, bd.Dtb().get())) << c.sql;
        EXPECT_EQ(sgbd.lngError(), c.numero) << c.sql;
        EXPECT_EQ(sgbd.booClaveDuplicada(), c.numero == deposito::errMotorClaveDuplicada);
    }
    // A statement that meets no row is still a success, and it wipes the error number left by the
    // last failing one.
    EXPECT_TRUE(
        sgbd.booEjecutarSQL("UPDATE EJEMPLOS SET NOMBRE='Z' WHERE CODIGO=77", false, false, bd.Dtb().get()));
    EXPECT_EQ(sgbd.lngError(), 0);
    EXPECT_EQ(sgbd.lngFilasAfectadas(), 0); // no row met: the caller can tell
    Coleccion datos;
    // Still three rows: the DELETE before the semicolon did not run either, or row 1 would be
    // missing.
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT COUNT(*) FROM EJEMPLOS", datos));
    EXPECT_EQ(Celda(datos, 1, 1), "3");
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(DepositoAlmacenamiento, TransactionAppliesAllOrNothing)
{
    // The two lists go in step: the values at position n belong to the statement at position n,
    // and an empty Variant stands for a statement without values.
    Coleccion sql, parametros;
    auto p1 = plataforma::NuevaColeccion();
    p1->Add(Variant(10L));
    sql.Add(Variant("INSERT INTO EJEMPLOS (CODIGO) VALUES (?)"));
    parametros.Add(Variant(p1));
    sql.Add(Variant("INSERT INTO EJEMPLOS (CODIGO) VALUES (1)")); // duplicate
    parametros.Add(Variant());
    EXPECT_FALSE(bd.booEjecutarTransaccion(sql, parametros, true, false));
    EXPECT_TRUE(bd.booClaveDuplicada());
    Coleccion datos;
    // The first INSERT was valid by itself; its row is absent because the failure of the second
    // undid it.
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO FROM EJEMPLOS WHERE CODIGO = 10", datos));
    EXPECT_EQ(datos.Count(), 0);

    // With the duplicate gone the same INSERT of code 10 must succeed, which it could not if the
    // failed attempt had left its row behind. The spare entry in parametros does no harm.
    sql.Remove(2);
    EXPECT_TRUE(bd.booEjecutarTransaccion(sql, parametros, true, false));
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO FROM EJEMPLOS WHERE CODIGO = 10", datos));
    EXPECT_EQ(datos.Count(), 1);
}

TEST_F(DepositoAlmacenamiento, ATransactionTheEngineUndidTakesNoLaterStatementUntilItIsUndone)
{
    ASSERT_TRUE(bd.booComenzarTransaccion());
    ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO EJEMPLOS (CODIGO) VALUES (20)", true, false));
    // What the engine does by itself after a full disk or an I/O error.
    ASSERT_EQ(sqlite3_exec(bd.Dtb()->Manejador(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(bd.booEjecutarSQL("INSERT INTO EJEMPLOS (CODIGO) VALUES (21)", false, false))
        << "it would commit on its own, outside the caller's transaction";
    // Confirming has to fail, since there is no longer any work to commit. It also ends the lost
    // transaction: the next booComenzarTransaccion succeeds with no other call in between.
    EXPECT_FALSE(bd.booConfirmarTransaccion());
    Coleccion datos;
    // Neither row may exist: 20 went with the rollback and 21 was refused.
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO FROM EJEMPLOS WHERE CODIGO >= 20", datos));
    EXPECT_EQ(datos.Count(), 0);
    // Once undone, the next transaction runs as usual.
    ASSERT_TRUE(bd.booComenzarTransaccion());
    ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO EJEMPLOS (CODIGO) VALUES (22)", true, false));
    ASSERT_TRUE(bd.booConfirmarTransaccion());
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO FROM EJEMPLOS WHERE CODIGO >= 20", datos));
    EXPECT_EQ(datos.Count(), 1);
}

TEST_F(DepositoAlmacenamiento, TextSortsAndComparesWithoutCaseAccentsAndEnyeIncluded)
{
    ASSERT_TRUE(bd.booEjecutarSQL("DELETE FROM EJEMPLOS", true, true));
    int codigo = 1;
    for (const char* n : {"oso", "ñu", "Nube", "azul", "Árbol", "abeto", "ÑANDÚ"}) {
        Coleccion v;
        // Codes follow the order of insertion, which is not alphabetical, so the sorted result
        // cannot come from the key by chance.
        v.Add(Variant(static_cast<long>(codigo++)));
        v.Add(Variant(n));
        ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO EJEMPLOS (CODIGO, NOMBRE) VALUES (?, ?)", v, true, true));
    }
    Coleccion datos;
    ASSERT_TRUE(
        bd.booRecuperarDatosSQL("SELECT NOMBRE FROM EJEMPLOS ORDER BY NOMBRE COLLATE KV_TEXTO", datos));
    std::string orden;
    for (long i = 1; i <= datos.Count(); ++i)
        orden += Celda(datos, i, 1) + ",";
    // Á sorts with A, so its second letter places Árbol between abeto and azul. Ñ is a letter of
    // its own between N and O, and case plays no part: ÑANDÚ comes before ñu because A comes
    // before U.
    EXPECT_EQ(orden, "abeto,Árbol,azul,Nube,ÑANDÚ,ñu,oso,");

    // 'n%' finds only Nube, as ñ is not taken for n. '_ANDú' shows that '_' stands for one
    // character and not one byte, Ñ taking two in UTF-8. The conditions on CAST do not depend on
    // the row, so LIMIT 1 keeps them from counting once for each of the seven names.
    struct Caso {
        const char* sql;
        long filas;
    } casos[] = {
        {"SELECT 1 FROM EJEMPLOS WHERE NOMBRE COLLATE KV_TEXTO = 'ÁRBOL'", 1},
        {"SELECT 1 FROM EJEMPLOS WHERE NOMBRE COLLATE KV_TEXTO = 'ARBOL'", 0}, // accents still count
        {"SELECT 1 FROM EJEMPLOS WHERE NOMBRE COLLATE KV_TEXTO = 'ÑU'", 1},
        {"SELECT 1 FROM EJEMPLOS WHERE NOMBRE LIKE 'ñ%'", 2},
        {"SELECT 1 FROM EJEMPLOS WHERE NOMBRE LIKE '_ANDú'", 1},
        {"SELECT 1 FROM EJEMPLOS WHERE NOMBRE LIKE 'n%'", 1},
        // Stray bytes are one character each, as everywhere else in the system.
        {"SELECT 1 FROM EJEMPLOS WHERE CAST(x'C3' AS TEXT) LIKE '_' LIMIT 1", 1},
        {"SELECT 1 FROM EJEMPLOS WHERE CAST(x'61C3' AS TEXT) LIKE 'A_' LIMIT 1", 1},
        {"SELECT 1 FROM EJEMPLOS WHERE CAST(x'80' AS TEXT) COLLATE KV_TEXTO < 'A' LIMIT 1", 0},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(bd.booRecuperarDatosSQL(c.sql, datos)) << c.sql;
        EXPECT_EQ(datos.Count(), c.filas) << c.sql;
    }
}

TEST_F(DepositoAlmacenamiento, CodeListsKeyCodesAndRefuseDuplicates)
{
    ASSERT_TRUE(
        bd.booEjecutarSQL("INSERT INTO LISTA_SIGLAS VALUES ('es ', 'España', 'Espainia')", true, true));
    ASSERT_TRUE(
        bd.booEjecutarSQL("INSERT INTO LISTA_SIGLAS VALUES ('de', 'Alemania', 'Alemania')", true, true));
    Coleccion listas;
    // The list name is given in lower case with blanks around it and is stored as SIGLAS.
    ASSERT_TRUE(bd.booAgregarLista(" siglas ", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO",
                                   "LISTA_SIGLAS", listas));
    auto lista = listas.Item("SIGLAS").Como<Coleccion>();
    ASSERT_EQ(lista->Count(), 2);
    // The key is "K_" followed by the code without blanks and in upper case, so the stored 'es '
    // becomes K_ES.
    auto es = lista->Item("K_ES").Como<Coleccion>();
    EXPECT_EQ(es->Item("CODIGO").CStr(), "ES");
    EXPECT_EQ(es->Item("DES_EUS").CStr(), "Espainia");
    EXPECT_EQ(lista->Item(1).Como<Coleccion>()->Item("CODIGO").CStr(), "DE"); // ordered by code

    ASSERT_TRUE(bd.booEjecutarSQL("DELETE FROM LISTA_SIGLAS", true, true));
    ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO LISTA_SIGLAS VALUES ('01', 'a', 'a')", true, true));
    ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO LISTA_SIGLAS VALUES ('1', 'b', 'b')", true, true));
    // The third argument treats the codes as numbers. As texts '01' and '1' differ, but as numbers
    // both are 1, so the second is a duplicate and the whole list is refused.
    EXPECT_FALSE(bd.booAgregarLista("NUMEROS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS",
                                    listas));
    // A refused list must not be left half filled in the caller's collection.
    EXPECT_FALSE(listas.Existe("NUMEROS"));
    ASSERT_FALSE(Grabador().Avisos().empty());
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Crear Lista");
}

TEST_F(DepositoAlmacenamiento, LoadedCollectionsAreKeyedByUpperCaseNamesAndKeepBlanks)
{
    Coleccion col;
    std::string sql = "SELECT codigo AS Codigo, nombre FROM EJEMPLOS ORDER BY codigo";
    // With 0 as the last argument all rows are loaded; the 1 used below stops after the first.
    ASSERT_TRUE(bd.booCargarColeccion(col, sql, 0));
    ASSERT_EQ(col.Count(), 3);
    auto fila = col.Item(2).Como<Coleccion>();
    EXPECT_EQ(fila->Clave(1), "CODIGO");
    // This way of loading keeps the blanks that booRecuperarDatosSQL takes off.
    EXPECT_EQ(fila->Item("NOMBRE").CStr(), "  BEA  ");
    ASSERT_TRUE(bd.booCargarColeccion(col, sql, 1));
    EXPECT_EQ(col.Count(), 1);
    sql = "SELECT * FROM NADA";
    EXPECT_FALSE(bd.booCargarColeccion(col, sql, 0));
    // The row of the previous load is gone as well: a failed load leaves the collection empty, not
    // with old data.
    EXPECT_EQ(col.Count(), 0);
    EXPECT_EQ(Grabador().Avisos().back().titulo, "booBAS_CargarColeccion");
}

TEST_F(DepositoAlmacenamiento, SavedQueriesTakeParametersByFieldName)
{
    std::string nombre = "VISTA_EJEMPLOS";
    Coleccion parametros, filas;
    auto p = plataforma::NuevaColeccion();
    // PARAMETRO names a field of the saved query, and the rows returned are those where it equals
    // VALOR.
    p->Add(Variant("CODIGO"), "PARAMETRO");
    p->Add(Variant(2L), "VALOR");
    parametros.Add(Variant(p));
    ASSERT_TRUE(bd.booObtenerDatosQuery(nombre, parametros, filas));
    ASSERT_EQ(filas.Count(), 1);
    EXPECT_EQ(filas.Item(1).Como<Coleccion>()->Item("NOMBRE").CStr(), "  BEA  "); // not trimmed

    // The list holds this same collection and not a copy, so changing it here changes the
    // parameter of the next call. The view has no field FALTA, and the query must fail rather than
    // ignore the parameter.
    p->Item("PARAMETRO") = Variant("FALTA");
    EXPECT_FALSE(bd.booObtenerDatosQuery(nombre, parametros, filas));
    EXPECT_EQ(Grabador().Avisos().back().titulo, "booObtenerDatosQuery");
}

// One entry of the expected design: a table or view name and the fields it must have. The field
// list may be empty, and then it holds no names.
plataforma::PColeccion Entrada(const char* tabla, std::initializer_list<const char*> campos)
{
    auto e = plataforma::NuevaColeccion();
    e->Add(Variant(tabla), "TABLA");
    auto c = plataforma::NuevaColeccion();
    for (auto n : campos)
        c->Add(Variant(n));
    e->Add(Variant(c), "CAMPOS");
    return e;
}

TEST_F(DepositoAlmacenamiento, DesignCheckFindsMissingTableViewOrField)
{
    const std::string titulo = "Comprobación del diseño de la Base de Datos";
    // The check uses up the list it is given: each entry is taken out as it is looked at, the
    // faulty one included, and the check stops at the first fault. In the third case NIF fails,
    // OTRO is never mentioned and the entry for FALTA stays, so quedan is 1. Names work with or
    // without brackets, and the message repeats them as given.
    struct Caso {
        std::vector<plataforma::PColeccion> entradas;
        bool ok;
        std::string mensaje;
        size_t quedan;
    } casos[] = {
        {{Entrada("[EJEMPLOS]", {"[CODIGO]", "[NOMBRE]"}), Entrada("[VISTA_EJEMPLOS]", {"[CODIGO]"})},
         true,
         "",
         0},
        {{Entrada("[FALTA]", {"[CODIGO]"})},
         false,
         "No existe la tabla ni la consulta '[FALTA]' en la base de datos.",
         0},
        {{Entrada("[EJEMPLOS]", {"[CODIGO]", "[NIF]", "[OTRO]"}), Entrada("[FALTA]", {})},
         false,
         "No existe el campo '[NIF]' en la Tabla '[EJEMPLOS]' de la base de datos.",
         1},
        {{Entrada("VISTA_EJEMPLOS", {"IMPORTE"})},
         false,
         "No existe el campo 'IMPORTE' en la consulta 'VISTA_EJEMPLOS' de la base de datos.",
         0},
    };
    for (auto& c : casos) {
        Grabador().Limpiar();
        Coleccion diseno;
        for (auto& e : c.entradas)
            diseno.Add(Variant(e));
        EXPECT_EQ(bd.booValidarDiseñoBaseDatos(diseno), c.ok);
        EXPECT_EQ(diseno.Count(), static_cast<long>(c.quedan));
        if (c.ok) {
            EXPECT_TRUE(Grabador().Avisos().empty());
        } else {
            ASSERT_EQ(Grabador().Avisos().size(), 1u); // only the first fault is reported
            EXPECT_EQ(Grabador().Avisos()[0].texto, c.mensaje);
            EXPECT_EQ(Grabador().Avisos()[0].titulo, titulo);
        }
    }
}

TEST_F(DepositoAlmacenamiento, ClosedStorageShowsNothingOnCloseAndFailsLater)
{
    bd.CerrarBD();
    // Closing twice must be harmless and silent, since the first call has already let go of the
    // connection.
    bd.CerrarBD();
    EXPECT_TRUE(Grabador().Avisos().empty());
    Coleccion datos;
    EXPECT_FALSE(bd.booRecuperarDatosSQL("SELECT 1", datos));
    EXPECT_FALSE(bd.booEjecutarSQL("DELETE FROM EJEMPLOS", true, true));
    // One notice from each of the two calls: using a closed storage object is reported, not just
    // returned as false.
    EXPECT_EQ(Grabador().Avisos().size(), 2u);
}

} // namespace
