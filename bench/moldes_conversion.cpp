// Amounts and dates rendered from memory to their record-file texts through the object
// definition and read back into memory, each beside a plain loop doing the same conversion
// with the C library (snprintf and strtoll), so that the cost of the definition shows.
#include "dll/conversiones/FuncConversionYColecciones.h"
#include "dll/moldes/clsDefinicionObjeto.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Fecha.h"

#include "bench/Proporciones.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace conversiones;
using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Variant;

namespace
{
// Values converted in each iteration, and the length of every vector in Datos.
constexpr int N = 100000;

// Adds one property to the definition from a row shaped like those the definition loads: 22
// columns told apart by position alone, of which only the field name (3rd), its type (6th) and its
// data type (14th) vary here.
void Propiedad(moldes::clsDefinicionObjeto& d, const char* campo, const char* tipo, const char* tipoDato)
{
    // The initialiser must supply all 22 texts: a missing one would leave a null pointer at the
    // end, and building a std::string from null is undefined.
    const char* f[22] = {"BANCO", "1", campo,    "", "", tipo, "", "",  "10", "",  "1",
                         "0",     "",  tipoDato, "", "", "0",  "", "0", "",   "0", ""};
    Coleccion fila;
    for (const char* v : f)
        fila.Add(std::string(v));
    d.booCargarPropiedad(fila);
}

// The values in memory and their record-file texts, made once.
struct Datos {
    moldes::clsDefinicionObjeto def;
    // Parallel vectors: index i in a values vector and in its texts vector is the same amount or
    // date, which the round-trip checks rely on.
    std::vector<Currency> importes = std::vector<Currency>(N);
    std::vector<std::string> fechas = std::vector<std::string>(N);
    std::vector<std::string> ficImportes = std::vector<std::string>(N),
                             ficFechas = std::vector<std::string>(N);
    Coleccion instancia;

    Datos()
    {
        def.strNombreObjeto("BANCO");
        Propiedad(def, "IMPORTE", "CUR", "IMPORTE");
        Propiedad(def, "FECHA", "STR", "FECHA");
        // A fixed seed, so that repeated runs of the same build convert the same values and their
        // times can be compared.
        std::mt19937_64 azar(917);
        // Hundredths, up to 999,999,999,999.99 either way. Multiplied by 100 they become
        // ten-thousandths and still fit in 64 bits: 12345 gives 1234500, which is 123.45.
        std::uniform_int_distribution<int64_t> cantidades(-99999999999999, 99999999999999);
        // Up to 36500 days after 1 January 1951, so the dates end in December 2050 and stay within
        // one hundred-year span.
        std::uniform_int_distribution<int> dias(0, 36500);
        const plataforma::Fecha base = *plataforma::Fecha::desdeYMD(1951, 1, 1);
        // Both entries must exist before the loop, which assigns to them by key.
        instancia.Add(Currency(), "IMPORTE");
        instancia.Add(std::string(), "FECHA");
        for (int i = 0; i < N; ++i) {
            importes[i] = Currency::desdeDiezMilesimas(cantidades(azar) * 100); // two decimals
            fechas[i] = base.sumarDias(dias(azar)).aTexto("dd/mm/yyyy");
            instancia.Item("IMPORTE") = importes[i];
            instancia.Item("FECHA") = fechas[i];
            // The texts come from the definition itself, so the reading benchmarks start from the
            // very output that the writing ones produce.
            ficImportes[i] = def.strValorFIC("IMPORTE", instancia);
            ficFechas[i] = def.strValorFIC("FECHA", instancia);
        }
    }
};

Datos& Comunes()
{
    // Built on the first call, which each benchmark makes before its timed loop, so the set-up
    // isn't measured. The writing benchmarks overwrite the shared instance, but the reading ones
    // use only the vectors, so they can run in any order or be filtered.
    static Datos d;
    return d;
}

void ImportesMEM_FIC(benchmark::State& estado)
{
    Datos& d = Comunes();
    // The entry is looked up once and assigned through the reference, so the loop times the
    // conversion and not this search. Nothing is added to or removed from the instance meanwhile.
    Variant& importe = d.instancia.Item("IMPORTE");
    for (auto _ : estado)
        for (int i = 0; i < N; ++i) {
            importe = d.importes[i];
            benchmark::DoNotOptimize(d.def.strValorFIC("IMPORTE", d.instancia));
        }
    estado.SetItemsProcessed(estado.iterations() * N);
}

// Peer: the ten-thousandths written as a signed integer with two decimals by snprintf.
void ImportesMEM_FIC_Bucle(benchmark::State& estado)
{
    Datos& d = Comunes();
    char buf[32];
    for (auto _ : estado)
        for (int i = 0; i < N; ++i) {
            // Exact, because every amount is a multiple of 100 ten-thousandths. For -1234500 this
            // gives -12345; the division then leaves -123, and llabs turns the remainder -45 into
            // 45, so the text is "-123.45" with a single sign.
            const long long centimos = d.importes[i].diezMilesimas() / 100;
            std::snprintf(buf, sizeof buf, "%lld.%02lld", centimos / 100, std::llabs(centimos % 100));
            benchmark::DoNotOptimize(std::string(buf));
        }
    estado.SetItemsProcessed(estado.iterations() * N);
}

void FechasMEM_FIC(benchmark::State& estado)
{
    Datos& d = Comunes();
    // The same single look-up as for the amounts.
    Variant& fecha = d.instancia.Item("FECHA");
    for (auto _ : estado)
        for (int i = 0; i < N; ++i) {
            fecha = d.fechas[i];
            benchmark::DoNotOptimize(d.def.strValorFIC("FECHA", d.instancia));
        }
    estado.SetItemsProcessed(estado.iterations() * N);
}

// Peer: DD/MM/YYYY rearranged into YYYYMMDD.
void FechasMEM_FIC_Bucle(benchmark::State& estado)
{
    Datos& d = Comunes();
    for (auto _ : estado)
        for (int i = 0; i < N; ++i) {
            const std::string& f = d.fechas[i];
            // "05/03/1999" gives "1999", "03" and "05", that is "19990305". The offsets need
            // two-digit days and months, as the dd/mm/yyyy format makes them.
            benchmark::DoNotOptimize(f.substr(6, 4) + f.substr(3, 2) + f.substr(0, 2));
        }
    estado.SetItemsProcessed(estado.iterations() * N);
}

// Reads each text back and compares it with the amount it came from. The comparison is part of the
// timed work, and its running total keeps the conversion from being optimised away.
void ImportesFIC_MEM(benchmark::State& estado)
{
    Datos& d = Comunes();
    long errores = 0;
    for (auto _ : estado)
        for (int i = 0; i < N; ++i)
            errores += curImportePAN_MEM(strPuntoAComa(d.ficImportes[i]), 2) != d.importes[i];
    // Checked after the loop, so one mismatch in any iteration turns the whole benchmark into an
    // error instead of a time.
    if (errores)
        estado.SkipWithError("la ida y vuelta no coincide");
    estado.SetItemsProcessed(estado.iterations() * N);
}

// Peer: the text read back by strtoll around its decimal point.
void ImportesFIC_MEM_Bucle(benchmark::State& estado)
{
    Datos& d = Comunes();
    for (auto _ : estado)
        for (int i = 0; i < N; ++i) {
            char* fin = nullptr;
            const char* t = d.ficImportes[i].c_str();
            // strtoll stops at the point and leaves fin there; a text without a point has no
            // decimals.
            long long entero = std::strtoll(t, &fin, 10);
            long long decimales = *fin == '.' ? std::strtoll(fin + 1, nullptr, 10) : 0;
            // The sign comes from the text because "-0.45" has a whole part of 0, which can't
            // carry it. "-123.45" gives -1230000 - 4500 = -1234500. The factor of 100 holds for
            // exactly two decimals.
            benchmark::DoNotOptimize(entero * 10000 + (t[0] == '-' ? -decimales : decimales) * 100);
        }
    estado.SetItemsProcessed(estado.iterations() * N);
}

void FechasFIC_MEM(benchmark::State& estado)
{
    Datos& d = Comunes();
    long errores = 0;
    for (auto _ : estado)
        for (int i = 0; i < N; ++i) {
            const std::string& f = d.ficFechas[i];
            // "19990305" is cut into "05/03/1999" first, since the normaliser is given a date with
            // slashes; its result must equal the original text.
            errores += strNormalizarFecha(f.substr(6, 2) + "/" + f.substr(4, 2) + "/" + f.substr(0, 4)) !=
                       d.fechas[i];
        }
    if (errores)
        estado.SkipWithError("la ida y vuelta no coincide");
    estado.SetItemsProcessed(estado.iterations() * N);
}

// Peer: YYYYMMDD rearranged into DD/MM/YYYY.
void FechasFIC_MEM_Bucle(benchmark::State& estado)
{
    Datos& d = Comunes();
    for (auto _ : estado)
        for (int i = 0; i < N; ++i) {
            const std::string& f = d.ficFechas[i];
            // The same cutting and joining as in the benchmark above, without the normalising or
            // the comparison, so the difference between the two is the cost of those steps.
            benchmark::DoNotOptimize(f.substr(6, 2) + "/" + f.substr(4, 2) + "/" + f.substr(0, 4));
        }
    estado.SetItemsProcessed(estado.iterations() * N);
}

BENCHMARK(ImportesMEM_FIC)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportesMEM_FIC_Bucle)->Unit(benchmark::kMillisecond);
BENCHMARK(FechasMEM_FIC)->Unit(benchmark::kMillisecond);
BENCHMARK(FechasMEM_FIC_Bucle)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportesFIC_MEM)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportesFIC_MEM_Bucle)->Unit(benchmark::kMillisecond);
BENCHMARK(FechasFIC_MEM)->Unit(benchmark::kMillisecond);
BENCHMARK(FechasFIC_MEM_Bucle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Each pair names our benchmark first and its peer second. The names are plain strings that
    // the compiler can't check against the functions, so renaming a benchmark means changing it
    // here too.
    return banco::Ejecutar(argc, argv,
                           {{"ImportesMEM_FIC", "ImportesMEM_FIC_Bucle"},
                            {"FechasMEM_FIC", "FechasMEM_FIC_Bucle"},
                            {"ImportesFIC_MEM", "ImportesFIC_MEM_Bucle"},
                            {"FechasFIC_MEM", "FechasFIC_MEM_Bucle"}},
                           "valores");
}
