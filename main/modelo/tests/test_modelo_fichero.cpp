// The presentation data file: gathered from the database, written through the record engine,
// and read back field by field; the totals of a declaration against an independent sum; a
// presentation with faults or a record that cannot be built leaves no file.
#include "main/pruebas/EntornoModelo.h"

#include "main/modelo/clsModelo917.h"
#include "main/modelo/clsOperacion.h"
#include "main/presentacion/ClsPresentacion.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace prueba
{

using principal::clsModelo917;

namespace
{

struct Registro {
    std::string tipo, texto;
};

std::vector<Registro> LeerRegistros(const std::string& ruta, std::vector<size_t>* bytesPorLinea = nullptr)
{
    std::vector<Registro> r;
    auto bytes = plataforma::LeerFichero(ruta);
    if (!bytes)
        return r;
    for (size_t i = 0, f; (f = bytes->find("\r\n", i)) != std::string::npos; i = f + 2) {
        const std::string linea = bytes->substr(i, f - i);
        if (bytesPorLinea)
            bytesPorLinea->push_back(linea.size());
        r.push_back({linea.substr(0, 1), plataforma::AnsiAUtf8(linea)});
    }
    return r;
}

std::string Campo(const Registro& r, const char* campo)
{
    return plataforma::Trim(
        principal::Global().gobjProcesadorFicheros->strFTO_ExtraerCampo(r.texto, campo, "", 0, r.tipo));
}

} // namespace

class ModeloFichero : public EntornoModelo
{
  protected:
    // The fixture presentation: a presenter, a quarterly and an annual declaration.
    void Cargar()
    {
        GuardarPresentador({{"NIF", Variant("P1234567A")}, {"NOM", Variant("Asesoría Güeñes")}, {"CPO", Variant("48001")}},
                           {{"NIF", Variant("12345678Z")}, {"NOM", Variant("José Ñúñez")}, {"CARGO", Variant("Apoderado")}});

        GuardarDeclarante("A11111111", "Çerámicas Ñandú");
        Coleccion d1 = GuardarDeclaracion("A11111111", 2004, "1T");
        ASSERT_TRUE(GuardarOperacion(d1, Operacion("FR", "12345678901", "E", "Société Générale", "1234.56")));
        ASSERT_TRUE(GuardarOperacion(d1, Operacion("DE", "123456789", "A", "Müller GmbH", "0.07")));
        ASSERT_TRUE(GuardarOperacion(d1, Operacion("IT", "12345678901", "T", "Srl Ñ", "100")));
        // One that keeps its counterpart, one that changes it (two records).
        ASSERT_TRUE(GuardarRectificacion(d1, Rectificacion("DE", "123456789", "A", 2003, "4T", "Müller GmbH", "50",
                                                           "Müller GmbH", "-20.5")));
        ASSERT_TRUE(GuardarRectificacion(d1, Rectificacion("PT", "500000000", "E", 2003, "3T", "Lda Açores", "10",
                                                           "LDA AÇORES NOVA", "12.34")));
        GuardarDeclarante("B22222222", "Ólaf Exportaciones");
        Coleccion d2 = GuardarDeclaracion("B22222222", 2003, "0A");
        ASSERT_TRUE(GuardarOperacion(d2, Operacion("AT", "U12345678", "E", "Wien KG", "99999.99")));
    }

    // The fixture's two declarations as the selection screen hands them.
    static Coleccion SeleccionDeLaFixtura()
    {
        Coleccion seleccion;
        seleccion.Add(Variant(Fila("A11111111", "2004", "1T")));
        seleccion.Add(Variant(Fila("B22222222", "2003", "0A")));
        return seleccion;
    }
};

TEST_F(ModeloFichero, FixturePresentationReadsBackFieldByFieldAsStored)
{
    Cargar();
    Coleccion seleccion = SeleccionDeLaFixtura(), errores;
    clsModelo917 m;
    PresentacionDoble pm;
    const std::string ruta = (dir / "KTBDAT.TXT").string();
    ASSERT_TRUE(Presentar(m, seleccion, pm, ruta, errores)) << ::testing::PrintToString(Avisos());
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << ::testing::PrintToString(Avisos());

    std::vector<size_t> bytes;
    const auto r = LeerRegistros(ruta, &bytes);
    std::string tipos;
    for (const auto& x : r)
        tipos += x.tipo;
    EXPECT_EQ(tipos, "0618222999182");
    // One byte per character in Windows-1252, accents included; the signature record, with
    // the addresses, is the longer one.
    ASSERT_EQ(bytes.size(), tipos.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], tipos[i] == '8' ? 400u : 250u) << i;
    ASSERT_EQ(r.size(), 13u);

    // Presenter and totals: 2 declarations, 3 + 3 and 1 relation records.
    EXPECT_EQ(Campo(r[0], "NIF_PRESENTADOR"), "P1234567A");
    EXPECT_EQ(Campo(r[0], "NOMBRE_PRESENTADOR"), "Asesoría Güeñes");
    EXPECT_EQ(Campo(r[0], "TOT_DECLARANTES"), "00002");
    EXPECT_EQ(Campo(r[0], "TOT_RELACIONES"), "000000007");
    EXPECT_EQ(Campo(r[0], "SOPORTE"), "D");
    EXPECT_EQ(Campo(r[0], "ORIG_FICH_PRES"), "1");
    EXPECT_EQ(Campo(r[1], "NOMBRE_REPRESENTANTE"), "José Ñúñez");
    EXPECT_EQ(Campo(r[1], "NIF_PRESENTADOR_ADIC"), "P1234567A");

    // First declaration.
    EXPECT_EQ(Campo(r[2], "NIF_DECLARANTE"), "A11111111");
    EXPECT_EQ(Campo(r[2], "NOMBRE_DECLARANTE"), "Çerámicas Ñandú");
    EXPECT_EQ(Campo(r[2], "EJERCICIO"), "2004");
    EXPECT_EQ(Campo(r[2], "PERIODO"), "1T");
    EXPECT_EQ(Campo(r[2], "NUM_OPER_INTRA"), "000000003");
    EXPECT_EQ(Campo(r[2], "IMPORTE_OPER_INTRA"), "000000000133463");
    EXPECT_EQ(Campo(r[2], "NUM_OPER_INTRA_REC"), "000000003");
    EXPECT_EQ(Campo(r[2], "IMPORTE_RECTIFICACIONES"), "-000000000000816");
    EXPECT_EQ(Campo(r[3], "FIRMA_FECHA_MES"), "Marzo");
    EXPECT_EQ(Campo(r[3], "FIRMA_FECHA_DIA"), "05");
    EXPECT_EQ(Campo(r[3], "FIRMA_LOCALIDAD_ADIC"), "Bilbao");
    EXPECT_EQ(Campo(r[3], "REFERENCIA"), "1");
    // Operations in the saved query's order: country, VAT number, key.
    EXPECT_EQ(Campo(r[4], "NIF_OPERADOR_PAIS"), "DE");
    EXPECT_EQ(Campo(r[4], "NOMBRE_OPERADOR"), "Müller GmbH");
    EXPECT_EQ(Campo(r[4], "BASE_IMPONIBLE"), "0000000000007");
    EXPECT_EQ(Campo(r[5], "NIF_OPERADOR_PAIS"), "FR");
    EXPECT_EQ(Campo(r[5], "BASE_IMPONIBLE"), "0000000123456");
    EXPECT_EQ(Campo(r[5], "NIF_DECLARANTE"), "A11111111");
    EXPECT_EQ(Campo(r[6], "CLAVE_OP"), "T");
    // The rectification that keeps its counterpart: one record with both amounts.
    EXPECT_EQ(Campo(r[7], "NIF_OPERADOR_PAIS"), "DE");
    EXPECT_EQ(Campo(r[7], "RECT_BASE_IMPONIBLE_DECL"), "+0000000005000");
    EXPECT_EQ(Campo(r[7], "RECT_BASE_IMPONIBLE"), "-0000000002050");
    EXPECT_EQ(Campo(r[7], "RECT_EJERCICIO"), "2003");
    EXPECT_EQ(Campo(r[7], "RECT_PERIODO"), "4T");
    // The one that changes it: the declared side, then the rectified side in its places.
    EXPECT_EQ(Campo(r[8], "NOMBRE_OPERADOR"), "Lda Açores");
    EXPECT_EQ(Campo(r[8], "RECT_BASE_IMPONIBLE_DECL"), "+0000000001000");
    EXPECT_EQ(Campo(r[8], "RECT_BASE_IMPONIBLE"), "+0000000000000");
    EXPECT_EQ(Campo(r[9], "NOMBRE_OPERADOR"), "LDA AÇORES NOVA");
    EXPECT_EQ(Campo(r[9], "RECT_BASE_IMPONIBLE_DECL"), "+0000000000000");
    EXPECT_EQ(Campo(r[9], "RECT_BASE_IMPONIBLE"), "+0000000001234");
    // Second declaration, annual.
    EXPECT_EQ(Campo(r[10], "NOMBRE_DECLARANTE"), "Ólaf Exportaciones");
    EXPECT_EQ(Campo(r[10], "PERIODO"), "0A");
    EXPECT_EQ(Campo(r[11], "REFERENCIA"), "2");
    EXPECT_EQ(Campo(r[12], "BASE_IMPONIBLE"), "0000009999999");

    // The tree: presenter 1, first declarant 2 under it, and so on.
    ASSERT_GE(pm.grupos.size(), 3u);
    EXPECT_EQ(pm.grupos[0].clave, "K_1");
    EXPECT_EQ(pm.grupos[1].clave, "K_2");
    EXPECT_EQ(pm.grupos[1].padre, "K_1");
    EXPECT_EQ(pm.ventanas, 0);
}

TEST_F(ModeloFichero, RectificationRecordsKeepTheirAmountsAndTheTotalsAreTheirSums)
{
    GuardarDeclarante("A11111111", "Uno");
    Coleccion d = GuardarDeclaracion("A11111111", 2004, "4T");
    // One operator, several rectifications in one period, of either sign, one of them split.
    ASSERT_TRUE(GuardarRectificacion(d, Rectificacion("FR", "12345678901", "E", 2004, "1T", "Sa", "10", "Sa", "-3.33")));
    ASSERT_TRUE(GuardarRectificacion(d, Rectificacion("FR", "12345678901", "E", 2004, "2T", "Sa", "7", "Sa", "8.01")));
    ASSERT_TRUE(GuardarRectificacion(d, Rectificacion("FR", "12345678901", "E", 2004, "3T", "Sa", "1", "Sa Nueva", "-0.99")));
    ASSERT_TRUE(GuardarRectificacion(d, Rectificacion("FR", "12345678901", "A", 2004, "3T", "Sa", "0", "Sa", "1000.10")));

    clsModelo917 m;
    Coleccion errores, datos;
    ASSERT_TRUE(Reunir(m, "A11111111", "2004", "4T", datos));
    const std::string ruta = (dir / "DATOS.TXT").string();
    ASSERT_TRUE(m.booCrearFicheroDatos(datos, ruta, "C", "I", errores)) << ::testing::PrintToString(Avisos());
    EXPECT_EQ(m.m_lngTotRel, 5);

    const auto r = LeerRegistros(ruta);
    long cuenta = 0;
    long long centimosR = 0;
    for (const auto& x : r)
        if (x.tipo == "9") {
            ++cuenta;
            centimosR += std::stoll(Campo(x, "RECT_BASE_IMPONIBLE"));
        }
    ASSERT_EQ(r.front().tipo, "1");
    EXPECT_EQ(cuenta, std::stol(Campo(r.front(), "NUM_OPER_INTRA_REC")));
    EXPECT_EQ(centimosR, std::stoll(Campo(r.front(), "IMPORTE_RECTIFICACIONES")));
    // The independent sum over the database, through the sqlite3 shell.
    EXPECT_EQ(std::to_string(centimosR),
              Sqlite("SELECT CAST(ROUND(SUM(CAST(BASE_IMP_R AS REAL)) * 100) AS INTEGER) FROM RECTIFICACIONES"));
    EXPECT_EQ(Sqlite("SELECT COUNT(*) + SUM(NOM_D <> NOM_R) FROM RECTIFICACIONES"), std::to_string(cuenta));
    // Each record has its own amounts and signs.
    std::vector<std::string> rectificadas;
    for (const auto& x : r)
        if (x.tipo == "9")
            rectificadas.push_back(Campo(x, "RECT_BASE_IMPONIBLE"));
    EXPECT_EQ(rectificadas, (std::vector<std::string>{"+0000000100010", "-0000000000333", "+0000000000801",
                                                       "+0000000000000", "-0000000000099"}));
}

TEST_F(ModeloFichero, PresentationWithFaultsGivesTheErrorTreeAndNoFile)
{
    Cargar();
    validador->reglas["OPERACION"].push_back({"NOM", "Srl Ñ", {Error(36, "OPERACION", "COD_PAIS")}});
    validador->reglas["DECLARANTE"].push_back(
        {"NIF", "B22222222", {Error(7, "DECLARANTE", "NIF"), Error(52, "DECLARANTE", "", "NOM")}});
    Coleccion seleccion = SeleccionDeLaFixtura(), errores;
    clsModelo917 m;
    PresentacionDoble pm;
    const std::string ruta = (dir / "KTBDAT.TXT").string();
    EXPECT_FALSE(Presentar(m, seleccion, pm, ruta, errores));
    EXPECT_FALSE(std::filesystem::exists(ruta));
    EXPECT_EQ(pm.ventanas, 1);
    EXPECT_EQ(pm.descargas, 1);
    // Node numbers: presenter 1; declarant 2, operations 3, ops 4-6, rectifications 7, 8-9;
    // second declarant 10, operations 11, op 12. An operation without findings has its number
    // but no node: the window shows only nodes with entries.
    auto op = pm.Buscar("K_6");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->padre, "K_3");
    ASSERT_EQ(op->errores.size(), 1u);
    EXPECT_EQ(op->errores[0], (std::vector<std::string>{"País incorrecto", "COD_PAIS"}));
    auto dec = pm.Buscar("K_10");
    ASSERT_TRUE(dec);
    EXPECT_EQ(dec->padre, "K_1");
    ASSERT_EQ(dec->errores.size(), 2u);
    EXPECT_EQ(dec->errores[0], (std::vector<std::string>{"El NIF no es correcto", "NIF"}));
    EXPECT_EQ(dec->errores[1], (std::vector<std::string>{"Periodo posterior", "NOM"}));
    EXPECT_TRUE(pm.Buscar("K_11"));
    EXPECT_FALSE(pm.Buscar("K_12"));
    EXPECT_FALSE(pm.Buscar("K_4"));
    EXPECT_TRUE(pm.Buscar("K_9"));
}

TEST_F(ModeloFichero, SingleDeclarationFromItsWindowGivesAFileWithoutPresenterRecords)
{
    Cargar();
    Coleccion ventana;
    clsModelo917 m;
    m.booObtenerDeclarante(ventana, "A11111111");
    m.booObtenerDeclaracion(ventana, 2004, "1T", "C");
    PresentacionDoble pm;
    Coleccion datos, errores;
    m.strIdioma = "C";
    ASSERT_TRUE(m.booObtenerDatos917(datos, ventana, pm, "C", false));
    EXPECT_EQ(m.m_lngTotRel, 0);
    EXPECT_EQ(m.m_lngTotDec, 0);
    EXPECT_FALSE(datos.Existe("DATOS_PRESENTADOR"));
    ASSERT_FALSE(pm.grupos.empty());
    EXPECT_EQ(pm.grupos[0].clave, "K_2");
    EXPECT_EQ(pm.grupos[0].padre, "");
    // Progress steps come only from the rectifications in this mode.
    EXPECT_EQ(pm.avances, (std::vector<std::string>{"Müller GmbH", "LDA AÇORES NOVA"}));
    datos.Add(Variant(Nueva("DATOS_ADICIONALES_R0")), "DATOS_ADICIONALES_R0");
    datos.Add(Variant(Nueva("DATOS_ADICIONALES_R6")), "DATOS_ADICIONALES_R6");
    EXPECT_EQ(datos.Count(), 3);
    const std::string ruta = (dir / "UNA.TXT").string();
    m.m_strFecha = "05/03/2004";
    ASSERT_TRUE(m.booCrearFicheroDatos(datos, ruta, "E", "P", errores)) << ::testing::PrintToString(Avisos());
    std::string tipos;
    const auto registros = LeerRegistros(ruta);
    for (const auto& r : registros)
        tipos += r.tipo;
    EXPECT_EQ(tipos, "18222999");
    EXPECT_EQ(Campo(registros[1], "FIRMA_FECHA_MES"), "Martxoa");
    // Without a signature date the month cannot be named: the file fails and is not left.
    m.m_strFecha.clear();
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(m.booCrearFicheroDatos(datos, ruta, "E", "P", errores));
    EXPECT_FALSE(std::filesystem::exists(ruta));
}

TEST_F(ModeloFichero, DeclarationWithoutRecordsIsReportedUnderItsDeclarant)
{
    GuardarDeclarante("A11111111", "Vacía");
    GuardarDeclaracion("A11111111", 2004, "1T");
    Coleccion seleccion, datos;
    seleccion.Add(Variant(Fila("A11111111", "2004", "1T")));
    clsModelo917 m;
    PresentacionDoble pm;
    EXPECT_FALSE(m.booObtenerDatos917(datos, seleccion, pm, "C", true));
    ASSERT_EQ(pm.grupos.size(), 1u);
    EXPECT_EQ(pm.grupos[0].clave, "K_2");
    EXPECT_EQ(pm.grupos[0].padre, "");
    ASSERT_EQ(pm.grupos[0].errores.size(), 1u);
    EXPECT_EQ(pm.grupos[0].errores[0][0], principal::strObtenerMensaje("CLS", 29, "C"));
    EXPECT_EQ(m.m_lngTotDec, 1);
}

TEST_F(ModeloFichero, RecordThatCannotBeWrittenLeavesNoFile)
{
    // A letter outside Windows-1252; a negative operation base, which the unsigned fields of the
    // operations (at 134-146 the print module tells them from rectifications) cannot hold.
    struct Caso {
        const char *nif, *pais, *nombre, *base, *motivo;
    };
    for (const Caso& c : {Caso{"A11111111", "GR", "Ωmega AE", "1", "Ω"},
                          Caso{"B22222222", "DE", "Müller GmbH", "-5", "-500"}}) {
        GuardarDeclarante(c.nif, "Uno");
        Coleccion d = GuardarDeclaracion(c.nif, 2004, "1T");
        ASSERT_TRUE(GuardarOperacion(d, Operacion(c.pais, "123456789", "E", c.nombre, c.base)));
        Coleccion errores, datos;
        clsModelo917 m;
        ASSERT_TRUE(Reunir(m, c.nif, "2004", "1T", datos));
        const std::string ruta = (dir / "DATOS.TXT").string();
        {
            std::ofstream viejo(ruta);
            viejo << "de otra presentación";
        }
        plataforma::Grabador().Limpiar();
        EXPECT_FALSE(m.booCrearFicheroDatos(datos, ruta, "C", "I", errores)) << c.motivo;
        EXPECT_FALSE(std::filesystem::exists(ruta)) << c.motivo;
        ASSERT_FALSE(plataforma::Grabador().Avisos().empty()) << c.motivo;
        EXPECT_NE(plataforma::Grabador().Avisos()[0].texto.find(c.motivo), std::string::npos)
            << ::testing::PrintToString(Avisos());
    }
}

TEST_F(ModeloFichero, KeptSaverJudgesEachRowsTextsAsAFreshOne)
{
    // One saver kept row after row measures only the places it found with a length; a fresh
    // saver for each row reads every length by its name. Both refuse and take the same rows
    // with the same boxes, including a place that held a number before it held a text. The
    // operation is refilled in place, as the import does, so its keys stay those of the first.
    GuardarDeclarante("A11111111", "Uno");
    Coleccion d = GuardarDeclaracion("A11111111", 2004, "1T");
    struct Caso {
        const char* nif;
        Variant nom;
    };
    const std::vector<Caso> casos = {
        {"100000006", Variant(5L)},
        {"100000001", Variant(std::string("Corto"))},
        {"100000002", Variant(std::string(41, 'N'))},
        {"100000003", Variant(std::string(40, 'N'))},
        {"100000004", Variant(plataforma::String(40, "Ñ"))},
        {"100000005", Variant(plataforma::String(41, "Ñ"))},
        {"100000007", Variant(std::string(60, 'x'))},
        {"100000010", Variant(7L)},
        {"1000000089012345678901234567890", Variant(std::string("NIF largo"))},
        {"100000009", Variant(std::string("Último"))},
    };
    auto o = Operacion("FR", "1", "E", "x", "1");
    auto guardar = [&](principal::clsOperacion& saver, const Caso& c, const char* clave) {
        o->Item("NIF_COM") = Variant(std::string(c.nif));
        o->Item("CLAVE") = Variant(std::string(clave));
        o->Item("NOM") = c.nom;
        Coleccion datos = d;
        datos.Add(Variant(o), "OPERACION");
        plataforma::Grabador().Limpiar();
        const bool ok = saver.booMEM_BAS(datos, datos, true, "C");
        return std::make_pair(ok, Avisos());
    };
    principal::clsOperacion guardada;
    int refusadas = 0;
    for (const Caso& c : casos) {
        principal::clsOperacion nueva;
        const auto general = guardar(nueva, c, "E");
        const auto rapida = guardar(guardada, c, "A");
        EXPECT_EQ(rapida, general) << c.nif;
        refusadas += general.first ? 0 : 1;
    }
    EXPECT_GE(refusadas, 3);
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), std::to_string(2 * (casos.size() - refusadas)));
}

TEST_F(ModeloFichero, NewOperationBoundWhereItsValuesStandIsStoredAsTheGeneratedOne)
{
    // The import's save binds the bag's values where they stand to a kept INSERT; an alta
    // generates its statement. Over names and amounts of every kind, at, under and over their
    // lengths, both store the same row (but for the key, told apart by CLAVE) or refuse it with
    // the same boxes.
    GuardarDeclarante("A11111111", "Uno");
    Coleccion d = GuardarDeclaracion("A11111111", 2004, "1T");
    struct Caso {
        Variant nom;
        Variant base;
    };
    const std::vector<Caso> casos = {
        {Variant(std::string("Corto")), Variant(*plataforma::Currency::desdeTexto("12.34"))},
        {Variant(std::string(40, 'N')), Variant(*plataforma::Currency::desdeTexto("0.01"))},
        {Variant(std::string(41, 'N')), Variant(*plataforma::Currency::desdeTexto("1"))},
        {Variant(plataforma::String(40, "Ñ")), Variant(*plataforma::Currency::desdeTexto("-5.5"))},
        {Variant(plataforma::String(41, "Ñ")), Variant(*plataforma::Currency::desdeTexto("5"))},
        {Variant(std::string(" Müller ")), Variant(*plataforma::Currency::desdeTexto("1.23456"))},
        {Variant(std::string("")), Variant(plataforma::Currency())},
        {Variant(7L), Variant(12L)},
        {Variant(std::string("O'Neill")), Variant(std::string("99.9"))},
        {Variant(std::string("Texto")), Variant(std::string("no"))},
        {Variant::Null(), Variant(3L)},
        {Variant(std::string("Último")), Variant(2.5)},
    };
    auto o = Operacion("FR", "1", "E", "x", "1");
    principal::clsOperacion guardada; // kept for every row, as the import keeps it
    auto guardar = [&](const Caso& c, const char* nif, const char* clave, bool rapida) {
        principal::clsOperacion nueva;
        o->Item("NIF_COM") = Variant(std::string(nif));
        o->Item("CLAVE") = Variant(std::string(clave));
        o->Item("NOM") = c.nom;
        o->Item("BASE_IMP") = c.base;
        Coleccion datos = d;
        datos.Add(Variant(o), "OPERACION");
        plataforma::Grabador().Limpiar();
        bool existe = false;
        const bool ok =
            rapida ? guardada.booGuardarNueva(datos, existe, "C") : nueva.booMEM_BAS(datos, datos, true, "C");
        EXPECT_FALSE(existe);
        return std::make_pair(ok, Avisos());
    };
    auto fila = [&](const std::string& nif, const char* clave) {
        return Sqlite(
            "SELECT quote(NIF_DECL) || quote(EJER_DECL) || quote(PERIODO_DECL) || quote(COD_PAIS) || "
            "quote(NOM) || quote(BASE_IMP) FROM OPERACIONES WHERE NIF_COM = '" +
            nif + "' AND CLAVE = '" + clave + "'");
    };
    int guardadas = 0;
    for (size_t i = 0; i < casos.size(); ++i) {
        const std::string nif = "10000000" + std::to_string(i);
        const auto general = guardar(casos[i], nif.c_str(), "E", false);
        const auto rapida = guardar(casos[i], nif.c_str(), "A", true);
        EXPECT_EQ(rapida, general) << i;
        EXPECT_EQ(fila(nif, "A"), fila(nif, "E")) << i;
        // The name one letter of two bytes over its length is refused where it was typed.
        if (i == 4) {
            EXPECT_EQ(rapida.second,
                      std::vector<std::string>{"Grabar datos: '" + plataforma::String(41, "Ñ") +
                                               "': Apellidos y nombre o razón social del operador "
                                               "(OPERACION.NOM) admite 40 caracteres."});
        }
        guardadas += general.first ? 1 : 0;
    }
    EXPECT_GE(guardadas, 6);
    EXPECT_LE(guardadas, static_cast<int>(casos.size()) - 3);
}

TEST_F(ModeloFichero, ValueLongerThanItsFieldFailsTheFile)
{
    GuardarDeclarante("A11111111", "Uno");
    Coleccion d = GuardarDeclaracion("A11111111", 2004, "1T");
    // Refused where it is saved, with a box, and nothing stored.
    EXPECT_FALSE(GuardarOperacion(d, Operacion("FR", "123456789", "E", std::string(41, 'N'), "1")));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_NE(plataforma::Grabador().Avisos()[0].texto.find("admite 40 caracteres"), std::string::npos);
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "0");
    ASSERT_TRUE(GuardarOperacion(d, Operacion("FR", "123456789", "E", "Ñ", "1")));
    Coleccion errores, datos;
    clsModelo917 m;
    ASSERT_TRUE(Reunir(m, "A11111111", "2004", "1T", datos));
    // A bundle built otherwise, its operations held in it: the record is not written with the
    // value cut short.
    auto decl = datos.Item("DECLARACIONES").Como<Coleccion>()->Item(1).Como<Coleccion>();
    decl->Remove(clsModelo917::kOperacionesEnBase);
    ASSERT_TRUE(m.booObtenerRelacionOperaciones(*decl, "C"));
    auto op = decl->Item("OPERACIONES").Como<Coleccion>()->Item(1).Como<Coleccion>();
    op->Item("NOM") = Variant(std::string(41, 'N'));
    const std::string ruta = (dir / "DATOS.TXT").string();
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(m.booCrearFicheroDatos(datos, ruta, "C", "I", errores));
    EXPECT_FALSE(std::filesystem::exists(ruta));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << ::testing::PrintToString(Avisos());
    EXPECT_NE(plataforma::Grabador().Avisos()[0].texto.find("no cabe en el campo NOMBRE_OPERADOR del registro 2"),
              std::string::npos);
}

TEST_F(ModeloFichero, OperationsReadAgainGiveTheFileOfOperationsHeldInTheBundle)
{
    Cargar();
    for (const char* tipo : {"P", "I"}) {
        clsModelo917 m;
        m.strIdioma = "C";
        m.m_strSoporte = "D";
        m.m_strFecha = "05/03/2004";
        m.m_strLoc = "Bilbao";
        PresentacionDoble pm;
        Coleccion datos, errores;
        ASSERT_TRUE(
            principal::ClsPresentacion::booReunirPresentacion(m, datos, SeleccionDeLaFixtura(), pm, "C"));
        const std::string leidas = (dir / "LEIDAS.TXT").string(), tenidas = (dir / "TENIDAS.TXT").string();
        ASSERT_TRUE(m.booCrearFicheroDatos(datos, leidas, "C", tipo, errores))
            << ::testing::PrintToString(Avisos());
        // The gathering holds no operation, only how many it validated; the general path holds them.
        long operaciones = 0;
        for (auto& d : *datos.Item("DECLARACIONES").Como<Coleccion>()) {
            auto decl = d.Como<Coleccion>();
            EXPECT_FALSE(decl->Existe("OPERACIONES"));
            operaciones += decl->Item(clsModelo917::kOperacionesEnBase).CLng();
            decl->Remove(clsModelo917::kOperacionesEnBase);
            ASSERT_TRUE(m.booObtenerRelacionOperaciones(*decl, "C"));
        }
        EXPECT_EQ(std::to_string(operaciones), Sqlite("SELECT COUNT(*) FROM OPERACIONES"));
        ASSERT_TRUE(m.booCrearFicheroDatos(datos, tenidas, "C", tipo, errores))
            << ::testing::PrintToString(Avisos());
        const auto a = plataforma::LeerFichero(leidas), b = plataforma::LeerFichero(tenidas);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(*a, *b) << tipo;
        EXPECT_EQ(std::count(a->begin(), a->end(), '\n'), 2 + 2 * 2 + operaciones + 3) << tipo << "\n" << *a;
    }
}

// Every operation record after a declaration's first is refilled into the first one's map, and
// the gathering builds them as it reads them: each must be the record its own map gives.
TEST_F(ModeloFichero, EachOperationRecordIsTheOneItsOwnMapGives)
{
    struct Caso {
        const char *pais, *nif, *clave;
        std::string nombre;
        const char* base;
    };
    const std::vector<Caso> casos = {
        {"FR", "12345678901", "E", "Société Générale", "1234.56"},
        {"DE", "123456789", "A", "Müller GmbH", "0.07"},
        {"IT", "12345678901", "T", "Srl Ñ", "100"},
        {"AT", "U12345678", "E", "  Wien KG  ", "99999.99"},
        {"PT", "500000000", "E", "ÑÇÁ", "0"},
        {"BE", "0123456789", "A", std::string(40, 'W'), "0.5"},
        {"NL", "123456789B01", "T", "Ab", "12345678901.23"},
        {"DK", "12345678", "E", "", "1"},
    };
    GuardarDeclarante("A11111111", "Uno");
    Coleccion d = GuardarDeclaracion("A11111111", 2004, "1T");
    for (const Caso& c : casos)
        ASSERT_TRUE(GuardarOperacion(d, Operacion(c.pais, c.nif, c.clave, c.nombre, c.base))) << c.nombre;
    clsModelo917 m;
    Coleccion datos, errores;
    ASSERT_TRUE(Reunir(m, "A11111111", "2004", "1T", datos));
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << ::testing::PrintToString(Avisos());
    const std::string ruta = (dir / "DATOS.TXT").string();
    ASSERT_TRUE(m.booCrearFicheroDatos(datos, ruta, "C", "I", errores)) << ::testing::PrintToString(Avisos());
    std::vector<std::string> escritos;
    for (const auto& r : LeerRegistros(ruta))
        if (r.tipo == "2")
            escritos.push_back(r.texto);

    // Each operation's own map, as one record alone has it.
    auto decl = datos.Item("DECLARACIONES").Como<Coleccion>()->Item(1).Como<Coleccion>();
    ASSERT_TRUE(m.booObtenerRelacionOperaciones(*decl, "C"));
    auto ops = decl->Item("OPERACIONES").Como<Coleccion>();
    ASSERT_EQ(ops->Count(), static_cast<long>(casos.size()));
    ASSERT_EQ(escritos.size(), casos.size());
    auto r2 = Nueva("DATOS_ADICIONALES_R2");
    Poner(*r2, "DATOS_ADICIONALES_R2", "NIF_DECL", Variant("A11111111"));
    Poner(*r2, "DATOS_ADICIONALES_R2", "EJER_DECL", Variant(2004));
    for (long i = 1; i <= ops->Count(); ++i) {
        moldes::MAC mac;
        ASSERT_TRUE(m.booCargarMAC(*ops->Item(i).Como<Coleccion>(), "OPERACION", mac));
        ASSERT_TRUE(m.booCargarMAC(*r2, "DATOS_ADICIONALES_R2", mac));
        EXPECT_EQ(escritos[static_cast<size_t>(i - 1)],
                  principal::Global().gobjProcesadorFicheros->strGenerarRegistro("2", mac))
            << i;
    }
}

// A record that cannot be built after others that could: said when the file is written, not
// while the declaration is gathered, and no file.
TEST_F(ModeloFichero, RecordThatFailsAmongOthersIsSaidWhenTheFileIsWritten)
{
    GuardarDeclarante("A11111111", "Uno");
    Coleccion d = GuardarDeclaracion("A11111111", 2004, "1T");
    ASSERT_TRUE(GuardarOperacion(d, Operacion("DE", "123456789", "E", "Müller GmbH", "1")));
    ASSERT_TRUE(GuardarOperacion(d, Operacion("FR", "123456789", "E", "Société", "2")));
    ASSERT_TRUE(GuardarOperacion(d, Operacion("GR", "123456789", "E", "Ωmega AE", "3")));
    ASSERT_TRUE(GuardarOperacion(d, Operacion("IT", "123456789", "E", "Srl", "4")));
    clsModelo917 m;
    Coleccion datos, errores;
    ASSERT_TRUE(Reunir(m, "A11111111", "2004", "1T", datos));
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << ::testing::PrintToString(Avisos());
    const std::string ruta = (dir / "DATOS.TXT").string();
    EXPECT_FALSE(m.booCrearFicheroDatos(datos, ruta, "C", "I", errores));
    EXPECT_FALSE(std::filesystem::exists(ruta));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << ::testing::PrintToString(Avisos());
    EXPECT_NE(plataforma::Grabador().Avisos()[0].texto.find("Ω"), std::string::npos);
}

TEST_F(ModeloFichero, OperationsChangedSinceTheyWereValidatedFailTheFile)
{
    GuardarDeclarante("A11111111", "Uno");
    Coleccion d = GuardarDeclaracion("A11111111", 2004, "1T");
    ASSERT_TRUE(GuardarOperacion(d, Operacion("FR", "123456789", "E", "Ñ", "1")));
    clsModelo917 m;
    Coleccion errores, datos;
    ASSERT_TRUE(Reunir(m, "A11111111", "2004", "1T", datos));
    // Another station adds one between the validation and the file.
    ASSERT_TRUE(GuardarOperacion(d, Operacion("DE", "987654321", "E", "Otra", "2")));
    const std::string ruta = (dir / "DATOS.TXT").string();
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(m.booCrearFicheroDatos(datos, ruta, "C", "I", errores));
    EXPECT_FALSE(std::filesystem::exists(ruta));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << ::testing::PrintToString(Avisos());
    EXPECT_NE(plataforma::Grabador().Avisos()[0].texto.find("han cambiado"), std::string::npos);
}

// The gathering counts and sums a declaration's operations as it reads them, instead of the
// declaration's load reading them once more: the declaration it gathers must be the one the
// load gives, whatever amounts lie in the database (written by other tools, some unreadable).
TEST_F(ModeloFichero, TheGatheredDeclarationIsTheOneItsLoadGives)
{
    GuardarDeclarante("A11111111", "Uno");
    Coleccion d = GuardarDeclaracion("A11111111", 2004, "1T");
    ASSERT_TRUE(GuardarRectificacion(
        d, Rectificacion("DE", "123456789", "A", 2003, "4T", "Sa", "50", "Sa", "-20.5")));
    const std::vector<std::vector<const char*>> casos = {
        {},
        {"1234.56"},
        {"1234.56", "0.07", "-20.5", "100"},
        {" 7.5 ", "", "-0", "+3.10"},
        {"1.23456", "0.005", "-0.005", "0.015"},
        {"12,5", "1e2", "abc", "1.2.3"},
        {"99999999999.99", "-99999999999.99", "922337203685477.5807"},
        {"922337203685477.5807", "1"},
    };
    auto& bd = *principal::Global().gobjBDEscritura->Dtb();
    for (const auto& importes : casos) {
        bd.Ejecutar("DELETE FROM OPERACIONES");
        for (size_t i = 0; i < importes.size(); ++i) {
            Coleccion fila;
            fila.Add(Variant(std::to_string(100000000 + i)));
            fila.Add(Variant(std::string(importes[i])));
            bd.Ejecutar(
                "INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOM, "
                "BASE_IMP) VALUES ('A11111111', 2004, '1T', 'FR', ?, 'E', 'Sa', ?)",
                &fila);
        }
        const std::string caso = ::testing::PrintToString(importes);
        clsModelo917 m;
        Coleccion cargada;
        plataforma::Grabador().Limpiar();
        m.booObtenerDeclarante(cargada, "A11111111");
        m.booObtenerDeclaracion(cargada, 2004, "1T", "C");
        // What the general path says: the load, then the walk over the operations.
        m.booRecorrerOperaciones(cargada, "C", [](moldes::ValoresObjeto&) {});
        const auto avisos = Avisos();
        Coleccion datos;
        plataforma::Grabador().Limpiar();
        Reunir(m, "A11111111", "2004", "1T", datos);
        EXPECT_EQ(Avisos(), avisos) << caso;
        auto esperada = cargada.Item("DECLARACION").Como<Coleccion>();
        auto reunida = datos.Item("DECLARACIONES")
                           .Como<Coleccion>()
                           ->Item(1)
                           .Como<Coleccion>()
                           ->Item("DECLARACION")
                           .Como<Coleccion>();
        ASSERT_EQ(reunida->Count(), esperada->Count()) << caso;
        for (long i = 1; i <= esperada->Count(); ++i) {
            EXPECT_EQ(reunida->Clave(i), esperada->Clave(i)) << caso;
            EXPECT_EQ(reunida->Item(i).CStr(), esperada->Item(i).CStr()) << caso << " " << esperada->Clave(i);
            EXPECT_EQ(reunida->Item(i).VarType(), esperada->Item(i).VarType())
                << caso << " " << esperada->Clave(i);
        }
    }
}

TEST_F(ModeloFichero, SelectionCheckForInternetPresentations)
{
    clsModelo917 m;
    Coleccion filas, errores;
    filas.Add(Variant(Fila("A", "2004", "1T")));
    filas.Add(Variant(Fila("B", "2003", "1T")));
    EXPECT_FALSE(m.booValidarSeleccion(filas, "I", errores, false));
    ASSERT_EQ(errores.Count(), 1);
    EXPECT_EQ(errores.Item(1).CStr(), principal::strObtenerMensaje("VAL", 9, "C"));
    Coleccion vacia, e2;
    EXPECT_FALSE(m.booValidarSeleccion(vacia, "I", e2, false));
    EXPECT_EQ(e2.Count(), 1);
    Coleccion muchas, e3;
    for (int i = 0; i < 100; ++i)
        muchas.Add(Variant(Fila("A", "2004", "1T")));
    EXPECT_TRUE(m.booValidarSeleccion(muchas, "I", e3, false));
    muchas.Add(Variant(Fila("A", "2004", "1T")));
    EXPECT_FALSE(m.booValidarSeleccion(muchas, "I", e3, false));
    EXPECT_TRUE(m.booValidarSeleccion(muchas, "P", e3, false));
}

// The fixture's data file byte for byte as an earlier build wrote it, with the clock fixed: work on
// speed must not change it. After a change made on purpose, rewrite the reference with
//   KV_REGENERAR_REFERENCIAS=1 ctest --test-dir build -R ModeloFichero.TheDataFileIsThatOfTheReference
TEST_F(ModeloFichero, TheDataFileIsThatOfTheReference)
{
    plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 7, 15, 10, 30, 0));
    Cargar();
    Coleccion seleccion = SeleccionDeLaFixtura(), errores;
    clsModelo917 m;
    PresentacionDoble pm;
    const std::string ruta = (dir / "KTBDAT.TXT").string();
    const bool hecho = Presentar(m, seleccion, pm, ruta, errores);
    plataforma::Reloj::Fijar(std::nullopt);
    ASSERT_TRUE(hecho) << ::testing::PrintToString(Avisos());
    const auto bytes = plataforma::LeerFichero(ruta);
    ASSERT_TRUE(bytes);
    const std::string huella =
        QCryptographicHash::hash(QByteArray::fromStdString(*bytes), QCryptographicHash::Sha256).toHex().toStdString();
    const std::string referencia = std::string(KV_TEST_DATA) + "/referencia_fichero_datos.txt";
    if (std::getenv("KV_REGENERAR_REFERENCIAS")) {
        std::ofstream(referencia, std::ios::trunc) << huella << '\n';
        GTEST_SKIP() << "reference written to " << referencia;
    }
    std::ifstream f(referencia);
    std::string esperada;
    f >> esperada;
    EXPECT_EQ(huella, esperada) << referencia;
}

} // namespace prueba
