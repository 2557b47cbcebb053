// The keyed collection's own costs, in nanoseconds per add, per look-up and per item iterated, for
// collections of 0, 4, 12, 100 and 10,000 keyed items. Beside each figure, from the same run, the
// plain form of the job: a std::unordered_map whose key is the name folded to upper case into a
// std::string (folded again for each look-up), which keeps no order.
#include "bench/Comparacion.h"
#include "plataforma/Coleccion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

using namespace plataforma;

namespace
{

// Names as the records' fields have them, then numbered ones.
std::vector<std::string> Claves(long n)
{
    static const char* const nombres[] = {"NIF_DECL", "EJER_DECL", "PERIODO_DECL", "COD_PAIS",
                                          "NIF_COM",  "CLAVE",     "NOM",          "BASE_IMP",
                                          "TIPO_REG", "MODELO",    "NUM_JUSTIF",   "FECHA_ALTA"};
    std::vector<std::string> r;
    for (long i = 0; i < n; ++i)
        r.push_back(i < 12 ? std::string(nombres[i]) : "PROPIEDAD_" + std::to_string(i));
    return r;
}

// The look-ups: every key in turn, one in four asked for in lower case.
std::vector<std::string> Preguntas(const std::vector<std::string>& claves)
{
    std::vector<std::string> r = claves;
    for (size_t i = 0; i < r.size(); i += 4)
        std::transform(r[i].begin(), r[i].end(), r[i].begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    if (r.empty())
        r.push_back("NINGUNA"); // an empty collection is asked for a key it has not
    return r;
}

std::string Plegada(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return r;
}

using Mapa = std::unordered_map<std::string, Variant>;

// Nanoseconds per unit of the least of the rounds of `trabajo`, each run `veces` times.
template <class F> double Ns(long veces, long unidades, F&& trabajo)
{
    double mejor = std::numeric_limits<double>::max();
    for (int ronda = 0; ronda < 7; ++ronda)
        mejor = std::min(mejor, banco::Segundos([&] {
                             for (long v = 0; v < veces; ++v)
                                 trabajo();
                         }));
    return mejor * 1e9 / static_cast<double>(veces * std::max(unidades, 1L));
}

long Veces(long n)
{
    return std::max(1L, 200000 / std::max(n, 1L));
}

void Anotar(benchmark::State& estado, double nuestro, double base)
{
    estado.counters["ours_ns"] = nuestro;
    estado.counters["base_ns"] = base;
    estado.counters["ratio"] = base > 0 ? nuestro / base : 0;
}

// A collection made and let go: ns per item added under its key.
void Agregar(benchmark::State& estado)
{
    const long n = estado.range(0);
    const auto claves = Claves(n);
    for (auto _ : estado) {
        const double nuestro = Ns(Veces(n), n, [&] {
            Coleccion c;
            for (long i = 0; i < n; ++i)
                c.Add(Variant(i), claves[static_cast<size_t>(i)]);
            benchmark::DoNotOptimize(c);
        });
        const double base = Ns(Veces(n), n, [&] {
            Mapa m;
            for (long i = 0; i < n; ++i)
                m.emplace(Plegada(claves[static_cast<size_t>(i)]), Variant(i));
            benchmark::DoNotOptimize(m);
        });
        Anotar(estado, nuestro, base);
    }
}

// ns per look-up of a key, found whatever its case.
void Buscar(benchmark::State& estado)
{
    const long n = estado.range(0);
    const auto claves = Claves(n);
    const auto preguntas = Preguntas(claves);
    Coleccion c;
    Mapa m;
    for (long i = 0; i < n; ++i) {
        c.Add(Variant(i), claves[static_cast<size_t>(i)]);
        m.emplace(Plegada(claves[static_cast<size_t>(i)]), Variant(i));
    }
    const long veces = Veces(static_cast<long>(preguntas.size()));
    const long unidades = static_cast<long>(preguntas.size());
    for (auto _ : estado) {
        const double nuestro = Ns(veces, unidades, [&] {
            for (const auto& p : preguntas)
                benchmark::DoNotOptimize(c.Buscar(p));
        });
        const double base = Ns(veces, unidades, [&] {
            for (const auto& p : preguntas) {
                const auto it = m.find(Plegada(p));
                benchmark::DoNotOptimize(it == m.end() ? nullptr : &it->second);
            }
        });
        Anotar(estado, nuestro, base);
    }
}

// ns per item read in order.
void Recorrer(benchmark::State& estado)
{
    const long n = estado.range(0);
    const auto claves = Claves(n);
    Coleccion c;
    Mapa m;
    for (long i = 0; i < n; ++i) {
        c.Add(Variant(i), claves[static_cast<size_t>(i)]);
        m.emplace(Plegada(claves[static_cast<size_t>(i)]), Variant(i));
    }
    for (auto _ : estado) {
        const double nuestro = Ns(Veces(n), n, [&] {
            for (const Variant& v : c)
                benchmark::DoNotOptimize(&v);
        });
        const double base = Ns(Veces(n), n, [&] {
            for (const auto& par : m)
                benchmark::DoNotOptimize(&par.second);
        });
        Anotar(estado, nuestro, base);
    }
}

void Tamanos(benchmark::internal::Benchmark* b)
{
    for (long n : {0L, 4L, 12L, 100L, 10000L})
        b->Arg(n);
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Agregar)->Apply(Tamanos);
BENCHMARK(Buscar)->Apply(Tamanos);
BENCHMARK(Recorrer)->Apply(Tamanos);

} // namespace

BENCHMARK_MAIN();
