// Throughput of the declaration model over a real data database: operations saved through
// clsOperacion inside one transaction (as the import stores them) and one per transaction,
// loaded back through the declaration's relation list, and the presentation data file gathered
// from the database and written for 10k, 100k and 1M operations beside a plain Python writer.
#include "bench/Comparacion.h"
#include "dll/entrega/clsArbolErrores.h"
#include "main/modelo/Globales.h"
#include "main/modelo/clsDeclaracion.h"
#include "main/modelo/clsDeclarante.h"
#include "main/modelo/clsModelo917.h"
#include "main/modelo/clsOperacion.h"
#include "main/presentacion/ClsPresentacion.h"
#include "plataforma/Currency.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;
using plataforma::Coleccion;
using plataforma::Variant;

// Measures saving, loading and exporting operations through the model, with all the state held in
// principal::Global(). Entorno's constructor fills it once with the object manager, the SQL
// manager, the file formats, the accepting rules and the lists, but opens no data database.
// Nueva() does that, so a benchmark must call it before it saves, loads or exports. The save and
// load benchmarks then store operations with Guardar(), while the data file benchmark inserts its
// rows by SQL. They all share one folder and one database path, which each Nueva() wipes.
const std::string Aplicacion = KV_APP_DIR;

// Rules that find nothing: the figures are the model's and the engine's, not the rules'.
class SinReglas : public principal::iValidar917
{
  public:
    // Answers true and leaves the error collection as it came, so a save is never stopped by a
    // rule; the other methods follow the same pattern.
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
    // The description string is left untouched, so the caller keeps whatever it passed in.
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
    // The name is fixed, so two runs at the same time would delete each other's database. What an
    // earlier run left here is cleared by Nueva().
    fs::path dir = fs::temp_directory_path() / "bench_modelo";
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string bde = (dir / "TR917_BDE.mdb").string();

    Entorno()
    {
        auto& g = principal::Global();
        auto bdl = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        // This connection belongs to the constructor alone and serves to load both managers. The
        // data database is a separate connection, opened later by Nueva().
        bdl->booConectar(Aplicacion + "/TR917_BDL.mdb", false, true);
        g.gobjManejadorObjetos = std::make_shared<moldes::clsgestorObjetos>();
        g.gobjManejadorObjetos->booCargarGestorObjetos(*bdl);
        g.gobjGestorConexSQL = std::make_shared<sentencias::clsGestorConexSQL>();
        g.gobjGestorConexSQL->booCargarConexiones(*bdl);
        g.gobjProcesadorFicheros = std::make_shared<tramas::clsProcesadorFicheros>();
        g.gobjProcesadorFicheros->booFormatos_Cargar(Aplicacion + "/_PRN/F_ENT.TXT");
        g.gobjGestorValidar = std::make_shared<SinReglas>();
        auto meses = plataforma::NuevaColeccion();
        // The three lists are registered under their keys but hold no entries: code that asks for
        // a list finds it, and no time goes into loading codes.
        g.gcolListas->Add(Variant(meses), "MESES");
        for (const char* l : {"PAISES", "PERIODOS"})
            g.gcolListas->Add(Variant(plataforma::NuevaColeccion()), l);
    }

    // A fresh data database with one declarant and its declaration; answers the bag.
    Coleccion Nueva()
    {
        auto& g = principal::Global();
        // Drops the global reference to the previous database before its folder is deleted, so
        // that this connection does not stay open on a removed file.
        g.gobjBDEscritura.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(Aplicacion + "/BDV.mdb", bde);
        g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        g.gobjBDEscritura->booConectar(bde, false, false);
        Coleccion datos;
        // The declarant is stored first and the declaration after it under the same NIF. That NIF,
        // the year 2004 and the period 1T are repeated in BM_FicheroDatos and in the script, so a
        // change here must be made there too.
        auto dec = Instancia("DECLARANTE");
        Poner(*dec, "DECLARANTE", "NIF", Variant("A11111111"));
        Poner(*dec, "DECLARANTE", "NOM", Variant("Exportaciones Ñandú"));
        datos.Add(Variant(dec), "DECLARANTE");
        // An instance with no values assigned is enough for the joint save of declarant and
        // representative. It is taken out again before the bag is returned, so the operations are
        // saved without it.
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

    // Has the object manager fill a new collection as an instance of the named object. Global()
    // must already hold a loaded manager, which is why this is used only after the constructor has
    // run.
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
    // Builds the n-th operation, distinct by its NIF_COM. For n = 3 the country is FR, NIF_COM is
    // 100000003 and the base is 1234500 + 300 ten-thousandths, that is 123.48.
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
        // Refers to the database that the latest Nueva() opened; without that call the pointer is
        // null.
        auto& bd = *principal::Global().gobjBDEscritura;
        // With the flag off no outer transaction is opened, and each booMEM_BAS call is left to
        // commit its own work.
        if (unaTransaccion)
            bd.booComenzarTransaccion();
        principal::clsOperacion entidad;
        // Works on a copy, so the OPERACION key added below does not end up in the caller's bag,
        // which BM_CargarOperaciones goes on using.
        Coleccion bolsa = datos;
        for (long i = 0; i < n; ++i) {
            // The key can be present only once, so the operation of the previous turn has to leave
            // before the next is added. On the first turn there is normally nothing to remove.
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
    // Built on the first call, so the definitions are loaded once per process, and not at all if
    // no benchmark runs.
    static Entorno e;
    return e;
}

void BM_GuardarOperacionesEnUnaTransaccion(benchmark::State& state)
{
    for (auto _ : state) {
        // Keeps the new database, and on the very first call the building of Entorno as well, out
        // of the measured time.
        state.PauseTiming();
        Coleccion datos = E().Nueva();
        state.ResumeTiming();
        E().Guardar(datos, state.range(0), true);
    }
    // This kind of counter multiplies the value by the iterations and divides by the time: 100000
    // saves in one iteration of 2 seconds read as 50000 per second.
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
    // The database is filled once, outside the loop, since loading only reads it.
    Coleccion datos = E().Nueva();
    E().Guardar(datos, state.range(0), true);
    principal::clsModelo917 m;
    for (auto _ : state) {
        // Each pass starts from the bag as it was before any load, without the OPERACIONES entry
        // that the previous pass produced.
        Coleccion bolsa = datos;
        m.booObtenerRelacionOperaciones(bolsa, "C");
        // Counting the loaded collection uses the result, so the load cannot be dropped as dead
        // work.
        benchmark::DoNotOptimize(bolsa.Item("OPERACIONES").Como<Coleccion>()->Count());
    }
    state.counters["cargadas_por_s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                          benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CargarOperaciones)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The error tree the run fills, without its window.
class Arbol : public principal::iPresentacion917
{
  public:
    entrega::clsArbolErrores arbol;
    void AgregarGrupo(const std::string& t, const std::string& c, const std::string& p, bool e,
                      const std::string& tipo) override
    {
        arbol.AgregarGrupo(t, c, p, e, tipo);
    }
    void AgregarColeccionErrores(const std::string& c, const Coleccion& l) override
    {
        // The list arrives const, so the tree is given a copy to work on and the caller's list
        // stays as it was.
        Coleccion copia = l;
        arbol.AgregarColeccionErrores(c, copia);
    }
    bool booAgregarError(const std::string& c, const std::string& d, const std::string& f,
                         const std::string& v) override
    {
        return arbol.booAgregarError(c, d, f, v);
    }
    void MostrarVentana(bool) override {}
    void MostrarFormularioAvance() override {}
    void ConfigurarAvance(long, long, long, bool, bool) override {}
    void Avanzar(const std::string&) override {}
    void Descargar() override {}
};

// The same job as a short script: the declaration's operations read with one statement, each
// written as its fixed-width record, between the declaration's records.
const char* const kPythonFichero = R"(
import sqlite3, sys, time
def una():
    t = time.perf_counter()
    bd = sqlite3.connect(sys.argv[1])
    nif, ejercicio, periodo = 'A11111111', 2004, '1T'
    with open(sys.argv[2], 'w', encoding='cp1252', newline='\r\n') as f:
        f.write(('1917%04d%-9s' % (ejercicio, nif)).ljust(250) + '\n')
        f.write(('8917%04d%-9s%s' % (ejercicio, nif, periodo)).ljust(400) + '\n')
        for pais, com, nom, clave, base in bd.execute(
                'SELECT COD_PAIS, NIF_COM, NOM, CLAVE, BASE_IMP FROM OPERACIONES WHERE NIF_DECL = ? AND '
                'EJER_DECL = ? AND PERIODO_DECL = ? ORDER BY COD_PAIS, NIF_COM, CLAVE', (nif, ejercicio, periodo)):
            entero, _, dec = base.partition('.')
            f.write('2917%04d%-9s%-2s%-15s%-40s%-1s%58s%013d%104s\n' % (
                ejercicio, nif, pais, com, nom, clave, '', int(entero) * 100 + int((dec + '00')[:2]), ''))
    bd.close()
    return time.perf_counter() - t
print(min(una() for _ in range(3)), int(open('/proc/self/status').read().split('VmHWM:')[1].split()[0]) / 1024)
)";

// The presentation data file of one declaration of n stored operations, as the run makes it:
// gathered from the database into the error tree, then written. Beside it, the script.
void BM_FicheroDatos(benchmark::State& state)
{
    // The returned bag is not needed; what counts is that the declarant and the declaration are
    // now stored, for the rows below to belong to.
    E().Nueva();
    const std::string n = std::to_string(state.range(0));
    // One statement creates all the rows, which is far quicker than saving a million through the
    // entity. The recursion yields 0 to n - 1. For i = 250 it stores DE, 100000250 and a base of
    // 125.50, because 250 / 100 is 2 in integer division and the remainder is 50.
    principal::Global().gobjBDEscritura->Dtb()->Ejecutar(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
        " - 1) INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOM, "
        "BASE_IMP) SELECT 'A11111111', 2004, '1T', CASE i % 2 WHEN 1 THEN 'FR' ELSE 'DE' END, "
        "CAST(100000000 + i AS TEXT), 'E', 'Société Générale ' || i, "
        "printf('%d.%02d', 123 + i / 100, i % 100) FROM n");
    const std::string ruta = (E().dir / "DATOS.TXT").string();
    for (auto _ : state) {
        // The best of three runs, as the script's figure is.
        bool ok = true;
        double nuestro = 0;
        for (int vez = 0; vez < 3; ++vez) {
            // The model, the tree and the collections live inside the lambda, so each run starts
            // empty and the cost of building and destroying them is part of the figure.
            const double esta = banco::Segundos([&] {
                principal::clsModelo917 m;
                m.m_strSoporte = "D";
                Arbol arbol;
                Coleccion seleccion, datos, errores;
                // The row that selects the declaration. Its period goes under PER_COD, not under
                // the COD_PERIODO used when the declaration was stored, and the year is text here.
                auto fila = plataforma::NuevaColeccion();
                fila->Add(Variant("A11111111"), "NIF");
                fila->Add(Variant("2004"), "EJERCICIO");
                fila->Add(Variant("1T"), "PER_COD");
                seleccion.Add(Variant(fila));
                // The file is written only if the gathering succeeded. The trailing ok carries
                // earlier results along: if the first run fails and the next two succeed, ok stays
                // false.
                ok = principal::ClsPresentacion::booReunirPresentacion(m, datos, seleccion, arbol, "C") &&
                     m.booCrearFicheroDatos(datos, ruta, "C", "I", errores) && ok;
            });
            // The first run replaces the initial 0, which would otherwise win every comparison.
            nuestro = vez == 0 ? esta : std::min(nuestro, esta);
        }
        if (!ok)
            state.SkipWithError("the data file was not written");
        // The script reads the same database but writes to a file of its own, so it does not
        // replace DATOS.TXT.
        banco::Anotar(state, nuestro,
                      banco::Python(kPythonFichero, {E().bde, (E().dir / "PY.TXT").string()}));
    }
    state.counters["registros_por_s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                           benchmark::Counter::kIsIterationInvariantRate);
}
// One iteration per size is enough, because its body already repeats the job three times.
BENCHMARK(BM_FicheroDatos)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
