// INI reads and writes as the programs make them: one key per call on a file of 20 sections of
// 50 keys (about 50 KB, Windows-1252), and a custom-format file of 4,000 formats read and
// written whole. Beside each figure, the same job by a peer: Qt's QSettings (INI format) and
// the floor of any parser (reading the bytes and splitting the lines); and the case-blind
// comparison beside the C library's.
#include "plataforma/Carpetas.h"
#include "plataforma/DocumentoIni.h"
#include "plataforma/Ini.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <QSettings>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

using namespace plataforma;

namespace
{

// Writes a file of `secciones` sections of `claves` keys in Windows-1252 into the temporary
// folder; `linea(k)` is the text of key k after its name.
template <class F>
std::string Crear(const char* nombre, const char* seccion, const char* clave, int secciones, int claves,
                  F linea)
{
    const std::string ruta = UnirRuta(CarpetaTemporal(), nombre);
    std::string texto;
    for (int s = 0; s < secciones; ++s) {
        texto += "[" + std::string(seccion) + std::to_string(s) + "]\r\n";
        for (int k = 0; k < claves; ++k)
            texto += clave + std::to_string(k) + "=" + linea(k) + "\r\n";
    }
    EscribirFichero(ruta, *Utf8AAnsi(texto));
    return ruta;
}

const std::string& Fichero()
{
    static const std::string ruta = Crear("BENCH.INI", "Seccion", "Clave", 20, 50, [](int k) {
        return "Valor de la clave " + std::to_string(k) + " con Ñ y Ç";
    });
    return ruta;
}

const std::string& Formatos()
{
    static const std::string ruta = Crear("FORMATOS.INI", "Formato", "Campo", 4000, 10,
                                          [](int k) { return "Nombre;" + std::to_string(k * 7) + ";TXT"; });
    return ruta;
}

std::string Seccion(int64_t i)
{
    return "Seccion" + std::to_string(i % 20);
}
std::string Clave(int64_t i)
{
    return "Clave" + std::to_string(i % 50);
}

void LecturaPorLlamada(benchmark::State& estado)
{
    int64_t i = 0;
    for (auto _ : estado)
        benchmark::DoNotOptimize(GetPrivateProfileString(Seccion(i), Clave(i), "", 255, Fichero())), ++i;
}

void LecturaPorLlamadaQSettings(benchmark::State& estado)
{
    int64_t i = 0;
    for (auto _ : estado) {
        QSettings ini(QString::fromStdString(Fichero()), QSettings::IniFormat);
        benchmark::DoNotOptimize(
            ini.value(QString::fromStdString(Seccion(i) + "/" + Clave(i))).toString().toStdString());
        ++i;
    }
}

// What any reader that opens the file per call pays at least: the bytes, decoded, in lines.
void LecturaPorLlamadaSuelo(benchmark::State& estado)
{
    for (auto _ : estado) {
        const std::string texto = AnsiAUtf8(*LeerFichero(Fichero()));
        benchmark::DoNotOptimize(VistasDeLineas(texto));
    }
}

void LecturaEnDocumento(benchmark::State& estado)
{
    const DocumentoIni doc = DocumentoIni::Abrir(Fichero());
    int64_t i = 0;
    for (auto _ : estado)
        benchmark::DoNotOptimize(doc.Valor(Seccion(i), Clave(i))), ++i;
}

void LecturaEnDocumentoQSettings(benchmark::State& estado)
{
    QSettings ini(QString::fromStdString(Fichero()), QSettings::IniFormat);
    int64_t i = 0;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(
            ini.value(QString::fromStdString(Seccion(i) + "/" + Clave(i))).toString().toStdString());
        ++i;
    }
}

void EscrituraPorLlamada(benchmark::State& estado)
{
    int64_t i = 0;
    for (auto _ : estado)
        WritePrivateProfileString(Seccion(i), "Clave7", std::to_string(i), Fichero()), ++i;
}

void EscrituraPorLlamadaQSettings(benchmark::State& estado)
{
    int64_t i = 0;
    for (auto _ : estado) {
        QSettings ini(QString::fromStdString(Fichero()), QSettings::IniFormat);
        ini.setValue(QString::fromStdString(Seccion(i) + "/Clave7"), QString::number(i));
        ini.sync();
        ++i;
    }
}

// The custom-format file whole: every key read, one changed in each format, written once.
void FormatosEnDocumento(benchmark::State& estado)
{
    int64_t i = 0;
    for (auto _ : estado) {
        DocumentoIni doc = DocumentoIni::Abrir(Formatos());
        size_t total = 0;
        for (const std::string& s : doc.Secciones()) {
            for (const std::string& k : doc.Claves(s))
                total += doc.Valor(s, k)->size();
            doc.Escribir(s, "Campo3", std::to_string(i));
        }
        benchmark::DoNotOptimize(total);
        doc.Guardar();
        ++i;
    }
    estado.SetItemsProcessed(estado.iterations() * 4000);
}

void FormatosEnDocumentoQSettings(benchmark::State& estado)
{
    int64_t i = 0;
    for (auto _ : estado) {
        QSettings ini(QString::fromStdString(Formatos()), QSettings::IniFormat);
        size_t total = 0;
        for (const QString& s : ini.childGroups()) {
            ini.beginGroup(s);
            for (const QString& k : ini.childKeys())
                total += static_cast<size_t>(ini.value(k).toString().size());
            ini.setValue("Campo3", QString::number(i));
            ini.endGroup();
        }
        benchmark::DoNotOptimize(total);
        ini.sync();
        ++i;
    }
    estado.SetItemsProcessed(estado.iterations() * 4000);
}

// The one case-blind comparison on key-sized names, beside the C library's ASCII-only one.
const std::vector<std::pair<std::string, std::string>>& Nombres()
{
    static const auto pares = [] {
        std::vector<std::pair<std::string, std::string>> p;
        // Equal lengths, as a hash look-up compares them: half equal without case, half not.
        for (int i = 10; i < 74; ++i)
            p.emplace_back("ClaveDeFormato" + std::to_string(i),
                           "CLAVEDEFORMATO" + std::to_string(i % 2 ? i : i + 1));
        return p;
    }();
    return pares;
}

void CompararSinCaso(benchmark::State& estado)
{
    for (auto _ : estado)
        for (const auto& [a, b] : Nombres())
            benchmark::DoNotOptimize(IgualesSinCaso(a, b));
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(Nombres().size()));
}

void CompararSinCasoStrcasecmp(benchmark::State& estado)
{
    for (auto _ : estado)
        for (const auto& [a, b] : Nombres())
            benchmark::DoNotOptimize(a.size() == b.size() &&
                                     ::strncasecmp(a.data(), b.data(), a.size()) == 0);
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(Nombres().size()));
}

struct Par {
    const char* nuestra;
    const char* par;
};
const Par kPares[] = {
    {"Lectura/PorLlamada", "Lectura/PorLlamada/QSettings"},
    {"Lectura/PorLlamada", "Lectura/PorLlamada/SoloLeerYPartir"},
    {"Lectura/EnDocumento", "Lectura/EnDocumento/QSettings"},
    {"Escritura/PorLlamada", "Escritura/PorLlamada/QSettings"},
    {"Formatos4000/EnDocumento", "Formatos4000/EnDocumento/QSettings"},
    {"Texto/IgualesSinCaso64", "Texto/IgualesSinCaso64/strncasecmp"},
};

// Prints the runs as usual and keeps each one's time per iteration for the closing table.
class Informe : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                m_tiempos[r.benchmark_name()] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6;
    }
    void Cerrar() const
    {
        std::printf("\n%-28s %14s   %-36s %14s %8s\n", "ours", "us/op", "peer", "us/op", "ours/peer");
        for (const Par& p : kPares) {
            const auto a = m_tiempos.find(p.nuestra), b = m_tiempos.find(p.par);
            if (a == m_tiempos.end() || b == m_tiempos.end())
                continue;
            std::printf("%-28s %14.2f   %-36s %14.2f %8.2f\n", p.nuestra, a->second, p.par, b->second,
                        a->second / b->second);
        }
    }

  private:
    std::map<std::string, double> m_tiempos; // microseconds per iteration
};

} // namespace

BENCHMARK(LecturaPorLlamada)->Name("Lectura/PorLlamada")->Unit(benchmark::kMicrosecond);
BENCHMARK(LecturaPorLlamadaQSettings)->Name("Lectura/PorLlamada/QSettings")->Unit(benchmark::kMicrosecond);
BENCHMARK(LecturaPorLlamadaSuelo)->Name("Lectura/PorLlamada/SoloLeerYPartir")->Unit(benchmark::kMicrosecond);
BENCHMARK(LecturaEnDocumento)->Name("Lectura/EnDocumento")->Unit(benchmark::kMicrosecond);
BENCHMARK(LecturaEnDocumentoQSettings)->Name("Lectura/EnDocumento/QSettings")->Unit(benchmark::kMicrosecond);
BENCHMARK(EscrituraPorLlamada)->Name("Escritura/PorLlamada")->Unit(benchmark::kMicrosecond);
BENCHMARK(EscrituraPorLlamadaQSettings)
    ->Name("Escritura/PorLlamada/QSettings")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FormatosEnDocumento)->Name("Formatos4000/EnDocumento")->Unit(benchmark::kMillisecond);
BENCHMARK(FormatosEnDocumentoQSettings)
    ->Name("Formatos4000/EnDocumento/QSettings")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(CompararSinCaso)->Name("Texto/IgualesSinCaso64")->Unit(benchmark::kMicrosecond);
BENCHMARK(CompararSinCasoStrcasecmp)
    ->Name("Texto/IgualesSinCaso64/strncasecmp")
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    informe.Cerrar();
    benchmark::Shutdown();
    return 0;
}
