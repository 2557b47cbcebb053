// The program started as a user starts it, on an empty data folder and then again on its
// data, and the start-up failures: each ends with the closing message and a non-zero status,
// and leaves the first run pending.
#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/respaldo/ComprobacionBase.h"
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/VarGlobal.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TemporalesPropios.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/DiscoPequeno.h"
#include "plataforma/pruebas/Ficheros.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Failed starts are recognised by this text: the tests look for it with find inside the whole
// error output, because main writes one "title: text" line for each recorded box and other
// messages may come before it.
const char* const Cierre =
    "No se pudo iniciar correctamente la carga de la aplicación 'Resumen recapitulativo de operaciones "
    "intracomunitarias-2002 - 2004'.";

// The outcome of one run. While sigueArriba is true the program was still running when the wait
// ended, so estado keeps its -1 and means nothing; errores is filled in both cases.
struct Resultado {
    bool sigueArriba = false;
    int estado = -1;
    std::string errores;
};

// Runs the real executable as a child process on a private copy of the application folder, so that
// a test may delete, damage or write-protect its files. SetUp does not create the data folder: a
// test that wants something in it makes the folder first, and the one that leaves it out proves
// that the program creates it.
class Arranque : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        app = carpeta.Ruta("app");
        datos = carpeta.Ruta("datos");
        fs::create_directories(app);
        // The executable is copied along with its databases because main takes the folder of the
        // running executable as the application folder; started from KV_APP_DIR it would use the
        // shared files instead of these.
        for (const char* f : {"TR917_2003", "TR917_BDL.mdb", "BDV.mdb"})
            fs::copy_file(fs::path(KV_APP_DIR) / f, fs::path(app) / f);
        // The formats of the data file that the program writes.
        fs::create_directories(app + "/_PRN");
        fs::copy_file(fs::path(KV_APP_DIR) / "_PRN/F_ENT.TXT", fs::path(app) / "_PRN/F_ENT.TXT");
        // The print module's record formats.
        fs::create_directories(app + "/MODIMP/_PRN");
        fs::copy_file(fs::path(KV_APP_DIR) / "MODIMP/_PRN/F_ENT.TXT", app + "/MODIMP/_PRN/F_ENT.TXT");
    }
    // Starts the program; it must still run after the wait, or have ended with a status.
    // p_booComoOtro runs it as an unprivileged user (for whom permissions hold).
    Resultado Arrancar(int espera = 4000, bool p_booComoOtro = false)
    {
        QProcess p;
        // The modifier runs in the child before the program is loaded. The group is given up
        // before the user, since a process that is no longer root may not change its group; if
        // either step fails the child ends at once with 99, without running the exit handlers
        // copied from the test process.
        if (p_booComoOtro)
            p.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(99);
            });
        auto env = QProcessEnvironment::systemEnvironment();
        // The child learns its data folder from the environment alone, read from datos at each
        // call, so a test can redirect the next run by assigning datos. The offscreen platform
        // needs no display, and a headless run has its boxes answered and written to the error
        // output when the start fails.
        env.insert("KTB_DATOS", QString::fromStdString(datos));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KV_HEADLESS", "1");
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(app + "/TR917_2003"), {});
        EXPECT_TRUE(p.waitForStarted(5000));
        Resultado r;
        // waitForFinished gives false when the time runs out, which is the success sought here:
        // the program is up. It also gives false for a process that never started, a case the
        // expectation above reports.
        r.sigueArriba = !p.waitForFinished(espera);
        if (r.sigueArriba) {
            // The program is killed, not closed, so a run that stayed up gets no chance to tidy up
            // after itself. The second wait lets the process really end before its files are
            // looked at or another run begins.
            p.kill();
            p.waitForFinished(5000);
        } else {
            r.estado = p.exitCode();
        }
        r.errores = p.readAllStandardError().toStdString();
        return r;
    }
    std::string Ini(const char* seccion, const char* clave)
    {
        // A missing file or key gives the empty default, so a comparison with "N" also tells an
        // installation that was never completed.
        return plataforma::GetPrivateProfileString(seccion, clave, "", 256, datos + "/TR917_2003.INI");
    }

    // Root of both folders, so one removal clears them. Anything a test places beside datos, such
    // as the folder named datos plus "-red", also falls inside it.
    pruebas::CarpetaTemporal carpeta{"kvarranque"};
    std::string app, datos;
};

} // namespace

TEST_F(Arranque, InstallsOnAnEmptyDataFolderStaysUpAndFindsItsDataAgain)
{
    // Taken before the first run and compared after both runs, so a lock file or journal left by
    // either one would show as a difference.
    const std::string antes = pruebas::Listado(app);
    const Resultado primera = Arrancar();
    ASSERT_TRUE(primera.sigueArriba) << primera.errores;
    EXPECT_TRUE(fs::exists(datos + "/TR917_BDE.mdb"));
    EXPECT_EQ(Ini("Instalacion", "PrimeraVez"), "N");
    EXPECT_EQ(Ini("Instalacion", "TipoInstalacion"), "LOCAL");
    // The application folder is only read: reading its databases leaves no lock file beside
    // them, not even while the program runs (it was killed above).
    EXPECT_EQ(pruebas::Listado(app), antes);

    {
        deposito::clsInterfazAlmacDAO36 bd;
        ASSERT_TRUE(bd.booConectar(datos + "/TR917_BDE.mdb", false, false));
        // A table that the template lacks marks this very database. If the second start copied the
        // template over it, the query at the end would find no MARCA. The block closes the
        // connection before the program is started again.
        ASSERT_TRUE(bd.booEjecutarSQL("CREATE TABLE MARCA (X TEXT)", true, false));
        bd.CerrarBD();
    }
    // Installed, the folder may not be written at all.
    fs::permissions(app, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Resultado segunda = Arrancar();
    // Write permission comes back before the assertion, which leaves the test at once on failure;
    // otherwise the temporary folder would stay write-protected and its contents could not be
    // removed.
    fs::permissions(app, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(segunda.sigueArriba) << segunda.errores;
    EXPECT_EQ(pruebas::Listado(app), antes);
    deposito::clsInterfazAlmacDAO36 bd;
    ASSERT_TRUE(bd.booConectar(datos + "/TR917_BDE.mdb", false, true));
    plataforma::Coleccion filas;
    EXPECT_TRUE(bd.booRecuperarDatosSQL("SELECT X FROM MARCA", filas)) << "the data database was replaced";
}

namespace
{

// The template of a newer design (versions 1 and 2, a column only it has) and a data database
// of the older one holding one person; p_columnaVieja adds a column the new design lacks.
void DisenoNuevo(const std::string& app, const std::string& datos, bool p_columnaVieja)
{
    // The order matters: the data database is copied while the template still has the old design,
    // and the template is changed afterwards. Reversed, both would have the new design and there
    // would be nothing to convert.
    fs::copy_file(app + "/BDV.mdb", datos + "/TR917_BDE.mdb");
    {
        auto bd = deposito::BaseDatos::Abrir(datos + "/TR917_BDE.mdb", {});
        // The row inserted next has a value slot in VIEJA that the new design has no place for,
        // which is what makes the transfer impossible in the case that asks for it.
        if (p_columnaVieja)
            bd->Ejecutar("ALTER TABLE PERSONAS ADD COLUMN VIEJA TEXT");
        bd->Ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'ÑANDÚ')");
        bd->Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
        bd->Ejecutar(
            "INSERT INTO REPRESENTANTES (NIF_DECL, NIF, NOM) VALUES ('12345678Z', '00000000T', 'Ane')");
    }
    auto bd = deposito::BaseDatos::Abrir(app + "/BDV.mdb", {});
    // The versions are cleared and written again, so the highest is 2 whatever the template held.
    // The default of NOTA serves as a trace: a person carried over from the old design, which has
    // no such column, must come out with 'nueva'.
    bd->EjecutarGuion(
        "CREATE TABLE IF NOT EXISTS T_VERSION (NUMERO INTEGER); DELETE FROM T_VERSION;"
        "INSERT INTO T_VERSION VALUES (1);"
        "INSERT INTO T_VERSION VALUES (2); ALTER TABLE PERSONAS ADD COLUMN NOTA TEXT DEFAULT 'nueva';");
    // PrimeraVez=N makes the start treat the folder as installed and go to the existing database.
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program runs.
    std::ofstream(datos + "/TR917_2003.INI") << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
}

} // namespace

TEST_F(Arranque, AnOlderDataDatabaseIsBroughtToTheCurrentDesignWithItsRows)
{
    fs::create_directories(datos);
    DisenoNuevo(app, datos, false);
    const Resultado r = Arrancar();
    ASSERT_TRUE(r.sigueArriba) << r.errores;
    auto bd = deposito::BaseDatos::Abrir(datos + "/TR917_BDE.mdb", {false, true});
    EXPECT_EQ(bd->Consultar("SELECT MAX(NUMERO) FROM T_VERSION")->Texto(0), "2");
    // Both columns are needed for the proof: NOM can only come from the old row, and NOTA exists
    // only in the new design. An untouched old database would fail on NOTA, and a fresh copy of
    // the template would lack the person inserted above.
    auto fila = bd->Consultar("SELECT NOM, NOTA FROM PERSONAS");
    ASSERT_FALSE(fila->EOF_());
    EXPECT_EQ(fila->Texto(0), "ÑANDÚ");
    EXPECT_EQ(fila->Texto(1), "nueva");
    auto representante = bd->Consultar("SELECT NOM FROM REPRESENTANTES WHERE NIF_DECL = '12345678Z'");
    ASSERT_FALSE(representante->EOF_()) << "every table of the design is carried over, not only six";
    EXPECT_EQ(representante->Texto(0), "Ane");
}

// One way of spoiling the start. preparar works on the folders before the program runs; nombre
// becomes part of the test's name, so it may hold only characters that GoogleTest accepts there.
// The test also compares nombre to choose its extra checks, so a renamed case must be renamed
// there too.
struct CasoArranque {
    const char* nombre;
    std::function<void(const std::string& app, const std::string& datos)> preparar;
};

class ArranqueFallido : public Arranque, public ::testing::WithParamInterface<CasoArranque>
{
};

TEST_P(ArranqueFallido, EndsWithTheClosingMessageAndLeavesTheFirstRunPending)
{
    fs::create_directories(datos);
    GetParam().preparar(app, datos);
    // Declared at the level of the test so that the connection stays open while the child runs. A
    // lambda in the case table could not hold it, which is why LockedDataDatabase has an empty
    // preparar and is set up here.
    deposito::clsInterfazAlmacDAO36 bloqueo;
    const std::string caso = GetParam().nombre;
    if (caso == "LockedDataDatabase") {
        fs::copy_file(app + "/BDV.mdb", datos + "/TR917_BDE.mdb");
        ASSERT_TRUE(bloqueo.booConectar(datos + "/TR917_BDE.mdb", true, false));
    }
    // Another station working on the old database while this one would convert it.
    std::shared_ptr<deposito::BaseDatos> otra;
    if (caso == "OlderDataDatabaseInUse")
        otra = deposito::BaseDatos::Abrir(datos + "/TR917_BDE.mdb", {false, false});
    std::string antes, red;
    // The contents are read once the preparation is complete, so a later difference can come only
    // from the run. Without a database antes stays empty, and the cases that compare it have one.
    if (fs::exists(datos + "/TR917_BDE.mdb"))
        antes = pruebas::Leer(datos + "/TR917_BDE.mdb");
    if (fs::exists(datos + "-red"))
        red = pruebas::Listado(datos + "-red");
    // Longer than the usual wait at no cost: a start that fails ends the wait as soon as it exits,
    // so 15 seconds is just the limit for a slow machine. A start that succeeds always uses up the
    // whole wait.
    const Resultado r = Arrancar(15000);
    ASSERT_FALSE(r.sigueArriba);
    EXPECT_NE(r.estado, 0);
    EXPECT_NE(r.errores.find(Cierre), std::string::npos) << r.errores;
    if (caso == "MissingRecordFormats") {
        EXPECT_NE(r.errores.find("F_ENT"), std::string::npos) << r.errores;
    } else if (caso == "NewerDataDatabase") {
        EXPECT_NE(r.errores.find("versión 99"), std::string::npos) << r.errores;
        // The program named by its own version, not by a design number the user never saw.
        const std::string propia = principal::TR917_MAIN::strVersion(
            principal::TR917_MAIN::intVersionMayor, principal::TR917_MAIN::intVersionMenor,
            principal::TR917_MAIN::intVersionRevision);
        EXPECT_NE(r.errores.find("este programa" + propia), std::string::npos) << r.errores;
        EXPECT_EQ(r.errores.find("versión 0"), std::string::npos) << r.errores;
        EXPECT_TRUE(pruebas::Leer(datos + "/TR917_BDE.mdb") == antes) << "not a byte changed";
    } else if (caso == "OlderDataDatabaseInUse") {
        EXPECT_NE(r.errores.find("otro usuario"), std::string::npos) << r.errores;
        otra.reset();
        EXPECT_TRUE(pruebas::Leer(datos + "/TR917_BDE.mdb") == antes)
            << "not converted under the other's feet";
    }
    if (std::string(GetParam().nombre) == "OlderDataDatabaseThatCannotBeTransferred") {
        // Nothing half-changed: the data database keeps its old design and its row.
        auto bd = deposito::BaseDatos::Abrir(datos + "/TR917_BDE.mdb", {false, true});
        // The query names VIEJA, which only the old design has, so it can run only if the table
        // was not replaced; a row in the answer shows that the person survived as well.
        EXPECT_FALSE(bd->Consultar("SELECT VIEJA, NOM FROM PERSONAS")->EOF_());
        EXPECT_NE(r.errores.find("Copia Registro de Tablas"), std::string::npos) << r.errores;
    } else if (std::string(GetParam().nombre) == "NetworkFolderMissing") {
        EXPECT_NE(r.errores.find("No se encuentra la carpeta de red"), std::string::npos) << r.errores;
        EXPECT_FALSE(fs::exists(datos + "-red")) << "no empty database stands in for the shared one";
    } else if (caso.rfind("NetworkFolderWithoutItsData", 0) == 0) {
        // The condition tests for a prefix, so this branch serves both the empty network folder
        // and the one that holds just the lock database: the message and the untouched listing
        // must be the same for the two.
        EXPECT_NE(r.errores.find("No se encuentra la base de datos '" + datos + "-red/TR917_BDE.mdb'"),
                  std::string::npos)
            << r.errores;
        EXPECT_EQ(pruebas::Listado(datos + "-red"), red) << "nothing is made in the network folder";
    } else if (caso != "OlderDataDatabaseInUse") {
        // The cases handled in the branches above, and the one excluded here, start from an INI
        // that already says N, so the check would be meaningless for them. The remaining ones
        // begin without that setting, and a failed start must not write it.
        EXPECT_NE(Ini("Instalacion", "PrimeraVez"), "N");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArranqueFallido,
    ::testing::Values(
        CasoArranque{"MissingDefinitionDatabase",
                     [](const std::string& app, const std::string&) { fs::remove(app + "/TR917_BDL.mdb"); }},
        CasoArranque{"MissingDataFileFormats",
                     [](const std::string& app, const std::string&) { fs::remove(app + "/_PRN/F_ENT.TXT"); }},
        CasoArranque{"DamagedDefinitionDatabase",
                     [](const std::string& app, const std::string&) {
                         // The file is still there but holds plain text, so the start gets past a
                         // mere check for existence and must fail on opening or reading it.
                         // MissingDefinitionDatabase covers the other half.
                         std::ofstream(app + "/TR917_BDL.mdb", std::ios::binary | std::ios::trunc)
                             << "esto no es una base de datos";
                     }},
        CasoArranque{"UnreadableSettingsFile",
                     [](const std::string&, const std::string& datos) {
                         // A folder in its place: no user, not even the administrator, reads it as a file.
                         fs::create_directories(datos + "/TR917_2003.INI");
                     }},
        CasoArranque{"LockedDataDatabase", [](const std::string&, const std::string&) {}},
        CasoArranque{"NetworkFolderMissing",
                     [](const std::string&, const std::string& datos) {
                         // The network folder is the data folder's name plus "-red", for example
                         // datos-red beside datos. This case names it in the INI without creating
                         // it; the next two create it but leave out TR917_BDE.mdb.
                         std::ofstream(datos + "/TR917_2003.INI")
                             << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" << datos
                             << "-red\r\n";
                     }},
        // An unmounted share leaves its empty mount point; a moved file leaves the lock database.
        CasoArranque{"NetworkFolderWithoutItsData",
                     [](const std::string&, const std::string& datos) {
                         fs::create_directories(datos + "-red");
                         std::ofstream(datos + "/TR917_2003.INI")
                             << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" << datos
                             << "-red\r\n";
                     }},
        CasoArranque{"NetworkFolderWithoutItsDataButTheLockDatabase",
                     [](const std::string&, const std::string& datos) {
                         fs::create_directories(datos + "-red/_Usuarios");
                         deposito::BaseDatos::Crear(datos + "-red/KV91703RED.MDB")
                             ->EjecutarGuion("CREATE TABLE BLOQUEOS (OBJETO TEXT, VALOR TEXT, USUARIO TEXT)");
                         std::ofstream(datos + "/TR917_2003.INI")
                             << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" << datos
                             << "-red\r\n";
                     }},
        CasoArranque{"MissingRecordFormats",
                     [](const std::string& app, const std::string&) { fs::remove_all(app + "/_PRN"); }},
        CasoArranque{
            "NewerDataDatabase",
            [](const std::string& app, const std::string& datos) {
                // No INI is written, so the first run is still pending although a data database
                // already exists. Emptying T_VERSION first makes 99 its highest version whatever
                // the template contained.
                fs::copy_file(app + "/BDV.mdb", datos + "/TR917_BDE.mdb");
                deposito::BaseDatos::Abrir(datos + "/TR917_BDE.mdb", {})
                    ->EjecutarGuion(
                        "CREATE TABLE IF NOT EXISTS T_VERSION (NUMERO INTEGER); DELETE FROM T_VERSION; "
                        "INSERT INTO T_VERSION VALUES (99);");
            }},
        CasoArranque{
            "OlderDataDatabaseInUse",
            [](const std::string& app, const std::string& datos) { DisenoNuevo(app, datos, false); }},
        CasoArranque{
            "OlderDataDatabaseThatCannotBeTransferred",
            [](const std::string& app, const std::string& datos) { DisenoNuevo(app, datos, true); }}),
    [](const auto& i) { return std::string(i.param.nombre); });

namespace
{

// A data folder the program cannot use, and the reason its message must give.
struct CasoCarpeta {
    const char* nombre;
};

class CarpetaDatosInutil : public Arranque, public ::testing::WithParamInterface<CasoCarpeta>
{
};

} // namespace

// Three causes, one form of message: folder, colon, reason, full stop. The reason expected is
// settled while the folder is prepared, because what can be set up depends on the machine and on
// the user running the tests.
TEST_P(CarpetaDatosInutil, NamesTheFolderAndTheReason)
{
    const std::string caso = GetParam().nombre;
    std::unique_ptr<pruebas::DiscoPequeno> disco;
    std::string razon;
    bool comoOtro = false;
    if (caso == "Missing") {
        // Below a file: it can never be made.
        std::ofstream(carpeta.Ruta("fichero")) << "x";
        datos = carpeta.Ruta("fichero/datos");
        razon = "no existe y no se puede crear";
    } else {
        fs::create_directories(datos);
        if (caso == "ReadOnly") {
            // disco is declared outside these branches so that the small file system lasts until
            // the program has run. If it cannot be made read-only, razon stays empty and the block
            // below prepares the same case by permissions, with another reason expected.
            disco = std::make_unique<pruebas::DiscoPequeno>(datos, 1u << 20);
            if (disco->booSoloLectura())
                razon = "es de sólo lectura";
        }
        if (razon.empty()) {
            // Where no read-only file system can be made, a folder the user may not write;
            // permissions bind the administrator only once it runs as someone else.
            fs::permissions(datos, caso == "ReadOnly" ? fs::perms(0555) : fs::perms::none);
            // Permission bits do not stop root, so a test run as root starts the program as user
            // 65534. That user must still reach the executable and datos, hence 0711 on the
            // temporary root: others may pass through it but not list it.
            comoOtro = ::geteuid() == 0;
            if (comoOtro)
                fs::permissions(carpeta.ruta(), fs::perms(0711));
            razon = "permiso denegado";
        }
    }
    const Resultado r = Arrancar(15000, comoOtro);
    ASSERT_FALSE(r.sigueArriba);
    EXPECT_NE(r.estado, 0);
    EXPECT_NE(r.errores.find("No se puede usar la carpeta de datos '" + datos + "': " + razon + "."),
              std::string::npos)
        << r.errores;
    EXPECT_NE(r.errores.find(Cierre), std::string::npos) << r.errores;
    std::error_code ec;
    // Full rights return so that the temporary folder can be deleted. The form with an error code
    // is needed because the path does not exist in the Missing case, and the other form would
    // throw.
    fs::permissions(datos, fs::perms::owner_all, ec);
    fs::permissions(carpeta.ruta(), fs::perms::owner_all, ec);
}

INSTANTIATE_TEST_SUITE_P(Casos, CarpetaDatosInutil,
                         ::testing::Values(CasoCarpeta{"Missing"}, CasoCarpeta{"ReadOnly"},
                                           CasoCarpeta{"PermissionDenied"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Arranque, TheStartRemovesTheWorkFilesOfKilledRunsAndKeepsThoseOfLiveOnes)
{
    fs::create_directories(datos);
    // The four files get the same contents and the same age of ten minutes, so neither can explain
    // why some are removed and others kept: what remains is the name and the mark.
    auto viejo = [&](const std::string& nombre) {
        const std::string r = datos + "/" + nombre;
        std::ofstream(r) << "restos de una restauración";
        fs::last_write_time(r, fs::file_time_type::clock::now() - std::chrono::minutes(10));
        return r;
    };
    // The first two share a stem and belong to no running process. The third has the same kind of
    // name but is marked as in use below, and NOTAS.TMP lacks the KTB beginning, so it must be
    // left alone.
    const std::string muerto = viejo("KTB1a2B3c.TMP");
    const std::string muertoNuevo = viejo("KTB1a2B3c.TMP.nuevo");
    const std::string vivo = viejo("KTBzzzzzz.TMP");
    const std::string ajeno = viejo("NOTAS.TMP");
    // The mark has to last for the whole run of the child, so this object lives until the test
    // ends.
    plataforma::TemporalesPropios marcas; // a restore still running here, at another station
    ASSERT_TRUE(marcas.booMarcar(vivo));
    const Resultado r = Arrancar();
    ASSERT_TRUE(r.sigueArriba) << r.errores;
    EXPECT_FALSE(fs::exists(muerto));
    EXPECT_FALSE(fs::exists(muertoNuevo));
    EXPECT_TRUE(fs::exists(vivo));
    EXPECT_TRUE(fs::exists(ajeno));
}

namespace
{

// The start run inside the test, where its boxes can be read while the program stays up.
class ArranqueEnProceso : public ::testing::Test
{
  protected:
    // One Qt application serves the whole suite, as a process can have just one at a time; the
    // windows are made and destroyed test by test.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // The variables must be set before Main is called, since it runs in this same process and
        // takes its folders from them. The recorder is shared by the tests, so it is emptied here
        // to keep boxes of an earlier test out of the counts.
        setenv("KTB_DATOS", datos.c_str(), 1);
        setenv("KTB_WINDIR", carpeta.Ruta("windows").c_str(), 1);
        fs::create_directories(datos);
        fs::create_directories(carpeta.Ruta("windows"));
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override
    {
        // The window is destroyed while the managers still exist, and the environment is cleared
        // last, so nothing torn down here sees another data folder.
        mdi.reset();
        principal::TR917_MAIN::LiberarGestores();
        unsetenv("KTB_DATOS");
        unsetenv("KTB_WINDIR");
    }
    pruebas::CarpetaTemporal carpeta{"kvarranque"};
    // Initialised from carpeta, so it must stay declared after it.
    const std::string datos = carpeta.Ruta("datos");
    std::unique_ptr<principal::Mdi> mdi;
};

} // namespace

namespace
{

// A data database of one declaration whose operations' pages were partly overwritten: it still
// opens, and the check of its pages fails.
void CrearBaseDanada(const std::string& bde)
{
    fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", bde);
    // The copy takes over the permissions of its source, which may be read-only; without the write
    // bit the inserts below would fail.
    fs::permissions(bde, fs::perms::owner_write, fs::perm_options::add);
    {
        auto bd = deposito::BaseDatos::Abrir(bde, {});
        // A single transaction makes the 3000 inserts one commit instead of 3000, which keeps the
        // preparation quick. The rows give the file enough pages for the overwriting to stay far
        // from its beginning.
        bd->ComenzarTransaccion();
        bd->Ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'X')");
        bd->Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
        bd->Ejecutar("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('12345678Z', 2004, '1T')");
        for (int i = 0; i < 3000; ++i)
            bd->Ejecutar("INSERT INTO OPERACIONES VALUES ('12345678Z', 2004, '1T', 'DE', 'DE" +
                         std::to_string(i) + "', 'E', 'Operador con un nombre largo', '" + std::to_string(i) +
                         "')");
        bd->ConfirmarTransaccion();
    }
    // Three pages of the operations' rows overwritten.
    {
        std::fstream f(bde, std::ios::in | std::ios::out | std::ios::binary);
        const auto tamano = fs::file_size(bde);
        // Counted back from the end in blocks of 4096 bytes, leaving the last block alone. In a
        // file of 409600 bytes the blocks start at 401408, 397312 and 393216, and the bytes from
        // 405504 on stay as they were. The beginning is not touched, so the database can still be
        // opened.
        for (int k = 2; k <= 4; ++k) {
            f.seekp(static_cast<std::streamoff>(tamano - 4096 * k));
            f << std::string(4096, '\x5a');
        }
    }
}

} // namespace

TEST_F(ArranqueEnProceso, ADamagedDataDatabaseIsReportedAndTheProgramStillStarts)
{
    const std::string bde = datos + "/TR917_BDE.mdb";
    CrearBaseDanada(bde);
    // Marked as installed, so the start asks no installation questions and the warning can be
    // required to be the only box.
    std::ofstream(datos + "/TR917_2003.INI") << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
    mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
    ASSERT_TRUE(mdi) << "the user can still restore a backup: " << pruebas::Avisos();
    const auto& avisos = plataforma::Grabador().Avisos();
    ASSERT_EQ(avisos.size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(avisos[0].texto,
              "La base de datos '" + bde +
                  "' está dañada. Recupere una copia de seguridad; mientras tanto no se podrán "
                  "hacer copias de seguridad de ella.");
}

// The check runs beside the rest of the start: its answer is taken once the main window is up
// and painted, before it takes any input, and its warning comes over that window.
TEST_F(ArranqueEnProceso, ADamagedDatabasesWarningComesOverTheShownAndPaintedMainWindow)
{
    const std::string bde = datos + "/TR917_BDE.mdb";
    CrearBaseDanada(bde);
    std::ofstream(datos + "/TR917_2003.INI") << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
    // Installed on the application, so it sees the events of all widgets, and counts those painted
    // inside a main window, child widgets included. It returns false to let each event go on to
    // its receiver; true would stop the painting it measures.
    struct Pintadas : QObject {
        int veces = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (auto* w = qobject_cast<QWidget*>(o);
                w && e->type() == QEvent::Paint && dynamic_cast<principal::Mdi*>(w->window()))
                ++veces;
            return false;
        }
    } pintadas;
    // The state of the window has to be looked at in the moment the box appears, which a recorder
    // read afterwards cannot do. isVisible is tested before windowHandle is used, because a widget
    // that was never shown may have no native window yet.
    struct Caja : plataforma::SumideroMensajes {
        const Pintadas* pintadas = nullptr;
        std::vector<std::string> textos;
        bool sobreLaVentana = false;
        int MsgBox(const std::string& texto, int, const std::string&) override
        {
            textos.push_back(texto);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (dynamic_cast<principal::Mdi*>(w) && w->isVisible() && w->windowHandle()->isExposed() &&
                    pintadas->veces > 0)
                    sobreLaVentana = true;
            return plataforma::vbOK;
        }
        std::string InputBox(const std::string&, const std::string&, const std::string&) override
        {
            return {};
        }
    };
    auto caja = std::make_shared<Caja>();
    caja->pintadas = &pintadas;
    qApp->installEventFilter(&pintadas);
    // The sink is put in place before Main and taken out before the assertions, which may leave
    // the test early: caja points to the local pintadas, and a sink left behind would be called
    // with that pointer dangling.
    plataforma::EstablecerSumidero(caja);
    const char* const marcas = "KV_PRUEBAS_MARCAS_ARRANQUE";
    setenv(marcas, carpeta.Ruta("marcas.txt").c_str(), 1);
    mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
    unsetenv(marcas);
    plataforma::EstablecerSumidero(nullptr);
    qApp->removeEventFilter(&pintadas);
    ASSERT_TRUE(mdi);
    ASSERT_EQ(caja->textos.size(), 1u);
    EXPECT_EQ(caja->textos[0],
              "La base de datos '" + bde +
                  "' está dañada. Recupere una copia de seguridad; mientras tanto no se podrán "
                  "hacer copias de seguridad de ella.");
    EXPECT_TRUE(caja->sobreLaVentana) << "the warning came before the main window was up and painted";
    // The order of the two lines is the point: the window's mark is written first and the check's
    // result is taken after it.
    EXPECT_EQ(pruebas::Leer(carpeta.Ruta("marcas.txt")), "VENTANA\nREVISADA\n");
}

// The start reads the data database's pages once: the whole check, which looks up every row
// in every index and takes seconds on a large database, is the backup's and the restore's.
TEST_F(ArranqueEnProceso, TheStartChecksTheDataDatabasesPagesOnlyAndStartsSilently)
{
    const std::string bde = datos + "/TR917_BDE.mdb";
    fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", bde);
    fs::permissions(bde, fs::perms::owner_write, fs::perm_options::add);
    deposito::BaseDatos::Abrir(bde, {})->EjecutarGuion(
        "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'ÑANDÚ');"
        "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
        "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('12345678Z', 2004, '1T');"
        "INSERT INTO OPERACIONES VALUES ('12345678Z', 2004, '1T', 'DE', 'DE1', 'E', 'Werk', '1');");
    std::ofstream(datos + "/TR917_2003.INI") << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
    // The counters run on for the whole process, and earlier tests may have raised them, so the
    // values before the start are subtracted: no complete check and exactly one of the pages.
    const long completas = respaldo::lngRevisionesHechas(respaldo::Revision::Completa);
    const long paginas = respaldo::lngRevisionesHechas(respaldo::Revision::Paginas);
    mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
    ASSERT_TRUE(mdi) << pruebas::Avisos();
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
    EXPECT_EQ(respaldo::lngRevisionesHechas(respaldo::Revision::Completa) - completas, 0);
    EXPECT_EQ(respaldo::lngRevisionesHechas(respaldo::Revision::Paginas) - paginas, 1);
}

TEST_F(ArranqueEnProceso, AtTheFirstRunAFolderHoldingPartOfAnInstallationIsRefusedAsNotValid)
{
    // Only the lock database: a folder of another installation that lost its data, say.
    const std::string red = carpeta.Ruta("red");
    fs::create_directories(red);
    deposito::BaseDatos::Crear(red + "/KV91703RED.MDB")
        ->EjecutarGuion("CREATE TABLE BLOQUEOS (OBJETO TEXT, VALOR TEXT, USUARIO TEXT)");
    const std::string listado = pruebas::Listado(red);
    // A network installation on that folder, refused; cancelled; then a local one.
    auto& s = plataforma::Grabador();
    // The answers are queued beforehand because Main asks its questions before it returns. They
    // follow the course of the dialogue: Yes to the network installation, the folder's path, OK to
    // the refusal, and No on the second round, which leads to the local installation.
    s.Responder(plataforma::vbYes);
    s.ResponderTexto(red);
    s.Responder(plataforma::vbOK);
    s.Responder(plataforma::vbNo);
    mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
    ASSERT_TRUE(mdi) << pruebas::Avisos();
    bool rechazada = false;
    // The refusal is searched for among all the boxes, since the questions of the installation are
    // recorded too and their number is not what is tested.
    for (const auto& a : s.Avisos())
        rechazada = rechazada || a.texto == "La ruta indicada: " + red + " no es válida.";
    EXPECT_TRUE(rechazada) << pruebas::Avisos();
    EXPECT_EQ(pruebas::Listado(red), listado) << "nothing is copied into it";
    // After the refusal nothing of the network folder may linger: the work folder is the local
    // one, and the new data database was made there.
    EXPECT_EQ(principal::VarGlobal::Global().gstrCarpetaTrabajo, datos);
    EXPECT_TRUE(fs::exists(datos + "/TR917_BDE.mdb"));
}
