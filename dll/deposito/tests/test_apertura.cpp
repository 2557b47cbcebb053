// Opening databases: shared, exclusive against a second real process, read-only, and
// files that are missing, locked, read-only or not databases, which must fail with the
// open's box and stay byte for byte as they were.
#include "Temporal.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/DiscoPequeno.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using deposito::clsInterfazAlmacDAO36;
using plataforma::Grabador;

namespace
{

// A second process that holds the database open until told to let go.
class OtroProceso
{
  public:
    // The child opens the database and sends one byte back over m_aviso; the parent blocks on that
    // byte, so Abierta() is settled by the time the constructor returns. If a pipe cannot be made
    // no child is started, m_pid stays -1 and Abierta() is false.
    OtroProceso(const std::string& ruta, bool exclusivo, bool soloLectura = false)
    {
        if (::pipe(m_aviso) != 0 || ::pipe(m_orden) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // 'n' is what the parent reads when Abrir throws, since only a successful open changes
            // it to 's'.
            char c = 'n';
            try {
                auto db = deposito::BaseDatos::Abrir(ruta, deposito::ModoApertura{exclusivo, soloLectura});
                // After reporting, the child waits on m_orden with db still in scope, so the
                // database stays held until Cerrar writes there. Leaving the try block destroys db
                // before the child exits.
                c = 's';
                (void)!::write(m_aviso[1], &c, 1);
                (void)!::read(m_orden[0], &c, 1);
            } catch (...) {
                (void)!::write(m_aviso[1], &c, 1);
            }
            ::_exit(0);
        }
        char c = 0;
        m_abierta = ::read(m_aviso[0], &c, 1) == 1 && c == 's';
    }
    bool Abierta() const { return m_abierta; }
    // Tells the child to finish and waits for it to exit, so its hold on the database is gone when
    // this returns and the next open cannot race with it.
    void Cerrar()
    {
        if (m_pid <= 0)
            return;
        char c = 'x';
        (void)!::write(m_orden[1], &c, 1);
        int estado = 0;
        ::waitpid(m_pid, &estado, 0);
        // Marks the work as done: the destructor calls Cerrar again, and without this it would
        // wait for a process already reaped and close descriptors that may have been reused.
        m_pid = -1;
        for (int fd : {m_aviso[0], m_aviso[1], m_orden[0], m_orden[1]})
            ::close(fd);
    }
    ~OtroProceso() { Cerrar(); }

  private:
    // m_aviso carries the child's answer to the parent and m_orden the parent's order to the
    // child; index 0 is the end to read, index 1 the end to write.
    int m_aviso[2] = {-1, -1}, m_orden[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_abierta = false;
};

// Each test starts with its own database, where table T holds the single row 1, and with no
// recorded boxes.
class DepositoApertura : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Grabador().Limpiar();
        ruta = carpeta.Ruta("TR917_BDE.mdb");
        prueba::CrearBase(ruta, "CREATE TABLE T (C INTEGER PRIMARY KEY); INSERT INTO T VALUES (1);");
    }
    // Expects exactly one box since the last Limpiar, so a test that makes several attempts has to
    // clear the recorder before each one.
    void ExpectCuadroDeApertura()
    {
        // An assertion rather than an expectation, because Avisos()[0] must not be read when
        // nothing was recorded.
        ASSERT_EQ(Grabador().Avisos().size(), 1u);
        const auto& a = Grabador().Avisos()[0];
        EXPECT_EQ(a.titulo, "Base de Datos");
        // The flags are a sum: the low four bits hold the button set and the next three the icon.
        // vbRetryCancel (5) plus vbExclamation (48) gives 53; 53 & 0xF is 5 and 53 & 0x70 is 48.
        EXPECT_EQ(a.botones & 0xF, plataforma::vbRetryCancel);
        EXPECT_EQ(a.botones & 0x70, plataforma::vbExclamation);
    }

    prueba::CarpetaPrueba carpeta;
    std::string ruta;
};

TEST_F(DepositoApertura, ExclusiveOpenIsRefusedSilentlyWhileAnotherProcessHoldsTheDatabase)
{
    OtroProceso otro(ruta, false);
    ASSERT_TRUE(otro.Abierta());
    clsInterfazAlmacDAO36 bd;
    // The second argument asks for exclusive use and the third for read-only. A refused exclusive
    // open shows no box, unlike the shared one in the next test.
    EXPECT_FALSE(bd.booConectar(ruta, true, false));
    EXPECT_TRUE(Grabador().Avisos().empty());
    otro.Cerrar();
    // The object that was refused can connect later; a failed attempt leaves nothing in it that
    // blocks the next one.
    EXPECT_TRUE(bd.booConectar(ruta, true, false));
    EXPECT_TRUE(bd.booEjecutarSQL("INSERT INTO T VALUES (2)", true, true));
}

TEST_F(DepositoApertura, SharedOpenIsRefusedWhileAnotherProcessHoldsItExclusively)
{
    OtroProceso otro(ruta, true);
    ASSERT_TRUE(otro.Abierta());
    clsInterfazAlmacDAO36 bd;
    EXPECT_FALSE(bd.booConectar(ruta, false, false));
    ExpectCuadroDeApertura();
    // Two connections of one process exclude each other too.
    otro.Cerrar();
    clsInterfazAlmacDAO36 primera, segunda;
    ASSERT_TRUE(primera.booConectar(ruta, false, false));
    // A reader may join primera, but when segunda asks for exclusive use it is refused, because
    // primera is still connected.
    EXPECT_TRUE(segunda.booConectar(ruta, false, true));
    EXPECT_FALSE(segunda.booConectar(ruta, true, false));
}

// The last user of a database takes its lock file alone for the instant it removes it; on a
// busy machine that instant can last tens of milliseconds, and an open meanwhile waits for it
// instead of calling the database in use.
TEST_F(DepositoApertura, AnOpenWaitsForTheLastUserLettingGoOfTheLockFile)
{
    const std::string lock = carpeta.Ruta("TR917_BDE.ldb");
    for (const bool soloLectura : {false, true}) {
        SCOPED_TRACE(soloLectura ? "reader" : "writer");
        // The test plays the last user itself: it creates the lock file and holds a write lock on
        // its first byte.
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        struct flock fl {
        };
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_len = 1;
        // An F_OFD_SETLK lock belongs to the open file description and not to the process, so it
        // also conflicts with the open made below in this same process. A plain F_SETLK lock would
        // not, and the test would pass without any waiting.
        ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
        std::thread cierre([&] {
            // The file is unlinked before the descriptor is closed, so the lock is let go when the
            // name has already gone, 60 ms after the thread starts.
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            ::unlink(lock.c_str());
            ::close(fd);
        });
        std::shared_ptr<deposito::BaseDatos> bd;
        // Capturar gives back the error thrown inside it, or nothing; an empty result means the
        // open waited instead of failing.
        EXPECT_FALSE(plataforma::Capturar([&] {
            bd = deposito::BaseDatos::Abrir(ruta, deposito::ModoApertura{false, soloLectura});
        }));
        // The thread must be joined before its object is destroyed, or the program would be
        // terminated; it also uses fd by reference, which ends with this pass.
        cierre.join();
        EXPECT_TRUE(bd);
    }
    // A holder that stays holds the database: the open gives up.
    OtroProceso otro(ruta, true);
    ASSERT_TRUE(otro.Abierta());
    // Here the holder never lets go by itself, so the wait has to be bounded and end in an error.
    EXPECT_TRUE(plataforma::Capturar([&] { deposito::BaseDatos::Abrir(ruta, deposito::ModoApertura{}); }));
}

TEST_F(DepositoApertura, LockFileGoesWithTheLastConnectionAndExcludesWhileItIsThere)
{
    namespace fs = std::filesystem;
    const std::string lock = carpeta.Ruta("TR917_BDE.ldb");
    EXPECT_FALSE(fs::exists(lock)); // the database that made it took it away
    // The second round shows that the lock file is made afresh after it was removed, not just once
    // per database.
    for (int vez = 0; vez < 2; ++vez) {
        clsInterfazAlmacDAO36 bd;
        ASSERT_TRUE(bd.booConectar(ruta, false, false));
        EXPECT_TRUE(fs::exists(lock));
        bd.CerrarBD();
        EXPECT_FALSE(fs::exists(lock));
    }
    {
        // Three connections of one process: the lock file must last until the second user has
        // gone, whatever the order in which they came.
        clsInterfazAlmacDAO36 primera, segunda, exclusiva;
        ASSERT_TRUE(primera.booConectar(ruta, false, false));
        ASSERT_TRUE(segunda.booConectar(ruta, false, true));
        primera.CerrarBD();
        EXPECT_TRUE(fs::exists(lock)); // the second still uses it
        EXPECT_FALSE(exclusiva.booConectar(ruta, true, false));
        {
            // The same refusal seen from another process: with primera closed, only the reader
            // segunda stands in the way.
            OtroProceso otro(ruta, true);
            EXPECT_FALSE(otro.Abierta());
        }
        segunda.CerrarBD();
        EXPECT_FALSE(fs::exists(lock));
        // With both users gone the exclusive open succeeds, and from then on it turns away a
        // shared open from another process and a reader from this one.
        ASSERT_TRUE(exclusiva.booConectar(ruta, true, false));
        OtroProceso otro(ruta, false);
        EXPECT_FALSE(otro.Abierta());
        EXPECT_FALSE(segunda.booConectar(ruta, false, true));
    }
    // exclusiva was not closed by hand, so this also checks that destroying a connection removes
    // the lock file.
    EXPECT_FALSE(fs::exists(lock));
}

// A read-only user alone (the definitions in the application folder) writes nothing beside the
// database; an exclusive user, in this process or another, still turns it away. With a writer
// on the database the reader shares its lock file (the test above).
TEST_F(DepositoApertura, ReadingAloneWritesNothingBesideTheDatabase)
{
    // The listing of the folder is taken before any connection; comparing it later shows any file
    // left beside the database.
    const std::string antes = pruebas::Listado(carpeta.Ruta(""));
    {
        clsInterfazAlmacDAO36 lector, otro;
        ASSERT_TRUE(lector.booConectar(ruta, false, true));
        ASSERT_TRUE(otro.booConectar(ruta, false, true));
        plataforma::Coleccion filas;
        EXPECT_TRUE(lector.booRecuperarDatosSQL("SELECT C FROM T", filas));
        EXPECT_EQ(filas.Count(), 1);
        // A reader in another process gets in as well, and the listing is compared while all three
        // are still reading.
        OtroProceso fuera(ruta, false, true);
        EXPECT_TRUE(fuera.Abierta());
        EXPECT_EQ(pruebas::Listado(carpeta.Ruta("")), antes) << "no lock file while reading";
    }
    // Four passes: the exclusive user here or in another process, against a reader here or in
    // another process.
    for (bool exclusivoFuera : {false, true})
        for (bool lectorFuera : {false, true}) {
            SCOPED_TRACE(std::string(exclusivoFuera ? "exclusive elsewhere" : "exclusive here") +
                         (lectorFuera ? ", reader elsewhere" : ", reader here"));
            // Optional because only half of the passes need the other process, and because it has
            // to be ended in the middle of the pass.
            std::optional<OtroProceso> otroExclusivo;
            clsInterfazAlmacDAO36 exclusiva, lector;
            if (exclusivoFuera) {
                otroExclusivo.emplace(ruta, true);
                ASSERT_TRUE(otroExclusivo->Abierta());
            } else {
                ASSERT_TRUE(exclusiva.booConectar(ruta, true, false));
            }
            // Cleared after the exclusive user is in, so that ExpectCuadroDeApertura counts only
            // the reader's box.
            Grabador().Limpiar();
            if (lectorFuera) {
                OtroProceso otro(ruta, false, true);
                EXPECT_FALSE(otro.Abierta());
            } else {
                EXPECT_FALSE(lector.booConectar(ruta, false, true));
                ExpectCuadroDeApertura();
            }
            // In each pass just one of these two holds the database. Resetting the optional runs
            // the destructor of OtroProceso, which waits for the child, so the reader can connect
            // right after.
            otroExclusivo.reset();
            exclusiva.CerrarBD();
            EXPECT_TRUE(lector.booConectar(ruta, false, true));
        }
    EXPECT_EQ(pruebas::Listado(carpeta.Ruta("")), antes);
}

TEST_F(DepositoApertura, ReadOnlyConnectionCannotWrite)
{
    clsInterfazAlmacDAO36 bd;
    ASSERT_TRUE(bd.booConectar(ruta, false, true));
    std::string antes = prueba::Bytes(ruta);
    EXPECT_FALSE(bd.booEjecutarSQL("INSERT INTO T VALUES (5)", false, false));
    EXPECT_FALSE(bd.booEjecutarSQL("DROP TABLE T", false, false));
    plataforma::Coleccion datos;
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT COUNT(*) FROM T", datos));
    // The result is a collection of rows, each a collection of columns, both counted from 1. The
    // count is "1" because SetUp inserted one row and the refused statements changed nothing.
    EXPECT_EQ(datos.Item(1).Como<plataforma::Coleccion>()->Item(1).CStr(), "1");
    bd.CerrarBD();
    // Compared after closing, so that anything written on the way out would show too.
    EXPECT_EQ(prueba::Bytes(ruta), antes);
}

TEST_F(DepositoApertura, BadFilesFailWithTheOpenBoxAndStayUnchanged)
{
    std::string texto = carpeta.Ruta("texto.mdb");
    {
        std::ofstream f(texto, std::ios::binary);
        f << "Esto no es una base de datos, aunque se llame .mdb\r\n" << std::string(5000, 'x');
    }
    std::string vacio = carpeta.Ruta("vacio.mdb");
    std::ofstream(vacio).close();
    std::string soloLectura = carpeta.Ruta("soloLectura.mdb");
    prueba::CrearBase(soloLectura, "CREATE TABLE T (C INTEGER);");
    ::chmod(soloLectura.c_str(), 0444);
    // This makes ruta the locked case of the list below; the other process holds it until the end
    // of the test.
    OtroProceso otro(ruta, true);
    ASSERT_TRUE(otro.Abierta());

    // The definitions database is opened read-only: that mode must refuse the same files
    // (all but the read-only one).
    for (bool lectura : {false, true})
        for (const std::string& r : {texto, vacio, soloLectura, ruta, carpeta.Ruta("falta.mdb")}) {
            if (lectura && r == soloLectura)
                continue;
            SCOPED_TRACE(r + (lectura ? " (lectura)" : ""));
            Grabador().Limpiar();
            // The bytes are read for each file just before the attempt, so a change is pinned on
            // the file and mode named in the trace.
            std::string antes = prueba::Bytes(r);
            clsInterfazAlmacDAO36 bd;
            EXPECT_FALSE(bd.booConectar(r, false, lectura));
            ExpectCuadroDeApertura();
            EXPECT_EQ(prueba::Bytes(r), antes);
            // After a failed open the object holds no database, and a statement given to it
            // returns false instead of running.
            EXPECT_EQ(bd.Dtb(), nullptr);
            EXPECT_FALSE(bd.booEjecutarSQL("CREATE TABLE Z (A)", false, false));
        }
    // The read-only file opens for reading.
    clsInterfazAlmacDAO36 lector;
    EXPECT_TRUE(lector.booConectar(soloLectura, false, true));
}

// A sink that makes the missing file appear when the box is shown, then answers Retry.
class SumideroQueCrea : public plataforma::SumideroMensajes
{
  public:
    explicit SumideroQueCrea(std::string ruta) : m_ruta(std::move(ruta)) {}
    // The file is created before the answer is returned, so the retry that follows finds it. Each
    // box adds its title, which lets the test count them.
    int MsgBox(const std::string&, int, const std::string& titulo) override
    {
        titulos.push_back(titulo);
        prueba::CrearBase(m_ruta, "CREATE TABLE T (C INTEGER);");
        return plataforma::vbRetry;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string& d) override { return d; }
    std::vector<std::string> titulos;

  private:
    std::string m_ruta;
};

TEST_F(DepositoApertura, RetryAfterTheFileAppearsOpensIt)
{
    std::string falta = carpeta.Ruta("luego.mdb");
    auto sumidero = std::make_shared<SumideroQueCrea>(falta);
    plataforma::EstablecerSumidero(sumidero);
    clsInterfazAlmacDAO36 bd;
    // The result is kept in a variable so that the sink can be removed before anything is checked;
    // the test's own pointer keeps the sink alive for reading titulos.
    bool ok = bd.booConectar(falta, false, false);
    plataforma::EstablecerSumidero(nullptr);
    EXPECT_TRUE(ok);
    // One title only: the open that follows Retry succeeds and asks nothing more.
    EXPECT_EQ(sumidero->titulos, std::vector<std::string>{"Base de Datos"});
    // Silent (exclusive) opens never ask.
    clsInterfazAlmacDAO36 otra;
    EXPECT_FALSE(otra.booConectar(carpeta.Ruta("nunca.mdb"), true, false));
    EXPECT_TRUE(Grabador().Avisos().empty());
}

} // namespace

namespace
{

// A write killed after the engine began to put its pages into the database (a transaction
// larger than its cache): the journal is left to be rolled back by the next connection.
void EscrituraMatada(const std::string& ruta)
{
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        auto db = deposito::BaseDatos::Abrir(ruta, {});
        // The transaction is never confirmed. SIGKILL lets no destructor run, so nothing rolls it
        // back or tidies up in the child.
        db->ComenzarTransaccion();
        db->Ejecutar("DELETE FROM T");
        // 60000 rows of 43 characters are over 2.5 million bytes of text, which pushes pages out
        // to the file before the transaction ends. The keys run from 10 to 60009, without repeats.
        for (int i = 0; i < 60000; ++i) {
            plataforma::Coleccion p;
            p.Add(plataforma::Variant(i + 10));
            db->Ejecutar("INSERT INTO T (C, X) VALUES (?, 'un texto bastante largo para llenar paginas')",
                         &p);
        }
        ::kill(::getpid(), SIGKILL);
    }
    // Waiting here means the child is dead and its locks are gone before the caller looks at the
    // journal.
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
}

} // namespace

TEST_F(DepositoApertura, AReadOnlyOpenRollsBackAnInterruptedWriteOrNamesADatabaseThatCannotBeWritten)
{
    {
        auto db = deposito::BaseDatos::Abrir(ruta, {});
        // EscrituraMatada fills column X, so it has to exist first. T now has two rows, the count
        // expected after the rollback.
        db->EjecutarGuion("ALTER TABLE T ADD COLUMN X TEXT; INSERT INTO T VALUES (2, 'b');");
    }
    EscrituraMatada(ruta);
    // Without a journal left behind the checks below would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(ruta + "-journal"));
    // Exclusive or shared: each reader gets the data as before the write.
    for (bool exclusivo : {false, true}) {
        clsInterfazAlmacDAO36 bd;
        ASSERT_TRUE(bd.booConectar(ruta, exclusivo, true)) << pruebas::Avisos();
        plataforma::Coleccion filas;
        ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT C FROM T ORDER BY C", filas));
        EXPECT_EQ(filas.Count(), 2) << "exclusive " << exclusivo;
        // The journal is gone although the connection was read-only: the open had to write in
        // order to roll back.
        EXPECT_FALSE(std::filesystem::exists(ruta + "-journal"));
        bd.CerrarBD();
        // The shared pass used up the journal, so another interrupted write is needed for the
        // exclusive pass.
        if (!exclusivo)
            EscrituraMatada(ruta);
    }
    // Where no one may write, the reader says why it cannot read.
    EscrituraMatada(ruta);
    // Other users may enter and list the folder but not write in it, so the child below can
    // neither roll back nor remove the journal.
    std::filesystem::permissions(carpeta.Ruta(""), std::filesystem::perms(0755));
    ASSERT_TRUE(std::filesystem::exists(ruta + "-journal"));
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        // The group goes first: once the user is no longer root the process may not change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(9);
        try {
            // The exit code tells the parent what happened: 0 for the expected error and text, 2
            // for another ErrorVB, 3 when the open succeeded, 9 when the user could not be
            // changed.
            deposito::BaseDatos::Abrir(ruta, {false, true});
        } catch (const plataforma::ErrorVB& e) {
            ::_exit(e.Number() == plataforma::errMotorSoloLectura &&
                            e.Description().find("quedó a medio escribir") != std::string::npos
                        ? 0
                        : 2);
        }
        ::_exit(3);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    // Only root can take another user's identity; run by anyone else the child ends with 9 and its
    // result is not checked.
    if (::geteuid() == 0) {
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    }
}

TEST_F(DepositoApertura, ANewDatabaseTakesTheUmasksPermissions)
{
    // The mask belongs to the whole process, so it is put back before any check can end the test.
    // With 002, a file asked for with 0666 comes out as 0664.
    const mode_t antes = ::umask(002);
    deposito::BaseDatos::Crear(carpeta.Ruta("NUEVA.mdb"))->EjecutarGuion("CREATE TABLE T (C);");
    ::umask(antes);
    struct stat info {
    };
    ASSERT_EQ(::stat(carpeta.Ruta("NUEVA.mdb").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0664u);
}

TEST_F(DepositoApertura, AFullDiskIsToldAsAFullDisk)
{
    const std::string lleno = carpeta.Ruta("lleno");
    std::filesystem::create_directories(lleno);
    pruebas::DiscoPequeno disco(lleno, 2u << 20);
    const std::string base = lleno + "/TR917_BDE.mdb";
    // The database is made while there is still room; the disk is filled only afterwards.
    prueba::CrearBase(base, "CREATE TABLE T (X TEXT);");
    disco.Llenar(64 * 1024, base);
    auto db = deposito::BaseDatos::Abrir(base, {});
    std::optional<plataforma::ErrorVB> error = plataforma::Capturar([&] {
        db->ComenzarTransaccion();
        // Each row is 200 random bytes in hexadecimal, 400 characters, so 2000 rows make 800,000.
        // That is less than the 2 MiB asked for disco, so the failure depends on Llenar having
        // used up room before.
        for (int i = 0; i < 2000; ++i)
            db->Ejecutar("INSERT INTO T VALUES (hex(randomblob(200)))");
        db->ConfirmarTransaccion();
    });
    // Called before the assertion, which would leave the test with the transaction still open.
    db->DeshacerTransaccion();
    ASSERT_TRUE(error.has_value()) << "the writes must not fit (" << disco.strModo() << ")";
    EXPECT_EQ(error->Number(), plataforma::errDiscoLleno) << error->Description();
    // rfind from position 0 compares only the beginning, so the description may go on with more
    // detail.
    EXPECT_EQ(error->Description().rfind("No hay espacio suficiente en el disco.", 0), 0u)
        << error->Description();
}
