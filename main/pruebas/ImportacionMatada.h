// An import killed half way, for the tests that check a killed run leaves nothing behind.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace prueba
{

// Runs an import in a child process that stops at record p_lngEn, while part of its work is
// written, and kills it there with SIGKILL; p_intEstado is the child's wait status.
inline void ImportarYMatar(const std::function<void(const std::function<bool(long, long)>&)>& p_Importar,
                           int& p_intEstado, long p_lngEn = 1000)
{
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        close(tubo[0]);
        p_Importar([&](long i, long) {
            if (i == p_lngEn) {
                const char c = 'x';
                if (write(tubo[1], &c, 1) != 1)
                    _exit(2);
                pause();
            }
            return false;
        });
        _exit(1);
    }
    close(tubo[1]);
    char c = 0;
    ASSERT_EQ(read(tubo[0], &c, 1), 1);
    kill(hijo, SIGKILL);
    waitpid(hijo, &p_intEstado, 0);
    close(tubo[0]);
}

} // namespace prueba
