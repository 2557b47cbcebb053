// Times the backup (check, compress, write, read back and compare) and the restore (read, expand,
// check the database, swap) of a data database of 10,000 to 1,000,000 operations; MB/s of the
// database's size. Beside each, from the same run, the plain tools doing the same job: the sqlite3
// shell's .backup and gzip for the backup, gunzip and the shell's integrity check for the restore.
#include "dll/deposito/BaseDatos.h"
#include "dll/respaldo/ComprobacionBase.h"
#include "dll/respaldo/clsGestorCopiaSeguridad.h"

#include "bench/Comparacion.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace
{

// Each side's figure is the least of this many runs.
constexpr int kVeces = 5;

class Dialogos : public respaldo::iDialogosCopia
{
  public:
    explicit Dialogos(std::string ruta) : m_ruta(std::move(ruta)) {}
    bool booElegirCopiaNueva(const std::string&, const std::string&, const std::string&, std::string& f) override
    {
        f = m_ruta;
        return true;
    }
    bool booElegirCopiaExistente(const std::string&, const std::string&, std::string& f) override
    {
        f = m_ruta;
        return true;
    }

  private:
    std::string m_ruta;
};

// A data database of `operaciones` operations, made once per size for both benchmarks.
struct Escenario {
    pruebas::CarpetaTemporal carpeta{"bench_respaldo"};
    std::string base = carpeta / "TR917_BDE.mdb";
    explicit Escenario(int operaciones)
    {
        auto bd = deposito::BaseDatos::Crear(base);
        bd->EjecutarGuion(
            "CREATE TABLE OPERACIONES (ID INTEGER PRIMARY KEY, NIF_DECL TEXT, EJERCICIO INTEGER, "
            "COD_PERIODO TEXT, COD_PAIS TEXT, NIF_COM TEXT, NOM TEXT, CLAVE TEXT, BASE_IMP INTEGER);");
        bd->Ejecutar(
            "INSERT INTO OPERACIONES (NIF_DECL, EJERCICIO, COD_PERIODO, COD_PAIS, NIF_COM, NOM, CLAVE, "
            "BASE_IMP) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
            std::to_string(operaciones) +
            ") SELECT '12345678Z', 2004, '1T', 'FR', 'FR' || (10000000 + i % 50000), "
            "'Operador intracomunitario ' || (i % 7919), 'E', i * 37 % 1000000 FROM n");
    }
};

Escenario& Datos(int operaciones)
{
    static std::map<int, std::unique_ptr<Escenario>> escenarios;
    auto& e = escenarios[operaciones];
    if (!e)
        e = std::make_unique<Escenario>(operaciones);
    return *e;
}

std::unique_ptr<respaldo::clsGestorCopiaSeguridad> Gestor(Escenario& datos)
{
    auto g = std::make_unique<respaldo::clsGestorCopiaSeguridad>();
    g->strRuta(datos.carpeta.ruta());
    g->Dialogos(std::make_shared<Dialogos>(datos.carpeta / "copia.KTB"));
    g->booAgregarFichero("", "TR917_BDE.mdb");
    // As the program restores a data database: checked before it replaces the one in use.
    g->ComprobarAntesDeSustituir(
        [](const std::string& f, const std::string&) { return respaldo::booBaseDatosIntegra(f); });
    return g;
}

// The row's counters: ours and the baseline, the ratio, both peaks, the database's size.
void Informar(benchmark::State& estado, const Escenario& datos, double nuestro, const banco::Base& base)
{
    if (!base.ok)
        estado.SkipWithError("the baseline failed");
    banco::Anotar(estado, nuestro, base);
    const double mb = static_cast<double>(fs::file_size(datos.base)) / 1e6;
    estado.counters["MB"] = mb;
    estado.counters["MB_por_s"] = mb / nuestro;
    estado.counters["operations"] = static_cast<double>(estado.range(0));
}

void BM_CopiaDeSeguridad(benchmark::State& estado)
{
    Escenario& datos = Datos(static_cast<int>(estado.range(0)));
    double nuestro = 0;
    for (auto _ : estado) {
        banco::ReiniciarPico();
        nuestro = 1e9;
        for (int v = 0; v < kVeces; ++v)
            nuestro = std::min(nuestro, banco::Segundos([&] {
                                   std::string fichero;
                                   bool cancelado = false;
                                   if (!Gestor(datos)->booSalvar(fichero, cancelado))
                                       estado.SkipWithError("the backup failed");
                               }));
    }
    const std::string copia = datos.carpeta / "sqlite3.db";
    Informar(
        estado, datos, nuestro,
        banco::Ordenes({{"sqlite3", datos.base, ".backup '" + copia + "'"}, {"gzip", "-f", copia}}, kVeces));
}

void BM_Restauracion(benchmark::State& estado)
{
    Escenario& datos = Datos(static_cast<int>(estado.range(0)));
    {
        std::string fichero;
        bool cancelado = false;
        Gestor(datos)->booSalvar(fichero, cancelado);
    }
    double nuestro = 0;
    for (auto _ : estado) {
        banco::ReiniciarPico();
        nuestro = 1e9;
        for (int v = 0; v < kVeces; ++v) {
            nuestro = std::min(nuestro, banco::Segundos([&] {
                                   bool cancelado = false;
                                   if (!Gestor(datos)->booRestaurar(cancelado))
                                       estado.SkipWithError("the restore failed");
                               }));
            fs::remove_all(datos.carpeta / "_bak");
        }
    }
    // The backup baseline's archive, made here for a restore row run alone.
    const std::string copia = datos.carpeta / "sqlite3.db";
    pruebas::Ejecutar("sqlite3", {datos.base, ".backup '" + copia + "'"});
    pruebas::Ejecutar("gzip", {"-f", copia});
    Informar(
        estado, datos, nuestro,
        banco::Ordenes({{"gunzip", "-k", "-f", copia + ".gz"}, {"sqlite3", copia, "PRAGMA integrity_check"}},
                       kVeces));
}

} // namespace

BENCHMARK(BM_CopiaDeSeguridad)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Restauracion)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
