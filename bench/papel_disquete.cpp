// Times a diskette presentation of 100,000 operations: 1,000 declarations of 100 operation
// records each. The first benchmark is the whole road of KVM91703, from the data file through
// the driver's reading and checks to the diskette file in its destination folder; the second the
// outputs alone, from the declarations' record files to the numbered parts.
#include "bench/PresentacionModulo.h"
#include "print_module/salidas/clsPresentacion.h"

#include "dll/gestor_modulo_impresion/clsGestorParametros.h"

#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace
{

constexpr int kDeclaraciones = 1000;
constexpr int kOperaciones = 100;

class Declarante : public modimp::iDeclarante
{
  public:
    plataforma::Coleccion& colValores() override { return valores; }
    int32_t lngEjercicio() const override { return 2004; }
    plataforma::Coleccion valores;
};

class Declaracion : public modimp::iDeclaracion
{
  public:
    explicit Declaracion(std::string fichero) : disco(std::move(fichero)) {}
    modimp::iDeclarante& objDeclarante() override { return declarante; }
    std::string strReferencia() const override { return {}; }
    int16_t intNumeroDeclaracion() const override { return 1; }
    std::string strFicheroDisco() const override { return disco; }
    std::string strFicheroPDF() const override { return {}; }
    int32_t lngTotalOperadores() const override { return kOperaciones; }
    void Terminar() override {}
    Declarante declarante;
    std::string disco;
};

class SinPresentador : public modimp::iPresentador
{
  public:
    plataforma::Coleccion& colValores() override { return valores; }
    const std::vector<std::string>& colRegistros() const override { return registros; }
    std::string strReferencia() const override { return {}; }
    plataforma::Coleccion valores;
    std::vector<std::string> registros;
};

void BM_DeFicheroDeDatosADisquete100000Operaciones(benchmark::State& estado)
{
    banco::PresentacionModulo modulo;
    modulo.Datos(prueba::PresentacionGrande(prueba::Registros(), kDeclaraciones, kOperaciones));
    for (auto _ : estado) {
        // The printed copies are another benchmark's: only the diskette file is made here.
        if (!modulo.Ejecutar({{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "0"}}) ||
            !std::filesystem::exists(modulo.Destino() + "/CE2004.001"))
            estado.SkipWithError("the run did not make the diskette file");
    }
    estado.counters["operaciones"] = kDeclaraciones * kOperaciones;
}
BENCHMARK(BM_DeFicheroDeDatosADisquete100000Operaciones)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DisqueteDe100000Operaciones(benchmark::State& estado)
{
    pruebas::CarpetaTemporal carpeta;
    std::vector<std::shared_ptr<modimp::iDeclaracion>> declaraciones;
    for (int d = 0; d < kDeclaraciones; ++d) {
        const std::string ruta = carpeta.Ruta("d" + std::to_string(d) + ".ktd");
        std::ofstream f(ruta, std::ios::binary);
        f << "1" << std::string(249, 'D') << "\r\n";
        for (int o = 0; o < kOperaciones; ++o)
            f << "2" << std::string(249, static_cast<char>('A' + o % 26)) << "\r\n";
        declaraciones.push_back(std::make_shared<Declaracion>(ruta));
    }
    auto parametros = std::make_shared<ajustes::clsGestorParametros>();
    const std::string destino = carpeta.Ruta("destino");
    parametros->strParametro("UNIDAD", destino);
    parametros->strParametro("IDIOMA", "C");
    for (auto _ : estado) {
        std::filesystem::remove_all(destino);
        std::filesystem::create_directories(destino);
        modimp::salidas::clsPresentacion presentacion;
        presentacion.clsGestorParametros = parametros;
        presentacion.objPresentador = std::make_shared<SinPresentador>();
        presentacion.colDeclaraciones = declaraciones;
        bool cancelado = true;
        if (!presentacion.booSeleccionarUnidad(cancelado))
            estado.SkipWithError("the diskette file was not made");
        presentacion.colDeclaraciones.clear();
        presentacion.Terminar();
    }
    estado.counters["operaciones"] = kDeclaraciones * kOperaciones;
}
BENCHMARK(BM_DisqueteDe100000Operaciones)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The progress window and the printer belong to a GUI application, drawn offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
