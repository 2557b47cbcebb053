// The start-up as the user waits for it: TR917_2003 started as a process (offscreen) on a data
// folder whose database the program's own import filled with 0, 10,000 or 100,000 operations
// (--operaciones=), timed twice: to its main window shown and painted (`window_s`), and to that
// window taking input (`ours_s`), once the check of the data database's pages, which runs beside
// the rest of the start, has given its answer; the program marks both moments in the file that
// KV_PRUEBAS_MARCAS_ARRANQUE names. Beside it, in the same run, the least a
// program can do to show that window: this program started again as a Qt application that opens
// the same database, counts its operations and shows a window. Peaks are each process's own.
#include "bench/BaseImportada.h"
#include "bench/Comparacion.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr int kVeces = 3;
const char* const kListo = "PrimeraVez=N";

// The baseline's own run: open, count, say so, show the window.
int Base(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    auto bd = deposito::BaseDatos::Abrir(argv[2], {false, true});
    const auto cursor = bd->Consultar("SELECT COUNT(*) FROM OPERACIONES");
    QMainWindow ventana;
    ventana.setCentralWidget(new QLabel(QString::fromStdString(cursor->Texto(0) + " operaciones")));
    std::ofstream(argv[3]) << kListo << "\r\n";
    ventana.show();
    return QApplication::exec();
}

struct Escenario {
    pruebas::CarpetaTemporal carpeta{"banco_arranque"};
    std::string datos = carpeta.Ruta("datos");
    std::string ini = datos + "/TR917_2003.INI";
    std::string base = datos + "/TR917_BDE.mdb";
    std::string marcas = carpeta.Ruta("marcas.txt");
    bool ok = false;
    explicit Escenario(long operaciones)
    {
        fs::create_directories(datos);
        for (const char* d : {"config", "share", "tmp", "windows"})
            fs::create_directories(carpeta.Ruta(d));
        ok = banco::CrearBaseImportada(base, operaciones, carpeta.ruta());
    }
    // A local installation started before: anything but "S" is not a first start.
    void Preparar() const
    {
        std::ofstream(ini, std::ios::trunc) << "[Instalacion]\r\nPrimeraVez=X\r\n";
        fs::remove(marcas);
    }
    // The program's folders all in the scratch, as the tests start it.
    void Entorno() const
    {
        setenv("KTB_DATOS", datos.c_str(), 1);
        setenv("KTB_WINDIR", carpeta.Ruta("windows").c_str(), 1);
        setenv("XDG_CONFIG_HOME", carpeta.Ruta("config").c_str(), 1);
        setenv("XDG_DATA_HOME", carpeta.Ruta("share").c_str(), 1);
        setenv("TMPDIR", carpeta.Ruta("tmp").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("KV_HEADLESS", "1", 1);
        setenv("KV_PRUEBAS_MARCAS_ARRANQUE", marcas.c_str(), 1);
    }
};

void Arranque(benchmark::State& estado)
{
    const long operaciones = estado.range(0);
    Escenario e(operaciones);
    if (!e.ok) {
        estado.SkipWithError("the database could not be imported");
        return;
    }
    e.Entorno();
    const std::string marca = e.carpeta.Ruta("base.txt");
    for (auto _ : estado) {
        const std::vector<std::string> programa = {std::string(KV_APP_DIR) + "/TR917_2003"};
        const banco::Medida ventana = banco::MejorDe(
            kVeces, programa, [&] { e.Preparar(); }, e.marcas, "VENTANA");
        const banco::Medida nuestro = banco::MejorDe(
            kVeces, programa, [&] { e.Preparar(); }, e.marcas, "REVISADA");
        const banco::Medida base = banco::MejorDe(
            kVeces, {fs::read_symlink("/proc/self/exe").string(), "--base", e.base, marca},
            [&] { fs::remove(marca); }, marca, kListo);
        banco::AnotarProcesos(estado, nuestro, base);
        estado.counters["window_s"] = ventana.segundos;
        estado.counters["window_ratio"] = base.segundos > 0 ? ventana.segundos / base.segundos : 0;
        estado.counters["database_MB"] = static_cast<double>(fs::file_size(e.base)) / 1e6;
    }
    estado.counters["operaciones"] = static_cast<double>(operaciones);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--base")
        return Base(argc, argv);
    banco::PorTamanos("Arranque", banco::Tamanos(argc, argv, {0, 10000, 100000}), Arranque);
    return banco::Correr(argc, argv);
}
