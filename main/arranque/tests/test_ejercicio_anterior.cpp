// The previous year's data: the search for the previous edition's database through KTB.INI and
// that edition's settings file or the file window, the copy of its tables into the current
// data database (read back and compared with the sqlite3 shell), and the two windows, driven
// offscreen and rendered in both languages.
#include "dll/deposito/BaseDatos.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/B_EjercicioAnterior.h"
#include "main/arranque/F_BUSCAR_BD.h"
#include "main/arranque/F_RD917.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/clsBuscarBd.h"
#include "main/arranque/clsCopiaAnterior.h"
#include "main/arranque/clsObtenerBdAnterior.h"
#include "main/modelo/Globales.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using principal::clsCopiaAnterior;

namespace
{

// Folder of the two databases the tests use: BDV.mdb, copied to make both sides of a copy, and
// TR917_BDL.mdb, which feeds the managers in SetUp. The path comes from a compile definition, so
// this source does not build without it.
const std::string App = KV_APP_DIR;

// The previous edition's data, in this design: every table, a representative of each kind,
// amounts to the ten-thousandth and letters outside ASCII.
const char* const DatosAnteriores =
    "INSERT INTO PERSONAS (NIF, NOM, CPO, TEL) VALUES ('11111111H', 'PRESENTADORA ÑANDÚ', '48001', "
    "'944000000'),"
    " ('22222222J', 'DECLARANTE ÇA', '01001', NULL), ('33333333P', 'OTRO DECLARANTE', NULL, NULL);"
    "INSERT INTO PRESENTADORES (TIPO, NIF, TIPO_CON) VALUES ('P', '11111111H', 'P');"
    "INSERT INTO REPRESENTANTES_P (TIPO_PRES, NIF, NOM) VALUES ('P', '44444444A', 'REPRESENTANTE P');"
    "INSERT INTO DECLARANTES (NIF, TIPO, TIPO_CON) VALUES ('22222222J', 'J', 'D'), ('33333333P', 'F', 'P');"
    "INSERT INTO REPRESENTANTES (NIF_DECL, NIF, NOM, CARGO) VALUES ('22222222J', '55555555K', 'REPR', "
    "'ADMIN');"
    "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('22222222J', 2003, '4T'),"
    " ('22222222J', 2003, '0A'), ('33333333P', 2003, '3T');"
    "INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOM, BASE_IMP) "
    "VALUES"
    " ('22222222J', 2003, '4T', 'FR', 'FR12345678901', 'E', 'CLIENT ÉTÉ', '1234.5678'),"
    " ('22222222J', 2003, '4T', 'DE', 'DE123456789', 'A', 'KUNDE', '0.0001'),"
    " ('22222222J', 2003, '0A', 'FR', 'FR12345678901', 'E', 'CLIENT', '99999999999.9999'),"
    " ('33333333P', 2003, '3T', 'IT', 'IT12345678901', 'T', 'CLIENTE', '-5.5');"
    "INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS_D, NIF_COM_D, CLAVE_D, "
    "EJERCICIO,"
    " PERIODO, NOM_D, BASE_IMP_D, BASE_IMP_R) VALUES ('22222222J', 2003, '4T', 'FR', 'FR12345678901', 'E', "
    "2003,"
    " '3T', 'CLIENT', '10.0000', '12.5');";

// Gives each test its own folder tree, a fresh current database in destino and the process-wide
// managers the code under test reads. A test builds its source with Anterior, runs Copiar or a
// search, and reads the result back with Filas, Sqlite or Volcado, which go through the shell and
// not through the code being tested. The parameterised classes below derive from it and add only
// their case table.
class EjercicioAnterior : public ::testing::Test
{
  protected:
    // googletest calls this pair once per suite, and each derived class is a suite of its own, so
    // Iniciar and Terminar run several times in one process.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // Both variables must lead into the temporary folder before the code under test runs:
        // Registrar writes win/KTB.INI there, and a search must read that one and not a file of
        // the machine's user.
        setenv("KTB_DATOS", (carpeta.ruta() + "/datos").c_str(), 1);
        setenv("KTB_WINDIR", (carpeta.ruta() + "/win").c_str(), 1);
        fs::create_directories(carpeta.Ruta("datos"));
        fs::create_directories(carpeta.Ruta("win"));
        // This object belongs to the process, not to the fixture, so whatever is assigned here
        // stays until TearDown undoes it.
        auto& g = principal::VarGlobal::Global();
        g.gstrCarpetaTrabajo = carpeta.Ruta("datos");
        g.gobjBDLectura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        // The order matters: the screen manager loads itself through this connection, so it has to
        // be open first. The message manager opens the same file by its path. A failed ASSERT here
        // skips the test body, yet TearDown still runs.
        ASSERT_TRUE(g.gobjBDLectura->booConectar(App + "/TR917_BDL.mdb", false, true));
        g.gobjGestorPantallas = std::make_shared<ventanas::clsGestorPantallas>();
        ASSERT_TRUE(g.gobjGestorPantallas->booCargarGestorPantallas(*g.gobjBDLectura));
        g.gobjGestorMensajes = std::make_shared<avisos::clsGestorMensajes>();
        ASSERT_TRUE(g.gobjGestorMensajes->booInicializar(App + "/TR917_BDL.mdb", "CON", "CON"));
        principal::ListasCodigo::GestorMensajes(g.gobjGestorMensajes);
        // The recorder is shared by the whole process, and several tests demand an exact number of
        // notices or none. Emptying it after the managers are loaded leaves just what the test
        // itself provokes.
        plataforma::Grabador().Limpiar();
        destino = carpeta.Ruta("datos/TR917_BDE.mdb");
        // copy_file throws when the target exists, so this relies on the folder being new for each
        // test.
        fs::copy_file(App + "/BDV.mdb", destino);
    }
    void TearDown() override
    {
        // VarGlobal and the environment outlive the fixture, so what SetUp put there is taken
        // back; otherwise the next suite would inherit a folder and managers of a finished test.
        principal::TR917_MAIN::LiberarGestores();
        principal::VarGlobal::Global().gstrCarpetaTrabajo.clear();
        unsetenv("KTB_DATOS");
        unsetenv("KTB_WINDIR");
    }
    // A previous edition's database: this design with the rows above, at a path of the test's.
    std::string Anterior(const std::string& relativa, const std::string& guion = DatosAnteriores)
    {
        // The DROP runs before guion, so a script that creates ABECEDARIO again yields a database
        // marked as this edition's; BusquedaAnterior relies on that. A path can be used once per
        // test, because copy_file refuses to overwrite.
        const std::string ruta = carpeta.Ruta(relativa);
        fs::create_directories(fs::path(ruta).parent_path());
        fs::copy_file(App + "/BDV.mdb", ruta);
        // The previous edition's databases lack the table that marks this edition's.
        deposito::BaseDatos::Abrir(ruta, {})->EjecutarGuion("DROP TABLE IF EXISTS ABECEDARIO;" + guion);
        return ruta;
    }
    std::string Sqlite(const std::string& bd, const std::string& sql)
    {
        // The shell is a separate process, so it sees what reached the file and not what the
        // program still holds in memory. Its default output puts one row on a line with columns
        // joined by a bar, as in "0.0001|text". A failure is recorded but does not stop the test,
        // which goes on with whatever was printed.
        auto s = pruebas::Ejecutar("sqlite3", {"-batch", bd, sql});
        EXPECT_TRUE(s.ok()) << s.errores;
        return s.salida;
    }
    // Every row of a table with every column, as the shell lists them, sorted.
    std::string Filas(const std::string& bd, const std::string& tabla)
    {
        // A SELECT without ORDER BY promises no order, hence the sorting; repeated lines are kept,
        // so a row copied twice shows up as a difference. SELECT * follows the table's column
        // order, so two results compare only between databases of the same design. NULL and an
        // empty text look alike in this output.
        std::istringstream salida(Sqlite(bd, "SELECT * FROM " + tabla));
        std::vector<std::string> lineas;
        for (std::string l; std::getline(salida, l);)
            lineas.push_back(l);
        std::sort(lineas.begin(), lineas.end());
        std::string r;
        for (const auto& l : lineas)
            r += l + "\n";
        return r;
    }
    // The dump holds the schema and the rows as SQL, so two equal dumps mean that neither tables
    // nor data changed.
    std::string Volcado(const std::string& bd) { return Sqlite(bd, ".dump"); }
    // With exacta the copy takes every table in TablasCompletas; without it, it ends before
    // DECLARACIONES. The target is always destino, and a fresh object is used each time, so no
    // state passes from one call to the next.
    bool Copiar(const std::string& anterior, bool exacta)
    {
        clsCopiaAnterior c;
        c.strBaseDatosAnterior = anterior;
        c.strBaseDestino = destino;
        c.booCopiaExacta = exacta;
        return c.booCopiarDatosAnterior();
    }
    void Ini(const std::string& relativa, const std::string& texto)
    {
        // Binary mode keeps the line ends exactly as the caller wrote them. An existing file is
        // replaced, not extended.
        const std::string ruta = carpeta.Ruta(relativa);
        fs::create_directories(fs::path(ruta).parent_path());
        std::ofstream(ruta, std::ios::binary) << texto;
    }
    // Registers an installed previous program in KTB.INI under its code.
    void Registrar(const std::vector<std::pair<std::string, std::string>>& programas)
    {
        // For {"KV91702v2", "p1"} the line is KV91702v2=<test folder>/p1/TR917_2002. The last part
        // is the program, so the database is looked for beside it, as p1/TR917_BDE.MDB. A second
        // call replaces the earlier registrations.
        std::string texto = "[PROGRAMAS DE AYUDA]\r\n";
        for (const auto& [codigo, carpetaPrograma] : programas)
            texto += codigo + "=" + carpeta.Ruta(carpetaPrograma) + "/TR917_2002\r\n";
        Ini("win/KTB.INI", texto);
    }
    principal::clsObtenerBdAnterior Busqueda()
    {
        // fnBuscarBd is left unset: a test whose search may reach the file window has to supply
        // it. The order of colCodigos counts, since the codes are tried from first to last.
        principal::clsObtenerBdAnterior b;
        b.strBaseDatosEscritura = "TR917_BDE.MDB";
        b.strFicheroIni = "TR917_2002.INI";
        b.strRutaInstalacionDefecto = carpeta.Ruta("defecto");
        b.strTituloAplicacion = "Modelo 917";
        b.colCodigos = {"KV91702v2", "KV91702"};
        return b;
    }

    pruebas::CarpetaTemporal carpeta{"kvanterior"};
    // Path of the current edition's database, set in SetUp; its data tables start without rows,
    // which the comparisons with the source depend on.
    std::string destino;
};

// The first five are what the partial copy brings; the last three come only with the full one.
// DatosAnteriores must keep at least one row in each, because the full copy test rejects an empty
// table.
const char* const TablasCompletas[] = {"PERSONAS",    "PRESENTADORES",  "REPRESENTANTES_P",
                                       "DECLARANTES", "REPRESENTANTES", "DECLARACIONES",
                                       "OPERACIONES", "RECTIFICACIONES"};

} // namespace

TEST_F(EjercicioAnterior, TheFullCopyBringsEveryRowOfEveryTableOnceAndAsItWas)
{
    const std::string anterior = Anterior("anterior/TR917_BDE.MDB");
    ASSERT_TRUE(Copiar(anterior, true)) << pruebas::Avisos();
    for (const char* t : TablasCompletas) {
        // Without this check, two empty tables would count as a faithful copy.
        EXPECT_NE(Filas(anterior, t), "") << t;
        EXPECT_EQ(Filas(destino, t), Filas(anterior, t)) << t;
    }
    // Amounts are stored as text and must arrive as text. A detour through a floating number could
    // rewrite them, for instance '10.0000' as 10.0, and lose the four decimals.
    EXPECT_EQ(
        Sqlite(destino, "SELECT BASE_IMP, typeof(BASE_IMP) FROM OPERACIONES WHERE NIF_COM = 'DE123456789'"),
        "0.0001|text\n");
    EXPECT_EQ(Sqlite(destino, "PRAGMA foreign_key_check"), "");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
    // Offered again, the copy is refused whole: every row is still there once.
    EXPECT_FALSE(Copiar(anterior, true));
    for (const char* t : TablasCompletas)
        EXPECT_EQ(Filas(destino, t), Filas(anterior, t)) << t;
}

TEST_F(EjercicioAnterior, ThePresenterAndDeclarantsCopyStopsBeforeTheDeclarations)
{
    const std::string anterior = Anterior("anterior/TR917_BDE.MDB");
    ASSERT_TRUE(Copiar(anterior, false)) << pruebas::Avisos();
    for (const char* t : {"PERSONAS", "PRESENTADORES", "REPRESENTANTES_P", "DECLARANTES", "REPRESENTANTES"})
        EXPECT_EQ(Filas(destino, t), Filas(anterior, t)) << t;
    // The source has three declarations, four operations and one rectification, so these zeros
    // come from the copy stopping and not from an empty origin. Counting also proves that the
    // tables are still there.
    for (const char* t : {"DECLARACIONES", "OPERACIONES", "RECTIFICACIONES"})
        EXPECT_EQ(Sqlite(destino, std::string("SELECT count(*) FROM ") + t), "0\n") << t;
}

TEST_F(EjercicioAnterior, AnOlderDesignIsCarriedByColumnNameAndWithoutItsRepresentativeTables)
{
    // Columns in another order, fewer of them, and no representatives' tables.
    const std::string anterior = carpeta.Ruta("vieja/TR917_BDE.MDB");
    fs::create_directories(carpeta.Ruta("vieja"));
    // TEL comes first in this PERSONAS, so a copy by position would put '944' into NIF. The
    // missing REPRESENTANTES and REPRESENTANTES_P are tolerated here, whereas a missing PERSONAS
    // is refused, as the ForeignDatabase case shows.
    deposito::BaseDatos::Crear(anterior)->EjecutarGuion(
        "CREATE TABLE PERSONAS (TEL TEXT, NOM TEXT, NIF TEXT PRIMARY KEY);"
        "CREATE TABLE PRESENTADORES (NIF TEXT, TIPO TEXT);"
        "CREATE TABLE DECLARANTES (NIF TEXT);"
        "CREATE TABLE DECLARACIONES (PERIODO TEXT, EJERCICIO INTEGER, NIF TEXT);"
        "CREATE TABLE OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, BASE_IMP);"
        "CREATE TABLE RECTIFICACIONES (NIF_DECL TEXT);"
        "INSERT INTO PERSONAS VALUES ('944', 'ÑOÑO', '12345678Z');"
        "INSERT INTO PRESENTADORES VALUES ('12345678Z', 'P');"
        "INSERT INTO DECLARANTES VALUES ('12345678Z');"
        "INSERT INTO DECLARACIONES VALUES ('1T', 2003, '12345678Z');"
        "INSERT INTO OPERACIONES VALUES ('12345678Z', 2003, '1T', 'FR', 'FR1', 'E', '7.0000');");
    ASSERT_TRUE(Copiar(anterior, true)) << pruebas::Avisos();
    // SIG does not exist in the old table, and the 1 at the end says it stayed NULL instead of
    // receiving an invented value. The Ñ checks that the letters survive the trip.
    EXPECT_EQ(Sqlite(destino, "SELECT NIF, NOM, TEL, SIG IS NULL FROM PERSONAS"), "12345678Z|ÑOÑO|944|1\n");
    EXPECT_EQ(Sqlite(destino, "SELECT NIF, EJERCICIO, PERIODO FROM DECLARACIONES"), "12345678Z|2003|1T\n");
    // The amount keeps its four decimals although the old column was declared without a type; NOM,
    // absent there, is left NULL.
    EXPECT_EQ(Sqlite(destino, "SELECT BASE_IMP, NOM IS NULL FROM OPERACIONES"), "7.0000|1\n");
}

namespace {
// One reason for refusing a copy. The title tells which layer spoke: "Base de Datos" when the file
// cannot be opened as a database, "Recuperar Año Anterior" when the copy itself objects.
struct CasoRechazo {
    const char* nombre;
    // Makes the previous database (its path under the test's folder) and, when asked, data in
    // the current one; answers the path.
    std::function<std::string(const pruebas::CarpetaTemporal&, const std::string& destino)> preparar;
    const char* titulo; // of the box that refuses it
    const char* texto;  // a part of its text
};
} // namespace

class CopiaRechazada : public EjercicioAnterior, public ::testing::WithParamInterface<CasoRechazo>
{
};

TEST_P(CopiaRechazada, IsReportedAndChangesNothing)
{
    const std::string anterior = GetParam().preparar(carpeta, destino);
    // Taken after preparar, since one case also writes into the current database; dumping earlier
    // would report those rows as a change made by the copy.
    const std::string antes = Volcado(destino);
    EXPECT_FALSE(Copiar(anterior, true));
    EXPECT_EQ(Volcado(destino), antes) << "the current database is as it was";
    // Only the last notice is examined, so others may come before it. The ASSERT protects the
    // calls to back(), which are undefined on an empty list.
    const auto& avisos = plataforma::Grabador().Avisos();
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back().titulo, GetParam().titulo) << pruebas::Avisos();
    EXPECT_NE(avisos.back().texto.find(GetParam().texto), std::string::npos) << pruebas::Avisos();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CopiaRechazada,
    ::testing::Values(
        CasoRechazo{"DamagedFile",
                    [](const pruebas::CarpetaTemporal& c, const std::string&) {
                        return c.Crear("danada/TR917_BDE.MDB", "Standard Jet DB\0 dañada");
                    },
                    "Base de Datos", "Formato de base de datos no reconocido"},
        CasoRechazo{"ForeignDatabase",
                    [](const pruebas::CarpetaTemporal& c, const std::string&) {
                        // A valid database that opens without trouble but has no PERSONAS; the
                        // message must name the missing table in quotes.
                        const std::string r = c.Ruta("ajena.mdb");
                        deposito::BaseDatos::Crear(r)->EjecutarGuion(
                            "CREATE TABLE CLIENTES (ID INTEGER); INSERT INTO CLIENTES VALUES (1);");
                        return r;
                    },
                    "Recuperar Año Anterior", "'PERSONAS'"},
        CasoRechazo{"AColumnTheCurrentDesignLacks",
                    [](const pruebas::CarpetaTemporal& c, const std::string&) {
                        // The reverse of the older design: fewer columns than now are accepted,
                        // but one with no place in the current design stops the copy instead of
                        // being dropped silently.
                        const std::string r = c.Ruta("rara.mdb");
                        fs::copy_file(App + "/BDV.mdb", r);
                        deposito::BaseDatos::Abrir(r, {})->EjecutarGuion(
                            std::string(DatosAnteriores) + "ALTER TABLE OPERACIONES ADD COLUMN EXTRA TEXT;");
                        return r;
                    },
                    "Recuperar Año Anterior", "'EXTRA'"},
        CasoRechazo{
            "RowsAlreadyInTheCurrentDatabase",
            [](const pruebas::CarpetaTemporal& c, const std::string& destino) {
                // The key 99999999R ends up on both sides in PERSONAS, DECLARANTES and
                // DECLARACIONES, so the two databases cannot be merged. Rows written before the
                // clash have to be undone, or the dumps compared by the test would differ.
                const std::string r = c.Ruta("doble.mdb");
                fs::copy_file(App + "/BDV.mdb", r);
                deposito::BaseDatos::Abrir(r, {})->EjecutarGuion(DatosAnteriores);
                // One declaration the current database already holds: the copy fails
                // there, after the persons, presenters and declarants went in.
                deposito::BaseDatos::Abrir(destino, {})
                    ->EjecutarGuion("INSERT INTO PERSONAS (NIF) VALUES ('99999999R');"
                                    "INSERT INTO DECLARANTES (NIF) VALUES ('99999999R');"
                                    "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES "
                                    "('99999999R', 2003, '4T');");
                deposito::BaseDatos::Abrir(r, {})->EjecutarGuion(
                    "INSERT INTO PERSONAS (NIF) VALUES ('99999999R');"
                    "INSERT INTO DECLARANTES (NIF) VALUES ('99999999R');"
                    "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('99999999R', 2003, '4T');");
                return r;
            },
            "Recuperar Año Anterior", "duplicados"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(EjercicioAnterior, WithoutAPreviousDatabaseNothingIsCopiedAndTheCopySucceeds)
{
    const std::string antes = Volcado(destino);
    // An empty path is what the search leaves when it finds nothing, so it counts as success and
    // the caller can go on.
    EXPECT_TRUE(Copiar("", true));
    EXPECT_EQ(Volcado(destino), antes);
}

// One search: what is installed, what exists on disk, what the user answers, and the expected
// result with the number of questions and windows. A path in bases that contains "actual" becomes
// a database of this edition, which the search must not accept.
struct CasoBusqueda {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> registrados; // code and program folder
    std::vector<std::string> bases;                               // previous databases to make
    int respuesta;                                                // to the question, if asked
    std::vector<std::string> elecciones;                          // what the file window accepts, in turn
    const char* encontrada;                                       // relative, "" for none
    int preguntas;                                                // questions asked
    int ventanas;                                                 // file windows shown
};

class BusquedaAnterior : public EjercicioAnterior, public ::testing::WithParamInterface<CasoBusqueda>
{
};

TEST_P(BusquedaAnterior, FindsThePreviousDatabaseAsTheInstallationsAndTheUserSay)
{
    const CasoBusqueda& c = GetParam();
    Registrar(c.registrados);
    for (const std::string& b : c.bases) {
        // The second script creates ABECEDARIO again after Anterior has dropped it, which is what
        // makes the search reject the file.
        if (b.find("actual") != std::string::npos)
            Anterior(b, "CREATE TABLE ABECEDARIO (CODIGO TEXT);");
        else
            Anterior(b);
    }
    // Has to be set before the search, which asks in the middle of its work. Where preguntas is 0
    // the answer goes unused.
    plataforma::Grabador().Responder(c.respuesta);
    auto b = Busqueda();
    int ventanas = 0;
    std::vector<std::string> propuestas;
    // Takes the place of the file window: it accepts the entries of elecciones in turn and then
    // cancels. ventanas counts the accepted choices, while propuestas grows with each window
    // shown, cancelled ones included. With one refused choice followed by a cancel, ventanas ends
    // at 1 and propuestas at 2.
    b.fnBuscarBd = [&](const std::string& aplicacion, std::string& bde) {
        EXPECT_EQ(aplicacion, "Modelo 917");
        propuestas.push_back(bde);
        if (ventanas >= static_cast<int>(c.elecciones.size()))
            return false;
        bde = carpeta.Ruta(c.elecciones[ventanas++]);
        return true;
    };
    // Starts with a value that is no path, so a search that finds nothing must clear it and not
    // merely leave it alone.
    std::string encontrada = "x";
    EXPECT_EQ(b.booObtenerBdEjAnterior(encontrada), *c.encontrada != 0);
    EXPECT_EQ(encontrada, *c.encontrada ? carpeta.Ruta(c.encontrada) : "");
    // Counts just the question about recovering the data, because refusing a choice may add
    // notices of its own.
    int preguntas = 0;
    for (const auto& a : plataforma::Grabador().Avisos())
        preguntas += a.texto.find("¿Desea intentar recuperar") != std::string::npos ? 1 : 0;
    EXPECT_EQ(preguntas, c.preguntas) << pruebas::Avisos();
    EXPECT_EQ(static_cast<int>(propuestas.size()), c.ventanas);
    if (!propuestas.empty()) {
        // The first proposal is the default installation folder plus the required file name, even
        // though no such file exists.
        EXPECT_EQ(propuestas[0], carpeta.Ruta("defecto/TR917_BDE.MDB"));
    }
    // A refused choice comes back as the next proposal.
    for (size_t i = 1; i < propuestas.size(); ++i)
        EXPECT_EQ(propuestas[i], carpeta.Ruta(c.elecciones[i - 1]));
}

// The first code that is registered decides. With KV91702v2 at p1, which has no database, and
// KV91702 at p2, which has one, the second is not tried: the result is empty after one question.
// Only when the first code is absent from KTB.INI does the second count.
INSTANTIATE_TEST_SUITE_P(
    Tabla, BusquedaAnterior,
    ::testing::Values(CasoBusqueda{"FirstCodeInstalledWithItsDatabase",
                                   {{"KV91702v2", "p1"}, {"KV91702", "p2"}},
                                   {"p1/TR917_BDE.MDB", "p2/TR917_BDE.MDB"},
                                   plataforma::vbNo,
                                   {},
                                   "p1/TR917_BDE.MDB",
                                   0,
                                   0},
                      CasoBusqueda{"FirstCodeInstalledWithoutItsDatabaseStopsTheCodesAndAsks",
                                   {{"KV91702v2", "p1"}, {"KV91702", "p2"}},
                                   {"p2/TR917_BDE.MDB"},
                                   plataforma::vbNo,
                                   {},
                                   "",
                                   1,
                                   0},
                      CasoBusqueda{"SecondCodeFoundWhenTheFirstIsNotInstalled",
                                   {{"KV91702", "p2"}},
                                   {"p2/TR917_BDE.MDB"},
                                   plataforma::vbNo,
                                   {},
                                   "p2/TR917_BDE.MDB",
                                   0,
                                   0},
                      CasoBusqueda{"TheInstalledDatabaseOfThisEditionDoesNotQualify",
                                   {{"KV91702v2", "actual"}},
                                   {"actual/TR917_BDE.MDB"},
                                   plataforma::vbNo,
                                   {},
                                   "",
                                   1,
                                   0},
                      CasoBusqueda{
                          "NothingInstalledAndTheUserSaysNo", {}, {}, plataforma::vbNo, {}, "", 1, 0},
                      CasoBusqueda{"TheUserPointsToTheFile",
                                   {},
                                   {"elegida/TR917_BDE.MDB"},
                                   plataforma::vbYes,
                                   {"elegida/TR917_BDE.MDB"},
                                   "elegida/TR917_BDE.MDB",
                                   1,
                                   1},
                      CasoBusqueda{"AChoiceOfThisEditionIsRefusedAndTheWindowComesBackWithIt",
                                   {},
                                   {"actual/TR917_BDE.MDB", "elegida/TR917_BDE.MDB"},
                                   plataforma::vbYes,
                                   {"actual/TR917_BDE.MDB", "elegida/TR917_BDE.MDB"},
                                   "elegida/TR917_BDE.MDB",
                                   1,
                                   2},
                      CasoBusqueda{"TheUserCancelsAfterARefusedChoice",
                                   {},
                                   {"actual/TR917_BDE.MDB"},
                                   plataforma::vbYes,
                                   {"actual/TR917_BDE.MDB"},
                                   "",
                                   1,
                                   2}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(EjercicioAnterior, NetworkInstallationFolderIsReadFromThePreviousSettingsFile)
{
    Registrar({{"KV91702v2", "p1"}});
    // No database is made in p1, so finding one proves that CarpetaRed was followed. The blanks
    // around "red" and its lower case check that the installation type is read leniently.
    Ini("p1/TR917_2002.INI",
        "[Instalacion]\r\nTipoInstalacion= red \r\nCarpetaRed=" + carpeta.Ruta("red") + "\r\n");
    Anterior("red/TR917_BDE.MDB");
    auto b = Busqueda();
    std::string encontrada;
    EXPECT_TRUE(b.booObtenerBdEjAnterior(encontrada));
    EXPECT_EQ(encontrada, carpeta.Ruta("red/TR917_BDE.MDB"));
}

struct CasoEleccion {
    const char* nombre;
    const char* crear; // file to make first, "" for none
    const char* texto; // typed path, relative to the test's folder
    const char* idioma;
    const char* rechazo; // "" when accepted
};

class Eleccion : public EjercicioAnterior, public ::testing::WithParamInterface<CasoEleccion>
{
};

TEST_P(Eleccion, TheChosenFileMustExistUnderTheRequiredName)
{
    if (*GetParam().crear)
        carpeta.Crear(GetParam().crear);
    // The third argument is the default path, and only its file name matters here: it sets the
    // name the choice must have, while the folder /defecto need not exist. An empty answer means
    // accepted.
    EXPECT_EQ(principal::clsBuscarBd::strComprobar(GetParam().idioma, carpeta.Ruta(GetParam().texto),
                                                   "/defecto/TR917_BDE.MDB"),
              GetParam().rechazo);
}

// OtherCase shows that the name is compared without regard to case. In SurroundingBlanks the typed
// path ends in two blanks that the file on disk does not have, so it passes only if they are
// trimmed before looking for the file.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Eleccion,
    ::testing::Values(CasoEleccion{"Missing", "", "no/TR917_BDE.MDB", "C", "No existe el fichero."},
                      CasoEleccion{"MissingBasque", "", "no/TR917_BDE.MDB", "E", "Fitxategia ez dago."},
                      CasoEleccion{"AnotherName", "x/datos.mdb", "x/datos.mdb", "C",
                                   "El fichero debe llamarse 'TR917_BDE.MDB'"},
                      CasoEleccion{"AnotherNameBasque", "x/datos.mdb", "x/datos.mdb", "E",
                                   "Fitxategiak 'TR917_BDE.MDB' izena izan behar du"},
                      CasoEleccion{"OtherCase", "x/tr917_bde.mdb", "x/tr917_bde.mdb", "C", ""},
                      CasoEleccion{"SurroundingBlanks", "x/TR917_BDE.MDB", "x/TR917_BDE.MDB  ", "C", ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(EjercicioAnterior, TheFileWindowRefusesAWrongNameStaysOpenAndAcceptsTheRightFile)
{
    // No database is built in either file: the window judges existence and name only, and deciding
    // whether the file belongs to a previous edition is left to the search that opens the window.
    const std::string buena = carpeta.Crear("x/TR917_BDE.MDB");
    const std::string mala = carpeta.Crear("x/datos.mdb");
    principal::F_BUSCAR_BD w;
    w.strAplicacion = "Modelo 917";
    w.strBDE = "/defecto/TR917_BDE.MDB";
    // The picker must receive the text as it stands in the box, not the initial strBDE, and an
    // empty return stands for a cancelled choice.
    w.fnElegirFichero = [&](const std::string& actual) {
        EXPECT_EQ(actual, mala);
        return std::string(); // cancelled: the text stays
    };
    w.show();
    QTest::qWait(10);
    EXPECT_EQ(w.windowTitle().toStdString(), "Modelo 917 - Recuperación de datos de la versión anterior.");
    EXPECT_EQ(
        w.findChild<QLabel*>("Lbl(0)")->text().toStdString(),
        "Indique la ubicación del archivo TR917_BDE.MDB si desea importar los datos que tenía grabados en la "
        "versión anterior.");
    auto* txt = w.findChild<QLineEdit*>("Txt(0)");
    EXPECT_EQ(txt->text().toStdString(), "/defecto/TR917_BDE.MDB");
    txt->setText(QString::fromStdString(mala));
    QTest::mouseClick(w.findChild<QPushButton*>("Cmd(0)"), Qt::LeftButton);
    EXPECT_EQ(txt->text().toStdString(), mala);
    // Cmd(0) opens the picker, Cmd(1) accepts and Cmd(2) cancels. Accepting a wrong name gives a
    // single notice under the window's own title and leaves the window open for another try.
    QTest::mouseClick(w.findChild<QPushButton*>("Cmd(1)"), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.booAceptado);
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, "El fichero debe llamarse 'TR917_BDE.MDB'");
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, w.windowTitle().toStdString());
    // The picker now returns the right file, which replaces the refused text; accepting then sets
    // booAceptado, stores the path in strBDE and closes the window.
    w.fnElegirFichero = [&](const std::string&) { return buena; };
    QTest::mouseClick(w.findChild<QPushButton*>("Cmd(0)"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton*>("Cmd(1)"), Qt::LeftButton);
    EXPECT_TRUE(w.booAceptado);
    EXPECT_EQ(w.strBDE, buena);
    EXPECT_FALSE(w.isVisible());
    // Starts with a path that would be accepted, so booAceptado stays false because of the cancel
    // button and not because of a bad file.
    principal::F_BUSCAR_BD cancelada;
    cancelada.strBDE = buena;
    cancelada.show();
    QTest::mouseClick(cancelada.findChild<QPushButton*>("Cmd(2)"), Qt::LeftButton);
    EXPECT_FALSE(cancelada.booAceptado);
    EXPECT_FALSE(cancelada.isVisible());
}

TEST_F(EjercicioAnterior, TheWindowsAreRenderedInBothLanguages)
{
    for (const char* idioma : {"C", "E"}) {
        principal::F_RD917 rd;
        rd.strIdioma = idioma;
        ASSERT_TRUE(pruebas::GuardarPantalla(rd, std::string("F_RD917_") + idioma, 50));
        // idioma is a plain character pointer; wrapping one side in std::string compares the
        // letters and not the addresses.
        EXPECT_EQ(rd.findChild<QLabel*>("Lbl(3)")->text().toStdString(),
                  idioma == std::string("E") ? "EZ ditut berreskuratu nahi." : "NO deseo recuperarlos.");
        principal::F_BUSCAR_BD bd;
        bd.strIdioma = idioma;
        bd.strAplicacion = "Modelo 917";
        bd.strBDE = "/home/usuario/.local/share/ktb/TR917_2002/TR917_BDE.MDB";
        ASSERT_TRUE(pruebas::GuardarPantalla(bd, std::string("F_BUSCAR_BD_") + idioma, 50));
        EXPECT_EQ(bd.findChild<QPushButton*>("Cmd(2)")->text().toStdString(),
                  idioma == std::string("E") ? "&Utzi" : "&Cancelar");
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
}

// One run of the whole offer. DatosAnteriores has three declarations and three persons, so 3 and 3
// mean a full copy, 0 and 3 the partial one, and 0 and 0 no copy. The last two fields keep their
// defaults in all the rows of the table.
struct CasoVentana {
    const char* nombre;
    const char* boton; // "" closes the window as the system would
    enum {
        Normal,
        Duplicado,
        Danada
    } anterior;         // Duplicado: the current database holds one of its declarants
    bool continuar;     // what the offer answers
    long declaraciones; // rows of DECLARACIONES afterwards
    long personas;
    const char* idioma = "C";
    const char* leyenda = "Modelo 917 - Ejercicio 2003 - 2004";
};

class VentanaRD : public EjercicioAnterior, public ::testing::WithParamInterface<CasoVentana>
{
};

TEST_P(VentanaRD, TheOfferFindsTheDatabaseShowsTheChoicesAndCopiesWhatWasChosen)
{
    const CasoVentana& c = GetParam();
    Registrar({{"KV91702v2", "p1"}});
    Anterior("p1/TR917_BDE.MDB");
    // The file is overwritten in place, so the search still finds it and the window still appears;
    // the failure comes only when the copy opens it.
    if (c.anterior == CasoVentana::Danada)
        std::ofstream(carpeta.Ruta("p1/TR917_BDE.MDB"), std::ios::binary | std::ios::trunc) << "dañada";
    if (c.anterior == CasoVentana::Duplicado)
        deposito::BaseDatos::Abrir(destino, {})
            ->EjecutarGuion("INSERT INTO PERSONAS (NIF) VALUES ('22222222J'); INSERT INTO DECLARANTES (NIF) "
                            "VALUES ('22222222J');");
    // Taken after the duplicate rows go in, so that it shows the state a failed copy must return
    // to.
    const std::string antes = Volcado(destino);
    std::string leyenda;
    // The call under test does not return until the window closes, so the click must be scheduled
    // beforehand and runs inside the window's event loop. The timer fires once: the window has to
    // be visible within those 100 ms, or nobody closes it.
    QTimer::singleShot(100, [&] {
        // The window is created inside the called function, so it can be reached only through the
        // application's list, which also holds hidden windows. The legend is read before the click
        // because the window may be gone afterwards.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* rd = dynamic_cast<principal::F_RD917*>(w); rd && rd->isVisible()) {
                leyenda = rd->findChild<QLabel*>("LblDat(0)")->text().toStdString();
                if (*c.boton)
                    QTest::mouseClick(rd->findChild<QPushButton*>(c.boton), Qt::LeftButton);
                else
                    rd->close();
            }
    });
    // A false answer tells the caller to end the program. Declining or closing the window gives
    // true, since copying nothing is a valid choice.
    EXPECT_EQ(principal::RecuperarDatosEjercicioAnterior(c.idioma), c.continuar);
    EXPECT_EQ(leyenda, c.leyenda);
    EXPECT_EQ(Sqlite(destino, "SELECT count(*) FROM DECLARACIONES"), std::to_string(c.declaraciones) + "\n");
    EXPECT_EQ(Sqlite(destino, "SELECT count(*) FROM PERSONAS"), std::to_string(c.personas) + "\n");
    if (!c.continuar) {
        EXPECT_EQ(Volcado(destino), antes);
        // A failure leaves two notices at the end: first the cause, from the database layer or the
        // copy, then the closing message under the window's legend. The check for an empty text
        // matters because a message missing from the table could otherwise match itself.
        const auto& avisos = plataforma::Grabador().Avisos();
        ASSERT_GE(avisos.size(), 2u);
        EXPECT_EQ(avisos[avisos.size() - 2].titulo,
                  c.anterior == CasoVentana::Danada ? "Base de Datos" : "Recuperar Año Anterior");
        EXPECT_EQ(avisos.back().titulo, leyenda);
        EXPECT_EQ(avisos.back().texto, principal::strObtenerMensaje("PAN", 22, c.idioma));
        EXPECT_NE(avisos.back().texto, "");
    } else {
        EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
    }
}

// In the Duplicado case the one person left is the 22222222J inserted beforehand: nothing from the
// failed copy stays. In the Danada case the tables remain empty.
INSTANTIATE_TEST_SUITE_P(
    Tabla, VentanaRD,
    ::testing::Values(CasoVentana{"FullCopy", "Cmd(0)", CasoVentana::Normal, true, 3, 3},
                      CasoVentana{"PresenterAndDeclarants", "Cmd(1)", CasoVentana::Normal, true, 0, 3},
                      CasoVentana{"NoCopy", "Cmd(2)", CasoVentana::Normal, true, 0, 0},
                      CasoVentana{"ClosedBySystem", "", CasoVentana::Normal, true, 0, 0},
                      CasoVentana{"FailedCopyEndsTheProgram", "Cmd(0)", CasoVentana::Duplicado, false, 0, 1},
                      CasoVentana{"DamagedDatabaseEndsTheProgram", "Cmd(1)", CasoVentana::Danada, false, 0,
                                  0}),
    [](const auto& i) { return std::string(i.param.nombre); });
