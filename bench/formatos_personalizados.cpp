// Times saving and loading a custom format file of thousands of formats, beside the floor a
// file of that size allows: reading its bytes and writing them back.
#include "dll/tramas/clsFPFichero.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using tramas::clsFPCampo;
using tramas::clsFPFichero;
using tramas::clsFPFormato;

namespace
{
// A scratch folder for the run, removed when the program ends.
struct CarpetaTemporal {
    fs::path ruta;
    CarpetaTemporal()
    {
        // mkdtemp writes the chosen name over the six X's, so the template has to be a writable
        // array and not a pointer to a literal.
        char plantilla[] = "/tmp/bench_formatosXXXXXX";
        ruta = mkdtemp(plantilla);
    }
    ~CarpetaTemporal() { fs::remove_all(ruta); }
};

const fs::path& Carpeta()
{
    // Built on the first call and destroyed at program exit, so the folder outlives both
    // benchmarks and all their sizes. They share it, which is why their file names start with
    // different letters, F and P.
    static const CarpetaTemporal carpeta;
    return carpeta.ruta;
}

std::shared_ptr<clsFPCampo> Campo(const std::string& nombre, const std::string& tipo, long inicio, long largo,
                                  bool clave, const std::string& defecto)
{
    auto c = std::make_shared<clsFPCampo>();
    c->strNombre(nombre);
    c->strTipo(tipo);
    c->lngPosicionInicial(inicio);
    c->lnglongitud(largo);
    c->booClave(clave);
    c->strValorDefecto(defecto);
    c->strDescripcionCAS("Descripción del campo " + nombre);
    return c;
}

clsFPFichero Fichero(long formatos)
{
    clsFPFichero f;
    for (long i = 1; i <= formatos; ++i) {
        auto formato = std::make_shared<clsFPFormato>();
        formato->strNombre("F" + std::to_string(i));
        // The three fields adjoin with no gap: positions 1 to 4, 5 to 24 and 25 to 33. TIPO is the
        // key field, and its default is the format's own number, so no two formats have the same
        // one.
        for (const auto& c : {Campo("TIPO", "NUM", 1, 4, true, std::to_string(i)),
                              Campo("NOMBRE", "TXT", 5, 20, false, ""), Campo("IMPORTE", "NUM", 25, 9, false, "")})
            formato->colCampos()->Add(c, c->strNombre());
        f.colFormatos()->Add(formato, formato->strNombre());
    }
    return f;
}

void GuardarYCargar(benchmark::State& estado)
{
    const long n = static_cast<long>(estado.range(0));
    clsFPFichero original = Fichero(n);
    const std::string ini = (Carpeta() / ("F" + std::to_string(n) + ".INI")).string();
    for (auto _ : estado) {
        // Each iteration saves to a path that doesn't exist yet instead of over the previous file.
        // The removal is inside the timed loop, so its cost counts too.
        fs::remove(ini);
        // A new object for each iteration, so the count compared with n comes from this load
        // alone.
        clsFPFichero leido;
        if (!original.booGuardar(ini) || !leido.booCargar(ini) || leido.colFormatos()->Count() != n)
            estado.SkipWithError("the custom format file did not round-trip");
    }
    estado.SetItemsProcessed(estado.iterations() * n);
    // The size is taken from the file the last iteration left behind. It counts once per iteration
    // although the bytes are both written and read; the peer counts the same way, so the two byte
    // rates can be compared.
    estado.SetBytesProcessed(estado.iterations() * static_cast<int64_t>(fs::file_size(ini)));
    estado.SetLabel("ours: save + load");
}

// The peer: the same bytes read into memory and written back to a new file.
void LeerYEscribirBytes(benchmark::State& estado)
{
    const long n = static_cast<long>(estado.range(0));
    const std::string ini = (Carpeta() / ("P" + std::to_string(n) + ".INI")).string();
    // The peer's source file is made once, before the timed loop, so generating the formats and
    // saving them isn't part of its figure.
    if (!Fichero(n).booGuardar(ini))
        estado.SkipWithError("the custom format file could not be written");
    const std::string copia = ini + ".copia";
    for (auto _ : estado) {
        std::ifstream in(ini, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // The stream is local to the iteration: its destructor flushes and closes the copy before
        // the next one starts, so that work is timed as well.
        std::ofstream out(copia, std::ios::binary | std::ios::trunc);
        out << ss.str();
        benchmark::DoNotOptimize(out.good());
    }
    estado.SetItemsProcessed(estado.iterations() * n);
    estado.SetBytesProcessed(estado.iterations() * static_cast<int64_t>(fs::file_size(ini)));
    estado.SetLabel("peer: read + write the bytes");
}
} // namespace

BENCHMARK(GuardarYCargar)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(LeerYEscribirBytes)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
