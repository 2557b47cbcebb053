// Times the viewer window opening a collective diskette file (the presenter, one declarant per
// 100 operations and their operations): the load, the tree and its first show. Beside it, in the
// same run, a plain Python parse of the same file that reads each record, takes its type and
// links it to its parent. The target: linear, 100,000 records under a second of the window's work.
#include "Ayuda.h" // the viewer tests' records and viewer set-up
#include "dll/lupa/F_PANTALLA_VISOR.h"

#include "bench/Comparacion.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QApplication>
#include <QTreeWidget>

#include <fstream>

namespace
{

const char* const kPythonParse = R"(
import sys, time
t = time.perf_counter()
padre = {'0': None, '1': '0', '2': '1', '9': '1'}
ultimo, nodos = {}, []
with open(sys.argv[1], 'rb') as f:
    for n, linea in enumerate(f):
        texto = linea.rstrip(b'\r\n').decode('cp1252')
        tipo = texto[:1]
        nodos.append((tipo, texto.strip(), ultimo.get(padre.get(tipo))))
        ultimo[tipo] = n
print(time.perf_counter() - t, int(open('/proc/self/status').read().split('VmHWM:')[1].split()[0]) / 1024)
)";

std::string Fichero(const pruebas::CarpetaTemporal& carpeta, int registros)
{
    const std::string ruta = carpeta.Ruta("CE2004_" + std::to_string(registros));
    std::ofstream f(ruta, std::ios::binary);
    f << plataforma::Utf8AAnsi(prueba::R0("ASESORÍA ÑANDÚ, S.L."), '?') << "\r\n";
    for (int i = 1; i < registros; ++i)
        if (i % 101 == 1)
            f << plataforma::Utf8AAnsi(prueba::R1(std::to_string(10000000 + i) + "Z", "MUÑOZ IBÁÑEZ",
                                                  "+000000000123456", "000000100"),
                                       '?')
              << "\r\n";
        else
            f << plataforma::Utf8AAnsi(
                     prueba::R2('2', "12345678Z", "OPERADOR " + std::to_string(i), "+0000001234567"), '?')
              << "\r\n";
    return ruta;
}

void BM_VisorAbreFichero(benchmark::State& estado)
{
    const int registros = static_cast<int>(estado.range(0));
    pruebas::CarpetaTemporal carpeta{"kvbvisor"};
    const std::string fichero = Fichero(carpeta, registros);
    auto visor = prueba::Visor(carpeta.ruta());
    if (!visor->booInicializar()) {
        estado.SkipWithError("the viewer did not start");
        return;
    }
    for (auto _ : estado) {
        double nuestro = 0;
        banco::ReiniciarPico(); // this row's own peak, not the larger file's before it
        {
            lupa::F_PANTALLA_VISOR ventana(*visor);
            nuestro = banco::Segundos([&] {
                ventana.show();
                ventana.CargarArbol(fichero);
                QCoreApplication::processEvents();
            });
            if (ventana.Arbol()->topLevelItemCount() != 1)
                estado.SkipWithError("the tree is not the file's");
        }
        banco::Anotar(estado, nuestro, banco::Python(kPythonParse, {fichero}));
    }
    estado.counters["records"] = registros;
}
BENCHMARK(BM_VisorAbreFichero)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KV_HEADLESS", "1");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
