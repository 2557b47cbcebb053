// What every benchmark row prints beside its own time: the baseline's time from the same run,
// the ratio, and the peak memory of this process and of the baseline's.
#pragma once

#include "plataforma/pruebas/Oraculo.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace banco
{

// The largest resident size this process has had since it started or since the last
// ReiniciarPico(), in megabytes (VmHWM; the kernel's getrusage maximum cannot be reset).
inline double PicoMB()
{
    std::ifstream estado("/proc/self/status");
    for (std::string linea; std::getline(estado, linea);)
        if (linea.rfind("VmHWM:", 0) == 0)
            return std::stod(linea.substr(6)) / 1024.0;
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

// Starts the peak again from the present size, so that a row of a larger N shows its own
// peak and not the one an earlier row left.
inline void ReiniciarPico()
{
    malloc_trim(0); // what an earlier row freed is given back first
    std::ofstream("/proc/self/clear_refs") << "5";
}

template <class F> double Segundos(F&& trabajo)
{
    const auto inicio = std::chrono::steady_clock::now();
    trabajo();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// A Python baseline that prints "<seconds> <peak MB>", timed by itself; its peak is read from
// VmHWM in /proc/self/status (getrusage's maximum would carry this process's over the exec).
struct Base {
    double segundos = 0, picoMB = 0;
    bool ok = false;
};
inline Base Python(const std::string& guion, const std::vector<std::string>& argumentos)
{
    std::vector<std::string> a = {"-c", guion};
    a.insert(a.end(), argumentos.begin(), argumentos.end());
    const auto r = pruebas::Ejecutar(pruebas::kPython, a);
    Base b;
    std::istringstream s(r.salida);
    b.ok = r.ok() && static_cast<bool>(s >> b.segundos >> b.picoMB);
    return b;
}

// A baseline of outside programs run one after the other (`pasos`, each an argument list),
// spawned and timed from here: the least total of `veces` runs. The peak is that of the largest
// step as /usr/bin/time reads it in a first, untimed run (a child of this process would carry
// this process's peak over the exec; one of time carries only time's own); 0 without it.
inline Base Ordenes(const std::vector<std::vector<std::string>>& pasos, int veces)
{
    Base b;
    b.ok = true;
    const bool hayTime = pruebas::HayPrograma("/usr/bin/time");
    for (const auto& paso : pasos) {
        if (!hayTime)
            break;
        std::vector<std::string> a = {"-f", "%M"};
        a.insert(a.end(), paso.begin(), paso.end());
        const auto r = pruebas::Ejecutar("/usr/bin/time", a);
        b.ok = b.ok && r.ok();
        // time's line is the last of the standard error.
        const size_t fin = r.errores.find_last_not_of("\n");
        const size_t inicio = r.errores.find_last_of('\n', fin);
        const std::string kb = r.errores.substr(inicio == std::string::npos ? 0 : inicio + 1);
        if (r.ok() && !kb.empty())
            b.picoMB = std::max(b.picoMB, std::stod(kb) / 1024.0);
    }
    b.segundos = std::numeric_limits<double>::max();
    for (int v = 0; v < veces; ++v)
        b.segundos = std::min(
            b.segundos, Segundos([&] {
                for (const auto& paso : pasos)
                    b.ok = pruebas::Ejecutar(paso.front(), {paso.begin() + 1, paso.end()}).ok() && b.ok;
            }));
    return b;
}

// Ours, the baseline and the ratio as the row's counters.
inline void Anotar(benchmark::State& estado, double nuestro, const Base& base)
{
    estado.counters["ours_s"] = nuestro;
    estado.counters["base_s"] = base.segundos;
    estado.counters["ratio"] = base.segundos > 0 ? nuestro / base.segundos : 0;
    estado.counters["peak_MB"] = PicoMB();
    estado.counters["base_peak_MB"] = base.picoMB;
}

} // namespace banco
