// Import throughput: a file of one declarant and N operation records (10,000, 100,000 and
// 1,000,000) is processed by the wizard (read, identified, checked by the main program's
// callbacks) and imported into a SQLite data database in one transaction. Prints records per
// second (target: at least 20,000) and the time of each size, to show it grows linearly.
#include "dll/storage/clsInterfazAlmacDAO36.h"
#include "main/ListasCodigo.h"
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
    std::shared_ptr<moldes::clsgestorObjetos> gestor = std::make_shared<moldes::clsgestorObjetos>();
    principal::clsGestorValidar917 val;

    Banco()
    {
        setenv("KTB_DATOS", carpeta.ruta().c_str(), 1);
        prueba::AlmacenPrueba almacen(prueba::DefinicionesImportacion());
        gestor->booCargarGestorObjetos(almacen);
        val.booInicializar(gestor, "Titulo", "PRESENTADOR", "DECLARANTE", "REPRESENTANTE", "General",
                           "DECLARACION", "OPERACION", "RECTIFICACION");
        auto listas = plataforma::NuevaColeccion();
        deposito::clsInterfazAlmacDAO36 bd;
        if (!bd.booConectar(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", false, true) ||
            !principal::ListasCodigo::booCargarListas(bd, *listas))
            std::fprintf(stderr, "no se pudieron cargar las listas\n");
        val.colListas(listas);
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
            f << prueba::LineaOperacion("A58818501", "DE", prueba::NifAleman(i), "WERK " + std::to_string(i), 100 + i)
              << "\r\n";
        return ruta;
    }

    // One whole run; the number of records stored.
    long Importar(const std::string& fichero, int vuelta)
    {
        const std::string bde = carpeta.Ruta("TR917_BDE_" + std::to_string(vuelta) + ".mdb");
        prueba::ModeloImportacionSQLite modelo(gestor, bde, true);
        auto importador = std::make_shared<principal::clsImportador>(modelo, val, gestor);
        importador->strIdioma = "C";
        importador->fnMensaje = [](long n) { return "CLS" + std::to_string(n); };
        prueba::AsistentePrueba p(carpeta.ruta(), importador, fichero, 0);
        p.asistente->ProcesarFichero();
        p.asistente->RealizarImportacion();
        return p.asistente->colDatosImportar().Count();
    }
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
    int vuelta = 0;
    long guardados = 0;
    for (auto _ : state)
        guardados = ElBanco().Importar(fichero, ++vuelta);
    state.SetItemsProcessed(state.iterations() * (n + 1));
    state.counters["registros"] = static_cast<double>(guardados);
}
BENCHMARK(ImportarOperaciones)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

BENCHMARK_MAIN();
