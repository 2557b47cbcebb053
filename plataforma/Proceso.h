// Starting another program and waiting for it: an argument list, never a shell.
#pragma once

#include <string>
#include <vector>

namespace plataforma {

struct ResultadoProceso {
    bool iniciado = false; // false when the program could not be started
    int codigoSalida = -1; // the exit status; -1 when it did not exit normally
};

// Waits without a time limit (tiempoMs < 0) or up to tiempoMs, keeping a Qt GUI responsive.
ResultadoProceso EjecutarYEsperar(const std::string& programa, const std::vector<std::string>& argumentos,
                                  const std::string& carpetaTrabajo = {}, int tiempoMs = -1);

} // namespace plataforma
