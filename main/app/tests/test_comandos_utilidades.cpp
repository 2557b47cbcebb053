// The main window's backup, restore, viewer and help commands over a working folder of their
// own: backup then restore gives back every row of every table (read by Python's sqlite3); a
// damaged, cut, foreign, newer or wrongly keyed archive leaves the database as it was; both
// commands wait while another connection holds the database; help and viewer as wired.
#include "DialogosFijos.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "dll/lupa/clsVisor.h"
#include "dll/respaldo/ComprobacionBase.h"
#include "dll/respaldo/clsGestorCopiaSeguridad.h"
#include "main/app/ComandosUtilidades.h"
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/iBloqueos917.h"
#include "main/pruebas/GestoresDefinicion.h"
#include "main/pruebas/ProximoArranque.h"
#include "plataforma/Carpetas.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

using prueba::DialogosFijos;

// Stands in for the program that would open a page: it keeps each address it is asked for and
// answers true, so the command goes on as if the page had opened.
struct AbridorGrabador : guia::iAbridorUrl {
    std::vector<std::string> urls;
    bool booAbrir(const std::string& p_strUrl) override
    {
        urls.push_back(p_strUrl);
        return true;
    }
};

// Every row of every table, each table's rows sorted, as Python's sqlite3 reads them.
std::string Filas(const std::string& bd)
{
    // Python runs in a process of its own and opens the file with mode=ro, so the reading cannot
    // change what is compared. Each table gives a "# NAME" line followed by its rows as repr
    // writes them, which keeps types apart: the number 1 prints as 1, the text as '1'. Sorting the
    // rows makes the result independent of the order they are stored in.
    const auto r = pruebas::Python(
        {"-c",
         "import sqlite3,sys\n"
         "c=sqlite3.connect('file:'+sys.argv[1]+'?mode=ro',uri=True)\n"
         "for (t,) in c.execute(\"select name from sqlite_master where type='table' order by name\"):\n"
         "  print('#',t)\n"
         "  for f in sorted(map(repr,c.execute('select * from \"%s\"'%t))): print(f)\n",
         bd});
    // EXPECT and not ASSERT, because an ASSERT cannot return from a function that gives back a
    // string. After a failed run the caller still gets whatever was printed.
    EXPECT_TRUE(r.ok()) << r.errores;
    return r.salida;
}

// Gives each test a fresh folder with a filled database, a window made on first use and dialogs
// whose answer is fixed beforehand. The commands are reached through static hooks and the
// VarGlobal singleton, so what SetUp installs there outlives the fixture object unless TearDown
// takes it out again.
class ComandosUtilidades : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        KV_REQUIERE_ORACULO(pruebas::HayPrograma(pruebas::kPython), "python3");
        // The program's own data folder is moved under the test's folder too; the viewer test
        // expects Visor.ini there.
        setenv("KTB_DATOS", carpeta.Ruta("datos").c_str(), 1);
        fs::create_directories(carpeta.Ruta("trabajo"));
        fs::create_directories(carpeta.Ruta("copias"));
        auto& g = principal::VarGlobal::Global();
        g.gstrRutaAplicacion = KV_APP_DIR;
        g.gstrCarpetaTrabajo = carpeta.Ruta("trabajo");
        bde = carpeta.Ruta("trabajo/TR917_BDE.mdb");
        fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", bde);
        // copy_file carries the permissions over, so a read-only template would give a read-only
        // copy. The add option sets the owner's write bit and leaves the others alone.
        fs::permissions(bde, fs::perms::owner_write, fs::perm_options::add);
        // The rows go in through a connection that ends with Llenar, before the program's own
        // connection is opened below.
        Llenar(bde);
        ASSERT_NO_FATAL_FAILURE(prueba_principal::CargarGestoresDefinicion());
        g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(g.gobjBDEscritura->booConectar(bde, false, false));
        // One station, whatever network manager an earlier start in this process left.
        principal::iBloqueos917::Actual(nullptr);
        dialogos = std::make_shared<DialogosFijos>();
        principal::ComandosUtilidades::Dialogos(dialogos);
        // Done last, so that notices raised during the set-up do not enter the counts the tests
        // make.
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override
    {
        // These hooks are static. The callbacks some tests install hold references to their local
        // variables, which are gone by now, so none may stay in place for the next test.
        principal::ComandosUtilidades::Dialogos(nullptr);
        principal::ComandosUtilidades::Abridor(nullptr);
        principal::ComandosUtilidades::MostrarVisor(nullptr);
        principal::ComandosUtilidades::PasoRestauracion(nullptr);
        principal::TR917_MAIN::LiberarGestores();
        unsetenv("KTB_DATOS");
    }
    static void Llenar(const std::string& ruta)
    {
        auto bd = deposito::BaseDatos::Abrir(ruta, {});
        // Gives each of seven tables at least one row, with values that are easy to spoil on the
        // way: accented capitals, an apostrophe (doubled for SQL) and amounts with a decimal comma
        // kept as text. Later tests look for 'Ane' and 'Société', and the killed restore counts on
        // exactly one row in OPERACIONES.
        bd->EjecutarGuion(
            "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'ÑANDÚ ÇÁ'), ('B00000000', 'O''Brien');"
            "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', 'B00000000');"
            "INSERT INTO DECLARANTES (NIF, TIPO) VALUES ('12345678Z', 'F');"
            "INSERT INTO REPRESENTANTES (NIF_DECL, NIF, NOM) VALUES ('12345678Z', '00000000T', 'Ane');"
            "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('12345678Z', 2004, '1T');"
            "INSERT INTO OPERACIONES VALUES ('12345678Z', 2004, '1T', 'FR', 'FR12345678901', 'E', 'Société', "
            "'1234,56');"
            "INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS_D, NIF_COM_D, CLAVE_D, "
            "EJERCICIO, PERIODO, BASE_IMP_D) VALUES ('12345678Z', 2004, '1T', 'DE', 'DE123456789', 'A', "
            "2003, "
            "'4T', '10,00');");
    }
    principal::Mdi& Ventana()
    {
        // Made on first call, so a test can set hooks before the window exists or choose the
        // moment it is built, as the test that counts written bytes does.
        if (!mdi)
            mdi = std::make_unique<principal::Mdi>();
        return *mdi;
    }
    // Finds the action by its object name and fires it. The command has run to its end when this
    // returns, so the tests check its effects on the next line. The name must be that of an
    // existing action: findChild gives null for an unknown one, and the result is used directly.
    void Pulsar(const char* accion) { Ventana().findChild<QAction*>(accion)->trigger(); }
    // The expected texts come from the same lists the program uses. As the tests use them, 13 is
    // the finished backup (followed by the archive's path), 14 the refused restore, 15 the
    // finished restore and 16 the database held by another connection.
    std::string Mensaje(long n) { return principal::ListasCodigo::strObtenerMensaje("PAN", n, "C"); }
    // A backup of the working folder's database, written by the command.
    std::string Copia()
    {
        // The path stays in the shared dialogs after the backup, so a restore fired next reads
        // this same archive unless the test sets another one.
        dialogos->archivo = carpeta.Ruta("copias/buena.KTB");
        Pulsar("mnuHacerCop(0)");
        return dialogos->archivo;
    }
    // An archive of another database file, written by the backup manager with a key.
    std::string CopiaDe(const std::function<void(const std::string&)>& preparar, const std::string& clave,
                        const std::string& nombre)
    {
        // A folder for each name, because the database inside must be called TR917_BDE.mdb
        // whatever the archive is called.
        const std::string otra = carpeta.Ruta("otra_" + nombre);
        fs::create_directories(otra);
        fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", otra + "/TR917_BDE.mdb");
        fs::permissions(otra + "/TR917_BDE.mdb", fs::perms::owner_write, fs::perm_options::add);
        // The caller's changes are made before the file is added, so they are what the archive
        // holds.
        preparar(otra + "/TR917_BDE.mdb");
        respaldo::clsGestorCopiaSeguridad copia;
        // Dialogs of its own, so the window's are untouched: a test must put the returned path
        // into dialogos->archivo before it fires the restore.
        auto d = std::make_shared<DialogosFijos>();
        d->archivo = carpeta.Ruta("copias/" + nombre + ".KTB");
        copia.Dialogos(d);
        // The key decides whether the window's restore can use the archive: COP_917_2004 is
        // accepted when no other key is set, and the OtherKey case gets its refusal by changing
        // this value alone.
        copia.strClave(clave);
        copia.strModelo("917");
        copia.intEjercicio(2004);
        copia.strRuta(otra);
        std::string archivo;
        bool cancelado = false;
        EXPECT_TRUE(copia.booAgregarFichero("", "TR917_BDE.mdb"));
        EXPECT_TRUE(copia.booSalvar(archivo, cancelado)) << pruebas::Avisos();
        return d->archivo;
    }
    // True when the program's own connection answers a query and PERSONAS has a row. It shows that
    // a command which closed the database has opened it again, and it depends on PERSONAS never
    // being left empty by a test.
    bool Conectada()
    {
        plataforma::Coleccion filas;
        return principal::VarGlobal::Global().gobjBDEscritura->booRecuperarDatosSQL(
                   "SELECT NIF FROM PERSONAS", filas) &&
               filas.Count() > 0;
    }

    pruebas::CarpetaTemporal carpeta{"kvutil"};
    std::string bde;
    std::shared_ptr<DialogosFijos> dialogos;
    // Declared last and so destroyed first: the window goes before the dialogs and the folder it
    // works with.
    std::unique_ptr<principal::Mdi> mdi;
};

} // namespace

TEST_F(ComandosUtilidades, BackupThenRestoreGivesBackEveryRowOfEveryTable)
{
    const std::string antes = Filas(bde);
    const std::string archivo = Copia();
    // An ASSERT, since the next lines read the first notice and must not run on an empty list.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, Mensaje(13) + " " + archivo);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, Ventana().windowTitle().toStdString());
    ASSERT_TRUE(fs::exists(archivo));
    EXPECT_TRUE(Conectada()) << "the database is open again after the backup";
    {
        auto bd = deposito::BaseDatos::Abrir(bde, {});
        // One table loses its rows and another gains one, so the restore has to bring rows back
        // and also drop what was added after the backup. Merging the archive into the present rows
        // would not pass.
        bd->EjecutarGuion("DELETE FROM DECLARANTES; INSERT INTO PERSONAS (NIF, NOM) VALUES ('X1', 'nuevo');");
    }
    // Makes sure the change really reached the file; otherwise the comparison after the restore
    // would hold even if nothing had been restored.
    ASSERT_NE(Filas(bde), antes);
    plataforma::Grabador().Limpiar();
    Pulsar("mnuRecuperarCop(0)");
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, Mensaje(15));
    EXPECT_EQ(Filas(bde), antes);
    EXPECT_TRUE(Conectada());
    // No work file of the check or the conversion is left (the manager keeps its "_bak" copy).
    for (const auto& e : fs::directory_iterator(carpeta.Ruta("trabajo")))
        EXPECT_TRUE(e.path().filename() == "TR917_BDE.mdb" || e.path().extension() == ".ldb" ||
                    e.path().filename() == "_bak")
            << "left behind: " << e.path();
}

TEST_F(ComandosUtilidades, ARestoreOfAnOlderDesignIsCarriedIntoTheCurrentOneWithItsRows)
{
    // Uses the right key, so the old design is the one thing that sets this archive apart from an
    // ordinary backup.
    const std::string archivo = CopiaDe(
        [](const std::string& bd) {
            Llenar(bd);
            // As a database of the design before the version table was.
            deposito::BaseDatos::Abrir(bd, {})->EjecutarGuion("DROP TABLE OPERADORES; DROP TABLE T_VERSION;");
        },
        "COP_917_2004", "vieja");
    dialogos->archivo = archivo;
    plataforma::Grabador().Limpiar();
    Pulsar("mnuRecuperarCop(0)");
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, Mensaje(15));
    const std::string filas = Filas(bde);
    EXPECT_NE(filas.find("# OPERADORES\n"), std::string::npos) << "the current design has the table";
    EXPECT_NE(filas.find("'Ane'"), std::string::npos) << "representatives are carried over too";
    EXPECT_NE(filas.find("'Société'"), std::string::npos);
}

namespace
{

// The bytes this process has written through write calls so far (wchar of /proc/self/io).
uint64_t Escritos()
{
    // The file is made of pairs such as "wchar: 1234", and reading with >> leaves the colon on the
    // key. wchar counts the bytes handed to write calls whether or not they have reached the disk,
    // so files deleted later are counted too.
    std::ifstream io("/proc/self/io");
    std::string clave;
    uint64_t valor = 0;
    while (io >> clave >> valor)
        if (clave == "wchar:")
            return valor;
    // Without the counter both readings are 0, and the test then fails at its lower bound and does
    // not pass unnoticed.
    return 0;
}

// A running total for the process, so the tests compare its value before and after a command.
long Completas()
{
    return respaldo::lngRevisionesHechas(respaldo::Revision::Completa);
}

} // namespace

// The database is read for the archive once and checked whole once; the compressed blocks go
// straight into the archive, so the run writes the archive and nothing else.
TEST_F(ComandosUtilidades, ABackupChecksTheDatabaseOnceAndWritesTheArchiveAlone)
{
    {
        auto bd = deposito::BaseDatos::Abrir(bde, {});
        bd->ComenzarTransaccion();
        // The names are scattered so that the rows do not compress to almost nothing: i = 0, 1, 2
        // give Werk 0, 7919 and 5831 (15838 - 10007). Both numbers are prime, so no name repeats
        // within the 6000 rows. The single transaction spares a commit for each row.
        for (int i = 0; i < 6000; ++i)
            bd->Ejecutar("INSERT INTO OPERACIONES VALUES ('12345678Z', 2004, '1T', 'DE', 'DE" +
                         std::to_string(i) + "', 'E', 'Werk " + std::to_string(i * 7919 % 10007) + "', '" +
                         std::to_string(i) + "')");
        bd->ConfirmarTransaccion();
    }
    // Builds the window before the first reading, so that what its construction writes is not
    // charged to the backup.
    Ventana();
    const long completas = Completas();
    const uint64_t antes = Escritos();
    const std::string archivo = Copia();
    const uint64_t escritos = Escritos() - antes;
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, Mensaje(13) + " " + archivo);
    const uint64_t tamano = fs::file_size(archivo);
    // The margin below is 16 KiB, so the archive must be well above that for a second copy of its
    // blocks to break the limit.
    ASSERT_GT(tamano, 64u * 1024) << "large enough for a copy of its blocks to show";
    EXPECT_GE(escritos, tamano);
    // For an archive of 100000 bytes up to 116384 may be written. Passing the compressed blocks
    // through a work file first would come to about 200000 and fail.
    EXPECT_LE(escritos, tamano + 16 * 1024) << "written: " << escritos << " for an archive of " << tamano;
    EXPECT_EQ(Completas() - completas, 1);
}

// One whole check of the restored file; a file of the current design is put in place as it was
// backed up, byte for byte, and only an older one is carried into the current design.
TEST_F(ComandosUtilidades, ARestoreChecksTheFileOnceAndCarriesOverOnlyAnOlderDesign)
{
    const std::string archivo = Copia();
    // The bytes are taken after the backup and before the deletion, so they are those of the file
    // that went into the archive.
    const std::string respaldada = *plataforma::LeerFichero(bde);
    deposito::BaseDatos::Abrir(bde, {})->EjecutarGuion("DELETE FROM OPERACIONES;");
    struct Caso {
        const char* nombre;
        std::string archivo;
    };
    const std::string vieja = CopiaDe(
        [](const std::string& bd) {
            Llenar(bd);
            deposito::BaseDatos::Abrir(bd, {})->EjecutarGuion("DROP TABLE OPERADORES; DROP TABLE T_VERSION;");
        },
        "COP_917_2004", "vieja");
    for (const Caso& caso : {Caso{"current", archivo}, Caso{"older", vieja}}) {
        SCOPED_TRACE(caso.nombre);
        dialogos->archivo = caso.archivo;
        plataforma::Grabador().Limpiar();
        const long completas = Completas();
        Pulsar("mnuRecuperarCop(0)");
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, Mensaje(15));
        EXPECT_EQ(Completas() - completas, 1);
        // Compares two truths: the bytes must be equal for the current design and must differ for
        // the older one, whose missing tables have been added again.
        EXPECT_EQ(*plataforma::LeerFichero(bde) == respaldada, caso.archivo == archivo);
        EXPECT_NE(Filas(bde).find("'Société'"), std::string::npos);
    }
}

// Each row: how the archive is spoiled; the database must stay exactly as it was.
namespace
{
// The function gets the fixture and the path of a good archive, and returns the path of the one to
// restore. It takes the base class because Rechazo is declared after this type; the cases that
// need CopiaDe cast back to Rechazo, which holds because TEST_P passes an object derived from it.
struct CasoRechazo {
    const char* nombre;
    std::function<std::string(ComandosUtilidades&, const std::string& buena)> archivo;
};
} // namespace

// The using lines make two protected members public, since the case functions are lambdas outside
// the class.
class Rechazo : public ComandosUtilidades, public ::testing::WithParamInterface<CasoRechazo>
{
  public:
    using ComandosUtilidades::carpeta;
    using ComandosUtilidades::CopiaDe;
};

TEST_P(Rechazo, LeavesTheDatabaseAsItWasAndSaysSo)
{
    const std::string buena = Copia();
    {
        auto bd = deposito::BaseDatos::Abrir(bde, {});
        // This row is in the working database and not in the good archive. If a spoiled copy of
        // that archive were restored after all, the row would vanish and the comparison would show
        // it.
        bd->EjecutarGuion("INSERT INTO PERSONAS (NIF, NOM) VALUES ('DESPUES', 'después de la copia');");
    }
    const std::string antes = Filas(bde);
    dialogos->archivo = GetParam().archivo(*this, buena);
    plataforma::Grabador().Limpiar();
    Pulsar("mnuRecuperarCop(0)");
    const auto& avisos = plataforma::Grabador().Avisos();
    ASSERT_FALSE(avisos.empty());
    // The last notice is the one checked, because the restore may explain the reason in a box of
    // its own before the command gives its general message.
    EXPECT_EQ(avisos.back().texto, Mensaje(14)) << pruebas::Avisos();
    EXPECT_EQ(Filas(bde), antes);
    EXPECT_TRUE(Conectada());
}

namespace
{

// Writes the changed bytes under another name and leaves the good archive as it is. A good archive
// that cannot be read stops the test here, as the result is used without a check.
std::string Cambiada(const std::string& buena, const std::string& destino,
                     const std::function<void(std::string&)>& cambio)
{
    std::string bytes = *plataforma::LeerFichero(buena);
    cambio(bytes);
    EXPECT_TRUE(plataforma::EscribirFichero(destino, bytes));
    return destino;
}

} // namespace

// The first three cases spoil the bytes of a good archive. The other four write a sound archive
// whose key or content is wrong, so they reach the later checks of the restore. The last argument
// names each case in the test's title, which is why the names are unique and hold nothing but
// letters.
INSTANTIATE_TEST_SUITE_P(
    Casos, Rechazo,
    ::testing::Values(
        CasoRechazo{"Damaged",
                    [](ComandosUtilidades&, const std::string& buena) {
                        // An archive of 1000 bytes is changed at byte 750. XOR with a value other
                        // than zero always alters the byte, whatever it was, and the length stays
                        // the same.
                        return Cambiada(buena, buena + ".mal.KTB",
                                        [](std::string& b) { b[b.size() * 3 / 4] ^= 0x5a; });
                    }},
        CasoRechazo{"DamagedDigestComment",
                    [](ComandosUtilidades&, const std::string& buena) {
                        // The data are whole: a comment that no longer holds the digest must
                        // not let the archive pass unchecked.
                        return Cambiada(buena, buena + ".comentario.KTB",
                                        [](std::string& b) { b[73] = '?'; });
                    }},
        CasoRechazo{"Truncated",
                    [](ComandosUtilidades&, const std::string& buena) {
                        return Cambiada(buena, buena + ".corta.KTB",
                                        [](std::string& b) { b.resize(b.size() / 2); });
                    }},
        CasoRechazo{"OtherKey",
                    [](ComandosUtilidades& t, const std::string&) {
                        // The database is the untouched template, so the key is the only reason to
                        // refuse it.
                        return static_cast<Rechazo&>(t).CopiaDe([](const std::string&) {}, "COP_917_2003",
                                                                "clave");
                    }},
        CasoRechazo{"Foreign",
                    [](ComandosUtilidades& t, const std::string&) {
                        // Archive and key are right and the file is a valid database, but it has
                        // none of the program's tables. The template's copy is removed first so
                        // that the new database starts empty.
                        return static_cast<Rechazo&>(t).CopiaDe(
                            [](const std::string& bd) {
                                fs::remove(bd);
                                deposito::BaseDatos::Crear(bd)->EjecutarGuion(
                                    "CREATE TABLE X (A); INSERT INTO X VALUES (1);");
                            },
                            "COP_917_2004", "ajena");
                    }},
        CasoRechazo{
            "NewerEdition",
            [](ComandosUtilidades& t, const std::string&) {
                return static_cast<Rechazo&>(t).CopiaDe(
                    [](const std::string& bd) {
                        // Leaves 99 as the single version number, whether or not the template
                        // already has the table.
                        deposito::BaseDatos::Abrir(bd, {})->EjecutarGuion(
                            "CREATE TABLE IF NOT EXISTS T_VERSION (NUMERO INTEGER); DELETE FROM T_VERSION; "
                            "INSERT INTO T_VERSION VALUES (99);");
                    },
                    "COP_917_2004", "nueva");
            }},
        CasoRechazo{"NotADatabase",
                    [](ComandosUtilidades& t, const std::string&) {
                        return static_cast<Rechazo&>(t).CopiaDe(
                            [](const std::string& bd) {
                                // The stream is a temporary: it is closed at the end of the
                                // statement, so the text is on file before the archive is written.
                                std::ofstream(bd, std::ios::binary | std::ios::trunc)
                                    << "esto no es una base";
                            },
                            "COP_917_2004", "texto");
                    }}),
    [](const auto& i) { return std::string(i.param.nombre); });

namespace
{

// Every file and folder below a folder, with the bytes of each file.
std::string Arbol(const std::string& carpeta)
{
    // Folders get a line as well, so even an empty folder left by a restore shows. The iterator
    // promises no order, hence the sort before the lines are joined; two equal results mean the
    // same names and the same bytes.
    std::vector<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
        std::string linea = fs::relative(e.path(), carpeta).string();
        if (e.is_regular_file())
            linea += " " + plataforma::LeerFichero(e.path().string()).value_or("?");
        r.push_back(linea);
    }
    std::sort(r.begin(), r.end());
    std::string t;
    for (const auto& l : r)
        t += l + "\n";
    return t;
}

} // namespace

TEST_F(ComandosUtilidades, ARestorePutsBackOnlyTheDataDatabaseAndRefusesAnArchiveWithMore)
{
    // A hand-made archive: the data database and files a backup never holds.
    const std::string otra = carpeta.Ruta("otra_mas");
    fs::create_directories(otra + "/_Usuarios");
    fs::create_directories(otra + "/sub/deep");
    fs::copy_file(bde, otra + "/TR917_BDE.mdb");
    // The archived database differs from the working one, so putting back just the database and
    // leaving out the other files would be noticed too.
    deposito::BaseDatos::Abrir(otra + "/TR917_BDE.mdb", {})->EjecutarGuion("DELETE FROM OPERACIONES;");
    plataforma::EscribirFichero(otra + "/TR917_2003.INI", "[Opciones]\r\nIdioma=E\r\n");
    plataforma::EscribirFichero(otra + "/_Usuarios/u1", "x");
    fs::copy_file(bde, otra + "/sub/deep/KV91703RED.MDB");
    respaldo::clsGestorCopiaSeguridad copia;
    auto d = std::make_shared<DialogosFijos>();
    d->archivo = carpeta.Ruta("copias/mas.KTB");
    copia.Dialogos(d);
    copia.strRuta(otra);
    for (const auto& [sub, nombre] :
         std::vector<std::pair<std::string, std::string>>{{"", "TR917_BDE.mdb"},
                                                          {"", "TR917_2003.INI"},
                                                          {"_Usuarios", "u1"},
                                                          {"sub/deep", "KV91703RED.MDB"}})
        ASSERT_TRUE(copia.booAgregarFichero(sub, nombre));
    std::string archivo;
    bool cancelado = false;
    ASSERT_TRUE(copia.booSalvar(archivo, cancelado)) << pruebas::Avisos();
    // The working folder has a file of the same name with another language, E in the archive and C
    // here, so overwriting it would change the tree. It must be written before the tree is
    // recorded.
    plataforma::EscribirFichero(carpeta.Ruta("trabajo/TR917_2003.INI"), "[Opciones]\r\nIdioma=C\r\n");

    const std::string antes = Arbol(carpeta.Ruta("trabajo"));
    const std::string filas = Filas(bde);
    dialogos->archivo = d->archivo;
    plataforma::Grabador().Limpiar();
    Pulsar("mnuRecuperarCop(0)");
    const auto& avisos = plataforma::Grabador().Avisos();
    ASSERT_EQ(avisos.size(), 2u) << pruebas::Avisos();
    EXPECT_NE(avisos[0].texto.find("TR917_2003.INI"), std::string::npos) << "the box names the file";
    EXPECT_EQ(avisos.back().texto, Mensaje(14));
    EXPECT_EQ(Arbol(carpeta.Ruta("trabajo")), antes) << "nothing written, no folder made";
    EXPECT_EQ(Filas(bde), filas);
    EXPECT_TRUE(Conectada());
}

TEST_F(ComandosUtilidades, BothCommandsWaitWhileAnotherConnectionHoldsTheDatabase)
{
    // Stays open until the end of the test, so it holds the database during both commands.
    auto otra = deposito::BaseDatos::Abrir(bde, {false, true});
    const std::string antes = Filas(bde);
    for (const char* accion : {"mnuHacerCop(0)", "mnuRecuperarCop(0)"}) {
        plataforma::Grabador().Limpiar();
        // No such archive exists. The backup must not create it, and the restore must answer with
        // message 16 and not 14: the other connection is noticed before the archive matters.
        dialogos->archivo = carpeta.Ruta("copias/no.KTB");
        Pulsar(accion);
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << accion << pruebas::Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, Mensaje(16));
        EXPECT_FALSE(fs::exists(dialogos->archivo));
        EXPECT_TRUE(Conectada());
    }
    EXPECT_EQ(Filas(bde), antes);
}

TEST_F(ComandosUtilidades, ACancelledBackupOrRestoreSaysNothingAndReopensTheDatabase)
{
    // An empty path is how the fixed dialogs stand for a cancelled choice of file.
    dialogos->archivo.clear();
    for (const char* accion : {"mnuHacerCop(0)", "mnuRecuperarCop(0)"}) {
        Pulsar(accion);
        EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
        EXPECT_TRUE(Conectada()) << accion;
    }
}

TEST_F(ComandosUtilidades, HelpEntriesOpenTheirPageInTheWindowsLanguage)
{
    auto abridor = std::make_shared<AbridorGrabador>();
    principal::ComandosUtilidades::Abridor(abridor);
    struct Caso {
        const char* accion;
        const char* idioma;
        std::string pagina;
    };
    const std::string html = std::string(KV_APP_DIR) + "/_html/";
    for (const Caso& c :
         {Caso{"mnuInstrucciones(0)", "C", "Instrucciones_C.HTML"}, Caso{"mnuOrden(0)", "E", "Orden_E.HTML"},
          Caso{"mnuNormativa(0)", "C", "Ayuda/Normativa_C.HTML"},
          Caso{"mnuNormativa(0)", "E", "Ayuda/Normativa_E.HTML"}}) {
        abridor->urls.clear();
        // The language is changed on the same window, so the page must be chosen when the entry is
        // fired and not when the window is built.
        Ventana().CambiarIdioma(c.idioma);
        Pulsar(c.accion);
        ASSERT_EQ(abridor->urls.size(), 1u) << c.accion << pruebas::Avisos();
        EXPECT_EQ(abridor->urls[0], "file://" + fs::weakly_canonical(html + c.pagina).string());
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
}

TEST_F(ComandosUtilidades, TheViewerRunsWithTheMainWindowDisabledAndUnclosable)
{
    bool visto = false;
    // The callback takes the place of showing the viewer. The window's state has to be checked
    // inside it, because it lasts only while the command runs; the flag proves that these checks
    // were reached.
    principal::ComandosUtilidades::MostrarVisor([&](lupa::clsVisor& v) {
        visto = true;
        EXPECT_EQ(v.strFicFormatoEntrada(), std::string(KV_APP_DIR) + "/MODIMP/_PRN/F_ENT.TXT");
        EXPECT_EQ(v.strMascaraFicInternet(), "*.917");
        EXPECT_EQ(v.strMascaraFicDisquete(), "*.*");
        EXPECT_EQ(v.strFormatoDesconocido(), "9");
        EXPECT_EQ(v.strFicheroConfiguracion(), carpeta.Ruta("datos/Visor.ini"));
        EXPECT_FALSE(Ventana().isEnabled());
        EXPECT_TRUE(Ventana().booProcesoEnCurso);
        EXPECT_FALSE(Ventana().close());
    });
    Ventana().show();
    Pulsar("mnuVisor(0)");
    EXPECT_TRUE(visto) << pruebas::Avisos();
    // Once the viewer is done the command must give the window back, enabled and free to close.
    EXPECT_TRUE(Ventana().isEnabled());
    EXPECT_FALSE(Ventana().booProcesoEnCurso);
}

TEST_F(ComandosUtilidades, TheKeyIsASettingAndAnArchiveOfAnotherKeyIsRefused)
{
    // Set for the backup alone and removed before the restore, which therefore works with the
    // usual key on an archive written with another.
    setenv("KTB_CLAVE_COPIA", "OTRA_CLAVE", 1);
    const std::string archivo = Copia();
    unsetenv("KTB_CLAVE_COPIA");
    ASSERT_TRUE(fs::exists(archivo)) << pruebas::Avisos();
    EXPECT_EQ(plataforma::LeerFichero(archivo)->find("COP_917_2004"), std::string::npos);
    const std::string antes = Filas(bde);
    plataforma::Grabador().Limpiar();
    Pulsar("mnuRecuperarCop(0)");
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    EXPECT_EQ(plataforma::Grabador().Avisos().back().texto, Mensaje(14)) << pruebas::Avisos();
    EXPECT_EQ(Filas(bde), antes);
}

TEST_F(ComandosUtilidades, AKilledRestoreLeavesTheOldOrTheRestoredDatabaseWhole)
{
    {
        auto bd = deposito::BaseDatos::Abrir(bde, {});
        bd->ComenzarTransaccion();
        // With the row from Llenar this makes 20001 in OPERACIONES, the number the restored
        // database is checked for below.
        for (int i = 0; i < 20000; ++i)
            bd->Ejecutar("INSERT INTO OPERACIONES VALUES ('12345678Z', 2004, '1T', 'DE', 'DE" +
                         std::to_string(i) + "', 'E', 'Operador', '" + std::to_string(i) + "')");
        bd->ConfirmarTransaccion();
    }
    const std::string archivo = Copia();
    ASSERT_TRUE(fs::exists(archivo)) << pruebas::Avisos();
    const std::string nuevas = Filas(bde);
    // The old state differs from the archive in both directions, with no operations and one more
    // person, so a mixture of the two equals neither text.
    deposito::BaseDatos::Abrir(bde, {})->EjecutarGuion(
        "DELETE FROM OPERACIONES; INSERT INTO PERSONAS (NIF) VALUES ('V');");
    const std::string viejas = Filas(bde);
    // The trial restore below replaces the file, so these bytes are kept to put the old state back
    // before each kill.
    const std::string bytesViejos = *plataforma::LeerFichero(bde);
    // Every step of one whole restore, as the manager reports them.
    std::vector<std::string> pasos;
    principal::ComandosUtilidades::PasoRestauracion([&](const char* p) { pasos.emplace_back(p); });
    Pulsar("mnuRecuperarCop(0)");
    ASSERT_EQ(Filas(bde), nuevas) << pruebas::Avisos();
    const auto sustituido = std::find(pasos.begin(), pasos.end(), "sustituido");
    ASSERT_NE(sustituido, pasos.end());
    // Place of the step reported once the restored file is in position. If it is 6 of 10 steps,
    // kills at 0 to 5 must leave the old rows and kills at 6 to 9 the restored ones.
    const size_t swap = static_cast<size_t>(sustituido - pasos.begin());
    auto& g = principal::VarGlobal::Global();
    // An open SQLite connection must not be carried over a fork, and the file is about to be
    // overwritten from outside.
    g.gobjBDEscritura->CerrarBD(); // the children open their own connections
    // A killed child leaves its work files in the private folder it shares with this process;
    // they are cleared after each kill, as no one else would clear them before this process ends.
    const std::string privada = plataforma::CarpetaTemporal();
    // What the folder held before the first kill; whatever else turns up there is taken for a
    // child's leftovers and removed.
    std::set<fs::path> previos;
    for (const auto& e : fs::directory_iterator(privada))
        previos.insert(e.path());
    int vistasViejas = 0, vistasNuevas = 0;
    // A kill -9 at each step in turn (the conversion of the restored file included): the
    // moments do not depend on the machine's speed.
    for (size_t k = 0; k < pasos.size(); ++k) {
        ASSERT_TRUE(plataforma::EscribirFichero(bde, bytesViejos));
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            size_t n = 0;
            // Counts the reports and kills the child at number k. SIGKILL cannot be caught, so no
            // destructor or clean-up runs, as in a real loss of the process.
            principal::ComandosUtilidades::PasoRestauracion([&](const char*) {
                if (n++ == k)
                    ::kill(::getpid(), SIGKILL);
            });
            // The child inherits the dialogs and their archive and calls the command directly. If
            // it gets through without being killed, _exit ends it before it can go on with the
            // parent's tests, and the check on its status then fails.
            principal::ComandosUtilidades::mnuRecuperarCop_Click(Ventana());
            ::_exit(0);
        }
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "step " << k << ": " << pasos[k];
        for (const auto& e : fs::directory_iterator(privada))
            if (!previos.count(e.path()))
                fs::remove_all(e.path());
        // Around the swap and half way: the program's next start on the folder as the kill
        // left it reaches its window and holds the old or the restored rows, whole.
        if (k + 1 == swap || k == swap || k == swap / 2) {
            // The program starts on a copy, so whatever it does at start cannot alter the folder
            // whose rows are compared below. With the swap at step 6 this happens for k = 3, 5 and
            // 6.
            const std::string otra = carpeta.Ruta("arranque" + std::to_string(k));
            fs::copy(carpeta.Ruta("trabajo"), otra, fs::copy_options::recursive);
            prueba::IniLocal(otra);
            const prueba::ArranquePrograma r = prueba::ArrancarPrograma(otra, carpeta.Ruta("propia"));
            EXPECT_TRUE(r.arriba) << "step " << k << ": " << r.errores;
            EXPECT_EQ(deposito::BaseDatos::Abrir(otra + "/TR917_BDE.mdb", {false, true})
                          ->Consultar("SELECT COUNT(*) FROM OPERACIONES")
                          ->Valor(0)
                          .CLng(),
                      k >= swap ? 20001 : 0)
                << "step " << k;
        }
        const std::string ahora = Filas(bde);
        const bool esVieja = ahora == viejas, esNueva = ahora == nuevas;
        EXPECT_TRUE(esVieja || esNueva) << "step " << k << ": " << pasos[k];
        // Being whole is not enough: the change from old to restored must fall exactly at the swap
        // step.
        EXPECT_EQ(esNueva, k >= swap) << "step " << k << ": " << pasos[k];
        vistasViejas += esVieja;
        vistasNuevas += esNueva;
    }
    principal::ComandosUtilidades::PasoRestauracion(nullptr);
    // Both outcomes must have been seen; if the swap were the very first step, no kill would have
    // tested the old state.
    EXPECT_GT(vistasViejas, 0);
    EXPECT_GT(vistasNuevas, 0);
    // The connection closed before the loop is opened again, which also shows that the file left
    // by the last kill can be used.
    EXPECT_TRUE(g.gobjBDEscritura->booConectar(bde, false, false));
}
