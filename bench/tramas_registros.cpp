// Builds and splits records of a 250-character format through the record processor, from
// and into field maps, beside a plain loop that builds and splits the same fixed-width
// record by hand: the limit of the work itself. Prints records per second each way.
#include "dll/tramas/clsProcesadorFicheros.h"

#include "plataforma/Coleccion.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
// Times five workloads on one shared Entorno, whose constructor loads the format, fills the value
// map and has the engine build the reference record. The building workloads start from those
// values and the splitting ones from that record, so engine and hand loop handle the same data.
// kCargas gives each workload the name used to register it, to pick it on the command line and to
// find its rate in Resumen. Before the benchmarks run, main demands that the hand-built record
// equal the engine's byte for byte, which keeps kDefinicion, kHuecos and kValores in step.
const char* const kDefinicion =
    "2 |  1 | TIPO      | NUM    |  1 | 2 | S | Tipo            | S | OPE | TIPO\r\n"
    "2 |  2 | EJERCICIO | NUM    |  4 |   |   | Ejercicio       | S | OPE | EJERCICIO\r\n"
    "2 |  3 | NIF       | TXT    |  9 |   |   | NIF             | S | OPE | NIF\r\n"
    "2 |  4 | NOMBRE    | TXT    | 40 |   |   | Razón social    | S | OPE | NOMBRE\r\n"
    "2 |  5 | PAIS      | TXT    |  2 |   |   | País            | N | OPE | PAIS\r\n"
    "2 |  6 | NIFOP     | TXT    | 15 |   |   | NIF operador    | N | OPE | NIFOP\r\n"
    "2 |  7 | NOMBREOP  | TXT    | 40 |   |   | Nombre operador | N | OPE | NOMBREOP\r\n"
    "2 |  8 | CLAVE     | TXT    |  1 |   |   | Clave           | N | OPE | CLAVE\r\n"
    "2 |  9 | BASE      | CENT+- | 13 |   |   | Base imponible  | N | OPE | BASE\r\n"
    "2 | 10 | NUMERO    | NUM    |  9 |   |   | Número          | N | OPE | NUMERO\r\n"
    "2 | 11 | FECHA     | NUM    |  8 |   |   | Fecha           | N | OPE | FECHA\r\n"
    "2 | 12 | TIPOIVA   | DEC3+- |  8 |   |   | Tipo            | N | OPE | TIPOIVA\r\n"
    "2 | 13 | CUOTA     | CENT   | 13 |   |   | Cuota           | N | OPE | CUOTA\r\n"
    "2 | 14 | NE        | NE+    |  6 |   |   | NE              | N | OPE | NE\r\n"
    "2 | 15 | NNES      | NNE+-  |  6 |   |   | NNE             | N | OPE | NNES\r\n"
    "2 | 16 | SALDO     | NUM+-  | 10 |   |   | Saldo           | N | OPE | SALDO\r\n"
    "2 | 17 | PERIODO   | TXT    |  2 |   |   | Periodo         | N | OPE | PERIODO\r\n"
    "2 | 18 | REF       | TXT    | 13 |   |   | Referencia      | N | OPE | REF\r\n"
    "2 | 19 | CODIGO    | NUM    |  5 |   |   | Código          | N | OPE | CODIGO\r\n"
    "2 |  - | RELLENO   | TXT    | 38 |   |   | Relleno         | N |     |\r\n";

// In the order of the numbered fields above; the filler has no value here. The accented names make
// bytes and characters differ, so both sides have to pad by characters.
const char* const kValores[] = {"2",
                                "2004",
                                "12345678Z",
                                "CONSTRUCCIONES ÑANDÚ, S.L.",
                                "FR",
                                "FR12345678901",
                                "SOCIÉTÉ GÉNÉRALE",
                                "E",
                                "-1234567.89",
                                "123456789",
                                "20040331",
                                "-21.5",
                                "99999.99",
                                "42",
                                "-7",
                                "-123456789",
                                "1T",
                                "REF-0001",
                                "12345"};

// The same layout written out by hand for the peer: kind and characters of each field.
enum class Clase { Txt, Num, NumSigno, Dec3, Cent, CentSigno };
struct Hueco {
    Clase clase;
    // Characters between prefix and suffix, counting the sign and the Dec3 point: the field with
    // "*@+" and "#" has 6 here but takes 10 in the record.
    int longitud;
    const char* prefijo;
    const char* sufijo;
};
// Same order as kDefinicion, filler last, since fields are matched by index alone. The lengths add
// up to 243 and the prefixes and suffixes to 7, which gives the 250 characters.
const Hueco kHuecos[] = {
    {Clase::Num, 1, "", ""},       {Clase::Num, 4, "", ""},     {Clase::Txt, 9, "", ""},
    {Clase::Txt, 40, "", ""},      {Clase::Txt, 2, "", ""},     {Clase::Txt, 15, "", ""},
    {Clase::Txt, 40, "", ""},      {Clase::Txt, 1, "", ""},     {Clase::CentSigno, 13, "", ""},
    {Clase::Num, 9, "", ""},       {Clase::Num, 8, "", ""},     {Clase::Dec3, 8, "", ""},
    {Clase::Cent, 13, "", ""},     {Clase::Num, 6, "*@+", "#"}, {Clase::NumSigno, 6, "*&", "#"},
    {Clase::NumSigno, 10, "", ""}, {Clase::Txt, 2, "", ""},     {Clase::Txt, 13, "", ""},
    {Clase::Num, 5, "", ""},       {Clase::Txt, 38, "", ""},
};

long CaracteresAMano(const std::string& s)
{
    long n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "ÑANDÚ" counts 5
    // although it holds 7 bytes.
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// One field by hand: the values of the benchmark are well formed, so nothing is checked.
void EscribirAMano(const Hueco& h, const std::string& v, std::string& r)
{
    r += h.prefijo;
    // The paddings below subtract from this unsigned length, so a value wider than its field would
    // wrap round to a huge count; kValores must fit kHuecos.
    const size_t L = static_cast<size_t>(h.longitud);
    std::string_view d = v;
    char signo = '+';
    if (!d.empty() && (d[0] == '-' || d[0] == '+'))
        signo = d[0], d.remove_prefix(1);
    switch (h.clase) {
    case Clase::Txt:
        // Writes v and not d, because a leading sign in a text is part of the text.
        r += v;
        r.append(L - static_cast<size_t>(CaracteresAMano(v)), ' ');
        break;
    case Clase::Num:
        r.append(L - d.size(), '0');
        r += d;
        break;
    case Clase::NumSigno:
        // The sign takes one of the L places: "-7" in 6 gives "-00007", and "*&-00007#" with its
        // prefix and suffix.
        r += signo;
        r.append(L - 1 - d.size(), '0');
        r += d;
        break;
    case Clase::Dec3:
    case Clase::Cent:
    case Clase::CentSigno: {
        const size_t dec = h.clase == Clase::Dec3 ? 3 : 2;
        // The point splits the amount, and only Dec3 writes it back. Without a point, entero is
        // the whole value and the decimals are all zeros.
        const size_t punto = d.find('.');
        const std::string_view entero = d.substr(0, punto);
        const std::string_view fraccion = punto == std::string_view::npos ? "" : d.substr(punto + 1);
        const bool conSigno = h.clase != Clase::Cent;
        // Places left for the whole part. Dec3 in 8 leaves 8-3-1-1 = 3, so "-21.5" becomes
        // "-021.500"; CentSigno in 13 leaves 10, so "-1234567.89" becomes "-000123456789".
        const size_t ancho = L - dec - (conSigno ? 1 : 0) - (h.clase == Clase::Dec3 ? 1 : 0);
        if (conSigno)
            r += signo;
        r.append(ancho - entero.size(), '0');
        r += entero;
        if (h.clase == Clase::Dec3)
            r += '.';
        r += fraccion;
        r.append(dec - fraccion.size(), '0');
        break;
    }
    }
    r += h.sufijo;
}

struct Entorno {
    tramas::clsProcesadorFicheros p;
    plataforma::Coleccion mac;
    std::vector<std::string> valores;
    std::string registro;
    plataforma::Coleccion partido;
    std::vector<std::string> trozos = std::vector<std::string>(std::size(kHuecos));

    Entorno()
    {
        // The stream is a temporary that closes at the end of its statement, so the whole
        // definition is on disk before booFormatos_Cargar opens it.
        const std::string ruta =
            (std::filesystem::temp_directory_path() / "tramas_bench_formato.txt").string();
        // Definition files are Windows-1252 on disk, as the shipped ones are.
        std::ofstream(ruta, std::ios::binary) << *plataforma::Utf8AAnsi(kDefinicion);
        if (!p.booFormatos_Cargar(ruta))
            std::fprintf(stderr, "no se pudo cargar el formato\n");
        std::filesystem::remove(ruta);
        // Keys run from K_1 to K_19, the field numbers of the definition, while valores keeps the
        // same texts by position for the hand loop.
        for (int i = 0; i < 19; ++i) {
            mac.Add(std::string(kValores[i]), "K_" + std::to_string(i + 1));
            valores.emplace_back(kValores[i]);
        }
        // An empty text for the filler, so that valores has an entry for each of the 20 kHuecos;
        // it is written as 38 spaces.
        valores.emplace_back();
        registro = p.strMAC_FTO("2", mac);
    }
};

Entorno& E()
{
    // Built on the first call, which main makes before anything is timed. The workloads share this
    // one object and write to its partido and trozos.
    static Entorno e;
    return e;
}

// One record each way, ours and by hand; the benchmarks repeat them.
void UnaConstruccion(Entorno& e)
{
    std::string r = e.p.strMAC_FTO("2", e.mac);
    benchmark::DoNotOptimize(r);
}

void UnaConstruccionAMano(Entorno& e)
{
    std::string r;
    // Reserves bytes, not characters: the 6 accented letters make the 250 characters 256 bytes.
    // With the full size reserved, the string does not grow while it is being written.
    r.reserve(e.registro.size());
    for (size_t i = 0; i < std::size(kHuecos); ++i)
        EscribirAMano(kHuecos[i], e.valores[i], r);
    benchmark::DoNotOptimize(r);
}

void UnaParticion(Entorno& e)
{
    // Made anew on each call, so every split starts from format "2" whatever the call before did
    // with its argument.
    std::string formato = "2";
    benchmark::DoNotOptimize(e.p.booFTO_MAC(e.registro, e.partido, formato));
}

void UnaParticionEnMapaNuevo(Entorno& e)
{
    // Unlike UnaParticion, this pays for creating, filling and destroying the map on every record.
    plataforma::Coleccion partido;
    std::string formato = "2";
    benchmark::DoNotOptimize(e.p.booFTO_MAC(e.registro, partido, formato));
}

void UnaParticionAMano(Entorno& e)
{
    const std::string& r = e.registro;
    size_t b = 0;
    for (size_t i = 0; i < std::size(kHuecos); ++i) {
        const Hueco& h = kHuecos[i];
        // Counts prefix and suffix too, so a piece is the raw slice of the record, with its marks
        // and padding kept.
        long n = h.longitud + static_cast<long>(std::char_traits<char>::length(h.prefijo) +
                                                std::char_traits<char>::length(h.sufijo));
        const size_t desde = b;
        // Each turn takes one character: its first byte, then its continuation bytes. The field at
        // byte 14 has 40 characters, two of them of two bytes, so it ends at byte 56. If the
        // record runs out, the remaining pieces are left empty.
        while (n > 0 && b < r.size()) {
            ++b;
            while (b < r.size() && (static_cast<unsigned char>(r[b]) & 0xC0) == 0x80)
                ++b;
            --n;
        }
        // Assigning into the same strings lets later passes reuse their buffers, the counterpart
        // of the engine's reused map.
        e.trozos[i].assign(r, desde, b - desde);
    }
    benchmark::DoNotOptimize(e.trozos);
}

const std::map<std::string, void (*)(Entorno&)> kCargas = {
    {"Construir", UnaConstruccion},     {"ConstruirAMano", UnaConstruccionAMano},
    {"Partir", UnaParticion},           {"PartirEnMapaNuevo", UnaParticionEnMapaNuevo},
    {"PartirAMano", UnaParticionAMano},
};

void Medir(benchmark::State& state, void (*carga)(Entorno&))
{
    auto& e = E();
    // The environment is fetched before this loop, so building it never enters the measured time.
    for (auto _ : state)
        carga(e);
    // kIsRate makes the library divide the iterations by the measured time; one iteration is one
    // record.
    state.counters["registros/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Keeps each run's rate to print ours beside the peer's at the end.
class Resumen : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto c = r.counters.find("registros/s");
            // The counter is already a rate when it gets here. A later run of the same name
            // replaces the earlier one.
            if (c != r.counters.end())
                tasas[r.benchmark_name()] = c->second.value;
        }
    }
    std::map<std::string, double> tasas;
};
} // namespace

int main(int argc, char** argv)
{
    auto& e = E();
    // `--veces=N NOMBRE` runs one workload N times and nothing else: under callgrind it
    // counts instructions per record, which a busy machine does not disturb.
    if (argc > 2 && std::string(argv[1]).rfind("--veces=", 0) == 0) {
        // The 8 below is the length of "--veces=". This path leaves before the comparison of the
        // two records, and the process still includes the set-up done by E(), a fixed cost that
        // cancels out between two runs with different N.
        const auto carga = kCargas.find(argv[2]);
        if (carga == kCargas.end())
            return 1;
        for (long i = std::stol(argv[1] + 8); i > 0; --i)
            carga->second(e);
        return 0;
    }
    for (const auto& [nombre, carga] : kCargas)
        benchmark::RegisterBenchmark(nombre.c_str(), Medir, carga);
    benchmark::Initialize(&argc, argv);
    std::string aMano;
    for (size_t i = 0; i < std::size(kHuecos); ++i)
        EscribirAMano(kHuecos[i], e.valores[i], aMano);
    // Rates are comparable only if both sides produce the same record, so any difference ends the
    // program before measuring.
    if (aMano != e.registro) {
        std::fprintf(stderr, "el registro a mano no es el del motor:\n%s\n%s\n", aMano.c_str(),
                     e.registro.c_str());
        return 1;
    }
    std::printf("longitud del registro: %ld caracteres (%zu bytes)\n",
                e.p.colFormatos().Item(1L).Como<tramas::ClsFormato>()->lnglongitud(), e.registro.size());
    Resumen resumen;
    benchmark::RunSpecifiedBenchmarks(&resumen);
    // A workload left out by a benchmark filter has no entry, so operator[] creates one and its
    // column shows 0.00M.
    const auto m = [&](const char* n) { return resumen.tasas[n] / 1e6; };
    std::printf("\n%-28s %10s %12s\n", "registros por segundo", "motor", "a mano");
    std::printf("%-28s %9.2fM %11.2fM\n", "construir", m("Construir"), m("ConstruirAMano"));
    std::printf("%-28s %9.2fM %11.2fM\n", "partir (mapa reutilizado)", m("Partir"), m("PartirAMano"));
    // There is only one splitting loop by hand, so its rate stands beside both engine rows.
    std::printf("%-28s %9.2fM %11.2fM\n", "partir (mapa nuevo)", m("PartirEnMapaNuevo"), m("PartirAMano"));
    std::printf("mensajes mostrados: %zu\n", plataforma::Grabador().Avisos().size());
    benchmark::Shutdown();
    return 0;
}
