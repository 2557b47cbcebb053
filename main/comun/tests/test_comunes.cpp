// The common modules: paths, INI families and folder tokens, installed programs, small
// routines and the typed object store.
#include "main/comun/BFG_COL.h"
#include "main/comun/BFG_FIC.h"
#include "main/comun/BFG_FINI.h"
#include "main/comun/B_Utilidades_Comun.h"
#include "main/comun/clsMiniGesObj.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using namespace principal;
using plataforma::Coleccion;
using plataforma::Grabador;
using plataforma::Variant;

class Comunes : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The recorder is shared by the whole process, and several tests count its messages
        // exactly.
        Grabador().Limpiar();
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string plantilla = (fs::temp_directory_path() / "comunesXXXXXX").string();
        dir = mkdtemp(plantilla.data());
        // The "($WINDIR)" token resolves through this variable. It is not reset in TearDown; the
        // next SetUp points it to a new folder.
        setenv("KTB_WINDIR", (dir + "/win").c_str(), 1);
        fs::create_directories(dir + "/win");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(Comunes, PathsSplitAndJoinWithEitherSeparator)
{
    // The split falls after the last separator of either kind, and the folder part keeps that
    // separator. Outer spaces are dropped, as " F.TXT " shows.
    const struct {
        const char *ruta, *carpeta, *nombre;
    } partes[] = {{" F.TXT ", "", "F.TXT"},
                  {"/datos/", "/datos/", ""},
                  {"/datos/F.TXT", "/datos/", "F.TXT"},
                  {"C:\\DATOS\\F.TXT", "C:\\DATOS\\", "F.TXT"}};
    for (const auto& p : partes) {
        EXPECT_EQ(strExtraerRuta(p.ruta), p.carpeta) << p.ruta;
        EXPECT_EQ(strExtraerNombreFichero(p.ruta), p.nombre) << p.ruta;
    }
    // One leading separator is removed from the name and "/" is added only when the folder lacks
    // an ending one. "\\\\F.TXT" is two backslashes in memory, so one survives in
    // "/datos/\\F.TXT". An empty folder adds no separator.
    const struct {
        const char *carpeta, *nombre, *ruta;
    } juntas[] = {{"/datos/", "\\F.TXT", "/datos/F.TXT"},    {" /datos ", "F.TXT", "/datos/F.TXT"},
                  {"", "F.TXT", "F.TXT"},                    {"/datos", "\\\\F.TXT", "/datos/\\F.TXT"},
                  {"C:\\DATOS", "F.TXT", "C:\\DATOS/F.TXT"}, {"/a", "", "/a/"}};
    for (const auto& j : juntas)
        EXPECT_EQ(strComponerRuta(j.carpeta, j.nombre), j.ruta) << j.carpeta << " " << j.nombre;
}

TEST_F(Comunes, FilesAreCopiedDeletedAndFoldersCreatedAlongAPath)
{
    const std::string f = dir + "/Leeme.txt";
    std::ofstream(f) << "uno";
    // Looking for a file ignores outer spaces and letter case: "LEEME.TXT" finds "Leeme.txt".
    EXPECT_TRUE(booExisteFichero(" " + dir + "/LEEME.TXT "));
    // The folder check does not trim, so the leading space makes this a different path.
    EXPECT_FALSE(booEsCarpeta(" " + dir));
    EXPECT_TRUE(booEsCarpeta(dir));
    // The target already exists with other content, which shows that the copy overwrites it.
    std::ofstream(dir + "/copia.txt") << "viejo";
    EXPECT_TRUE(booCopiarFichero(f, dir + "/copia.txt"));
    EXPECT_EQ(*plataforma::LeerFichero(dir + "/copia.txt"), "uno");
    EXPECT_FALSE(booCopiarFichero(dir + "/no.txt", dir + "/x.txt"));
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Funciones generales de ficheros:booCopiarFichero");
    // rfind with position 0 can only match at the start, so this checks the beginning of the text
    // and leaves the rest of the message open.
    EXPECT_EQ(Grabador().Avisos()[0].texto.rfind("Origen: " + dir + "/no.txt\r\nDestino: ", 0), 0u);
    // A file that is read-only must still be deleted. The second deletion returns false because
    // the file is gone.
    fs::permissions(f, fs::perms::owner_read);
    EXPECT_TRUE(booBorrarFichero(f));
    EXPECT_FALSE(booBorrarFichero(f));
    EXPECT_TRUE(booCrearRuta(dir + "/a/b/c"));
    EXPECT_TRUE(fs::is_directory(dir + "/a/b/c"));
    // A plain file stands where a folder is needed, so the path cannot be created. An empty path,
    // by contrast, counts as done.
    std::ofstream(dir + "/ocupado") << "";
    EXPECT_FALSE(booCrearRuta(dir + "/ocupado/b"));
    EXPECT_TRUE(booCrearRuta(""));
}

TEST_F(Comunes, IniByFolderTokenReadsWholeAndByPathTrimsTo255)
{
    // Longer than 255, so the two ways of reading give different lengths: all 300 characters
    // through the folder token, 255 through the path.
    const std::string largo(300, 'x');
    // The token is written in lower case with spaces around it and read back in upper case; both
    // must reach the same file.
    EscribirIniCarpeta(" ($windir) ", "KTB.INI", "Opciones", "Largo", largo);
    EXPECT_TRUE(fs::exists(dir + "/win/KTB.INI"));
    EXPECT_EQ(strLeerIniCarpeta("($WINDIR)", "ktb.ini", "OPCIONES", "largo", ""), largo);
    EXPECT_EQ(strLeerIni(dir + "/win/KTB.INI", "Opciones", "Largo", "").size(), 255u);
    EXPECT_EQ(strLeerIniCarpeta(dir, "P.INI", "S", "K", "C"), "C");
    // The key is absent and the default is only spaces, which comes back as an empty string.
    EXPECT_EQ(strLeerIni(dir + "/P.INI", "S", "K", "   "), "");
    EXPECT_EQ(strRutaIniCarpeta(dir, "P.INI"), strRutaIniCarpeta(dir + "/", "P.INI"));
    // An unknown token is not an error: it stays in the path as ordinary text.
    EXPECT_EQ(strRutaIniCarpeta("($WINPATH)", "P.INI"), "($WINPATH)/P.INI");
}

TEST_F(Comunes, InstalledProgramIsFoundThroughKtbIni)
{
    fs::create_directories(dir + "/prog");
    // The stored value ends in a program name, and the expected result is only the folder before
    // it, with its separator.
    EscribirIni(dir + "/win/KTB.INI", "PROGRAMAS DE AYUDA", "TR917_2002", dir + "/prog/TR917_2002");
    EXPECT_EQ(strObtenerCarpetaPrograma("TR917_2002", "TR917_2002.INI"), dir + "/prog/");
    // Once the program's own INI declares the type "red", whatever the spaces around it, the
    // folder comes from "CarpetaRed" and is returned as written, without a final separator.
    EscribirIni(dir + "/prog/TR917_2002.INI", "Instalacion", "TipoInstalacion", " red ");
    EscribirIni(dir + "/prog/TR917_2002.INI", "Instalacion", "CarpetaRed", "/srv/compartida");
    EXPECT_EQ(strObtenerCarpetaPrograma("TR917_2002", "TR917_2002.INI"), "/srv/compartida");
    // A program that is not listed gives an empty string and shows no message, as the last check
    // confirms.
    EXPECT_EQ(strObtenerCarpetaPrograma("OTRO", "X.INI"), "");
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(Comunes, SmallRoutinesOnCollectionsAndNumbers)
{
    Coleccion c;
    c.Add(Variant(1), "K_A");
    EXPECT_TRUE(booExisteClaveColeccion(" k_a ", c));
    EXPECT_FALSE(booExisteClaveColeccion("K_B", c));
    EXPECT_EQ(c.Count(), 1);
    VaciarColeccion(c);
    EXPECT_EQ(c.Count(), 0);

    // A lone dot is decimal ("12.5"), repeated dots are grouping ("1.234.567"), and with both
    // signs present the comma is the decimal one: "-1.234,56" gives "-", "1234" and "56".
    const struct {
        const char *texto, *signo, *entera, *decimal;
    } numeros[] = {{"-1.234,56", "-", "1234", "56"}, {"12.5", "", "12", "5"}, {"1.234.567", "", "1234567", ""},
                   {" +7 ", "+", "7", ""},           {"", "", "", ""}};
    for (const auto& n : numeros) {
        std::string s, e, d;
        voidTrocearNumeroTexto(n.texto, s, e, d);
        EXPECT_EQ(s + "|" + e + "|" + d, std::string(n.signo) + "|" + n.entera + "|" + n.decimal) << n.texto;
    }
    // The separator goes two digits from the right. Too few digits are padded with zeros, so "5"
    // becomes "0.05", but "45" has exactly two and gets no leading zero: ".45".
    EXPECT_EQ(insertarseparadordecimales("12345", ".", 2), "123.45");
    EXPECT_EQ(insertarseparadordecimales("5", ".", 2), "0.05");
    EXPECT_EQ(insertarseparadordecimales("", ".", 2), "0.00");
    EXPECT_EQ(insertarseparadordecimales("45", ".", 2), ".45");
    // The last two digits are decimals: 000001250 is read as 12.50.
    EXPECT_DOUBLE_EQ(curFic_VAL("000001250", "E"), 12.5);
    EXPECT_DOUBLE_EQ(curFic_VAL("5", "E"), 0.05);
    EXPECT_EQ(strTituloConVersion("Modelo 917", 1, 3, 0), "Modelo 917 (v1.3)");
    // A last number other than zero adds "Test" and appears in the version; with zero it is left
    // out.
    EXPECT_EQ(strTituloConVersion("Modelo 917", 1, 3, 2), "Modelo 917 (Test v1.3.2)");
    // The key code is passed by reference and must come back as 0.
    int16_t tecla = 13;
    EnviarTecla_Tab(tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_FALSE(booComprobarBaseDatos(dir + "/no.mdb", 1, "X"));
    // The missing database is the first call in this test to leave a message.
    EXPECT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_TRUE(booComprobarBaseDatos(std::string(KV_BINARY_DIR) + "/app/BDV.mdb", 1, "OPERACIONES"));
    // The second argument selects the kind of element: "OPERACIONES" is found with 1 but not with
    // 2, where "CONSULTA_OPERACIONES" is.
    EXPECT_TRUE(booComprobarBaseDatos(std::string(KV_BINARY_DIR) + "/app/BDV.mdb", 2, "CONSULTA_OPERACIONES"));
    EXPECT_FALSE(booComprobarBaseDatos(std::string(KV_BINARY_DIR) + "/app/BDV.mdb", 2, "OPERACIONES"));
}

TEST_F(Comunes, TypedObjectStoreChecksTypesOnEveryAccess)
{
    clsMiniGesObj g;
    EXPECT_TRUE(g.booAgregarObjeto("obj1", "Control", ""));
    EXPECT_FALSE(g.booAgregarObjeto("OBJ1 ", "Otro", ""));
    std::string campo, sep;
    // The lower-case type is accepted, and the two empty strings come back filled with the
    // defaults checked below.
    EXPECT_TRUE(g.booAgregarPropiedad("OBJ1", "strNombre", " Nombre ", "str", false, "  a ", campo, sep));
    EXPECT_EQ(campo, "STRNOMBRE");
    EXPECT_EQ(sep, "'");
    std::string c2, s2;
    EXPECT_TRUE(g.booAgregarPropiedad("OBJ1", "lngAlto", "", "LNG", true, " ", c2, s2));
    EXPECT_TRUE(g.booAgregarPropiedad("OBJ1", "booVisible", "", "BOO", false, "False", c2, s2));
    EXPECT_TRUE(g.booAgregarPropiedad("OBJ1", "curImporte", "", "CUR", false, "-1", c2, s2));
    // The refused duplicate above left a message, which would spoil the exact count that follows.
    Grabador().Limpiar();
    EXPECT_FALSE(g.booAgregarPropiedad("OBJ1", "fecha", "", "DAT", false, "", c2, s2));
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].texto, "La propiedad 'FECHA' tiene un tipo desconocido: 'DAT'.");
    Grabador().Limpiar();
    EXPECT_FALSE(g.booAgregarPropiedad("NADA", "x", "", "STR", false, "", c2, s2));
    // One message for the failed lookup and a second saying that the object must be created first.
    EXPECT_EQ(Grabador().Avisos().size(), 2u);

    Coleccion v;
    // An entry from earlier use. The count of 4 below, and not 5, shows that creating an instance
    // empties the collection first.
    v.Add(Variant("viejo"), "VIEJO");
    ASSERT_TRUE(g.booCrearObjeto("obj1", v));
    EXPECT_EQ(v.Count(), 4);
    EXPECT_EQ(g.strValor(v, "obj1", "strnombre"), "  a ");
    EXPECT_EQ(g.lngValor(v, "OBJ1", "LNGALTO"), 0);
    EXPECT_FALSE(g.booValor(v, "OBJ1", "BOOVISIBLE"));
    EXPECT_EQ(g.curValor(v, "OBJ1", "CURIMPORTE"), -*plataforma::Currency::desdeTexto("1"));
    g.lngValor(v, "OBJ1", "LNGALTO", 42);
    EXPECT_EQ(g.lngValor(v, "OBJ1", "LNGALTO"), 42);
    Grabador().Limpiar();
    // Reading text as a number gives 0 and a single message; nothing is converted.
    EXPECT_EQ(g.lngValor(v, "OBJ1", "STRNOMBRE"), 0);
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].texto,
              "El tipo de la propiedad 'STRNOMBRE' del objeto 'OBJ1' es 'STR' pretende utilizarla como 'LNG'");
    const auto props = g.colPropiedades("OBJ1");
    ASSERT_EQ(props->Count(), 4);
    // The order is that of the definition, and writing 42 to this property in the instance did not
    // change it.
    EXPECT_EQ(props->Item(2).CStr(), "LNGALTO");
    EXPECT_EQ(g.booPropiedadObligatorio("OBJ1", "LNGALTO"), "True");
    EXPECT_EQ(g.strPropiedadDescripcion("OBJ1", "STRNOMBRE"), "Nombre");
    Coleccion w;
    EXPECT_FALSE(g.booCrearObjeto("NADA", w));
    EXPECT_EQ(w.Count(), 0);
}

} // namespace
