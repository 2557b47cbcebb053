// The viewer over the real outputs of the print module: KVM91703 run as a process on a data file
// writes the diskette file and the Internet file, and the viewer window opens each one. Every
// record the output carries shows in the tree, in the data file's order, and its field grid holds
// the data file's values (after the host fold the print module applies), amounts written in the
// Spanish form; both windows are rendered to PNG in Castilian and Basque.
#include "dll/lupa/F_DatoFormat.h"
#include "dll/lupa/F_PANTALLA_VISOR.h"
#include "dll/lupa/ListadoVisor.h"
#include "plataforma/Lineas.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"
#include "print_module/FuncHost.h"
#include "print_module/pruebas/Ayuda.h"

#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace
{

namespace fs = std::filesystem;

// An amount field's digits (cents, an optional sign first) in the Spanish form, zero as blank:
// worked out here digit by digit, apart from the conversions the viewer uses.
std::string ImporteEspanol(const std::string& p_strCampo)
{
    std::string t = plataforma::Trim(p_strCampo);
    bool negativo = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negativo = t[0] == '-';
        t.erase(0, 1);
    }
    while (t.size() > 1 && t[0] == '0')
        t.erase(0, 1);
    if (t.empty() || t == "0")
        return {};
    while (t.size() < 3)
        t.insert(0, "0");
    const std::string centimos = t.substr(t.size() - 2);
    const std::string euros = t.substr(0, t.size() - 2);
    std::string agrupado;
    for (size_t i = 0; i < euros.size(); ++i) {
        if (i > 0 && (euros.size() - i) % 3 == 0)
            agrupado += '.';
        agrupado += euros[i];
    }
    return (negativo ? "-" : "") + agrupado + "," + centimos;
}

TEST(ImporteEspanolDeLaPrueba, WritesThousandsAndCentsAsSpainDoes)
{
    const std::pair<const char*, const char*> casos[] = {
        {"0000000150075", "1.500,75"}, {"0000000000099", "0,99"},   {"0000123456789", "1.234.567,89"},
        {"-000000000050", "-0,50"},    {"0000000000000", ""},       {"+000100000000", "1.000.000,00"},
        {"   ", ""},                   {"0000000020000", "200,00"}};
    for (const auto& [campo, escrito] : casos)
        EXPECT_EQ(ImporteEspanol(campo), escrito) << campo;
}

const std::string kClave = "CLAVE DE LA PRUEBA";

// One field of a record format as the record processor describes it.
struct Campo {
    std::string strNombre;
    long lngInicio = 0, lngLongitud = 0;
    std::string strVisor;
};

class VisorSalidas : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        setenv("KTB_CLAVE_MARCA", kClave.c_str(), 1);
        prueba::InstalarModulo(ins);
    }

    // Several records of each kind, accented names, a name with "&" and one with "'", amounts
    // with cents from below one euro to above a million.
    std::vector<std::string> Datos() const
    {
        using namespace prueba;
        auto p0 = Presentador0();
        p0["TOT_RELACIONES"] = "6";
        auto p6 = Presentador6();
        p6["NOMBRE_REPRESENTANTE"] = "IÑAKI LÓPEZ ARANA";
        return {reg.Registro("0", p0),
                reg.Registro("6", p6),
                reg.Registro("1", Declarante1("12345678Z", "GARCÍA PÉREZ, JOSÉ", "3", "123606864")),
                reg.Registro("8", Declarante8("12345678Z", "REF0000000001")),
                reg.Registro("2", Operacion("12345678Z", "DE", "123456789", "MÜLLER & SÖHNE GMBH", "100050")),
                reg.Registro("2", Operacion("12345678Z", "FR", "12345678901", "SOCIÉTÉ D'ÉTUDES", "50025", "A")),
                reg.Registro("2", Operacion("12345678Z", "PT", "123456789", "CONSTRUÇÕES LDA", "123456789")),
                reg.Registro("1", Declarante1("B12345674", "CONSTRUCCIONES ÑANDÚ S.L.", "1", "99", "2", "55050")),
                reg.Registro("8", Declarante8("B12345674", "REF0000000002")),
                reg.Registro("2", Operacion("B12345674", "DK", "12345678", "KØBENHAVN APS", "99")),
                ComoRegistro2(reg.Registro(
                    "9", Rectificacion("B12345674", "IT", "12345678901", "ROSSI SPA", "20000", "10000"))),
                ComoRegistro2(reg.Registro(
                    "9", Rectificacion("B12345674", "FR", "98765432101", "ÇA VA SARL", "35050", "1000")))};
    }

    // The data file's records that an output carries (not the "6" nor the "8"), folded into the
    // host character set as the print module reads them.
    static std::vector<std::string> Esperados(const std::vector<std::string>& datos)
    {
        std::vector<std::string> v;
        for (std::string l : datos)
            if (l[0] != '6' && l[0] != '8' && modimp::booConvertirEntradaHost(l))
                v.push_back(l);
        return v;
    }
    // The format a record is read with: a rectification travels as a record "2" whose taxable
    // base is blank, and the viewer reads it with the rectification's format.
    std::string Tipo(const std::string& registro) const
    {
        const bool rectificacion =
            registro[0] == '2' &&
            plataforma::Trim(reg.motor.strFTO_ExtraerCampo(registro, "BASE_IMPONIBLE", "", 0, "")).empty();
        return rectificacion ? "9" : registro.substr(0, 1);
    }

    std::vector<Campo> Campos(const std::string& formato) const
    {
        plataforma::Coleccion datos;
        reg.motor.ObtenerDatosFormato(formato, datos);
        std::vector<Campo> v;
        for (const auto& c : datos) {
            const auto d = c.Como<plataforma::Coleccion>();
            v.push_back({d->Item(8).CStr(), d->Item(3).CLng(), d->Item(5).CLng(), d->Item(13).CStr()});
        }
        return v;
    }

    // A viewer configured as the main program's command configures it.
    std::unique_ptr<lupa::clsVisor> Visor(const std::string& idioma) const
    {
        auto visor = std::make_unique<lupa::clsVisor>();
        visor->strFicheroConfiguracion(ins.Ruta("Visor.ini"));
        visor->strIdioma(idioma);
        visor->strFormatoDesconocido("9");
        visor->strBDL(std::string(KV_APP_DIR) + "/Visor.MDB");
        visor->strFicFormatoEntrada(std::string(KV_APP_DIR) + "/MODIMP/_PRN/F_ENT.TXT");
        visor->strMascaraFicDisquete("*.*");
        visor->strMascaraFicInternet("*.917");
        return visor;
    }

    // The tree's items in the order a person reads them, top to bottom.
    static std::vector<QTreeWidgetItem*> Items(QTreeWidget& arbol)
    {
        std::vector<QTreeWidgetItem*> v;
        std::function<void(QTreeWidgetItem*)> recorrer = [&](QTreeWidgetItem* i) {
            v.push_back(i);
            for (int k = 0; k < i->childCount(); ++k)
                recorrer(i->child(k));
        };
        for (int k = 0; k < arbol.topLevelItemCount(); ++k)
            recorrer(arbol.topLevelItem(k));
        return v;
    }

    // Opens `p_strFichero` in the viewer window and checks that it shows, node by node, the
    // records `p_esperados`: the node's caption, and in the field grid each field's value as the
    // record holds it, with the written form (the grid's tip, the listing) in the Spanish form.
    // `p_propios` are fields the output writes itself, compared with `p_salida` instead.
    void Comprobar(const std::string& p_strFichero, const std::vector<std::string>& p_esperados,
                   const std::vector<std::string>& p_salida, const std::string& p_strPantalla)
    {
        ASSERT_EQ(p_salida.size(), p_esperados.size());
        for (const std::string idioma : {"C", "E"}) {
            SCOPED_TRACE(idioma);
            plataforma::Grabador().Limpiar();
            auto visor = Visor(idioma);
            ASSERT_TRUE(visor->booInicializar()) << pruebas::Avisos();
            lupa::F_PANTALLA_VISOR ventana(*visor);
            ventana.CargarArbol(p_strFichero);
            const auto items = Items(*ventana.Arbol());
            ASSERT_EQ(items.size(), p_esperados.size());
            int importes = 0;
            for (size_t i = 0; i < items.size(); ++i) {
                SCOPED_TRACE("record " + std::to_string(i + 1));
                const std::string& esperado = p_esperados[i];
                const std::string tipo = Tipo(esperado);
                const std::string registro =
                    ventana.Cargador().strLeerRegistro(items[i]->data(0, Qt::UserRole).toLongLong());
                EXPECT_EQ(registro, p_salida[i]);
                EXPECT_EQ(visor->strObtenerFormato(registro), tipo);
                const auto campos = Campos(tipo);
                // The caption: the type's description and the value of its labelling field.
                const std::string contenido = visor->strObtenerCampoContenido(tipo);
                const auto c = std::find_if(campos.begin(), campos.end(),
                                            [&](const Campo& x) { return x.strNombre == contenido; });
                ASSERT_NE(c, campos.end()) << contenido;
                EXPECT_EQ(items[i]->text(0).toStdString(),
                          visor->strObtenerDescripcion(tipo) + ": " +
                              plataforma::Trim(plataforma::Mid(esperado, c->lngInicio, c->lngLongitud)));
                lupa::F_DatoFormat grid(*visor, items[i]->text(0).toStdString(), registro);
                ASSERT_EQ(grid.GridValorCampo()->rowCount(), static_cast<int>(campos.size()));
                const std::string linea = lupa::ListadoVisor::Lineas(*visor, {registro}).back().strTexto;
                for (size_t k = 0; k < campos.size(); ++k) {
                    const Campo& c = campos[k];
                    SCOPED_TRACE(c.strNombre);
                    const bool propio = c.strNombre == "ORIG_FICH_PRES" || c.strNombre == "SOPORTE" ||
                                        c.strNombre == "CAMPOS_ADICIONALES";
                    const std::string valor =
                        plataforma::Mid(propio ? p_salida[i] : esperado, c.lngInicio, c.lngLongitud);
                    const QTableWidgetItem* celda = grid.GridValorCampo()->item(static_cast<int>(k), 2);
                    ASSERT_NE(celda, nullptr);
                    EXPECT_EQ(plataforma::Trim(celda->text().toStdString()), plataforma::Trim(valor));
                    const std::string escrito = celda->toolTip().toStdString();
                    if (c.strVisor.find("IMPORTE") != std::string::npos) {
                        ++importes;
                        EXPECT_EQ(escrito, ImporteEspanol(valor));
                        if (!escrito.empty()) {
                            EXPECT_NE(linea.find(" " + escrito + " "), std::string::npos) << linea;
                        }
                    } else if (c.strVisor.find("FECHA") != std::string::npos) {
                        const std::string f = plataforma::Trim(valor);
                        EXPECT_EQ(escrito, f.substr(6, 2) + "/" + f.substr(4, 2) + "/" + f.substr(0, 4));
                    } else if (c.strVisor.find("FILLER") == std::string::npos) {
                        EXPECT_EQ(escrito, plataforma::Trim(valor));
                    }
                }
                // An operation whose name holds an apostrophe, as the grid shows it.
                if (i == 3) {
                    EXPECT_TRUE(pruebas::GuardarPantalla(grid, p_strPantalla + "_campos_" + idioma));
                }
            }
            // Every amount of every record went through the check.
            EXPECT_GE(importes, 10);
            EXPECT_TRUE(pruebas::GuardarPantalla(ventana, p_strPantalla + "_" + idioma));
            EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
            ventana.close();
        }
    }

    // The lines of a file as the programs write them (Windows-1252, CR LF), in UTF-8.
    static std::vector<std::string> Lineas(const std::string& ruta)
    {
        return plataforma::PartirLineas(plataforma::AnsiAUtf8(pruebas::Leer(ruta)));
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
};

TEST_F(VisorSalidas, TheDataFileItselfShowsEveryRecordTheRepresentativeAndSignatureRecordsToo)
{
    const auto datos = Datos();
    prueba::EscribirLineas(ins.Ruta("datos.txt"), datos);
    Comprobar(ins.Ruta("datos.txt"), datos, datos, "visor_datos");
}

TEST_F(VisorSalidas, TheDisketteFileWrittenByThePrintModuleShowsEveryRecordWithTheDataFilesValues)
{
    const auto datos = Datos();
    prueba::EscribirLineas(ins.Ruta("datos.txt"), datos);
    const auto r = prueba::EjecutarModulo(ins, {ins.Parametros({{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "0"}})});
    ASSERT_EQ(r.estado, 0) << r.error;
    ASSERT_FALSE(prueba::HayGrave(prueba::LeerErrores(ins.Ruta("errores.txt"))));
    const std::string disco = ins.destino + "/CE2004";
    Comprobar(disco, Esperados(datos), Lineas(disco), "visor_disquete");
}

TEST_F(VisorSalidas, TheInternetFileWrittenByThePrintModuleShowsEveryRecordWithTheDataFilesValues)
{
    const auto datos = Datos();
    prueba::EscribirLineas(ins.Ruta("datos.txt"), datos);
    const std::string zip = ins.Ruta("CE2004.917");
    const auto r = prueba::EjecutarModulo(ins, {ins.Parametros({{"FICHEROINTERNET", zip}})});
    ASSERT_EQ(r.estado, 0) << r.error;
    ASSERT_FALSE(prueba::HayGrave(prueba::LeerErrores(ins.Ruta("errores.txt"))));
    // What the archive holds, read by Python's zipfile: the subrecords' text, entities undone.
    const std::string programa = ins.Ruta("leer.py");
    pruebas::Escribir(programa, "import sys, zipfile, xml.etree.ElementTree as ET\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "r = ET.fromstring(z.read(z.namelist()[0]).decode('cp1252'))\n"
                                "for s in r.iter('SUBREG'):\n"
                                "    sys.stdout.buffer.write(s.text.encode('utf-8') + b'\\n')\n");
    const auto py = pruebas::Python({programa, zip});
    ASSERT_EQ(py.codigo, 0) << py.errores;
    Comprobar(zip, Esperados(datos), plataforma::PartirLineas(py.salida), "visor_internet");
}

} // namespace
