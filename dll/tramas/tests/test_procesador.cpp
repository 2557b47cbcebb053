// The record processor over a definition-file fixture: loading, build-then-split round
// trips for every type and a table, identification, verification, the refusals that keep
// a wrong value or a wrong definition out of a file, editing, saving and listings.
#include "Ayuda.h"

#include "dll/tramas/ModFunction.h"
#include "dll/tramas/clsProcesadorFicheros.h"

#include "plataforma/Currency.h"

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Grabador;
using plataforma::NuevaColeccion;
using tramas::clsProcesadorFicheros;

namespace
{
// Every test below starts from a fresh processor p with F_PRUEBA.TXT loaded. The numbers the tests
// expect (129 characters for format 1, 18 for format 2, field starts such as 22, 62 and 100) come
// from that definition file, so changing a length there moves expectations across the whole suite.
class TramasProcesador : public ConCarpeta
{
  protected:
    void SetUp() override
    {
        ConCarpeta::SetUp();
        // A fatal failure in SetUp makes the test body be skipped, so a fixture that does not load
        // is reported once here and not as a cascade of wrong positions.
        ASSERT_TRUE(p.booFormatos_Cargar(Datos("F_PRUEBA.TXT"))) << Avisos();
        // Messages are gathered in one shared recorder. Emptying it after the load means that what
        // a test finds there was raised by the test itself.
        Grabador().Limpiar();
    }

    // A full MAC for format 1 with the table rows under the table's name.
    static Coleccion Mac(const std::vector<std::string>& valores,
                         const std::vector<std::pair<std::string, std::string>>& filas)
    {
        // Values are keyed K_1, K_2 and so on by the field's counter, so the order in the vector
        // is the counter order. A shorter vector leaves the later counters out and those fields
        // take their defaults; that is how Mac({"A"}, {}) still gives a full record ending in FIN.
        Coleccion mac;
        for (size_t i = 0; i < valores.size(); ++i)
            mac.Add(valores[i], "K_" + std::to_string(i + 1));
        auto rows = NuevaColeccion();
        for (const auto& [clave, importe] : filas) {
            auto r = NuevaColeccion();
            r->Add(clave, "CLAVE");
            r->Add(importe, "IMPORTE");
            rows->Add(r);
        }
        // The table goes in even when it has no rows. An empty LINEAS is filled with default rows,
        // but a MAC without the key makes strMAC_FTO return an empty record, as a later test
        // checks.
        mac.Add(rows, "LINEAS");
        return mac;
    }

    clsProcesadorFicheros p;
};

// Reads an entry by key as text. Split fields come back with their padding and leading zeros, so
// comparisons made through this see the exact characters of the record.
std::string Valor(const Coleccion& c, const std::string& clave)
{
    return c.Item(std::string_view(clave)).CStr();
}
} // namespace

// Positions count from 1 and in characters. With a one-character type and a 20-character NOMBRE,
// NUMERO starts at 1 + 20 + 1 = 22. The table starts at 100 and its three rows of 1 + 8 characters
// take 27, which puts FIN at 127 and the end of the record at 129.
TEST_F(TramasProcesador, LoadingLaysOutFieldsAndTableRows)
{
    EXPECT_EQ(p.colFormatos().Count(), 2);
    EXPECT_EQ(p.strNombreFormato(1), "1");
    // An index past the last format gives an empty name and does not fail.
    EXPECT_EQ(p.strNombreFormato(3), "");
    // The raw pointer is a view on a format that p keeps; it is good while that format stays
    // loaded.
    const auto* f = p.colFormatos().Item(1L).Como<tramas::ClsFormato>().get();
    EXPECT_EQ(f->lnglongitud(), 129);
    EXPECT_EQ(f->Campo("NUMERO")->lngPosicionInicial(0), 22);
    EXPECT_EQ(f->Campo("FIN")->lngPosicionInicial(0), 127);
    EXPECT_EQ(p.lngLongitudCampo("1", "LINEAS", "IMPORTE"), 8);
    EXPECT_EQ(p.lngContadorCampo("1", "SALDO"), 3);
    EXPECT_EQ(p.lngNumFilasTabla("1", "LINEAS"), 3);
    EXPECT_EQ(f->Campo("NOMBRE")->strCampoDescripcion(), "Razón social");
}

TEST_F(TramasProcesador, EveryTypeSurvivesBuildThenSplit)
{
    // One data set holds the input values, the exact text expected for them in the record, and the
    // same pair for the table. The textos differ from the valores because splitting returns the
    // stored characters and not the original number.
    struct Juego {
        std::vector<std::string> valores; // counters 1 to 11
        std::vector<std::string> textos;  // what each field holds in the record
        std::vector<std::pair<std::string, std::string>> filas;
        std::vector<std::string> textosTabla; // CLAVE1, IMPORTE1, ... for the 3 rows
    };
    // The sets cover ordinary values, the largest ones that fit, and zeros. Amounts are stored in
    // hundredths without a point, so 1234.5 in BASE becomes 0000123450 and -0.01 in IMPORTE
    // becomes -0000001, while TIPOIVA keeps its point and three decimals: 12.5 becomes +0012.500.
    // The rows run from none to four against a table of three, so both the filling of missing rows
    // and the dropping of an extra one are seen.
    const Juego juegos[] = {
        {{"Ñandú Çedilla Ábaco", "42", "-7", "12.5", "1234.5", "-12.34", "12", "0", "9999", "-5", "5", "FIN"},
         {"Ñandú Çedilla Ábaco ", "00042", "-00007", "+0012.500", "0000123450", "-000001234", "*@+0012#",
          "*&+0000#", "*\\+9999#", "*@-005#", "*&+005#", "FIN"},
         {{"Á", "-0.01"}, {"b", "99999.99"}},
         {"Á", "-0000001", "b", "+9999999", " ", "+0000000"}},
        {{"", "99999", "-99999", "-9999.999", "99999999.99", "-9999999.99", "9999", "9999", "0", "-999",
          "+999", "FIN"},
         {std::string(20, ' '), "99999", "-99999", "-9999.999", "9999999999", "-999999999", "*@+9999#",
          "*&+9999#", "*\\+0000#", "*@-999#", "*&+999#", "FIN"},
         {},
         {" ", "+0000000", " ", "+0000000", " ", "+0000000"}},
        {{"ÑÇÁ", "0", "+0", "0", "0", "0", "0", "0", "0", "0", "0", "FIN"},
         {"ÑÇÁ" + std::string(17, ' '), "00000", "+00000", "+0000.000", "0000000000", "+000000000",
          "*@+0000#", "*&+0000#", "*\\+0000#", "*@+000#", "*&+000#", "FIN"},
         {{"x", "0"}, {"y", "1"}, {"z", "-99999.99"}, {"w", "5"}},
         {"x", "+0000000", "y", "+0000100", "z", "-9999999"}},
    };
    // In counter order, so nombres[i] is the field fed by K_(i+1). The type field has no place
    // here because the MAC does not supply it.
    const char* nombres[] = {"NOMBRE", "NUMERO", "SALDO", "TIPOIVA", "BASE", "CUOTA",
                             "NE",     "NNE",    "INE",   "NES",     "NNES", "FIN"};
    for (const Juego& j : juegos) {
        SCOPED_TRACE(j.valores[0]);
        Grabador().Limpiar();
        Coleccion mac = Mac(j.valores, j.filas);
        const std::string registro = p.strMAC_FTO("1", mac);
        // Len counts characters, not bytes. The record is UTF-8 and the accented names take two
        // bytes per letter, so registro.size() would be more than 129.
        ASSERT_EQ(plataforma::Len(registro), 129) << Avisos();
        EXPECT_EQ(plataforma::Left(registro, 1), "1");

        Coleccion partido;
        std::string formato;
        ASSERT_TRUE(p.booFTO_MAC(registro, partido, formato));
        EXPECT_EQ(formato, "1");
        // Two ways of reading must agree: the split by counter and the extraction by field name.
        // The extraction gets an empty format name, so the layout has to be found from the
        // record's own type field.
        for (size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(Valor(partido, "K_" + std::to_string(i + 1)), j.textos[i]) << nombres[i];
            EXPECT_EQ(p.strFTO_ExtraerCampo(registro, nombres[i], "", 0, ""), j.textos[i]) << nombres[i];
        }
        // The list of pairs names a table cell by its column followed by the row number, as in
        // CLAVE1 or IMPORTE1. Matching the start of the name picks the cells out in record order,
        // row by row.
        Coleccion pares;
        ASSERT_TRUE(p.booFTO_CamposValoresCOL(registro, pares, ""));
        std::vector<std::string> tabla;
        for (const auto& v : pares) {
            const auto& e = *v.Como<Coleccion>();
            const std::string campo = Valor(e, "CAMPO");
            if (campo.rfind("CLAVE", 0) == 0 || campo.rfind("IMPORTE", 0) == 0)
                tabla.push_back(Valor(e, "VALOR"));
        }
        EXPECT_EQ(tabla, j.textosTabla);
        // Only the empty mandatory name is reported, and it is still written as blanks.
        EXPECT_EQ(HayAviso("El campo NOMBREes obligatorio. No tiene valor", "Carga Maestro"),
                  j.valores[0].empty())
            << Avisos();
    }
}

// The last argument of curFTO_ExtraerCampo says whether the stored digits are taken as hundredths.
// BASE holds 0000123456, read as 1234.56 with true and as 123456 with false. TIPOIVA has its point
// in the record and is read by the decimal reader instead.
TEST_F(TramasProcesador, TypedReadersGiveBackTheNumbersThatWereWritten)
{
    Coleccion mac =
        Mac({"A", "31415", "-271", "-0.125", "1234.56", "-99.99", "7", "8", "9", "-10", "11", ""}, {});
    const std::string r = p.strMAC_FTO("1", mac);
    ASSERT_FALSE(r.empty()) << Avisos();
    EXPECT_EQ(p.lngFTO_ExtraerCampo(r, "NUMERO", "", 0), 31415);
    EXPECT_EQ(p.lngFTO_ExtraerCampo(r, "SALDO", "", 0), -271);
    EXPECT_EQ(p.curFTO_ExtraerCampoDecimal(r, "TIPOIVA", "", 0), *Currency::desdeTexto("-0.125"));
    EXPECT_EQ(p.curFTO_ExtraerCampo(r, "BASE", "", 0, true), *Currency::desdeTexto("1234.56"));
    EXPECT_EQ(p.curFTO_ExtraerCampo(r, "BASE", "", 0, false), *Currency::desdeTexto("123456"));
    EXPECT_EQ(p.curFTO_ExtraerCampo(r, "CUOTA", "", 0, true), *Currency::desdeTexto("-99.99"));
    // Checked before the next read, because asking for NOMBRE as a number is meant to raise a
    // message. That read gives 0, so a caller can tell a real zero from a text field by the
    // message and not by the result.
    EXPECT_TRUE(Grabador().Avisos().empty()) << Avisos();
    EXPECT_EQ(p.lngFTO_ExtraerCampo(r, "NOMBRE", "", 0), 0);
    EXPECT_TRUE(HayAviso("", "FTO_ExtraerCampo"));
}

TEST_F(TramasProcesador, AValueThatDoesNotFitFailsTheRecordAndTheFile)
{
    // Each value breaks the layout of the field with that counter. NUMERO has 5 digits, so 123456
    // is one too many; TIPOIVA has 4 whole digits and 3 decimals, so 12345.1 and 1.2345 both fail;
    // BASE has no place for a sign, and 123456789 in hundredths needs 11 digits where it has 10;
    // CUOTA gets a decimal comma; NES has 3 digits, so -1000 does not fit.
    const struct {
        long contador;
        const char* valor;
    } casos[] = {{2, "123456"}, {2, "12A"},       {3, "-1234567"}, {4, "12345.1"}, {4, "1.2345"},
                 {5, "-3"},     {5, "123456789"}, {6, "1,5"},      {7, "12345"},   {10, "-1000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        Grabador().Limpiar();
        Coleccion mac = Mac({"A", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", ""}, {});
        // The key must be freed before it is added again. The new entry lands at the end of the
        // collection, which does no harm since strMAC_FTO looks values up by key and not by
        // position.
        mac.Remove(std::string_view("K_" + std::to_string(c.contador)));
        mac.Add(std::string(c.valor), "K_" + std::to_string(c.contador));
        // A single bad value gives an empty record, never one with the value cut short. The
        // message quotes the value so that the user can find it.
        EXPECT_EQ(p.strMAC_FTO("1", mac), "");
        EXPECT_TRUE(HayAviso(std::string("'") + c.valor + "'", "Formatear Valor Fichero")) << Avisos();
    }
    // The file with the failed record is refused and the file already there is kept.
    const std::string fichero = Ruta("DATOS.TXT");
    Escribir(fichero, "anterior\r\n");
    Coleccion lineas;
    lineas.Add(p.strMAC_FTO("1", Mac({"A"}, {})));
    // An empty string is what a failed strMAC_FTO returns, so this stands for a caller that added
    // the result without looking at it. The file check is what stops it, and it names the line by
    // its number counted from 1.
    lineas.Add(std::string(""));
    Grabador().Limpiar();
    EXPECT_FALSE(p.booGenerarFichero(fichero, lineas));
    EXPECT_TRUE(HayAviso("Línea 2: el registro está vacío", "COL_FXT")) << Avisos();
    EXPECT_EQ(Leer(fichero), "anterior\r\n");
}

// booFTO_AsignarValor edits the record in place and leaves it untouched when it returns false. A
// written value has the same width as the field, so the total stays at 129 and no later field
// moves.
TEST_F(TramasProcesador, WritingAFieldRefusesAValueThatDoesNotFit)
{
    std::string r = p.strMAC_FTO("1", Mac({"A"}, {}));
    ASSERT_FALSE(r.empty());
    const std::string antes = r;
    EXPECT_FALSE(p.booFTO_AsignarValor(r, "123456", "NUMERO", "", 0, ""));
    EXPECT_EQ(r, antes);
    EXPECT_TRUE(p.booFTO_AsignarValor(r, "12", "NUMERO", "", 0, ""));
    EXPECT_EQ(plataforma::Mid(r, 22, 5), "00012");
    // Table rows count from 1. Row 2 starts at 100 + 9 = 109, and its IMPORTE takes -1.5 as
    // hundredths with a sign: -0000150.
    EXPECT_TRUE(p.booFTO_AsignarValor(r, "-1.5", "IMPORTE", "LINEAS", 2, "1"));
    EXPECT_EQ(p.strFTO_ExtraerCampo(r, "IMPORTE", "LINEAS", 2, "1"), "-0000150");
    EXPECT_EQ(plataforma::Len(r), 129);
}

// The lines are UTF-8 in memory and one byte per character on disk, so ÑÇÁ takes three bytes. CRLF
// goes between lines and not after the last one, which is why the file ends in fin.
TEST_F(TramasProcesador, FilesAreWrittenInWindows1252AndRefuseCharactersItLacks)
{
    const std::string fichero = Ruta("SALIDA.TXT");
    Coleccion lineas;
    lineas.Add(std::string("ÑÇÁ"));
    lineas.Add(std::string("fin"));
    ASSERT_TRUE(p.booCOL_FTX(fichero, lineas, true));
    EXPECT_EQ(Leer(fichero), "\xD1\xC7\xC1\r\nfin");
    // The euro sign exists in Windows-1252 and the omega does not, so the message must name the
    // omega alone. The earlier file content has to survive the refusal.
    lineas.Add(std::string("€ y Ω"));
    EXPECT_FALSE(p.booGenerarFichero(fichero, lineas));
    EXPECT_TRUE(HayAviso("'Ω'", "COL_FXT")) << Avisos();
    EXPECT_EQ(Leer(fichero), "\xD1\xC7\xC1\r\nfin");
    // Plain stretches, letters between them and a tab are each written in their place.
    Coleccion mezcla;
    mezcla.Add(std::string("a\tSoci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale 12"));
    ASSERT_TRUE(p.booCOL_FTX(fichero, mezcla, true));
    EXPECT_EQ(Leer(fichero), "a\tSoci\xE9t\xE9 G\xE9n\xE9rale 12");
}

// A line is appended in eight-byte steps over plain ASCII and with the accented Latin letters
// taken as their own bytes: each text must give what the whole text's conversion gives, and
// be refused exactly when that refuses it, wherever its characters fall against the steps.
TEST_F(TramasProcesador, EachLineIsWrittenAsTheWholeTextsConversion)
{
    // The pieces take in plain and control bytes, accented letters, the C2 80 to C2 9F range,
    // characters such as the euro whose Windows-1252 byte is not their code point, one the code
    // page lacks, and broken UTF-8: lead bytes with nothing after them, a stray continuation byte
    // and a lead followed by another lead.
    const std::vector<std::string> piezas = {"a",
                                             "0123456789abcdef",
                                             "\t",
                                             "\r",
                                             "\x01",
                                             "\x0D\x0E",
                                             "\x7F",
                                             "\xC3\xA9",
                                             "\xC3\x91",
                                             "\xC2\xA0",
                                             "\xC2\xBF",
                                             "\xC3\xBF",
                                             "\xC2\x80",
                                             "\xC2\x9F",
                                             "\xE2\x82\xAC",
                                             "\xC5\x92",
                                             "\xCE\xA9",
                                             "\xC3",
                                             "\xC2",
                                             "\xE2\xC3\xA9",
                                             "\xA9",
                                             "\xC3\xC3\xA9",
                                             "\xF0\x9F\x98\x80"};
    std::vector<std::string> textos = {""};
    // Ten starting offsets are enough to put a piece at every place of an eight-byte step and
    // across the boundary into the next. What follows it is nothing, a short tail, an accented
    // letter with plain text longer than a step, or the piece again.
    for (size_t desde = 0; desde < 10; ++desde)
        for (const auto& pieza : piezas)
            for (const auto& luego :
                 {std::string(), std::string("fin"), std::string("\xC3\xA1xyz12345"), pieza})
                textos.push_back(std::string(desde, 'x') + pieza + luego);
    // Pieces side by side can change meaning: C3 followed by A9 is broken on either side of the t
    // but forms a valid é after the G. With 23 pieces this adds 529 texts to the 920 of the loop
    // above and the empty one.
    for (const auto& a : piezas)
        for (const auto& b : piezas)
            textos.push_back("Soci" + a + "t" + b + " G" + a + b + "rale 1234567");
    for (const auto& texto : textos) {
        // The whole-text conversion is the reference, so nothing here lists which characters are
        // accepted. The fast path only has to agree with it, in the result and in the refusal.
        const auto esperado = plataforma::Utf8AAnsi(texto);
        // The buffer starts with text in it to show that the line is appended, and that a refused
        // line leaves no partial bytes behind what was there.
        std::string bytes = "previo", motivo;
        const bool escrito = p.booAnadirLinea("F.TXT", 1, texto, false, false, bytes, motivo);
        EXPECT_EQ(escrito, esperado.has_value()) << ::testing::PrintToString(texto);
        if (esperado && escrito) {
            EXPECT_EQ(bytes, "previo" + *esperado) << ::testing::PrintToString(texto);
        }
        if (!escrito) {
            EXPECT_EQ(bytes, "previo") << ::testing::PrintToString(texto);
        }
    }
}

// The format name is trimmed before it is looked up, so " 2 " works. The record is the type 2,
// CODIGO padded to 5 characters, and -5 as hundredths in 12 characters with its sign: 1 + 5 + 12 =
// 18.
TEST_F(TramasProcesador, RecordsAreIdentifiedByTheirTypeFieldsAndVerified)
{
    Coleccion mac2;
    mac2.Add(std::string("ab"), "K_1");
    mac2.Add(std::string("-5"), "K_2");
    const std::string r2 = p.strMAC_FTO(" 2 ", mac2);
    ASSERT_EQ(r2, "2ab   -00000000500");
    Coleccion errores;
    std::string formato;
    EXPECT_TRUE(p.booFTO_Validar_Extendida(r2, errores, formato));
    EXPECT_EQ(formato, "2");
    // No format has a type field of 9, so the name from the previous call must be cleared. A
    // caller that ignored the result would otherwise go on with format 2.
    EXPECT_FALSE(p.booFTO_Validar_Extendida("9xxx", errores, formato));
    EXPECT_EQ(formato, "");
    ASSERT_EQ(errores.Count(), 1);
    EXPECT_EQ(errores.Item(1L).CStr(), "El registro no pertenece a ninguno de los formatos posibles.");

    // A record cut short or with letters in a number field gets each field's error.
    std::string r1 = p.strMAC_FTO("1", Mac({"A"}, {}));
    // Index 21 is position 22, the start of NUMERO. Byte and character offsets agree here because
    // the name is plain ASCII; with an accented name this replace would hit the wrong characters.
    r1.replace(21, 5, "12A45");
    errores.Clear();
    // Cutting at 60 leaves CUOTA, at 52 to 61, one character short and NE, which starts at 62,
    // with nothing. The letter in NUMERO and the missing NE prefix must both be listed, so
    // checking goes on after the first error. The number closing each text is the field's start.
    EXPECT_FALSE(p.booFTO_Validar(r1.substr(0, 60), errores));
    std::vector<std::string> textos;
    for (const auto& v : errores)
        textos.push_back(v.CStr());
    EXPECT_NE(
        std::find(textos.begin(), textos.end(), "Contenido Alfanumerico en un Campo numérico NUMERO 22"),
        textos.end());
    EXPECT_NE(std::find(textos.begin(), textos.end(), "El prefijo de campo no es correcto NE 62"),
              textos.end());
}

// Here the caller names the format. A name that is not loaded raises a message and also adds an
// error to the list, read from its last position because collections count from 1.
TEST_F(TramasProcesador, MandatoryAndTableErrorsNameTheRowStart)
{
    const std::string r = p.strMAC_FTO("1", Mac({"A"}, {}));
    Coleccion errores;
    EXPECT_TRUE(p.booFTO_VerificarRegistro(r, errores, "1"));
    EXPECT_FALSE(p.booFTO_VerificarRegistro(r, errores, "NOESTA"));
    EXPECT_TRUE(HayAviso("", "FTO_VerificarRegistro"));
    EXPECT_EQ(errores.Item(errores.Count()).CStr(),
              "El registro no pertenece a ninguno de los formatos posibles.");
}

// The same record is split into three shapes: by object and property, as a map, and as a list in
// record order. The padding stays in the values in the object shape: NOMBRE keeps its 18 blanks
// after the two letters.
TEST_F(TramasProcesador, SplittingGivesEachShape)
{
    const std::string r = p.strMAC_FTO("1", Mac({"Ñu", "5"}, {{"a", "1"}}));
    Coleccion mao;
    std::string formato;
    ASSERT_TRUE(p.booFTO_MAO(r, mao, formato));
    const auto& decl = *mao.Item(std::string_view("DECLARANTE")).Como<Coleccion>();
    EXPECT_EQ(Valor(decl, "NUMERO"), "00005");
    EXPECT_EQ(Valor(decl, "NOMBRE"), "Ñu" + std::string(18, ' '));
    Coleccion map;
    ASSERT_TRUE(p.booFTO_MAP(r, map));
    EXPECT_EQ(map.Count(), 12);
    Coleccion col;
    ASSERT_TRUE(p.booFTO_COL(r, col));
    // There are 13 single fields and three table rows. Items 1 to 12 run from the type to NNES,
    // items 13 to 15 are the rows, each a collection of its own, and FIN comes last at 16.
    EXPECT_EQ(col.Count(), 13 + 3);
    EXPECT_EQ(col.Item(13L).Como<Coleccion>()->Item(1L).CStr(), "a");
    EXPECT_EQ(col.Item(16L).CStr(), "FIN");
}

// Both failures give an empty record, told apart by their messages. The unknown name is shown in
// capitals because names are normalised before the search.
TEST_F(TramasProcesador, BuildingWithoutDataOrWithAnUnknownFormatGivesAnEmptyRecord)
{
    Coleccion vacio;
    EXPECT_EQ(p.strMAC_FTO("1", vacio), "");
    EXPECT_TRUE(HayAviso("Intenta generar un registro del tipo '1' sin datos.", "Generar Registro"));
    Coleccion mac = Mac({"A"}, {});
    EXPECT_EQ(p.strMAC_FTO("nada", mac), "");
    EXPECT_TRUE(HayAviso("No se encuentra el formato 'NADA'.", "Generar registro"));
    // strCOL_FTO takes values by position, so the type has to be supplied first, unlike with a
    // MAC. The third value is missing and IMPORTE falls back to a signed zero.
    Coleccion col;
    col.Add(std::string("2"));
    col.Add(std::string("X"));
    EXPECT_EQ(p.strCOL_FTO("2", col), "2X    +00000000000");
}

TEST_F(TramasProcesador, FieldLinesLoadAsTheirColumnsReadAndFaultsAreReportedOnTheirWay)
{
    // Between a field UNO (3) and a field TRES (3): what the middle line makes of the format.
    const struct {
        const char* linea;
        long longitud;     // record length of the format
        long tres;         // start of TRES, 0 when it went into a table
        const char* aviso; // text of the box shown while loading, "" for none
        const char* titulo;
    } casos[] = {
        {"A | 2 | B | TXT | 9a", 6, 4, "", ""},
        {"A | 2 | B | XYZ | 3", 9, 7, "", ""},
        {"A | 2 | B", 6, 4, "", ""},
        {"A | 2 | B | TXT", 6, 4, "", ""},
        {"A | 2x | B | NUM | 3", 9, 7, "", ""},
        {"A | 2 | B | NUM | 3 | 12A", 9, 7, "", ""},
        {"A | 2 | B | NUM+- | 1", 7, 5, "", ""},
        {"A | 2 | UNO | TXT | 9", 6, 4, "Esta clave ya está asociada", "Agregar Campo"},
        {"A | TAB | T | x | 1", 3, 0, "", ""},
        {"A | TAB | T | 2x | 1", 3, 0, "", ""},
        {"A | TAB | T | 3 | 1x", 12, 0, "", ""},
        {"A | TAB | T | 99999999999 | 1", 3, 0, "Desbordamiento", "Asignar Propiedades"},
        {"A | 2 | B | TXT | 40000", 6, 4, "Desbordamiento", "Asignar Propiedades"},
        {"A | 2 | B | TXT | -3", 6, 4, "", "Asignar Propiedades"},
        {"A | 99999999999 | B | TXT | 4", 10, 8, "Desbordamiento", "Asignar Propiedades"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        Grabador().Limpiar();
        const std::string f = Ruta("DEF.TXT");
        EscribirDefinicion(f, {"A | 1 | UNO | TXT | 3", c.linea, "A | 3 | TRES | TXT | 3"});
        clsProcesadorFicheros q;
        ASSERT_TRUE(q.booFormatos_Cargar(f)) << Avisos();
        const auto* a = q.colFormatos().Item(1L).Como<tramas::ClsFormato>().get();
        EXPECT_EQ(a->lnglongitud(), c.longitud);
        // Campo finds top-level fields and gives null for one that went into a table, which the
        // cases write as 0.
        EXPECT_EQ(a->Campo("TRES") ? a->Campo("TRES")->lngPosicionInicial(0) : 0, c.tres);
        if (*c.titulo)
            EXPECT_TRUE(HayAviso(c.aviso, c.titulo)) << Avisos();
        else
            EXPECT_EQ(Avisos(), "");
        // Even a definition loaded with faults can be saved again; the messages do not block it.
        EXPECT_TRUE(q.booFicheroFor_GuardarCambios()) << Avisos();
    }
}

// The unknown type is handled as text, padded on the right to its 3 characters, and the field
// after it keeps its place. The message is raised when the record is built, since the load
// succeeds.
TEST_F(TramasProcesador, AFieldOfAnUnknownTypeIsWrittenAsTextWithAMessage)
{
    const std::string f = Ruta("DEF.TXT");
    EscribirDefinicion(f, {"A | 1 | UNO | XYZ | 3", "A | 2 | DOS | NUM | 2"});
    clsProcesadorFicheros q;
    ASSERT_TRUE(q.booFormatos_Cargar(f)) << Avisos();
    Coleccion mac;
    mac.Add(std::string("Ñb"), "K_1");
    mac.Add(std::string("7"), "K_2");
    EXPECT_EQ(q.strMAC_FTO("A", mac), "Ñb 07");
    EXPECT_TRUE(HayAviso("Tipo de campo desconocido 'XYZ'")) << Avisos();
}

TEST_F(TramasProcesador, TablesMustGetTheFieldsTheyAnnounce)
{
    // The first three cases leave a table waiting for fields when the file ends, when another
    // format begins and when another table begins. In the fourth, format A returns after B: the
    // lines of a format must be together, because a return to it is taken as a second format of
    // the same name. A load that meets one of these fails as a whole.
    const struct {
        std::vector<std::string> lineas;
        const char* mensaje;
        const char* titulo;
    } casos[] = {
        {{"A | TAB | T | 2 | 2", "A | 1 | X | TXT | 1"},
         "La tablaTno ha sido cargado correctamente",
         "Procesador Ficheros"},
        {{"A | TAB | T | 2 | 2", "A | 1 | X | TXT | 1", "B | 1 | Y | TXT | 1"},
         "La tablaTno ha sido cargado correctamente",
         "Preocesador Ficheros"},
        {{"A | TAB | T | 2 | 3", "A | 1 | X | TXT | 1", "A | TAB | U | 1 | 1", "A | 2 | Y | TXT | 1"},
         "La tablaTno ha sido cargado correctamente",
         "Procesador Ficheros"},
        {{"A | 1 | X | TXT | 1", "B | 1 | Y | TXT | 1", "A | 2 | Z | TXT | 1"},
         "Ya hay un formato con el mismo código",
         "Error del Formato"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        Grabador().Limpiar();
        const std::string f = Ruta("T.TXT");
        std::string s;
        for (const auto& l : c.lineas)
            s += l + "\r\n";
        Escribir(f, s);
        clsProcesadorFicheros q;
        EXPECT_FALSE(q.booFormatos_Cargar(f));
        EXPECT_TRUE(HayAviso(c.mensaje, c.titulo)) << Avisos();
    }
    // A table that expects no fields refuses the next field line, which is lost, and closes.
    Grabador().Limpiar();
    const std::string t = Ruta("T.TXT");
    EscribirDefinicion(t, {"A | TAB | T | 2 | 0", "A | 1 | X | TXT | 1", "A | 2 | Y | TXT | 1"});
    clsProcesadorFicheros cero;
    ASSERT_TRUE(cero.booFormatos_Cargar(t)) << Avisos();
    EXPECT_TRUE(HayAviso("La tabla 'T' ya tiene los campos que necesita.", "Gestor Ficheros")) << Avisos();
    const auto* a = cero.colFormatos().Item(1L).Como<tramas::ClsFormato>().get();
    // The two entries are the table T and the field Y. A table without columns has no width, so Y
    // starts at position 1.
    EXPECT_EQ(a->colCampos().Count(), 2);
    EXPECT_EQ(a->Campo("X"), nullptr);
    EXPECT_EQ(a->Campo("Y")->lngPosicionInicial(0), 1);

    clsProcesadorFicheros q;
    EXPECT_FALSE(q.booFormatos_Cargar(Ruta("NOEXISTE.TXT")));
    EXPECT_TRUE(HayAviso("", "Carga Formatos"));
    // After a failed load the collection of formats is empty but can still be asked for its count.
    EXPECT_EQ(q.colFormatos().Count(), 0);
}

// A line whose first column is empty is a comment, and blank lines are skipped. Names are trimmed
// and compared without case, so the lines for a and A belong to one format. NE+ adds 4 characters
// to its length (the two-character prefix, the sign and the closing mark), so X takes 9 and Y
// starts at 10. Columns past the last known one are ignored.
TEST_F(TramasProcesador, CommentsBlankLinesAndCaseOfFormatNamesAreHandled)
{
    const std::string f = Ruta("C.TXT");
    Escribir(f, "| comentario libre\r\n   \r\na | 1 | X | NE+ | 5\r\nA  | 2 | Y | TXT | 3 | | | | | | | | | "
                "| extra\r\n");
    clsProcesadorFicheros q;
    ASSERT_TRUE(q.booFormatos_Cargar(f)) << Avisos();
    ASSERT_EQ(q.colFormatos().Count(), 1);
    const auto* a = q.colFormatos().Item(std::string_view("a")).Como<tramas::ClsFormato>().get();
    EXPECT_EQ(a->Campo("Y")->lngPosicionInicial(0), 10);
    EXPECT_EQ(a->lnglongitud(), 12);
    // Loading trims the name, but looking one up in the collection does not.
    EXPECT_EQ(q.colFormatos().Buscar(" A"), nullptr);
}

TEST_F(TramasProcesador, AnEditMovesTheFieldsAfterIt)
{
    // Fetched once and read again after each edit, so the test also relies on edits changing this
    // same object in place. Replacing the format with a new one would leave this pointer dangling.
    const auto* f = p.colFormatos().Item(1L).Como<tramas::ClsFormato>().get();
    // The field's attributes travel as one collection keyed by column. NOMBRE grows from 20 to 25
    // characters, so NUMERO moves from 22 to 27 and the record from 129 to 134.
    Coleccion d;
    d.Add(std::string("1"), "FOR_NOM");
    d.Add(std::string("1"), "CPO_CON");
    d.Add(std::string("NOMBRE"), "CPO_NOM");
    d.Add(std::string("TXT"), "CPO_TIP");
    d.Add(std::string("25"), "CPO_LON");
    d.Add(std::string(""), "CPO_CIE");
    d.Add(std::string(""), "CPO_DEF");
    d.Add(std::string("Razón social"), "CPO_DES");
    d.Add(std::string("S"), "CPO_OBL");
    d.Add(std::string("DECLARANTE"), "CPO_OBJ");
    d.Add(std::string("NOMBRE"), "CPO_PRO");
    d.Add(std::string(""), "CPO_VIS");
    Coleccion errores;
    ASSERT_TRUE(p.booValidarCampo(d, errores, "NOMBRE"));
    ASSERT_TRUE(p.booABM_Campo("1", "NOMBRE", d, false));
    EXPECT_EQ(f->Campo("NUMERO")->lngPosicionInicial(0), 27);
    EXPECT_EQ(f->lnglongitud(), 134);
    const std::string r = p.strMAC_FTO("1", Mac({"Ñandú", "7"}, {}));
    ASSERT_EQ(plataforma::Len(r), 134);
    EXPECT_EQ(p.strFTO_ExtraerCampo(r, "NUMERO", "", 0, ""), "00007");

    // Renaming keeps the place; deleting and inserting a blank field move the rest again.
    d.Remove(std::string_view("CPO_NOM"));
    d.Add(std::string("RAZON"), "CPO_NOM");
    ASSERT_TRUE(p.booABM_Campo("1", "NOMBRE", d, false));
    EXPECT_EQ(f->colCampos().Clave(2), "RAZON");
    // The last argument chooses deletion. With the 25 characters gone, NUMERO comes straight after
    // the one-character type, at 2.
    ASSERT_TRUE(p.booABM_Campo("1", "RAZON", d, true));
    EXPECT_EQ(f->Campo("NUMERO")->lngPosicionInicial(0), 2);
    // A blank field is stored under an empty name, so there can be one at a time. Deleting by that
    // empty name works once; the second attempt finds nothing and raises the message.
    p.InsertarCampoVacio("1", "NUMERO");
    p.InsertarCampoVacio("1", "NUMERO");
    EXPECT_TRUE(HayAviso("No puede insertar dos Campos vacíos a la vez", "Agregar Vacío"));
    EXPECT_TRUE(p.booABM_Campo("1", "", d, true));
    EXPECT_FALSE(p.booABM_Campo("1", "", d, true));
    EXPECT_TRUE(HayAviso("No existe ' CPO_KKK' en la Colección de Formato", "Error del Campo"));
}

// Equality is checked twice: attribute by attribute, and by building one record with both
// processors, which would expose a difference in layout that the lists did not show.
TEST_F(TramasProcesador, SavedFormatsLoadAgainWithTheSamePositions)
{
    const std::string f = Ruta("GUARDADO.TXT");
    ASSERT_TRUE(p.booFicheroFor_Guardar(f)) << Avisos();
    clsProcesadorFicheros q;
    ASSERT_TRUE(q.booFormatos_Cargar(f)) << Avisos();
    Coleccion a, b;
    p.ObtenerDatosFormato("1", a);
    q.ObtenerDatosFormato("1", b);
    ASSERT_EQ(a.Count(), b.Count());
    for (long i = 1; i <= a.Count(); ++i) {
        const auto& x = *a.Item(i).Como<Coleccion>();
        const auto& y = *b.Item(i).Como<Coleccion>();
        for (long k = 1; k <= 12; ++k) // everything but the viewer attributes, which the line lacks
            EXPECT_EQ(x.Item(k).CStr(), y.Item(k).CStr()) << i << "," << k;
    }
    const Coleccion mac = Mac({"ÑÇÁ", "1", "2"}, {{"q", "3"}});
    EXPECT_EQ(p.strMAC_FTO("1", mac), q.strMAC_FTO("1", mac));
    // Looks at the raw bytes: ó must be the single byte F3, because the definition file is written
    // in Windows-1252 like the data files.
    EXPECT_NE(Leer(f).find("Raz\xF3n social"), std::string::npos);
}

// New names are trimmed and put in capitals, so " nuevo " is found as NUEVO. Renaming a format to
// its own name in another case is refused as already existing. Removing DOS closes the gap, and
// NUEVO moves from third place to second.
TEST_F(TramasProcesador, FormatsAreAddedRenamedAndRemovedByName)
{
    EXPECT_TRUE(p.booAgregarFormato(" nuevo "));
    EXPECT_NE(p.colFormatos().Buscar("NUEVO"), nullptr);
    EXPECT_FALSE(p.booAgregarFormato("NUEVO"));
    EXPECT_TRUE(HayAviso("Ya hay un formato con el mismo código", "Error del Formato"));
    EXPECT_FALSE(p.booModificarFormato("NUEVO", "nuevo"));
    EXPECT_TRUE(HayAviso("El Formato nuevo definido existe", "Error del Formato"));
    EXPECT_TRUE(p.booModificarFormato("2", "DOS"));
    EXPECT_EQ(p.strNombreFormato(2), "DOS");
    EXPECT_TRUE(p.booBorrarFormato("DOS"));
    EXPECT_FALSE(p.booBorrarFormato("DOS"));
    Coleccion nombres;
    p.ColeccionFormato(nombres);
    ASSERT_EQ(nombres.Count(), 2);
    EXPECT_EQ(nombres.Item(2L).CStr(), "NUEVO");
    Coleccion tipos;
    p.ListaTiposDeCampo(tipos);
    EXPECT_EQ(tipos.Count(), 11);
    EXPECT_EQ(tipos.Item(10L).CStr(), "CENT+-");
}

TEST_F(TramasProcesador, TheReportListsEveryFieldAndTableRow)
{
    const std::string f = Ruta("INFORME.TXT");
    ASSERT_TRUE(p.booFormato_A_Fichero("2", f));
    const std::string texto = plataforma::AnsiAUtf8(Leer(f));
    const std::string raya(100, '-');
    // The columns are the order, start, end, length and counter, then type, default and name.
    // CODIGO reads 2, 2, 6, 5, 1: second field, positions 2 to 6, 5 characters, counter 1. TIPO
    // has no counter and leaves that column blank. Names are padded to 40 characters, hence 4 + 36
    // for TIPO.
    const std::string esperado =
        raya + "\r\n    Formato: 2\r\n" + raya + "\r\n" +
        "    1     1     1     1       NUM  2         TIPO" + std::string(36, ' ') + "\r\n" +
        "    2     2     6     5     1 TXT            CODIGO" + std::string(34, ' ') + "\r\n" +
        "    3     7    18    12     2 CENT+          IMPORTE" + std::string(33, ' ') +
        "\r\n\r\n    Formato: 2  tiene longitud de Registro 18\r\n";
    EXPECT_EQ(texto, esperado);
    Coleccion lineas;
    ASSERT_TRUE(p.booFormato_A_Fichero("1", f));
    const std::string uno = Leer(f);
    // Three heading lines, 13 single fields, 6 table cells (three rows of two columns) and the
    // blank line with the total length after it: 24 line ends.
    EXPECT_EQ(std::count(uno.begin(), uno.end(), '\n'), 3 + 13 + 6 + 2);
}

// The grid has no way to show a table, so it returns false with a message, yet the 13 entries are
// still in the list. A caller must go by the result and not by whether the list is empty.
TEST_F(TramasProcesador, TheGridRefusesTablesAndTheDataListNumbersRows)
{
    Coleccion lista;
    EXPECT_FALSE(p.booGridCampos_Formato("1", lista));
    EXPECT_TRUE(HayAviso("Esta intentando cargar una Tabla en un Grid Campos", "Carga de Campos"));
    EXPECT_EQ(lista.Count(), 13);
    Coleccion datos;
    p.ObtenerDatosFormato("1", datos);
    ASSERT_EQ(datos.Count(), 13 + 6);
    // The table's rows are numbered on from the fields before it and placed row by row.
    EXPECT_EQ(datos.Item(13L).Como<Coleccion>()->Item(2L).CLng(), 12);
    EXPECT_EQ(datos.Item(13L).Como<Coleccion>()->Item(3L).CLng(), 100);
    EXPECT_EQ(datos.Item(15L).Como<Coleccion>()->Item(3L).CLng(), 109);
    EXPECT_EQ(datos.Item(19L).Como<Coleccion>()->Item(8L).CStr(), "FIN");
    Coleccion tablas;
    EXPECT_TRUE(p.booFormat_Con_Sin_Tabla(tablas));
    EXPECT_EQ(tablas.Item(std::string_view("1")).Como<Coleccion>()->Item(std::string_view("TAB")).CStr(),
              "TAB");
    EXPECT_EQ(tablas.Item(std::string_view("2")).Como<Coleccion>()->Item(std::string_view("TAB")).CStr(), "");
}

// Three blocks of four lines, a three-line heading and the one field, put the format names at
// items 2, 6 and 10. The repeated DEC and the blank line add none.
TEST_F(TramasProcesador, DataFileReportFollowsTheOrderOfRecordKinds)
{
    const std::string f = Ruta("K.TXT");
    EscribirDefinicion(f, {"K | 1 | TIPO | TXT | 3"});
    clsProcesadorFicheros q;
    ASSERT_TRUE(q.booFormatos_Cargar(f));
    const std::string datos = Ruta("D.TXT");
    Escribir(datos, "INI\r\nDEC\r\nDEC\r\n\r\nFIR\r\n");
    Coleccion c;
    q.TratarFicheroDatos(datos, c);
    ASSERT_EQ(c.Count(), 12);
    EXPECT_EQ(c.Item(2L).CStr(), "    Formato: INI");
    EXPECT_EQ(c.Item(10L).CStr(), "    Formato: FIR");
    // The state goes in and out by reference and begins as one blank. A kind gives true when it
    // moves the sequence on and false when it repeats, and FIR returns the state to the blank,
    // ready for another file.
    std::string estado = " ";
    const std::pair<const char*, bool> pasos[] = {
        {"INI", true}, {"DEC", true}, {"DEC", false}, {"FIR", true}};
    for (const auto& [tipo, ok] : pasos)
        EXPECT_EQ(tramas::booSecuenciaRegistro(tipo, estado), ok) << tipo;
    EXPECT_EQ(estado, " ");
}

// Decimals are rounded and not cut: -1234.567 gives -1234,57. strAjustarTexto shortens a long text
// when its last argument is true and pads by characters, so ÑÇ gets two blanks. strAjustarNumero
// writes zero as blanks and keeps the leftmost digits of a number that is too wide.
TEST_F(TramasProcesador, SmallFormattersKeepTheirExactForms)
{
    EXPECT_EQ(p.strCUR_FIC(*Currency::desdeTexto("-1234.567"), 2, ",", true), "-1234,57");
    EXPECT_EQ(p.strCUR_FIC(*Currency::desdeTexto("1234.5"), 2, ",", false), "1234,50");
    EXPECT_EQ(p.strCUR_FIC(*Currency::desdeTexto("-0.5"), 2, ".", false), "-0.50");
    EXPECT_EQ(p.strLNG_FIC(-42), "-42");
    EXPECT_EQ(p.strBOO_FIC_X(false), " ");
    EXPECT_EQ(p.strBOO_FIC_SN(true), "S");
    std::string seis = "ABCDEF";
    EXPECT_EQ(tramas::strAjustarTexto(4, seis, false), "ABCDEF");
    EXPECT_EQ(tramas::strAjustarTexto(4, seis, true), "ABCD");
    std::string acentos = "ÑÇ";
    EXPECT_EQ(tramas::strAjustarTexto(4, acentos, true), "ÑÇ  ");
    EXPECT_EQ(tramas::strAjustarNumero(-5, 3), " -5");
    EXPECT_EQ(tramas::strAjustarNumero(0, 3), "   ");
    EXPECT_EQ(tramas::strAjustarNumero(123, 2), "12");
    Coleccion cols;
    // The last argument is a minimum number of columns, so A|B| is filled up to 4. With 0 there is
    // no filling. The same collection is used again and each successful split replaces its
    // content, so 3 is counted next and not 7.
    ASSERT_TRUE(p.booFSP_COL("A|B|", cols, "|", 4));
    ASSERT_EQ(cols.Count(), 4);
    EXPECT_EQ(cols.Item(2L).CStr(), "B");
    ASSERT_TRUE(p.booFSP_COL(" A | | C ", cols, "|", 0));
    EXPECT_EQ(cols.Count(), 3);
    // A tab inside a column is dropped, joining X and Y. A line of 40000 characters is refused
    // with a message.
    ASSERT_TRUE(p.booFSP_COL("X\tY|Ñ", cols, "|", 0));
    EXPECT_EQ(cols.Item(1L).CStr(), "XY");
    EXPECT_FALSE(p.booFSP_COL(std::string(40000, 'a'), cols, "|", 0));
    EXPECT_TRUE(HayAviso("", "FSP_COL"));
}

TEST_F(TramasProcesador, TextPastTheFormatsEndIsNoErrorOfTheRecord)
{
    // Built in a lambda called on the spot so that r can be const. K_2 is left out and IMPORTE
    // takes its default, which still gives the full 18 characters.
    const std::string r = p.strMAC_FTO("2", [] {
        Coleccion m;
        m.Add(std::string("ab"), "K_1");
        return m;
    }());
    ASSERT_EQ(plataforma::Len(r), 18);
    // Blanks, an accented letter and plain letters past position 18 must all pass without an error
    // being listed.
    for (const std::string& registro : {r, r + "   ", r + "Ñ", r + "XYZ"}) {
        Coleccion errores;
        EXPECT_TRUE(p.booFTO_Validar(registro, errores)) << registro;
        EXPECT_EQ(errores.Count(), 0) << registro;
    }
}

TEST_F(TramasProcesador, ADamagedDataFileStopsItsReportAtTheBadRecord)
{
    const std::string f = Ruta("K.TXT");
    EscribirDefinicion(f,
                       {"K | 1 | TIPO | TXT | 3 | | | Tipo | S", "K | 2 | NUM | NUM | 4 | | | Número | S"});
    clsProcesadorFicheros q;
    ASSERT_TRUE(q.booFormatos_Cargar(f)) << Avisos();
    const std::string datos = Ruta("D.TXT");
    // The third record holds its type but nothing for NUM, which is mandatory. The message for it
    // and the count of lines together show where the report ended; FIR0003 comes after the damaged
    // record.
    Escribir(datos, "INI0001\r\nDEC0002\r\nDEC\r\nFIR0003\r\n");
    Coleccion c;
    q.TratarFicheroDatos(datos, c);
    EXPECT_EQ(c.Count(), 8);
    EXPECT_TRUE(HayAviso("El campo NUMes obligatorio. No tiene valor", "Carga Maestro")) << Avisos();
}

// B has X as its default in the sixth column, used when the collection runs out of values or the
// object lacks the property. A value that is given, such as b, replaces it. The object case also
// raises a message, since a missing property may be a misspelled name.
TEST_F(TramasProcesador, RecordsAreBuiltByPositionAndByObject)
{
    const std::string f = Ruta("AB.TXT");
    EscribirDefinicion(f,
                       {"AB | 1 | A | TXT | 1 | | | | | O | PA", "AB | 2 | B | TXT | 1 | X | | | | O | PB"});
    clsProcesadorFicheros q;
    ASSERT_TRUE(q.booFormatos_Cargar(f));
    Coleccion col;
    col.Add(std::string("Ñ"));
    EXPECT_EQ(q.strCOL_FTO("AB", col), "ÑX");
    col.Add(std::string("b"));
    EXPECT_EQ(q.strCOL_FTO("AB", col), "Ñb");
    Coleccion mao;
    auto o = NuevaColeccion();
    o->Add(std::string("Ç"), "PA");
    mao.Add(o, "O");
    Grabador().Limpiar();
    EXPECT_EQ(q.strMAO_FTO("AB", mao), "ÇX");
    EXPECT_TRUE(HayAviso("No se encuentra la propiedad 'PB' en el objeto 'O'.", "Valor Fichero"));
    // The object collection is shared with mao and not copied into it, so PB added here is seen by
    // the next build.
    o->Add(std::string("Á"), "PB");
    EXPECT_EQ(q.strMAO_FTO("AB", mao), "ÇÁ");

    // The list-box view shows the object's heading once and consumes the values it lists.
    Coleccion partido, lineas;
    std::string formato;
    ASSERT_TRUE(q.booFTO_MAO("ÇÁ", partido, formato));
    ASSERT_TRUE(q.booLstbox_Maestro_For("AB", partido, lineas));
    ASSERT_EQ(lineas.Count(), 8);
    EXPECT_EQ(lineas.Item(5L).CStr(), "    Objeto: O");
    EXPECT_EQ(lineas.Item(7L).CStr(), "    Propiedad  PA Ç");
    EXPECT_EQ(lineas.Item(8L).CStr(), "    Propiedad  PB Á");
}

TEST_F(TramasProcesador, TableRowsBeyondTheTableAreLeftOutAndMissingOnesTakeDefaults)
{
    // Five rows against a table of three: the last two are left out without failing the record,
    // which keeps its 129 characters.
    Coleccion mac = Mac({"A"}, {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});
    std::string r = p.strMAC_FTO("1", mac);
    ASSERT_EQ(plataforma::Len(r), 129);
    EXPECT_EQ(p.strFTO_ExtraerCampo(r, "CLAVE", "LINEAS", 3, "1"), "3");
    // The row exists but lacks IMPORTE, so there is a message and the cell takes +0000000. This is
    // milder than a missing table, which makes the whole record empty in the last part.
    auto sinImporte = NuevaColeccion();
    auto fila = NuevaColeccion();
    fila->Add(std::string("q"), "CLAVE");
    sinImporte->Add(fila);
    mac.Remove(std::string_view("LINEAS"));
    mac.Add(sinImporte, "LINEAS");
    r = p.strMAC_FTO("1", mac);
    ASSERT_EQ(plataforma::Len(r), 129);
    EXPECT_TRUE(HayAviso("No se encuentra el Campo 'IMPORTE' en el objeto ''.", "Valor Fichero"));
    EXPECT_EQ(p.strFTO_ExtraerCampo(r, "IMPORTE", "LINEAS", 1, "1"), "+0000000");
    mac.Remove(std::string_view("LINEAS"));
    Grabador().Limpiar();
    EXPECT_EQ(p.strMAC_FTO("1", mac), "");
    EXPECT_TRUE(HayAviso("No se encuentra la Tabla 'LINEAS' en el objeto 'LINEAS'.", "Valor Fichero"));
}

TEST_F(TramasProcesador, SavingStopsAtAFieldThatFailsItsCheck)
{
    // booABM_Campo takes the length of 1 without complaint because booValidarCampo is not called
    // first. The check comes when saving: a signed number needs 2 characters, one for the sign and
    // one for a digit.
    Coleccion d;
    for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{{"CPO_CON", "3"},
                                                                                       {"CPO_NOM", "SALDO"},
                                                                                       {"CPO_TIP", "NUM+-"},
                                                                                       {"CPO_LON", "1"},
                                                                                       {"CPO_CIE", ""},
                                                                                       {"CPO_DEF", ""},
                                                                                       {"CPO_DES", ""},
                                                                                       {"CPO_OBL", "N"},
                                                                                       {"CPO_OBJ", ""},
                                                                                       {"CPO_PRO", ""},
                                                                                       {"CPO_VIS", ""}})
        d.Add(valor, clave);
    ASSERT_TRUE(p.booABM_Campo("1", "SALDO", d, false));
    const std::string f = Ruta("NO.TXT");
    EXPECT_FALSE(p.booFicheroFor_Guardar(f));
    EXPECT_TRUE(HayAviso("CPO_LON - La longitud del campo no puede ser inferior a 2", "Campo")) << Avisos();
    // The fields are checked before anything is written, so a refused save leaves no partial file
    // at the destination.
    EXPECT_FALSE(std::filesystem::exists(f));
    EXPECT_FALSE(p.booFicheroFor_Guardar(""));
    EXPECT_TRUE(HayAviso("No se pueden abrir el fichero ' ' nombre Vacío", "Guardar Cambios"));
}

TEST_F(TramasProcesador, SummariesAndSavingBackToTheLoadedFile)
{
    Coleccion resumen;
    resumen.Add(std::string("se vacía"));
    p.ResumenFormatos(resumen);
    EXPECT_EQ(resumen.Count(), 13 + 3);
    Coleccion lineas;
    p.colFormatos().Item(2L).Como<tramas::ClsFormato>()->ObtenerResumen(lineas);
    ASSERT_EQ(lineas.Count(), 3 + 3);
    // Three heading lines come first, so item 5 is the second field, CODIGO. The width is counted
    // in characters: 4 of margin and 99 of columns.
    EXPECT_EQ(plataforma::Len(lineas.Item(5L).CStr()), 4 + 99);
    EXPECT_EQ(plataforma::Left(lineas.Item(5L).CStr(), 26), "    1  CODIGO            T");

    // A copy of the fixture is loaded by name, changed and saved back over itself.
    const std::string copia = Ruta("COPIA.TXT");
    std::filesystem::copy_file(Datos("F_PRUEBA.TXT"), copia);
    clsProcesadorFicheros q;
    EXPECT_FALSE(q.booTratarFicheroFor(""));
    ASSERT_TRUE(q.booTratarFicheroFor(copia));
    ASSERT_TRUE(q.booModificarFormato("2", "OPERACION"));
    // This call takes no path: it writes to the file the formats were loaded from. A copy is used
    // so that the shared fixture is not changed for the other tests.
    ASSERT_TRUE(q.booFicheroFor_GuardarCambios());
    clsProcesadorFicheros r;
    ASSERT_TRUE(r.booFormatos_Cargar(copia)) << Avisos();
    EXPECT_EQ(r.strNombreFormato(2), "OPERACION");
    Coleccion errores;
    std::string formato;
    EXPECT_FALSE(r.booVerificarRegistro_Extendida("zz", errores, formato));
    Coleccion datos;
    EXPECT_FALSE(r.booDescomponerRegistroDatos("zz", datos));
}

// A MAC is keyed by counter, so A and B would both be K_4. The second one cannot be added, the
// split fails, and just the first value remains. The second round gets the collection left over
// from the first and must end the same way.
TEST_F(TramasProcesador, TwoFieldsWithOneCounterFailTheSplitIntoAMap)
{
    const std::string f = Ruta("DOBLE.TXT");
    EscribirDefinicion(f, {"D | 4 | A | TXT | 1", "D | 4 | B | TXT | 1"});
    clsProcesadorFicheros q;
    ASSERT_TRUE(q.booFormatos_Cargar(f));
    Coleccion mac;
    std::string formato;
    for (int vez = 0; vez < 2; ++vez) {
        Grabador().Limpiar();
        EXPECT_FALSE(q.booFTO_MAC("xy", mac, formato));
        EXPECT_TRUE(HayAviso("", "Carga Maestro"));
        EXPECT_EQ(mac.Count(), 1);
    }
}

// The counter has six digits and the table 1500 rows, so a column of fixed width that cut them
// would show when the file is loaded again. The length confirms it: 1 + 1500 * 2 = 3001.
TEST_F(TramasProcesador, SavingKeepsEveryDigitOfLargeCountersAndRowCounts)
{
    const std::string f = Ruta("GRANDE.TXT");
    EscribirDefinicion(f, {"G | 123456 | A | TXT | 1", "G | TAB | T | 1500 | 1", "G | - | X | NUM | 2"});
    clsProcesadorFicheros q;
    ASSERT_TRUE(q.booFormatos_Cargar(f)) << Avisos();
    const std::string g = Ruta("GRANDE2.TXT");
    ASSERT_TRUE(q.booFormatos_Guardar(g));
    clsProcesadorFicheros r;
    ASSERT_TRUE(r.booFormatos_Cargar(g)) << Avisos();
    EXPECT_EQ(r.lngContadorCampo("G", "A"), 123456);
    EXPECT_EQ(r.lngNumFilasTabla("G", "T"), 1500);
    EXPECT_EQ(r.colFormatos().Item(1L).Como<tramas::ClsFormato>()->lnglongitud(), 1 + 1500 * 2);
}

// A record is built before each change so that anything the processor remembers about the format
// is already in use. Renaming, deleting and loading another file must each make it forget: 1 stops
// being found, uno is found without regard to case, and after the reload the same name builds the
// new two-character layout.
TEST_F(TramasProcesador, AFormatRemovedOrReloadedIsNotBuiltFromAnyMore)
{
    const Coleccion mac = Mac({"A"}, {});
    ASSERT_EQ(plataforma::Len(p.strMAC_FTO("1", mac)), 129);
    ASSERT_TRUE(p.booModificarFormato("1", "UNO"));
    EXPECT_EQ(p.strMAC_FTO("1", mac), "");
    EXPECT_TRUE(HayAviso("No se encuentra el formato '1'.", "Generar registro"));
    EXPECT_EQ(plataforma::Len(p.strMAC_FTO("uno", mac)), 129);
    ASSERT_TRUE(p.booBorrarFormato("UNO"));
    EXPECT_EQ(p.strMAC_FTO("uno", mac), "");
    const std::string f = Ruta("OTRO.TXT");
    EscribirDefinicion(f, {"UNO | 1 | X | TXT | 2"});
    ASSERT_TRUE(p.booFormatos_Cargar(f));
    EXPECT_EQ(p.strMAC_FTO("uno", mac), "A ");
    // A failed load also drops the formats that were there, so building afterwards gives an empty
    // record instead of one from the previous definition.
    EXPECT_FALSE(p.booFormatos_Cargar(Ruta("NOESTA.TXT")));
    EXPECT_EQ(p.strMAC_FTO("uno", mac), "");
}
