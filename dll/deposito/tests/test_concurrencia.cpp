// Several processes writing one shared database at once: every write waits its turn for the
// write lock, none is refused after the busy wait, and none is lost.
#include "Temporal.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using deposito::clsInterfazAlmacDAO36;
using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

constexpr int Procesos = 8;
constexpr long Vueltas = 1000;

using Reloj = std::chrono::steady_clock;

// What one writer tells the test when it is done.
struct Informe {
    int rechazos = -1;     // -1: it could not connect
    double peorEspera = 0; // seconds, of its slowest statement
};

// One writer: its own row and the shared row 0, one statement at a time.
Informe Escritor(const std::string& ruta, long id)
{
    Informe r;
    clsInterfazAlmacDAO36 bd;
    // Without waiting for the disk: the test is about locks.
    if (!bd.booConectar(ruta, false, false) || !bd.booEjecutarSQL("PRAGMA synchronous=OFF", false, false))
        return r;
    Coleccion propia, compartida;
    propia.Add(Variant(id));
    compartida.Add(Variant(0L));
    r.rechazos = 0;
    const std::string sumar = "UPDATE CUENTAS SET N = N + 1 WHERE ID = ?";
    for (long i = 0; i < Vueltas; ++i) {
        for (const Coleccion* fila : {&propia, &compartida}) {
            const auto antes = Reloj::now();
            r.rechazos += bd.booEjecutarSQL(sumar, *fila, false, false) ? 0 : 1;
            r.peorEspera =
                std::max(r.peorEspera, std::chrono::duration<double>(Reloj::now() - antes).count());
        }
    }
    return r;
}

TEST(DepositoConcurrencia, EightProcessesUpdatingOneDatabaseWaitTheirTurnAndAreNeitherRefusedNorLost)
{
    // A memory file system when there is one: the test is about locks, not about the disk.
    const char* shm = "/dev/shm";
    std::string plantilla = (std::filesystem::is_directory(shm) ? std::filesystem::path(shm)
                                                                : std::filesystem::temp_directory_path()) /
                            "kvconcXXXXXX";
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    struct Limpieza {
        std::string carpeta;
        ~Limpieza() { std::filesystem::remove_all(carpeta); }
    } limpieza{plantilla};
    const std::string ruta = plantilla + "/TR917_BDE.mdb";
    std::string esquema = "CREATE TABLE CUENTAS (ID INTEGER PRIMARY KEY, N INTEGER NOT NULL);";
    for (int p = 0; p <= Procesos; ++p)
        esquema += "INSERT INTO CUENTAS VALUES (" + std::to_string(p) + ", 0);";
    prueba::CrearBase(ruta, esquema);

    const auto inicio = Reloj::now();
    std::vector<std::pair<pid_t, int>> hijos; // process and the pipe it reports on
    for (long p = 1; p <= Procesos; ++p) {
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Informe r = Escritor(ruta, p);
            (void)!::write(tubo[1], &r, sizeof r);
            ::_exit(0);
        }
        ::close(tubo[1]);
        hijos.emplace_back(pid, tubo[0]);
    }
    std::vector<Informe> informes;
    for (auto [pid, tubo] : hijos) {
        Informe r;
        EXPECT_EQ(::read(tubo, &r, sizeof r), static_cast<ssize_t>(sizeof r));
        ::close(tubo);
        int estado = 0;
        ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
        informes.push_back(r);
    }
    const double total = std::chrono::duration<double>(Reloj::now() - inicio).count();
    for (const auto& r : informes) {
        EXPECT_EQ(r.rechazos, 0);
        // In turn, a statement waits for the few writers ahead of it; a writer that could
        // take the lock again and again would keep one waiting through most of the run.
        EXPECT_LT(r.peorEspera, total / 4) << "de " << total << " s";
    }

    clsInterfazAlmacDAO36 bd;
    ASSERT_TRUE(bd.booConectar(ruta, false, true));
    Coleccion filas;
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT ID, N FROM CUENTAS ORDER BY ID", filas));
    ASSERT_EQ(filas.Count(), Procesos + 1);
    for (long i = 1; i <= filas.Count(); ++i) {
        auto fila = filas.Item(i).Como<Coleccion>();
        EXPECT_EQ(fila->Item(2).CStr(), std::to_string(i == 1 ? Procesos * Vueltas : Vueltas))
            << "fila " << fila->Item(1).CStr();
    }
}

} // namespace
