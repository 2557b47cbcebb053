// The XML presentation document checked by independent tools: the schema with xmllint,
// the values with Python's XML parser, the digest with Python's hashlib, the archive with
// unzip; and the limits that refuse a document.
#include "dll/balizas/clsGestor_XML.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// The same text reaches the document's digest through the environment and the Python check through
// its command line, so both sides work from one key.
const std::string Clave = "CLAVE DE PRUEBA";

// The state stays -1 when the command could not be started or was ended by a signal, so a test
// that expects 0 fails in those cases too.
struct Salida {
    int estado = -1;
    std::string texto;
};

// Runs the order through the shell. The redirection is added at the end, so in a pipeline it
// applies to the last command alone, whose exit status is also the one returned. Paths must come
// already quoted by the caller.
Salida Ejecutar(const std::string& orden)
{
    Salida s;
    FILE* p = popen((orden + " 2>&1").c_str(), "r");
    if (!p) {
        return s;
    }
    std::array<char, 4096> b{};
    size_t n;
    // The output is read to its end before pclose, which closes the pipe: a command still writing
    // then would be cut short.
    while ((n = fread(b.data(), 1, b.size(), p)) > 0) {
        s.texto.append(b.data(), n);
    }
    const int rc = pclose(p);
    s.estado = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return s;
}

// The bytes come back as they lie on disk, line ends included; a file that cannot be opened gives
// an empty text.
std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Gives each test a directory of its own, the digest key and an empty message recorder, and takes
// the directory away afterwards. Generar builds the reference document that most of the content
// checks read back from KTBNET.TXT.
class DocumentoXML : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array;
        // its result is copied into dir before the array goes out of scope.
        char plantilla[] = "/tmp/balizas_pruebaXXXXXX";
        dir = mkdtemp(plantilla);
        setenv("KTB_CLAVE_MARCA", Clave.c_str(), 1);
        // Later checks look at the first or last message recorded, which must not be one left by
        // an earlier test.
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override
    {
        // With an error code, a directory that cannot be removed does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Turns numbers into the keys the document expects: 613 becomes "K_613". The map sorts them,
    // so texts are added in ascending order of number whatever the order written; an empty map
    // gives an empty collection.
    static plataforma::Coleccion Datos(std::map<int, std::string> v)
    {
        plataforma::Coleccion c;
        for (auto& [k, t] : v) {
            c.Add(t, "K_" + std::to_string(k));
        }
        return c;
    }

    // Two declarations with values that need escaping and accents; answers the archive's path.
    std::string Generar(balizas::clsGestor_XML& x)
    {
        // The plain copy's path and the format are in place before the first declaration is added,
        // since the declarations are written out as they come.
        x.strKTBNET = dir + "/KTBNET.TXT";
        EXPECT_TRUE(x.booCargarFormato(std::string(KV_DATOS_DIR) + "/_PRN/F_XML.TXT"));
        // Numbers 116 and 117 are left out on purpose of the reading tests: elements without a
        // value must still appear. 115 comes back as IMPORTE_OPER_INTRA=1500.75 and 314 as SELLO.
        x.AddDeclaracion(Datos({{613, "1"},
                                {103, "12345678Z"},
                                {104, "GARCÍA & HIJOS <S.L.> 'O\"K'"},
                                {101, "2004"},
                                {102, "2T"},
                                {122, "REF0000000001"},
                                {114, "2"},
                                {115, "1500.75"},
                                {314, "KTB ABC12345"}}),
                         {"1ÑANDÚ<&>", "2MÜLLER 'Q'"}, false);
        // This one has a single record line, which shows that the line numbers start again at 1 in
        // each declaration.
        x.AddDeclaracion(Datos({{613, "1"},
                                {103, "B12345674"},
                                {104, "ÑANDÚ S.L."},
                                {101, "2004"},
                                {102, "2T"},
                                {122, "REF0000000002"},
                                {116, "1"},
                                {117, "200"}}),
                         {"1OTRO"}, false);
        const std::string zip = dir + "/CE2004.917";
        // The expectation does not stop the helper, which must return a path; a fatal assertion is
        // not possible in a function that returns a value.
        EXPECT_TRUE(x.booGenerarFichero(zip, Datos({{24, "2004"}, {26, "2"}, {25, "917"}}), false))
            << x.strCodigoError;
        return zip;
    }

    std::string dir;
};

TEST_F(DocumentoXML, TheDocumentSatisfiesTheSchema)
{
    balizas::clsGestor_XML x;
    Generar(x);
    // The document names no code page: the receiver reads it as the ANSI one.
    const Salida s =
        Ejecutar("iconv -f WINDOWS-1252 -t UTF-8 '" + dir + "/KTBNET.TXT' | xmllint --noout --schema '" +
                 std::string(KV_DATOS_DIR) + "/envio917.xsd' -");
    // The status is xmllint's, and it is 0 only when the text is well formed and also valid
    // against the schema.
    EXPECT_EQ(s.estado, 0) << s.texto;
}

TEST_F(DocumentoXML, EscapedValuesComeBackUnchangedFromPythonsParser)
{
    balizas::clsGestor_XML x;
    Generar(x);
    const std::string programa = dir + "/leer.py";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before Python is started.
    std::ofstream(programa)
        << "import sys, xml.etree.ElementTree as ET\n"
           "r = ET.fromstring(open(sys.argv[1], 'rb').read().decode('cp1252'))\n"
           "d = r.find('RD').findall('DECLAR')\n"
           "out = [d[0].find('RI/NOMBRE_DECLARANTE').text, d[1].find('RI/NOMBRE_DECLARANTE').text]\n"
           "out += [','.join(c.tag + '=' + c.text for c in r.find('R0'))]\n"
           "out += [s.text for s in r.iter('SUBREG')]\n"
           "out += [c.get('ID') + '=' + (c.text or '') for c in d[0].iter('CMP')]\n"
           "sys.stdout.buffer.write('\\n'.join(out).encode('utf-8'))\n";
    const Salida s = Ejecutar("/usr/bin/python3 '" + programa + "' '" + dir + "/KTBNET.TXT'");
    ASSERT_EQ(s.estado, 0) << s.texto;
    // The order follows the script: both names, the R0 elements, the record lines of the whole
    // document, then the CMP elements of the first declaration. An element without text prints
    // nothing after its equals sign.
    EXPECT_EQ(s.texto,
              "GARCÍA & HIJOS <S.L.> 'O\"K'\nÑANDÚ "
              "S.L.\nEJERCICIO=2004,PERIODO=2,MODELO=917\n1ÑANDÚ<&>\n2MÜLLER 'Q'\n1OTRO\n"
              "NUM_OPER_INTRA=2\nIMPORTE_OPER_INTRA=1500.75\nNUM_OPER_INTRA_REC=\n"
              "IMPORTE_RECTIFICACIONES=\nDECL_COMPLEMENTARIA=\nDECL_SUSTITUTIVA=\nSELLO=KTB ABC12345");
}

TEST_F(DocumentoXML, TheDigestRecomputedWithHashlibEqualsTheOneWritten)
{
    balizas::clsGestor_XML x;
    Generar(x);
    const std::string programa = dir + "/md5.py";
    // The digest is the MD5 of the key followed by the body. The key is filled with spaces to 64
    // bytes, here 15 characters and 49 spaces; the body runs from <R0> to the end of </DATOS>,
    // without the line end that follows. Changing either boundary or the filling changes the
    // digest.
    std::ofstream(programa) << "import sys, re, hashlib\n"
                               "b = open(sys.argv[1], 'rb').read()\n"
                               "cuerpo = b[b.index(b'<R0>'):b.index(b'</DATOS>') + len(b'</DATOS>')]\n"
                               "clave = sys.argv[2].ljust(64)[:64].encode('latin-1')\n"
                               "escrito = re.search(rb'<HASH>([0-9A-F]{32})</HASH>', b).group(1).decode()\n"
                               "print(hashlib.md5(clave + cuerpo).hexdigest().upper(), escrito)\n";
    const Salida s = Ejecutar("/usr/bin/python3 '" + programa + "' '" + dir + "/KTBNET.TXT' '" + Clave + "'");
    ASSERT_EQ(s.estado, 0) << s.texto;
    // Two digests of 32 digits, the space between them and print's line end make 66, so the second
    // digest starts at position 33.
    ASSERT_EQ(s.texto.size(), 66u) << s.texto;
    EXPECT_EQ(s.texto.substr(0, 32), s.texto.substr(33, 32));
}

TEST_F(DocumentoXML, TheArchivePassesUnzipAndHoldsThePlainCopy)
{
    balizas::clsGestor_XML x;
    const std::string zip = Generar(x);
    const Salida t = Ejecutar("unzip -t '" + zip + "'");
    EXPECT_EQ(t.estado, 0) << t.texto;
    const std::string programa = dir + "/zip.py";
    // Status 0 needs exactly one entry whose bytes equal the plain copy; an exception in Python
    // also ends with a status other than 0.
    std::ofstream(programa)
        << "import sys, zipfile\n"
           "z = zipfile.ZipFile(sys.argv[1])\n"
           "n = z.namelist()\n"
           "sys.exit(0 if len(n) == 1 and z.read(n[0]) == open(sys.argv[2], 'rb').read() else 1)\n";
    EXPECT_EQ(Ejecutar("/usr/bin/python3 '" + programa + "' '" + zip + "' '" + dir + "/KTBNET.TXT'").estado,
              0);
}

TEST_F(DocumentoXML, TheLinesFollowTheEnvelopeOrderAndEndWithALineEnd)
{
    balizas::clsGestor_XML x;
    Generar(x);
    const std::string doc = plataforma::AnsiAUtf8(Leer(dir + "/KTBNET.TXT"));
    // No declaration line: the envelope's element comes first.
    EXPECT_EQ(doc.rfind("<ENVIO>\r\n<RC>\r\n<MODELO>917</MODELO>", 0), 0u) << doc.substr(0, 80);
    // NUMERO is the count of declarations, and without a presenter NAME starts at 1.
    EXPECT_NE(doc.find("<RD NUMERO='2'>\r\n<DECLAR NAME='1'>\r\n<RI>"), std::string::npos);
    EXPECT_NE(doc.find("<CMP ID='NUM_OPER_INTRA_REC' IMP='S' PRC='S' />"), std::string::npos);
    EXPECT_NE(doc.find("<REG NAME='2'>\r\n<SUBREG ORDEN='1'>1OTRO</SUBREG>\r\n</REG>"), std::string::npos);
    // Each of the two closing tags has 8 characters and a two-byte line end, which gives the 20
    // compared.
    EXPECT_EQ(doc.substr(doc.size() - 20), "</DATOS>\r\n</ENVIO>\r\n");
}

TEST_F(DocumentoXML, MoreDeclarationsThanTheLimitRefuseWithE1BeforeAnythingIsWritten)
{
    balizas::clsGestor_XML x;
    x.lngMaxDeclaraciones = 1;
    x.strKTBNET = dir + "/KTBNET.TXT";
    ASSERT_TRUE(x.booCargarFormato(std::string(KV_DATOS_DIR) + "/_PRN/F_XML.TXT"));
    // The empty collections give the elements no values, so the notices about untreated elements
    // are silenced here and in the tests below that do the same.
    x.booDesarrollo = true;
    x.AddDeclaracion(Datos({}), {"1"}, false);
    // AddDeclaracion returns nothing: passing the limit of 1 is only reported when the document is
    // generated.
    x.AddDeclaracion(Datos({}), {"1"}, false);
    EXPECT_FALSE(x.booGenerarFichero(dir + "/A.917", Datos({}), false));
    EXPECT_EQ(x.strCodigoError, "E1");
    EXPECT_FALSE(fs::exists(dir + "/A.917"));
    EXPECT_FALSE(fs::exists(dir + "/KTBNET.TXT"));
}

TEST_F(DocumentoXML, AnArchiveLargerThanTheLimitRefusesWithE2AndIsRemoved)
{
    balizas::clsGestor_XML grande;
    const std::string zip = Generar(grande);
    // The limit is half of a real archive's size. The document below has one declaration instead
    // of two, and its archive must still exceed that half for E2 to appear.
    const auto tamano = static_cast<int32_t>(fs::file_size(zip));
    balizas::clsGestor_XML x;
    x.lngMaxTamaño = tamano / 2;
    x.strKTBNET = dir + "/KTBNET.TXT";
    ASSERT_TRUE(x.booCargarFormato(std::string(KV_DATOS_DIR) + "/_PRN/F_XML.TXT"));
    x.booDesarrollo = true;
    x.AddDeclaracion(Datos({{104, "ÑANDÚ"}}), {"1ÑANDÚ<&>", "2MÜLLER 'Q'"}, false);
    EXPECT_FALSE(x.booGenerarFichero(dir + "/B.917", Datos({}), false));
    EXPECT_EQ(x.strCodigoError, "E2");
    // KTBNET.TXT is not checked, because the first document already left one at the same path.
    EXPECT_FALSE(fs::exists(dir + "/B.917"));
}

// The bytes this process has written through write calls so far (wchar of /proc/self/io).
double Escritos()
{
    std::ifstream io("/proc/self/io");
    std::string clave;
    double valor = 0;
    // Each line is a name with its colon and a number, so the name read is "wchar:". Without such
    // a line the result is -1, which the caller rejects.
    while (io >> clave >> valor) {
        if (clave == "wchar:") {
            return valor;
        }
    }
    return -1;
}

// A document far larger than its archive may be: the packing stops at the limit, and what was
// written on the way is that part of the archive, not copies of the document.
TEST_F(DocumentoXML, AnArchiveLargerThanTheLimitIsRefusedWithoutWritingTheDocumentAgain)
{
    balizas::clsGestor_XML x;
    x.lngMaxTamaño = 200'000;
    x.strKTBNET = dir + "/KTBNET.TXT";
    ASSERT_TRUE(x.booCargarFormato(std::string(KV_DATOS_DIR) + "/_PRN/F_XML.TXT"));
    x.booDesarrollo = true;
    // Lines that do not repeat, so that the archive stays large: 8 MB of record lines.
    std::vector<std::string> lineas;
    // A fixed seed makes the same lines in every run; the unsigned product wraps round, which is
    // well defined.
    unsigned semilla = 12345;
    // 32,000 lines stay under the 32,767 a declaration may have, and at 250 bytes each they make
    // 8,000,000 bytes.
    for (int i = 0; i < 32'000; ++i) {
        std::string l = "2";
        for (int j = 0; j < 249; ++j, semilla = semilla * 1103515245u + 12345u) {
            // The letter comes from the upper bits, as the low bits of this kind of generator
            // repeat after few steps.
            l += static_cast<char>('A' + (semilla >> 16) % 26);
        }
        lineas.push_back(std::move(l));
    }
    x.AddDeclaracion(Datos({}), lineas, false);
    // Measured after the declaration is added, so its work files are not counted and the
    // difference belongs to booGenerarFichero alone.
    const double antes = Escritos();
    ASSERT_GE(antes, 0);
    EXPECT_FALSE(x.booGenerarFichero(dir + "/G.917", Datos({}), false));
    const double escritos = Escritos() - antes;
    EXPECT_EQ(x.strCodigoError, "E2");
    EXPECT_FALSE(fs::exists(dir + "/G.917"));
    EXPECT_FALSE(fs::exists(dir + "/KTBNET.TXT"));
    // The document is some 8.9 MB; the archive's part before the limit is some 200 KB.
    EXPECT_LT(escritos, 2'000'000) << escritos;
}

// A declaration of many lines, some with accents and characters to escape, written in several
// blocks: Python's parser reads back every line of each declaration in its order; a character
// the code page lacks, late in such a declaration, leaves no document at all.
TEST_F(DocumentoXML, ADeclarationOfManyLinesComesBackWholeAndInOrder)
{
    std::vector<std::string> primera, segunda;
    for (int i = 0; i < 12'000; ++i) {
        // Every 97th line, the first included, carries accents and characters to escape, so they
        // turn up throughout the declaration.
        std::string l = "2" + std::to_string(i) + (i % 97 == 0 ? " ÑANDÚ & <HIJOS>" : " MULLER") + " ";
        // The start of a line is far shorter than 200 bytes, so the filling brings each to 250:
        // "21 MULLER " has 10 bytes and gets 240 letters B. The declaration is thus some 3 MB.
        primera.push_back(l + std::string(250 - l.size() % 200, static_cast<char>('A' + i % 26)));
    }
    for (int i = 0; i < 3; ++i) {
        segunda.push_back("2SEGUNDA " + std::to_string(i));
    }
    // Lays the lines out as the Python script prints them, so that the two texts can be compared
    // whole.
    const auto escribir = [&](const std::vector<std::string>& lineas) {
        std::string texto;
        for (const std::string& l : lineas) {
            texto += l + "\n";
        }
        return texto;
    };
    const std::string esperado = escribir(primera) + "--\n" + escribir(segunda) + "--\n";
    // The two declarations into the archive given, under a limit none of them reaches.
    const auto generar = [&](const std::string& archivo) {
        balizas::clsGestor_XML x;
        x.strKTBNET = dir + "/KTBNET.TXT";
        x.lngMaxTamaño = 50'000'000;
        x.booDesarrollo = true;
        EXPECT_TRUE(x.booCargarFormato(std::string(KV_DATOS_DIR) + "/_PRN/F_XML.TXT"));
        x.AddDeclaracion(Datos({}), primera, false);
        x.AddDeclaracion(Datos({}), segunda, false);
        return x.booGenerarFichero(archivo, Datos({}), false);
    };
    ASSERT_TRUE(generar(dir + "/M.917"));
    const std::string programa = dir + "/lineas.py";
    // The script also asserts that ORDEN runs from 1 without gaps in each REG; a failed assertion
    // shows as a status other than 0.
    std::ofstream(programa)
        << "import sys, xml.etree.ElementTree as ET\n"
           "r = ET.fromstring(open(sys.argv[1], 'rb').read().decode('cp1252'))\n"
           "for reg in r.find('DATOS').findall('REG'):\n"
           "    subs = reg.findall('SUBREG')\n"
           "    assert [s.get('ORDEN') for s in subs] == [str(i + 1) for i in range(len(subs))]\n"
           "    for s in subs:\n"
           "        sys.stdout.buffer.write((s.text + '\\n').encode('utf-8'))\n"
           "    sys.stdout.buffer.write(b'--\\n')\n";
    const Salida s = Ejecutar("/usr/bin/python3 '" + programa + "' '" + dir + "/KTBNET.TXT'");
    ASSERT_EQ(s.estado, 0) << s.texto.substr(0, 2000);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts of some 3 MB; the
    // sizes are shown instead.
    EXPECT_TRUE(s.texto == esperado) << s.texto.size() << " bytes read back, " << esperado.size() << " given";

    // The first run's copy is removed, so that its absence at the end speaks for the second run.
    fs::remove(dir + "/KTBNET.TXT");
    primera[11'000] += " \u4e2d";
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(generar(dir + "/N.917"));
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    EXPECT_EQ(plataforma::Grabador().Avisos().front().titulo, "Escribir linea");
    EXPECT_FALSE(fs::exists(dir + "/N.917"));
    EXPECT_FALSE(fs::exists(dir + "/KTBNET.TXT"));
}

TEST_F(DocumentoXML, NumberingStartsAtZeroForAPresenterBlock)
{
    balizas::clsGestor_XML x;
    x.strKTBNET = dir + "/KTBNET.TXT";
    ASSERT_TRUE(x.booCargarFormato(std::string(KV_DATOS_DIR) + "/_PRN/F_XML.TXT"));
    x.booDesarrollo = true;
    for (int i = 0; i < 3; ++i) {
        x.AddDeclaracion(Datos({}), {"L"}, true);
    }
    ASSERT_TRUE(x.booGenerarFichero(dir + "/C.917", Datos({}), true));
    const std::string doc = Leer(dir + "/KTBNET.TXT");
    // Three blocks are added but NUMERO is 2: the presenter's takes number 0 and is not counted,
    // and the last is 2, not 3.
    EXPECT_NE(doc.find("<RD NUMERO='2'>"), std::string::npos);
    EXPECT_NE(doc.find("<DECLAR NAME='0'>"), std::string::npos);
    EXPECT_NE(doc.find("<REG NAME='2'>"), std::string::npos);
    EXPECT_EQ(doc.find("<REG NAME='3'>"), std::string::npos);
}

// The format definition's syntax.
class FormatoXML : public DocumentoXML
{
  protected:
    // Writes the lines in the ANSI code page with two-byte line ends, and closes the file before
    // loading so that nothing is left in the stream's buffer.
    bool Cargar(const std::vector<std::string>& lineas)
    {
        std::ofstream f(dir + "/F_XML.TXT", std::ios::binary);
        for (const auto& l : lineas) {
            f << plataforma::Utf8AAnsi(l, '?') << "\r\n";
        }
        f.close();
        return x.booCargarFormato(dir + "/F_XML.TXT");
    }
    balizas::clsGestor_XML x;
};

TEST_F(FormatoXML, ColumnsAreTrimmedCountedAndFlagged)
{
    // The leading digits of "12ab" count as 12 and "x" as 0. " s " is trimmed and taken without
    // case as a yes, while "SI" does not set booImprimible. The last line stops after its name,
    // and its length becomes 0.
    ASSERT_TRUE(Cargar({"rc|A|12ab|||| s |SI", "rc|B\t|x||||X|1|TXT|7|", "rc|C"}));
    const auto* rc = x.Seccion("RC");
    ASSERT_NE(rc, nullptr);
    // Fatal, because the checks below index three elements.
    ASSERT_EQ(rc->size(), 3u);
    EXPECT_EQ((*rc)[0].strNombre, "A");
    EXPECT_EQ((*rc)[0].lngContador, 12);
    EXPECT_TRUE((*rc)[0].booTratable);
    EXPECT_FALSE((*rc)[0].booImprimible);
    EXPECT_EQ((*rc)[1].strNombre, "B");
    EXPECT_EQ((*rc)[1].lngContador, 0);
    EXPECT_FALSE((*rc)[1].booTratable);
    EXPECT_EQ((*rc)[1].lngLongitud, 7);
    EXPECT_EQ((*rc)[2].lngLongitud, 0);
}

TEST_F(FormatoXML, ASectionInTwoRunsFailsTheLoad)
{
    // The lines of a section must stand together: RC returning after R0 makes the load fail with a
    // message.
    EXPECT_FALSE(Cargar({"RC|A", "R0|B", "RC|C"}));
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    EXPECT_EQ(plataforma::Grabador().Avisos().back().titulo, "Cargar formatos");
}

TEST_F(FormatoXML, NamesDifferingOnlyInCaseAreOneSection)
{
    // The lines are adjacent, yet the change of case starts a new run whose upper-cased key is
    // already taken.
    EXPECT_FALSE(Cargar({"RC|A", "rc|B"}));
}

TEST_F(FormatoXML, AnUnnamedGroupBetweenSectionsIsDropped)
{
    // Neither the empty line nor "|X" names a section; they do not fail the load, and X is added
    // to neither neighbour.
    EXPECT_TRUE(Cargar({"RC|A", "", "|X", "R0|B"}));
    EXPECT_EQ(x.Seccion("RC")->size(), 1u);
    EXPECT_EQ(x.Seccion("R0")->size(), 1u);
}

TEST_F(FormatoXML, AMissingFileFails)
{
    EXPECT_FALSE(x.booCargarFormato(dir + "/no_existe.TXT"));
}

} // namespace
