// Runs a script under the Debian interpreter (/usr/bin/python3) and hands back what it printed,
// so a test can compare our answers with an independent implementation. No interpreter or a
// missing module means no oracle: the caller skips.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace prueba
{

inline constexpr const char* kPython = "/usr/bin/python3";

// The script's standard output when it exited with status 0; nullopt otherwise.
inline std::optional<std::string> EjecutarOraculo(const std::string& p_strGuion)
{
    if (::access(kPython, X_OK) != 0)
        return std::nullopt;
    int entrada[2], salida[2];
    if (::pipe(entrada) != 0)
        return std::nullopt;
    if (::pipe(salida) != 0) {
        ::close(entrada[0]);
        ::close(entrada[1]);
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(entrada[0], 0);
        ::dup2(salida[1], 1);
        const int nulo = ::open("/dev/null", O_WRONLY);
        if (nulo >= 0)
            ::dup2(nulo, 2);
        ::close(entrada[1]);
        ::close(salida[0]);
        ::execl(kPython, kPython, "-", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(entrada[0]);
    ::close(salida[1]);
    if (pid < 0) {
        ::close(entrada[1]);
        ::close(salida[0]);
        return std::nullopt;
    }
    // The script is small: it fits the pipe before the interpreter starts reading.
    const ssize_t escritos = ::write(entrada[1], p_strGuion.data(), p_strGuion.size());
    ::close(entrada[1]);
    std::string texto;
    char bloque[4096];
    for (ssize_t n; (n = ::read(salida[0], bloque, sizeof bloque)) > 0;)
        texto.append(bloque, static_cast<size_t>(n));
    ::close(salida[0]);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    if (escritos != static_cast<ssize_t>(p_strGuion.size()) || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return std::nullopt;
    return texto;
}

} // namespace prueba
