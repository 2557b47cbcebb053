// Identifiers per second through the tax-identifier validator (strValor and the result flags),
// on one core, over a million mixed identifiers read back from a file. There is no speed peer
// (the stdnum oracle is for answers, not speed): ours alone, with the heap allocations per
// identifier, which short ASCII input should not need.
#include "dll/utiles/clsValNIF.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace
{
std::atomic<uint64_t> g_asignaciones{0};

std::vector<std::string> Generar(std::size_t n)
{
    const char* const letrasDni = "TRWAGMYFPDXBNJZSQVHLCKE";
    uint64_t s = 2003;
    const auto azar = [&s] {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(s >> 33);
    };
    std::vector<std::string> ids;
    ids.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t num = azar() % 100000000u;
        char buf[32];
        switch (i % 5) {
        case 0: // national identity number, valid
            std::snprintf(buf, sizeof buf, "%08u%c", num, letrasDni[num % 23]);
            break;
        case 1: // NIE
            std::snprintf(buf, sizeof buf, "X%07u%c", num % 10000000u, letrasDni[(num % 10000000u) % 23]);
            break;
        case 2: // CIF with a letter or digit control, not always right
            std::snprintf(buf, sizeof buf, "%c%07u%c", "ABEGHNPQSW"[num % 10], num % 10000000u,
                          "0123456789JABCD"[num % 15]);
            break;
        case 3: // lower case with spaces around
            std::snprintf(buf, sizeof buf, " %08u%c ", num, letrasDni[num % 23] + ('a' - 'A'));
            break;
        default: // malformed: short, long or a letter inside
            std::snprintf(buf, sizeof buf,
                          num % 3 == 0   ? "%07u"
                          : num % 3 == 1 ? "%010u"
                                         : "B12A%05u",
                          num % 100000u);
            break;
        }
        ids.emplace_back(buf);
    }
    return ids;
}
} // namespace

void* operator new(std::size_t n)
{
    g_asignaciones.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
// The identifiers as a file holds them, one a line (CR LF), read back once.
const std::vector<std::string>& Identificadores()
{
    static const std::vector<std::string> ids = [] {
        constexpr std::size_t kCuantos = 1'000'000;
        const std::filesystem::path fichero = std::filesystem::temp_directory_path() / "bench_validar_nif.txt";
        {
            std::ofstream f(fichero, std::ios::binary);
            for (const std::string& id : Generar(kCuantos))
                f << id << "\r\n";
        }
        std::vector<std::string> r;
        r.reserve(kCuantos);
        std::ifstream f(fichero, std::ios::binary);
        for (std::string l; std::getline(f, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            r.push_back(std::move(l));
        }
        std::filesystem::remove(fichero);
        return r;
    }();
    return ids;
}

void BM_ValidarNif(benchmark::State& state)
{
    const std::vector<std::string>& ids = Identificadores();
    utiles::clsValNIF v;
    uint64_t validos = 0, pf = 0, pj = 0;
    std::size_t i = 0;
    const uint64_t antes = g_asignaciones.load();
    for (auto _ : state) {
        const std::string& id = ids[i];
        i = i + 1 == ids.size() ? 0 : i + 1;
        v.strValor(id);
        validos += v.booVal_Correcto();
        pf += v.booPF();
        pj += v.booPJ();
        benchmark::DoNotOptimize(v.strValor());
    }
    const double n = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/id"] = static_cast<double>(g_asignaciones.load() - antes) / n;
    state.counters["valid"] = static_cast<double>(validos) / n;
    state.counters["PF"] = static_cast<double>(pf) / n;
    state.counters["PJ"] = static_cast<double>(pj) / n;
}
BENCHMARK(BM_ValidarNif);
} // namespace

BENCHMARK_MAIN();
