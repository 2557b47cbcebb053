// Times the viewer as its menu command opens it on a collective diskette file (the presenter, one
// declarant per 100 operations and their operations): the viewer made and started, its window
// opened on the file it showed last, the load, the tree and its first show. Beside it, in the
// same run, a plain Python parse of the same file that reads each record, takes its type and
// links it to its parent, a process measured by banco_medir. Each side is the least of three
// runs; the sizes with --operaciones= (10,000 and 100,000 records unless asked).
#include "Ayuda.h" // the viewer tests' records and viewer set-up
#include "dll/lupa/F_PANTALLA_VISOR.h"

#include "bench/AplicacionSinPantalla.h"
#include "bench/Comparacion.h"
#include "plataforma/Ini.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QTreeWidget>

#include <algorithm>
#include <fstream>
#include <memory>

namespace
{

const char* const kPythonParse = R"(
import sys
padre = {'0': None, '1': '0', '2': '1', '9': '1'}
ultimo, nodos = {}, []
with open(sys.argv[1], 'rb') as f:
    for n, linea in enumerate(f):
        texto = linea.rstrip(b'\r\n').decode('cp1252')
        tipo = texto[:1]
        nodos.append((tipo, texto.strip(), ultimo.get(padre.get(tipo))))
        ultimo[tipo] = n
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
    for (auto _ : estado) {
        double nuestro = 1e9;
        banco::ReiniciarPico(); // this row's own peak, not the larger file's before it
        for (int v = 0; v < 3; ++v) {
            // As the menu command runs: the viewer made and started, its window opened on the file
            // it showed last, until the tree is on the screen.
            plataforma::WritePrivateProfileString("Visor", std::string("Fichero"), fichero,
                                                  carpeta.Ruta("Visor.ini"));
            std::unique_ptr<lupa::clsVisor> visor;
            std::unique_ptr<lupa::F_PANTALLA_VISOR> ventana;
            bool iniciado = false;
            nuestro = std::min(nuestro, banco::Segundos([&] {
                                   visor = prueba::Visor(carpeta.ruta());
                                   iniciado = visor->booInicializar();
                                   ventana = std::make_unique<lupa::F_PANTALLA_VISOR>(*visor);
                                   ventana->show();
                                   QCoreApplication::processEvents();
                               }));
            if (!iniciado || ventana->Arbol()->topLevelItemCount() != 1 ||
                ventana->Arbol()->topLevelItem(0)->childCount() != (registros - 1 + 100) / 101)
                estado.SkipWithError("the tree is not the file's");
        }
        const double pico = banco::PicoMB();
        const banco::Medida base = banco::MejorDe(3, {pruebas::kPython, "-c", kPythonParse, fichero}, [] {});
        banco::Medida m;
        m.ok = true;
        m.segundos = nuestro;
        m.picoMB = pico;
        banco::AnotarProcesos(estado, m, base);
        estado.counters.erase("written_MB");
        estado.counters.erase("base_written_MB");
    }
    estado.counters["records"] = registros;
}

} // namespace

int main(int argc, char** argv)
{
    const banco::AplicacionSinPantalla aplicacion(argc, argv);
    banco::PorTamanos("VisorAbreFichero", banco::Tamanos(argc, argv, {10000, 100000}), BM_VisorAbreFichero);
    return banco::Correr(argc, argv);
}
