// A restore killed at each of its steps in turn (SIGKILL, no clean-up of any kind) leaves the
// database either as it was or as the archive holds it, whole: the swap is one rename after
// everything is read; the work files it leaves are known as abandoned by the next start. A
// backup killed at each of its steps leaves the database untouched and the old archive or a
// whole new one.
#include "dll/respaldo/tests/Ayuda.h"
#include "plataforma/TemporalesPropios.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

class Interrupcion : public pruebas::ConCarpeta
{
  protected:
    // The integrity check as the sqlite3 shell makes it.
    static std::string Integridad(const std::string& base)
    {
        return pruebas::Ejecutar("sqlite3", {base, "PRAGMA integrity_check"}).salida;
    }
};

TEST_F(Interrupcion, KilledRestoreLeavesTheOldOrTheNewDatabaseWhole)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    fs::create_directories(Ruta("trabajo"));
    const std::string base = Ruta("trabajo/TR917_BDE.mdb");
    prueba::CrearBase(base, 4000, "N", 48);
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
    prueba::CrearBase(base, 4000, "V");
    const std::string vieja = pruebas::Leer(base);

    // Every step of one whole restore, as the manager reports them.
    std::vector<std::string> pasos;
    {
        auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
        g->fnPaso([&](const char* p) { pasos.emplace_back(p); });
        bool cancelado = false;
        ASSERT_TRUE(g->booRestaurar(cancelado)) << prueba::Avisos();
    }
    const auto sustituido = std::find(pasos.begin(), pasos.end(), "sustituido");
    ASSERT_NE(sustituido, pasos.end());
    ASSERT_GT(std::count(pasos.begin(), pasos.end(), "bloque"), 2) << "the archive is read in several pieces";
    ASSERT_GT(std::count(pasos.begin(), pasos.end(), "expandiendo"), 2)
        << "and expanded in several stretches";
    ASSERT_GE(pasos.size(), 30u);
    const size_t swap = static_cast<size_t>(sustituido - pasos.begin());
    // A kill -9 at each step in turn: the moments do not depend on the machine's speed.
    int viejas = 0, nuevas = 0;
    for (size_t k = 0; k < pasos.size(); ++k) {
        pruebas::Escribir(base, vieja);
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
            size_t n = 0;
            g->fnPaso([&](const char*) {
                if (n++ == k)
                    ::kill(::getpid(), SIGKILL);
            });
            bool cancelado = false;
            ::_exit(g->booRestaurar(cancelado) ? 0 : 1);
        }
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "step " << k << ": " << pasos[k];
        const std::string ahora = pruebas::Leer(base);
        const bool esVieja = ahora == vieja, esNueva = ahora == nueva;
        EXPECT_TRUE(esVieja || esNueva)
            << "step " << k << " (" << pasos[k] << "): " << ahora.size() << " bytes";
        EXPECT_EQ(esNueva, k >= swap) << "step " << k << ": " << pasos[k];
        EXPECT_EQ(Integridad(base), "ok\n") << "step " << k;
        viejas += esVieja;
        nuevas += esNueva;
    }
    std::cout << pasos.size() << " kills: " << viejas << " left the old database, " << nuevas
              << " the new one\n";
    EXPECT_GT(viejas, 0);
    EXPECT_GT(nuevas, 0);

    // The killed runs left their work files beside the database; no live run owns them, so
    // the next start may remove them all (a fresh one is spared for a moment: made older).
    std::vector<std::string> dejados;
    for (const auto& e : fs::directory_iterator(Ruta("trabajo")))
        if (e.path().filename().string().rfind("KTB", 0) == 0) {
            dejados.push_back(e.path().filename().string());
            fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::minutes(1));
        }
    EXPECT_FALSE(dejados.empty());
    auto borrados = plataforma::TemporalesPropios::BorrarAbandonados(Ruta("trabajo"), "KTB");
    std::sort(dejados.begin(), dejados.end());
    std::sort(borrados.begin(), borrados.end());
    EXPECT_EQ(borrados, dejados);
}

TEST_F(Interrupcion, AKilledBackupLeavesTheDatabaseAndEitherTheOldArchiveOrAWholeNewOne)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    fs::create_directories(Ruta("trabajo"));
    const std::string base = Ruta("trabajo/TR917_BDE.mdb");
    prueba::CrearBase(base, 4000, "V");
    auto dialogos = std::make_shared<prueba::DialogosPrueba>();
    dialogos->nueva = dialogos->existente = Ruta("copia.KTB");
    auto salvar = [&](const prueba::Paso& paso) {
        auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
        g->fnPaso(paso);
        std::string fichero;
        bool cancelado = false;
        return g->booSalvar(fichero, cancelado);
    };
    ASSERT_TRUE(salvar(nullptr)) << prueba::Avisos();
    const std::string archivoViejo = pruebas::Leer(Ruta("copia.KTB"));
    fs::remove(base);
    prueba::CrearBase(base, 3000, "N", 48);
    const std::string datos = pruebas::Leer(base);
    std::vector<std::string> pasos;
    {
        // The steps of a whole backup, learnt on a scratch copy of the folder.
        fs::copy(Ruta("trabajo"), Ruta("ensayo"));
        auto g = prueba::Gestor(Ruta("ensayo"), dialogos);
        g->fnPaso([&](const char* p) { pasos.emplace_back(p); });
        auto d = std::make_shared<prueba::DialogosPrueba>();
        d->nueva = Ruta("ensayo.KTB");
        g->Dialogos(d);
        std::string fichero;
        bool cancelado = false;
        ASSERT_TRUE(g->booSalvar(fichero, cancelado)) << prueba::Avisos();
    }
    ASSERT_NE(std::find(pasos.begin(), pasos.end(), "archivo"), pasos.end());
    ASSERT_GT(std::count(pasos.begin(), pasos.end(), "escrito"), 2)
        << "the archive is written in several pieces";
    ASSERT_GE(pasos.size(), 30u);
    int viejos = 0, nuevos = 0;
    for (size_t k = 0; k < pasos.size(); ++k) {
        pruebas::Escribir(Ruta("copia.KTB"), archivoViejo);
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            size_t n = 0;
            ::_exit(salvar([&](const char*) {
                if (n++ == k)
                    ::kill(::getpid(), SIGKILL);
            })
                        ? 0
                        : 1);
        }
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        ASSERT_TRUE(WIFSIGNALED(estado)) << "step " << k << ": " << pasos[k];
        EXPECT_TRUE(pruebas::Leer(base) == datos) << "a backup only reads the database";
        EXPECT_EQ(Integridad(base), "ok\n") << "step " << k;
        const std::string archivo = pruebas::Leer(Ruta("copia.KTB"));
        if (archivo == archivoViejo) {
            ++viejos;
            continue;
        }
        // Not the old one: then a whole archive, which restores the database's bytes.
        ++nuevos;
        const std::string otra = Ruta("restaurada" + std::to_string(k));
        fs::create_directories(otra);
        auto g = prueba::Gestor(otra, dialogos);
        bool cancelado = false;
        ASSERT_TRUE(g->booRestaurar(cancelado)) << "step " << k << ": " << pasos[k] << prueba::Avisos();
        EXPECT_TRUE(pruebas::Leer(otra + "/TR917_BDE.mdb") == datos) << "step " << k;
        fs::remove_all(otra);
    }
    std::cout << pasos.size() << " kills: " << viejos << " left the old archive, " << nuevos
              << " a new one\n";
    EXPECT_GT(viejos, 0);
    EXPECT_GT(nuevos, 0);
}

} // namespace
