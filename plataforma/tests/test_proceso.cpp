// Starting programs with an argument list and reading their exit status.
#include "plataforma/Proceso.h"

#include "plataforma/pruebas/ConCarpeta.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace plataforma;
namespace fs = std::filesystem;

namespace
{

using Proceso = pruebas::ConCarpeta;

} // namespace

// Runs real programs through EjecutarYEsperar and checks what comes back: whether the program
// started, and its exit status, which is -1 when there was no normal exit. The program and its
// arguments may be followed by a working folder and a time limit in milliseconds. The fixture
// supplies the folder m_dir, and Contenido reads back a file written there.
TEST_F(Proceso, ExitStatusIsRead)
{
    for (int codigo : {0, 1, 3, 255}) {
        const auto r = EjecutarYEsperar("/bin/sh", {"-c", "exit " + std::to_string(codigo)});
        EXPECT_TRUE(r.iniciado);
        EXPECT_EQ(r.codigoSalida, codigo);
    }
    // Found on PATH; killed by a signal: no normal exit.
    EXPECT_EQ(EjecutarYEsperar("sh", {"-c", "exit 7"}).codigoSalida, 7);
    // $$ is the shell's own process number, so it kills itself. It did start, which tells this -1
    // from that of a missing program.
    const auto muerto = EjecutarYEsperar("/bin/sh", {"-c", "kill -9 $$"});
    EXPECT_TRUE(muerto.iniciado);
    EXPECT_EQ(muerto.codigoSalida, -1);
}

TEST_F(Proceso, MissingProgramIsNotStarted)
{
    for (const std::string programa : {"/no/existe/KVM91703", "kvm_no_existe_en_path", ""}) {
        const auto r = EjecutarYEsperar(programa, {"x"});
        EXPECT_FALSE(r.iniciado) << programa;
        EXPECT_EQ(r.codigoSalida, -1);
    }
    // The program exists but its working folder does not, and that alone prevents the start.
    EXPECT_FALSE(EjecutarYEsperar("/bin/sh", {"-c", "exit 0"}, m_dir + "/no_existe").iniciado);
}

TEST_F(Proceso, ArgumentsArriveIntactAndNoShellReadsThem)
{
    const std::vector<std::string> argumentos = {
        "con espacios", "comillas \"dobles\"", "'simples'", "$HOME", "; rm -rf x", "Ñandú", "", "a\\b", "*"};
    // After -c and the script, sh takes the next word as $0. The extra "sh" fills that place so
    // that the loop sees every real argument.
    std::vector<std::string> todos = {"-c", "for a; do printf '%s\\n' \"$a\"; done > salida.txt", "sh"};
    todos.insert(todos.end(), argumentos.begin(), argumentos.end());
    const auto r = EjecutarYEsperar("/bin/sh", todos, m_dir);
    ASSERT_EQ(r.codigoSalida, 0);
    std::string esperado;
    for (const auto& a : argumentos)
        esperado += a + "\n";
    EXPECT_EQ(Contenido("salida.txt"), esperado); // written in the working folder
}

TEST_F(Proceso, StandardInputIsEmptyAndTimeLimitStopsTheProgram)
{
    // A program reading its input sees its end at once instead of waiting for ever.
    EXPECT_EQ(EjecutarYEsperar("/bin/sh", {"-c", "cat > /dev/null; exit 4"}).codigoSalida, 4);

    const auto inicio = std::chrono::steady_clock::now();
    // exec puts sleep in the shell's place, so the process being stopped is the sleeping one
    // itself.
    const auto r = EjecutarYEsperar("/bin/sh", {"-c", "exec sleep 20"}, m_dir, 200);
    const auto transcurrido = std::chrono::steady_clock::now() - inicio;
    EXPECT_TRUE(r.iniciado);
    EXPECT_EQ(r.codigoSalida, -1);
    EXPECT_LT(transcurrido, std::chrono::seconds(5));
}

TEST_F(Proceso, WaitingKeepsTheEventLoopTurning)
{
    // Qt allows only one application object at a time.
    if (QCoreApplication::instance())
        GTEST_SKIP() << "another test made the application";
    int argc = 1;
    // QCoreApplication keeps referring to argc and argv, so they must outlive it.
    char nombre[] = "plataforma_tests";
    char* argv[] = {nombre, nullptr};
    QCoreApplication app(argc, argv);
    int latidos = 0;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] { ++latidos; });
    reloj.start(20);
    const auto r = EjecutarYEsperar("/bin/sh", {"-c", "sleep 0.4; exit 5"});
    EXPECT_EQ(r.codigoSalida, 5);
    // A 20 ms timer could fire about twenty times in 0.4 s; five leaves room for a slow machine.
    EXPECT_GE(latidos, 5); // timers ran while the program did
    // The time limit and the failed start are repeated now that an application object exists.
    EXPECT_EQ(EjecutarYEsperar("/bin/sh", {"-c", "exec sleep 20"}, {}, 100).codigoSalida, -1);
    EXPECT_FALSE(EjecutarYEsperar("/no/existe", {}).iniciado);
}
