// Times the print module's diskette file and Internet file as the user waits for them: the rows
// by size (--operaciones=, 10,000 and 100,000 unless asked) start KVM91703 as a process, as the
// main program starts it, over a data file of two declarants or of 100 operations a declaration,
// and beside each, in the same run, a plain Python script over the same data file: a bytes
// rewrite of the records that must write our diskette file byte for byte (cmp), or the XML
// document packed with zipfile. Also the Internet file's two refusals (too many declarations, an
// archive too large), and last the diskette outputs alone, in this process, from record files.
#include "bench/Comparacion.h"
#include "bench/FicheroPresentacion.h"
#include "bench/PresentacionModulo.h"
#include "print_module/salidas/clsPresentacion.h"

#include "dll/ajustes/clsGestorParametros.h"

#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace
{

constexpr int kDeclaraciones = 1000;
constexpr int kOperaciones = 100;

// The fixed-width rewrite, in bytes: the presenter's record and each declarant's with their
// support and origin marks, the operations as they are (a rectification with its "2"), records 6
// and 8 left out, positions read from the format file; written in the destination folder in
// parts of 1,400,000 characters of line text, named as the diskettes are. The vowels lose their
// accents (the Ñ stays) and each declarant's additional fields carry the barcode header (the
// module's origin, language, today's date, box and version). Its files are ours, byte for byte.
const char* const kPythonDisquete = R"(
import os, sys, time
formato, datos, destino, idioma = sys.argv[1:5]
sin_acentos = bytes.maketrans('ÁÀÂÄÉÈÊËÍÌÎÏÓÒÔÖÚÙÛÜáàâäéèêëíìîïóòôöúùûü'.encode('cp1252'),
                              b'AAAAEEEEIIIIOOOOUUUUaaaaeeeeiiiioooouuuu')
adicionales = ('1' + idioma + time.strftime('%Y%m%d') + '3G99999990100I').encode()
lugar, siguiente = {}, {}
for l in open(formato, 'rb'):
    c = l.rstrip(b'\r\n').split(b'|')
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
        r = linea.rstrip(b'\r\n').translate(sin_acentos)
        tipo = r[:1]
        if tipo == b'2':
            pass
        elif tipo == b'0':
            r = poner(poner(r, b'0', b'ORIG_FICH_PRES', b'1'), b'0', b'SOPORTE', b'D')
        elif tipo == b'1':
            r = poner(poner(r, b'1', b'SOPORTE', b'D'), b'1', b'CAMPOS_ADICIONALES', adicionales)
        elif tipo == b'9':
            r = b'2' + r[1:]
        else:
            continue
        s.write(r + b'\r\n')
        caracteres += len(r)
        if caracteres >= 1400000:
            s.close()
            parte, caracteres = parte + 1, 0
            s = open(os.path.join(destino, 'CE2004.%03d' % parte), 'wb')
s.close()
)";

// The XML document of the same records: one block per declarant, every record a line of
// escaped text, the digest of the body in the envelope, packed with zipfile at the level given
// (ours deflates at 9, libzip's default, so 9 is the same job; 6 is zipfile's own default).
const char* const kPythonInternet = R"(
import sys, hashlib, zipfile
from xml.sax.saxutils import escape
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
)";

constexpr int kVeces = 3;

// The files of a folder, by name.
std::vector<std::string> Ficheros(const std::string& p_strCarpeta)
{
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(p_strCarpeta))
        nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

double MegasDe(const std::string& p_strCarpeta)
{
    double bytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(p_strCarpeta))
        bytes += static_cast<double>(e.file_size());
    return bytes / 1e6;
}

// The print module as a process, as the main program starts it, beside the bytes script; the
// parts of both compared with cmp. `p_intPorDeclaracion` operations a declaration.
void DisqueteProceso(benchmark::State& estado, int p_intPorDeclaracion)
{
    const int operaciones = static_cast<int>(estado.range(0));
    banco::PresentacionModulo modulo;
    banco::EscribirPresentacionAparte(modulo.Ruta("datos.txt"), operaciones / p_intPorDeclaracion,
                                      p_intPorDeclaracion);
    const std::string python = modulo.Ruta("python");
    for (auto _ : estado) {
        const auto orden = modulo.Proceso({});
        const banco::Medida nuestro = banco::MejorDe(kVeces, orden, [&] { modulo.Proceso({}); });
        const banco::Medida base =
            banco::MejorDe(kVeces,
                           {pruebas::kPython, "-c", kPythonDisquete, modulo.programa + "/_PRN/F_ENT.TXT",
                            modulo.Ruta("datos.txt"), python, "C"},
                           [&] { std::filesystem::remove_all(python); });
        banco::AnotarProcesos(estado, nuestro, base);
        bool iguales = nuestro.ok && Ficheros(modulo.Destino()) == Ficheros(python);
        for (const std::string& parte : Ficheros(python))
            iguales = iguales && banco::Iguales(modulo.Destino() + "/" + parte, python + "/" + parte);
        if (!iguales)
            estado.SkipWithError("the diskette files are not those of the baseline (cmp)");
        estado.counters["output_MB"] = MegasDe(modulo.Destino());
        estado.counters["data_MB"] =
            static_cast<double>(std::filesystem::file_size(modulo.Ruta("datos.txt"))) / 1e6;
    }
    estado.counters["operaciones"] = operaciones;
    estado.counters["declaraciones"] = operaciones / p_intPorDeclaracion;
}

// An Internet file holds at most 25 declarations of at most 32,767 records each, and its archive
// at most 5,000,000 bytes: 25 declarations share the operations. The baseline writes the same
// document with zipfile (not byte-identical: another deflater; its size is printed).
void InternetProceso(benchmark::State& estado)
{
    const int operaciones = static_cast<int>(estado.range(0));
    constexpr int kDeclarantes = 25;
    banco::PresentacionModulo modulo;
    banco::EscribirPresentacionAparte(modulo.Ruta("datos.txt"), kDeclarantes, operaciones / kDeclarantes);
    const std::string fichero = modulo.Ruta("CE2004.917");
    for (auto _ : estado) {
        const std::map<std::string, std::string> internet = {{"FICHEROINTERNET", fichero}};
        const auto orden = modulo.Proceso(internet);
        const banco::Medida nuestro = banco::MejorDe(kVeces, orden, [&] {
            modulo.Proceso(internet);
            std::filesystem::remove(fichero);
        });
        const banco::Medida base =
            banco::MejorDe(kVeces,
                           {pruebas::kPython, "-c", kPythonInternet, modulo.Ruta("datos.txt"),
                            modulo.Ruta("python.xml"), modulo.Ruta("python.917"), "9"},
                           [] {});
        banco::AnotarProcesos(estado, nuestro, base);
        estado.counters["archive_KB"] =
            std::filesystem::exists(fichero)
                ? static_cast<double>(std::filesystem::file_size(fichero)) / 1024.0
                : 0;
        estado.counters["base_archive_KB"] =
            static_cast<double>(std::filesystem::file_size(modulo.Ruta("python.917"))) / 1024.0;
    }
    estado.counters["operaciones"] = operaciones;
}

// The Internet file refused: more than 25 declarations (40 of 1,000 operations), or an archive
// certain to pass 5,000,000 bytes (25 declarations of 32,000 operations). What the user waits
// for the refusal, the peak and the bytes written on the way; no file may be left.
void InternetRechazado(benchmark::State& estado, int p_intDeclaraciones, int p_intPorDeclaracion)
{
    banco::PresentacionModulo modulo;
    banco::EscribirPresentacionAparte(modulo.Ruta("datos.txt"), p_intDeclaraciones, p_intPorDeclaracion);
    const std::string fichero = modulo.Ruta("CE2004.917");
    const std::map<std::string, std::string> internet = {{"FICHEROINTERNET", fichero}};
    for (auto _ : estado) {
        banco::Medida mejor;
        for (int v = 0; v < kVeces; ++v) {
            const banco::Medida m = banco::Medir(modulo.Proceso(internet));
            if (m.codigo > 0 && (mejor.codigo <= 0 || m.segundos < mejor.segundos))
                mejor = m;
        }
        if (mejor.codigo <= 0 || std::filesystem::exists(fichero))
            estado.SkipWithError("the Internet file was not refused");
        estado.counters["ours_s"] = mejor.segundos;
        estado.counters["peak_MB"] = mejor.picoMB;
        estado.counters["written_MB"] = mejor.escritosMB;
    }
    estado.counters["operaciones"] = p_intDeclaraciones * p_intPorDeclaracion;
    estado.counters["declaraciones"] = p_intDeclaraciones;
}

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
    int32_t intNumeroDeclaracion() const override { return 1; }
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
    // --operaciones=10000,100000,1000000 for the rows by size (10,000 and 100,000 otherwise).
    const std::vector<long> tamanos = banco::Tamanos(argc, argv, {10000, 100000});
    for (const long n : tamanos)
        banco::PorTamanos("DisqueteProceso/dos_declarantes", {n}, DisqueteProceso, static_cast<int>(n / 2));
    banco::PorTamanos("DisqueteProceso/100_por_declaracion", tamanos, DisqueteProceso, 100);
    std::vector<long> internet;
    std::copy_if(tamanos.begin(), tamanos.end(), std::back_inserter(internet),
                 [](long n) { return n <= 100000; });
    banco::PorTamanos("InternetProceso", internet, InternetProceso);
    banco::PorTamanos("InternetRechazado/mas_de_25_declaraciones", {0}, InternetRechazado, 40, 1000);
    banco::PorTamanos("InternetRechazado/mas_de_5000000_bytes", {0}, InternetRechazado, 25, 32000);
    return banco::Correr(argc, argv);
}
