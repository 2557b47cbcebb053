// Import throughput over the shipped definitions: a file of one declarant and N operation
// records (10,000, 100,000 and 1,000,000) in the program's record format is processed by the
// wizard, checked by the program's rules and stored through its model and entities in a data
// database made from BDV.mdb, in one transaction. Beside it, in the same run, a plain Python
// script stores the same file into another copy of BDV.mdb: the declarant and its declaration,
// then every operation through one prepared INSERT in one transaction (best of three runs).
// The rows "ImportarVentana" are the import as the user waits for it: the real program's main
// window (its start-up in this process, offscreen, on a data folder of its own), a presenter,
// the menu command and its wizard window F_IMPORTAR walked through its steps (file, check,
// save), timed from the click to the end of the last step, beside the same script; the sizes
// with --operaciones= (10,000 and 100,000 unless asked). Beside the wall-clock figures, each row
// gives the CPU seconds of both (ours_cpu_s: this thread's; base_cpu_s: the script's process)
// and their ratio, which a machine busy with other work hardly moves, and the megabytes each
// wrote (written_MB, base_written_MB).
#include "main/app/ImportarDatos.h"
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/VarGlobal.h"
#include "main/presentacion/clsModeloImportacion917.h"
#include "main/pruebas/AsistentePrueba.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/ServiciosPrograma.h"

#include "bench/AplicacionSinPantalla.h"
#include "bench/Comparacion.h"
#include "plataforma/Carpetas.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Oraculo.h"
#include "plataforma/pruebas/TiempoCpu.h"

#include "dll/ingesta/F_IMPORTAR.h"

#include <QAction>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kApp = KV_APP_DIR;

// The fields are those of the program's record format: declarant NIF at 9, country at 18,
// VAT number at 20, name at 35, key at 75, taxable base in cents at 133.
const char* const kPythonInsertar = R"(
import shutil, sqlite3, sys, time
bdv, fichero, destino = sys.argv[1:4]
shutil.copyfile(bdv, destino)
def escritos():
    return int(open('/proc/self/io').read().split('wchar:')[1].split()[0])
t, c0, w0 = time.perf_counter(), time.process_time(), escritos()
db = sqlite3.connect(destino, isolation_level=None)
db.execute('PRAGMA foreign_keys=ON')
db.execute('BEGIN')
ins = 'INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOM, BASE_IMP) VALUES (?,?,?,?,?,?,?,?)'
with open(fichero, encoding='cp1252', newline='') as f:
    for linea in f:
        r = linea.rstrip('\r\n')
        if r[0] == '1':
            nif, ejer, per = r[8:17].strip(), int(r[4:8]), r[57:59].strip()
            db.execute('INSERT INTO PERSONAS (NIF, NOM) VALUES (?,?)', (nif, r[17:57].strip()))
            db.execute('INSERT INTO DECLARANTES (NIF) VALUES (?)', (nif,))
            db.execute('INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES (?,?,?)', (nif, ejer, per))
        else:
            c = int(r[133:146])
            db.execute(ins, (nif, ejer, per, r[17:19].strip(), r[19:34].strip(), r[74:75],
                             r[34:74].strip(), ('%d.%02d' % (c // 100, c % 100)).rstrip('0').rstrip('.')))
db.execute('COMMIT')
db.close()
print(time.perf_counter() - t, int(open('/proc/self/status').read().split('VmHWM:')[1].split()[0]) / 1024,
      time.process_time() - c0, (escritos() - w0) / 1e6)
)";

// The script's run: its seconds and peak as banco::Python reads them, and its CPU seconds.
struct BaseCpu {
    banco::Base base;
    double cpu = 0, escritosMB = 0;
};
BaseCpu PythonCpu(const std::vector<std::string>& argumentos)
{
    std::vector<std::string> a = {"-c", kPythonInsertar};
    a.insert(a.end(), argumentos.begin(), argumentos.end());
    const auto r = pruebas::Ejecutar(pruebas::kPython, a);
    BaseCpu b;
    std::istringstream s(r.salida);
    b.base.ok = r.ok() && static_cast<bool>(s >> b.base.segundos >> b.base.picoMB >> b.cpu >> b.escritosMB);
    return b;
}

// What both did besides their seconds: CPU seconds and their ratio, and the megabytes each
// wrote (wchar of /proc/self/io over one run: the database, its journal, work files).
struct Extra {
    double cpu = 0, escritosMB = 0;
};
void AnotarExtra(benchmark::State& state, const Extra& nuestro, const Extra& base)
{
    state.counters["ours_cpu_s"] = nuestro.cpu;
    state.counters["base_cpu_s"] = base.cpu;
    state.counters["cpu_ratio"] = base.cpu > 0 ? nuestro.cpu / base.cpu : 0;
    state.counters["written_MB"] = nuestro.escritosMB;
    state.counters["base_written_MB"] = base.escritosMB;
}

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

    std::string NuevaBase() { return carpeta.Ruta("TR917_BDE_" + std::to_string(++m_vueltas) + ".mdb"); }

    // One whole run into a new data database; the operation rows stored.
    long Importar(const std::string& fichero)
    {
        const std::string bde = NuevaBase();
        servicios.booAbrirDatos(bde);
        long n = 0;
        {
            principal::clsModeloImportacion917 modelo;
            auto importador = servicios.Importador(modelo);
            prueba::AsistentePrueba p(carpeta.ruta(), importador, fichero, 0, kApp + "/TR917_BDL.mdb",
                                      kApp + "/_PRN/F_ENT.TXT");
            p.asistente->ProcesarFichero();
            p.asistente->RealizarImportacion();
            plataforma::Coleccion filas;
            principal::Global().gobjBDEscritura->booRecuperarDatosSQL("SELECT COUNT(*) FROM OPERACIONES",
                                                                      filas);
            n = filas.Count() > 0 ? filas.Item(1L).Como<plataforma::Coleccion>()->Item(1L).CLng() : 0;
        }
        servicios.CerrarDatos();
        std::remove(bde.c_str());
        return n;
    }

    // The best of three runs of the plain script (its least CPU seconds and what it wrote beside).
    banco::Base Base(const std::string& fichero, Extra& extra)
    {
        banco::Base mejor;
        extra = Extra{};
        for (int i = 0; i < 3; ++i) {
            const std::string bde = NuevaBase();
            const auto b = PythonCpu({kApp + "/BDV.mdb", fichero, bde});
            std::remove(bde.c_str());
            if (b.base.ok && (!mejor.ok || b.base.segundos < mejor.segundos))
                mejor = b.base;
            if (b.base.ok && (extra.cpu == 0 || b.cpu < extra.cpu))
                extra.cpu = b.cpu;
            extra.escritosMB = b.escritosMB;
        }
        return mejor;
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
    for (auto _ : state) {
        double nuestro = 1e9;
        Extra extra{1e9, 0}, baseExtra;
        for (int v = 0; v < 3; ++v) {
            const pruebas::CronometroCpu reloj;
            const double escritos = banco::EscritosMB();
            nuestro = std::min(nuestro, banco::Segundos([&] { guardados = ElBanco().Importar(fichero); }));
            extra.cpu = std::min(extra.cpu, reloj.Segundos());
            extra.escritosMB = banco::EscritosMB() - escritos;
        }
        const banco::Base base = ElBanco().Base(fichero, baseExtra);
        if (!base.ok)
            state.SkipWithError("the Python baseline did not run");
        banco::Anotar(state, nuestro, base);
        AnotarExtra(state, extra, baseExtra);
    }
    if (guardados != n)
        state.SkipWithError("not every operation was stored");
    state.SetItemsProcessed(state.iterations() * (n + 1));
    state.counters["operaciones_guardadas"] = static_cast<double>(guardados);
}

// One import through the menu and the wizard window into a new data folder; the operations
// stored, -1 when the program did not start.
long ImportarEnVentana(const std::string& fichero, double& segundos, Extra& extra)
{
    pruebas::CarpetaTemporal carpeta{"banco_ventana"};
    std::filesystem::create_directories(carpeta.Ruta("datos"));
    std::filesystem::create_directories(carpeta.Ruta("windows"));
    setenv("KTB_DATOS", carpeta.Ruta("datos").c_str(), 1);
    setenv("KTB_WINDIR", carpeta.Ruta("windows").c_str(), 1);
    auto mdi = principal::TR917_MAIN::Main(kApp);
    if (!mdi)
        return -1;
    auto& bd = *principal::VarGlobal::Global().gobjBDEscritura;
    bd.booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOM) VALUES ('B95123451', 'ASESORIA LARRAÑAGA SL')", true,
                      true);
    bd.booEjecutarSQL("INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', 'B95123451')", true,
                      true);
    bool hecho = false;
    principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR& w) {
        prueba::ElegirFicheroYDatos(w, fichero, 0);
        for (int paso = 1; paso <= 3; ++paso) {
            w.cmd(1)->click();
            if (w.intPaso() != paso)
                return;
        }
        hecho = true;
    };
    const pruebas::CronometroCpu reloj;
    const double escritos = banco::EscritosMB();
    segundos = banco::Segundos([&] { mdi->findChild<QAction*>("mnuImportar(0)")->trigger(); });
    extra.cpu = reloj.Segundos();
    extra.escritosMB = banco::EscritosMB() - escritos;
    principal::ImportarDatos::fnGuion() = nullptr;
    plataforma::Coleccion filas;
    bd.booRecuperarDatosSQL("SELECT COUNT(*) FROM OPERACIONES", filas);
    const long n =
        hecho && filas.Count() > 0 ? filas.Item(1L).Como<plataforma::Coleccion>()->Item(1L).CLng() : 0;
    mdi.reset();
    principal::TR917_MAIN::LiberarGestores();
    return n;
}

void ImportarVentana(benchmark::State& state)
{
    const long n = state.range(0);
    const std::string fichero = ElBanco().Fichero(n);
    long guardados = 0;
    for (auto _ : state) {
        banco::ReiniciarPico();
        double nuestro = 1e9;
        Extra extra{1e9, 0}, baseExtra;
        for (int v = 0; v < 3; ++v) {
            double segundos = 0;
            Extra vuelta;
            guardados = ImportarEnVentana(fichero, segundos, vuelta);
            nuestro = std::min(nuestro, segundos);
            extra.cpu = std::min(extra.cpu, vuelta.cpu);
            extra.escritosMB = vuelta.escritosMB;
        }
        const double pico = banco::PicoMB();
        const banco::Base base = ElBanco().Base(fichero, baseExtra);
        if (!base.ok)
            state.SkipWithError("the Python baseline did not run");
        banco::Anotar(state, nuestro, base);
        AnotarExtra(state, extra, baseExtra);
        state.counters["peak_MB"] = pico;
    }
    if (guardados != n)
        state.SkipWithError("not every operation was stored");
    state.counters["operaciones_guardadas"] = static_cast<double>(guardados);
}

} // namespace

int main(int argc, char** argv)
{
    const banco::AplicacionSinPantalla aplicacion(argc, argv);
    // The rows through the window last: the program's start-up and its end replace the services
    // that the rows without the window share.
    const std::vector<long> tamanos = banco::Tamanos(argc, argv, {10000, 100000});
    banco::PorTamanos("ImportarOperacionesModelo", tamanos, ImportarOperacionesModelo);
    banco::PorTamanos("ImportarVentana", tamanos, ImportarVentana);
    return banco::Correr(argc, argv);
}
