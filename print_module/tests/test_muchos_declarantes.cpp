// A presentation of many declarants run as a process: more than the module keeps open at once,
// so that each declarant's values are packed, opened by the checks, packed again and opened by
// the next output. Each output must still read every declarant's own values: the journal of
// what the outputs were handed, the printed forms, the Internet file and the cross-declarant
// NIF check, against the data file's fields and against the same declaration run alone.
#include "plataforma/Texto.h"
#include "plataforma/Variant.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"
#include "print_module/FuncHost.h"
#include "print_module/pruebas/Ayuda.h"

#include <algorithm>

namespace
{

namespace fs = std::filesystem;
using prueba::ResultadoModulo;

std::string Nif(int n)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    const int numero = 30000000 + n;
    return std::to_string(numero) + letras[numero % 23];
}

// One declarant of the table: its fields differ from every other's, names and places with
// letters outside ASCII.
struct Declarante {
    std::string nif, nombre, cargo, localidad, municipio, referencia;
    int numero = 0; // its place in the table: its operations' numbers and bases
    int operaciones = 1;
    long long importe = 0; // cents, the sum of its operations' bases
};

Declarante DeclaranteNumero(int d)
{
    static const char* const nombres[] = {"IBARRA ÑÚÑEZ, MARÍA", "GÜEMES ÁLVAREZ, IÑAKI",
                                          "ÇAPA & FILS S.A.R.L.", "ZUBIZARRETA ÖRSTED, JON",
                                          "ECHEVERRÍA PEÑA S.L."};
    static const char* const lugares[] = {"DONOSTIA", "ARRASATE/MONDRAGÓN", "LASARTE-ORIA", "ERRENTERÍA"};
    Declarante r;
    r.numero = d;
    r.nif = Nif(d);
    r.nombre = std::string(nombres[d % 5]) + " " + std::to_string(d);
    r.cargo = "ADMINISTRADOR Nº " + std::to_string(d);
    r.localidad = std::string(lugares[d % 4]);
    r.municipio = "MUNICIPIO ÁÉÍ " + std::to_string(d);
    r.referencia = "REF" + std::to_string(2000000000 + d);
    r.operaciones = 1 + d % 3;
    r.importe = 0;
    for (int o = 0; o < r.operaciones; ++o)
        r.importe += 10001 + 37 * d + o;
    return r;
}

std::vector<std::string> Presentacion(const prueba::Registros& reg, const std::vector<Declarante>& tabla)
{
    auto p0 = prueba::Presentador0();
    long long relaciones = 0;
    for (const Declarante& d : tabla)
        relaciones += d.operaciones;
    p0["TOT_DECLARANTES"] = std::to_string(tabla.size());
    p0["TOT_RELACIONES"] = std::to_string(relaciones);
    // One declarant alone is an individual presentation, without the presenter's records.
    std::vector<std::string> v;
    if (tabla.size() > 1)
        v = {reg.Registro("0", p0), reg.Registro("6", prueba::Presentador6())};
    for (const Declarante& d : tabla) {
        auto d1 =
            prueba::Declarante1(d.nif, d.nombre, std::to_string(d.operaciones), std::to_string(d.importe));
        d1["CARGO_EMPLEO"] = d.cargo;
        auto d8 = prueba::Declarante8(d.nif, d.referencia);
        d8["FIRMA_LOCALIDAD_ADIC"] = d.localidad;
        d8["MUNICIPIO"] = d.municipio;
        v.push_back(reg.Registro("1", d1));
        v.push_back(reg.Registro("8", d8));
        for (int o = 0; o < d.operaciones; ++o)
            v.push_back(reg.Registro("2", prueba::Operacion(d.nif, "DE",
                                                            std::to_string(100000000 + 1000 * d.numero + o),
                                                            "OPERADOR MÜLLER " + std::to_string(o),
                                                            std::to_string(10001 + 37 * d.numero + o))));
    }
    return v;
}

// Text as the module reads it from the data file: folded into the host character set.
std::string Host(std::string texto)
{
    modimp::booConvertirEntradaHost(texto);
    return texto;
}

class MuchosDeclarantes : public ::testing::Test
{
  protected:
    static constexpr int kDeclarantes = 23; // well past the few kept open

    void SetUp() override
    {
        setenv("KTB_CLAVE_MARCA", "CLAVE DE LA PRUEBA", 1);
        prueba::InstalarModulo(ins);
        for (int d = 0; d < kDeclarantes; ++d)
            tabla.push_back(DeclaranteNumero(d));
    }
    ResultadoModulo Ejecutar(const std::vector<Declarante>& declarantes,
                             const std::map<std::string, std::string>& cambios)
    {
        fs::remove_all(ins.destino);
        fs::create_directories(ins.destino);
        fs::remove(prueba::RutaDiario(ins));
        prueba::EscribirLineas(ins.Ruta("datos.txt"), Presentacion(reg, declarantes));
        return prueba::EjecutarModulo(ins, {ins.Parametros(cambios)});
    }
    // The journal's declarant values, one list of "PROPIEDAD|valor" per declaration.
    std::vector<std::vector<std::string>> ValoresDelDiario() const
    {
        std::vector<std::vector<std::string>> v;
        std::ifstream f(prueba::RutaDiario(ins));
        for (std::string linea; std::getline(f, linea);) {
            if (linea.rfind("DECLARACION|", 0) == 0)
                v.emplace_back();
            else if (linea.rfind("DECLARANTE|", 0) == 0 && !v.empty())
                v.back().push_back(linea.substr(11));
        }
        return v;
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
    std::vector<Declarante> tabla;
};

TEST_F(MuchosDeclarantes, EveryDeclarationHandsTheOutputsItsOwnValuesAsWhenRunAlone)
{
    const ResultadoModulo r = Ejecutar(tabla, {{"CopiasInteresado", "1"}, {"COPIASADMINISTRACION", "0"}});
    ASSERT_TRUE(r.termino);
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_FALSE(prueba::HayGrave(prueba::LeerErrores(ins.Ruta("errores.txt"))));
    const auto valores = ValoresDelDiario();
    ASSERT_EQ(valores.size(), tabla.size());
    for (size_t i = 0; i < tabla.size(); ++i) {
        const Declarante& d = tabla[i];
        const std::string importe =
            plataforma::Variant(plataforma::Currency::desdeDiezMilesimas(d.importe * 100)).CStr();
        for (const std::string& esperado :
             {"NIF_DECLARANTE|" + d.nif, "NOMBRE_DECLARANTE|" + Host(d.nombre),
              "CARGO_EMPLEO|" + Host(d.cargo), "FIRMA_LOCALIDAD_ADIC|" + Host(d.localidad),
              "MUNICIPIO|" + Host(d.municipio), "NUM_OPER_INTRA|" + std::to_string(d.operaciones),
              "IMPORTE_OPER_INTRA|" + importe})
            EXPECT_NE(std::find(valores[i].begin(), valores[i].end(), esperado), valores[i].end())
                << "declaration " << i + 1 << ": " << esperado;
    }
    // The taxpayer copy: a cover sheet, then each declaration's form with its own declarant.
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    const auto paginas = plataforma::Split(pruebas::TextoDePdf(ins.Ruta("impreso.pdf")), "\f");
    ASSERT_GE(paginas.size(), tabla.size() + 1);
    for (size_t i = 0; i < tabla.size(); ++i) {
        const std::string& pagina = paginas[i + 1];
        EXPECT_NE(pagina.find(tabla[i].nif), std::string::npos) << "form " << i + 1;
        EXPECT_NE(pagina.find(Host(tabla[i].nombre)), std::string::npos) << "form " << i + 1 << "\n"
                                                                         << pagina;
        for (size_t j = 0; j < tabla.size(); ++j) {
            if (j != i) {
                EXPECT_EQ(pagina.find(tabla[j].nif), std::string::npos)
                    << "form " << i + 1 << " names " << j + 1;
            }
        }
    }

    // The same declarations alone, each an individual presentation: the very same values.
    for (const size_t i : {size_t{0}, size_t{9}, tabla.size() - 1}) {
        const ResultadoModulo solo =
            Ejecutar({tabla[i]}, {{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "0"}});
        ASSERT_EQ(solo.estado, 0) << solo.error << pruebas::Leer(ins.Ruta("errores.txt"));
        const auto suyos = ValoresDelDiario();
        ASSERT_EQ(suyos.size(), 1u);
        EXPECT_EQ(suyos[0], valores[i]) << "declaration " << i + 1;
    }
}

TEST_F(MuchosDeclarantes, TheInternetFileCarriesEachDeclarantsOwnBlock)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("unzip"), "unzip");
    const std::string zip = ins.Ruta("CE2004.917");
    const ResultadoModulo r = Ejecutar(tabla, {{"FICHEROINTERNET", zip}});
    ASSERT_EQ(r.estado, 0) << r.error;
    const std::string programa = ins.Ruta("leer.py");
    pruebas::Escribir(programa,
                      "import sys, zipfile\n"
                      "import xml.etree.ElementTree as ET\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "r = ET.fromstring(z.read(z.namelist()[0]).decode('cp1252'))\n"
                      "for d in r.find('RD').findall('DECLAR'):\n"
                      "    ri = d.find('RI')\n"
                      "    print('|'.join((ri.find(c).text or '').strip() for c in\n"
                      "        ('NIF_DECLARANTE', 'NOMBRE_DECLARANTE', 'REFERENCIA', 'MUNICIPIO')))\n");
    const auto py = pruebas::Python({programa, zip});
    ASSERT_EQ(py.codigo, 0) << py.errores;
    // The presenter's block first, then the declarants' in file order.
    std::string esperado = "A58818501|" + Host("ASESORÍA NÚÑEZ S.A.") + "||\n";
    for (const Declarante& d : tabla)
        esperado += d.nif + "|" + Host(d.nombre) + "|" + d.referencia + "|" + Host(d.municipio) + "\n";
    EXPECT_EQ(py.salida, esperado);
}

// The NIF check across declarants reads every one of them after they were packed: two that
// share a NIF, wherever they stand, refuse the run with its message and leave no output.
TEST_F(MuchosDeclarantes, TwoDeclarantsWithOneNifAreFoundWhereverTheyStand)
{
    const struct {
        int primero, segundo; // -1: no NIF repeated
    } casos[] = {{-1, -1}, {0, 1}, {1, kDeclarantes - 2}, {0, kDeclarantes - 1}, {11, 12}};
    for (const auto& c : casos) {
        auto declarantes = tabla;
        if (c.primero >= 0)
            declarantes[static_cast<size_t>(c.segundo)].nif = declarantes[static_cast<size_t>(c.primero)].nif;
        const ResultadoModulo r =
            Ejecutar(declarantes, {{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "0"}});
        ASSERT_TRUE(r.termino);
        const auto codigos = prueba::Codigos(prueba::LeerErrores(ins.Ruta("errores.txt")));
        const bool repetido = std::find(codigos.begin(), codigos.end(), "864") != codigos.end();
        EXPECT_EQ(repetido, c.primero >= 0) << c.primero << " " << c.segundo;
        EXPECT_EQ(r.estado == 0, c.primero < 0) << c.primero << " " << c.segundo << r.error;
        EXPECT_EQ(fs::exists(ins.destino + "/CE2004"), c.primero < 0) << c.primero << " " << c.segundo;
    }
}

} // namespace
