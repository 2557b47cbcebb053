// INI files with the Windows profile rules, on real files in a scratch folder.
#include "plataforma/Ini.h"

#include "plataforma/PaginaCodigos.h"

#include "FicheroDePrueba.h"
#include "VariableDeEntorno.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plataforma;
namespace fs = std::filesystem;

namespace
{

class Ini : public FicheroDePrueba
{
  protected:
    Ini() : FicheroDePrueba("KTB.INI") {}
    std::string Leer(const std::string& s, const std::string& k, const std::string& d = "<def>")
    {
        return GetPrivateProfileString(s, k, d, 255, m_ini);
    }
};

} // namespace

TEST_F(Ini, NamesCompareWithoutCaseAndMissingThingsGiveTheDefault)
{
    Escribir(*Utf8AAnsi("; cabecera\r\n"
                        "[Parametros]\r\n"
                        "Idioma=C\r\n"
                        "  RutaDatos =  /datos/TR917  \r\n"
                        "Comillas=\"  entre comillas  \"\r\n"
                        "Simples='x'\r\n"
                        "SoloUna=\"abc\r\n"
                        "Vacia=\r\n"
                        "Idioma=segunda\r\n"
                        "\r\n"
                        "[ÑANDÚ]\r\n"
                        "Clave Ñ=Año\r\n"
                        "[Otra]\r\n"
                        "Idioma=E\r\n"));
    struct Caso {
        std::string seccion, clave, defecto, valor;
    };
    const Caso casos[] = {
        {"PARAMETROS", "idioma", "X", "C"}, // the first of two equal keys
        {"parametros", "RUTADATOS", "", "/datos/TR917"},
        {" Parametros ", " Idioma ", "", "C"},
        {"Parametros", "Comillas", "", "  entre comillas  "},
        {"Parametros", "Simples", "", "x"},
        {"Parametros", "SoloUna", "", "\"abc"},
        {"Parametros", "Vacia", "def", ""},
        {"Parametros", "NoHay", "def", "def"},
        {"Parametros", "", "def", "def"},
        {"NoHay", "Idioma", "def", "def"},
        {"ñandú", "clave ñ", "", "Año"},
        {"otra", "IDIOMA", "", "E"},
        {"Otra", "Clave Ñ", "def  ", "def"}, // the default loses its trailing blanks
    };
    for (const auto& c : casos)
        EXPECT_EQ(Leer(c.seccion, c.clave, c.defecto), c.valor) << c.seccion << "/" << c.clave;
    EXPECT_EQ(GetPrivateProfileString("Parametros", "Idioma", "def", 255, m_dir + "/NOHAY.INI"), "def");
    // The file itself is found whatever the case of its name.
    EXPECT_EQ(GetPrivateProfileString("Parametros", "Idioma", "def", 255, m_dir + "/ktb.ini"), "C");
}

TEST_F(Ini, ValuesAndDefaultsAreCutToTheBufferLessOne)
{
    const std::string largo(300, 'x');
    Escribir("[S]\r\nLargo=" + largo + "\r\nLetras=" + *Utf8AAnsi("ÑÇÁÑÇÁ") + "\r\n");
    struct Caso {
        std::string clave, defecto;
        long tamano;
        std::string valor;
    };
    const Caso casos[] = {
        {"Largo", "", 255, std::string(254, 'x')},
        {"Largo", "", 1000, largo},
        {"Largo", "", 5, "xxxx"},
        {"Largo", "d", 1, ""},
        {"Largo", "d", 0, ""},
        {"Letras", "", 4, "ÑÇÁ"}, // characters, not bytes
        {"NoHay", "abcdef", 4, "abc"},
        {"NoHay", "ÑÇÁÑ", 3, "ÑÇ"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(GetPrivateProfileString("S", c.clave, c.defecto, c.tamano, m_ini), c.valor)
            << c.clave << " " << c.tamano;
}

TEST_F(Ini, WriteCreatesFileSectionAndKeyInWindows1252WithCrLf)
{
    ASSERT_TRUE(WritePrivateProfileString("Parametros", "Ruta", "C:\\Año\\Ñandú", m_ini));
    EXPECT_EQ(Bytes(), "[Parametros]\r\nRuta=C:\\A\xF1o\\\xD1"
                       "and\xFA\r\n");
    EXPECT_EQ(Leer("parametros", "RUTA"), "C:\\Año\\Ñandú");

    ASSERT_TRUE(WritePrivateProfileString("PARAMETROS", "Idioma", "E", m_ini));
    ASSERT_TRUE(WritePrivateProfileString("Euskara", "Izena", "Çàé", m_ini));
    ASSERT_TRUE(WritePrivateProfileString("parametros", "RUTA", "otra", m_ini)); // keeps "Ruta"
    EXPECT_EQ(Bytes(), "[Parametros]\r\nRuta=otra\r\nIdioma=E\r\n[Euskara]\r\nIzena=\xC7\xE0\xE9\r\n");
    EXPECT_EQ(Leer("EUSKARA", "izena"), "Çàé");
}

TEST_F(Ini, WriteKeepsCommentsBlankLinesAndOtherLines)
{
    Escribir("; no tocar\n[A]\nx=1\n\n[B]\n  y = 2 ; nota\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "z", "3", m_ini));
    ASSERT_TRUE(WritePrivateProfileString("B", "Y", "4", m_ini));
    EXPECT_EQ(Bytes(), "; no tocar\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=4\r\n");
}

TEST_F(Ini, DeletingAKeyOrAWholeSection)
{
    Escribir("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[C]\r\nw=4\r\n");
    ASSERT_TRUE(WritePrivateProfileString("a", "X", std::nullopt, m_ini));
    EXPECT_EQ(Bytes(), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n[C]\r\nw=4\r\n");
    ASSERT_TRUE(WritePrivateProfileString("b", std::nullopt, std::nullopt, m_ini));
    EXPECT_EQ(Bytes(), "[A]\r\ny=2\r\n[C]\r\nw=4\r\n");
    EXPECT_EQ(Leer("B", "z"), "<def>");
    // Deleting what is not there succeeds and changes nothing.
    ASSERT_TRUE(WritePrivateProfileString("A", "nada", std::nullopt, m_ini));
    ASSERT_TRUE(WritePrivateProfileString("Nada", std::nullopt, std::nullopt, m_ini));
    EXPECT_EQ(Bytes(), "[A]\r\ny=2\r\n[C]\r\nw=4\r\n");
    EXPECT_TRUE(WritePrivateProfileString("A", "x", std::nullopt, m_dir + "/NUNCA.INI"));
    EXPECT_FALSE(fs::exists(m_dir + "/NUNCA.INI"));
}

TEST_F(Ini, MalformedFilesGiveValuesOrDefaultsNeverACrash)
{
    struct Caso {
        std::string bytes, seccion, clave, valor;
    };
    const std::string basura("\x00\x81\xFF\xFE\x1b", 5);
    const Caso casos[] = {
        {"[S]\nA=1\nlinea sin igual\n" + basura + "\n=sinclave\nB=2", "S", "B", "2"}, // no final newline
        {"[S]\nlinea sin igual\n", "S", "linea sin igual", "<def>"},
        {"[S]\n=sinclave\n", "S", "", "<def>"},
        {"[S]\r\nA=" + basura + "\r\n", "S", "A", AnsiAUtf8(basura)},
        {"\xEF\xBB\xBF[S]\r\nA=Año\r\n", "S", "A", "Año"},                         // UTF-8 mark
        {"\xEF\xBB\xBF[S]\r\nA=\xFF\xFE\r\n", "S", "A", "\uFFFD\uFFFD"},           // bad UTF-8 after the mark
        {std::string("\xFF\xFE[\0S\0]\0\r\0\n\0A\0=\0\xF1\0", 18), "S", "A", "ñ"}, // UTF-16
        {"[S]\r\nA=1\r\n\x1a", "S", "A", "1"},                                     // DOS end of file
        {"[sin cierre\nB=2\n", "sin cierre", "B", "2"},
        {"A=fuera\n[S]\n", "S", "A", "<def>"},
        {"\r\r\n\n[S]\rA=mac\r", "S", "A", "mac"},
        {"", "S", "A", "<def>"},
        {std::string(1, '\0'), "S", "A", "<def>"},
        {"[]\nA=1\n[S]\n[S]\nA=2\n", "S", "A", "<def>"}, // the first section of the name
    };
    for (const auto& c : casos) {
        Escribir(c.bytes);
        EXPECT_EQ(Leer(c.seccion, c.clave), c.valor) << c.bytes;
        GetPrivateProfileSection(c.seccion, 4096, m_ini);
        GetPrivateProfileSectionNames(m_ini);
        GetPrivateProfileInt(c.seccion, c.clave, 0, m_ini);
    }
}

TEST_F(Ini, UnicodeFilesKeepTheirCodingWhenWritten)
{
    Escribir("\xEF\xBB\xBF[S]\r\nA=1\r\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "B", "Ā", m_ini)); // not in 1252: fine in UTF-8
    EXPECT_EQ(Bytes(), "\xEF\xBB\xBF[S]\r\nA=1\r\nB=\xC4\x80\r\n");
    EXPECT_EQ(Leer("S", "B"), "Ā");
}

TEST_F(Ini, FailedWriteNeverLosesTheExistingFile)
{
    const std::string antes = "[S]\r\nA=" + std::string(100, 'v') + "\r\n";
    Escribir(antes);
    // Text that cannot be stored as it is: a character without a 1252 byte, line breaks, a
    // key that would read back as another one.
    EXPECT_FALSE(WritePrivateProfileString("S", "A", "Ā", m_ini));
    EXPECT_FALSE(WritePrivateProfileString("S", "A", "uno\r\n[T]\r\nB=2", m_ini));
    EXPECT_FALSE(WritePrivateProfileString("S\n", "A", "1", m_ini));
    EXPECT_FALSE(WritePrivateProfileString("S", "A=B", "1", m_ini));
    EXPECT_FALSE(WritePrivateProfileString("", "A", "1", m_ini));
    EXPECT_FALSE(WritePrivateProfileString("S", "A", "1", m_dir + "/no_existe/KTB.INI"));
    EXPECT_EQ(Bytes(), antes);

    // The disk refuses the new text half way (a file size limit holds even for root): the
    // old file must stay whole and no temporary may be left behind.
    auto* anterior = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limite), 0);
    rlimit corto = limite;
    corto.rlim_cur = 150;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &corto), 0);
    const bool escrito = WritePrivateProfileString("S", "B", std::string(200, 'n'), m_ini);
    ::setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, anterior);
    EXPECT_FALSE(escrito);
    EXPECT_EQ(Bytes(), antes);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(Ini, WriteKeepsTheFilesPermissions)
{
    Escribir("[S]\r\nA=1\r\n");
    fs::permissions(m_ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WritePrivateProfileString("S", "A", "2", m_ini));
    EXPECT_EQ(fs::status(m_ini).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Ini, SectionLinesKeyNamesAndSectionNames)
{
    Escribir("[Lista]\r\nUno=1\r\n;comentario\r\nDos = 2 \r\nTres\r\n\r\n[Vacia]\r\n[Otra]\r\nx=\"q\"\r\n");
    using V = std::vector<std::string>;
    EXPECT_EQ(GetPrivateProfileSection("LISTA", 4096, m_ini), (V{"Uno=1", "Dos=2", "Tres"}));
    EXPECT_EQ(GetPrivateProfileSection("otra", 4096, m_ini), (V{"x=\"q\""}));
    EXPECT_EQ(GetPrivateProfileSection("Vacia", 4096, m_ini), V{});
    EXPECT_EQ(GetPrivateProfileSection("NoHay", 4096, m_ini), V{});
    EXPECT_EQ(GetPrivateProfileSectionNames(m_ini), (V{"Lista", "Vacia", "Otra"}));
    EXPECT_EQ(GetPrivateProfileSectionNames(m_dir + "/NOHAY.INI"), V{});

    struct Caso {
        long tamano;
        V nombres;
    };
    // Each name takes its length and a terminator; one more terminator ends the buffer. "Tres"
    // holds no "=": it is no key.
    const Caso casos[] = {
        {4096, {"Uno", "Dos"}}, {9, {"Uno", "Dos"}}, {8, {"Uno", "Do"}}, {3, {"U"}}, {2, {}}};
    for (const auto& c : casos)
        EXPECT_EQ(GetPrivateProfileKeyNames("lista", c.tamano, m_ini), c.nombres) << c.tamano;
    EXPECT_EQ(GetPrivateProfileSection("Lista", 10, m_ini), (V{"Uno=1", "Do"}));
}

TEST_F(Ini, IntegersReadTheirLeadingDigits)
{
    Escribir("[N]\r\na=12\r\nb=-7\r\nc=12abc\r\nd=abc\r\ne=\r\nf=+5\r\ng=4294967297\r\n");
    struct Caso {
        std::string clave;
        long valor;
    };
    const Caso casos[] = {{"a", 12}, {"b", -7}, {"c", 12}, {"d", 0},
                          {"e", 99}, {"f", 5},  {"g", 1},  {"z", 99}};
    for (const auto& c : casos)
        EXPECT_EQ(GetPrivateProfileInt("N", c.clave, 99, m_ini), c.valor) << c.clave;
    EXPECT_EQ(GetPrivateProfileInt("N", "a", 99, m_dir + "/NOHAY.INI"), 99);
}

TEST_F(Ini, UnreadableFileGivesDefaultsAndIsNeverWrittenOver)
{
    // A file that exists but cannot be read: a write would replace it by the one new key.
    const std::string antes = "[S]\r\nA=1\r\nB=2\r\n";
    Escribir(antes);
    fs::permissions(m_ini, fs::perms::owner_write);
    if (::access(m_ini.c_str(), R_OK) != 0) { // root reads it anyway
        EXPECT_EQ(Leer("S", "A"), "<def>");
        EXPECT_FALSE(WritePrivateProfileString("S", "C", "3", m_ini));
        fs::permissions(m_ini, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Bytes(), antes);
    }
    fs::remove(m_ini);

    // Something under that name that is no file: a pipe, a folder.
    ASSERT_EQ(::mkfifo(m_ini.c_str(), 0600), 0);
    EXPECT_EQ(Leer("S", "A"), "<def>");
    EXPECT_FALSE(WritePrivateProfileString("S", "A", "1", m_ini));
    EXPECT_TRUE(fs::is_fifo(m_ini));
    fs::remove(m_ini);
    fs::create_directory(m_ini);
    EXPECT_EQ(Leer("S", "A"), "<def>");
    EXPECT_FALSE(WritePrivateProfileString("S", "A", "1", m_ini));
    EXPECT_TRUE(fs::is_directory(m_ini));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(Ini, OnlyLinesHoldingEqualsAreKeys)
{
    Escribir("[S]\r\nSolo\r\nA=1\r\nSolo=2\r\n  sin igual  \r\n=vacio\r\nB=\r\n");
    using V = std::vector<std::string>;
    EXPECT_EQ(GetPrivateProfileKeyNames("S", 4096, m_ini), (V{"A", "Solo", "B"}));
    // A line without "=" hides no later key of its name.
    EXPECT_EQ(Leer("S", "Solo"), "2");
    EXPECT_EQ(Leer("S", "sin igual"), "<def>");
    // Writing a key of that name fills the line in place, keeping its spelling; one key is
    // read back and listed.
    ASSERT_TRUE(WritePrivateProfileString("S", "SIN IGUAL", "3", m_ini));
    EXPECT_EQ(Leer("S", "sin igual"), "3");
    EXPECT_EQ(Bytes(), "[S]\r\nSolo\r\nA=1\r\nSolo=2\r\nsin igual=3\r\n=vacio\r\nB=\r\n");
    EXPECT_EQ(GetPrivateProfileKeyNames("S", 4096, m_ini), (V{"A", "Solo", "sin igual", "B"}));
    // Where a key of the name exists, the key takes the value and the bare line stays.
    ASSERT_TRUE(WritePrivateProfileString("s", "solo", "4", m_ini));
    EXPECT_EQ(Bytes(), "[S]\r\nSolo\r\nA=1\r\nSolo=4\r\nsin igual=3\r\n=vacio\r\nB=\r\n");
    // A comment is never taken for a key.
    Escribir("[S]\r\n;lone\r\nlone\r\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "lone", "v", m_ini));
    EXPECT_EQ(Bytes(), "[S]\r\n;lone\r\nlone=v\r\n");
}

TEST_F(Ini, BareFileNameIsInTheWindowsFolder)
{
    const std::string windows = m_dir + "/windows";
    fs::create_directory(windows);
    Variable guarda("KTB_WINDIR");
    ::setenv("KTB_WINDIR", windows.c_str(), 1);
    ASSERT_TRUE(WritePrivateProfileString("S", "A", "1", "PRUEBA.INI"));
    EXPECT_TRUE(fs::exists(windows + "/PRUEBA.INI"));
    EXPECT_EQ(GetPrivateProfileString("S", "A", "", 255, "prueba.ini"), "1");
    EXPECT_EQ(GetPrivateProfileKeyNames("S", 255, "Prueba.ini"), std::vector<std::string>{"A"});
}
