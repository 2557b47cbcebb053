// Throughput of the declaration model over a real data database: operations saved through
// clsOperacion inside one transaction (as the import stores them) and one per transaction,
// loaded back through the declaration's relation list, and the presentation data file written
// for 10k, 100k and 1M operations.
#include "main/Globales.h"
#include "main/clsDeclaracion.h"
#include "main/clsDeclarante.h"
#include "main/clsModelo917.h"
#include "main/clsOperacion.h"
#include "plataforma/Currency.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;
using plataforma::Coleccion;
using plataforma::Variant;

const std::string Aplicacion = KV_APP_DIR;

// Rules that find nothing: the figures are the model's and the engine's, not the rules'.
class SinReglas : public principal::iValidar917
{
  public:
    bool booValidarDeclaracion(const moldes::ValoresObjeto&, Coleccion&) override { return true; }
    bool booValidarOperacion(const moldes::ValoresObjeto&, const std::string&, int32_t, Coleccion&) override
    {
        return true;
    }
    bool booValidarRectificacion(const moldes::ValoresObjeto&, Coleccion&) override { return true; }
    bool booValidarRestoRectificacion(const moldes::ValoresObjeto&, const moldes::ValoresObjeto&,
                                      Coleccion&) override
    {
        return true;
    }
    bool booValidarDeclarante(const Coleccion&, Coleccion&, const std::string&) override { return true; }
    bool booValidarRepresentante(const moldes::ValoresObjeto&, Coleccion&, const std::string&) override
    {
        return true;
    }
    bool booValidarPresentador(const Coleccion&, Coleccion&, const std::string&) override { return true; }
    bool booRecuperarDescPeriodo(const Coleccion&, std::string&, const std::string&,
                                 const std::string&) override
    {
        return true;
    }
    bool booRecuperarDescPais(const Coleccion&, std::string&, const std::string&, const std::string&) override
    {
        return true;
    }
};

struct Entorno {
    fs::path dir = fs::temp_directory_path() / "bench_modelo";
    std::string bde = (dir / "TR917_BDE.mdb").string();

    Entorno()
    {
        auto& g = principal::Global();
        auto bdl = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        bdl->booConectar(Aplicacion + "/TR917_BDL.mdb", false, true);
        g.gobjManejadorObjetos = std::make_shared<moldes::clsgestorObjetos>();
        g.gobjManejadorObjetos->booCargarGestorObjetos(*bdl);
        g.gobjGestorConexSQL = std::make_shared<sentencias::clsGestorConexSQL>();
        g.gobjGestorConexSQL->booCargarConexiones(*bdl);
        g.gobjProcesadorFicheros = std::make_shared<tramas::clsProcesadorFicheros>();
        g.gobjProcesadorFicheros->booFormatos_Cargar(Aplicacion + "/_PRN/F_ENT.TXT");
        g.gobjGestorValidar = std::make_shared<SinReglas>();
        auto meses = plataforma::NuevaColeccion();
        g.gcolListas->Add(Variant(meses), "MESES");
        for (const char* l : {"PAISES", "PERIODOS"})
            g.gcolListas->Add(Variant(plataforma::NuevaColeccion()), l);
    }

    // A fresh data database with one declarant and its declaration; answers the bag.
    Coleccion Nueva()
    {
        auto& g = principal::Global();
        g.gobjBDEscritura.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(Aplicacion + "/BDV.mdb", bde);
        g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        g.gobjBDEscritura->booConectar(bde, false, false);
        Coleccion datos;
        auto dec = Instancia("DECLARANTE");
        Poner(*dec, "DECLARANTE", "NIF", Variant("A11111111"));
        Poner(*dec, "DECLARANTE", "NOM", Variant("Exportaciones Ñandú"));
        datos.Add(Variant(dec), "DECLARANTE");
        datos.Add(Variant(Instancia("REPRESENTANTE")), "REPRESENTANTE");
        principal::clsModelo917().booGuardarDeclaranteRepresentante(datos, true, "C");
        auto decl = Instancia("DECLARACION");
        Poner(*decl, "DECLARACION", "EJERCICIO", Variant(2004));
        Poner(*decl, "DECLARACION", "COD_PERIODO", Variant("1T"));
        datos.Add(Variant(decl), "DECLARACION");
        principal::clsDeclaracion().booMEM_BAS(datos, "A11111111", 0, "", true, "C");
        datos.Remove("REPRESENTANTE");
        return datos;
    }

    static plataforma::PColeccion Instancia(const char* objeto)
    {
        auto i = plataforma::NuevaColeccion();
        principal::Global().gobjManejadorObjetos->booCrearObjeto(objeto, *i);
        return i;
    }
    static void Poner(Coleccion& i, const char* objeto, const char* propiedad, const Variant& v)
    {
        principal::Global().gobjManejadorObjetos->AsignarValor(objeto, propiedad, v, i);
    }
    static plataforma::PColeccion Operacion(long n)
    {
        auto op = Instancia("OPERACION");
        Poner(*op, "OPERACION", "COD_PAIS", Variant(n % 2 ? "FR" : "DE"));
        Poner(*op, "OPERACION", "NIF_COM", Variant(std::to_string(100000000 + n)));
        Poner(*op, "OPERACION", "CLAVE", Variant("E"));
        Poner(*op, "OPERACION", "NOM", Variant("Société Générale"));
        Poner(*op, "OPERACION", "BASE_IMP",
              Variant(plataforma::Currency::desdeDiezMilesimas(1234500 + n * 100)));
        return op;
    }

    // n operations saved through the entity, all inside one transaction or one each.
    void Guardar(Coleccion& datos, long n, bool unaTransaccion)
    {
        auto& bd = *principal::Global().gobjBDEscritura;
        if (unaTransaccion)
            bd.booComenzarTransaccion();
        principal::clsOperacion entidad;
        Coleccion bolsa = datos;
        for (long i = 0; i < n; ++i) {
            if (bolsa.Existe("OPERACION"))
                bolsa.Remove("OPERACION");
            bolsa.Add(Variant(Operacion(i)), "OPERACION");
            entidad.booMEM_BAS(bolsa, bolsa, true, "C");
        }
        if (unaTransaccion)
            bd.booConfirmarTransaccion();
    }
};

Entorno& E()
{
    static Entorno e;
    return e;
}

void BM_GuardarOperacionesEnUnaTransaccion(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Coleccion datos = E().Nueva();
        state.ResumeTiming();
        E().Guardar(datos, state.range(0), true);
    }
    state.counters["guardados_por_s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GuardarOperacionesEnUnaTransaccion)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Bound by the disk's syncs, printed beside the bulk figure.
void BM_GuardarUnaOperacionPorTransaccion(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Coleccion datos = E().Nueva();
        state.ResumeTiming();
        E().Guardar(datos, state.range(0), false);
    }
    state.counters["guardados_por_s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GuardarUnaOperacionPorTransaccion)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CargarOperaciones(benchmark::State& state)
{
    Coleccion datos = E().Nueva();
    E().Guardar(datos, state.range(0), true);
    principal::clsModelo917 m;
    for (auto _ : state) {
        Coleccion bolsa = datos;
        m.booObtenerRelacionOperaciones(bolsa, "C");
        benchmark::DoNotOptimize(bolsa.Item("OPERACIONES").Como<Coleccion>()->Count());
    }
    state.counters["cargadas_por_s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                          benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CargarOperaciones)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The data file of one declaration with n operations (instances built in memory, as gathered).
void BM_FicheroDatos(benchmark::State& state)
{
    Coleccion declaracion = E().Nueva();
    declaracion.Add(Variant(Entorno::Instancia("REPRESENTANTE")), "REPRESENTANTE");
    auto ops = plataforma::NuevaColeccion();
    for (long i = 0; i < state.range(0); ++i)
        ops->Add(Variant(Entorno::Operacion(i)));
    declaracion.Add(Variant(ops), "OPERACIONES");
    declaracion.Add(Variant(plataforma::NuevaColeccion()), "RECTIFICACIONES");
    declaracion.Add(Variant(Entorno::Instancia("DATOS_ADICIONALES_R1")), "DATOS_ADICIONALES_R1");
    declaracion.Add(Variant(Entorno::Instancia("DATOS_ADICIONALES_R8")), "DATOS_ADICIONALES_R8");
    Coleccion bundle;
    auto lista = plataforma::NuevaColeccion();
    lista->Add(Variant(std::make_shared<Coleccion>(declaracion)));
    bundle.Add(Variant(lista), "DECLARACIONES");
    bundle.Add(Variant(Entorno::Instancia("DATOS_ADICIONALES_R0")), "DATOS_ADICIONALES_R0");
    bundle.Add(Variant(Entorno::Instancia("DATOS_ADICIONALES_R6")), "DATOS_ADICIONALES_R6");
    principal::clsModelo917 m;
    const std::string ruta = (E().dir / "DATOS.TXT").string();
    for (auto _ : state) {
        Coleccion errores;
        if (!m.booCrearFicheroDatos(bundle, ruta, "C", "I", errores))
            state.SkipWithError("the data file was not written");
    }
    state.counters["registros_por_s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FicheroDatos)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
