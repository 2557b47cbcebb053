// What every benchmark row prints beside its own time: the baseline's time from the same run,
// the ratio, and the peak memory of this process and of the baseline's.
#pragma once

#include "plataforma/pruebas/Oraculo.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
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

// The bytes this process has written through write calls so far (wchar of /proc/self/io), in
// megabytes: the difference over a step is what the step wrote.
inline double EscritosMB()
{
    std::ifstream io("/proc/self/io");
    std::string clave;
    double valor = 0;
    while (io >> clave >> valor)
        if (clave == "wchar:")
            return valor / 1e6;
    return 0;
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

// One run of a program as a process, measured by banco_medir (built beside the benchmarks): the
// seconds, its own peak, and the bytes it read and wrote through read/write calls (rchar and
// wchar of /proc/<pid>/io) and those that reached the storage layer (write_bytes).
struct Medida {
    bool ok = false;
    int codigo = -1;
    double segundos = 0, picoMB = 0, leidosMB = 0, escritosMB = 0, escritosDiscoMB = 0;
};

// p_strHasta/p_strTexto: the run ends (the child killed) once that file holds that text.
inline Medida Medir(const std::vector<std::string>& p_colOrden, const std::string& p_strHasta = {},
                    const std::string& p_strTexto = {})
{
    namespace fs = std::filesystem;
    const std::string medidor = (fs::read_symlink("/proc/self/exe").parent_path() / "banco_medir").string();
    const std::string cifras =
        (fs::temp_directory_path() / ("banco_medir." + std::to_string(getpid()))).string();
    std::vector<std::string> a = {cifras};
    if (!p_strHasta.empty())
        a.insert(a.end(), {"--hasta", p_strHasta, p_strTexto});
    a.insert(a.end(), p_colOrden.begin(), p_colOrden.end());
    const auto r = pruebas::Ejecutar(medidor, a);
    Medida m;
    std::ifstream f(cifras);
    double picoKB = 0, leidos = 0, escritos = 0, disco = 0;
    if (r.ok() && (f >> m.segundos >> picoKB >> leidos >> escritos >> disco >> m.codigo)) {
        m.ok = m.codigo == 0;
        m.picoMB = picoKB / 1024.0;
        m.leidosMB = leidos / 1e6;
        m.escritosMB = escritos / 1e6;
        m.escritosDiscoMB = disco / 1e6;
    }
    fs::remove(cifras);
    return m;
}

// The fastest of `veces` runs (its own peak and bytes); not ok when any run failed.
// p_Antes runs before each run (a fresh destination, say).
template <class F>
Medida MejorDe(int veces, const std::vector<std::string>& p_colOrden, F&& p_Antes,
               const std::string& p_strHasta = {}, const std::string& p_strTexto = {})
{
    Medida mejor;
    bool todas = true;
    for (int v = 0; v < veces; ++v) {
        p_Antes();
        const Medida m = Medir(p_colOrden, p_strHasta, p_strTexto);
        todas = todas && m.ok;
        if (m.ok && (!mejor.ok || m.segundos < mejor.segundos))
            mejor = m;
    }
    mejor.ok = mejor.ok && todas;
    return mejor;
}

// True when both files hold the same bytes, as cmp judges them.
inline bool Iguales(const std::string& a, const std::string& b)
{
    return pruebas::Ejecutar("cmp", {"-s", a, b}).ok();
}

// A row of two processes: ours and the baseline, the ratio, both peaks, and the bytes each wrote.
inline void AnotarProcesos(benchmark::State& estado, const Medida& nuestro, const Medida& base)
{
    if (!nuestro.ok)
        estado.SkipWithError("our run failed");
    estado.counters["ours_s"] = nuestro.segundos;
    estado.counters["base_s"] = base.segundos;
    estado.counters["ratio"] = base.ok && base.segundos > 0 ? nuestro.segundos / base.segundos : 0;
    estado.counters["peak_MB"] = nuestro.picoMB;
    estado.counters["base_peak_MB"] = base.picoMB;
    estado.counters["written_MB"] = nuestro.escritosMB;
    estado.counters["base_written_MB"] = base.escritosMB;
}

// The sizes a run asks for with --operaciones=N,M,... (taken out of the arguments before the
// benchmark library reads them); p_colPorDefecto otherwise.
inline std::vector<long> Tamanos(int& argc, char** argv, std::vector<long> p_colPorDefecto)
{
    const char* const prefijo = "--operaciones=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefijo, std::strlen(prefijo)) != 0)
            continue;
        p_colPorDefecto.clear();
        std::istringstream lista(argv[i] + std::strlen(prefijo));
        for (std::string n; std::getline(lista, n, ',');)
            p_colPorDefecto.push_back(std::stol(n));
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        break;
    }
    return p_colPorDefecto;
}

// Registers one row of one run (in milliseconds) for each size.
template <class F, class... Extra>
void PorTamanos(const std::string& p_strNombre, const std::vector<long>& p_colTamanos, F p_fn, Extra... extra)
{
    for (const long n : p_colTamanos)
        benchmark::RegisterBenchmark(p_strNombre.c_str(), p_fn, extra...)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
}

// Runs the registered rows with the arguments left by Tamanos.
inline int Correr(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace banco
