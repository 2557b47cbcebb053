// The main of every test program. Before any test runs, every folder the programs use (data,
// settings, temporary) points at a scratch folder of this process, so that no test, nor any
// program a test starts, reads or writes the user's own settings and data; the folder goes
// when the process ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{

std::string g_raiz;
pid_t g_duena = 0;

void BorrarRaiz()
{
    // A forked child that exits leaves the folder to the process that made it.
    if (g_raiz.empty() || ::getpid() != g_duena)
        return;
    std::error_code ec;
    std::filesystem::remove_all(g_raiz, ec);
}

bool Aislar()
{
    // A test program that a test started again (a second station, a process to kill) takes
    // the folders its parent gave it.
    if (const char* heredado = std::getenv("KV_PRUEBA_AISLADA"); heredado && *heredado)
        return true;
    const char* tmp = std::getenv("TMPDIR");
    std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/kv-prueba-XXXXXX";
    if (!::mkdtemp(plantilla.data()))
        return false;
    // Others may pass through it but not list it: a test runs the program as another user
    // on a folder of its own inside.
    ::chmod(plantilla.c_str(), 0711);
    g_raiz = plantilla;
    g_duena = ::getpid();
    std::atexit(BorrarRaiz);
    // Each variable the programs read a folder from, the test's own from here on; a test
    // that sets one of them for itself still may.
    const std::pair<const char*, const char*> carpetas[] = {
        {"KTB_DATOS", "datos"},          {"KTB_WINDIR", "windows"}, {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "compartido"}, {"TMPDIR", "tmp"},
    };
    for (const auto& [variable, nombre] : carpetas) {
        const std::string ruta = g_raiz + "/" + nombre;
        std::error_code ec;
        std::filesystem::create_directories(ruta, ec);
        if (ec || ::setenv(variable, ruta.c_str(), 1) != 0)
            return false;
    }
    return ::setenv("KV_PRUEBA_AISLADA", g_raiz.c_str(), 1) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!Aislar()) {
        std::fprintf(stderr, "no se pudo preparar la carpeta de la prueba\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
