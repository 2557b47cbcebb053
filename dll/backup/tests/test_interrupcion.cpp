// A restore killed at any moment (SIGKILL, no clean-up of any kind) leaves the database either
// as it was or as the archive holds it, whole: the swap is one rename after everything is read.
#include "dll/backup/tests/Ayuda.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace
{

class Interrupcion : public pruebas::ConCarpeta
{
};

TEST_F(Interrupcion, KilledRestoreLeavesTheOldOrTheNewDatabaseWhole)
{
    fs::create_directories(Ruta("trabajo"));
    const std::string base = Ruta("trabajo/TR917_BDE.mdb");
    prueba::CrearBase(base, 120000, "N");
    auto dialogos = std::make_shared<prueba::DialogosPrueba>();
    dialogos->nueva = dialogos->existente = Ruta("copia.KTB");
    {
        auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
        std::string fichero;
        bool cancelado = false;
        ASSERT_TRUE(g->booSalvar(fichero, cancelado)) << prueba::Avisos();
    }
    const std::string nueva = pruebas::Leer(base);
    fs::remove(base);
    prueba::CrearBase(base, 40000, "V");
    const std::string vieja = pruebas::Leer(base);

    // How long a whole restore takes, to spread the kills over it.
    const auto t0 = std::chrono::steady_clock::now();
    {
        auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
        bool cancelado = false;
        ASSERT_TRUE(g->booRestaurar(cancelado)) << prueba::Avisos();
    }
    const auto duracion =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    int viejas = 0, nuevas = 0;
    // Kills spread over the restore, later and later until both outcomes were seen (a loaded
    // machine runs the child slower than the timed run).
    for (int i = 0; i < 48 && (i < 16 || viejas == 0 || nuevas == 0); ++i) {
        pruebas::Escribir(base, vieja);
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
            bool cancelado = false;
            ::_exit(g->booRestaurar(cancelado) ? 0 : 1);
        }
        std::this_thread::sleep_for(duracion * (i + 1) / 12);
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        const std::string ahora = pruebas::Leer(base);
        const bool esVieja = ahora == vieja, esNueva = ahora == nueva;
        EXPECT_TRUE(esVieja || esNueva) << "kill " << i << ": " << ahora.size() << " bytes";
        viejas += esVieja;
        nuevas += esNueva;
    }
    // The kills fell on both sides of the swap.
    EXPECT_GT(viejas, 0);
    EXPECT_GT(nuevas, 0);
}

} // namespace
