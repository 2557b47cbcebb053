// Text routines count characters, not bytes, and fold Latin-1 letters.
#include "plataforma/ErrorVB.h"
#include "plataforma/Fecha.h"
#include "plataforma/Texto.h"

#include <gtest/gtest.h>

using namespace plataforma;

TEST(Texto, LengthsAndSlicesCountCharacters)
{
    const std::string s = "ÑÇÁabc";
    EXPECT_EQ(Len(s), 6);
    EXPECT_EQ(Left(s, 2), "ÑÇ");
    EXPECT_EQ(Right(s, 4), "Áabc");
    EXPECT_EQ(Mid(s, 3, 2), "Áa");
    EXPECT_EQ(Mid(s, 3), "Áabc");
    EXPECT_EQ(Mid(s, 10), "");
    EXPECT_EQ(Left(s, 99), s);
    EXPECT_EQ(Right(s, 0), "");
    EXPECT_THROW(Mid(s, 0), ErrorVB);
    EXPECT_EQ(String(3, "ñx"), "ñññ");
    EXPECT_EQ(Len(std::string("a\0b", 3)), 3);
}

TEST(Texto, TrimRemovesSpacesOnly)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim(" a  "), " a");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Texto, CaseOfLatinLetters)
{
    EXPECT_EQ(UCase("ñandú çà ÿ straße"), "ÑANDÚ ÇÀ Ÿ STRAßE");
    EXPECT_EQ(LCase("ÑANDÚ ÇÀ Ÿ"), "ñandú çà ÿ");
    EXPECT_TRUE(IgualesSinCaso("Año", "AÑO"));
    EXPECT_EQ(StrComp("ábc", "ÁBC", true), 0);
}

TEST(Texto, SearchAndReplace)
{
    EXPECT_EQ(InStr("ÑÇÁabc", "ab"), 4);
    EXPECT_EQ(InStr(5, "abcabc", "ab"), 0);
    EXPECT_EQ(InStr(2, "abcabc", "ab"), 4);
    EXPECT_EQ(InStr(1, "xÑy", "ñ", true), 2);
    EXPECT_EQ(InStr("abc", ""), 1);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\"), 4);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\", 3), 2);
    EXPECT_EQ(Replace("a'b'c", "'", "''"), "a''b''c");
    EXPECT_EQ(Replace("Año año", "AÑO", "x", true), "x x");
    const auto p = Split("a|b||c", "|");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[2], "");
    EXPECT_EQ(Join(p, "-"), "a-b--c");
    EXPECT_TRUE(Split("", "|").empty());
}

TEST(Texto, CharacterCodes)
{
    EXPECT_EQ(AscW("Ñ"), 0xD1);
    EXPECT_EQ(ChrW(0x20AC), "€");
    EXPECT_THROW(AscW(""), ErrorVB);
}

TEST(Fecha, CalendarAndSerials)
{
    EXPECT_FALSE(Fecha::desdeYMD(2003, 2, 29));
    EXPECT_TRUE(Fecha::desdeYMD(2004, 2, 29));
    EXPECT_FALSE(Fecha::desdeYMD(1900, 2, 29));
    EXPECT_FALSE(Fecha::desdeYMD(2003, 13, 1));
    EXPECT_EQ(Fecha::desdeYMD(1899, 12, 30)->serie(), 0);
    EXPECT_EQ(Fecha::desdeYMD(2003, 12, 25)->serie(), 37980);
    const Fecha f = Fecha::DateSerial(2003, 14, 0); // rolls to 2004-01-31
    EXPECT_EQ(f.aTexto("yyyy-mm-dd"), "2004-01-31");
    EXPECT_EQ(Fecha::desdeYMD(2004, 1, 31)->sumarMeses(1).aTexto("yyyy-mm-dd"), "2004-02-29");
    EXPECT_EQ(Fecha::desdeYMD(2003, 12, 25)->diaSemana(), 5); // Thursday
    const auto t = Fecha::desdeYMDHMS(2003, 12, 25, 23, 59, 59);
    EXPECT_EQ(t->hora(), 23);
    EXPECT_EQ(t->segundo(), 59);
    EXPECT_EQ(Fecha::desdeYMD(1850, 3, 1)->aTexto("dd-mm-yyyy"), "01-03-1850");
}

TEST(Fecha, ClockCanBeFixedForTests)
{
    const Fecha fija = *Fecha::desdeYMDHMS(2004, 1, 20, 10, 30, 0);
    Reloj::Fijar(fija);
    EXPECT_EQ(Reloj::Ahora(), fija);
    EXPECT_EQ(Reloj::Hoy().aTexto("dd/mm/yyyy"), "20/01/2004");
    Reloj::Fijar(std::nullopt);
    EXPECT_GT(Reloj::Ahora().anio(), 2020);
}
