// Field rules: how each type writes a value, what it refuses, how a stretch is checked,
// and how a definition row is read and validated.
#include "Ayuda.h"

#include "dll/tramas/ClsCampo.h"

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Grabador;

namespace
{
// One writing case. A refused value has an expected text too, because the writer then puts the
// type's default in the field so that the record keeps its width.
struct Caso {
    const char* tipo;
    // The declared length. Types with marks write more than this: a NE+ of 4 gives 8 characters.
    int longitud;
    const char* valor;
    const char* texto;
    bool aceptado;
};

class TramasCampos : public ::testing::Test
{
  protected:
    // The recorder is shared by all the tests, so boxes left by an earlier one could otherwise
    // satisfy HayAviso here.
    void SetUp() override { Grabador().Limpiar(); }
};
} // namespace

TEST_F(TramasCampos, EachTypeWritesItsValueToExactlyItsRealLength)
{
    // Text is trimmed, then cut or padded on the right; tabs and line breaks disappear. Numbers
    // are filled with zeros on the left, and leading zeros in the value do not count against the
    // length. A DEC3+- of 9 has a sign, four digits, the point and three decimals, so 12.5 becomes
    // +0012.500 while 12345.1 does not fit. CENT drops the point and keeps two decimals: 1234.5
    // becomes 00123450. A signed type spends one position on its sign, so 12345 does not fit a
    // NUM+- of 5.
    const Caso casos[] = {
        {"TXT", 6, "  Ab c  ", "Ab c  ", true},
        {"TXT", 6, "ABCDEFGH", "ABCDEF", true},
        {"TXT", 6, "", "      ", true},
        {"TXT", 4, "ÑÇÁé", "ÑÇÁé", true},
        {"TXT", 3, "ÑÇÁé", "ÑÇÁ", true},
        {"TXT", 6, "A\tB\r\n", "AB    ", true},
        {"NUM", 5, "42", "00042", true},
        {"NUM", 5, "00000000042", "00042", true},
        {"NUM", 5, "", "00000", true},
        {"NUM", 5, "99999", "99999", true},
        {"NUM", 5, "4.2", "00000", false},
        {"NUM", 5, "-3", "00000", false},
        {"NUM", 5, "123456", "00000", false},
        {"NUM+-", 5, "42", "+0042", true},
        {"NUM+-", 5, "-7", "-0007", true},
        {"NUM+-", 5, "", "+0000", true},
        {"NUM+-", 5, "-9999", "-9999", true},
        {"NUM+-", 5, "+", "+0000", false},
        {"NUM+-", 5, "12345", "+0000", false},
        {"NUM+-", 1, "0", "+", false},
        {"DEC3+-", 9, "12.5", "+0012.500", true},
        {"DEC3+-", 9, "-0.25", "-0000.250", true},
        {"DEC3+-", 9, "7", "+0007.000", true},
        {"DEC3+-", 9, "-9999.999", "-9999.999", true},
        {"DEC3+-", 9, "12345.1", "+0000.000", false},
        {"DEC3+-", 9, "1.2345", "+0000.000", false},
        {"DEC3+-", 9, "1 2", "+0000.000", false},
        {"CENT", 8, "1234.5", "00123450", true},
        {"CENT", 8, "0.07", "00000007", true},
        {"CENT", 8, "", "00000000", true},
        {"CENT", 8, "+5", "00000500", true},
        {"CENT", 8, "999999.99", "99999999", true},
        {"CENT", 8, "-3", "00000000", false},
        {"CENT", 8, " 12", "00000000", false},
        {"CENT", 8, "1000000", "00000000", false},
        {"CENT+-", 8, "-12.34", "-0001234", true},
        {"CENT+-", 8, "7", "+0000700", true},
        {"CENT+-", 8, "-99999.99", "-9999999", true},
        {"NE+", 4, "12", "*@+0012#", true},
        {"NNE+", 4, "12", "*&+0012#", true},
        {"INE+", 4, "12", "*\\+0012#", true},
        {"NE+-", 4, "-5", "*@-005#", true},
        {"NNE+-", 4, "5", "*&+005#", true},
        {"NE+", 4, "12345", "*@+0000#", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.longitud) + " '" + c.valor + "'");
        // Cleared for each case, or the box of a refused value would count against the next
        // accepted one.
        Grabador().Limpiar();
        const auto campo = Campo(c.tipo, c.longitud);
        std::string salida;
        EXPECT_EQ(campo->AnadirValor(salida, c.valor), c.aceptado);
        EXPECT_EQ(salida, c.texto);
        // Len counts characters, not bytes: ÑÇÁé fills a TXT of 4 although its UTF-8 text takes 8
        // bytes.
        EXPECT_EQ(plataforma::Len(salida), campo->lngLongRealCampo());
        // The box must appear for refused values and be absent for accepted ones, so both
        // directions are checked at once.
        EXPECT_EQ(HayAviso("Intenta asignar un valor", "Formatear Valor Fichero"), !c.aceptado) << Avisos();
    }
}

TEST_F(TramasCampos, EveryLengthOfValueAndFieldIsWrittenWhole)
{
    // The writer copies and fills short stretches a word at a time: each length of value and
    // of field, against the rule written out plainly.
    for (int longitud = 1; longitud <= 40; ++longitud) {
        const auto txt = Campo("TXT", longitud);
        const auto num = Campo("NUM", longitud);
        const auto ne = Campo("NE+", longitud);
        // Values run five characters past the longest field, so each field length meets the empty,
        // shorter, equal and longer value.
        for (size_t n = 0; n <= 45; ++n) {
            std::string valor;
            // The letters change from one position to the next, so a character copied to the wrong
            // place shows in the comparison.
            for (size_t i = 0; i < n; ++i)
                valor += static_cast<char>('A' + i % 26);
            // The surrounding spaces are trimmed before the cut and take no room: with length 3,
            // five letters give ABC, and with length 5, two letters give AB and three spaces.
            const size_t corte = std::min<size_t>(n, static_cast<size_t>(longitud));
            std::string texto;
            EXPECT_TRUE(txt->AnadirValor(texto, "  " + valor + " "));
            EXPECT_EQ(texto, valor.substr(0, corte) + std::string(static_cast<size_t>(longitud) - corte, ' '))
                << longitud << " " << n;

            const std::string cifras = std::string(n, '9');
            // Nines have no leading zeros to drop, so the digits fit exactly when their count
            // does. With length 4, two nines give 0099 and five are refused, leaving 0000. No
            // digits at all is accepted as zeros.
            const bool cabe = n <= static_cast<size_t>(longitud);
            const std::string esperado = cabe ? std::string(static_cast<size_t>(longitud) - n, '0') + cifras
                                              : std::string(longitud, '0');
            std::string numero, marcado;
            EXPECT_EQ(num->AnadirValor(numero, cifras), cabe) << longitud << " " << n;
            EXPECT_EQ(numero, esperado) << longitud << " " << n;
            EXPECT_EQ(ne->AnadirValor(marcado, cifras), cabe) << longitud << " " << n;
            // The numbered type must wrap the very digits NUM wrote, the default of a refused
            // value included.
            EXPECT_EQ(marcado, "*@+" + esperado + "#") << longitud << " " << n;
        }
    }
    // A control byte that is no line break is kept, and a letter beyond ASCII counts once.
    const auto txt = Campo("TXT", 4);
    std::string r;
    EXPECT_TRUE(txt->AnadirValor(r, "a\x01\tÑbcd"));
    EXPECT_EQ(r, "a\x01Ñb");
}

TEST_F(TramasCampos, RealLengthAndPositionsFollowTheTypeAndTheRow)
{
    auto ne = Campo("NE+", 5, "", false, 10);
    EXPECT_EQ(ne->lngLongRealCampo(), 9);
    EXPECT_EQ(ne->lngPosicionInicial(0), 10);
    // The end is exclusive: 9 characters from 10 occupy 10 to 18, and the answer is 19. Row 0 is
    // right for a field outside a table.
    EXPECT_EQ(ne->lngPosicionFinal(0), 19);

    tramas::ClsCampo enTabla;
    enTabla.AsignarPropiedades(Columnas({"-", "T", "NUM", "3"}), false);
    long pos = 20;
    // The last argument is the row width, so row 3 starts at 20 + 2 * 15 = 50. For a field of a
    // table, row 0 names no row and gives position 0 with a message.
    EXPECT_TRUE(enTabla.booAgregar_LngIni_Campos(true, pos, 15));
    EXPECT_EQ(enTabla.lngPosicionInicial(3), 50);
    EXPECT_EQ(enTabla.lngPosicionInicial(0), 0);
    EXPECT_TRUE(HayAviso("Debe especificar el número de la fila", "Posición Inicial"));

    long otra = 5;
    EXPECT_FALSE(enTabla.booAgregar_LngIni_Campos(true, otra, 0));
    // The position has already moved over the field's 3 characters when the zero row width is
    // refused, so a caller can't take it as unchanged after a failure.
    EXPECT_EQ(otra, 8);
    EXPECT_TRUE(HayAviso("La longitud de la fila no puede ser 0", "Establecer posiciones iniciales"));
}

TEST_F(TramasCampos, ADefinitionLineFillsTheFieldTrimmedAndUpperCased)
{
    tramas::ClsCampo c;
    // Before any definition line is read the type code is a single space, not an empty text.
    EXPECT_EQ(c.strTipoCampo(), " ");
    EXPECT_EQ(c.strTipoObjeto(), "CAMPO");
    c.AsignarPropiedades(Columnas({"12", " nif ", "txt", "9", " filler ", "n", "NIF del declarante", "S",
                                   "declarante", "nif", "oculto,"}),
                         false);
    EXPECT_EQ(c.lngContador(), 12);
    EXPECT_EQ(c.strNombreCampo(), "NIF");
    EXPECT_EQ(c.strTipoCampo(), "TXT");
    EXPECT_EQ(c.intLongCampo(), 9);
    EXPECT_EQ(c.strCampoCiego(), "FILLER");
    EXPECT_FALSE(c.booDefineTipo());
    EXPECT_EQ(c.strCampoDescripcion(), "NIF del declarante");
    EXPECT_TRUE(c.booObligatorio());
    EXPECT_EQ(c.strObjeto(), "DECLARANTE");
    EXPECT_EQ(c.strPropiedad(), "NIF");
    EXPECT_FALSE(c.booImportable());

    tramas::ClsCampo d;
    // Unusable columns fall back without stopping the rest: the counter TAB and the length 9a both
    // become 0. Unlike the leading digits a table accepts for its field count, a length must be a
    // number as a whole.
    d.AsignarPropiedades(Columnas({"TAB", "X", "NUM", "9a", "", "", "", "", "", "", "FILLER"}), false);
    EXPECT_EQ(d.lngContador(), 0);
    EXPECT_EQ(d.intLongCampo(), 0);
    EXPECT_TRUE(d.booImportable());
}

TEST_F(TramasCampos, ViewerAttributesSkipEmptyWordsAndIgnoreTextAfterTheLastComma)
{
    // A word counts only once a comma closes it. FILLER alone leaves the field importable and
    // "FILLER," does not; in "A,B" only A is closed. The empty word before the first comma of
    // ",OCULTO," does not end the reading.
    const struct {
        const char* visor;
        bool importable;
    } casos[] = {
        {"FILLER", true}, {"FILLER,", false}, {"A,OCULTO,", false}, {",OCULTO,", false}, {"A,B", true}};
    for (const auto& c : casos) {
        tramas::ClsCampo f;
        f.AsignarPropiedades(Columnas({"1", "X", "TXT", "1", "", "", "", "", "", "", c.visor}), false);
        EXPECT_EQ(f.booImportable(), c.importable) << c.visor;
    }
}

TEST_F(TramasCampos, VerificationReportsEveryFaultOfTheStretch)
{
    // The expected messages are compared letter by letter, including those where the field's name
    // follows without a space. An empty record passes for an optional NUM but not for an optional
    // NUM+-, which lacks its sign. For DEC3+-, +12.345 and +123.45 are equally long, yet only the
    // first has three decimals.
    const struct {
        const char* tipo;
        int longitud;
        bool obligatorio;
        const char* registro;
        std::vector<std::string> errores;
    } casos[] = {
        {"NE+", 4, false, "*@+0012#", {}},
        {"NE+", 4, false, "*@+00A2#", {"Contenido Alfanumerico en un Campo numérico CAMPO 1"}},
        {"NE+", 4, false, "X@+0012#", {"El prefijo de campo no es correcto CAMPO 1"}},
        {"NE+-", 4, false, "*@+005X", {"El sufijo de campo no es correcto CAMPO 1"}},
        {"NUM", 3, true, "", {"El campo CAMPOes obligatorio. No tiene valor."}},
        {"NUM", 3, false, "", {}},
        {"NUM+-", 3, false, "", {"Contenido Erroneo en un Campo numérico con signoCAMPO 1"}},
        {"DEC3+-", 7, false, "+12.345", {}},
        {"DEC3+-", 7, false, "+123.45", {"Contenido Erroneo en un Campo numérico con 3 decimalesCAMPO 1"}},
        {"TXT", 3, false, "ÑÇÁ", {}},
        {"CENT", 3, false, "ABC", {"Contenido Alfanumerico en un Campo numérico CAMPO 1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " '" + c.registro + "'");
        const auto f = Campo(c.tipo, c.longitud, "", c.obligatorio);
        Coleccion errores;
        EXPECT_EQ(f->booVerificarRegistro(c.registro, 0, errores), c.errores.empty());
        // An ASSERT, so that a wrong count stops the test before the loop below asks for items
        // that are not there.
        ASSERT_EQ(errores.Count(), static_cast<long>(c.errores.size()));
        for (size_t i = 0; i < c.errores.size(); ++i)
            EXPECT_EQ(errores.Item(static_cast<long>(i + 1)).CStr(), c.errores[i]);
    }
}

TEST_F(TramasCampos, AStretchTheCheckAcceptsIsWhatTheBuilderWritesOfItsValue)
{
    // Held as a string with its length, since a null byte inside a plain literal would end the
    // text there. This is also why the stretch in each case is a std::string.
    const std::string nul(1, '\0');
    const std::string alfa = "Contenido Alfanumerico en un Campo numérico CAMPO 1";
    const std::string signo = "Contenido Erroneo en un Campo numérico con signoCAMPO 1";
    const std::string dec3 = "Contenido Erroneo en un Campo numérico con 3 decimalesCAMPO 1";
    const struct {
        const char* tipo;
        int longitud;
        std::string tramo; // the field's whole text in the record
        std::string error; // empty: accepted
    } casos[] = {
        {"NUM", 5, "00042", ""},
        {"NUM", 5, "99999", ""},
        {"NUM", 5, "00000", ""},
        {"NUM", 5, "00%42", alfa},
        {"NUM", 5, "00" + nul + "42", alfa},
        {"NUM", 5, "004.2", alfa},
        {"NUM", 5, "0 042", alfa},
        {"NUM+-", 5, "+0042", ""},
        {"NUM+-", 5, "-9999", ""},
        {"NUM+-", 5, "+0000", ""},
        {"NUM+-", 5, "00042", signo},
        {"NUM+-", 5, "+%042", signo},
        {"NUM+-", 5, "+00" + nul + "2", signo},
        {"DEC3+-", 9, "+0012.500", ""},
        {"DEC3+-", 9, "-9999.999", ""},
        {"DEC3+-", 9, "+0012%500", dec3},
        {"DEC3+-", 9, "00012.500", dec3},
        {"CENT", 8, "00123450", ""},
        {"CENT", 8, "99999999", ""},
        {"CENT", 8, "00000000", ""},
        {"CENT", 8, "001234.5", alfa},
        {"CENT", 8, "0012%450", alfa},
        {"CENT", 8, "0012" + nul + "450", alfa},
        {"CENT", 8, " 0123450", alfa},
        {"CENT", 8, "+0123450", alfa},
        {"CENT", 8, "-0123450", alfa},
        {"CENT+-", 8, "-0001234", ""},
        {"CENT+-", 8, "+9999999", ""},
        {"CENT+-", 8, "+0000000", ""},
        {"CENT+-", 8, "00001234", signo},
        {"CENT+-", 8, "+01234.5", signo},
        {"CENT+-", 8, "+0%01234", signo},
        {"CENT+-", 8, "-" + nul + "001234", signo},
        {"CENT+-", 8, "+ 001234", signo},
        {"NE+", 4, "*@+0012#", ""},
        {"NE+", 4, "*@+00%2#", alfa},
        {"NE+-", 4, "*@-005#", ""},
        {"NE+-", 4, "*@0005#", signo},
        {"TXT", 3, "A%" + nul, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " '" + c.tramo + "'");
        Grabador().Limpiar();
        const auto f = Campo(c.tipo, c.longitud);
        Coleccion errores;
        EXPECT_EQ(f->booVerificarRegistro(c.tramo, 0, errores), c.error.empty());
        // Each refused stretch must give exactly one error, so one bad character is not reported
        // twice.
        ASSERT_EQ(errores.Count(), c.error.empty() ? 0 : 1);
        if (!c.error.empty()) {
            EXPECT_EQ(errores.Item(1).CStr(), c.error);
            // A refused stretch stands for no value, so there is nothing to build again.
            continue;
        }
        // What the stretch stands for, as the builder takes it: the digits without the type's
        // marks, cents with their point. Built again it is the same stretch.
        const tramas::TipoCampo& tipo = f->tipo();
        // Takes off the type's marks: "*@+0012#" loses three characters in front and one behind
        // and leaves 0012. For NE+- the prefix is only "*@", so "*@-005#" leaves -005 with the
        // sign the builder needs.
        std::string valor = c.tramo.substr(
            tipo.strPrefijo().size(), c.tramo.size() - tipo.strPrefijo().size() - tipo.strSufijo().size());
        if (tipo.formateo() == tramas::TipoCampo::Formateo::Cent ||
            tipo.formateo() == tramas::TipoCampo::Formateo::CentSigno)
            valor.insert(valor.size() - 2, ".");
        std::string escrito;
        EXPECT_TRUE(f->AnadirValor(escrito, valor)) << Avisos();
        EXPECT_EQ(escrito, c.tramo);
    }
}

TEST_F(TramasCampos, ARowIsValidatedWithTheMessagesOfItsFirstFault)
{
    // The cells are the counter, type, length and blind value of a row; a null key marks the row
    // that must be accepted. The counter takes tab in lower case, but the type code must match
    // exactly, so num is unknown. The minimum lengths follow from the format: a sign and one digit
    // make 2, and a sign, a digit, the point and three decimals make 6.
    const struct {
        const char *con, *tip, *lon, *cie;
        const char* clave;
        const char* mensaje;
    } casos[] = {
        {"tab", "NUM", "8", "", nullptr, nullptr},
        {"1 ", "NUM", "8", "", "CPO_CON", "Dato No Numérico, Ni Guión"},
        {"", "NUM", "8", "", "CPO_CON", "Falta Dato Obligatorio"},
        {"1", "num", "8", "", "CPO_TIP", "No se encuentra el tipo del campo 'num'"},
        {"1", "NUM+-", "1", "", "CPO_LON", "La longitud del campo no puede ser inferior a 2"},
        {"1", "DEC3+-", "5", "", "CPO_LON", "La longitud del campo no puede ser inferior a 6"},
        {"1", "TXT", "0", "", "CPO_LON", "La longitud de un campo no puede ser 0"},
        {"1", "TXT", "", "", "CPO_LON", "La longitud de un campo no puede ser 0"},
        {"1", "TXT", "9a", "", "CPO_LON", "Dato no Numérico"},
        {"1", "NUM", "3", "1234", "CPO_CIE",
         "La longitud del valor ciego no puede superar la longitud del campo"},
        {"1", "NUM", "3", "12A", "CPO_CIE", "Dato no Numérico"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.con) + "|" + c.tip + "|" + c.lon + "|" + c.cie);
        Coleccion fila, errores;
        // Unlike the positional columns a definition line gives, the row checked here carries a
        // key for each cell.
        fila.Add(std::string(c.con), "CPO_CON");
        fila.Add(std::string("FECHA"), "CPO_NOM");
        fila.Add(std::string(c.tip), "CPO_TIP");
        fila.Add(std::string(c.lon), "CPO_LON");
        fila.Add(std::string(c.cie), "CPO_CIE");
        fila.Add(std::string(), "CPO_DEF");
        fila.Add(std::string(), "CPO_PRO");
        fila.Add(std::string(), "CPO_OBJ");
        // Run on a field with nothing assigned, so the outcome comes from the row alone.
        const bool ok = tramas::ClsCampo().booValidarCampo(fila, errores);
        EXPECT_EQ(ok, c.clave == nullptr);
        if (c.clave) {
            // A single error is expected even for a row that might break further rules.
            ASSERT_EQ(errores.Count(), 1);
            const auto& e = *errores.Item(1L).Como<Coleccion>();
            // An error is itself a collection: CAMPO holds the key of the cell at issue and
            // MENSAJE the text to show.
            EXPECT_EQ(e.Item(std::string_view("CAMPO")).CStr(), c.clave);
            EXPECT_EQ(e.Item(std::string_view("MENSAJE")).CStr(), c.mensaje);
        }
    }
}

TEST_F(TramasCampos, TheDefinitionLineIsWrittenInAlignedColumns)
{
    tramas::ClsCampo c;
    c.AsignarPropiedades(Columnas({"-", "FECHA", "NUM", "8", "FILLER", "", "Fecha", "S"}), false);
    Coleccion lineas;
    ASSERT_TRUE(c.booFicheroFormato("F_ENT", "|", lineas));
    // FECHA is padded to 32 characters (5 + 27), the width table names get too, and the length is
    // aligned right in five. Empty columns at the end keep their separators, so the columns hold
    // their places when the line is read again.
    const std::string esperado = " F_ENT|  -    | " + std::string("FECHA") + std::string(27, ' ') +
                                 "| NUM | " + "    8 | FILLER |   | Fecha | S |    |   ";
    EXPECT_EQ(lineas.Item(1L).CStr(), esperado);
}

TEST_F(TramasCampos, ValueSourcesFallBackToTheDefaultWithTheirMessages)
{
    const auto f = Campo("NUM", 5);
    Coleccion mac;
    // The helper gives every field the counter 7, so its value is looked up under K_7.
    mac.Add(std::string("42"), "K_7");
    EXPECT_EQ(f->strValorFichero_PorContador(mac), "00042");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
    Coleccion vacio;
    vacio.Add(std::string("1"), "K_1");
    // K_1 does not match the counter, so the field is still written, with its default of zeros,
    // and the message names the counter and the object.
    EXPECT_EQ(f->strValorFichero_PorContador(vacio), "00000");
    EXPECT_TRUE(HayAviso("No se encuentra el contador '7' en el objeto 'OBJ'.", "Valor Fichero"));

    Grabador().Limpiar();
    const auto obligatorio = Campo("TXT", 3, "", true);
    Coleccion conVacio;
    conVacio.Add(std::string(), "K_7");
    // The key exists but its value is empty. For a mandatory field that counts as no value: blanks
    // are written, and both the mandatory message and the missing counter message appear.
    EXPECT_EQ(obligatorio->strValorFichero_PorContador(conVacio), "   ");
    EXPECT_TRUE(HayAviso("El campo CAMPOes obligatorio. No tiene valor", "Carga Maestro"));
    EXPECT_TRUE(HayAviso("No se encuentra el contador '7'", "Valor Fichero"));
}

TEST_F(TramasCampos, WritingAFieldReplacesExactlyItsStretch)
{
    // The field covers characters 3 to 6. A record that ends before position 3 is first filled
    // with spaces ("A" becomes "A 0012"), and one that ends inside the field grows to hold it.
    // What lies after the field stays, and positions count characters, so ÑÇ is kept whole.
    const auto f = Campo("NUM", 4, "", false, 3);
    const struct {
        const char* antes;
        const char* despues;
    } casos[] = {{"ABCDEFGH", "AB0012GH"}, {"ÑÇÁDEFGH", "ÑÇ0012GH"}, {"A", "A 0012"}, {"ABCD", "AB0012"}};
    for (const auto& c : casos) {
        std::string r = c.antes;
        EXPECT_TRUE(f->BooAsignarValor(r, "12", 0));
        EXPECT_EQ(r, c.despues) << c.antes;
        // Reading back gives the text as stored, zeros included, not the value 12 that was
        // assigned.
        EXPECT_EQ(f->strExtraerValor(r, 0), "0012");
    }
}

TEST_F(TramasCampos, TheTypeRulesKeepOneKindPerCode)
{
    const struct {
        const char* codigo;
        const char* formateo;
        const char* prefijo;
        // Prefix and suffix characters together: "*@+" and "#" make 4, while the signed types make
        // 3 because their sign belongs to the number and not to the prefix.
        long alrededor;
        const char* defecto;
    } tipos[] = {
        {"TXT", "FTO_TXT", "", 0, ""},         {"NUM", "FTO_NUM", "", 0, "0"},
        {"NUM+-", "FTO_NUM+-", "", 0, "+0"},   {"DEC3+-", "FTO_DEC3", "", 0, "+0.000"},
        {"INE+", "FTO_NUM", "*\\+", 4, "0"},   {"NE+", "FTO_NUM", "*@+", 4, "0"},
        {"NNE+", "FTO_NUM", "*&+", 4, "0"},    {"NE+-", "FTO_NUM+-", "*@", 3, "+0"},
        {"NNE+-", "FTO_NUM+-", "*&", 3, "+0"}, {"CENT+-", "FTO_CENT+-", "", 0, ""},
        {"CENT", "FTO_CENT", "", 0, ""},       {"num", "FTO_TXT", "", 0, ""},
    };
    for (const auto& t : tipos) {
        const tramas::TipoCampo tipo(t.codigo);
        EXPECT_EQ(tipo.strCodigo(), t.codigo);
        // An unknown code is kept as given but formatted as text, which is how num in lower case
        // ends up with the rules of TXT.
        EXPECT_EQ(tipo.booConocido(), std::string(t.codigo) != "num") << t.codigo;
        EXPECT_EQ(tipo.strTipoFormateo(), t.formateo) << t.codigo;
        EXPECT_EQ(tipo.strPrefijo(), t.prefijo) << t.codigo;
        EXPECT_EQ(tipo.lngAlrededor(), t.alrededor) << t.codigo;
        EXPECT_EQ(tipo.strDefecto(), t.defecto) << t.codigo;
    }
    EXPECT_EQ(tramas::TipoCampo().strCodigo(), " ");
    // The table above holds these eleven codes plus num, so a code added to the engine needs its
    // row here as well.
    EXPECT_EQ(tramas::TipoCampo::Codigos().size(), 11u);

    // The second argument of the call is the number of decimals. A sign is required unless the
    // text is empty, and a point must have exactly three digits after it. A text without a point
    // passes (+123), and so does one without digits before it (+.345).
    const std::pair<const char*, bool> decimales[] = {
        {"", true},         {"+12.345", true},  {"-0.000", true}, {"+123.45", false}, {"12.345", false},
        {"+1a.345", false}, {"+12.3x5", false}, {"+123", true},   {"+12", true},      {"+.345", true},
    };
    for (const auto& [texto, ok] : decimales)
        EXPECT_EQ(tramas::TipoCampo::booDecimalCorrecto(texto, 3), ok) << texto;
}
