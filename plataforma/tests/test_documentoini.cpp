// The INI document: parsed once, read and changed in memory, written once and whole.
#include "plataforma/DocumentoIni.h"

#include "FicheroDePrueba.h"
#include "TextoAlAzar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace plataforma;
namespace fs = std::filesystem;
using V = std::vector<std::string>;

namespace
{

// Checks DocumentoIni at two levels: the plain tests build a document from bytes and look at it in
// memory, while those on this fixture open and save a real file. The fixture takes m_dir, m_ini,
// Escribir() and Bytes() from its base, so the bare Escribir() replaces the file on disk, whereas
// doc.Escribir() changes a document that reaches the disk through Guardar(). Bytes go in and come
// out in the file's coding; names and values pass through the calls as UTF-8. The last two tests
// generate their text and compare what was written with what reads back.
class DocIni : public FicheroDePrueba
{
  protected:
    DocIni() : FicheroDePrueba("FORMATOS.INI") {}
};

// Holds the awkward cases together: mixed line ends, blanks around "=", a line without "=", a
// repeated key, Windows-1252 letters, and two sections whose names differ only in case. Several
// tests spell out its exact bytes, so a change here changes their expectations too.
const std::string kEjemplo = "; cabecera\r\n"
                             "[Formato1]\r\n"
                             "Nombre = Uno \r\n"
                             "sin igual\r\n"
                             "Campos=\"3\"\r\n"
                             "Nombre=segundo\r\n"
                             "\r\n"
                             "[A\xF1o]\n"
                             "\xD1=\xD1\n"
                             "\n"
                             "[formato1]\r\n"
                             "Nombre=oculto\r\n";

} // namespace

TEST(DocumentoIni, ReadsNamesWithoutCaseAndTheFirstOfEqualNames)
{
    const DocumentoIni doc = DocumentoIni::DesdeBytes(kEjemplo);
    // Sections are listed in file order with their own spelling, and the second "formato1" is
    // listed although look-ups stop at the first.
    EXPECT_EQ(doc.Secciones(), (V{"Formato1", "Año", "formato1"}));
    struct Caso {
        std::string seccion, clave;
        std::optional<std::string> valor;
    };
    const Caso casos[] = {
        {"FORMATO1", "nombre", "Uno"},   // trimmed, the first of two keys
        {" formato1 ", " CAMPOS ", "3"}, // quotes dropped
        {"Formato1", "sin igual", std::nullopt},
        {"AÑO", "ñ", "Ñ"}, // Latin-1 letters fold; bytes are Windows-1252
        {"Formato1", "Falta", std::nullopt},
        {"Falta", "Nombre", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(doc.Valor(c.seccion, c.clave), c.valor) << c.seccion << "/" << c.clave;
    EXPECT_TRUE(doc.ExisteSeccion("año"));
    EXPECT_FALSE(doc.ExisteSeccion("Falta"));
    // Both equal keys are listed, but neither the line without "=" nor "oculto", which belongs to
    // the later section.
    EXPECT_EQ(doc.Claves("formato1"), (V{"Nombre", "Campos", "Nombre"}));
    // Blanks around "=" go, while the quotes that Valor() drops stay; the blank line is left out.
    EXPECT_EQ(doc.Lineas("formato1"), (V{"Nombre=Uno", "sin igual", "Campos=\"3\"", "Nombre=segundo"}));
    EXPECT_FALSE(doc.Cambiado());
}

TEST(DocumentoIni, ChangesKeepEveryUntouchedLineAndWriteCrLf)
{
    DocumentoIni doc = DocumentoIni::DesdeBytes(kEjemplo);
    ASSERT_TRUE(doc.Escribir("FORMATO1", "NOMBRE", "nuevo"));     // keeps "Nombre"
    ASSERT_TRUE(doc.Escribir("Formato1", "Largo", "12"));         // before the blank line
    ASSERT_TRUE(doc.Escribir("Nuevo", "Clave", " con blancos ")); // a section at the end
    EXPECT_TRUE(doc.Cambiado());
    // Only the first "Nombre" of the first matching section changes. Lines that ended in a bare LF
    // come out with CR LF, so untouched means their text, not their line end.
    EXPECT_EQ(doc.Bytes(), "; cabecera\r\n[Formato1]\r\nNombre=nuevo\r\nsin igual\r\nCampos=\"3\"\r\n"
                           "Nombre=segundo\r\nLargo=12\r\n\r\n[A\xF1o]\r\n\xD1=\xD1\r\n\r\n[formato1]\r\n"
                           "Nombre=oculto\r\n[Nuevo]\r\nClave= con blancos \r\n");
    // The blanks are written as given, as the bytes above show, but reading trims them: an
    // unquoted value does not keep its outer blanks.
    EXPECT_EQ(doc.Valor("nuevo", "clave"), "con blancos");
    EXPECT_EQ(doc.Claves("Formato1"), (V{"Nombre", "Campos", "Nombre", "Largo"}));
}

TEST(DocumentoIni, RemovingTheFirstOfEqualNamesUncoversTheNext)
{
    DocumentoIni doc = DocumentoIni::DesdeBytes(kEjemplo);
    doc.BorrarClave("formato1", "nombre");
    EXPECT_EQ(doc.Valor("Formato1", "Nombre"), "segundo");
    // Only the first section of the name goes, so the next look-up reaches the later "[formato1]".
    doc.BorrarSeccion("FORMATO1");
    EXPECT_EQ(doc.Valor("Formato1", "Nombre"), "oculto");
    EXPECT_EQ(doc.Secciones(), (V{"Año", "formato1"}));
    doc.BorrarSeccion("formato1");
    doc.BorrarSeccion("Falta");
    doc.BorrarClave("Año", "Falta");
    EXPECT_FALSE(doc.ExisteSeccion("Formato1"));
    // The blank line after the first section went with it, while the leading comment stays because
    // it stands before every section.
    EXPECT_EQ(doc.Bytes(), "; cabecera\r\n[A\xF1o]\r\n\xD1=\xD1\r\n\r\n");
}

TEST(DocumentoIni, TextThatWouldReadBackAsOtherKeysIsRefused)
{
    DocumentoIni doc = DocumentoIni::DesdeBytes("[S]\r\nA=1\r\n");
    struct Caso {
        std::string seccion, clave, valor;
    };
    // A blank name, an "=" inside a key or a line break would read back differently: the last
    // value would open a section "[T]".
    const Caso casos[] = {{"", "A", "1"},    {"  ", "A", "1"},  {"S", "", "1"},        {"S", "A=B", "1"},
                          {"S\n", "A", "1"}, {"S", "A\r", "1"}, {"S", "A", "1\r\n[T]"}};
    for (const auto& c : casos) {
        EXPECT_FALSE(doc.Escribir(c.seccion, c.clave, c.valor)) << c.seccion << "/" << c.clave;
        // BorrarClave() takes no value. The case with the bad value names the real key A, so
        // deleting it would be a valid request and would spoil the checks below.
        if (c.valor == "1") {
            EXPECT_FALSE(doc.BorrarClave(c.seccion, c.clave)) << c.seccion << "/" << c.clave;
        }
    }
    EXPECT_FALSE(doc.BorrarSeccion(""));
    EXPECT_FALSE(doc.BorrarSeccion("S\n"));
    EXPECT_FALSE(doc.Cambiado());
    EXPECT_EQ(doc.Bytes(), "[S]\r\nA=1\r\n");
    // A character without a Windows-1252 byte cannot be written to an ANSI file.
    ASSERT_TRUE(doc.Escribir("S", "B", "Ā"));
    // Escribir() accepted the character in memory; the failure shows when the whole document is
    // turned into bytes.
    EXPECT_EQ(doc.Bytes(), std::nullopt);
}

TEST_F(DocIni, SavesOnlyWhenChangedAndKeepsTheFilesCoding)
{
    Escribir("[S]\nA=1\n");
    DocumentoIni doc = DocumentoIni::Abrir(m_dir + "/formatos.ini"); // found whatever its case
    // Ruta() gives the name as it stands on disk, not the spelling that was asked for.
    EXPECT_EQ(doc.Ruta(), m_ini);
    ASSERT_TRUE(doc.Escribir("S", "A", "1")); // the same value: no change
    ASSERT_TRUE(doc.Guardar());
    // The bare LF ends prove that nothing was written, since a real save would have made them CR
    // LF.
    EXPECT_EQ(Bytes(), "[S]\nA=1\n");
    ASSERT_TRUE(doc.Escribir("S", "B", "Ñ"));
    ASSERT_TRUE(doc.Guardar());
    EXPECT_EQ(Bytes(), "[S]\r\nA=1\r\nB=\xD1\r\n");
    EXPECT_FALSE(doc.Cambiado());

    Escribir("\xEF\xBB\xBF[S]\r\nA=1\r\n");
    DocumentoIni utf8 = DocumentoIni::Abrir(m_ini);
    ASSERT_TRUE(utf8.Escribir("S", "B", "Ā"));
    ASSERT_TRUE(utf8.Guardar());
    // The mark at the start keeps the file in UTF-8, so the character refused for an ANSI file is
    // stored here as C4 80.
    EXPECT_EQ(Bytes(), "\xEF\xBB\xBF[S]\r\nA=1\r\nB=\xC4\x80\r\n");
}

TEST_F(DocIni, NewDocumentIsSavedWhereItIsToldAndNothingElseIsLeft)
{
    DocumentoIni doc;
    EXPECT_FALSE(doc.Guardar()); // no file yet
    ASSERT_TRUE(doc.Escribir("F", "K", "v"));
    ASSERT_TRUE(doc.Guardar(m_ini));
    EXPECT_EQ(doc.Ruta(), m_ini);
    EXPECT_EQ(Bytes(), "[F]\r\nK=v\r\n");
    // One entry in the folder means that saving left no temporary file beside the INI.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
    EXPECT_FALSE(doc.Guardar(m_dir + "/no_existe/OTRO.INI"));
    // A failed save does not take over the new path.
    EXPECT_EQ(doc.Ruta(), m_ini);
}

TEST_F(DocIni, WhatCannotBeReadIsNeverWrittenOver)
{
    const std::string antes = "[S]\r\nA=1\r\n";
    Escribir(antes);
    fs::permissions(m_ini, fs::perms::owner_write);
    if (::access(m_ini.c_str(), R_OK) != 0) { // root reads it anyway
        DocumentoIni doc = DocumentoIni::Abrir(m_ini);
        EXPECT_FALSE(doc.Legible());
        EXPECT_EQ(doc.Valor("S", "A"), std::nullopt);
        // An unreadable document can still be changed in memory; the refusal comes at Guardar().
        ASSERT_TRUE(doc.Escribir("S", "B", "2"));
        EXPECT_FALSE(doc.Guardar());
        // Nor by a document read elsewhere.
        DocumentoIni otro = DocumentoIni::DesdeBytes("[T]\r\nB=2\r\n");
        EXPECT_FALSE(otro.Guardar(m_ini));
        // Reading is allowed again so that Bytes() can compare the contents.
        fs::permissions(m_ini, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Bytes(), antes);
    }
    fs::remove(m_ini);
    // Opening a pipe for reading normally waits for a writer, so a plain open in Abrir() would
    // hang this test.
    ASSERT_EQ(::mkfifo(m_ini.c_str(), 0600), 0);
    DocumentoIni tubo = DocumentoIni::Abrir(m_ini);
    EXPECT_FALSE(tubo.Legible());
    EXPECT_FALSE(DocumentoIni::DesdeBytes("[T]\r\nB=2\r\n").Guardar(m_ini));
    // Renaming a new file over the pipe would also "succeed", so its type is checked as well as
    // the result.
    EXPECT_TRUE(fs::is_fifo(m_ini));
}

TEST(DocumentoIni, ManyFormatsReadAndWrittenInOnePass)
{
    // A custom-format file of 4,000 formats: every key read and one rewritten per format, then
    // written once. Index look-ups keep this linear; a reparse per key would take minutes.
    std::string texto;
    for (int f = 0; f < 4000; ++f) {
        texto += "[Formato" + std::to_string(f) + "]\r\n";
        for (int k = 0; k < 10; ++k)
            texto += "Campo" + std::to_string(k) + "=valor " + std::to_string(f * 10 + k) + "\r\n";
    }
    DocumentoIni doc = DocumentoIni::DesdeBytes(texto);
    ASSERT_EQ(doc.Secciones().size(), 4000u);
    long suma = 0;
    for (int f = 0; f < 4000; ++f) {
        // Upper case here and "campo3" below make the look-ups fold case at full size.
        const std::string seccion = "FORMATO" + std::to_string(f);
        for (const std::string& clave : doc.Claves(seccion))
            suma += static_cast<long>(doc.Valor(seccion, clave)->size());
        ASSERT_TRUE(doc.Escribir(seccion, "campo3", "x"));
    }
    EXPECT_GT(suma, 0);
    const auto bytes = doc.Bytes();
    ASSERT_TRUE(bytes);
    const DocumentoIni leido = DocumentoIni::DesdeBytes(*bytes);
    EXPECT_EQ(leido.Valor("Formato3999", "Campo3"), "x");
    // Format 3999, key 4 holds 3999 * 10 + 4 = 39994, so the neighbour of the rewritten key is
    // intact.
    EXPECT_EQ(leido.Valor("Formato3999", "Campo4"), "valor 39994");
    EXPECT_EQ(leido.Claves("Formato0").size(), 10u);
}

TEST(DocumentoIni, WhatIsWrittenReadsBackTheSameOnRandomText)
{
    // Random files of section, key, comment and blank lines with every line end: what a
    // document writes, read again, holds the same sections, keys and values, and writes the
    // same bytes again.
    TextoAlAzar azar("[]=; \t\r\nabAB\xd1\xf1\x1a\"");
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        const std::string bytes = azar(120);
        DocumentoIni doc = DocumentoIni::DesdeBytes(bytes);
        // With so few one-letter names, the writes often hit existing keys or names differing only
        // in case.
        for (int i = 0; i < 3; ++i)
            doc.Escribir(std::string(1, "aAb"[azar.Numero(3)]), std::string(1, "aBb"[azar.Numero(3)]),
                         "v" + std::to_string(i));
        const auto escritos = doc.Bytes();
        ASSERT_TRUE(escritos) << bytes;
        const DocumentoIni leido = DocumentoIni::DesdeBytes(*escritos);
        // Compared with the written bytes, not the random ones, because the first writing may
        // change line ends and blanks.
        EXPECT_EQ(leido.Bytes(), escritos) << bytes;
        ASSERT_EQ(leido.Secciones(), doc.Secciones()) << bytes;
        for (const std::string& s : doc.Secciones()) {
            EXPECT_EQ(leido.Lineas(s), doc.Lineas(s)) << bytes;
            for (const std::string& k : doc.Claves(s))
                EXPECT_EQ(leido.Valor(s, k), doc.Valor(s, k)) << bytes;
        }
    }
}
