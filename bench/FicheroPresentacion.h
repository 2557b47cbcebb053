// The print module's data file of many declarations for the benchmarks: written as the main
// program writes it, the declarations differing in their declarant only.
#pragma once

#include "print_module/pruebas/Registros.h"

#include "plataforma/PaginaCodigos.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace banco
{

// A data file of p_intDeclaraciones declarants with p_intOperaciones operations each, as
// prueba::PresentacionGrande lays it out, written as it is made.
inline void EscribirPresentacion(const std::string& p_strRuta, int p_intDeclaraciones, int p_intOperaciones)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    const prueba::Registros r;
    std::ofstream f(p_strRuta, std::ios::binary | std::ios::trunc);
    auto linea = [&](const std::string& registro) { f << plataforma::Utf8AAnsi(registro, '?') << "\r\n"; };
    auto p0 = prueba::Presentador0();
    p0["TOT_DECLARANTES"] = std::to_string(p_intDeclaraciones);
    p0["TOT_RELACIONES"] = std::to_string(static_cast<long long>(p_intDeclaraciones) * p_intOperaciones);
    linea(r.Registro("0", p0));
    linea(r.Registro("6", prueba::Presentador6()));
    // The operations differ only in the declarant's NIF: made once and given each declarant's.
    const std::string nif0 = "10000000T";
    std::vector<std::string> operaciones;
    for (int o = 0; o < p_intOperaciones; ++o)
        operaciones.push_back(
            r.Registro("2", prueba::Operacion(nif0, "DE", std::to_string(100000000 + o),
                                              "OPERADOR MÜLLER " + std::to_string(o), "12345")));
    const size_t lugar = operaciones.empty() ? 0 : operaciones.front().find(nif0);
    for (int d = 0; d < p_intDeclaraciones; ++d) {
        const int numero = 10000000 + d;
        const std::string nif = std::to_string(numero) + letras[numero % 23];
        linea(r.Registro(
            "1", prueba::Declarante1(nif, "DECLARANTE ÑÚÑEZ " + std::to_string(d),
                                     std::to_string(p_intOperaciones),
                                     std::to_string(static_cast<long long>(p_intOperaciones) * 12345))));
        linea(r.Registro("8", prueba::Declarante8(nif, "REF" + std::to_string(1000000000 + d))));
        for (std::string& o : operaciones) {
            o.replace(lugar, nif.size(), nif);
            linea(o);
        }
    }
}

// The data file made in a child process: the record builder's memory, and the boxes it leaves
// in the headless sink, stay out of the run's peak.
inline void EscribirPresentacionAparte(const std::string& p_strRuta, int p_intDeclaraciones,
                                       int p_intOperaciones)
{
    const pid_t hijo = fork();
    if (hijo == 0) {
        EscribirPresentacion(p_strRuta, p_intDeclaraciones, p_intOperaciones);
        std::_Exit(0);
    }
    int estado = 0;
    if (hijo < 0 || waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        EscribirPresentacion(p_strRuta, p_intDeclaraciones, p_intOperaciones);
}

} // namespace banco
