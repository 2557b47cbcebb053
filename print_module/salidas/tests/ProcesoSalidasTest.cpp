// KVM91703 started as a process over a parameter file and a data file, with its real outputs:
// the diskette file in the destination folder read back by the record engine, the printed copies
// as PDF with their barcodes read by zxing and expanded by node-pkware, the labels, the Internet
// file checked by xmllint, Python's zipfile and hashlib, unzip and its sheet; and the refusals,
// which leave the reason and "GRV" in the error file, a non-zero status and no output behind.
#include "plataforma/pruebas/Barras.h"

#include "print_module/FuncHost.h"
#include "print_module/pruebas/Ayuda.h"

#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/Fecha.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/DiscoPequeno.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace
{

namespace fs = std::filesystem;
using prueba::ResultadoModulo;

const std::string kClave = "CLAVE DE LA PRUEBA";

class ProcesoSalidas : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        setenv("KTB_CLAVE_MARCA", kClave.c_str(), 1);
        prueba::InstalarModulo(ins);
    }
    ResultadoModulo Ejecutar(const std::map<std::string, std::string>& cambios = {})
    {
        return prueba::EjecutarModulo(ins, {ins.Parametros(cambios)});
    }
    std::vector<prueba::Entrada> Errores() const { return prueba::LeerErrores(ins.Ruta("errores.txt")); }
    // The lines of a file as the programs write them (Windows-1252, CR LF), in UTF-8.
    static std::vector<std::string> Lineas(const std::string& ruta)
    {
        return plataforma::PartirLineas(plataforma::AnsiAUtf8(pruebas::Leer(ruta)));
    }
    // The names of a format's fields, in order.
    std::vector<std::string> Campos(const std::string& formato) const
    {
        plataforma::Coleccion datos;
        reg.motor.ObtenerDatosFormato(formato, datos);
        std::vector<std::string> nombres;
        for (const auto& c : datos)
            nombres.push_back(c.Como<plataforma::Coleccion>()->Item(8).CStr());
        return nombres;
    }
    std::string Campo(const std::string& registro, const std::string& campo) const
    {
        return reg.motor.strFTO_ExtraerCampo(registro, campo, "", 0, "");
    }
    // The data file's records that go to the diskette file (not the "6" nor the "8"), folded into
    // the host character set as the print module reads them.
    static std::vector<std::string> RegistrosDelDisco(const std::vector<std::string>& datos)
    {
        std::vector<std::string> v;
        for (std::string l : datos)
            if (l[0] != '6' && l[0] != '8' && modimp::booConvertirEntradaHost(l))
                v.push_back(l);
        return v;
    }
    // Each line of the diskette file carries, field by field, the values of its data record;
    // only the origin, the medium and the barcode header are the outputs' own.
    void ComprobarCampos(const std::vector<std::string>& disco, const std::vector<std::string>& esperadas) const
    {
        ASSERT_EQ(disco.size(), esperadas.size());
        for (size_t i = 0; i < disco.size(); ++i) {
            EXPECT_EQ(plataforma::Len(disco[i]), 250) << i;
            for (const std::string& campo : Campos(esperadas[i].substr(0, 1))) {
                if (campo == "ORIG_FICH_PRES" || campo == "SOPORTE" || campo == "CAMPOS_ADICIONALES")
                    continue;
                EXPECT_EQ(Campo(disco[i], campo), Campo(esperadas[i], campo)) << i << " " << campo;
            }
        }
    }
    // Every output a run may leave: the destination folder's files, the printed PDFs, the Internet file.
    std::vector<std::string> Salidas() const
    {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(ins.destino))
            v.push_back(e.path().string());
        for (const auto& e : fs::directory_iterator(ins.raiz)) {
            const std::string nombre = e.path().filename().string();
            if (nombre.rfind("impreso", 0) == 0 || nombre.find(".917") != std::string::npos)
                v.push_back(e.path().string());
        }
        return v;
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
};

TEST_F(ProcesoSalidas, TheDisketteFileHoldsEveryRecordOfTheDataFileAsTheRecordEngineReadsItBack)
{
    const auto datos = prueba::PresentacionCorrecta(reg);
    prueba::EscribirLineas(ins.Ruta("datos.txt"), datos);
    const ResultadoModulo r = Ejecutar();
    ASSERT_TRUE(r.termino);
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_FALSE(prueba::HayGrave(Errores()));
    EXPECT_EQ(r.error.find("No se encuentra"), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find("Valor Campo"), std::string::npos) << r.error;

    const auto disco = Lineas(ins.destino + "/CE2004");
    const auto esperadas = RegistrosDelDisco(datos);
    ComprobarCampos(disco, esperadas);
    ASSERT_EQ(disco.size(), esperadas.size());
    const std::string hoy = plataforma::Format(plataforma::Reloj::Hoy(), "yyyymmdd");
    for (size_t i = 0; i < disco.size(); ++i) {
        const std::string formato = esperadas[i].substr(0, 1);
        if (formato == "0") {
            EXPECT_EQ(Campo(disco[i], "ORIG_FICH_PRES"), "1"); // KTB=S: made by this program
            EXPECT_EQ(Campo(disco[i], "SOPORTE"), "D");
        }
        if (formato == "1") {
            EXPECT_EQ(Campo(disco[i], "SOPORTE"), "D");
            // The barcode header, as the record "A" lays it out.
            const std::string cabecera = "A" + plataforma::Mid(disco[i], 151, 40);
            const std::vector<std::pair<const char*, std::string>> valores = {
                {"ORIGEN_GRABACION_PDF", "1"}, {"IDIOMA", "C"},     {"FECHA_PRESENTACION", hoy},
                {"ORIGEN_GRABACION", "3"},     {"LETRA_CAJA", "G"}, {"NUMERO_CAJA", "9999999"},
                {"VERSION", "01"},             {"SUBVERSION", "00"}};
            for (const auto& [campo, valor] : valores)
                EXPECT_EQ(reg.motor.strFTO_ExtraerCampo(cabecera, campo, "", 0, "A"), valor) << campo;
        }
    }
    // A rectification goes out as a record "2", its base blank.
    EXPECT_EQ(disco.back()[0], '2');
    EXPECT_NE(disco.back().find("ROSSI SPA"), std::string::npos);
    // Only the file named after the exercise: the work files are gone.
    EXPECT_EQ(Salidas().size(), 4u); // CE2004, taxpayer copies, administration copy, labels
}

TEST_F(ProcesoSalidas, ALargeDisketteFileGoesInPartsThatJoinedGiveTheWholeFile)
{
    auto datos = prueba::PresentacionCorrecta(reg);
    // 6,000 more operations of the first declaration push the file past one part.
    const int mas = 6000;
    datos[2] = reg.Registro("1", prueba::Declarante1("12345678Z", "GARCÍA PÉREZ, JOSÉ", std::to_string(2 + mas),
                                                     std::to_string(150075 + mas * 100)));
    std::vector<std::string> operaciones;
    for (int i = 0; i < mas; ++i)
        operaciones.push_back(reg.Registro(
            "2", prueba::Operacion("12345678Z", "DE", "9" + plataforma::Format(i, "00000000"), "EMPRESA ÑÚ " + std::to_string(i), "100")));
    datos.insert(datos.begin() + 6, operaciones.begin(), operaciones.end());
    datos[0] = reg.Registro("0", [] {
        auto p = prueba::Presentador0();
        p["TOT_RELACIONES"] = std::to_string(3 + 6000);
        return p;
    }());
    prueba::EscribirLineas(ins.Ruta("datos.txt"), datos);
    // No printed copies: the parts are what this test is about.
    const ResultadoModulo r = Ejecutar({{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "0"}});
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_FALSE(fs::exists(ins.destino + "/CE2004"));
    std::string junto;
    int partes = 0;
    for (int n = 1; fs::exists(ins.destino + "/CE2004." + plataforma::Format(n, "000")); ++n, ++partes)
        junto += pruebas::Leer(ins.destino + "/CE2004." + plataforma::Format(n, "000"));
    EXPECT_EQ(partes, 2);
    ComprobarCampos(plataforma::PartirLineas(plataforma::AnsiAUtf8(junto)), RegistrosDelDisco(datos));
}

TEST_F(ProcesoSalidas, ThePrintedCopiesCarryTheFormsTheLabelsAndBarcodesThatReadBackAsTheDeclarationsData)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    KV_REQUIERE_ORACULO(prueba::HayOraculosDeBarras(), "pdftoppm, python3-zxing-cpp and node-pkware");
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    const ResultadoModulo r = Ejecutar();
    ASSERT_EQ(r.estado, 0) << r.error;
    // Taxpayer copy: the cover sheet and the two forms, without barcodes.
    const std::string interesado = pruebas::TextoDePdf(ins.Ruta("impreso.pdf"));
    EXPECT_EQ(plataforma::Split(interesado, "\f").size(), 4u);
    for (const char* texto : {"A58818501", "12345678Z", "B12345674", "CONSTRUCCIONES ÑANDU S.L."})
        EXPECT_NE(interesado.find(texto), std::string::npos) << texto;
    // Administration copy: each form is followed by its barcode page.
    const auto simbolos = prueba::SimbolosDePdf(ins.Ruta("impreso_2.pdf"), ins.raiz);
    ASSERT_EQ(simbolos.size(), 5u); // cover sheet, form, barcodes, form, barcodes
    EXPECT_TRUE(simbolos[0].empty());
    EXPECT_TRUE(simbolos[1].empty());
    const std::string datos1 = prueba::ExpandirDcl(simbolos[2], ins.raiz);
    const std::string datos2 = prueba::ExpandirDcl(simbolos[4], ins.raiz);
    // The last declaration encoded is kept as KTBPDF.txt: byte for byte what the barcodes carry.
    EXPECT_EQ(datos2, pruebas::Leer(ins.datos + "/KTBPDF.txt"));
    // One barcode record per record "1", "2" and "9", in the host character set, with the header.
    const auto lineas1 = plataforma::PartirLineas(datos1);
    ASSERT_EQ(lineas1.size(), 3u);
    EXPECT_EQ(lineas1[0].substr(0, 17), "1917200412345678Z");
    EXPECT_NE(lineas1[0].find("GARCIA PEREZ, JOSE"), std::string::npos);
    EXPECT_NE(lineas1[1].find("MULLER GMBH"), std::string::npos);
    const auto lineas2 = plataforma::PartirLineas(datos2);
    ASSERT_EQ(lineas2.size(), 2u);
    EXPECT_EQ(lineas2[1][0], '2'); // the rectification, written with "2"
    EXPECT_NE(lineas2[1].find("ROSSI SPA"), std::string::npos);
    for (const std::string& l : lineas1)
        EXPECT_NE(l.find("1C" + plataforma::Format(plataforma::Reloj::Hoy(), "yyyymmdd") + "1G99999990100P"),
                  std::string::npos)
            << l;
    // The labels: the presenter's, one per diskette.
    const std::string etiquetas = pruebas::TextoDePdf(ins.Ruta("impreso_3.pdf"));
    EXPECT_NE(etiquetas.find("A58818501"), std::string::npos);
    EXPECT_NE(etiquetas.find("1/1"), std::string::npos);
}

TEST_F(ProcesoSalidas, TheInternetFileSatisfiesTheSchemaCarriesItsDigestAndHasItsSheet)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("xmllint") && pruebas::HayPrograma("unzip"), "xmllint and unzip");
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    const std::string zip = ins.Ruta("CE2004.917");
    const ResultadoModulo r = Ejecutar({{"FICHEROINTERNET", zip}});
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_FALSE(prueba::HayGrave(Errores()));
    EXPECT_EQ(r.error.find("Valor Campo"), std::string::npos) << r.error;
    EXPECT_TRUE(pruebas::Ejecutar("unzip", {"-t", zip}).ok());
    const std::string programa = ins.Ruta("leer.py");
    pruebas::Escribir(programa, "import sys, re, zipfile, hashlib\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "b = z.read(z.namelist()[0])\n"
                                "open(sys.argv[3], 'wb').write(b.decode('cp1252').encode('utf-8'))\n"
                                "print(b.startswith(b'<ENVIO>\\r\\n'))\n"
                                "cuerpo = b[b.index(b'<R0>'):b.index(b'</DATOS>') + len(b'</DATOS>')]\n"
                                "clave = sys.argv[2].ljust(64)[:64].encode('latin-1')\n"
                                "escrito = re.search(rb'<HASH>([0-9A-F]{32})</HASH>', b).group(1).decode()\n"
                                "print(hashlib.md5(clave + cuerpo).hexdigest().upper() == escrito)\n"
                                "import xml.etree.ElementTree as ET\n"
                                "r = ET.fromstring(b.decode('cp1252'))\n"
                                "print(' '.join(c.tag + '=' + c.text for c in r.find('R0')))\n"
                                "for d in r.find('RD').findall('DECLAR'):\n"
                                "    print(d.find('RI/ORIGEN').text, d.find('RI/NIF_DECLARANTE').text)\n"
                                "print(len(list(r.iter('REG'))), len(list(r.iter('SUBREG'))))\n");
    const std::string xml = ins.Ruta("envio.xml");
    const auto py = pruebas::Python({programa, zip, kClave, xml});
    ASSERT_EQ(py.codigo, 0) << py.errores;
    // Three blocks: the presenter's and two declarations', every one made by this program.
    EXPECT_EQ(
        py.salida,
        "True\nTrue\nEJERCICIO=2004 PERIODO=2 MODELO=917\n1 A58818501\n1 12345678Z\n1 B12345674\n3 6\n");
    const auto esquema = pruebas::Ejecutar(
        "xmllint", {"--noout", "--schema", std::string(KV_SOURCE_DIR) + "/datos/envio917.xsd", xml});
    EXPECT_TRUE(esquema.ok()) << esquema.errores;
    const std::string hoja = pruebas::TextoDePdf(ins.Ruta("impreso.pdf"));
    for (const char* texto : {"AURKEZLEA / PRESENTADOR", "A58818501", "CE2004.917", "V1.0 1-2002"})
        EXPECT_NE(hoja.find(texto), std::string::npos) << texto << "\n" << hoja;
    EXPECT_FALSE(fs::exists(ins.destino + "/CE2004"));
}

// A run refused: its reason in the error file with "GRV", a non-zero status, and nothing left
// that could be taken for a presentation.
struct Rechazo {
    const char* nombre;
    std::function<std::map<std::string, std::string>(prueba::Instalacion&, prueba::Registros&)> preparar;
    const char* codigo;
    const char* ausente = ""; // a code the refusal comes before
};

std::vector<std::string> DeclaracionConOperaciones(prueba::Registros& reg, const std::string& nif, int n, int semilla)
{
    std::vector<std::string> v = {
        reg.Registro("1", prueba::Declarante1(nif, "IBARRA ÑÚÑEZ, MARÍA", std::to_string(n), std::to_string(n * 100))),
        reg.Registro("8", prueba::Declarante8(nif, "REF" + nif))};
    for (int i = 0; i < n; ++i) {
        // Names that do not repeat, so that the compressed data stay large.
        std::string nombre;
        unsigned x = static_cast<unsigned>(semilla) * 7919u + static_cast<unsigned>(i) * 104729u;
        for (int j = 0; j < 30; ++j, x = x * 1103515245u + 12345u)
            nombre += static_cast<char>('A' + (x >> 16) % 26);
        v.push_back(reg.Registro("2", prueba::Operacion(nif, "FR", std::to_string(10000000000 + i), nombre, "100")));
    }
    return v;
}

// One declaration of one operation, of the exercise and period given.
std::vector<std::string> DeclaracionDe(prueba::Registros& reg, const std::string& ejercicio, const std::string& periodo)
{
    auto d1 = prueba::Declarante1("12345678Z", "GARCÍA PÉREZ, JOSÉ", "1", "100");
    auto d8 = prueba::Declarante8("12345678Z", "REF1");
    auto o = prueba::Operacion("12345678Z", "DE", "123456789", "MÜLLER GMBH", "100");
    d1["EJERCICIO"] = d8["EJERCICIO_ADIC"] = o["EJERCICIO"] = ejercicio;
    d1["PERIODO"] = d8["PERIODO_ADIC"] = periodo;
    return {reg.Registro("1", d1), reg.Registro("8", d8), reg.Registro("2", o)};
}

std::string Nif(int n)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    const int numero = 10000000 + n;
    return std::to_string(numero) + letras[numero % 23];
}

const std::vector<Rechazo>& Rechazos()
{
    static const std::vector<Rechazo> casos = {
        {"barcode_data_need_more_than_eight_symbols",
         [](auto& ins, auto& reg) {
             auto d = DeclaracionConOperaciones(reg, "12345678Z", 1500, 1);
             prueba::EscribirLineas(ins.Ruta("datos.txt"), d);
             return std::map<std::string, std::string>{};
         },
         "880"},
        {"the_internet_refuses_exercise_2003_with_a_quarter",
         [](auto& ins, auto& reg) {
             prueba::EscribirLineas(ins.Ruta("datos.txt"), DeclaracionDe(reg, "2003", "2T"));
             return std::map<std::string, std::string>{{"FICHEROINTERNET", ins.Ruta("CE2003.917")}};
         },
         "871"},
        {"more_declarations_than_an_internet_file_holds",
         [](auto& ins, auto& reg) {
             auto p0 = prueba::Presentador0();
             p0["TOT_DECLARANTES"] = "26";
             p0["TOT_RELACIONES"] = "26";
             std::vector<std::string> d = {reg.Registro("0", p0), reg.Registro("6", prueba::Presentador6())};
             // 26 declarations and the presenter's block: one block more than the file takes.
             for (int i = 0; i < 26; ++i) {
                 auto v = DeclaracionConOperaciones(reg, Nif(i), 1, i);
                 d.insert(d.end(), v.begin(), v.end());
             }
             prueba::EscribirLineas(ins.Ruta("datos.txt"), d);
             return std::map<std::string, std::string>{{"FICHEROINTERNET", ins.Ruta("CE2004.917")}};
         },
         "105"},
        {"a_declaration_of_more_lines_than_an_internet_file_numbers",
         [](auto& ins, auto& reg) {
             // Its record "1" and 32,767 operations: one line more than the document numbers.
             prueba::EscribirLineas(ins.Ruta("datos.txt"),
                                    DeclaracionConOperaciones(reg, "12345678Z", 32767, 5));
             return std::map<std::string, std::string>{{"FICHEROINTERNET", ins.Ruta("CE2004.917")}};
         },
         "884"},
        {"more_declarations_than_an_internet_file_holds_refused_before_the_rest_is_read",
         [](auto& ins, auto& reg) {
             auto p0 = prueba::Presentador0();
             p0["TOT_DECLARANTES"] = "27";
             p0["TOT_RELACIONES"] = "27";
             std::vector<std::string> d = {reg.Registro("0", p0), reg.Registro("6", prueba::Presentador6())};
             for (int i = 0; i < 26; ++i) {
                 auto v = DeclaracionConOperaciones(reg, Nif(i), 1, i);
                 d.insert(d.end(), v.begin(), v.end());
             }
             // What follows the 26th declaration is never read: a record of no format there
             // would otherwise stop the run with its own error.
             d.push_back("X" + std::string(249, '?'));
             prueba::EscribirLineas(ins.Ruta("datos.txt"), d);
             return std::map<std::string, std::string>{{"FICHEROINTERNET", ins.Ruta("CE2004.917")}};
         },
         "105"},
        {"more_declarations_than_an_internet_file_holds_refused_at_the_presenter_record",
         [](auto& ins, auto& reg) {
             auto p0 = prueba::Presentador0();
             p0["TOT_DECLARANTES"] = "40";
             p0["TOT_RELACIONES"] = "40";
             // Record "0" counts 40 declarations: nothing after the presenter's records is read,
             // so a record of no format there raises no error of its own.
             prueba::EscribirLineas(ins.Ruta("datos.txt"),
                                    {reg.Registro("0", p0), reg.Registro("6", prueba::Presentador6()),
                                     "X" + std::string(249, '?')});
             return std::map<std::string, std::string>{{"FICHEROINTERNET", ins.Ruta("CE2004.917")}};
         },
         "105", "050"},
        {"the_internet_refuses_exercise_2002",
         [](auto& ins, auto& reg) {
             prueba::EscribirLineas(ins.Ruta("datos.txt"), DeclaracionDe(reg, "2002", "0A"));
             return std::map<std::string, std::string>{{"FICHEROINTERNET", ins.Ruta("CE2002.917")}};
         },
         "870"},
        {"an_internet_file_in_a_folder_that_does_not_exist",
         [](auto& ins, auto& reg) {
             prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
             return std::map<std::string, std::string>{{"FICHEROINTERNET", ins.Ruta("no_existe/CE2004.917")}};
         },
         "881"},
        {"a_destination_that_does_not_exist",
         [](auto& ins, auto& reg) {
             prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
             return std::map<std::string, std::string>{{"UNIDAD", ins.Ruta("no_existe")}};
         },
         "881"},
        {"printing_fails_after_the_diskette_file_was_copied",
         [](auto& ins, auto& reg) {
             prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
             // The printed copy's file cannot be made: a folder stands in its place.
             fs::create_directories(ins.Ruta("impreso.pdf"));
             return std::map<std::string, std::string>{};
         },
         ""},
    };
    return casos;
}

class RechazosDelProceso : public ProcesoSalidas, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(RechazosDelProceso, LeaveTheReasonAGraveEntryANonZeroStatusAndNoOutput)
{
    const Rechazo& caso = Rechazos()[GetParam()];
    const auto cambios = caso.preparar(ins, reg);
    const ResultadoModulo r = Ejecutar(cambios);
    ASSERT_TRUE(r.termino);
    EXPECT_NE(r.estado, 0) << r.error;
    const auto errores = Errores();
    EXPECT_TRUE(prueba::HayGrave(errores)) << r.error;
    if (*caso.codigo) {
        const auto codigos = prueba::Codigos(errores);
        EXPECT_NE(std::find(codigos.begin(), codigos.end(), caso.codigo), codigos.end())
            << ::testing::PrintToString(codigos) << r.error;
        if (*caso.ausente) {
            EXPECT_EQ(std::find(codigos.begin(), codigos.end(), caso.ausente), codigos.end())
                << ::testing::PrintToString(codigos);
        }
    }
    std::vector<std::string> quedan;
    for (const std::string& s : Salidas())
        if (!fs::is_directory(s))
            quedan.push_back(s);
    EXPECT_TRUE(quedan.empty()) << ::testing::PrintToString(quedan);
}

INSTANTIATE_TEST_SUITE_P(Todos, RechazosDelProceso, ::testing::Range<size_t>(0, Rechazos().size()),
                         [](const auto& info) { return std::string(Rechazos()[info.param].nombre); });

// The counts of the check are made ahead on other threads: the declarations whose barcode data
// need more than the form's symbols are still named each in its turn, the others not at all.
TEST_F(ProcesoSalidas, EachDeclarationWhoseBarcodesDoNotFitIsNamedInItsOrder)
{
    const int operaciones[] = {1, 1500, 1, 1, 1500, 1};
    int total = 0;
    for (int n : operaciones)
        total += n;
    auto p0 = prueba::Presentador0();
    p0["TOT_DECLARANTES"] = std::to_string(std::size(operaciones));
    p0["TOT_RELACIONES"] = std::to_string(total);
    std::vector<std::string> d = {reg.Registro("0", p0), reg.Registro("6", prueba::Presentador6())};
    for (size_t i = 0; i < std::size(operaciones); ++i) {
        auto v =
            DeclaracionConOperaciones(reg, Nif(static_cast<int>(i)), operaciones[i], static_cast<int>(i) + 1);
        d.insert(d.end(), v.begin(), v.end());
    }
    prueba::EscribirLineas(ins.Ruta("datos.txt"), d);
    const ResultadoModulo r = Ejecutar({});
    ASSERT_TRUE(r.termino);
    EXPECT_NE(r.estado, 0) << r.error;
    std::vector<std::string> refusadas;
    for (const auto& e : Errores())
        if (e.codigo == "880")
            refusadas.push_back(e.referencia);
    EXPECT_EQ(refusadas, (std::vector<std::string>{"REF" + Nif(1), "REF" + Nif(4)}));
}

// An individual Internet file: its declaration block and its sheet carry the declarant's address
// as the signature record brings it.
TEST_F(ProcesoSalidas, AnIndividualInternetFileAndItsSheetCarryTheDeclarantsAddress)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    auto d1 = prueba::Declarante1("12345678Z", "GARCÍA PÉREZ, JOSÉ", "1", "100");
    auto d8 = prueba::Declarante8("12345678Z", "REF1");
    for (const auto& [campo, valor] : std::map<std::string, std::string>{{"SIGLAS", "CL"},
                                                                         {"VIA", "MAYOR"},
                                                                         {"NUM", "3"},
                                                                         {"LETRA", "B"},
                                                                         {"PISO", "3"},
                                                                         {"PUERTA", "IZ"},
                                                                         {"MUNICIPIO", "DONOSTIA"},
                                                                         {"COD_POSTAL", "20001"},
                                                                         {"VIA_ADIC", "PAZ"}})
        d8[campo] = valor;
    prueba::EscribirLineas(
        ins.Ruta("datos.txt"),
        {reg.Registro("1", d1), reg.Registro("8", d8),
         reg.Registro("2", prueba::Operacion("12345678Z", "DE", "123456789", "MÜLLER GMBH", "100"))});
    const std::string zip = ins.Ruta("CE2004.917");
    const ResultadoModulo r = Ejecutar({{"FICHEROINTERNET", zip}});
    ASSERT_EQ(r.estado, 0) << r.error;
    const std::string programa = ins.Ruta("leer.py");
    pruebas::Escribir(
        programa, "import sys, zipfile\n"
                  "import xml.etree.ElementTree as ET\n"
                  "z = zipfile.ZipFile(sys.argv[1])\n"
                  "r = ET.fromstring(z.read(z.namelist()[0]).decode('cp1252'))\n"
                  "for d in r.find('RD').findall('DECLAR'):\n"
                  "    print('|'.join((d.find('RI/' + e).text or '') for e in ('SIGLAS', 'VIA', 'NUMERO', "
                  "'ELEMENTOS', 'COD_POSTAL', 'MUNICIPIO', 'VIA_REP')))\n");
    const auto py = pruebas::Python({programa, zip});
    ASSERT_EQ(py.codigo, 0) << py.errores;
    EXPECT_EQ(py.salida, "CL|MAYOR|3|B 3 IZ|20001|DONOSTIA|PAZ\n");
    const std::string hoja = pruebas::TextoDePdf(ins.Ruta("impreso.pdf"));
    for (const char* texto : {"ATXIKITZAILEA / DECLARANTE", "MAYOR", "B 3 IZ"})
        EXPECT_NE(hoja.find(texto), std::string::npos) << texto << "\n" << hoja;
}

// A declaration of more operations than 16 bits count goes out on diskette: the counts are as
// wide as the declarant record's fields.
TEST_F(ProcesoSalidas, ADeclarationOfFortyThousandOperationsGoesOutOnDiskette)
{
    const int n = 40000;
    const auto datos = DeclaracionConOperaciones(reg, "12345678Z", n, 4);
    prueba::EscribirLineas(ins.Ruta("datos.txt"), datos);
    const ResultadoModulo r = Ejecutar({{"COPIASADMINISTRACION", "0"}, {"CopiasInteresado", "0"}});
    ASSERT_TRUE(r.termino);
    EXPECT_EQ(r.estado, 0) << r.error;
    EXPECT_FALSE(prueba::HayGrave(Errores())) << ::testing::PrintToString(prueba::Codigos(Errores()));
    EXPECT_EQ(r.error.find("Desbordamiento"), std::string::npos) << r.error;
    size_t lineas = 0;
    for (const auto& e : fs::directory_iterator(ins.destino))
        lineas += Lineas(e.path().string()).size();
    EXPECT_EQ(lineas, static_cast<size_t>(n) + 1);
}

// The refusal names the limit, before the Internet file is begun.
TEST_F(ProcesoSalidas, TheInternetRefusalOfTooManyLinesNamesTheLimit)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), DeclaracionConOperaciones(reg, "12345678Z", 40000, 6));
    const ResultadoModulo r = Ejecutar({{"FICHEROINTERNET", ins.Ruta("CE2004.917")}});
    EXPECT_NE(r.estado, 0);
    const auto errores = Errores();
    const auto e =
        std::find_if(errores.begin(), errores.end(), [](const auto& x) { return x.codigo == "884"; });
    ASSERT_NE(e, errores.end()) << ::testing::PrintToString(prueba::Codigos(errores)) << r.error;
    EXPECT_NE(e->descripcion.find("32.767"), std::string::npos) << e->descripcion;
    EXPECT_NE(e->descripcion.find("40001"), std::string::npos) << e->descripcion;
    EXPECT_FALSE(fs::exists(ins.Ruta("CE2004.917")));
}

// A destination with no room for the file: a small file system of its own.
TEST_F(ProcesoSalidas, AFullDestinationIsRefusedBeforeAnythingIsWritten)
{
    const std::string lleno = ins.Ruta("lleno");
    fs::create_directories(lleno);
    if (::mount("tmpfs", lleno.c_str(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    auto datos = DeclaracionConOperaciones(reg, "12345678Z", 200, 3);
    prueba::EscribirLineas(ins.Ruta("datos.txt"), datos);
    const ResultadoModulo r = Ejecutar({{"UNIDAD", lleno}, {"COPIASADMINISTRACION", "0"}});
    std::vector<std::string> quedan;
    for (const auto& e : fs::directory_iterator(lleno))
        quedan.push_back(e.path().string());
    ::umount(lleno.c_str());
    EXPECT_NE(r.estado, 0);
    const auto codigos = prueba::Codigos(Errores());
    EXPECT_NE(std::find(codigos.begin(), codigos.end(), "882"), codigos.end()) << ::testing::PrintToString(codigos);
    EXPECT_TRUE(quedan.empty()) << ::testing::PrintToString(quedan);
    EXPECT_FALSE(fs::exists(ins.Ruta("impreso.pdf")));
}

// The printed copies' folder fills up while they are written: the run ends with the entry that
// names the copy it could not write, where the user would have found it, and leaves nothing.
TEST_F(ProcesoSalidas, APrintedCopyCutShortByAFullDiskIsNamedInTheErrorFile)
{
    const std::string impresos = ins.Ruta("impresos");
    fs::create_directories(impresos);
    pruebas::DiscoPequeno disco(impresos, 1u << 20);
    if (!disco.booMontado())
        GTEST_SKIP() << "no small file system can be mounted here";
    disco.Llenar(8192, "");
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    const ResultadoModulo r = Ejecutar({{"IMPRESORA", impresos + "/impreso.pdf"}});
    EXPECT_NE(r.estado, 0);
    const auto errores = Errores();
    const auto codigos = prueba::Codigos(errores);
    const auto e =
        std::find_if(errores.begin(), errores.end(), [](const auto& x) { return x.codigo == "883"; });
    ASSERT_NE(e, errores.end()) << ::testing::PrintToString(codigos) << r.error;
    EXPECT_EQ(e->tipo, "GRV");
    EXPECT_NE(e->descripcion.find(impresos + "/impreso.pdf"), std::string::npos) << e->descripcion;
    EXPECT_EQ(std::find(codigos.begin(), codigos.end(), "231"), codigos.end())
        << ::testing::PrintToString(codigos);
    std::vector<std::string> quedan;
    for (const auto& f : fs::recursive_directory_iterator(impresos))
        if (f.path().filename() != ".relleno")
            quedan.push_back(f.path().string());
    EXPECT_TRUE(quedan.empty()) << ::testing::PrintToString(quedan);
    EXPECT_TRUE(fs::is_empty(ins.destino));
}

} // namespace
