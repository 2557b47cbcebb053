// MB per second of our MD5 beside md5sum on the same file, and of our DCL implode and explode
// beside node-pkware's command line on the same data, in one run. The outside tools run as
// processes, so their rows include a process start; the files are large enough that it
// hardly counts.
#include "dll/anexos/Dcl.h"
#include "dll/anexos/clsMD5.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{

// Text-like data: words of a small vocabulary with numbers, as the system's files are.
std::string Datos(size_t n)
{
    const char* palabras[] = {
        "declaracion ", "operacion ", "intracomunitaria ", "NIF ",    "B95123456 ", "periodo ",
        "1T ",          "importe ",   "000001234567 ",     "Bilbao ", "\r\n",       "ÑÇÁ "};
    std::mt19937 g(917);
    std::string s;
    s.reserve(n + 64);
    while (s.size() < n) {
        s += palabras[g() % 12];
        if (g() % 8 == 0)
            s += std::to_string(g() % 100000);
    }
    s.resize(n);
    return s;
}

void Escribir(const std::string& ruta, const std::string& bytes)
{
    std::ofstream(ruta, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr size_t kTamMd5 = size_t{128} << 20;
constexpr size_t kTamDcl = size_t{16} << 20;

// The files of the run in a private folder, removed at its end.
struct Carpeta {
    std::string ruta, md5, plano, nuestro;
    Carpeta()
    {
        char plantilla[] = "/tmp/kvbenchXXXXXX";
        ruta = ::mkdtemp(plantilla);
        md5 = ruta + "/grande.bin";
        plano = ruta + "/plano.txt";
        nuestro = ruta + "/nuestro.pk";
        std::string bloque = Datos(size_t{1} << 20);
        std::ofstream f(md5, std::ios::binary);
        for (size_t i = 0; i < (kTamMd5 >> 20); ++i) {
            bloque[0] = static_cast<char>(i);
            f.write(bloque.data(), static_cast<std::streamsize>(bloque.size()));
        }
        Escribir(plano, Datos(kTamDcl));
        std::ifstream e(plano, std::ios::binary);
        std::ofstream s(nuestro, std::ios::binary);
        anexos::Dcl::Implode(e, s, anexos::ModoDcl::Ascii, 4096);
    }
    ~Carpeta() { std::filesystem::remove_all(ruta); }
};

Carpeta& Trabajo()
{
    static Carpeta c;
    return c;
}

// Runs an outside tool once per iteration; the row is skipped when the tool is missing.
void Orden(benchmark::State& state, const std::string& orden, size_t bytes)
{
    Trabajo(); // the files are made before the clock runs
    for (auto _ : state)
        if (std::system((orden + " >/dev/null 2>&1").c_str()) != 0) {
            state.SkipWithError(("failed: " + orden).c_str());
            return;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

const std::string kNode = std::string(KV_SOURCE_DIR) + "/tools/oracles/node_modules/node-pkware/dist/bin/";

void BM_MD5_Nuestro(benchmark::State& state)
{
    anexos::clsMD5 md5;
    Trabajo(); // the files are made before the clock runs
    for (auto _ : state)
        benchmark::DoNotOptimize(md5.DigestFileToHexStr(Trabajo().md5, 0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTamMd5));
}
void BM_MD5_md5sum(benchmark::State& state)
{
    Orden(state, "md5sum " + Trabajo().md5, kTamMd5);
}

// DCL with ASCII literals and the 4096 dictionary, as the system compresses.
void BM_Implode_Nuestro(benchmark::State& state)
{
    Trabajo(); // the files are made before the clock runs
    for (auto _ : state) {
        std::ifstream e(Trabajo().plano, std::ios::binary);
        std::ofstream s(Trabajo().ruta + "/otro.pk", std::ios::binary);
        benchmark::DoNotOptimize(anexos::Dcl::Implode(e, s, anexos::ModoDcl::Ascii, 4096));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTamDcl));
    state.counters["bytes_out"] = static_cast<double>(std::filesystem::file_size(Trabajo().nuestro));
}
void BM_Implode_NodePkware(benchmark::State& state)
{
    const std::string salida = Trabajo().ruta + "/node.pk";
    Orden(state, "node " + kNode + "implode.js " + Trabajo().plano + " --ascii --large --output=" + salida,
          kTamDcl);
    if (std::filesystem::exists(salida))
        state.counters["bytes_out"] = static_cast<double>(std::filesystem::file_size(salida));
}
void BM_Explode_Nuestro(benchmark::State& state)
{
    Trabajo(); // the files are made before the clock runs
    for (auto _ : state) {
        std::ifstream e(Trabajo().nuestro, std::ios::binary);
        std::ofstream s(Trabajo().ruta + "/vuelta.txt", std::ios::binary);
        benchmark::DoNotOptimize(anexos::Dcl::Explode(e, s));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTamDcl));
}
void BM_Explode_NodePkware(benchmark::State& state)
{
    Orden(state, "node " + kNode + "explode.js " + Trabajo().nuestro + " --output=" + Trabajo().ruta + "/vuelta.node",
          kTamDcl);
}

BENCHMARK(BM_MD5_Nuestro)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MD5_md5sum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Implode_Nuestro)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Implode_NodePkware)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Explode_Nuestro)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Explode_NodePkware)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
