// The alignments of a value in its width, counted in characters.
#include "dll/papel/internal/ModImpresion.h"

#include <gtest/gtest.h>

// A value too long keeps its right end under "D" and its left end under "I" and "C".
TEST(Alineacion, EachRoutinePadsOrCutsToTheWidth)
{
    struct Caso {
        const char* codigo;
        const char* texto;
        long ancho;
        const char* esperado;
    };
    // Centring gives the right side half the spare blanks, a tie going to the even number: 3 spare
    // leave 1 and 2, but 5 leave 3 and 2.
    const Caso casos[] = {
        {"D", "12", 5, "   12"},   {"D", "123456", 3, "456"}, {"I", "12", 5, "12   "},
        {"I", "123456", 3, "123"}, {"C", "ab", 3, " ab"},     {"C", "ab", 5, " ab  "},
        {"C", "ab", 7, "   ab  "}, {"C", "ab", 6, "  ab  "},  {"C", "abcd", 2, "ab"},
        {"d", "ÑÇ", 4, "  ÑÇ"},    {" c ", "Á", 3, " Á "},    {"", "valor", 3, ""},
        {"X", "valor", 3, ""},     {"D", "valor", 0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(papel::strAlinear(c.codigo, c.texto, c.ancho), c.esperado) << c.codigo << "|" << c.texto;
}
