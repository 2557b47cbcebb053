// The presentation data file from one end to the other: the main program's model writes it for
// a fixture presentation and the print module, started as a process with a parameter file,
// reads and validates it and hands every declaration, with the values stored, to its outputs;
// the addresses typed for the presenter, the declarant and their representatives reach the
// diskette file, the printed forms and the Internet document.
#include "main/pruebas/EntornoModelo.h"

#include "main/modelo/clsModelo917.h"
#include "plataforma/Lineas.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"
#include "print_module/pruebas/Ayuda.h"

#include <algorithm>

namespace prueba
{

using principal::clsModelo917;

namespace
{

bool Tiene(const std::vector<std::string>& v, const std::string& linea)
{
    return std::find(v.begin(), v.end(), linea) != v.end();
}

// The lines of a file as the programs write them (Windows-1252, CR LF), in UTF-8.
std::vector<std::string> Lineas(const std::string& ruta)
{
    return plataforma::PartirLineas(plataforma::AnsiAUtf8(pruebas::Leer(ruta)));
}

// The first line of a record type.
std::string Registro(const std::vector<std::string>& lineas, char tipo)
{
    for (const std::string& l : lineas)
        if (!l.empty() && l[0] == tipo)
            return l;
    return {};
}

// A field of a record at its fixed place: type, first character, length, value (padded).
struct Lugar {
    char tipo;
    long desde, largo;
    const char* valor;
};

// Where the addresses stand in the records, the same in the data file and in the diskette file.
const std::vector<Lugar>& Lugares()
{
    static const std::vector<Lugar> v = {
        // The presenter, in its record "0".
        {'0', 155, 2, "CL"},
        {'0', 157, 30, "IBAÑEZ DE BILBAO"},
        {'0', 187, 5, "12"},
        {'0', 192, 1, "B"},
        {'0', 193, 2, "2"},
        {'0', 195, 2, "3"},
        {'0', 197, 2, "IZ"},
        {'0', 199, 30, "BILBAO"},
        {'0', 229, 20, "VIZCAYA"},
        // The presenter's representative, and the presenter's postal code, in its record "6".
        {'6', 97, 5, "48990"},
        {'6', 102, 2, "AV"},
        {'6', 104, 30, "SABINO ARANA"},
        {'6', 134, 5, "7"},
        {'6', 139, 1, ""},
        {'6', 140, 2, "1"},
        {'6', 142, 2, "4"},
        {'6', 144, 2, "DR"},
        {'6', 146, 30, "GETXO"},
        {'6', 176, 20, "VIZCAYA"},
        {'6', 196, 9, "944000002"},
        {'6', 205, 5, "48001"},
        {'6', 210, 20, "Bilbao"},
        {'6', 230, 2, "05"},
        {'6', 242, 4, "2004"},
        // The declarant and its representative, in the declaration's record "8".
        {'8', 193, 2, "PZ"},
        {'8', 195, 30, "PLAZA NUEVA"},
        {'8', 225, 5, "5"},
        {'8', 230, 1, "A"},
        {'8', 231, 2, ""},
        {'8', 233, 2, "1"},
        {'8', 235, 2, "C"},
        {'8', 237, 30, "VITORIA-GASTEIZ"},
        {'8', 267, 20, "ÁLAVA"},
        {'8', 287, 5, "01002"},
        {'8', 292, 2, "CR"},
        {'8', 294, 30, "CAMINO DE LA ÇERCA"},
        {'8', 324, 5, "99"},
        {'8', 329, 1, "D"},
        {'8', 330, 2, "3"},
        {'8', 332, 2, "5"},
        {'8', 334, 2, "IZ"},
        {'8', 336, 30, "LLODIO"},
        {'8', 366, 20, "ÁLAVA"},
        {'8', 386, 9, "945000003"},
    };
    return v;
}

std::string Relleno(const std::string& valor, long largo)
{
    return valor + std::string(static_cast<size_t>(largo - plataforma::Len(valor)), ' ');
}

} // namespace

class FicheroHastaElModulo : public EntornoModelo
{
  protected:
    // A presenter with a representative, a natural person and a company, operations with
    // accented names, a rectification that keeps its counterpart (to a negative base) and one
    // that changes it.
    void Cargar()
    {
        Coleccion d2;
        ASSERT_NO_FATAL_FAILURE(GuardarPresentacionEjemplo(d2));
        ASSERT_TRUE(GuardarRectificacion(d2, Rectificacion("IT", "12345678901", "A", 2004, "1T", "Rossi SpA",
                                                           "100", "Rossi SpA", "-200")));
        ASSERT_TRUE(GuardarRectificacion(d2, Rectificacion("FR", "12345678901", "E", 2004, "1T", "Çà Société",
                                                           "10", "Çà Société Nouvelle", "12.34")));
    }

    // The two declarations chosen on the selection screen, written as a printed presentation.
    bool Escribir(const std::string& ruta)
    {
        Coleccion seleccion, errores;
        seleccion.Add(Variant(Fila("12345678Z", "2004", "2T")));
        seleccion.Add(Variant(Fila("B12345674", "2004", "2T")));
        clsModelo917 m;
        PresentacionDoble pm;
        return Presentar(m, seleccion, pm, ruta, errores);
    }

    // A presenter, a declarant and both representatives with every part of their addresses,
    // and a second declarant, as the edit windows store them.
    void CargarDirecciones()
    {
        GuardarPresentador({{"NIF", Variant("A58818501")},
                            {"NOM", Variant("ASESORIA GUEÑES S.A.")},
                            {"SIG", Variant("CL")},
                            {"VIA", Variant("IBAÑEZ DE BILBAO")},
                            {"NUM", Variant("12")},
                            {"LET", Variant("B")},
                            {"ESC", Variant("2")},
                            {"PISO", Variant("3")},
                            {"MAN", Variant("IZ")},
                            {"PRO", Variant("VIZCAYA")},
                            {"MUN", Variant("BILBAO")},
                            {"CPO", Variant("48001")},
                            {"TEL", Variant("944000001")},
                            {"NOM_CONTACTO", Variant("IÑIGO AGIRRE RUIZ")},
                            {"TEL_CONTACTO", Variant("944000000")}},
                           {{"NIF", Variant("12345678Z")},
                            {"NOM", Variant("NUÑEZ IBAÑEZ, JOSE")},
                            {"CARGO", Variant("APODERADO")},
                            {"SIG", Variant("AV")},
                            {"VIA", Variant("SABINO ARANA")},
                            {"NUM", Variant("7")},
                            {"ESC", Variant("1")},
                            {"PISO", Variant("4")},
                            {"MAN", Variant("DR")},
                            {"PRO", Variant("VIZCAYA")},
                            {"MUN", Variant("GETXO")},
                            {"CPO", Variant("48990")},
                            {"TEL", Variant("944000002")}});
        using Pares = std::vector<std::pair<const char*, const char*>>;
        Coleccion datos;
        auto declarante = Declarante("12345678Z", "GARCIA PEREZ, JOSE");
        const Pares suyo = {
            {"SIG", "PZ"},   {"VIA", "PLAZA NUEVA"}, {"NUM", "5"},     {"LET", "A"},
            {"PISO", "1"},   {"MAN", "C"},           {"PRO", "ÁLAVA"}, {"MUN", "VITORIA-GASTEIZ"},
            {"CPO", "01002"}};
        for (const auto& [p, v] : suyo)
            Poner(*declarante, "DECLARANTE", p, Variant(v));
        auto representante = Nueva("REPRESENTANTE");
        const Pares deRepresentante = {{"NIF", "87654321X"},
                                       {"NOM", "LOPEZ ORTIZ, ANA"},
                                       {"CARGO", "ADMINISTRADORA"},
                                       {"SIG", "CR"},
                                       {"VIA", "CAMINO DE LA ÇERCA"},
                                       {"NUM", "99"},
                                       {"LET", "D"},
                                       {"ESC", "3"},
                                       {"PISO", "5"},
                                       {"MAN", "IZ"},
                                       {"PRO", "ÁLAVA"},
                                       {"MUN", "LLODIO"},
                                       {"CPO", "01400"},
                                       {"TEL", "945000003"}};
        for (const auto& [p, v] : deRepresentante)
            Poner(*representante, "REPRESENTANTE", p, Variant(v));
        datos.Add(Variant(declarante), "DECLARANTE");
        datos.Add(Variant(representante), "REPRESENTANTE");
        ASSERT_TRUE(principal::clsModelo917().booGuardarDeclaranteRepresentante(datos, true, "C"));
        Coleccion d1 = GuardarDeclaracion("12345678Z", 2004, "2T");
        ASSERT_TRUE(GuardarOperacion(d1, Operacion("DE", "123456789", "E", "Müller GmbH", "1000.50")));
        GuardarDeclarante("B12345674", "CONSTRUCCIONES ÑANDU S.L.");
        Coleccion d2 = GuardarDeclaracion("B12345674", 2004, "2T");
        ASSERT_TRUE(GuardarOperacion(d2, Operacion("AT", "U12345678", "T", "Wien Kärnten KG", "99.99")));
    }

    // The data file of both declarations, printed ("P") or Internet ("I"), as the run writes it.
    bool EscribirComo(const std::string& ruta, const char* tipo)
    {
        Coleccion seleccion, errores, datos;
        seleccion.Add(Variant(Fila("12345678Z", "2004", "2T")));
        seleccion.Add(Variant(Fila("B12345674", "2004", "2T")));
        clsModelo917 m;
        m.strIdioma = "C";
        m.m_strSoporte = std::string(tipo) == "I" ? "T" : "D";
        m.m_strFecha = "05/03/2004";
        m.m_strLoc = "Bilbao";
        PresentacionDoble pm;
        if (!m.booObtenerDatos917(datos, seleccion, pm, "C", true))
            return false;
        datos.Add(Variant(Nueva("DATOS_ADICIONALES_R0")), "DATOS_ADICIONALES_R0");
        datos.Add(Variant(Nueva("DATOS_ADICIONALES_R6")), "DATOS_ADICIONALES_R6");
        return m.booCrearFicheroDatos(datos, ruta, "C", tipo, errores);
    }

    Instalacion ins;
};

TEST_F(FicheroHastaElModulo, ThePrintModuleReadsTheMainProgramsFileWithoutFaults)
{
    Cargar();
    const std::string datos = ins.Ruta("datos.txt");
    ASSERT_TRUE(Escribir(datos)) << ::testing::PrintToString(Avisos());
    ASSERT_TRUE(plataforma::Grabador().Avisos().empty()) << ::testing::PrintToString(Avisos());

    const ResultadoModulo r = EjecutarModulo(ins, {ins.Parametros({{"FICHERODATOS", datos}})});
    ASSERT_TRUE(r.termino);
    EXPECT_EQ(r.estado, 0) << r.error;
    const auto errores = LeerErrores(ins.Ruta("errores.txt"));
    for (const Entrada& e : errores)
        EXPECT_NE(e.tipo, "GRV") << e.codigo << " " << e.descripcion << " " << e.referencia;
    ASSERT_FALSE(errores.empty());
    EXPECT_EQ(errores.front().codigo, "094");
    EXPECT_EQ(errores.back().codigo, "098");

    auto d = LeerDiario(ins);
    EXPECT_EQ(d["SALIDA"], std::vector<std::string>{"DISCO"});
    EXPECT_EQ(d["ORIGEN"], std::vector<std::string>{"1"});
    EXPECT_EQ(d["DECLARACION"], (std::vector<std::string>{"1|1", "2|2"}));

    // The presenter's two records in one instance, as the main program stored them.
    const auto& presentador = d["PRESENTADOR"];
    for (const char* v : {"MODELO|917", "EJERCICIO|2004", "NIF_PRESENTADOR|A58818501",
                          "NOMBRE_PRESENTADOR|ASESORIA GUEÑES S.A.", "PERIODO|2T", "TELF_RELACION|944000000",
                          "TOT_DECLARANTES|2", "TOT_RELACIONES|6", "MODELO_ADIC|917", "EJERCICIO_ADIC|2004",
                          "NIF_PRESENTADOR_ADIC|A58818501", "NIF_REPRESENTANTE|12345678Z",
                          "CARGO_ADIC|APODERADO", "COD_POSTAL_ADIC|20001"})
        EXPECT_TRUE(Tiene(presentador, v)) << v << "\n" << ::testing::PrintToString(presentador);

    // Each declarant's values, the totals in currency units once the declaration is checked.
    const auto& declarante = d["DECLARANTE"];
    for (const char* v :
         {"NIF_DECLARANTE|12345678Z", "NOMBRE_DECLARANTE|GARCIA PEREZ, JOSE", "NUM_OPER_INTRA|2",
          "IMPORTE_OPER_INTRA|1500,75", "NUM_OPER_INTRA_REC|0", "NIF_DECLARANTE_ADIC|12345678Z",
          "PERIODO_ADIC|2T", "EJERCICIO_ADIC|2004", "FIRMA_LOCALIDAD_ADIC|BILBAO", "REFERENCIA|1",
          "NIF_DECLARANTE|B12345674", "NOMBRE_DECLARANTE|CONSTRUCCIONES ÑANDU S.L.", "NUM_OPER_INTRA|1",
          "IMPORTE_OPER_INTRA|99,99", "NUM_OPER_INTRA_REC|3", "IMPORTE_RECTIFICACIONES|-187,66",
          "REFERENCIA|2"})
        EXPECT_TRUE(Tiene(declarante, v)) << v << "\n" << ::testing::PrintToString(declarante);

    // The diskette lines: each declaration's "1" and its operators, rectifications as "2".
    const auto& registros = d["REGISTRO"];
    ASSERT_EQ(registros.size(), 8u) << ::testing::PrintToString(registros);
    std::string tipos;
    for (const std::string& l : registros) {
        tipos += l.substr(0, 1);
        EXPECT_EQ(plataforma::Len(l), 250) << l;
    }
    EXPECT_EQ(tipos, "12212222");
    EXPECT_EQ(plataforma::Mid(registros[0], 150, 1), "D"); // the support the outputs set
    EXPECT_NE(registros[1].find("MULLER GMBH"), std::string::npos);
    EXPECT_EQ(plataforma::Mid(registros[1], 134, 13), "0000000100050");
    EXPECT_NE(registros[2].find("SOCIETE D ETUDES"), std::string::npos);
    EXPECT_NE(registros[4].find("WIEN KARNTEN KG"), std::string::npos);
    // The rectifications: a blank taxable base, one record for Rossi, two for the new name.
    std::string rectificaciones;
    for (size_t i = 5; i < registros.size(); ++i) {
        EXPECT_EQ(plataforma::Trim(plataforma::Mid(registros[i], 134, 13)), "") << registros[i];
        rectificaciones += plataforma::Trim(plataforma::Mid(registros[i], 35, 40)) + "|";
        if (registros[i].find("ROSSI SPA") != std::string::npos) {
            EXPECT_EQ(plataforma::Mid(registros[i], 82, 14), "-0000000020000"); // rectified, with its sign
            EXPECT_EQ(plataforma::Mid(registros[i], 96, 14), "+0000000010000"); // declared before
            EXPECT_EQ(plataforma::Mid(registros[i], 76, 6), "20041T");
        }
    }
    for (const char* nombre : {"ROSSI SPA|", "CA SOCIETE|", "CA SOCIETE NOUVELLE|"})
        EXPECT_NE(rectificaciones.find(nombre), std::string::npos) << rectificaciones;
}

TEST_F(FicheroHastaElModulo, TheTypedAddressesReachTheDisketteFileTheFormsAndTheInternetDocument)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext") && pruebas::HayPrograma("xmllint"),
                        "pdftotext, xmllint");
    ASSERT_NO_FATAL_FAILURE(CargarDirecciones());
    const std::string datos = ins.Ruta("datos.txt");
    ASSERT_TRUE(EscribirComo(datos, "P")) << ::testing::PrintToString(Avisos());

    // The data file: every part of every address at its place; the signature record is longer.
    const auto fichero = Lineas(datos);
    for (const Lugar& l : Lugares())
        EXPECT_EQ(plataforma::Mid(Registro(fichero, l.tipo), l.desde, l.largo), Relleno(l.valor, l.largo))
            << l.tipo << " " << l.desde;
    for (const std::string& l : fichero)
        EXPECT_EQ(plataforma::Len(l), l[0] == '8' ? 400 : 250) << l;

    // The printed presentation: the diskette file holds the presenter's record as it came.
    const ResultadoModulo r = EjecutarModulo(ins, {ins.Parametros({{"FICHERODATOS", datos}})});
    ASSERT_TRUE(r.termino);
    ASSERT_EQ(r.estado, 0) << r.error;
    const auto disco = Lineas(ins.destino + "/CE2004");
    for (const Lugar& l : Lugares()) {
        if (l.tipo == '0') {
            EXPECT_EQ(plataforma::Mid(Registro(disco, '0'), l.desde, l.largo), Relleno(l.valor, l.largo))
                << l.desde;
        }
    }
    // The forms: the presenter's cover, the declarant's form and the presenter's label.
    std::string impreso;
    const std::string pantallas = std::string(KV_BINARY_DIR) + "/screens";
    fs::create_directories(pantallas);
    for (const auto& e : fs::directory_iterator(ins.raiz)) {
        const std::string nombre = e.path().stem().string();
        if (nombre.rfind("impreso", 0) != 0)
            continue;
        impreso += pruebas::TextoDePdf(e.path().string()) + "\n";
        // Each document's first page as printed, for people to look at.
        pruebas::Ejecutar("pdftoppm", {"-r", "60", "-png", "-f", "1", "-l", "1", "-singlefile",
                                       e.path().string(), pantallas + "/direcciones_" + nombre});
    }
    // The representatives' postal codes stand in boxes of their own beside the signature.
    for (const char* texto :
         {"IBAÑEZ DE BILBAO", "48001", "BILBAO", "48990", "PLAZA NUEVA", "01002", "VITORIA-GASTEIZ", "01400",
          "CL IBAÑEZ DE BI 12 2 3 IZ", "BILBAO, 5 de MARZO de 2004"})
        EXPECT_NE(impreso.find(texto), std::string::npos) << texto << "\n" << impreso;

    // The Internet document: each block's holder and representative addresses, the presenter's
    // record line with its address.
    fs::remove_all(ins.destino);
    fs::create_directories(ins.destino);
    ASSERT_TRUE(EscribirComo(datos, "I")) << ::testing::PrintToString(Avisos());
    const std::string zip = ins.Ruta("CE2004.917");
    const ResultadoModulo ri =
        EjecutarModulo(ins, {ins.Parametros({{"FICHERODATOS", datos}, {"FICHEROINTERNET", zip}})});
    ASSERT_EQ(ri.estado, 0) << ri.error;
    const std::string programa = ins.Ruta("leer.py");
    const std::string xml = ins.Ruta("envio.xml");
    pruebas::Escribir(
        programa, "import sys, zipfile\n"
                  "import xml.etree.ElementTree as ET\n"
                  "z = zipfile.ZipFile(sys.argv[1])\n"
                  "b = z.read(z.namelist()[0])\n"
                  "open(sys.argv[2], 'wb').write(b.decode('cp1252').encode('utf-8'))\n"
                  "r = ET.fromstring(b.decode('cp1252'))\n"
                  "for d in r.find('RD').findall('DECLAR'):\n"
                  "    print('|'.join((d.find('RI/' + e).text or '') for e in ('SIGLAS', 'VIA', 'NUMERO', "
                  "'ELEMENTOS', 'COD_POSTAL', 'MUNICIPIO', 'PROVINCIA', 'SIGLAS_REP', 'VIA_REP', "
                  "'ELEMENTOS_REP')))\n"
                  "print(r.find('DATOS/REG/SUBREG').text[156:186].rstrip())\n");
    const auto py = pruebas::Python({programa, zip, xml});
    ASSERT_EQ(py.codigo, 0) << py.errores;
    // The declarants' texts as the print module reads every record, in the host characters.
    EXPECT_EQ(py.salida, "CL|IBAÑEZ DE BILBAO|12|B 2 3 IZ|48001|BILBAO|VIZCAYA|AV|SABINO ARANA|1 4 DR\n"
                         "PZ|PLAZA NUEVA|5|A 1 C|01002|VITORIA-GASTEIZ|ALAVA|CR|CAMINO DE LA CERCA|D 3 5 IZ\n"
                         "||||01001|GASTEIZ||||\n"
                         "IBAÑEZ DE BILBAO\n");
    const auto esquema = pruebas::Ejecutar(
        "xmllint", {"--noout", "--schema", std::string(KV_SOURCE_DIR) + "/datos/envio917.xsd", xml});
    EXPECT_TRUE(esquema.ok()) << esquema.errores;
}

} // namespace prueba
