// Runs one program as a child and writes what the user of a benchmark row needs of it to a file:
// the seconds it took, its peak resident size, and the bytes it read and wrote (/proc/<pid>/io,
// read while the ended child is still unreaped). A small process of its own, so that the child's
// peak is the child's: a child forked from a large benchmark carries that process's peak in its
// rusage. With --hasta, the run ends when a file holds a text (a program that shows its window
// and waits): the figures are taken then, and the child is killed.
//   banco_medir <figures> [--hasta <file> <text>] <program> [arguments...]
// The figures file holds one line: seconds peak_kB rchar wchar write_bytes status.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

namespace
{

std::map<std::string, long long> Campos(const std::string& p_strFichero)
{
    std::map<std::string, long long> campos;
    std::ifstream f(p_strFichero);
    std::string clave;
    long long valor = 0;
    while (f >> clave >> valor)
        campos[clave] = valor;
    return campos;
}

bool Contiene(const std::string& p_strFichero, const std::string& p_strTexto)
{
    std::ifstream f(p_strFichero, std::ios::binary);
    const std::string todo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return todo.find(p_strTexto) != std::string::npos;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "banco_medir <figures> [--hasta <file> <text>] <program> [arguments...]\n");
        return 2;
    }
    const std::string cifras = argv[1];
    int primero = 2;
    std::string hasta, texto;
    if (std::string(argv[2]) == "--hasta" && argc > 5) {
        hasta = argv[3];
        texto = argv[4];
        primero = 5;
    }
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t hijo = fork();
    if (hijo == 0) {
        execvp(argv[primero], argv + primero);
        std::_Exit(127);
    }
    if (hijo < 0)
        return 2;
    double segundos = 0;
    long long picoKB = 0;
    bool matado = false;
    const std::string proc = "/proc/" + std::to_string(hijo);
    if (!hasta.empty()) {
        for (;;) {
            siginfo_t info{};
            if (waitid(P_PID, static_cast<id_t>(hijo), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == hijo)
                break;
            if (Contiene(hasta, texto)) {
                segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
                // The window is up and the process alive: its own high-water mark, since its exec.
                std::ifstream estado(proc + "/status");
                for (std::string linea; std::getline(estado, linea);)
                    if (linea.rfind("VmHWM:", 0) == 0)
                        picoKB = std::stoll(linea.substr(6));
                matado = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    if (matado) {
        const auto io = Campos(proc + "/io");
        kill(hijo, SIGKILL);
        int estado = 0;
        waitpid(hijo, &estado, 0);
        auto campo = [&](const char* c) { return io.count(c) ? io.at(c) : -1; };
        std::ofstream(cifras, std::ios::trunc) << segundos << ' ' << picoKB << ' ' << campo("rchar:") << ' '
                                               << campo("wchar:") << ' ' << campo("write_bytes:") << " 0\n";
        return 0;
    }
    // Ended by itself: the zombie's counters first, then reaped with its rusage.
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(hijo), &info, WEXITED | WNOWAIT);
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const auto io = Campos(proc + "/io");
    int estado = 0;
    rusage uso{};
    wait4(hijo, &estado, 0, &uso);
    const int codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    auto campo = [&](const char* c) { return io.count(c) ? io.at(c) : -1; };
    std::ofstream(cifras, std::ios::trunc)
        << segundos << ' ' << uso.ru_maxrss << ' ' << campo("rchar:") << ' ' << campo("wchar:") << ' '
        << campo("write_bytes:") << ' ' << codigo << '\n';
    return 0;
}
