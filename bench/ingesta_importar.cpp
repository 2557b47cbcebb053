// Import throughput: a file of one declarant and N operation records (10,000, 100,000 and
// 1,000,000) is processed by the wizard (read, identified, checked by the main program's
// callbacks) and imported into a SQLite data database in one transaction. Prints records per
// second (target: at least 20,000) and the time of each size, to show it grows linearly.
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/ModeloImportacionSQLite.h"

#include "plataforma/Carpetas.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace
{
struct Banco {
    pruebas::CarpetaTemporal carpeta;
    prueba::ValidadorImportacion v{prueba::CargarListasCodigo(std::string(KV_APP_DIR) + "/TR917_BDL.mdb")};

    Banco()
    {
        setenv("KTB_DATOS", carpeta.ruta().c_str(), 1);
        if (v.val.colListas()->Count() == 0)
            std::fprintf(stderr, "no se pudieron cargar las listas\n");
        prueba::CrearBDLImportacion(carpeta.Ruta("TR917_BDL.mdb"));
    }

    std::string Fichero(long n)
    {
        const std::string ruta = carpeta.Ruta("ops_" + std::to_string(n) + ".txt");
        if (plataforma::ExisteFichero(ruta))
            return ruta;
        std::ofstream f(ruta, std::ios::binary);
        f << prueba::LineaDeclarante("A58818501", "2T", "TALLERES SA") << "\r\n";
        for (long i = 0; i < n; ++i)
            f << prueba::LineaOperacion("A58818501", "DE", prueba::NifAleman(i), "WERK " + std::to_string(i),
                                        100 + i)
              << "\r\n";
        return ruta;
    }

    // One whole run; the number of records stored.
    long Importar(const std::string& fichero)
    {
        const std::string bde = carpeta.Ruta("TR917_BDE_" + std::to_string(++m_vueltas) + ".mdb");
        prueba::ModeloImportacionSQLite modelo(v.gestor, bde, true);
        prueba::AsistentePrueba p(carpeta.ruta(), v.Importador(modelo), fichero, 0);
        p.asistente->ProcesarFichero();
        p.asistente->RealizarImportacion();
        return p.asistente->lngDatosImportar();
    }

  private:
    int m_vueltas = 0;
};

Banco& ElBanco()
{
    static Banco banco;
    return banco;
}

void ImportarOperaciones(benchmark::State& state)
{
    const long n = state.range(0);
    const std::string fichero = ElBanco().Fichero(n);
    long guardados = 0;
    for (auto _ : state)
        guardados = ElBanco().Importar(fichero);
    state.SetItemsProcessed(state.iterations() * (n + 1));
    state.counters["registros"] = static_cast<double>(guardados);
}
BENCHMARK(ImportarOperaciones)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace

BENCHMARK_MAIN();
