// Copies of the program as separate processes on one working folder. Each station is this test
// program started again on its hidden station test, which joins the network as the start-up
// does and then takes orders line by line on its standard input: lock a declarant as the
// declarant list does (showing its message when refused), let go, save operations of a
// declarant through the model. Answers are the lines that begin with "@@ ".
#include "main/pruebas/EntornoModelo.h"
#include "main/pruebas/ProcesoPuesto.h"

#include "main/arranque/clsGestorRed.h"
#include "main/modelo/Globales.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using prueba::Retenido;

namespace
{

// Compared with a station's answer as a whole, so it must equal the text the station gets for
// message PAN 19 in language C.
const char* const MensajeBloqueado = "El declarante seleccionado está siendo utilizado por otro usuario.";

// The station's side: what the parent test starts.
class PuestoRed : public prueba::EntornoModelo
{
  protected:
    static void Responder(const std::string& linea) { prueba::ProcesoPuesto::Responder(linea); }
    // The text of the boxes shown since `desde`, joined by " | ".
    static std::string Cajas(size_t desde, size_t* cuantas = nullptr)
    {
        const auto& avisos = plataforma::Grabador().Avisos();
        std::string r;
        // Starting at the mark leaves out boxes from earlier orders. A box titled T with text X
        // becomes "T: X".
        for (size_t i = desde; i < avisos.size(); ++i)
            r += (r.empty() ? "" : " | ") + avisos[i].titulo + ": " + avisos[i].texto;
        // The count is handed back separately because it could not be recovered reliably from the
        // joined text.
        if (cuantas)
            *cuantas = avisos.size() - desde;
        return r;
    }
};

// GoogleTest skips a test with this prefix unless asked to run disabled ones, so an ordinary run
// does not sit waiting for orders. The parent asks for it by name and passes the folder in the
// environment.
TEST_F(PuestoRed, DISABLED_Atiende)
{
    const char* trabajo = std::getenv("KV_RED_TRABAJO");
    ASSERT_NE(trabajo, nullptr);
    auto& g = principal::Global();
    ASSERT_TRUE(g.gobjBDEscritura->booConectar(std::string(trabajo) + "/TR917_BDE.mdb", false, false));
    // Local to the test, so it is destroyed when the loop ends and the function returns. A killed
    // process does not get that far, which is what the kill tests rely on.
    principal::clsGestorRed red({std::string(trabajo) + "/app"});
    std::string usuarios = std::string(trabajo) + "/_Usuarios";
    red.strBD_RED(std::string(trabajo) + "/KV91703RED.MDB");
    // The shared access is requested just when the user was set up. Either failure still sends one
    // line, so a parent waiting for the greeting gets an answer.
    if (!red.booInicializar(usuarios) || !red.booConectarAccesoCompartido()) {
        Responder("RECHAZADO El programa está bloqueado por otro usuario.");
        return;
    }
    // The greeting carries the user file name, for example "LISTO Usuario_0001.TXT", and tells the
    // parent that the station has joined.
    Responder("LISTO " + red.strUsuario());
    std::string linea;
    // End of input closes the loop as well as FIN does, so a station whose input is closed does
    // not linger.
    while (std::getline(std::cin, linea)) {
        std::istringstream orden(linea);
        std::string verbo, nif;
        long n = 0;
        // Absent words leave the defaults: "DESBLOQUEAR" alone gives an empty nif and n = 0.
        orden >> verbo >> nif >> n;
        // Marked before the order runs, so that the answer quotes the boxes of this order alone.
        const size_t desde = plataforma::Grabador().Avisos().size();
        // On refusal the box goes up before returning, since the callers build their answer from
        // what the recorder holds.
        auto bloquear = [&] {
            if (red.booBloquear("DECLARANTE", nif))
                return true;
            plataforma::MsgBox(principal::strObtenerMensaje("PAN", 19, "C"), plataforma::vbInformation,
                               "Declarantes");
            return false;
        };
        if (verbo == "BLOQUEAR") {
            // The condition is evaluated before the chosen branch, so Cajas already sees the box
            // that bloquear put up.
            Responder(bloquear() ? "SI" : "NO " + Cajas(desde));
        } else if (verbo == "DESBLOQUEAR") {
            // The order names no declarant and the value passed is empty; the one the station
            // holds is let go, as the lock test checks from the second station.
            red.Desbloquear("DECLARANTE", "");
            Responder("OK");
        } else if (verbo == "EXCLUSIVO") {
            // What import, backup and restore ask first; granted, the shared use comes back after.
            if (red.booConectarAccesoExclusivo()) {
                // Shared use is requested again at once because the station goes on taking orders.
                // A grant that cannot be turned back into shared use has an answer of its own.
                Responder(red.booConectarAccesoCompartido() ? "CONCEDIDO" : "CONCEDIDO SIN VOLVER");
            } else {
                Responder("DENEGADO");
            }
        } else if (verbo == "GUARDAR") {
            // The lock is kept after the saves, until another order or the end of the station. The
            // test with a ninth station depends on that.
            if (!bloquear()) {
                Responder("NO " + Cajas(desde));
                // A refused save sends this one answer, with no EMPEZADO or GUARDADO after it.
                continue;
            }
            GuardarDeclarante(nif, "DECLARANTE " + nif);
            plataforma::Coleccion declaracion = GuardarDeclaracion(nif, 2004, "1T");
            // Sent once the declarant and the declaration are stored, so whatever the parent does
            // on reading it falls on the operations.
            Responder("EMPEZADO");
            // A second mark, later than `desde`: boxes from storing the declarant or the
            // declaration stay out of the count that is compared with the failures.
            const size_t inicio = plataforma::Grabador().Avisos().size();
            long hechas = 0, fallos = 0;
            for (long i = 0; i < n; ++i) {
                // The number differs on each pass, from FR100000 on; with n = 60 the last is
                // FR100059. No two operations of a station share it.
                const bool ok = GuardarOperacion(
                    declaracion, Operacion("FR", "FR" + std::to_string(100000 + i), "E", "CLIENTE", "1,25"));
                (ok ? hechas : fallos)++;
            }
            size_t cajas = 0;
            const std::string textos = Cajas(inicio, &cajas);
            // The three counts go before the texts, which contain blanks, so that the reader can
            // take numbers first and then the rest of the line. 58 saved and 2 refused with a box
            // each starts "GUARDADO 58 2 2 ".
            Responder("GUARDADO " + std::to_string(hechas) + " " + std::to_string(fallos) + " " +
                      std::to_string(cajas) + " " + textos);
        } else if (verbo == "FIN") {
            break;
        }
    }
}

// The parent's side: one station process.
class Estacion : public prueba::ProcesoPuesto
{
  public:
    // The test name must match the station test above, and the variable the one it reads; a change
    // to either has to be made on both sides.
    explicit Estacion(const std::string& trabajo)
        : ProcesoPuesto("PuestoRed.DISABLED_Atiende", {{"KV_RED_TRABAJO", trabajo}})
    {
    }
};

// Each test gets a temporary folder of its own with a fresh copy of the data database, so locks,
// user files and rows start from nothing. The stations do the work, and the tests judge it by
// their answers, by the user files and by querying the databases from outside.
class RedProcesos : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fs::create_directories(trabajo + "/app");
        // Copied under the name the station opens, before any station is started.
        fs::copy_file(prueba::Aplicacion + "/BDV.mdb", trabajo + "/TR917_BDE.mdb");
    }
    // Queries run in a separate sqlite3 process, which waits up to ten seconds for a busy database
    // rather than failing at once. The output keeps its final newline and separates columns with a
    // bar, so expected values look like "0\n".
    std::string Sqlite(const std::string& ruta, const std::string& consulta)
    {
        auto s = pruebas::Ejecutar("sqlite3", {"-batch", "-cmd", ".timeout 10000", ruta, consulta});
        EXPECT_TRUE(s.ok()) << s.errores;
        return s.salida;
    }

    // Starts the stations, one after the other, and gives each the save of its own declarant.
    std::vector<std::unique_ptr<Estacion>> Guardar(int estaciones, long operaciones, const std::string& letra)
    {
        std::vector<std::unique_ptr<Estacion>> e;
        for (int i = 0; i < estaciones; ++i) {
            e.push_back(std::make_unique<Estacion>(trabajo));
            // Reading the greeting before starting the next station makes them join in turn. The
            // search at position 0 is a test for the beginning of the answer.
            EXPECT_EQ(e.back()->Respuesta().rfind("LISTO Usuario_", 0), 0u);
        }
        // Orders go out in a second loop, after the last station has joined, so that the saves
        // overlap.
        for (int i = 0; i < estaciones; ++i)
            e[i]->Enviar("GUARDAR " + Nif(i, letra) + " " + std::to_string(operaciones));
        return e;
    }
    // Distinct per station: station 3 with letter B gets 10000003B. The letter is taken as given,
    // not worked out from the digits.
    static std::string Nif(int i, const std::string& letra) { return std::to_string(10000000 + i) + letra; }
    // What a station reports at the end of its saves.
    struct Guardado {
        // Starting at -1 keeps an empty answer from passing for a report of zero saves and zero
        // failures.
        long hechas = -1, fallos = -1, cajas = -1;
        std::string textos;
    };
    static Guardado Leer(Estacion& e)
    {
        // The wait is given explicitly because this line comes after the whole run of saves.
        std::istringstream r(e.Respuesta(120000));
        std::string palabra;
        Guardado g;
        r >> palabra >> g.hechas >> g.fallos >> g.cajas;
        // Takes the remainder with its blanks; it is empty of boxes when nothing failed.
        std::getline(r, g.textos);
        EXPECT_EQ(palabra, "GUARDADO");
        return g;
    }

    // Must stay declared before `trabajo`, whose initial value is a path inside it.
    pruebas::CarpetaTemporal carpeta{"kvredproc"};
    std::string trabajo = carpeta.Ruta("trabajo");
};

} // namespace

TEST_F(RedProcesos, ADeclarantLockIsRefusedToTheSecondStationAndFreedWhenTheFirstLetsGoOrIsKilled)
{
    Estacion a(trabajo);
    ASSERT_EQ(a.Respuesta(), "LISTO Usuario_0001.TXT");
    Estacion b(trabajo);
    ASSERT_EQ(b.Respuesta(), "LISTO Usuario_0002.TXT");

    EXPECT_EQ(a.Orden("BLOQUEAR 12345678Z"), "SI");
    // The whole answer is compared, so title, text and the fact that a single box was shown are
    // checked together.
    EXPECT_EQ(b.Orden("BLOQUEAR 12345678Z"), std::string("NO Declarantes: ") + MensajeBloqueado);
    EXPECT_EQ(a.Orden("DESBLOQUEAR"), "OK");
    // The same declarant now goes the other way round, showing that letting go really freed it and
    // that the second station's lock binds the first.
    EXPECT_EQ(b.Orden("BLOQUEAR 12345678Z"), "SI");
    EXPECT_EQ(a.Orden("BLOQUEAR 12345678Z"), std::string("NO Declarantes: ") + MensajeBloqueado);
    EXPECT_EQ(b.Orden("DESBLOQUEAR"), "OK");

    EXPECT_EQ(a.Orden("BLOQUEAR B2345678Z"), "SI");
    EXPECT_EQ(b.Orden("BLOQUEAR B2345678Z"), std::string("NO Declarantes: ") + MensajeBloqueado);
    a.Matar();
    EXPECT_TRUE(fs::exists(trabajo + "/_Usuarios/Usuario_0001.TXT")) << "a killed station cleans nothing";
    // The file outlives the process but its hold does not. Both checks must come before the next
    // request, which removes the file.
    EXPECT_FALSE(Retenido(trabajo + "/_Usuarios/Usuario_0001.TXT"));
    // Asking for the lock is what clears up after the dead station: it is granted although the
    // first station did not let go, and the leftover file disappears.
    EXPECT_EQ(b.Orden("BLOQUEAR B2345678Z"), "SI");
    EXPECT_FALSE(fs::exists(trabajo + "/_Usuarios/Usuario_0001.TXT"));
    // One row, now under the second user: the dead station's row is gone, not merely ignored.
    EXPECT_EQ(Sqlite(trabajo + "/KV91703RED.MDB", "SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS"),
              "DECLARANTE|B2345678Z|Usuario_0002.TXT\n");

    // A station killed while it holds a lock; the next one takes its number and its rows go.
    Estacion c(trabajo);
    // Number 1 is given out again because its file went with the clean-up above, while the second
    // station still holds number 2.
    ASSERT_EQ(c.Respuesta(), "LISTO Usuario_0001.TXT");
    EXPECT_EQ(c.Orden("BLOQUEAR X1234567L"), "SI");
    c.Matar();
    Estacion d(trabajo);
    ASSERT_EQ(d.Respuesta(), "LISTO Usuario_0001.TXT");
    // Without the removal of the old row, the new station would own a lock on X1234567L it did not
    // ask for, since the rows carry just the user name.
    EXPECT_EQ(Sqlite(trabajo + "/KV91703RED.MDB", "SELECT USUARIO FROM BLOQUEOS ORDER BY 1"),
              "Usuario_0002.TXT\n");
    EXPECT_TRUE(b.Terminar());
    EXPECT_TRUE(d.Terminar());
    // An orderly end takes the station's rows and its user file with it, in contrast to a kill.
    EXPECT_EQ(Sqlite(trabajo + "/KV91703RED.MDB", "SELECT count(*) FROM BLOQUEOS"), "0\n");
    EXPECT_TRUE(fs::is_empty(trabajo + "/_Usuarios"));
}

TEST_F(RedProcesos, ARefusedExclusiveRequestLeavesTheStationsLocksAndTheOtherStationIsStillRefused)
{
    Estacion a(trabajo);
    ASSERT_EQ(a.Respuesta(), "LISTO Usuario_0001.TXT");
    Estacion b(trabajo);
    ASSERT_EQ(b.Respuesta(), "LISTO Usuario_0002.TXT");
    EXPECT_EQ(a.Orden("BLOQUEAR 12345678Z"), "SI");
    // Refused twice while the other station runs: the open declarant stays the first's.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(a.Orden("EXCLUSIVO"), "DENEGADO");
        // The second station's refusal shows that the first one's row survived the denied request.
        EXPECT_EQ(b.Orden("BLOQUEAR 12345678Z"), std::string("NO Declarantes: ") + MensajeBloqueado)
            << "refusal " << vez;
        // Asking again for a declarant one already holds is granted, so the answer is SI and not a
        // refusal.
        EXPECT_EQ(a.Orden("BLOQUEAR 12345678Z"), "SI") << "the first still holds its own lock";
    }
    // The rule holds from the other side too: a station without locks is denied while another one
    // is running.
    EXPECT_EQ(b.Orden("EXCLUSIVO"), "DENEGADO");
    EXPECT_EQ(a.Orden("BLOQUEAR B2345678Z"), "SI");
    EXPECT_EQ(b.Orden("BLOQUEAR B2345678Z"), std::string("NO Declarantes: ") + MensajeBloqueado);
    // Alone, the station is granted it; its locks went with the request, as the callers close
    // their lists first.
    ASSERT_TRUE(b.Terminar());
    EXPECT_EQ(a.Orden("EXCLUSIVO"), "CONCEDIDO");
    Estacion c(trabajo);
    ASSERT_EQ(c.Respuesta().rfind("LISTO Usuario_", 0), 0u);
    // Granted although the first station had locked this declarant and is still running, so its
    // locks did go with the exclusive request.
    EXPECT_EQ(c.Orden("BLOQUEAR 12345678Z"), "SI");
}

TEST_F(RedProcesos, StationsStartingAtOnceHoldTheLowestNumbersAndOneOfThemGetsAContestedLock)
{
    constexpr int Estaciones = 6;
    std::vector<std::unique_ptr<Estacion>> e;
    // The greetings are not read here, so the stations start without waiting for each other and
    // compete for the numbers.
    for (int i = 0; i < Estaciones; ++i)
        e.push_back(std::make_unique<Estacion>(trabajo));
    // Which station gets which number is left open. A set also exposes a number given twice, as it
    // would then hold fewer than six entries.
    std::set<std::string> usuarios;
    for (auto& s : e)
        usuarios.insert(s->Respuesta());
    std::set<std::string> esperados;
    // The three zeros are fixed text, so this form of the name is right up to station 9.
    for (int i = 1; i <= Estaciones; ++i)
        esperados.insert("LISTO Usuario_000" + std::to_string(i) + ".TXT");
    EXPECT_EQ(usuarios, esperados);
    // Sent to the whole group before any answer is read, so that the requests really meet.
    for (auto& s : e)
        s->Enviar("BLOQUEAR 12345678Z");
    int concedidos = 0, negados = 0;
    for (auto& s : e) {
        const std::string r = s->Respuesta();
        concedidos += r == "SI" ? 1 : 0;
        // Counted apart from the grants: an answer of a third kind adds to neither count, and the
        // totals 1 and 5 would not be reached.
        negados += r == std::string("NO Declarantes: ") + MensajeBloqueado ? 1 : 0;
    }
    EXPECT_EQ(concedidos, 1);
    EXPECT_EQ(negados, Estaciones - 1);
    EXPECT_EQ(Sqlite(trabajo + "/KV91703RED.MDB", "SELECT count(*) FROM BLOQUEOS"), "1\n");
}

TEST_F(RedProcesos, EightStationsSavingOperationsOfTheirOwnDeclarantsAtOnceLoseNoSave)
{
    constexpr int Estaciones = 8;
    constexpr long Operaciones = 60;
    // On return the eight stations have joined and have their orders, so they save side by side
    // while the loop below reads them one by one.
    auto e = Guardar(Estaciones, Operaciones, "A");
    long total = 0, rechazos = 0;
    for (int i = 0; i < Estaciones; ++i) {
        ASSERT_EQ(e[i]->Respuesta(), "EMPEZADO");
        const Guardado g = Leer(*e[i]);
        // Refusals under load are accepted, but an operation must be counted as one or the other:
        // 58 saved leaves 2 refused.
        EXPECT_EQ(g.hechas + g.fallos, Operaciones);
        EXPECT_EQ(g.cajas, g.fallos) << "every refusal is reported";
        EXPECT_GT(g.hechas, 0);
        // The rows stored for the declarant must equal the successes reported, so a save that was
        // lost or was stored despite a refusal shows up here.
        EXPECT_EQ(Sqlite(trabajo + "/TR917_BDE.mdb",
                         "SELECT count(*) FROM OPERACIONES WHERE NIF_DECL = '" + Nif(i, "A") + "'"),
                  std::to_string(g.hechas) + "\n")
            << "station " << i;
        total += g.hechas;
        rechazos += g.fallos;
    }
    std::cout << "saved " << total << ", refused " << rechazos << "\n";
    // A ninth station asking for a declarant being saved is refused with the message.
    Estacion otra(trabajo);
    // Number 9 proves that the eight are still running and holding their user files, and therefore
    // their declarants.
    ASSERT_EQ(otra.Respuesta(), "LISTO Usuario_0009.TXT");
    EXPECT_EQ(otra.Orden("GUARDAR " + Nif(0, "A") + " 1"),
              std::string("NO Declarantes: ") + MensajeBloqueado);
    for (auto& s : e)
        EXPECT_TRUE(s->Terminar());
    // The total without a filter also catches rows stored under some other declarant.
    EXPECT_EQ(Sqlite(trabajo + "/TR917_BDE.mdb", "SELECT count(*) FROM OPERACIONES"),
              std::to_string(total) + "\n");
    EXPECT_EQ(Sqlite(trabajo + "/TR917_BDE.mdb", "PRAGMA integrity_check"), "ok\n");
}

TEST_F(RedProcesos, AWorkingFolderThatVanishesMidSaveFailsTheLaterSavesWithAMessageAndStoresNothingWrongly)
{
    constexpr int Estaciones = 4;
    // Enough operations for the saves to be still under way when the folder moves.
    constexpr long Operaciones = 1000;
    auto e = Guardar(Estaciones, Operaciones, "B");
    // Wait for the group, so that no station loses the folder while storing its declarant or
    // declaration.
    for (auto& s : e)
        ASSERT_EQ(s->Respuesta(), "EMPEZADO");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The share goes away: the stations' paths lead nowhere, their open files stay open.
    const std::string fuera = carpeta.Ruta("desaparecida");
    // Renaming keeps the contents for the checks at the end, and files already open remain usable,
    // while opening by the old path fails.
    fs::rename(trabajo, fuera);
    std::vector<long> hechas;
    long fallidas = 0;
    for (int i = 0; i < Estaciones; ++i) {
        const Guardado g = Leer(*e[i]);
        EXPECT_EQ(g.hechas + g.fallos, Operaciones);
        EXPECT_EQ(g.cajas, g.fallos) << "every failed save is reported";
        // A station may have finished before the move, so the text is looked for just where
        // something failed.
        if (g.fallos > 0) {
            EXPECT_NE(g.textos.find("Error de grabación en Base de Datos"), std::string::npos)
                << g.textos.substr(0, 400);
        }
        hechas.push_back(g.hechas);
        fallidas += g.fallos;
    }
    // Guards the test itself: had the saves ended before the move, the other checks would prove
    // nothing about it.
    EXPECT_GT(fallidas, 0) << "the folder went away before the saves ended";
    // The program keeps running: a lock is refused, not crashed on.
    EXPECT_EQ(e[0]->Orden("BLOQUEAR 99999999R").rfind("NO ", 0), 0u);
    for (auto& s : e)
        EXPECT_TRUE(s->Terminar());
    // What was reported saved is there, whole; nothing else.
    EXPECT_EQ(Sqlite(fuera + "/TR917_BDE.mdb", "PRAGMA integrity_check"), "ok\n");
    // Read from the new place, after the stations have ended. A station that reported 37 saved and
    // 963 failed must have exactly 37 rows.
    for (int i = 0; i < Estaciones; ++i)
        EXPECT_EQ(Sqlite(fuera + "/TR917_BDE.mdb",
                         "SELECT count(*) FROM OPERACIONES WHERE NIF_DECL = '" + Nif(i, "B") + "'"),
                  std::to_string(hechas[i]) + "\n")
            << "station " << i;
    // Puts the folder back where the fixture's path expects it.
    fs::rename(fuera, trabajo);
}

namespace
{

// The main program itself, started as a user starts it, on a data folder of the test's.
class Programa
{
  public:
    // The environment is a copy of the current one with a few entries replaced, and must be set
    // before the start. Qt's offscreen platform spares the need for a display. A started process
    // has not necessarily joined the network, which is why the tests go on to poll for its files.
    explicit Programa(const std::string& datos)
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("KTB_DATOS", QString::fromStdString(datos));
        // No previous edition's installation of the machine's is offered to these runs.
        env.insert("KTB_WINDIR", QString::fromStdString(datos + "/win"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KV_HEADLESS", "1");
        m_p.setProcessEnvironment(env);
        m_p.start(QString::fromStdString(prueba::Aplicacion + "/TR917_2003"), {});
        EXPECT_TRUE(m_p.waitForStarted(10000));
    }
    // A fatal assertion leaves the test early; ending the process here keeps it from running on in
    // that case too.
    ~Programa() { Matar(); }
    // A kill gives the program no chance to tidy up, as the takeover test needs. Waiting for the
    // end lets the caller check the user file straight away, and a second call finds nothing
    // running.
    void Matar()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    // Waits for the end of a start that must fail; its status and what it reported.
    std::pair<int, std::string> Fin()
    {
        // Reading the error output empties it, so a start is meant to be asked for its result
        // once.
        EXPECT_TRUE(m_p.waitForFinished(30000));
        return {m_p.exitCode(), m_p.readAllStandardError().toStdString()};
    }
    bool Corre() const { return m_p.state() == QProcess::Running; }

  private:
    QProcess m_p;
};

class RedPrograma : public RedProcesos
{
  protected:
    // Polls until the condition holds or the wait runs out.
    template <class F> static bool Esperar(F&& condicion, int esperaMs = 30000)
    {
        // A steady clock, so a change of the system time neither shortens nor stretches the wait.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
        // The condition is tried before the time is looked at, so it is evaluated at least once
        // even with a wait of zero.
        while (!condicion()) {
            if (std::chrono::steady_clock::now() >= limite)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    std::string Slot(int n) const
    {
        char nombre[40];
        // Padded to four digits: 1 gives "/_Usuarios/Usuario_0001.TXT", 27 characters, well within
        // the buffer.
        std::snprintf(nombre, sizeof nombre, "/_Usuarios/Usuario_%04d.TXT", n);
        return trabajo + nombre;
    }
};

} // namespace

TEST_F(RedPrograma, TwoMainProgramsOnOneDataFolderHoldTwoSlotsAndAKilledOnesSlotAndLocksAreTakenOver)
{
    Programa a(trabajo);
    // The second program starts after this, so which of them is user 1 is settled.
    ASSERT_TRUE(Esperar([&] { return Retenido(Slot(1)); })) << "the first program joins as user 1";
    Programa b(trabajo);
    ASSERT_TRUE(Esperar([&] { return Retenido(Slot(2)); })) << "the second program joins as user 2";
    // The lock table has to exist before a row can be put into it from outside.
    ASSERT_TRUE(Esperar([&] { return fs::exists(trabajo + "/KV91703RED.MDB"); }));
    // A lock of the first program's user, as its declarant list would leave it.
    Sqlite(trabajo + "/KV91703RED.MDB",
           "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', '12345678Z', 'Usuario_0001.TXT')");
    a.Matar();
    EXPECT_FALSE(Retenido(Slot(1)));
    Programa c(trabajo);
    ASSERT_TRUE(Esperar([&] { return Retenido(Slot(1)); })) << "the third program takes the freed number";
    // Polled, because a held user file does not yet prove that the old rows have been removed.
    EXPECT_TRUE(Esperar([&] {
        return Sqlite(trabajo + "/KV91703RED.MDB", "SELECT count(*) FROM BLOQUEOS") == "0\n";
    })) << "the rows of the killed program's user go when its number is taken";
    // The program that was running all along must be undisturbed by the takeover.
    EXPECT_TRUE(b.Corre());
    EXPECT_TRUE(c.Corre());
}

TEST_F(RedPrograma, ADamagedLockDatabaseStopsTheStartWithTheRefusalAndIsLeftAsItWas)
{
    std::ofstream(trabajo + "/TR917_2003.INI")
        << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
    // A real SQLite header has a zero byte after the 3; the comma there makes this no database.
    std::ofstream(trabajo + "/KV91703RED.MDB", std::ios::binary) << "SQLite format 3, roto";
    // Taken before the start, so that the comparison at the end shows whether the program rewrote
    // or replaced the file.
    const std::string antes = pruebas::Md5sum(trabajo + "/KV91703RED.MDB");
    Programa p(trabajo);
    // Waits for the program to end by itself; the checks on files below need it to be gone.
    const auto [estado, errores] = p.Fin();
    EXPECT_NE(estado, 0);
    EXPECT_NE(errores.find("El programa está bloqueado por otro usuario."), std::string::npos) << errores;
    EXPECT_NE(errores.find("No se pudo iniciar correctamente la carga de la aplicación"), std::string::npos)
        << errores;
    EXPECT_EQ(pruebas::Md5sum(trabajo + "/KV91703RED.MDB"), antes);
    EXPECT_TRUE(fs::is_empty(trabajo + "/_Usuarios")) << "the slot is let go";
}

TEST_F(RedPrograma, NetworkManagementSwitchedOffInTheSettingsFileLetsTheProgramRunWithoutSlotsOrLocks)
{
    // Compared with the settings of the previous test, the added section is what switches the
    // network step off.
    std::ofstream(trabajo + "/TR917_2003.INI") << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion="
                                                  "LOCAL\r\n[Configuracion Red]\r\nHabilitado=NO\r\n";
    Programa p(trabajo);
    // The data database is opened after the network step: its lock file says the start got there.
    ASSERT_TRUE(Esperar([&] { return fs::exists(trabajo + "/TR917_BDE.ldb"); }));
    // A little more time, so that a program which got this far and then gave up would be noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(p.Corre());
    EXPECT_FALSE(fs::exists(trabajo + "/KV91703RED.MDB"));
    // Asking this of a path that does not exist throws, so the folder must be there and hold no
    // user file.
    EXPECT_TRUE(fs::is_empty(trabajo + "/_Usuarios"));
}
