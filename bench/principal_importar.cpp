// Import throughput over the shipped definitions: a file of one declarant and N operation
// records (10,000, 100,000 and 1,000,000) in the program's record format is processed by the
// wizard, checked by the program's rules and stored through its model and entities in a data
// database made from BDV.mdb, in one transaction. Prints records per second and the time of
// each size, to show how it grows.
#include "main/clsModeloImportacion917.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/ServiciosPrograma.h"

#include "plataforma/Carpetas.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace
{
const std::string kApp = KV_APP_DIR;

struct Banco {
    pruebas::CarpetaTemporal carpeta;
    prueba::ServiciosPrograma servicios{kApp};

    Banco()
    {
        setenv("KTB_DATOS", carpeta.ruta().c_str(), 1);
        if (!servicios.ok)
            std::fprintf(stderr, "no se pudieron cargar los servicios del programa\n");
    }

    std::string Fichero(long n)
    {
        const std::string ruta = carpeta.Ruta("ops_" + std::to_string(n) + ".txt");
        if (plataforma::ExisteFichero(ruta))
            return ruta;
        std::ofstream f(ruta, std::ios::binary);
        f << prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") << "\r\n";
        for (long i = 0; i < n; ++i)
            f << prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(i),
                                              "WERK " + std::to_string(i), 100 + i)
              << "\r\n";
        return ruta;
    }

    // One whole run into a new data database; the operation rows stored.
    long Importar(const std::string& fichero)
    {
        servicios.booAbrirDatos(carpeta.Ruta("TR917_BDE_" + std::to_string(++m_vueltas) + ".mdb"));
        principal::clsModeloImportacion917 modelo;
        auto importador = servicios.Importador(modelo);
        prueba::AsistentePrueba p(carpeta.ruta(), importador, fichero, 0, kApp + "/TR917_BDL.mdb",
                                  kApp + "/_PRN/F_ENT.TXT");
        p.asistente->ProcesarFichero();
        p.asistente->RealizarImportacion();
        plataforma::Coleccion filas;
        principal::Global().gobjBDEscritura->booRecuperarDatosSQL("SELECT COUNT(*) FROM OPERACIONES", filas);
        const long n = filas.Count() > 0 ? filas.Item(1L).Como<plataforma::Coleccion>()->Item(1L).CLng() : 0;
        servicios.CerrarDatos();
        return n;
    }

  private:
    int m_vueltas = 0;
};

Banco& ElBanco()
{
    static Banco banco;
    return banco;
}

void ImportarOperacionesModelo(benchmark::State& state)
{
    const long n = state.range(0);
    const std::string fichero = ElBanco().Fichero(n);
    long guardados = 0;
    for (auto _ : state)
        guardados = ElBanco().Importar(fichero);
    state.SetItemsProcessed(state.iterations() * (n + 1));
    state.counters["operaciones_guardadas"] = static_cast<double>(guardados);
}
BENCHMARK(ImportarOperacionesModelo)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace

BENCHMARK_MAIN();
