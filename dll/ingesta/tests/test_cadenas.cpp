// The shared string routines and the host-text conversion, with the cases their users rely on.
#include "dll/ingesta/BFG_STR.h"
#include "dll/ingesta/CadenaHost.h"

#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ingesta;
using plataforma::Coleccion;

namespace
{
// Flattens a collection into its texts in order, so one comparison checks count, order and
// content; keys are not looked at.
std::vector<std::string> Partes(const Coleccion& c)
{
    std::vector<std::string> r;
    for (const auto& v : c)
        r.push_back(v.CStr());
    return r;
}
} // namespace

TEST(Cadenas, DividirCadenaUsaElPrimerCaracterDelSeparadorOLaBarra)
{
    std::string a, b;
    // With an empty separator the bar is looked for; "abc" holds none, so the whole text lands in
    // the first part and the second is emptied.
    EXPECT_TRUE(DividirCadena("abc", "", a, b));
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "");
    // Only the ";" of ";x" splits, and only at its first occurrence, so the second part keeps the
    // later separator: "b;c".
    EXPECT_TRUE(DividirCadena("a;b;c", ";x", a, b));
    EXPECT_EQ(a, "a");
    EXPECT_EQ(b, "b;c");
    EXPECT_TRUE(DividirCadena(" a | b ", "|", a, b, true));
    EXPECT_EQ(a, "a");
    EXPECT_EQ(b, "b");
    EXPECT_FALSE(DividirCadena("", ",", a, b));
}

// The same collection goes through every call, so each result also shows that earlier items are
// dropped. An inner gap stays as an empty item, while the trailing comma of "A, B," adds none.
TEST(Cadenas, DescomponerCadenaGuardaLosHuecosInterioresYRellenaHastaElMinimo)
{
    Coleccion c;
    DescomponerCadena("A,,B", ",", c, 0, false, false);
    EXPECT_EQ(Partes(c), (std::vector<std::string>{"A", "", "B"}));
    DescomponerCadena("A, B,", ",", c, 0, true, false);
    EXPECT_EQ(Partes(c), (std::vector<std::string>{"A", "B"}));
    DescomponerCadena("A, B", ",", c, 10, true, false);
    ASSERT_EQ(c.Count(), 10);
    EXPECT_EQ(c.Item(3L).CStr(), "");
    DescomponerCadena("", ",", c, 0, true, false);
    EXPECT_EQ(c.Count(), 0);
}

TEST(Cadenas, DescomponerCadenaConClaveAvisaDeCadaRepetidoYLoGuardaUnaVez)
{
    // The recorder is shared by the whole process; without clearing it, warnings left by earlier
    // tests would break the count below.
    plataforma::Grabador().Limpiar();
    Coleccion c;
    DescomponerCadena("X,Y,x", ",", c, 0, true, true);
    // Keys ignore case, so "x" repeats "X": the first spelling stays and one warning is raised.
    EXPECT_EQ(Partes(c), (std::vector<std::string>{"X", "Y"}));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo,
              "Funciones generales de cadenas de caracteres:DescomponerCadena");
}

TEST(Cadenas, StrJustificarAjustaNumerosYTextos)
{
    struct Caso {
        std::string texto;
        int16_t tipo, alineacion;
        long ancho;
        std::string esperado;
    };
    // A number loses its sign, is filled with zeros and, when too long, keeps its last digits
    // (123456 in 4 gives 3456); a text keeps its first characters. Centring "ab" in 5 puts the odd
    // blank on the right, and an alignment of 99 leaves the text unfilled.
    const Caso casos[] = {
        {"-12", 33, 10, 5, "00012"},   {"123456", 33, 10, 4, "3456"}, {"abc", 31, 11, 5, "abc  "},
        {"ab", 31, 12, 5, " ab  "},    {"7", 33, 11, 3, "700"},       {"ÑÇÁ", 31, 10, 5, "  ÑÇÁ"},
        {"ÑÇÁxyz", 31, 10, 4, "ÑÇÁx"}, {"12", 31, 99, 5, "12"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(strJustificar(c.texto, c.tipo, c.alineacion, c.ancho), c.esperado) << c.texto;
}

TEST(Cadenas, StrBurcarCaracterDesdeElFinalCuentaCaracteres)
{
    // The result is the 1-based place of the last match, counted from the start; 0 means not found
    // or nothing to look for.
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("C:\\A\\B.TXT", "\\"), 5);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("C:\\A\\B.TXT", ""), 0);
    // Each "Ñ" takes two bytes in UTF-8, so a byte count would give 5 here instead of 3.
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("ÑÑ/a", "/"), 3);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("abc", "z"), 0);
}

TEST(CadenaHost, ConvierteAlJuegoRestringidoSinCambiarLaLongitud)
{
    struct Caso {
        std::string entrada, salida;
    };
    const Caso casos[] = {
        {"Año ñ ç €", "AÑO Ñ C E"},
        {"a\tb", "A B"},
        {"{x}", " X "},
        {"\"it's\" [^`]|~", " IT S        "},
        {"ÁÉÍÓÚ áéíóú ü", "AEIOU AEIOU U"},
        {"£®×Øø Ýýÿ Þþß ð ÷", "LRX00 YYY PPB O /"},
        {"¢©", "CC"},
        {"¥ÐÑñ", "ÑÑÑÑ"},
        {"¿¡ª", "   "},
        {std::string("a\0b", 3), "A B"},
        {"─═", "  "}, // characters the code page lacks
    };
    for (const auto& c : casos) {
        // The conversion rewrites its argument, so it works on a copy and the original stays for
        // the failure message.
        std::string t = c.entrada;
        EXPECT_TRUE(booConvertir_Cadena_HOST(t)) << c.entrada;
        EXPECT_EQ(t, c.salida) << c.entrada;
    }
}

TEST(CadenaHost, UnaLineaAsciiSeConvierteComoTrasUnCaracterNoAscii)
{
    // A line of ASCII bytes alone, or before an "Ñ", is converted in place; after an "Ñ" the
    // same bytes go through the character table. All give the same for every code, at every
    // length and position.
    std::string todos;
    for (int c = 0; c < 128; ++c)
        todos.push_back(static_cast<char>(c));
    std::vector<std::string> casos = {todos, todos + todos, "abc xyz ABC {}[]^`'\"~ 09 az AZ @"};
    // Runs of 0 to 40 equal characters closed by an "a" give lengths from 1 to 41.
    for (int c = 0; c < 128; ++c)
        casos.push_back(std::string(static_cast<size_t>(c % 41), static_cast<char>(c)) + "a");
    // The start moves through the codes while the length shrinks from 40 to 21, so a given code
    // falls at different positions.
    for (size_t desde = 0; desde < 40; ++desde)
        casos.push_back(todos.substr(desde, 40 - desde / 2));
    for (const auto& caso : casos) {
        std::string solo = caso, tras = "Ñ" + caso, antes = caso + "Ñ";
        EXPECT_TRUE(booConvertir_Cadena_HOST(solo));
        EXPECT_TRUE(booConvertir_Cadena_HOST(tras));
        EXPECT_TRUE(booConvertir_Cadena_HOST(antes));
        // "Ñ" is two bytes in UTF-8; the comparisons below cut exactly those off, so the test
        // stops here if they changed.
        ASSERT_EQ(tras.substr(0, 2), "Ñ");
        EXPECT_EQ(solo, tras.substr(2)) << caso;
        EXPECT_EQ(solo + "Ñ", antes) << caso;
    }
}
