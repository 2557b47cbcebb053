// The viewer: configuration checks, the record-type table, the type of a record line, the
// tree of a diskette file and of an Internet file (equal, field by field, to the records
// written), the field grid rows and the listing with amounts and dates in the Spanish forms,
// and bad files refused without writing outside the unpacking folder.
#include "dll/lupa/CargadorArbol.h"
#include "dll/lupa/ComposicionRegistro.h"
#include "dll/lupa/ListadoVisor.h"
#include "dll/lupa/tests/Ayuda.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{

// Drives the viewer's classes through records built by the prueba helpers and compares the results
// with those same records. The fixture builds a viewer over the test's own folder, and a test
// calls booInicializar before it uses the type table or a loader. CargadorArbol turns a file into
// a flat list of nodes, whose keys give the tree's shape and whose positions lead back to the
// records. Warnings go to the shared recorder, plataforma::Grabador(), so tests that expect a
// particular message or count clear it first or check that it is empty.
class Visor : public pruebas::ConCarpeta
{
  protected:
    // The base class is constructed before this member, so m_dir can already be used here. The
    // viewer is left uninitialised, which lets a test change its settings first.
    Visor() : visor(prueba::Visor(m_dir)) {}
    std::unique_ptr<lupa::clsVisor> visor;
};

// Each case takes a fresh viewer, spoils some settings and expects booInicializar to fail with
// exactly one warning. A check that went on after its first fault would raise two in the first
// case.
TEST_F(Visor, ConfigurationChecksStopAtTheFirstFault)
{
    struct Caso {
        const char* nombre;
        std::function<void(lupa::clsVisor&)> cambiar;
        const char* texto;
    } casos[] = {
        {"sin formatos y sin base",
         [](lupa::clsVisor& v) {
             // Both paths are missing, yet the expected text names just the formats file, which
             // fixes the order: formats are checked before the database.
             v.strFicFormatoEntrada("/no/F_ENT.TXT");
             v.strBDL("/no/V.MDB");
         },
         "Falta (o no existe) el Fichero de Formatos de Entrada.'/no/F_ENT.TXT'"},
        {"sin máscaras",
         [](lupa::clsVisor& v) {
             // A mask of blanks must count as no mask, the same as an empty one.
             v.strMascaraFicDisquete("  ");
             v.strMascaraFicInternet("");
         },
         "Debe consignar al menos una de las máscaras."},
        {"sin base", [](lupa::clsVisor& v) { v.strBDL("/no/V.MDB"); },
         "Falta (o no existe) la base de datos de lectura.'/no/V.MDB'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The recorder is shared by the cases, so the previous warning has to go or the count of
        // one below would fail from the second case on.
        plataforma::Grabador().Limpiar();
        auto v = prueba::Visor(m_dir);
        c.cambiar(*v);
        EXPECT_FALSE(v->booInicializar());
        // ASSERT rather than EXPECT, because the next lines index the first warning and must not
        // run on an empty list.
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << prueba::Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, c.texto);
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "KTB");
    }
}

TEST_F(Visor, RecordTypeTableComesFromTheViewerDatabase)
{
    ASSERT_TRUE(visor->booInicializar()) << prueba::Avisos();
    lupa::ClsGestorTipos& t = visor->objGesTipos();
    EXPECT_EQ(t.colTipos().size(), 6u);
    EXPECT_TRUE(t.booExclusivoColectivas("0"));
    EXPECT_FALSE(t.booExclusivoColectivas("1"));
    // The parent of a type depends on this flag: a "1" hangs from the presenter "0" in a
    // collective file and from "RAIZ" in an individual one.
    t.booFicheroColectivo(true);
    EXPECT_EQ(t.strObtenerTipoPadre("1"), "0");
    t.booFicheroColectivo(false);
    EXPECT_EQ(t.strObtenerTipoPadre("1"), "RAIZ");
    // The presenter names itself as parent: stored without one.
    EXPECT_EQ(t.strObtenerTipoPadre("0"), "RAIZ");
    EXPECT_EQ(t.strObtenerDescripcion("2"), "Operación");
    // A second viewer on the same folder, differing in its language argument, shows that
    // descriptions follow the language of the viewer asked.
    auto eus = prueba::Visor(m_dir, "E");
    ASSERT_TRUE(eus->booInicializar());
    EXPECT_EQ(eus->strObtenerDescripcion("2"), "Eragiketa");
    // The recorder must be empty at this point, so that the single warning counted below can be
    // put down to the lookup of the unknown type "7".
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << prueba::Avisos();
    EXPECT_EQ(t.strObtenerDescripcion("7"), "");
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Obtener Campo Contenido");
}

TEST_F(Visor, RecordTypeOfALineAndTheFallbackType)
{
    ASSERT_TRUE(visor->booInicializar()) << prueba::Avisos();
    const auto r = prueba::Registros();
    EXPECT_EQ(visor->strObtenerFormato(r[0]), "0");
    EXPECT_EQ(visor->strObtenerFormato(r[1]), "1");
    EXPECT_EQ(visor->strObtenerFormato(r[5]), "9");
    // A record no format accepts is tried as if it began with "9".
    EXPECT_EQ(visor->strObtenerFormato("X" + r[5].substr(1)), "9");
    // The retry with "9" fails too for ordinary text, and the result is then an empty type, not
    // the fallback type.
    EXPECT_EQ(visor->strObtenerFormato("una línea cualquiera"), "");
    // With an empty fallback type there is no retry, so the line accepted as "9" above now has no
    // type.
    visor->strFormatoDesconocido("");
    EXPECT_EQ(visor->strObtenerFormato("X" + r[5].substr(1)), "");
}

// The tree as text, each node indented under its parent.
std::string Arbol(const std::vector<lupa::NodoVisor>& nodos)
{
    // Depth by node key. Parents must come before their children in the list: a parent not yet
    // seen would be created here with depth 0 and its child would wrongly get 1.
    std::map<std::string, int> nivel;
    std::string s;
    for (const auto& n : nodos) {
        // A node without a parent key is at depth 0. An operation under a declarant under the
        // presenter gets 0, then 1, then 2, and so four blanks.
        nivel[n.strClave] = n.strClavePadre.empty() ? 0 : nivel[n.strClavePadre] + 1;
        s += std::string(2 * static_cast<size_t>(nivel[n.strClave]), ' ') + n.strTexto + "\n";
    }
    return s;
}

// Shared by the diskette and the Internet tests, so both ways of reading must give the same tree
// from the same six records, in the order they were written.
const char* const kArbol = "Presentador: ASESORÍA ÑANDÚ, S.L.\n"
                           "  Declarante: MUÑOZ IBÁÑEZ, ÇÉSAR\n"
                           "    Operación: SOCIÉTÉ GÉNÉRALE\n"
                           "    Operación: ÉPICERIE FINE\n"
                           "  Declarante: ETXEBERRIA, AITOR\n"
                           "    Rectificación: BOULANGERIE\n";

TEST_F(Visor, DisketteFileBecomesATreeWhoseNodesReadBackTheirRecords)
{
    ASSERT_TRUE(visor->booInicializar()) << prueba::Avisos();
    const std::string fichero = Crear("CE2004", prueba::Fichero(prueba::Registros()));
    lupa::CargadorArbol cargador(*visor);
    const auto nodos = cargador.Cargar(fichero);
    EXPECT_EQ(Arbol(nodos), kArbol);
    EXPECT_FALSE(cargador.booFicheroInternet());
    EXPECT_EQ(nodos[0].strClave, "K_1");
    // Every node reads back its own record, with the values of the data file.
    const auto registros = prueba::Registros();
    // Nodes come in record order, so node i matches record i. The tree comparison above has
    // already shown that no node is missing.
    for (size_t i = 0; i < nodos.size(); ++i) {
        const std::string r = cargador.strLeerRegistro(nodos[i].lngPosicion);
        EXPECT_EQ(r, registros[i]);
        plataforma::Coleccion valores;
        ASSERT_TRUE(visor->booFTO_CamposValoresCOL(r, valores));
        // Item counts from 1: the first field is the record type, which is the first character of
        // the line.
        EXPECT_EQ(valores.Item(1).Como<plataforma::Coleccion>()->Item("VALOR").CStr(),
                  registros[i].substr(0, 1));
    }
    // Loading also stores the path in Visor.ini, as the last file opened.
    EXPECT_EQ(plataforma::GetPrivateProfileString("Visor", "Fichero", "", 256, Ruta("Visor.ini")), fichero);
    // A second load numbers its nodes from 1 again.
    EXPECT_EQ(cargador.Cargar(fichero)[0].strClave, "K_1");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << prueba::Avisos();
}

TEST_F(Visor, InternetFileIsUnpackedInAPrivateFolderAndReadFromItsSubrecords)
{
    ASSERT_TRUE(visor->booInicializar()) << prueba::Avisos();
    const std::string zip = Ruta("0A2004_12345678Z_917.917");
    prueba::Zip(Ruta(""), zip, prueba::Xml(prueba::Registros()));
    // The XML used to build the archive is left in the folder. It is removed so that the loader
    // has to read the archived copy and the count of entries below holds.
    fs::remove(Ruta("declaracion.xml"));
    lupa::CargadorArbol cargador(*visor);
    const auto nodos = cargador.Cargar(zip);
    EXPECT_EQ(Arbol(nodos), kArbol) << prueba::Avisos();
    ASSERT_TRUE(cargador.booFicheroInternet());
    const std::string xml = cargador.strFicheroLectura();
    // rfind with position 0 is a prefix test: the unpacked file must lie under the temporary
    // folder.
    EXPECT_EQ(xml.rfind(plataforma::CarpetaTemporal(), 0), 0u) << xml;
    // The folder holding the unpacked declaration must give no read, write or search permission to
    // other users.
    EXPECT_EQ(fs::status(fs::path(xml).parent_path()).permissions() & fs::perms::others_all, fs::perms::none);
    EXPECT_EQ(cargador.strLeerRegistro(nodos[2].lngPosicion), prueba::Registros()[2]);
    // Nothing was unpacked beside the archive; the unpacked file goes with the next load.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
    // Loaded for its side effect: starting another load discards the file unpacked by the previous
    // one. It comes after the directory count because Crear adds an entry to the folder.
    cargador.Cargar(Crear("otro", ""));
    EXPECT_FALSE(fs::exists(xml));
}

TEST_F(Visor, UnpackingPasswordIsASettingWithItsDefault)
{
    ASSERT_TRUE(visor->booInicializar());
    EXPECT_EQ(visor->strPassword(), lupa::clsVisor::kClaveZipPorDefecto);
    // Written after the first viewer was initialised; a second one is built on the same folder to
    // pick the setting up.
    plataforma::WritePrivateProfileString("Visor", std::string("ClaveZip"), std::string("otra clave"),
                                          Ruta("Visor.ini"));
    auto otro = prueba::Visor(m_dir);
    ASSERT_TRUE(otro->booInicializar());
    EXPECT_EQ(otro->strPassword(), "otra clave");
    // An Internet file packed with the password opens with it.
    const std::string miembro = Crear("declaracion.xml", prueba::Xml(prueba::Registros()));
    anexos::clsCompresorZip z;
    z.strPassword("otra clave");
    z.AddFile(miembro);
    ASSERT_TRUE(z.booComprimir(Ruta("cifrado.917")));
    // Without the loose copy, the six nodes below can come from nowhere but the archive.
    fs::remove(miembro);
    lupa::CargadorArbol cargador(*otro);
    EXPECT_EQ(cargador.Cargar(Ruta("cifrado.917")).size(), 6u) << prueba::Avisos();
}

TEST_F(Visor, InternetMaskComparesWithoutCaseAndOtherZipsAreReadAsLines)
{
    ASSERT_TRUE(visor->booInicializar());
    lupa::CargadorArbol cargador(*visor);
    // The test creates none of these paths: the answer comes from matching the name with the mask,
    // not from the content.
    EXPECT_TRUE(cargador.booEsInternet("/x/FICHERO.917"));
    EXPECT_TRUE(cargador.booEsInternet("/x/fichero.917"));
    EXPECT_FALSE(cargador.booEsInternet("/x/fichero.zip"));
    // Both the indentation before the tag and the tags themselves are dropped; an element without
    // text gives an empty record.
    EXPECT_EQ(lupa::CargadorArbol::strRegistroXML("  <SUBREG ORDEN='1'>2917abc</SUBREG>"), "2917abc");
    EXPECT_EQ(lupa::CargadorArbol::strRegistroXML("<SUBREG ORDEN='1'></SUBREG>"), "");
}

// strRegistroXML is static, so these cases need neither a viewer nor the fixture's folder. The
// last case fixes that text is decoded once: "&amp;amp;" becomes "&amp;" and is not turned into a
// bare ampersand.
TEST(CargadorXml, ASubrecordsEscapedCharactersAreReadBackAsTheRecordHoldsThem)
{
    const std::pair<const char*, const char*> casos[] = {
        {"<SUBREG ORDEN='1'>M&amp;S &lt;1&gt;</SUBREG>", "M&S <1>"},
        {"<SUBREG ORDEN='2'>D&apos;ETUDES &quot;X&quot;</SUBREG>", "D'ETUDES \"X\""},
        {"<SUBREG ORDEN='3'>&#65;&#x42;&#209;</SUBREG>", "ABÑ"},
        // What no writer escapes stays as written: a bare ampersand, unknown names, references
        // out of range or without digits.
        {"<SUBREG ORDEN='4'>A & B &nbsp; &#; &#x; &#99999; &amp</SUBREG>", "A & B &nbsp; &#; &#x; &#99999; &amp"},
        {"<SUBREG ORDEN='5'>&amp;amp;</SUBREG>", "&amp;"}};
    for (const auto& [linea, registro] : casos)
        EXPECT_EQ(lupa::CargadorArbol::strRegistroXML(linea), registro) << linea;
}

TEST_F(Visor, BadFilesGiveNoTreeAndWriteNothingOutsideTheUnpackingFolder)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma(pruebas::kPython), "python3");
    ASSERT_TRUE(visor->booInicializar());
    const std::string script = std::string(KV_SOURCE_DIR) + "/dll/anexos/tests/data/zip_malo.py";
    // The value goes to the script as the kind of bad archive to write, and below it also chooses
    // the message expected.
    for (const std::string tipo : {"../x", "/tmp/kv_visor_absoluto", "enlace"}) {
        SCOPED_TRACE(tipo);
        plataforma::Grabador().Limpiar();
        const std::string zip = Ruta("malo.917");
        ASSERT_TRUE(pruebas::Python({script, tipo, zip}).ok());
        lupa::CargadorArbol cargador(*visor);
        EXPECT_TRUE(cargador.Cargar(zip).empty());
        // A bad name beside a good member makes two members: refused before its names are read.
        EXPECT_NE(prueba::Avisos().find(tipo == "enlace" ? "no permitido" : "contiene 2 archivos"),
                  std::string::npos)
            << prueba::Avisos();
        EXPECT_FALSE(fs::exists(Ruta("x")));
        EXPECT_FALSE(fs::exists("/tmp/kv_visor_absoluto"));
    }
    // Not a ZIP at all, and a file that holds no presentation records.
    lupa::CargadorArbol cargador(*visor);
    // The bytes begin with the ZIP local header signature but no valid archive follows. The blank
    // after \x04 matters, since a hex digit there would be taken into the escape.
    EXPECT_TRUE(cargador.Cargar(Crear("roto.917", "PK\x03\x04 roto")).empty());
    EXPECT_TRUE(cargador.Cargar(Crear("texto.txt", "hola\r\nadiós\r\n")).empty());
    // A path that does not exist gives an empty tree too, not an exception.
    EXPECT_TRUE(cargador.Cargar(Ruta("no_existe.txt")).empty());
}

TEST_F(Visor, AHugeMemberOrAnOverlongLineIsRefusedWithoutBeingUnpackedOrGathered)
{
    ASSERT_TRUE(visor->booInicializar());
    // Counts the unpacking folders present by their name prefix. The comparison is between before
    // and after, so folders left by something else do not upset it.
    const auto temporales = [] {
        long n = 0;
        for (const auto& e : fs::directory_iterator(plataforma::CarpetaTemporal()))
            n += e.path().filename().string().rfind("ZIP_TEMP-", 0) == 0;
        return n;
    };
    const long antes = temporales();
    const std::string zip = Ruta("enorme.917");
    // The 10,000,001 zero bytes alone exceed the limit of 10,000,000 named in the message,
    // whatever the size of the XML before them. Zeros compress well, so the archive itself stays
    // small.
    prueba::Zip(Ruta(""), zip, prueba::Xml(prueba::Registros()) + std::string(10'000'001, '\0'));
    fs::remove(Ruta("declaracion.xml"));
    lupa::CargadorArbol cargador(*visor);
    EXPECT_TRUE(cargador.Cargar(zip).empty());
    EXPECT_NE(prueba::Avisos().find("más de 10000000 bytes"), std::string::npos) << prueba::Avisos();
    EXPECT_EQ(temporales(), antes);
    EXPECT_TRUE(cargador.strFicheroLectura().empty());

    // Cleared so that the message looked for below belongs to the second load.
    plataforma::Grabador().Limpiar();
    std::string disco;
    for (const std::string& r : prueba::Registros())
        disco += r + "\r\n";
    // Good records stand before and after a line of 1,048,576 characters. An empty result
    // therefore means that the whole file is refused: the records already read are not kept as a
    // partial tree.
    const std::string fichero = Crear("larga.txt", disco + std::string(1 << 20, 'A') + "\r\n" + disco);
    EXPECT_TRUE(cargador.Cargar(fichero).empty());
    EXPECT_NE(prueba::Avisos().find("línea de más de"), std::string::npos) << prueba::Avisos();
    EXPECT_TRUE(cargador.strFicheroLectura().empty());
}

// Without a presenter the first record is a declarant, the file counts as individual and
// declarants become roots, so everything moves up one level compared with kArbol.
TEST_F(Visor, FirstRecognisedRecordDecidesTheParents)
{
    ASSERT_TRUE(visor->booInicializar());
    auto r = prueba::Registros();
    r.erase(r.begin()); // no presenter: an individual file
    lupa::CargadorArbol cargador(*visor);
    const auto nodos = cargador.Cargar(Crear("individual", prueba::Fichero(r)));
    EXPECT_EQ(Arbol(nodos), "Declarante: MUÑOZ IBÁÑEZ, ÇÉSAR\n"
                            "  Operación: SOCIÉTÉ GÉNÉRALE\n"
                            "  Operación: ÉPICERIE FINE\n"
                            "Declarante: ETXEBERRIA, AITOR\n"
                            "  Rectificación: BOULANGERIE\n");
}

TEST_F(Visor, CancellingKeepsThePartialTree)
{
    ASSERT_TRUE(visor->booInicializar());
    lupa::CargadorArbol cargador(*visor);
    int llamadas = 0;
    // The callback returns true on calls 1 to 3 and false on the fourth. Loading stops there and
    // the three nodes already made are returned, unlike a refused file, which gives none.
    const auto nodos = cargador.Cargar(Crear("CE2004", prueba::Fichero(prueba::Registros())),
                                       [&](int64_t, int64_t) { return ++llamadas <= 3; });
    EXPECT_EQ(nodos.size(), 3u);
}

struct Valor {
    const char* visor;
    // Width of the field in the record, not on display; the displayed width comes from
    // lngLongitudCampo.
    long longitud;
    const char* valor;
    const char* escrito; // trimmed; "" for blanks
    // True when the padding goes before the text, false when it goes after it.
    bool derecha;
};

TEST(Composicion, ValuesAreWrittenByTheirDisplayKindIntoTheirWidth)
{
    // Amounts are in cents: "000000012345" loses its leading zeros and is written 123,45.
    // CODIGO_DER fills with zeros on the left and drops the sign, so "-5" gives 0005, while
    // CODIGO_IZQ fills on the right, so "0012" gives 1200. A kind is also recognised inside a
    // comma-separated list.
    const Valor casos[] = {
        {"IMPORTE", 12, "000000012345", "123,45", true},
        {"IMPORTE", 12, "000000000000", "", true},
        {"IMPORTE", 14, "+0000001234567", "12.345,67", true},
        {"IMPORTE", 14, "-0000000000050", "-0,50", true},
        {"NUMERO", 5, "00000", "", true},
        {"NUMERO_CERO", 5, "00000", "0", true},
        {"NUMERO", 5, "00042", "42", true},
        {"CODIGO_DER", 4, "0012", "0012", true},
        {"CODIGO_IZQ", 4, "0012", "1200", true},
        {"CODIGO_DER", 4, "-5", "0005", true},
        {"", 6, "ÑÇÁ", "ÑÇÁ", false},
        {"X, IMPORTE", 12, "000000012345", "123,45", true},
        {"IMPORTE, OCULTO", 12, "000000012345", "123,45", true},
        {"FECHA", 8, "20040415", "15/04/2004", false},
    };
    for (const Valor& c : casos) {
        SCOPED_TRACE(std::string(c.visor) + " " + c.valor);
        // The written form can be longer than the field: a date of 8 digits takes 10 characters
        // with its bars. Padding must therefore be worked out from this width, not from the
        // record's.
        const long ancho = lupa::ComposicionRegistro::lngLongitudCampo(c.visor, c.longitud);
        const std::string relleno = plataforma::Space(ancho - plataforma::Len(c.escrito));
        EXPECT_EQ(lupa::ComposicionRegistro::strValorCampo(c.visor, c.longitud, c.valor),
                  c.derecha ? relleno + c.escrito : c.escrito + relleno);
    }
    // FILLER and OCULTO on their own give an empty string, without padding, though an amount
    // marked OCULTO is still written in the table above.
    EXPECT_EQ(lupa::ComposicionRegistro::strValorCampo("FILLER", 4, "abcd"), "");
    EXPECT_EQ(lupa::ComposicionRegistro::strValorCampo("OCULTO", 4, "abcd"), "");
    // Room for the longest amount: 15 digits are 13 for euros and 2 for cents, plus 4 dots, a
    // comma and a sign, 21 in all. With 12 digits it is 10 + 2 + 3 + 1 + 1 = 17.
    EXPECT_EQ(lupa::ComposicionRegistro::lngLongitudCampo("IMPORTE", 15), 21);
    EXPECT_EQ(lupa::ComposicionRegistro::lngLongitudCampo("IMPORTE", 12), 17);
}

TEST_F(Visor, FieldGridAndListingShowTheRecordsValues)
{
    ASSERT_TRUE(visor->booInicializar()) << prueba::Avisos();
    const auto r = prueba::Registros();
    plataforma::Coleccion definiciones, valores;
    visor->GesFicheros().ObtenerDatosFormato("2", definiciones);
    ASSERT_TRUE(visor->GesFicheros().booFTO_CamposValoresCOL(r[2], valores, "2"));
    long total = 0;
    const auto filas = lupa::ComposicionRegistro::Filas(valores, definiciones, total);
    // Must stop the test on failure, since rows up to index 9 are read below.
    ASSERT_EQ(filas.size(), 10u);
    // The rows' lengths add up to the whole record, so the hidden field has to be counted as well.
    EXPECT_EQ(total, static_cast<long>(plataforma::Len(r[2])));
    EXPECT_EQ(filas[6].strDescripcion, "Nombre del operador");
    EXPECT_EQ(plataforma::Trim(filas[6].strValor), "SOCIÉTÉ GÉNÉRALE");
    // A row keeps the value twice: as the record holds it, with sign and zeros, and in its written
    // form.
    EXPECT_EQ(filas[8].strValor, "+0000001234567");
    EXPECT_EQ(filas[8].strValorEscrito, "12.345,67");
    // The hidden field keeps only its length.
    EXPECT_EQ(filas[9].strDescripcion, "");
    EXPECT_EQ(filas[9].lngLongitud, 5);

    // The listing is made from all the records, so the texts looked for below may come from
    // different record types.
    const auto lineas = lupa::ListadoVisor::Lineas(*visor, r);
    std::string texto;
    for (const auto& l : lineas)
        texto += l.strTexto + "\n";
    EXPECT_NE(texto.find("12.345,67"), std::string::npos) << texto;
    EXPECT_NE(texto.find("1.234,56"), std::string::npos) << texto;
    EXPECT_NE(texto.find("-0,50"), std::string::npos) << texto;
    EXPECT_NE(texto.find("15/04/2004"), std::string::npos) << texto;
    EXPECT_NE(texto.find("MUÑOZ IBÁÑEZ, ÇÉSAR"), std::string::npos) << texto;
    // Operations are indented by four blanks, the presenter not at all.
    EXPECT_EQ(lineas[1].strTexto.substr(0, 1), "T");
    // Any line that begins with the indented operation will do, so the check does not depend on
    // how many heading lines come before it.
    bool operacion = false;
    for (const auto& l : lineas)
        operacion = operacion || l.strTexto.rfind("    2 917 2004", 0) == 0;
    EXPECT_TRUE(operacion) << texto;
}

} // namespace
