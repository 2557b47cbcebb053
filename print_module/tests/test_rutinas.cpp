// The print module's small routines: host fold, field values, paths, the stamp, the
// description list and the province list shipped in _PRN.
#include "print_module/pruebas/Ayuda.h"

#include "dll/ajustes/clsGestorParametros.h"
#include "plataforma/Fecha.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Utf8.h"
#include "print_module/FuncConversion.h"
#include "print_module/FuncHost.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsLstDescrip.h"
#include "print_module/clsReferencia.h"
#include "print_module/clsValidaciones917.h"

#include <random>
#include <sstream>

namespace
{

using plataforma::Currency;

// Length here means characters, not bytes: € takes three bytes in UTF-8 and folds to the single
// byte E. Characters with no counterpart become a blank instead of being dropped, which keeps
// later columns in place.
TEST(Host, FoldsCaseAccentsAndSignsWithoutChangingTheLength)
{
    struct Caso {
        std::string entrada;
        // Whether an asterisk is turned into a blank as well. The first two rows differ only in
        // this flag.
        bool asterisco;
        std::string salida;
    };
    for (const Caso& c :
         {Caso{"ñandú*", true, "ÑANDU "}, Caso{"ñandú*", false, "ÑANDU*"}, Caso{"a\tb€Ø÷", true, "A BE0/"},
          Caso{"\"[x]^`{|}~'", true, "  X        "}, Caso{"Çç£¥®×ßÞðÿ", true, "CCLÑRXBPOY"},
          Caso{"", true, ""}, Caso{"¿¡ª", true, "   "}}) {
        std::string t = c.entrada;
        EXPECT_TRUE(modimp::booConvertir_Cadena_HOST(t, c.asterisco)) << c.entrada;
        EXPECT_EQ(t, c.salida) << c.entrada;
    }
}

// The text is folded once as plain ASCII, then again with an accented letter after it and before
// it. The ASCII part must come out the same in all three, so the result may not depend on where
// the first multibyte character lies.
TEST(Host, EachCharacterFoldsOnceWhereverTheFirstAccentStands)
{
    const auto plegar = [](std::string t, bool asterisco) {
        EXPECT_TRUE(modimp::booConvertir_Cadena_HOST(t, asterisco));
        return t;
    };
    for (bool asterisco : {true, false}) {
        for (int c = 0; c < 128; ++c) {
            // Built with a count and a character so that code 0 is kept as a real character; the
            // string has four bytes for all 128 codes.
            const std::string ascii = "a" + std::string(1, static_cast<char>(c)) + "*z";
            const std::string solo = plegar(ascii, asterisco);
            ASSERT_EQ(solo.size(), ascii.size()) << c;
            EXPECT_EQ(plegar(ascii + "ñé", asterisco), solo + "ÑE") << c;
            EXPECT_EQ(plegar("ñ" + ascii + "é", asterisco), "Ñ" + solo + "E") << c;
        }
    }
}

// Texts of many characters, most of them folding to themselves, at every length and place.
std::string TextoAlAzar(std::mt19937& azar, const std::vector<std::string>& piezas, unsigned largo)
{
    std::string t;
    // Draws from 0 to largo pieces, so the empty text is included. The length counts pieces, and
    // the byte length can be greater.
    for (unsigned k = azar() % (largo + 1); k > 0; --k) {
        // One draw in four takes a piece from the whole list; the rest take one of the first
        // three. The caller must therefore put pieces that fold to themselves at the front, and
        // supply at least three.
        t += piezas[azar() % 4 == 0 ? azar() % piezas.size() : azar() % 3];
    }
    return t;
}

TEST(Host, ALongTextFoldsAsEachOfItsCharactersAlone)
{
    // The seed is fixed and mt19937's sequence is set by the standard, so a failing text comes up
    // again on the next run.
    std::mt19937 azar(917);
    // "A", "7" and " " lead the list because TextoAlAzar favours the first three. The last piece
    // is a UTF-8 lead byte on its own, so malformed texts are exercised too.
    const std::vector<std::string> piezas = {"A",  "7", " ", "a", "\"", "'",    "*", "[", "~",
                                             "\t", "ñ", "é", "€", "Ø",  "\x7f", "Z", "!", "\xc3"};
    for (bool asterisco : {true, false}) {
        for (int vuelta = 0; vuelta < 400; ++vuelta) {
            const std::string texto = TextoAlAzar(azar, piezas, 90);
            std::string esperado;
            // Ancho cuts the text into the units that are folded singly. Their results joined
            // together must equal the whole text folded in one call, so no character may influence
            // its neighbours.
            for (size_t i = 0; i < texto.size(); i += plataforma::utf8::Ancho(texto, i)) {
                std::string uno = texto.substr(i, plataforma::utf8::Ancho(texto, i));
                ASSERT_TRUE(modimp::booConvertir_Cadena_HOST(uno, asterisco));
                esperado += uno;
            }
            std::string t = texto;
            ASSERT_TRUE(modimp::booConvertir_Cadena_HOST(t, asterisco));
            ASSERT_EQ(t, esperado) << texto;
        }
    }
}

TEST(Host, AnInputLineReadsAsItsDecodingFolded)
{
    // Every byte alone, then lines of bytes at random (mostly ones that fold to themselves),
    // one after the other into the same line, in both code pages.
    std::mt19937 azar(917);
    for (bool oem : {false, true}) {
        // The reference takes two steps, decoding the whole line and then folding it.
        // LeerEntradaHost has to reach the same text directly from the bytes.
        const auto esperado = [&](const std::string& bytes) {
            std::string t = oem ? plataforma::OemAUtf8(bytes) : plataforma::AnsiAUtf8(bytes);
            EXPECT_TRUE(modimp::booConvertirEntradaHost(t));
            return t;
        };
        // Declared outside the loops and reused on purpose: if a call left part of the previous,
        // longer line behind, the next comparison would show it.
        std::string linea;
        for (int b = 0; b < 256; ++b) {
            const std::string byte(1, static_cast<char>(b));
            modimp::LeerEntradaHost(byte, oem, linea);
            ASSERT_EQ(linea, esperado(byte)) << b;
        }
        for (int vuelta = 0; vuelta < 600; ++vuelta) {
            std::string bytes(azar() % 300, ' ');
            // With 2, r from 0 to 39 gives a high byte, 40 to 69 a character from the plain list
            // and 70 to 99 any ASCII code. With 0 the line is pure ASCII.
            const unsigned altos = azar() % 3; // none, a few or many bytes above ASCII
            for (char& c : bytes) {
                const unsigned r = azar() % 100;
                // The modulus 21 is the number of characters in the literal; changing the literal
                // means changing both.
                c = r < altos * 20 ? static_cast<char>(0x80 + azar() % 128)
                    : r < 70       ? "ABCXYZ0123456789 .,-/"[azar() % 21]
                                   : static_cast<char>(azar() % 128);
            }
            modimp::LeerEntradaHost(bytes, oem, linea);
            ASSERT_EQ(linea, esperado(bytes)) << vuelta;
        }
    }
}

TEST(Host, TheOutputLineIsInTheOemCodePage)
{
    std::string t = "ñ*";
    // On output the asterisk stays, while the letter is still folded to upper case.
    EXPECT_EQ(modimp::strConvertirSalidaHost(t), plataforma::Utf8AOem("Ñ*", '?'));
}

TEST(Valores, FieldTextsBecomeMemoryValues)
{
    // Blanks around the letter and its case are ignored, but the letter must stand alone: "SI"
    // below is false.
    for (const char* si : {"S", "X", " s ", " x"}) {
        EXPECT_TRUE(modimp::booTextoABooleano(si)) << si;
    }
    for (const char* no : {"N", "SI", ""}) {
        EXPECT_FALSE(modimp::booTextoABooleano(no)) << no;
    }
    EXPECT_EQ(modimp::lngTextoALong("00012"), 12);
    // Blanks between digits are skipped and reading stops at the first character that cannot
    // belong to a number, so 1 and 2 join into 12.
    EXPECT_EQ(modimp::lngTextoALong(" 1 2ab"), 12);
    EXPECT_EQ(modimp::lngTextoALong("2.5"), 2); // halves to even
    EXPECT_EQ(modimp::lngTextoALong("abc"), 0);
    // Digits alone, short and long, read as the runtime's Val reads them.
    for (const auto& [texto, valor] :
         std::initializer_list<std::pair<const char*, int32_t>>{{"0", 0},
                                                                {"000000000", 0},
                                                                {"999999999", 999999999},
                                                                {"2147483647", 2147483647},
                                                                {"0000000012", 12}}) {
        // 2147483647 is the largest int32_t, so it must survive the conversion without
        // overflowing.
        EXPECT_EQ(modimp::lngTextoALong(texto), valor) << texto;
    }
    // Amounts keep two decimals, whereas Currency counts ten-thousandths: 12.345 becomes 12.35,
    // held as 123500. The negative goes to -12.35, so the sign does not change the rounding.
    EXPECT_EQ(modimp::curTextoACurrency("12.345"), Currency::desdeDiezMilesimas(123500)); // away from zero
    EXPECT_EQ(modimp::curTextoACurrency("-12.345"), Currency::desdeDiezMilesimas(-123500));
    EXPECT_EQ(modimp::curTextoACurrency("000012345"), Currency::desdeEntero(12345));
    EXPECT_EQ(modimp::curTextoACurrency("  "), Currency{});
    EXPECT_EQ(modimp::strTextoRecortado("  a b "), "a b");
}

// A field of d digits holds up to 10^d - 1 (its last two digits the hundredths): the largest
// passes, one more and its negative do not, at every width a field may have and beyond.
TEST(Valores, AnAmountPassesItsFieldsWidthOnlyBeyondItsLargestValue)
{
    int64_t mayor = 0;
    for (int32_t digitos = 1; digitos <= 14; ++digitos) {
        // Appends a 9 on each pass: 9, 99, 999 and so on. At 14 digits the limit plus one is
        // 10^14, or 10^18 ten-thousandths, which still fits in 64 bits.
        mayor = mayor * 10 + 9;
        SCOPED_TRACE(digitos);
        EXPECT_FALSE(modimp::booSuperaTope(digitos, Currency::desdeEntero(mayor)));
        EXPECT_FALSE(modimp::booSuperaTope(digitos, Currency::desdeEntero(-mayor)));
        EXPECT_FALSE(modimp::booSuperaTope(digitos, Currency{}));
        EXPECT_TRUE(modimp::booSuperaTope(digitos, Currency::desdeEntero(mayor + 1)));
        EXPECT_TRUE(modimp::booSuperaTope(digitos, Currency::desdeEntero(-mayor - 1)));
        if (digitos <= 6) { // where a ten-thousandth still shows in a double
            // For two digits this is 990001 ten-thousandths, that is 99.0001, which already
            // exceeds 99.
            EXPECT_TRUE(modimp::booSuperaTope(digitos, Currency::desdeDiezMilesimas(mayor * 10000 + 1)));
        }
    }
    // Widths outside the usual range have defined answers: zero digits hold only zero, a negative
    // width rejects 1, and 30 digits hold even an amount close to Currency's own limit.
    EXPECT_TRUE(modimp::booSuperaTope(0, Currency::desdeEntero(1)));
    EXPECT_FALSE(modimp::booSuperaTope(0, Currency{}));
    EXPECT_FALSE(modimp::booSuperaTope(30, Currency::desdeEntero(int64_t{900000000000000})));
    EXPECT_TRUE(modimp::booSuperaTope(-1, Currency::desdeEntero(1)));
}

// An operation's amount is read in cents: its hundredth, rounded at the fourth decimal, must be
// what the floating-point division has always given, halves and magnitudes near the limit included.
TEST(Valores, AnAmountInCentsBecomesItsHundredthAsTheFloatingDivisionRoundsIt)
{
    // The reference result, computed in floating point. The raw argument is in ten-thousandths,
    // and so is the value compared afterwards.
    const auto flotante = [](int64_t v) {
        return Currency::desdeDouble(Currency::desdeDiezMilesimas(v).aDouble() / 100.0);
    };
    const auto unidades = [](int64_t v) {
        return modimp::clsValidaciones917::curUnidades(Currency::desdeDiezMilesimas(v)).diezMilesimas();
    };
    EXPECT_EQ(unidades(1234500), 12345); // 123.45 read as 12345 cents
    // Dividing by 100 leaves 1.49, which rounds to 1, and 151 leaves 1.51, which rounds to 2. The
    // negative mirrors it.
    EXPECT_EQ(unidades(149), 1);
    EXPECT_EQ(unidades(151), 2);
    EXPECT_EQ(unidades(-151), -2);
    EXPECT_EQ(unidades(0), 0);
    std::vector<int64_t> valores;
    constexpr int64_t kLimite = int64_t{1} << 50;
    // The centres include both sides of 2^50 and of 2^53, beyond which a double no longer holds
    // every integer. A span of 260 each way crosses several halves around each centre.
    for (const int64_t centro : {int64_t{0}, int64_t{100}, int64_t{12345}, int64_t{1000000007}, kLimite,
                                 int64_t{1} << 53, int64_t{900000000000000000}}) {
        for (int64_t d = -260; d <= 260; ++d) {
            valores.push_back(centro + d);
            valores.push_back(-(centro + d));
        }
    }
    std::mt19937_64 azar(917);
    // Growing the range two bits at a time gives small and huge magnitudes equal weight; a single
    // wide range would hardly ever produce a small value.
    for (int bits = 4; bits <= 62; bits += 2) {
        std::uniform_int_distribution<int64_t> en(-(int64_t{1} << bits), int64_t{1} << bits);
        for (int i = 0; i < 20000; ++i) {
            const int64_t v = en(azar);
            valores.push_back(v);
            // Dropping the last two digits and adding 50 lands on a half: 1234 gives 1250. The two
            // lines after it give 1249 and 1251, its neighbours on either side.
            valores.push_back(v - v % 100 + 50); // exact halves
            valores.push_back(v - v % 100 + 49);
            valores.push_back(v - v % 100 + 51);
        }
    }
    long distintos = 0;
    for (const int64_t v : valores) {
        // The increment runs only on a mismatch, so distintos counts them all while just the first
        // five are printed. With over two million values, reporting each one could flood the
        // output.
        if (unidades(v) != flotante(v).diezMilesimas() && ++distintos <= 5) {
            ADD_FAILURE() << v << " gives " << unidades(v) << ", the division " << flotante(v).diezMilesimas();
        }
    }
    EXPECT_EQ(distintos, 0) << "of " << valores.size();
}

TEST(Rutas, ShortenedToTheirPrintedWidth)
{
    const std::string ruta = "C:\\ab\\cdefg\\x1234.txt"; // 21 characters, first part 2, name 9
    EXPECT_EQ(modimp::strAjustarRuta("C:\\una\\ruta\\de\\treinta\\ab.txt", 40),
              "C:\\una\\ruta\\de\\treinta\\ab.txt");
    // "C:\..." takes 6 characters and the name 9, exactly the 15 allowed. At 12 they no longer fit
    // together and the bare name is returned; at 5 not even the name fits, so the width is filled
    // with # signs.
    EXPECT_EQ(modimp::strAjustarRuta(ruta, 15), "C:\\..." + ruta.substr(ruta.size() - 9));
    EXPECT_EQ(modimp::strAjustarRuta(ruta, 12), "x1234.txt");
    EXPECT_EQ(modimp::strAjustarRuta(ruta, 5), "#####");
    EXPECT_EQ(modimp::strAjustarRuta(ruta, 21).size(), 21u);
}

TEST(Rutas, TheExtensionIsWhatFollowsTheLastFullStop)
{
    EXPECT_EQ(modimp::strExtraerExtension("/tmp/a.b.917"), "917");
    EXPECT_EQ(modimp::strExtraerExtension("C:\\x\\nombre."), "");
    EXPECT_EQ(modimp::strExtraerExtension("/tmp/carpeta/"), "");
    // With no full stop the whole text comes back, trimmed, instead of an empty extension. Callers
    // cannot take a non-empty result as proof that there was a full stop.
    EXPECT_EQ(modimp::strExtraerExtension("  SINPUNTO  "), "SINPUNTO");
}

// The appended file read in blocks gives the lines the one line reader gives, each with CR LF,
// whatever the line ends and however the lines fall across the blocks.
TEST(Ficheros, AppendingAFileGivesTheLinesOfTheLineReader)
{
    prueba::Instalacion ins;
    // Lines of 251 and 252 bytes, about half a million in all, so that line ends fall at many
    // different places within the blocks.
    std::string muchas;
    for (int i = 0; i < 2000; ++i)
        muchas += std::string(250, static_cast<char>('A' + i % 26)) + (i % 7 == 0 ? "\n" : "\r\n");
    const std::vector<std::string> casos = {"",
                                            "uno",
                                            "uno\r\n",
                                            "\r\n",
                                            "\n\n\r\r\n",
                                            "a\rb\nc\r\n\r\nd",
                                            "\xD1\xC7\xC1 \xE9\r\n\xFF\x01\x00z",
                                            std::string(70000, 'x') + "\r\n" + std::string(70000, 'y'),
                                            muchas};
    for (size_t i = 0; i < casos.size(); ++i) {
        const std::string origen = ins.Ruta("origen.txt"), destino = ins.Ruta("destino.txt");
        prueba::EscribirBytes(origen, casos[i]);
        // Rewritten for each case with one earlier line, so the check also proves that existing
        // content is kept and that nothing from the previous case remains.
        prueba::EscribirBytes(destino, "previo\r\n");
        ASSERT_TRUE(modimp::booAgregarFichero(origen, destino)) << i;
        std::string esperado = "previo\r\n";
        std::istringstream entrada(casos[i]);
        // A last line without an end still receives CR LF: "uno" must leave "previo\r\nuno\r\n".
        for (std::string linea; plataforma::LeerLinea(entrada, linea);)
            esperado += linea + "\r\n";
        EXPECT_EQ(prueba::LeerBytes(destino), esperado) << i;
    }
}

// A declaration's lines are a stretch of the run's one work file: that stretch, appended or
// read line by line, gives what a file of those lines alone gives, wherever it lies.
TEST(Ficheros, AStretchOfASharedFileGivesWhatAFileOfItsLinesAloneGives)
{
    prueba::Instalacion ins;
    const auto lineas = [](std::initializer_list<std::string> l) { return std::vector<std::string>(l); };
    std::vector<std::string> muchas;
    for (int i = 0; i < 2000; ++i)
        muchas.push_back(std::string(250, static_cast<char>('A' + i % 26)));
    const std::vector<std::vector<std::string>> casos = {
        {},
        lineas({"uno"}),
        lineas({"", "", "tres"}),
        lineas({"\xD1\xC7\xC1 \xE9", "\xFF\x01\x00z"}),
        lineas({std::string(70000, 'x'), std::string(70000, 'y')}),
        muchas};
    const auto juntar = [](const std::vector<std::string>& l) {
        std::string t;
        for (const std::string& x : l)
            t += x + "\r\n";
        return t;
    };
    const auto leer = [](const std::string& fichero, int64_t inicio, int64_t longitud) {
        std::vector<std::string> leidas;
        // The callback gets a view that does not own its characters, so each line is copied into a
        // string before it is kept.
        modimp::LeerLineasDeTramo(fichero, inicio, longitud, [&](std::string_view l) {
            leidas.emplace_back(l);
            return true;
        });
        return leidas;
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        const std::string propio = juntar(casos[i]);
        // Odd cases put 504000 bytes in front of the stretch and even ones start at byte 0. Lines
        // always follow it, so reading past the end would bring in "otra".
        const std::string antes = i % 2 ? juntar(muchas) : std::string(),
                          despues = juntar({"otra", "y otra"});
        const std::string sola = ins.Ruta("sola.txt"), comun = ins.Ruta("comun.txt");
        prueba::EscribirBytes(sola, propio);
        prueba::EscribirBytes(comun, antes + propio + despues);
        // Offset and length are in bytes and include the line ends: for the case "uno" the stretch
        // starts at 504000 and is 5 long.
        const auto inicio = static_cast<int64_t>(antes.size()),
                   longitud = static_cast<int64_t>(propio.size());
        EXPECT_EQ(leer(comun, inicio, longitud), casos[i]) << i;
        // A length of -1 means up to the end of the file.
        EXPECT_EQ(leer(sola, 0, -1), casos[i]) << i;
        const std::string a = ins.Ruta("a.txt"), b = ins.Ruta("b.txt");
        prueba::EscribirBytes(a, "previo\r\n");
        prueba::EscribirBytes(b, "previo\r\n");
        ASSERT_TRUE(modimp::booAgregarFichero(comun, a, inicio, longitud)) << i;
        ASSERT_TRUE(modimp::booAgregarFichero(sola, b, 0, -1)) << i;
        EXPECT_EQ(prueba::LeerBytes(a), prueba::LeerBytes(b)) << i;
        EXPECT_EQ(prueba::LeerBytes(a), "previo\r\n" + propio) << i;
    }
    // A stretch past the end of the file is a failure, never a short copy.
    EXPECT_FALSE(modimp::booAgregarFichero(ins.Ruta("sola.txt"), ins.Ruta("a.txt"), 10, 1 << 30));
    EXPECT_FALSE(modimp::booAgregarFichero(ins.Ruta("no_existe"), ins.Ruta("a.txt"), 0, 10));
}

TEST(Ficheros, LinesAndFilesAreAppendedWithCrLf)
{
    prueba::Instalacion ins;
    const std::string origen = ins.Ruta("origen.txt"), destino = ins.Ruta("destino.txt");
    prueba::EscribirBytes(origen, "uno\r\ndos\rtres");
    EXPECT_TRUE(modimp::booAgregarFichero(origen, destino));
    EXPECT_EQ(prueba::LeerBytes(destino), "uno\r\ndos\r\ntres\r\n");
    EXPECT_FALSE(modimp::booAgregarFichero(ins.Ruta("no_existe"), destino));
    // The plain copy replaces the destination and leaves the bytes alone, so the lone CR and the
    // unfinished last line survive, unlike in the append above.
    EXPECT_TRUE(modimp::booCopiarFicheroSimple(origen, destino));
    EXPECT_EQ(prueba::LeerBytes(destino), prueba::LeerBytes(origen));
    EXPECT_FALSE(modimp::booCopiarFicheroSimple(ins.Ruta("no_existe"), destino));
    EXPECT_EQ(modimp::strAjustarLongitud("ab", 4), "ab  ");
    EXPECT_EQ(modimp::strAjustarLongitud("abcdef", 4), "abcd");
    // Width is counted in characters: these three letters take six bytes in UTF-8 and still get
    // one blank to reach four.
    EXPECT_EQ(modimp::strAjustarLongitud("ÑÇÁ", 4), "ÑÇÁ ");
}

TEST(Version, TheModeDigitSaysWhetherThisProgramMadeTheRun)
{
    prueba::Instalacion ins;
    ajustes::clsGestorParametros p;
    ASSERT_TRUE(p.booCargar_FicConfiguracion(ins.programa + "/_PRN/PAR_ENTRADA.TXT"));
    bool aceptado = true;
    ASSERT_TRUE(p.booCargar_FicParametros(ins.Parametros(), aceptado));
    const std::string v =
        "V" + std::to_string(modimp::VersionMayor()) + "." + std::to_string(modimp::VersionMenor());
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the version.
    EXPECT_EQ(modimp::strVersionAplicacion(p, "2002").rfind(v, 0), 0u);
    EXPECT_NE(modimp::strVersionAplicacion(p, "2002").find(" 1-2002"), std::string::npos);
    EXPECT_EQ(modimp::strVersionAplicacion(p, " ").find('-'), std::string::npos);
    // The second load goes into the same object and must replace KTB, which turns the digit from 1
    // to 2. With a blank exercise, as above, the dash disappears too.
    ASSERT_TRUE(p.booCargar_FicParametros(ins.Parametros({{"KTB", "N"}}), aceptado));
    EXPECT_NE(modimp::strVersionAplicacion(p, "2002").find(" 2-2002"), std::string::npos);
}

TEST(Origen, AFileMadeByThisProgramCarriesTheOriginOneNeverTheParametersRawText)
{
    struct Caso {
        const char *ktb, *origen, *esperado;
    };
    // "<sin>": the key is not in the parameter file.
    const Caso casos[] = {{"S", "2", "1"}, {"s", "<sin>", "1"}, {"N", "S", "1"},
                          {"N", "s", "1"}, {"N", "SI", "2"},    {"N", "N", "2"},
                          {"N", "1", "2"}, {"<sin>", "", "2"},  {"<sin>", "<sin>", "2"}};
    prueba::Instalacion ins;
    for (const Caso& c : casos) {
        // A new object for each case, so that a key missing from one file cannot keep the value
        // read from the previous one.
        ajustes::clsGestorParametros p;
        ASSERT_TRUE(p.booCargar_FicConfiguracion(ins.programa + "/_PRN/PAR_ENTRADA.TXT"));
        bool aceptado = true;
        ASSERT_TRUE(p.booCargar_FicParametros(ins.Parametros({{"KTB", c.ktb}, {"OrigenGrabación", c.origen}}),
                                              aceptado));
        EXPECT_EQ(modimp::strOrigenFichero(p), c.esperado) << c.ktb << "|" << c.origen;
    }
}

TEST(Sello, ThirteenCharactersAfterItsPrefixFromTheClockAndChance)
{
    modimp::clsReferencia r;
    // Part of the stamp is drawn by chance, so the format is checked over many draws.
    for (int i = 0; i < 50; ++i) {
        const std::string s = r.strValor();
        ASSERT_EQ(s.size(), 13u);
        EXPECT_EQ(s.substr(0, 4), "KTB ");
        for (char c : s.substr(4)) {
            EXPECT_TRUE((c >= 'A' && c <= 'V') || (c >= '0' && c <= '9')) << s;
        }
    }
    r.intLongitud(20);
    EXPECT_EQ(r.strValor().size(), 20u);
    // A length shorter than the current one is ignored and the stamp stays at 20.
    r.intLongitud(10);
    EXPECT_EQ(r.strValor().size(), 20u);
    // The prefix fills exactly four places: short ones are padded with blanks and long ones cut.
    // An empty prefix leaves the previous one in force.
    r.strPrefijo("AB");
    EXPECT_EQ(r.strValor().substr(0, 4), "AB  ");
    r.strPrefijo("SEISLE");
    EXPECT_EQ(r.strValor().substr(0, 4), "SEIS");
    r.strPrefijo("");
    EXPECT_EQ(r.strValor().substr(0, 4), "SEIS");
}

TEST(Sello, TheDateAndTimeCharactersComeFromTheProgramsClock)
{
    // 15/07/2004 13:45:07: each value is coded as a letter from A or a digit down from 9.
    plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 7, 15, 13, 45, 7));
    modimp::clsReferencia r;
    // The letter is the value modulo 22 counted from A, the digit is 9 minus its last figure. For
    // minute 45: 45 mod 22 is 1, giving B, and 9 - 5 gives 4. The order shown has hour 13 second,
    // day 15 third, minute 45 fifth and year 2004 last; the two sevens are the month and the
    // seconds.
    const std::string esperados[6][2] = {{"H", "2"}, {"N", "6"}, {"P", "4"},
                                         {"H", "2"}, {"B", "4"}, {"C", "5"}};
    for (int i = 0; i < 20; ++i) {
        const std::string s = r.strValor();
        for (int j = 0; j < 6; ++j) {
            const std::string c = s.substr(4 + j, 1);
            EXPECT_TRUE(c == esperados[j][0] || c == esperados[j][1]) << s << " at " << j;
        }
    }
    // The fixed time is shared by the whole process and must be released, or later tests would run
    // in 2004. The checks above do not stop the test on failure, so this line is still reached.
    plataforma::Reloj::Fijar(std::nullopt);
}

class Descripciones : public ::testing::Test
{
  protected:
    // The number of fields has to be set before loading, since the loader splits the lines by it.
    // The load's own result is returned, so tests can also expect a failure.
    bool Cargar(const std::vector<std::string>& lineas)
    {
        prueba::EscribirLineas(ins.Ruta("lista.txt"), lineas);
        lista.intNumeroCampos = 2;
        return lista.booCargar_FicDescripciones(ins.Ruta("lista.txt"));
    }
    prueba::Instalacion ins;
    modimp::clsLstDescrip lista;
};

TEST_F(Descripciones, EntriesAreLookedUpByPosition)
{
    // One line for each tolerance: blanks around a description are trimmed, an empty line takes up
    // no position, a missing description reads as empty and a surplus field is dropped.
    ASSERT_TRUE(Cargar({"1|  Álava  ", "   ", "2", "3|Bizkaia|sobra"}));
    std::string d = "sin tocar";
    EXPECT_TRUE(lista.booObtenerDescripcion(1, d));
    EXPECT_EQ(d, "Álava");
    EXPECT_TRUE(lista.booObtenerDescripcion(2, d));
    EXPECT_EQ(d, "");
    EXPECT_TRUE(lista.booObtenerDescripcion(3, d));
    EXPECT_EQ(d, "Bizkaia");
    // Puts the marker back after the successful lookups, so the last check can show that positions
    // 0 and 4, just outside the list, leave the caller's text unchanged.
    d = "sin tocar";
    EXPECT_FALSE(lista.booObtenerDescripcion(0, d));
    EXPECT_FALSE(lista.booObtenerDescripcion(4, d));
    EXPECT_EQ(d, "sin tocar");
}

TEST_F(Descripciones, ARepeatedKeyEndsTheLoad)
{
    EXPECT_FALSE(Cargar({"1|A", "1|B", "2|C"}));
    // What was read before the repeated key stays in the list, and "2|C" after it is not reached.
    // A caller that ignores the false result would work with a partial list.
    EXPECT_EQ(lista.Count(), 1);
}

TEST(Provincias, TheShippedListHoldsCodeNOnLineN)
{
    const std::string ruta = std::string(KV_APP_DIR) + "/MODIMP/_PRN/PROVINCIAS.TXT";
    std::ifstream f(ruta, std::ios::binary);
    std::string linea;
    int n = 0;
    while (plataforma::LeerLinea(f, linea)) {
        // Blank lines do not advance n, matching the loader, which skips them too.
        if (plataforma::Trim(linea).empty()) {
            continue;
        }
        ++n;
        // Lookup goes by position, so a code out of sequence would print another province's name
        // without any error.
        EXPECT_EQ(linea.substr(0, linea.find('|')), std::to_string(n)) << linea;
    }
    EXPECT_EQ(n, 52);
    modimp::clsLstDescrip lista;
    lista.intNumeroCampos = 2;
    ASSERT_TRUE(lista.booCargar_FicDescripciones(ruta));
    std::string d;
    ASSERT_TRUE(lista.booObtenerDescripcion(20, d));
    EXPECT_EQ(d, "Gipuzkoa");
    ASSERT_TRUE(lista.booObtenerDescripcion(1, d));
    EXPECT_EQ(d, "Álava");
}

} // namespace
