// Times the copy of a presentation file of several parts into a folder beside a plain file
// copy of the same bytes, and the writing of a long error file beside writing its bytes.
#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/rumbo/clsFicherosSalida.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Runs two pairs of benchmarks, each pairing the program's own code with a plain standard library
// equivalent, inside one scratch folder. Raiz() creates that folder and its source file on first
// use, and both copy benchmarks read that file. FicheroErrores leaves its last error file behind
// and BytesErrores reads it back, or generates it when it is absent, so either can run alone under
// a filter.
constexpr int kLineas = 28000; // 7 056 000 bytes: six parts
constexpr int kErrores = 20000;

// A scratch folder with the presentation file to copy, removed when the program ends.
struct CarpetaTemporal {
    fs::path ruta;
    CarpetaTemporal()
    {
        // A writable array, because mkdtemp replaces the six X characters in place.
        char plantilla[] = "/tmp/bench_rumboXXXXXX";
        ruta = mkdtemp(plantilla);
        fs::create_directories(ruta / "destino");
        std::ofstream f(ruta / "original.tmp", std::ios::binary);
        // Each line is 250 letters plus CR and LF, 252 bytes, and 28000 of them give the size
        // noted at kLineas.
        for (int i = 0; i < kLineas; ++i)
            f << std::string(250, static_cast<char>('A' + i % 26)) << "\r\n";
    }
    ~CarpetaTemporal() { fs::remove_all(ruta); }
};

const fs::path& Raiz()
{
    static const CarpetaTemporal raiz;
    return raiz.ruta;
}

int64_t Bytes()
{
    return static_cast<int64_t>(fs::file_size(Raiz() / "original.tmp"));
}

void CopiaEnPartes(benchmark::State& estado)
{
    const fs::path disco = Raiz() / "disco.tmp";
    for (auto _ : estado) {
        estado.PauseTiming();
        // Restores the complete source before each pass, outside the measured time, so every pass
        // starts from the same file.
        fs::copy_file(Raiz() / "original.tmp", disco, fs::copy_options::overwrite_existing);
        estado.ResumeTiming();
        rumbo::clsFicherosSalida salida;
        salida.strFicheroDisco(disco.string());
        salida.strFicheroSalida("CE2003");
        salida.strIdioma("C");
        int16_t discos = 0;
        // The number of parts follows from the file size, so a change to kLineas may require
        // changing the 6 here and in the label.
        if (!salida.booMostrar(discos, (Raiz() / "destino").string()) || discos != 6)
            estado.SkipWithError("the copy in parts failed");
    }
    estado.SetBytesProcessed(estado.iterations() * Bytes());
    estado.SetLabel("ours: six numbered parts through a part file");
}

// The peer: the same bytes copied as one file by the standard library.
void CopiaPlana(benchmark::State& estado)
{
    // From the second pass on the target exists, and without overwrite_existing copy_file would
    // fail.
    for (auto _ : estado)
        fs::copy_file(Raiz() / "original.tmp", Raiz() / "plano.tmp", fs::copy_options::overwrite_existing);
    estado.SetBytesProcessed(estado.iterations() * Bytes());
    estado.SetLabel("peer: std::filesystem::copy_file");
}

plataforma::Coleccion Errores(ajustes::ClsGestorErrores& gestor)
{
    plataforma::Coleccion items;
    // The modulo keeps the code within int16_t if kErrores is raised; at 20000 it never wraps.
    // Multiples of 7 become GRV and the rest AVI.
    for (int i = 0; i < kErrores; ++i)
        gestor.booActualizarColeccionErrores(static_cast<int16_t>(i % 30000), "101", i % 7 ? "AVI" : "GRV",
                                             "Descripción del error número " + std::to_string(i) +
                                                 " con un texto bastante largo que ocupa más de una línea del "
                                                 "fichero de errores ÑÇÁ",
                                             "NIF 12345678Z", items);
    return items;
}

void FicheroErrores(benchmark::State& estado)
{
    ajustes::ClsGestorErrores gestor;
    const fs::path fichero = Raiz() / "KTBERR.TXT";
    gestor.strFicheroErrores(fichero.string());
    plataforma::Coleccion items = Errores(gestor);
    for (auto _ : estado) {
        estado.PauseTiming();
        // Records are appended, so a file left from the previous pass would make each pass longer
        // and the byte count below wrong.
        fs::remove(fichero);
        estado.ResumeTiming();
        if (!gestor.booGrabarListaErrores(items))
            estado.SkipWithError("the error file was not written");
    }
    estado.SetItemsProcessed(estado.iterations() * kErrores);
    // The size of the last file stands for every pass, since each one writes the same items to a
    // new file.
    estado.SetBytesProcessed(estado.iterations() * static_cast<int64_t>(fs::file_size(fichero)));
    estado.SetLabel("ours: records built and appended item by item");
}

// The peer: the finished error file's bytes written in one go.
void BytesErrores(benchmark::State& estado)
{
    const fs::path fichero = Raiz() / "KTBERR.TXT";
    if (!fs::exists(fichero)) {
        ajustes::ClsGestorErrores gestor;
        gestor.strFicheroErrores(fichero.string());
        plataforma::Coleccion items = Errores(gestor);
        gestor.booGrabarListaErrores(items);
    }
    std::stringstream ss;
    // The content is read into memory before the loop, so only the writing is timed.
    ss << std::ifstream(fichero, std::ios::binary).rdbuf();
    const std::string bytes = ss.str();
    for (auto _ : estado) {
        // The stream is closed at the end of each pass, so flushing its buffer counts in the time.
        std::ofstream out(Raiz() / "copia.txt", std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    estado.SetItemsProcessed(estado.iterations() * kErrores);
    estado.SetBytesProcessed(estado.iterations() * static_cast<int64_t>(bytes.size()));
    estado.SetLabel("peer: the same bytes written with std::ofstream");
}
} // namespace

BENCHMARK(CopiaEnPartes)->Unit(benchmark::kMillisecond);
BENCHMARK(CopiaPlana)->Unit(benchmark::kMillisecond);
BENCHMARK(FicheroErrores)->Unit(benchmark::kMillisecond);
BENCHMARK(BytesErrores)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
