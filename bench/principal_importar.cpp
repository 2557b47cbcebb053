// Import throughput over the shipped definitions: a file of one declarant and N operation
// records (10,000, 100,000 and 1,000,000) in the program's record format is processed by the
// wizard, checked by the program's rules and stored through its model and entities in a data
// database made from BDV.mdb, in one transaction. Prints records per second and the time of
// each size, to show how it grows.
#include "main/Globales.h"
#include "main/ListasCodigo.h"
#include "main/clsGestorValidar917.h"
#include "main/clsImportador.h"
#include "main/clsModeloImportacion917.h"
#include "main/pruebas/ImportacionPrueba.h"

#include "dll/sql/clsGestorConexSQL.h"
#include "dll/storage/clsInterfazAlmacDAO36.h"
#include "plataforma/Carpetas.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
const std::string kApp = KV_APP_DIR;

struct Banco {
    pruebas::CarpetaTemporal carpeta;
    std::shared_ptr<deposito::clsInterfazAlmacDAO36> bdl =
        std::make_shared<deposito::clsInterfazAlmacDAO36>();
    std::shared_ptr<principal::clsGestorValidar917> validador =
        std::make_shared<principal::clsGestorValidar917>();

    Banco()
    {
        setenv("KTB_DATOS", carpeta.ruta().c_str(), 1);
        auto& g = principal::Global();
        bool ok = bdl->booConectar(kApp + "/TR917_BDL.mdb", false, true);
        g.gobjManejadorObjetos = std::make_shared<moldes::clsgestorObjetos>();
        ok = ok && g.gobjManejadorObjetos->booCargarGestorObjetos(*bdl);
        g.gobjGestorConexSQL = std::make_shared<sentencias::clsGestorConexSQL>();
        ok = ok && g.gobjGestorConexSQL->booCargarConexiones(*bdl);
        g.gobjGestorMensajes = std::make_shared<avisos::clsGestorMensajes>();
        ok = ok && g.gobjGestorMensajes->booInicializar(kApp + "/TR917_BDL.mdb", "CON", "CON");
        ok = ok && principal::ListasCodigo::booCargarListas(*bdl, *g.gcolListas);
        ok = ok && validador->booInicializar(g.gobjManejadorObjetos, "Titulo", "PRESENTADOR", "DECLARANTE",
                                             "REPRESENTANTE", "General", "DECLARACION", "OPERACION",
                                             "RECTIFICACION");
        validador->colListas(g.gcolListas);
        g.gobjGestorValidar = validador;
        if (!ok)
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
        const std::string bde = carpeta.Ruta("TR917_BDE_" + std::to_string(++m_vueltas) + ".mdb");
        std::filesystem::copy_file(kApp + "/BDV.mdb", bde);
        auto& g = principal::Global();
        g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        g.gobjBDEscritura->booConectar(bde, false, false);
        principal::clsModeloImportacion917 modelo;
        auto importador =
            std::make_shared<principal::clsImportador>(modelo, *validador, g.gobjManejadorObjetos);
        importador->strIdioma = "C";
        prueba::AsistentePrueba p(carpeta.ruta(), importador, fichero, 0, kApp + "/TR917_BDL.mdb",
                                  kApp + "/_PRN/F_ENT.TXT");
        p.asistente->ProcesarFichero();
        p.asistente->RealizarImportacion();
        plataforma::Coleccion filas;
        g.gobjBDEscritura->booRecuperarDatosSQL("SELECT COUNT(*) FROM OPERACIONES", filas);
        const long n = filas.Count() > 0 ? filas.Item(1L).Como<plataforma::Coleccion>()->Item(1L).CLng() : 0;
        g.gobjBDEscritura->CerrarBD();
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
