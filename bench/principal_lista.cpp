// Opening and scrolling the operation list of one declaration of 100,000 operations: the
// list must open well under half a second and read only the window it shows.
#include "main/lista/clsModeloLista.h"

#include "plataforma/Currency.h"
#include "plataforma/Ini.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using plataforma::Coleccion;
using plataforma::Variant;

// Times a clsModeloLista over one shared fixture that Fijos() builds on first use: a temporary
// copy of BDV.mdb filled with Filas operations, beside the definitions database. Abrir() makes the
// calls each benchmark relies on, in order: ini file, both databases, list configuration, the
// three filters that pick the declaration, then CargarDatos. The two opening benchmarks create a
// new model in each iteration, while BM_Ventana opens one model before its loop and times only the
// reading of pages.
constexpr long Filas = 100000;

struct Datos {
    std::string dir;
    deposito::PBaseDatos bdv, bdl;
    Datos()
    {
        std::string plantilla = (fs::temp_directory_path() / "benchlistaXXXXXX").string();
        dir = mkdtemp(plantilla.data());
        const std::string ruta = dir + "/BDV.mdb";
        fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", ruta);
        fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add);
        bdv = deposito::BaseDatos::Abrir(ruta, {});
        // One transaction covers all the inserts below, so filling the table does not pay for a
        // commit per row.
        bdv->ComenzarTransaccion();
        Coleccion p;
        p.Add(Variant("11111111H"));
        bdv->Ejecutar("INSERT INTO PERSONAS (NIF) VALUES (?)", &p);
        bdv->Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES (?)", &p);
        bdv->Ejecutar("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES (?, 2004, '0A')", &p);
        const char* paises[] = {"DE", "FR", "IT", "PT"};
        for (long i = 0; i < Filas; ++i) {
            Coleccion f;
            f.Add(Variant(paises[i % 4]));
            f.Add(Variant("NC" + std::to_string(1000000 + i)));
            // 7919 shares no factor with Filas, so each number from 0 to 99999 appears once in
            // scattered order: i = 13 gives 102947 % 100000 = 2947. Sorting by name therefore
            // differs from insertion order.
            f.Add(Variant("Nombre " + std::to_string(i * 7919 % Filas)));
            f.Add(Variant(plataforma::Currency::desdeDiezMilesimas(i * 100).aTexto()));
            bdv->Ejecutar("INSERT INTO OPERACIONES VALUES ('11111111H', 2004, '0A', ?, ?, 'E', ?, ?)", &f);
        }
        bdv->ConfirmarTransaccion();
        bdl = deposito::BaseDatos::Abrir(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", {false, true});
    }
    ~Datos()
    {
        bdv.reset();
        fs::remove_all(dir);
    }
};

Datos& Fijos()
{
    static Datos d;
    return d;
}

void Abrir(principal::clsModeloLista& l, const std::string& ini = {})
{
    l.FicheroINI(ini);
    l.BDRead(Fijos().bdl);
    l.BDWrite(Fijos().bdv);
    l.ConfigurarLista("LST02_ITEM");
    l.booFiltrar("NIF_DECL", "11111111H");
    l.booFiltrar("EJER_DECL", "2004");
    l.booFiltrar("PERIODO_DECL", "0A");
    l.CargarDatos();
}

void BM_AbrirLista(benchmark::State& st)
{
    // Builds the fixture before the loop, so that filling the table is not timed.
    Fijos();
    for (auto _ : st) {
        principal::clsModeloLista l;
        Abrir(l);
        benchmark::DoNotOptimize(l.Pagina(1, 15));
    }
}
BENCHMARK(BM_AbrirLista)->Unit(benchmark::kMillisecond);

// The list as a window opens it when the user's saved order is by name: definition, saved
// order, count, the first window of rows and the selected record.
void BM_AbrirListaPorNombre(benchmark::State& st)
{
    const std::string ini = Fijos().dir + "/TR917_2003.INI";
    plataforma::WritePrivateProfileString("CONF_LST02_ITEM", "NUMEROCAMPOS", "1", ini);
    plataforma::WritePrivateProfileString("CONF_LST02_ITEM", "CAMPO_1", "NOM", ini);
    plataforma::WritePrivateProfileString("CONF_LST02_ITEM", "ORDEN_1", "ASC", ini);
    for (auto _ : st) {
        principal::clsModeloLista l;
        Abrir(l, ini);
        l.Seleccionar(1);
        benchmark::DoNotOptimize(l.Pagina(1, 15));
        benchmark::DoNotOptimize(l.colElementoSeleccionado());
    }
}
BENCHMARK(BM_AbrirListaPorNombre)->Unit(benchmark::kMillisecond);

void BM_Ventana(benchmark::State& st)
{
    principal::clsModeloLista l;
    Abrir(l);
    if (st.range(0))
        l.Ordenar({{"NOM", "ASC"}});
    long desde = 1;
    for (auto _ : st) {
        benchmark::DoNotOptimize(l.Pagina(desde, 15));
        // Jumps far ahead and wraps: 1 leads to 23759. The result stays within 1 to 99985, so a
        // window of 15 rows never runs past the last row.
        desde = (desde + 7919 * 3) % (Filas - 15) + 1;
    }
}
BENCHMARK(BM_Ventana)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
