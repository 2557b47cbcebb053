// Times the print module's diskette file and Internet file. The rows by size run the whole
// road of KVM91703 over a data file of 10,000 to 1,000,000 operations, from the data file
// through the driver's reading and checks to the file in its destination, and beside each, in
// the same run, a plain Python script doing the same job over the same data file: a fixed-width
// rewrite of the records into the diskette file, or the XML document packed with zipfile. The
// last benchmark is the diskette outputs alone, from the declarations' record files.
#include "bench/Comparacion.h"
#include "bench/PresentacionModulo.h"
#include "print_module/salidas/clsPresentacion.h"

#include "dll/ajustes/clsGestorParametros.h"

#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

constexpr int kDeclaraciones = 1000;
constexpr int kOperaciones = 100;

// A data file of p_intDeclaraciones declarants with p_intOperaciones operations each, as
// prueba::PresentacionGrande lays it out, written as it is made.
void EscribirPresentacion(const std::string& p_strRuta, int p_intDeclaraciones, int p_intOperaciones)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    const prueba::Registros r;
    std::ofstream f(p_strRuta, std::ios::binary | std::ios::trunc);
    auto linea = [&](const std::string& registro) { f << plataforma::Utf8AAnsi(registro, '?') << "\r\n"; };
    auto p0 = prueba::Presentador0();
    p0["TOT_DECLARANTES"] = std::to_string(p_intDeclaraciones);
    p0["TOT_RELACIONES"] = std::to_string(static_cast<long long>(p_intDeclaraciones) * p_intOperaciones);
    linea(r.Registro("0", p0));
    linea(r.Registro("6", prueba::Presentador6()));
    // The operations differ only in the declarant's NIF: made once and given each declarant's.
    const std::string nif0 = "10000000T";
    std::vector<std::string> operaciones;
    for (int o = 0; o < p_intOperaciones; ++o)
        operaciones.push_back(
            r.Registro("2", prueba::Operacion(nif0, "DE", std::to_string(100000000 + o),
                                              "OPERADOR MÜLLER " + std::to_string(o), "12345")));
    const size_t lugar = operaciones.empty() ? 0 : operaciones.front().find(nif0);
    for (int d = 0; d < p_intDeclaraciones; ++d) {
        const int numero = 10000000 + d;
        const std::string nif = std::to_string(numero) + letras[numero % 23];
        linea(r.Registro(
            "1", prueba::Declarante1(nif, "DECLARANTE ÑÚÑEZ " + std::to_string(d),
                                     std::to_string(p_intOperaciones),
                                     std::to_string(static_cast<long long>(p_intOperaciones) * 12345))));
        linea(r.Registro("8", prueba::Declarante8(nif, "REF" + std::to_string(1000000000 + d))));
        for (std::string& o : operaciones) {
            o.replace(lugar, nif.size(), nif);
            linea(o);
        }
    }
}

// The data file made in a child process: the record builder's memory, and the boxes it leaves
// in the headless sink, stay out of the run's peak.
void EscribirPresentacionAparte(const std::string& p_strRuta, int p_intDeclaraciones, int p_intOperaciones)
{
    const pid_t hijo = fork();
    if (hijo == 0) {
        EscribirPresentacion(p_strRuta, p_intDeclaraciones, p_intOperaciones);
        std::_Exit(0);
    }
    int estado = 0;
    if (hijo < 0 || waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        EscribirPresentacion(p_strRuta, p_intDeclaraciones, p_intOperaciones);
}

// The fixed-width rewrite: the presenter's record and each declarant's with their support
// and origin marks, the operations as they are (a rectification with its "2"), records 6 and
// 8 left out, positions read from the format file; written in the destination folder in parts
// of 1,400,000 characters of line text, named as the diskettes are.
const char* const kPythonDisquete = R"(
import os, sys, time
t = time.perf_counter()
formato, datos, destino = sys.argv[1:4]
lugar, siguiente = {}, {}
for l in open(formato, encoding='cp1252'):
    c = l.rstrip('\r\n').split('|')
    if len(c) > 4 and c[0] and c[4].isdigit():
        p = siguiente.get(c[0], 0)
        lugar[c[0], c[2]] = (p, int(c[4]))
        siguiente[c[0]] = p + int(c[4])
def poner(r, f, campo, valor):
    p, n = lugar[f, campo]
    return r[:p] + valor.ljust(n)[:n] + r[p + n:]
os.makedirs(destino, exist_ok=True)
parte, caracteres = 1, 0
s = open(os.path.join(destino, 'CE2004.001'), 'wb')
with open(datos, 'rb') as f:
    for linea in f:
        r = linea.rstrip(b'\r\n').decode('cp1252')
        tipo = r[:1]
        if tipo == '0':
            r = poner(poner(r, '0', 'ORIG_FICH_PRES', '1'), '0', 'SOPORTE', 'D')
        elif tipo == '1':
            r = poner(r, '1', 'SOPORTE', 'D')
        elif tipo == '9':
            r = '2' + r[1:]
        elif tipo != '2':
            continue
        s.write(r.encode('cp1252') + b'\r\n')
        caracteres += len(r)
        if caracteres >= 1400000:
            s.close()
            parte, caracteres = parte + 1, 0
            s = open(os.path.join(destino, 'CE2004.%03d' % parte), 'wb')
s.close()
print(time.perf_counter() - t, int(open('/proc/self/status').read().split('VmHWM:')[1].split()[0]) / 1024)
)";

// The XML document of the same records: one block per declarant, every record a line of
// escaped text, the digest of the body in the envelope, packed with zipfile at the level given
// (ours deflates at 9, libzip's default, so 9 is the same job; 6 is zipfile's own default).
const char* const kPythonInternet = R"(
import sys, time, hashlib, zipfile
from xml.sax.saxutils import escape
t = time.perf_counter()
datos, cuerpo, salida, nivel = sys.argv[1:5]
with open(datos, 'rb') as f, open(cuerpo, 'w', encoding='cp1252', newline='') as c:
    bloques, lineas, declarantes = [], [], 0
    for linea in f:
        r = linea.rstrip(b'\r\n').decode('cp1252')
        tipo = r[:1]
        if tipo == '1':
            declarantes += 1
            bloques.append("<DECLAR NAME='%d'>\r\n<RI>\r\n<NIF>%s</NIF>\r\n<NOMBRE>%s</NOMBRE>\r\n</RI>\r\n</DECLAR>\r\n"
                           % (declarantes, escape(r[8:17]), escape(r[17:57].strip())))
        if tipo in '129':
            lineas.append((declarantes, r))
    c.write("<R0>\r\n</R0>\r\n<RD NUMERO='%d'>\r\n" % declarantes)
    c.write(''.join(bloques))
    c.write('</RD>\r\n<DATOS>\r\n')
    actual, orden = 0, 0
    for d, r in lineas:
        if d != actual:
            if actual:
                c.write('</REG>\r\n')
            c.write("<REG NAME='%d'>\r\n" % d)
            actual, orden = d, 0
        orden += 1
        c.write("<SUBREG ORDEN='%d'>%s</SUBREG>\r\n" % (orden, escape(r, {"'": '&apos;', '"': '&quot;'})))
    c.write('</REG>\r\n</DATOS>')
h = hashlib.md5()
with open(cuerpo, 'rb') as c:
    for trozo in iter(lambda: c.read(1 << 20), b''):
        h.update(trozo)
with zipfile.ZipFile(salida, 'w', zipfile.ZIP_DEFLATED, compresslevel=int(nivel)) as z, z.open('ENVIO.XML', 'w') as m, open(cuerpo, 'rb') as c:
    m.write(('<ENVIO>\r\n<RC>\r\n<HASH>%s</HASH>\r\n</RC>\r\n' % h.hexdigest()).encode('cp1252'))
    for trozo in iter(lambda: c.read(1 << 20), b''):
        m.write(trozo)
    m.write(b'\r\n</ENVIO>\r\n')
print(time.perf_counter() - t, int(open('/proc/self/status').read().split('VmHWM:')[1].split()[0]) / 1024)
)";

// The fastest of three runs of a baseline.
banco::Base MejorDeTres(const char* p_strGuion, const std::vector<std::string>& p_colArgumentos)
{
    banco::Base mejor;
    for (int i = 0; i < 3; ++i) {
        const banco::Base b = banco::Python(p_strGuion, p_colArgumentos);
        if (b.ok && (!mejor.ok || b.segundos < mejor.segundos))
            mejor = b;
    }
    return mejor;
}

// Declarations of 100 operations each: 100 declarations for 10,000 operations, 10,000 for 1M.
void BM_DisqueteDesdeFicheroDeDatos(benchmark::State& estado)
{
    const int operaciones = static_cast<int>(estado.range(0));
    banco::PresentacionModulo modulo;
    EscribirPresentacionAparte(modulo.Ruta("datos.txt"), operaciones / kOperaciones, kOperaciones);
    banco::ReiniciarPico();
    for (auto _ : estado) {
        // The printed copies are another benchmark's: only the diskette file is made here.
        const double nuestro = banco::Segundos([&] {
            if (!modulo.Ejecutar({{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "0"}}) ||
                !std::filesystem::exists(modulo.Destino() + "/CE2004.001"))
                estado.SkipWithError("the run did not make the diskette file");
        });
        const double pico = banco::PicoMB();
        banco::Anotar(estado, nuestro,
                      MejorDeTres(kPythonDisquete, {modulo.programa + "/_PRN/F_ENT.TXT",
                                                    modulo.Ruta("datos.txt"), modulo.Ruta("python")}));
        estado.counters["peak_MB"] = pico;
    }
    estado.counters["operaciones"] = operaciones;
}
BENCHMARK(BM_DisqueteDesdeFicheroDeDatos)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// An Internet file holds at most 25 declarations of at most 32,767 records each, and its archive
// at most 5,000,000 bytes: 25 of 400 operations for 10,000 and of 4,000 for 100,000 are made;
// 800,000 pass the archive's bytes and 1,000,000 a declaration's records, and those rows are the
// time and memory of the refusal, the baseline writing what the file would be.
void BM_InternetDesdeFicheroDeDatos(benchmark::State& estado)
{
    const int operaciones = static_cast<int>(estado.range(0));
    constexpr int kDeclarantes = 25;
    banco::PresentacionModulo modulo;
    EscribirPresentacionAparte(modulo.Ruta("datos.txt"), kDeclarantes, operaciones / kDeclarantes);
    const std::string fichero = modulo.Ruta("CE2004.917");
    banco::ReiniciarPico();
    for (auto _ : estado) {
        std::filesystem::remove(fichero);
        bool hecho = false;
        const double nuestro = banco::Segundos([&] {
            hecho = modulo.Ejecutar({{"FICHEROINTERNET", fichero}, {"IMPRESORA", modulo.Ruta("hoja.pdf")}});
        });
        if (hecho != std::filesystem::exists(fichero) || hecho != (operaciones <= 100000))
            estado.SkipWithError("the run did not end as the size asks");
        const double pico = banco::PicoMB();
        const auto python = [&](const char* p_strNivel) {
            return MejorDeTres(kPythonInternet, {modulo.Ruta("datos.txt"), modulo.Ruta("python.xml"),
                                                 modulo.Ruta("python.917"), p_strNivel});
        };
        const banco::Base nivel6 = python("6");
        banco::Anotar(estado, nuestro, python("9"));
        estado.counters["base_archive_KB"] =
            static_cast<double>(std::filesystem::file_size(modulo.Ruta("python.917"))) / 1024.0;
        estado.counters["base6_s"] = nivel6.segundos;
        estado.counters["ratio6"] = nivel6.segundos > 0 ? nuestro / nivel6.segundos : 0;
        estado.counters["peak_MB"] = pico;
        estado.counters["archive_KB"] =
            hecho ? static_cast<double>(std::filesystem::file_size(fichero)) / 1024.0 : 0.0;
    }
    estado.counters["operaciones"] = operaciones;
}
BENCHMARK(BM_InternetDesdeFicheroDeDatos)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(800000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
