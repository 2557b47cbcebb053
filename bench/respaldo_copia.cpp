// Times the backup (compress, write, read back and compare) and the restore (read, check,
// expand, swap) of a data database holding 1,000,000 operations; MB/s of the database's size.
#include "dll/backup/clsGestorCopiaSeguridad.h"
#include "dll/storage/BaseDatos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{

constexpr int kOperaciones = 1000000;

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

struct Escenario {
    pruebas::CarpetaTemporal carpeta{"bench_respaldo"};
    std::string base = carpeta / "TR917_BDE.mdb";
    Escenario()
    {
        auto bd = deposito::BaseDatos::Crear(base);
        bd->EjecutarGuion("CREATE TABLE OPERACIONES (ID INTEGER PRIMARY KEY, NIF_DECL TEXT, EJERCICIO INTEGER, "
                          "COD_PERIODO TEXT, COD_PAIS TEXT, NIF_COM TEXT, NOM TEXT, CLAVE TEXT, BASE_IMP INTEGER);");
        bd->ComenzarTransaccion();
        for (int i = 0; i < kOperaciones; ++i)
            bd->Ejecutar("INSERT INTO OPERACIONES (NIF_DECL, EJERCICIO, COD_PERIODO, COD_PAIS, NIF_COM, NOM, CLAVE, "
                         "BASE_IMP) VALUES ('12345678Z', 2004, '1T', 'FR', 'FR" +
                         std::to_string(10000000 + i % 50000) + "', 'Operador intracomunitario " +
                         std::to_string(i % 7919) + "', 'E', " + std::to_string(i * 37 % 1000000) + ")");
        bd->ConfirmarTransaccion();
    }
};

Escenario& Datos()
{
    static Escenario e;
    return e;
}

std::unique_ptr<respaldo::clsGestorCopiaSeguridad> Gestor()
{
    auto g = std::make_unique<respaldo::clsGestorCopiaSeguridad>();
    g->strRuta(Datos().carpeta.ruta());
    g->Dialogos(std::make_shared<Dialogos>(Datos().carpeta / "copia.KTB"));
    g->booAgregarFichero("", "TR917_BDE.mdb");
    return g;
}

void Informar(benchmark::State& estado)
{
    const double mb = static_cast<double>(fs::file_size(Datos().base)) / 1e6;
    estado.counters["MB"] = mb;
    estado.counters["MB_por_s"] = benchmark::Counter(mb, benchmark::Counter::kIsIterationInvariantRate);
}

void CopiaDeSeguridad(benchmark::State& estado)
{
    for (auto _ : estado) {
        std::string fichero;
        bool cancelado = false;
        if (!Gestor()->booSalvar(fichero, cancelado))
            estado.SkipWithError("the backup failed");
    }
    Informar(estado);
}

void Restauracion(benchmark::State& estado)
{
    {
        std::string fichero;
        bool cancelado = false;
        Gestor()->booSalvar(fichero, cancelado);
    }
    for (auto _ : estado) {
        bool cancelado = false;
        if (!Gestor()->booRestaurar(cancelado))
            estado.SkipWithError("the restore failed");
        estado.PauseTiming();
        fs::remove_all(Datos().carpeta / "_bak");
        estado.ResumeTiming();
    }
    Informar(estado);
}

} // namespace

BENCHMARK(CopiaDeSeguridad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Restauracion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
