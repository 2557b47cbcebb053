// PDF417 symbols per second: the encoder layer writing one 600-byte symbol to a BMP file beside
// libzint writing the same symbol to its own BMP, then whole barcode runs of the barcode object
// and a sequence. The first symbol of the process, which reads the pattern table, is timed
// apart before the benchmarks run.
#include "dll/anexos/CodificadorPdf417.h"
#include "dll/anexos/clsFicTemporal.h"
#include "dll/anexos/clsPDF.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace
{

std::string Datos(size_t n, bool texto)
{
    std::mt19937 g(917);
    std::string s(n, '\0');
    for (char& c : s)
        c = texto ? static_cast<char>('0' + g() % 43) : static_cast<char>(g() & 0xFF);
    return s;
}

// Work files of the run, removed at its end.
struct Ficheros {
    anexos::clsFicTemporal temporal;
    std::string pequeno = temporal.strCrear(), grande = temporal.strCrear(), imagen = temporal.strCrear();
    Ficheros()
    {
        std::ofstream(pequeno, std::ios::binary) << Datos(2000, true);
        std::ofstream(grande, std::ios::binary) << Datos(5000, false);
    }
    ~Ficheros()
    {
        for (const std::string& f : {pequeno, grande, imagen})
            std::remove(f.c_str());
    }
};

Ficheros& Trabajo()
{
    static Ficheros f;
    return f;
}

long Codificar(const std::string& datos, const std::string& imagen)
{
    anexos::CodificadorPdf417 c;
    c.booFijarFilas(58);
    c.booFijarPorcentajeCorreccion(10);
    if (!c.booDividir(datos))
        return 0;
    for (int i = 1; i <= c.intBloques(); ++i) {
        // A new file each time, as libzint's below: rewriting one file makes the file system
        // write back the old pages first.
        const bool escrito = c.booEscribirBloque(i, imagen + ".bmp");
        std::remove((imagen + ".bmp").c_str());
        if (!escrito)
            return 0;
    }
    return c.intBloques();
}

// libzint by itself on the same data: rows and level as ours, its own BMP output.
long CodificarZint(const std::string& datos, const std::string& imagen)
{
    zint_symbol* s = ZBarcode_Create();
    if (!s)
        return 0;
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = 5;
    s->option_3 = 58;
    std::snprintf(s->outfile, sizeof s->outfile, "%s.bmp", imagen.c_str());
    const int rc = ZBarcode_Encode_and_Print(s, reinterpret_cast<const unsigned char*>(datos.data()),
                                             static_cast<int>(datos.size()), 0);
    ZBarcode_Delete(s);
    std::remove((imagen + ".bmp").c_str());
    return rc < ZINT_ERROR ? 1 : 0;
}

long Generar(const std::string& ruta)
{
    anexos::clsPDF pdf;
    pdf.intNum_Maximo_Bloques(8);
    pdf.strNF_Origen(ruta);
    return pdf.booGenerar() ? pdf.intNum_Bloques() : 0;
}

template <class F> void Simbolos(benchmark::State& state, F&& f)
{
    long simbolos = 0;
    for (auto _ : state) {
        const long n = f();
        if (n == 0) {
            state.SkipWithError("no symbol was written");
            return;
        }
        simbolos += n;
    }
    state.counters["symbols/s"] = benchmark::Counter(static_cast<double>(simbolos), benchmark::Counter::kIsRate);
}

const std::string kUnSimbolo = Datos(600, false);

void BM_Simbolo600_Nuestro(benchmark::State& state)
{
    Simbolos(state, [] { return Codificar(kUnSimbolo, Trabajo().imagen); });
}
void BM_Simbolo600_LibzintSolo(benchmark::State& state)
{
    Simbolos(state, [] { return CodificarZint(kUnSimbolo, Trabajo().imagen); });
}
void BM_Secuencia5000_Nuestro(benchmark::State& state)
{
    const std::string secuencia = Datos(5000, false);
    Simbolos(state, [&] { return Codificar(secuencia, Trabajo().imagen); });
}
void BM_clsPDF_Texto2000(benchmark::State& state)
{
    Simbolos(state, [] { return Generar(Trabajo().pequeno); });
}
void BM_clsPDF_Binario5000(benchmark::State& state)
{
    Simbolos(state, [] { return Generar(Trabajo().grande); });
}

BENCHMARK(BM_Simbolo600_Nuestro)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Simbolo600_LibzintSolo)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Secuencia5000_Nuestro)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_clsPDF_Texto2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_clsPDF_Binario5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Before any other symbol, so that it pays for the pattern table as a program's first does.
    const auto t0 = std::chrono::steady_clock::now();
    const long n = Codificar(kUnSimbolo, Trabajo().imagen);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("first 600-byte symbol of the process: %.1f ms (%ld symbol)\n", ms, n);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
