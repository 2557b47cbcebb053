// Times a printed presentation into a PDF file: for 20 declarants with 50 operations each, the
// barcode data encoded as PDF417 pictures, then the form page and the barcode page printed over
// the shipped layout and pictures. The first benchmark is the whole road of KVM91703 from the
// data file to the administration copy and its labels; the second the printing alone, beside,
// from the same run, libzint alone drawing as many PDF417 symbols of the same data into BMP files
// (the plain baseline), with the symbols of a printed page read back by zxing; the third the form
// pages alone, with how many times the PDF file holds their background picture. The rows
// "ImpresoProceso" are the administration copy as the user waits for it: KVM91703 started as a
// process (measured by banco_medir) over a data file of 1,000 operations a declaration
// (--operaciones=, 10,000 and 100,000 unless asked), pages a second, beside libzint drawing as
// many symbols over the same bytes as the PDF file holds (the pictures drawn once).
#include "bench/AplicacionSinPantalla.h"
#include "bench/FicheroPresentacion.h"
#include "bench/PresentacionModulo.h"
#include "dll/anexos/clsPDF.h"
#include "dll/papel/ClsProcesadorImpresion.h"

#include "bench/Comparacion.h"

#include "plataforma/pruebas/CarpetaTemporal.h"


#include <benchmark/benchmark.h>

#include <zint.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace
{

constexpr int kDeclarantes = 20;
constexpr int kOperaciones = 50;

// Pages of a PDF file as the writer lays them out, one page object each.
long PaginasDePdf(const std::string& fichero)
{
    std::ifstream f(fichero, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    long n = 0;
    for (size_t i = pdf.find("/Type /Page"); i != std::string::npos; i = pdf.find("/Type /Page", i + 1))
        if (pdf.compare(i, 12, "/Type /Pages") != 0)
            ++n;
    return n;
}

// The baseline: libzint drawing `simbolos` PDF417 symbols into BMP files, each of a piece of the
// file's bytes no larger than ours carry once compressed (850 bytes); seconds.
double SimbolosConZint(const std::string& datos, int simbolos, const std::string& carpeta)
{
    std::ifstream f(datos, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return banco::Segundos([&] {
        const size_t trozo = std::min<size_t>(850, (bytes.size() + simbolos - 1) / simbolos);
        for (int i = 0; i < simbolos; ++i) {
            zint_symbol* s = ZBarcode_Create();
            s->symbology = BARCODE_PDF417;
            s->input_mode = DATA_MODE;
            const std::string salida = carpeta + "/zint" + std::to_string(i) + ".bmp";
            std::snprintf(s->outfile, sizeof s->outfile, "%s", salida.c_str());
            const std::string t = bytes.substr(std::min(bytes.size(), i * trozo), trozo);
            if (ZBarcode_Encode_and_Print(s, reinterpret_cast<const unsigned char*>(t.data()),
                                          static_cast<int>(t.size()), 0) >= ZINT_ERROR)
                std::fprintf(stderr, "zint: %s\n", s->errtxt);
            ZBarcode_Delete(s);
        }
    });
}

// The PDF417 symbols zxing reads on page `pagina` of the PDF, rendered at 300 dots per inch;
// -1 when pdftoppm or zxing is missing.
long SimbolosLeidos(const std::string& pdf, int pagina, const std::string& carpeta)
{
    if (!pruebas::HayPrograma("pdftoppm") || !pruebas::HayModuloPython("zxingcpp"))
        return -1;
    const std::string n = std::to_string(pagina), base = carpeta + "/hoja";
    if (!pruebas::Ejecutar("pdftoppm", {"-r", "300", "-png", "-singlefile", "-f", n, "-l", n, pdf, base})
             .ok())
        return 0;
    const auto z = pruebas::Python(
        {std::string(KV_SOURCE_DIR) + "/print_module/salidas/tests/data/leer_pagina_pdf417.py",
         base + ".png"});
    return z.ok() ? std::count(z.salida.begin(), z.salida.end(), '\n') : 0;
}

// The picture objects of a PDF file as pdfimages lists them: how many pages draw one (uses)
// and how many distinct objects they are (objetos); -1 each when pdfimages is missing.
struct Imagenes {
    long usos = -1, objetos = -1;
};
Imagenes ImagenesDePdf(const std::string& pdf)
{
    Imagenes r;
    if (!pruebas::HayPrograma("pdfimages"))
        return r;
    std::set<std::string> objetos;
    r.usos = 0;
    for (const auto& c : pruebas::ImagenesDePdf(pdf)) {
        if (c.size() >= 12 && c[2] == "image") {
            ++r.usos;
            objetos.insert(c[10]);
        }
    }
    r.objetos = static_cast<long>(objetos.size());
    return r;
}

// The print layout as the print module loads it, its pictures from the application folder.
bool CargarDiseno(papel::ClsProcesadorImpresion& impresora)
{
    if (!impresora.booCargar(std::string(KV_SOURCE_DIR) + "/datos/_PRN/DEF_IMP.TXT"))
        return false;
    impresora.strRutaArchivo(std::string(KV_APP_DIR) + "/MODIMP/_WMF");
    return true;
}

void BM_DeFicheroDeDatosAImpreso20Declarantes(benchmark::State& estado)
{
    banco::PresentacionModulo modulo;
    modulo.Datos(prueba::PresentacionGrande(prueba::Registros(), kDeclarantes, kOperaciones));
    long paginas = 0;
    for (auto _ : estado) {
        const std::string pdf = modulo.Ruta("impreso.pdf");
        std::filesystem::remove(pdf);
        // The administration copy: the cover sheet, each form and its barcode page; then the labels.
        if (!modulo.Ejecutar({{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "1"}, {"IMPRESORA", pdf}}))
            estado.SkipWithError("the run failed");
        paginas += PaginasDePdf(pdf) + PaginasDePdf(modulo.Ruta("impreso_2.pdf"));
        estado.counters["KB/pagina"] =
            static_cast<double>(std::filesystem::file_size(pdf)) / 1024.0 / PaginasDePdf(pdf);
    }
    estado.counters["paginas"] =
        benchmark::Counter(static_cast<double>(paginas), benchmark::Counter::kIsRate);
    estado.counters["peak_MB"] = banco::PicoMB();
}
BENCHMARK(BM_DeFicheroDeDatosAImpreso20Declarantes)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ImpresoDe20Declarantes(benchmark::State& estado)
{
    pruebas::CarpetaTemporal carpeta;
    papel::ClsProcesadorImpresion impresora;
    if (!CargarDiseno(impresora)) {
        estado.SkipWithError("the layout did not load");
        return;
    }
    std::vector<std::string> datos;
    for (int d = 0; d < kDeclarantes; ++d) {
        datos.push_back(carpeta.Ruta("d" + std::to_string(d) + ".ktp"));
        std::ofstream f(datos.back(), std::ios::binary);
        for (int o = 0; o < kOperaciones; ++o)
            f << "2" << (10000000 + d) << "X"
              << "FR" << (123456789 + o) << "OPERADOR " << o << " S.A." << std::string(40, ' ')
              << (o * 1234 % 99999) << "\r\n";
    }
    long paginas = 0, simbolos = 0;
    double nuestro = 0;
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        impresora.strImpresora(carpeta.Ruta("impreso.pdf"));
        impresora.booInicializarImpresora();
        for (int d = 0; d < kDeclarantes; ++d) {
            anexos::clsPDF pdf;
            pdf.booBorrarBMPsCreados(true);
            pdf.intNum_Maximo_Bloques(8);
            pdf.strNF_Origen(datos[d]);
            plataforma::Coleccion mapa;
            mapa.Add(std::to_string(10000000 + d) + "X", "K_103");
            mapa.Add(std::string("DECLARANTE DE PRUEBA ") + std::to_string(d), "K_104");
            mapa.Add(std::string("2004"), "K_101");
            mapa.Add(std::string("1T"), "K_102");
            if (pdf.booGenerar())
                for (int16_t i = 1; i <= 8; ++i) {
                    int16_t n = i;
                    mapa.Add(i <= pdf.intNum_Bloques() ? pdf.strNF_Bloque(n).CStr() : std::string(),
                             "K_" + std::to_string(400 + i));
                }
            impresora.ImprimirPagina(mapa, "91701", "Banco", true);
            impresora.ImprimirPagina(mapa, "91702", "Banco", false);
            paginas += 2;
            simbolos += pdf.intNum_Bloques();
        }
        impresora.FinalizarDocumento();
        nuestro += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
    // The same number of symbols over the same bytes, drawn by libzint alone.
    double base = 0;
    for (int d = 0; d < kDeclarantes; ++d)
        base += SimbolosConZint(datos[d], static_cast<int>(simbolos / estado.iterations() / kDeclarantes),
                                carpeta.ruta());
    const double iteraciones = static_cast<double>(estado.iterations());
    estado.counters["ours_s"] = nuestro / iteraciones;
    estado.counters["base_s"] = base;
    estado.counters["ratio"] = base > 0 ? nuestro / iteraciones / base : 0;
    estado.counters["KB/pagina"] =
        static_cast<double>(std::filesystem::file_size(carpeta.Ruta("impreso.pdf"))) / 1024.0 /
        (paginas / iteraciones);
    estado.counters["peak_MB"] = banco::PicoMB();
    estado.counters["paginas/s"] =
        benchmark::Counter(static_cast<double>(paginas), benchmark::Counter::kIsRate);
    // The first barcode page, read back: every symbol it was given must decode.
    estado.counters["simbolos_pagina"] = static_cast<double>(simbolos / estado.iterations() / kDeclarantes);
    estado.counters["simbolos_leidos"] =
        static_cast<double>(SimbolosLeidos(carpeta.Ruta("impreso.pdf"), 2, carpeta.ruta()));
}
BENCHMARK(BM_ImpresoDe20Declarantes)->Unit(benchmark::kMillisecond)->Iterations(2);

// Form pages alone, one a declarant, each with its own values: kilobytes a page, pages a
// second (the least time of the runs), and the pages that draw a picture beside the picture
// objects the file holds (one: the background, whatever the number of pages).
void BM_PaginasDeFormulario(benchmark::State& estado)
{
    const int paginas = static_cast<int>(estado.range(0));
    pruebas::CarpetaTemporal carpeta;
    papel::ClsProcesadorImpresion impresora;
    if (!CargarDiseno(impresora)) {
        estado.SkipWithError("the layout did not load");
        return;
    }
    std::vector<plataforma::Coleccion> mapas(static_cast<size_t>(paginas));
    for (int d = 0; d < paginas; ++d) {
        plataforma::Coleccion& mapa = mapas[static_cast<size_t>(d)];
        mapa.Add(std::string("X"), "K_301");
        mapa.Add(std::string("2004"), "K_101");
        mapa.Add(std::string("1T"), "K_102");
        mapa.Add(std::string("PRIMER TRIMESTRE"), "K_303");
        mapa.Add(std::to_string(10000000 + d) + "X", "K_103");
        mapa.Add("DECLARANTE DE PRUEBA " + std::to_string(d) + " ÑANDÚ, S.L.", "K_104");
        mapa.Add(std::string("CL"), "K_105");
        mapa.Add("MAYOR " + std::to_string(d % 97), "K_106");
        mapa.Add(std::to_string(d % 999), "K_107");
        mapa.Add(std::string("48001"), "K_124");
        mapa.Add(std::string("BILBAO"), "K_112");
        mapa.Add(std::string("X"), "K_309");
        mapa.Add(std::to_string(d % 500 + 1), "K_114");
        mapa.Add(std::to_string(123456 + d * 37), "K_115");
        mapa.Add("BILBAO, " + std::to_string(d % 28 + 1) + " DE ENERO DE 2004", "K_312");
        mapa.Add(std::string("PRESENTADOR DE PRUEBA"), "K_202");
        mapa.Add(std::string("A1B2C3D4E5F6G"), "K_314");
    }
    const std::string pdf = carpeta.Ruta("formularios.pdf");
    double mejor = 1e9;
    for (auto _ : estado) {
        banco::ReiniciarPico();
        std::filesystem::remove(pdf);
        mejor = std::min(mejor, banco::Segundos([&] {
                             impresora.strImpresora(pdf);
                             impresora.booInicializarImpresora();
                             for (const plataforma::Coleccion& mapa : mapas)
                                 impresora.ImprimirPagina(mapa, "91701", "Banco", true);
                             impresora.FinalizarDocumento();
                         }));
    }
    const Imagenes imagenes = ImagenesDePdf(pdf);
    if (PaginasDePdf(pdf) != paginas)
        estado.SkipWithError("the PDF file does not hold one page a form");
    estado.counters["paginas"] = paginas;
    estado.counters["paginas/s"] = paginas / mejor;
    estado.counters["KB/pagina"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1024.0 / paginas;
    estado.counters["imagenes_dibujadas"] = static_cast<double>(imagenes.usos);
    estado.counters["imagenes_en_pdf"] = static_cast<double>(imagenes.objetos);
    estado.counters["peak_MB"] = banco::PicoMB();
}
BENCHMARK(BM_PaginasDeFormulario)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The symbols a PDF file holds: its pictures drawn once (the background is drawn on every page).
long SimbolosDePdf(const std::string& pdf)
{
    std::map<std::string, long> usos;
    for (const auto& c : pruebas::ImagenesDePdf(pdf))
        if (c.size() >= 12 && c[2] == "image")
            ++usos[c[10]];
    return std::count_if(usos.begin(), usos.end(), [](const auto& u) { return u.second == 1; });
}

void ImpresoProceso(benchmark::State& estado)
{
    constexpr int kPorDeclaracion = 1000;
    const int operaciones = static_cast<int>(estado.range(0));
    banco::PresentacionModulo modulo;
    banco::EscribirPresentacionAparte(modulo.Ruta("datos.txt"), std::max(2, operaciones / kPorDeclaracion),
                                      std::min(operaciones / 2, kPorDeclaracion));
    const std::string pdf = modulo.Ruta("impreso.pdf");
    const std::map<std::string, std::string> copia = {{"COPIASADMINISTRACION", "1"}, {"IMPRESORA", pdf}};
    for (auto _ : estado) {
        const banco::Medida nuestro = banco::MejorDe(3, modulo.Proceso(copia), [&] {
            modulo.Proceso(copia);
            std::filesystem::remove(pdf);
        });
        const long paginas = PaginasDePdf(pdf);
        const long simbolos = SimbolosDePdf(pdf);
        banco::Medida base;
        base.ok = simbolos > 0;
        base.segundos = 1e9;
        for (int v = 0; v < 3; ++v)
            base.segundos =
                std::min(base.segundos, SimbolosConZint(modulo.Ruta("datos.txt"), static_cast<int>(simbolos),
                                                        modulo.carpeta.ruta()));
        banco::AnotarProcesos(estado, nuestro, base);
        estado.counters.erase("base_written_MB");
        estado.counters["paginas"] = static_cast<double>(paginas);
        estado.counters["paginas/s"] = nuestro.segundos > 0 ? paginas / nuestro.segundos : 0;
        estado.counters["KB/pagina"] =
            static_cast<double>(std::filesystem::file_size(pdf)) / 1024.0 / paginas;
        estado.counters["simbolos"] = static_cast<double>(simbolos);
        estado.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1e6;
    }
    estado.counters["operaciones"] = operaciones;
}

} // namespace

int main(int argc, char** argv)
{
    const banco::AplicacionSinPantalla aplicacion(argc, argv);
    banco::PorTamanos("ImpresoProceso", banco::Tamanos(argc, argv, {10000, 100000}), ImpresoProceso);
    return banco::Correr(argc, argv);
}
