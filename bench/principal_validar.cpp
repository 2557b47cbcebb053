// Throughput of the validation rules: 100,000 operations spread over 1,000 declarations, each
// declaration and each of its operations judged through the validator over the object
// manager, with the code lists loaded from the generated definitions database. Prints the
// operations validated per second (target: at least 200,000).
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "main/arranque/ListasCodigo.h"
#include "main/pruebas/DefinicionesPrueba.h"
#include "main/validacion/clsGestorValidar917.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Variant;

// Builds its whole input in memory once, in a static Banco, and then times passes of the validator
// over it. The constructor loads the object manager first, hands it to the validator together with
// the code lists, and only then creates the instances. Operations lie in one flat vector, where
// those of declaration d start at d * kOperacionesPorDeclaracion; the constructor and the timed
// loop both depend on that layout.
constexpr int kDeclaraciones = 1000;
constexpr int kOperacionesPorDeclaracion = 100;

struct Banco {
    std::shared_ptr<moldes::clsgestorObjetos> gestor = std::make_shared<moldes::clsgestorObjetos>();
    principal::clsGestorValidar917 val;
    std::vector<plataforma::PColeccion> declaraciones;
    std::vector<plataforma::PColeccion> operaciones;

    Banco()
    {
        // The definitions store is needed only for this load and goes away with the constructor.
        // The load must come before any booCrearObjeto call, which works from those definitions.
        prueba::AlmacenPrueba almacen(prueba::DefinicionesEntidades());
        gestor->booCargarGestorObjetos(almacen);
        val.booInicializar(gestor, "Titulo", "PRESENTADOR", "DECLARANTE", "REPRESENTANTE", "General",
                           "DECLARACION", "OPERACION", "RECTIFICACION");
        auto listas = plataforma::NuevaColeccion();
        deposito::clsInterfazAlmacDAO36 bd;
        // The lists are read only if the connection opened. On failure a message goes to stderr
        // and the building continues, so look there before comparing figures.
        if (!bd.booConectar(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", false, true) ||
            !principal::ListasCodigo::booCargarListas(bd, *listas))
            std::fprintf(stderr, "no se pudieron cargar las listas\n");
        val.colListas(listas);
        // Mixed states and keys, one in twenty with a fault, as an import would bring them.
        const char* paises[][2] = {{"DE", "136695976"},  {"FR", "40303265045"},  {"IT", "00743110157"},
                                   {"PL", "5260001246"}, {"NL", "004495445B01"}, {"GB", "980780684"}};
        const char* claves[] = {"E", "A", "T"};
        for (int d = 0; d < kDeclaraciones; ++d) {
            auto decl = plataforma::NuevaColeccion();
            gestor->booCrearObjeto("DECLARACION", *decl);
            gestor->AsignarValor("DECLARACION", "EJERCICIO", Variant(2004L), *decl);
            gestor->AsignarValor("DECLARACION", "COD_PERIODO", Variant(d % 4 == 0 ? "0A" : "3T"), *decl);
            declaraciones.push_back(decl);
            for (int o = 0; o < kOperacionesPorDeclaracion; ++o) {
                // Position across all declarations: d = 2 and o = 5 give 205, which is also the
                // index in operaciones.
                const int i = d * kOperacionesPorDeclaracion + o;
                auto op = plataforma::NuevaColeccion();
                gestor->booCrearObjeto("OPERACION", *op);
                // Every twentieth operation gets the country XX but keeps the number of its turn:
                // i = 40 pairs XX with the NL number, since 40 % 6 is 4.
                gestor->AsignarValor("OPERACION", "COD_PAIS", Variant(i % 20 == 0 ? "XX" : paises[i % 6][0]),
                                     *op);
                gestor->AsignarValor("OPERACION", "NIF_COM", Variant(paises[i % 6][1]), *op);
                gestor->AsignarValor("OPERACION", "NOM", Variant("OPERADOR " + std::to_string(i)), *op);
                gestor->AsignarValor("OPERACION", "CLAVE", Variant(claves[i % 3]), *op);
                gestor->AsignarValor("OPERACION", "BASE_IMP", Variant(Currency::desdeEntero(100 + i)), *op);
                operaciones.push_back(op);
            }
        }
    }
};

void BM_ValidarOperaciones(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles the
    // iteration count; the input is then built only once.
    static Banco banco;
    int64_t operaciones = 0, errores = 0;
    for (auto _ : state) {
        for (int d = 0; d < kDeclaraciones; ++d) {
            // A new collection per declaration gathers its errors and those of its operations, so
            // it does not grow over the whole pass.
            Coleccion colErrores;
            banco.val.booValidarDeclaracion(*banco.declaraciones[d], colErrores);
            for (int o = 0; o < kOperacionesPorDeclaracion; ++o)
                banco.val.booValidarOperacion(*banco.operaciones[d * kOperacionesPorDeclaracion + o], "3T",
                                              2004, colErrores);
            errores += colErrores.Count();
        }
        operaciones += kDeclaraciones * kOperacionesPorDeclaracion;
    }
    state.counters["operaciones/s"] =
        benchmark::Counter(static_cast<double>(operaciones), benchmark::Counter::kIsRate);
    // Divided by the iterations, this is the number of errors in one pass, however many passes
    // were run.
    state.counters["errores"] = static_cast<double>(errores) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ValidarOperaciones)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
