// The backup and the restore as the user waits for them: the main window's menu commands
// ("mnuHacerCop(0)" and "mnuRecuperarCop(0)", with the archive dialog answered), with every
// check they run, on a data database that the program's own import filled with 10,000 or
// 100,000 operations (--operaciones=). Beside each, in the same run, the plain tools doing the
// same job, each a process of its own measured by banco_medir: the sqlite3 shell's .backup and
// gzip -6 for the backup, gunzip and the shell's integrity check for the restore. The restored
// database must hold the rows of the one backed up (the sqlite3 shell's dump of both), and
// `same_bytes` says whether it is that file byte for byte.
#include "bench/AplicacionSinPantalla.h"
#include "bench/BaseImportada.h"
#include "bench/Comparacion.h"

#include "dll/respaldo/iDialogosCopia.h"
#include "main/app/ComandosUtilidades.h"
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/iBloqueos917.h"
#include "main/pruebas/GestoresDefinicion.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QAction>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{

constexpr int kVeces = 3;

// The archive dialogs answered with one path.
struct Dialogos : respaldo::iDialogosCopia {
    explicit Dialogos(std::string p) : archivo(std::move(p)) {}
    std::string archivo;
    bool booElegirCopiaNueva(const std::string&, const std::string&, const std::string&,
                             std::string& f) override
    {
        f = archivo;
        return true;
    }
    bool booElegirCopiaExistente(const std::string&, const std::string&, std::string& f) override
    {
        f = archivo;
        return true;
    }
};

// The working folder's imported database under the main window, as the program runs it.
struct Escenario {
    pruebas::CarpetaTemporal carpeta{"banco_respaldo"};
    std::string trabajo = carpeta.Ruta("trabajo");
    std::string bde = trabajo + "/TR917_BDE.mdb";
    std::string archivo = carpeta.Ruta("copia.KTB");
    std::unique_ptr<principal::Mdi> mdi;
    bool ok = false;

    explicit Escenario(long operaciones)
    {
        fs::create_directories(trabajo);
        fs::create_directories(carpeta.Ruta("datos"));
        ok = banco::CrearBaseImportada(bde, operaciones, carpeta.ruta());
        setenv("KTB_DATOS", carpeta.Ruta("datos").c_str(), 1);
        auto& g = principal::VarGlobal::Global();
        g.gstrRutaAplicacion = KV_APP_DIR;
        g.gstrCarpetaTrabajo = trabajo;
        prueba_principal::CargarGestoresDefinicion();
        g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        ok = ok && g.gobjBDEscritura->booConectar(bde, false, false);
        principal::iBloqueos917::Actual(nullptr);
        principal::ComandosUtilidades::Dialogos(std::make_shared<Dialogos>(archivo));
        mdi = std::make_unique<principal::Mdi>();
    }
    ~Escenario()
    {
        mdi.reset();
        principal::ComandosUtilidades::Dialogos(nullptr);
        principal::TR917_MAIN::LiberarGestores();
    }
    // The menu command; true when it ended with its one box of success (message `mensaje`).
    bool Pulsar(const char* accion)
    {
        plataforma::Grabador().Limpiar();
        mdi->findChild<QAction*>(accion)->trigger();
        return plataforma::Grabador().Avisos().size() == 1;
    }
};

// The least of kVeces runs of the steps one after the other, each measured as a process; the
// peak is the largest step's.
banco::Medida Pasos(const std::vector<std::vector<std::string>>& pasos)
{
    banco::Medida mejor;
    mejor.segundos = std::numeric_limits<double>::max();
    for (int v = 0; v < kVeces; ++v) {
        banco::Medida vuelta;
        vuelta.ok = true;
        for (const auto& paso : pasos) {
            const banco::Medida m = banco::Medir(paso);
            vuelta.ok = vuelta.ok && m.ok;
            vuelta.segundos += m.segundos;
            vuelta.picoMB = std::max(vuelta.picoMB, m.picoMB);
            vuelta.escritosMB += m.escritosMB;
        }
        if (vuelta.ok && vuelta.segundos < mejor.segundos)
            mejor = vuelta;
    }
    return mejor;
}

// Ours, in this process: the least of kVeces clicks, the peak of the clicks and the bytes a
// click wrote (this process's wchar over the clicks).
banco::Medida Menu(Escenario& e, const char* accion)
{
    banco::Medida m;
    m.ok = true;
    m.segundos = std::numeric_limits<double>::max();
    banco::ReiniciarPico();
    const double antes = banco::EscritosMB();
    for (int v = 0; v < kVeces; ++v) {
        bool hecho = false;
        m.segundos = std::min(m.segundos, banco::Segundos([&] { hecho = e.Pulsar(accion); }));
        m.ok = m.ok && hecho;
        fs::remove_all(e.trabajo + "/_bak");
    }
    m.escritosMB = (banco::EscritosMB() - antes) / kVeces;
    m.picoMB = banco::PicoMB();
    return m;
}

void Informar(benchmark::State& estado, const Escenario& e, const banco::Medida& nuestro,
              const banco::Medida& base)
{
    banco::AnotarProcesos(estado, nuestro, base);
    if (!base.ok)
        estado.SkipWithError("the baseline failed");
    estado.counters["database_MB"] = static_cast<double>(fs::file_size(e.bde)) / 1e6;
    estado.counters["operaciones"] = static_cast<double>(estado.range(0));
}

void CopiaDeSeguridad(benchmark::State& estado)
{
    Escenario e(estado.range(0));
    if (!e.ok)
        return estado.SkipWithError("the database could not be imported");
    const std::string copia = e.carpeta.Ruta("sqlite3.db");
    for (auto _ : estado) {
        const banco::Medida nuestro = Menu(e, "mnuHacerCop(0)");
        const banco::Medida base =
            Pasos({{"sqlite3", e.bde, ".backup '" + copia + "'"}, {"gzip", "-6", "-f", copia}});
        Informar(estado, e, nuestro, base);
        estado.counters["archive_MB"] = static_cast<double>(fs::file_size(e.archivo)) / 1e6;
        estado.counters["base_archive_MB"] = static_cast<double>(fs::file_size(copia + ".gz")) / 1e6;
    }
}

void Restauracion(benchmark::State& estado)
{
    Escenario e(estado.range(0));
    if (!e.ok || !e.Pulsar("mnuHacerCop(0)"))
        return estado.SkipWithError("the database could not be imported and backed up");
    // Digests, not the dumps themselves: a dump of 1,000,000 rows held here would count in the
    // peak of the clicks.
    const auto digesto = [](const std::string& texto) { return std::hash<std::string>{}(texto); };
    bool vacio = true;
    const size_t antes = [&] {
        const std::string volcado = pruebas::VolcadoSqlite(e.bde);
        vacio = volcado.empty();
        return digesto(volcado);
    }();
    const size_t bytes = digesto(*plataforma::LeerFichero(e.bde));
    const std::string copia = e.carpeta.Ruta("sqlite3.db");
    pruebas::Ejecutar("sqlite3", {e.bde, ".backup '" + copia + "'"});
    pruebas::Ejecutar("gzip", {"-6", "-f", copia});
    for (auto _ : estado) {
        const banco::Medida nuestro = Menu(e, "mnuRecuperarCop(0)");
        const banco::Medida base =
            Pasos({{"gunzip", "-k", "-f", copia + ".gz"}, {"sqlite3", copia, "PRAGMA integrity_check"}});
        Informar(estado, e, nuestro, base);
        if (vacio || digesto(pruebas::VolcadoSqlite(e.bde)) != antes ||
            digesto(pruebas::VolcadoSqlite(copia)) != antes)
            estado.SkipWithError("the restored database does not hold the rows backed up");
        // A database of the current design comes back as it was backed up, byte for byte.
        estado.counters["same_bytes"] = digesto(*plataforma::LeerFichero(e.bde)) == bytes ? 1 : 0;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const banco::AplicacionSinPantalla aplicacion(argc, argv);
    const std::vector<long> tamanos = banco::Tamanos(argc, argv, {10000, 100000});
    banco::PorTamanos("CopiaDeSeguridad", tamanos, CopiaDeSeguridad);
    banco::PorTamanos("Restauracion", tamanos, Restauracion);
    return banco::Correr(argc, argv);
}
