// General procedures: blank test, alignment, rounding, splitting, replacing, INI, code pages,
// collections and processes, through the application object as callers use it.
#include "dll/utiles/General.h"

#include "plataforma/Mensajes.h"

#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using utiles::General;

// Runs the general procedures through one object per test, mostly over tables of inputs and
// expected results. The message recorder is cleared before each test and must be empty after it,
// so a procedure that shows a box fails its test even if its result is right. The tables mix
// ordinary values with blank, oversized and non-ASCII ones, where the procedures have their
// special rules.
class UtilesGeneralFunctions : public ::testing::Test
{
  protected:
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    void TearDown() override { EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << "no boxes"; }
    General g;
};

TEST_F(UtilesGeneralFunctions, BlankTestAndFolderSeparator)
{
    struct Caso {
        std::string texto;
        bool vacio;
        std::string conBarra;
    };
    // Only spaces count as blank, so a tab is content. Outer spaces are trimmed before the
    // separator is added, and a text that already ends in either kind of slash gets no second one.
    for (const Caso& c : std::vector<Caso>{{"", true, "/"},
                                           {"   ", true, "/"},
                                           {"\t", false, "\t/"},
                                           {" /data/Año ", false, "/data/Año/"},
                                           {"/", false, "/"},
                                           {"C:\\", false, "C:\\"}}) {
        std::string t = c.texto;
        EXPECT_EQ(g.booStrVacio(t), c.vacio) << "'" << c.texto << "'";
        EXPECT_EQ(g.strAddBS(t), c.conBarra) << "'" << c.texto << "'";
    }
}

TEST_F(UtilesGeneralFunctions, AlignmentTable)
{
    enum Que { NumDer, NumIzq, CadIzq, CadCen, CadDer };
    struct Caso {
        Que que;
        std::string texto;
        int largo;
        std::string relleno, esperado;
    };
    // Lengths count characters, not bytes: "ÑÇÁ" is six bytes in UTF-8 but still gets two fill
    // characters to reach 5. Just the first character of the fill is used, and an empty fill or a
    // length of 0 or less returns the text as it was.
    const std::vector<Caso> casos = {
        {NumDer, "42", 5, "0", "00042"},    {NumDer, "-42", 5, "0", "-0042"},
        {NumDer, "123456", 4, "0", "3456"}, {NumDer, "", 3, "0", "000"},
        {NumDer, "+", 3, "0", "+00"},       {NumDer, "42", 5, "xy", "xxx42"},
        {NumDer, "42", 5, "", "42"},        {NumDer, "-42", 0, "0", "-42"},
        {NumDer, "ÑÇÁ", 5, "0", "00ÑÇÁ"},   {NumIzq, "42", 5, "0", "42000"},
        {NumIzq, "-42", 5, "0", "-4200"},   {NumIzq, "123456", 4, "0", "1234"},
        {CadCen, "ab", 5, "*", "*ab**"},    {CadCen, "ab", 7, "*", "***ab**"},
        {CadCen, "ab", 3, "*", "*ab"},      {CadCen, "ab", 4, "*", "*ab*"},
        {CadCen, "abcdef", 3, "*", "abc"},  {CadDer, "abcdef", 3, " ", "def"},
        {CadIzq, "abcdef", 3, " ", "abc"},  {CadIzq, "ÑÇ", 4, "·", "ÑÇ··"},
        {CadDer, "ÑÇÁ", 5, " ", "  ÑÇÁ"},   {CadIzq, "ab", -1, " ", "ab"},
        {CadDer, "ab", 4, "", "ab"},
    };
    for (const Caso& c : casos) {
        const auto n = static_cast<int16_t>(c.largo);
        std::string r;
        switch (c.que) {
        case NumDer:
            // A sign stays in front of the fill, so "-42" becomes "-0042" and not "00-42". A
            // number that is too long loses its first digits: "123456" in 4 is "3456".
            r = g.strAlinNumeroDer(c.texto, n, c.relleno);
            break;
        case NumIzq:
            // The fill goes behind the digits and changes the number's size, and a long number
            // keeps its first digits instead.
            r = g.strAlinNumeroIzq(c.texto, n, c.relleno);
            break;
        case CadIzq:
            r = g.strAlinCadenaIzq(c.texto, n, c.relleno);
            break;
        case CadCen:
            // An odd spare does not always favour one side: 3 places split as 1 and 2, 5 as 3 and
            // 2, and 1 as 1 and 0. This fits a right side of half the spare with ties going to the
            // even number. A long text keeps its start.
            r = g.strAlinCadenaCen(c.texto, n, c.relleno);
            break;
        case CadDer:
            // A long text keeps its end here, "def", where the left and centred forms keep "abc".
            r = g.strAlinCadenaDer(c.texto, n, c.relleno);
            break;
        }
        EXPECT_EQ(r, c.esperado) << c.que << " '" << c.texto << "' " << c.largo << " '" << c.relleno << "'";
    }
    // Numbers are filled with zeros by default and texts with spaces.
    EXPECT_EQ(g.strAlinNumeroDer("7", 3), "007") << "default fill";
    EXPECT_EQ(g.strAlinCadenaIzq("7", 3), "7  ");
}

TEST_F(UtilesGeneralFunctions, RoundingGoesHalfUpAndMaxMin)
{
    struct Caso {
        double numero;
        int decimales;
        double esperado;
    };
    // Halves go towards the larger number, not away from zero: 2.5 gives 3 but -2.5 gives -2. The
    // rows fit taking the floor of the scaled number plus 0.5, so -2.6 becomes the floor of -2.1,
    // which is -3. Negative decimals round to the left of the point: 1250 with -2 is 12.5
    // hundreds, hence 1300.
    for (const Caso& c : std::vector<Caso>{{7, 2, 7},
                                           {2.5, 0, 3},
                                           {-2.5, 0, -2},
                                           {-2.6, 0, -3},
                                           {0.125, 2, 0.13},
                                           {1234, -2, 1200},
                                           {1250, -2, 1300},
                                           {-0.5, 0, 0},
                                           {1.005, 1, 1.0}}) {
        const plataforma::Variant v = g.dblRound(c.numero, static_cast<int16_t>(c.decimales));
        EXPECT_DOUBLE_EQ(v.CDbl(), c.esperado) << c.numero << " " << c.decimales;
    }
    EXPECT_TRUE(g.dblRound(0.5, 400).IsEmpty()) << "overflow gives an empty variant";
    EXPECT_EQ(g.dblMax(1, 2), 2);
    EXPECT_EQ(g.dblMin(1, 2), 1);
    int16_t v = 5, a = 1, b = 5, c = 6;
    // The limits belong to the range: 5 lies between 1 and 5.
    EXPECT_TRUE(g.booBetween(v, a, b));
    // Limits given in reverse are not swapped, so 5 is not between 6 and 1.
    EXPECT_FALSE(g.booBetween(v, c, a));
}

TEST_F(UtilesGeneralFunctions, SplittingTable)
{
    struct Caso {
        std::string linea, sep;
        std::vector<std::string> partes;
        int cuenta;
    };
    // Empty parts at the start or in the middle are kept, but a separator at the end adds none:
    // "a|b|" has two parts. An empty line counts 0 yet leaves one empty part, and an empty
    // separator leaves the line whole.
    const std::vector<Caso> casos = {
        {"a|b||c", "|", {"a", "b", "", "c"}, 4},
        {"a|b|", "|", {"a", "b"}, 2},
        {"|a", "|", {"", "a"}, 2},
        {"", "|", {""}, 0},
        {"Ñ;Ç;Á", ";", {"Ñ", "Ç", "Á"}, 3},
        {"a<>b", "<>", {"a", "b"}, 2},
        {"abc", "", {"abc"}, 1},
    };
    for (const Caso& c : casos) {
        // The old contents show that the destination is replaced, not added to.
        std::vector<std::string> destino = {"viejo", "x"};
        EXPECT_EQ(g.intTrocear(c.linea, c.sep, destino), c.cuenta) << c.linea;
        EXPECT_EQ(destino, c.partes) << c.linea;
    }
    std::vector<std::string> destino = {"sin tocar"};
    // A line of 40,000 characters is refused. It counts 0 like an empty line, but here the
    // destination keeps what it had.
    EXPECT_EQ(g.intTrocear(std::string(40000, 'a'), "|", destino), 0);
    EXPECT_EQ(destino, std::vector<std::string>{"sin tocar"});
}

TEST_F(UtilesGeneralFunctions, ReplacingTable)
{
    struct Caso {
        std::string donde, origen, destino;
        bool mayusculas;
        int veces;
        std::string esperado;
    };
    // The flag asks for an exact match of case, and the number limits the replacements: -1 means
    // all and 0 none. Replacing "a" by "aa" gives "aabc" because the search goes on after the
    // inserted text; otherwise it would keep finding its own result. An empty search text changes
    // nothing.
    const std::vector<Caso> casos = {
        {"a-b-c", "-", "+", true, 1, "a+b-c"},
        {"a-b-c", "-", "+", true, -1, "a+b+c"},
        {"abc", "a", "aa", true, -1, "aabc"},
        {"banana", "A", "o", false, 1, "bonana"},
        {"banana", "A", "o", true, 1, "banana"},
        {"", "a", "b", true, 1, ""},
        {"abc", "", "x", true, 1, "abc"},
        {"abc", "b", "x", true, 0, "abc"},
        {"AÑO año", "año", "ejercicio", false, -1, "ejercicio ejercicio"},
    };
    for (const Caso& c : casos) {
        std::string d = c.donde, o = c.origen, n = c.destino;
        EXPECT_EQ(g.strSustituirString(d, o, n, c.mayusculas, static_cast<int16_t>(c.veces)), c.esperado)
            << c.donde;
    }
    // Beyond 32,767 characters the replacement still works and nothing is thrown.
    std::string largo = std::string(40000, 'x') + "-fin", o = "-", n = "+";
    EXPECT_EQ(g.strSustituirString(largo, o, n), std::string(40000, 'x') + "+fin");
}

TEST_F(UtilesGeneralFunctions, IniReadsSectionsAndValuesWithTheBufferLimits)
{
    pruebas::CarpetaTemporal carpeta("utiles_ini");
    const fs::path dir = carpeta.ruta();
    std::string fichero = (dir / "prueba.ini").string(), seccion = "Datos", clave = "Uno", valor = "Año 1";
    // The write answers 1 when it succeeds and creates the file on first use.
    EXPECT_EQ(g.INI_intEscribirString(fichero, seccion, clave, valor), 1);
    std::string dos = "Dos", largo(300, 'v');
    EXPECT_EQ(g.INI_intEscribirString(fichero, seccion, dos, largo), 1);
    std::vector<std::string> entradas;
    // Section names match without regard to case, and the keys come back in the order they were
    // written.
    EXPECT_EQ(g.INI_intLeerSeccion(fichero, "datos", entradas), 2);
    EXPECT_EQ(entradas, (std::vector<std::string>{"Uno", "Dos"}));
    EXPECT_EQ(g.INI_intLeerSeccion(fichero, "Falta", entradas), 0);
    // A missing section still leaves one empty entry, so the returned count must be used and not
    // the size of the list.
    EXPECT_EQ(entradas, std::vector<std::string>{""});
    std::string def = "defecto", uno = "UNO";
    EXPECT_EQ(g.INI_strLeerString(fichero, seccion, uno, def), "Año 1");
    // The value of 300 characters was stored, but the read cuts it to 254.
    EXPECT_EQ(g.INI_strLeerString(fichero, seccion, dos, def), std::string(254, 'v'));
    std::string falta = "Falta";
    EXPECT_EQ(g.INI_strLeerString(fichero, seccion, falta, def), "defecto");
    std::string noHay = (dir / "no" / "x.ini").string();
    // A missing file reads like a missing key and gives the default, whereas writing into a
    // missing folder, below, answers 0.
    EXPECT_EQ(g.INI_strLeerString(noHay, seccion, uno, def), "defecto");
    EXPECT_EQ(g.INI_intEscribirString(noHay, seccion, uno, valor), 0);
}

TEST_F(UtilesGeneralFunctions, SectionKeyNamesAreCutToTheirBufferOf4096)
{
    // 500 names of nine characters: each takes ten of the 4,096 with its terminator, so 409
    // fit whole and the 410th comes back as its first four characters.
    pruebas::CarpetaTemporal carpeta("utiles_ini_larga");
    const fs::path dir = carpeta.ruta();
    const std::string fichero = (dir / "LARGA.INI").string();
    {
        // Binary mode keeps the line ends exactly as written, and the inner block closes the file
        // so that all of it is on disk before the read.
        std::ofstream f(fichero, std::ios::binary);
        f << "[Lista]\r\n";
        // Numbering from 100 to 599 keeps every name at nine characters, on which the count below
        // depends.
        for (int i = 0; i < 500; ++i)
            f << "Clave_" << 100 + i << "=" << i << "\r\n";
    }
    std::vector<std::string> entradas;
    ASSERT_EQ(g.INI_intLeerSeccion(fichero, "LISTA", entradas), 410);
    ASSERT_EQ(entradas.size(), 410u);
    EXPECT_EQ(entradas.front(), "Clave_100");
    // Index 408 is the 409th name, 100 + 408, and the last one that is whole.
    EXPECT_EQ(entradas[408], "Clave_508");
    // The whole names take 4,090 places; of the six left, only four hold characters of the name.
    EXPECT_EQ(entradas.back(), "Clav");
}

TEST_F(UtilesGeneralFunctions, CodePagesRoundTripThroughTheHostFormat)
{
    // "Ñ" is 0xD1 in Windows-1252 and 0xA5 in CP850; 0xA5 read as 1252 is "¥".
    std::string ansi = "AÑO Çá";
    std::string oem = g.strAnsiToOem(ansi);
    // "Ç" is 0x80 in CP850, which reads as the euro sign in Windows-1252, and "á" is 0xA0, which
    // reads as a no-break space. Plain letters have the same byte in both pages.
    EXPECT_EQ(oem, "A¥O \u20AC\u00A0") << "the OEM bytes seen as ANSI text";
    EXPECT_EQ(g.strOemToAnsi(oem), ansi);
    // This letter has no place in Windows-1252.
    std::string sinAnsi = "Ω";
    EXPECT_EQ(g.strAnsiToOem(sinAnsi), "Ω") << "unchanged when not convertible";
}

TEST_F(UtilesGeneralFunctions, CollectionsAreEmptiedOrReleased)
{
    plataforma::PColeccion c = plataforma::NuevaColeccion();
    for (int i = 0; i < 3; ++i)
        c->Add(i);
    // A second reference to the same collection, used to see what happens to it once the first is
    // released.
    plataforma::PColeccion mismo = c;
    // Answers how many items were removed and leaves the caller's pointer set.
    EXPECT_EQ(g.lngClearColeccion(c), 3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Count(), 0);
    for (int i = 0; i < 3; ++i)
        c->Add(i);
    // Empties the collection and also resets the pointer passed in; the other holder sees the same
    // collection, now empty.
    EXPECT_EQ(g.lngBorrarColeccion(c), 3);
    EXPECT_FALSE(c);
    EXPECT_EQ(mismo->Count(), 0);
    // A pointer that is already null counts 0 and does not fail.
    EXPECT_EQ(g.lngBorrarColeccion(c), 0);
}

TEST_F(UtilesGeneralFunctions, PlatformQueries)
{
    const std::string temp = g.strGetTempPath();
    EXPECT_EQ(temp.back(), '/');
    // A folder counts as existing, not only a regular file.
    EXPECT_TRUE(g.booExisteFile(temp));
    EXPECT_FALSE(g.booExisteFile("   "));
    EXPECT_FALSE(g.booExisteFile(temp + "no_existe.txt"));
    EXPECT_FALSE(g.strGetWindowsDirectory().empty());
    EXPECT_FALSE(g.strGetSystemDirectory().empty());
    EXPECT_FALSE(g.strGetComputerName().empty());
    // A blank name gives an empty variant, while any other path here comes back unchanged.
    EXPECT_TRUE(g.strGetShortFileName(" ").IsEmpty());
    EXPECT_EQ(g.strGetShortFileName("/a/b c").CStr(), "/a/b c");
    // The test's own process is certain to be running; 0 and a number near the top of the 32-bit
    // range stand for processes that are not.
    int32_t yo = static_cast<int32_t>(::getpid()), nadie = 0, lejos = 0x7FFFFFF0;
    EXPECT_TRUE(g.booIsAppRunning(yo));
    // The handle of a running process is its own number.
    EXPECT_EQ(g.lngGetWinHandle(yo), yo);
    EXPECT_FALSE(g.booIsAppRunning(nadie));
    EXPECT_FALSE(g.booIsAppRunning(lejos));
    g.Parar(1);
}
