// The grid controller filling a list of 10,000 rows from the database, as a list window
// does at each reload (the target is well under half a second).
#include "EsquemaPrueba.h"
#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/ventanas/clsControladorGrid.h"
#include "dll/ventanas/clsGestorPantallas.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QTableWidget>

#include <benchmark/benchmark.h>

// Fills a temporary database with 10,000 rows, loads the object, connection and screen managers
// from it, and times CargarGrid alone. The managers must be loaded over the open connection before
// Inicializar takes their addresses. One controller and one grid serve all passes, so those after
// the first are reloads.
static void CargarGrid10000(benchmark::State& state)
{
    // Qt needs its application object before any QWidget is made.
    pruebas::AplicacionQt::Iniciar();
    pruebas::CarpetaTemporal carpeta{"kvbgrid"};
    const std::string ruta = carpeta.Ruta("TR917_BDL.mdb");
    // One transaction around all the inserts spares a commit per row.
    std::string guion = prueba::Esquema() + "BEGIN;";
    for (int i = 1; i <= 10000; ++i)
        guion += "INSERT INTO LINEAS VALUES (" + std::to_string(i) + ",'NOMBRE " + std::to_string(i) + "','" +
                 std::to_string(i) + ".25',5);";
    guion += "COMMIT;";
    deposito::BaseDatos::Crear(ruta)->EjecutarGuion(guion);
    deposito::clsInterfazAlmacDAO36 bd;
    bd.booConectar(ruta, false, true);
    moldes::clsgestorObjetos objetos;
    objetos.booCargarGestorObjetos(bd);
    sentencias::clsGestorConexSQL sql;
    sql.booCargarConexiones(bd);
    ventanas::clsGestorPantallas pantallas;
    pantallas.booCargarGestorPantallas(bd);
    QWidget ventana;
    // The window owns the grid and is declared before the controller, so both outlive it.
    auto* grid = new QTableWidget(1, 4, &ventana);
    ventanas::clsControladorGrid control;
    control.AddCondicionConsulta("GRUPO", "=", 5);
    control.Inicializar(&pantallas, &sql, &bd, &objetos, &ventana, "LINEAS", "LINEA", "C", grid);
    plataforma::Coleccion orden;
    for (auto _ : state) {
        control.CargarGrid(orden);
        benchmark::DoNotOptimize(control.lngFilas());
    }
    // Counts rows, not reloads, so the items per second are rows per second.
    state.SetItemsProcessed(state.iterations() * 10000);
    bd.CerrarBD();
}
BENCHMARK(CargarGrid10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
