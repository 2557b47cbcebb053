// Work run in a child process and killed with SIGKILL at a chosen write step of the storage
// layer (a statement that changed the database, a commit about to be made or made), so that a
// kill test lands at the same moments on any machine, however loaded.
#pragma once

#include "dll/deposito/BaseDatos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace prueba
{

// The write steps of one whole run of p_Trabajo in a child process, in order; p_intEstado is
// the child's wait status (exit 0 when the work answered true).
inline std::vector<std::string> PasosDeEscritura(const std::function<bool()>& p_Trabajo, int& p_intEstado)
{
    std::vector<std::string> pasos;
    int tubo[2];
    EXPECT_EQ(::pipe(tubo), 0);
    const pid_t hijo = ::fork();
    EXPECT_GE(hijo, 0);
    if (hijo == 0) {
        ::close(tubo[0]);
        std::string vistos;
        deposito::BaseDatos::fnPaso([&](const char* p) { vistos += std::string(p) + "\n"; });
        const bool ok = p_Trabajo();
        for (size_t hecho = 0; hecho < vistos.size();) {
            const ssize_t n = ::write(tubo[1], vistos.data() + hecho, vistos.size() - hecho);
            if (n <= 0)
                ::_exit(3);
            hecho += static_cast<size_t>(n);
        }
        ::_exit(ok ? 0 : 1);
    }
    ::close(tubo[1]);
    std::string leido;
    char buf[4096];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;)
        leido.append(buf, static_cast<size_t>(n));
    ::close(tubo[0]);
    ::waitpid(hijo, &p_intEstado, 0);
    for (size_t desde = 0, fin; (fin = leido.find('\n', desde)) != std::string::npos; desde = fin + 1)
        pasos.push_back(leido.substr(desde, fin - desde));
    return pasos;
}

// Runs p_Trabajo in a child process killed at its p_lngPaso-th write step (counted from 0);
// the child's wait status.
inline int MatarEnPaso(const std::function<bool()>& p_Trabajo, size_t p_lngPaso)
{
    const pid_t hijo = ::fork();
    EXPECT_GE(hijo, 0);
    if (hijo == 0) {
        size_t n = 0;
        deposito::BaseDatos::fnPaso([&](const char*) {
            if (n++ == p_lngPaso)
                ::kill(::getpid(), SIGKILL);
        });
        ::_exit(p_Trabajo() ? 0 : 1);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return estado;
}

// About p_intCuantos moments spread evenly over the steps from the first to the last, and
// every commit of the run with the steps just before and just after it.
inline std::vector<size_t> Momentos(const std::vector<std::string>& p_Pasos, size_t p_intCuantos)
{
    std::vector<size_t> m;
    if (p_Pasos.empty())
        return m;
    for (size_t i = 0; i < p_intCuantos; ++i)
        m.push_back(i * (p_Pasos.size() - 1) / std::max<size_t>(p_intCuantos - 1, 1));
    for (size_t k = 0; k < p_Pasos.size(); ++k)
        if (p_Pasos[k] == "confirmar") {
            if (k > 0)
                m.push_back(k - 1);
            m.push_back(k);
            if (k + 1 < p_Pasos.size())
                m.push_back(k + 1);
        }
    std::sort(m.begin(), m.end());
    m.erase(std::unique(m.begin(), m.end()), m.end());
    return m;
}

} // namespace prueba
