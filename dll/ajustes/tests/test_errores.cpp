// The error collection and the fixed-width error file.
#include "Ayuda.h"

#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/ajustes/ModAjustes.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

using prueba::Titulos;

namespace
{
// An error layout whose fields are all text, with a description field of 10 characters; a
// line of it reads back as its fields trimmed and joined by "|".
const std::vector<std::string> DisenoVisible = {
    "ERROR|1|CORRELATIVO|TXT|5", "ERROR|2|SEPARADOR_1|TXT|1",  "ERROR|3|REFERENCIA|TXT|5",
    "ERROR|4|SEPARADOR_2|TXT|1", "ERROR|5|CODIGO_ERROR|TXT|3", "ERROR|6|SEPARADOR_3|TXT|1",
    "ERROR|7|TIPO_ERROR|TXT|5",  "ERROR|8|SEPARADOR_4|TXT|1",  "ERROR|9|DESCRIPCION_ERROR|TXT|10",
};

// Cuts a line by the widths of DisenoVisible, 32 characters in all, so both must change together.
// Mid counts from 1 and by characters, so the line must already be UTF-8. A blank separator trims
// to nothing, which is why the expected texts show "||" between two fields.
std::string CamposVisibles(const std::string& linea)
{
    std::vector<std::string> v;
    long inicio = 1;
    for (long ancho : {5, 1, 5, 1, 3, 1, 5, 1, 10}) {
        v.push_back(plataforma::Trim(plataforma::Mid(linea, inicio, ancho)));
        inicio += ancho;
    }
    return plataforma::Join(v, "|");
}

// Splits the raw bytes at each CR LF and converts every piece to UTF-8 on its own. The line ends
// are not part of the result, and an empty file gives no lines.
std::vector<std::string> Lineas(const std::string& bytes)
{
    std::vector<std::string> v;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t f = bytes.find("\r\n", i);
        EXPECT_NE(f, std::string::npos) << "every line ends in CR LF";
        v.push_back(plataforma::AnsiAUtf8(bytes.substr(i, f - i)));
        i = f + 2;
    }
    return v;
}

// The kind field of an error line, as the main program reads it with the shipped layout.
std::string TipoError(const std::string& linea)
{
    // The kind starts at character 42: serial number (5), reference (30) and code (3), each
    // followed by a one-character separator, fill the first 41. By the same count the code starts
    // at 38 and the description at 48.
    return plataforma::Trim(plataforma::Mid(linea, 5 + 1 + 30 + 1 + 3 + 1 + 1, 5));
}
} // namespace

// Covers the way of an error from booActualizarColeccionErrores, which adds an item to a
// collection, through booGrabarError or booGrabarListaErrores, which write it as fixed-width
// lines, back to the file's contents. booGrabarErrorEjGrave writes a serious error without any
// collection. The manager works with or without a loaded definition file, falling back on a
// built-in layout. Each test has its own folder, but the message recorder is shared and has to be
// cleared first.
class AjustesErrores : public ::testing::Test
{
  protected:
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    std::vector<std::string> Fichero() { return Lineas(prueba::LeerBytes(dir.Ruta("KTBERR.TXT"))); }

    prueba::CarpetaTemporal dir;
};

TEST_F(AjustesErrores, DescriptionsAreCutAtBlanksWithinTheFieldWidth)
{
    using V = std::vector<std::string>;
    // With a width of 10, "abcde fg hijklmnopqrs" breaks at the last blank that fits, giving
    // "abcde fg"; the remaining 12 letters have no blank and are cut hard into 10 and 2. A blank
    // right after a full field is dropped, as in "0123456789 sigue". The width counts characters,
    // not UTF-8 bytes. Continuation lines repeat the serial number and the reference but carry
    // code 000 and kind "-----".
    struct Caso {
        const char* descripcion;
        V lineas;
    } casos[] = {
        {"corta", V{"7||REF||094||GRV||corta"}},
        {"abcde fg hijklmnopqrs",
         V{"7||REF||094||GRV||abcde fg", "7||REF||000||-----||hijklmnopq", "7||REF||000||-----||rs"}},
        {"0123456789 sigue", V{"7||REF||094||GRV||0123456789", "7||REF||000||-----||sigue"}},
        {"abcdefghijABCDEFGHIJ0123456789", V{"7||REF||094||GRV||abcdefghij", "7||REF||000||-----||ABCDEFGHIJ",
                                             "7||REF||000||-----||0123456789"}},
        {"ÑÇÁÑÇÁÑÇÁÑÇ", V{"7||REF||094||GRV||ÑÇÁÑÇÁÑÇÁÑ", "7||REF||000||-----||Ç"}},
        // An empty description still leaves its line.
        {"", V{"7||REF||094||GRV||"}},
    };
    prueba::EscribirLineas(dir.Ruta("F_VISIBLE.TXT"), DisenoVisible);
    for (const Caso& c : casos) {
        // Writing appends to the file, so the lines of the previous case would otherwise be read
        // again.
        std::filesystem::remove(dir.Ruta("KTBERR.TXT"));
        ajustes::ClsGestorErrores gestor;
        ASSERT_TRUE(gestor.booInicializar(dir.Ruta("F_VISIBLE.TXT")));
        gestor.strFicheroErrores(dir.Ruta("KTBERR.TXT"));
        plataforma::Coleccion errores;
        ASSERT_TRUE(gestor.booActualizarColeccionErrores(7, "094", "GRV", c.descripcion, "REF", errores));
        ASSERT_TRUE(gestor.booGrabarError(*errores.Item(1).Como<plataforma::Coleccion>()));
        std::vector<std::string> lineas;
        for (const std::string& l : Fichero()) {
            lineas.push_back(CamposVisibles(l));
        }
        EXPECT_EQ(lineas, c.lineas) << c.descripcion;
    }
}

// Of the three items with an empty description only the GRV one leaves a line. The AVI and MEN
// ones are skipped without a box, and the list still counts as written. Item 4 shows that an AVI
// with text is kept.
TEST_F(AjustesErrores, AnEmptyDescriptionWritesNoLineUnlessTheItemIsSerious)
{
    prueba::EscribirLineas(dir.Ruta("F_VISIBLE.TXT"), DisenoVisible);
    ajustes::ClsGestorErrores gestor;
    ASSERT_TRUE(gestor.booInicializar(dir.Ruta("F_VISIBLE.TXT")));
    gestor.strFicheroErrores(dir.Ruta("KTBERR.TXT"));
    plataforma::Coleccion errores;
    gestor.booActualizarColeccionErrores(1, "101", "AVI", "", "R", errores);
    gestor.booActualizarColeccionErrores(2, "102", "GRV", "", "R", errores);
    gestor.booActualizarColeccionErrores(3, "103", "MEN", "", "R", errores);
    gestor.booActualizarColeccionErrores(4, "104", "AVI", "x", "R", errores);
    ASSERT_TRUE(gestor.booGrabarListaErrores(errores));
    std::vector<std::string> lineas;
    for (const std::string& l : Fichero()) {
        lineas.push_back(CamposVisibles(l));
    }
    EXPECT_EQ(lineas, (std::vector<std::string>{"2||R||102||GRV||", "4||R||104||AVI||x"}));
    EXPECT_TRUE(Titulos().empty());
}

TEST_F(AjustesErrores, TheFileIsWrittenInTheShippedLayoutAndReadsBack)
{
    ajustes::ClsGestorErrores gestor;
    ASSERT_TRUE(gestor.booInicializar(prueba::Prn("f_log.txt"))); // found whatever its case
    gestor.strFicheroErrores(dir.Ruta("KTBERR.TXT"));
    plataforma::Coleccion errores;
    gestor.booActualizarColeccionErrores(1, "101", "AVI", "Aviso de la declaración ÑÇÁ", "NIF 12345678Z",
                                         errores);
    // 100 letters without a blank fill one description field of 80 and leave 20 for a continuation
    // line, so three items make four lines.
    gestor.booActualizarColeccionErrores(2, "102", "GRV", std::string(100, 'x'), "", errores);
    gestor.booActualizarColeccionErrores(3, "103", "MEN", "Fin", "R", errores);
    ASSERT_TRUE(gestor.booGrabarListaErrores(errores));

    const std::string bytes = prueba::LeerBytes(dir.Ruta("KTBERR.TXT"));
    auto lineas = Lineas(bytes);
    ASSERT_EQ(lineas.size(), 4u);
    for (const auto& l : lineas) {
        EXPECT_EQ(plataforma::Len(l), 127);
    }
    // 127 characters plus CR LF make 129 bytes a line; accented letters written as UTF-8 would
    // make the file longer.
    EXPECT_EQ(bytes.size(), 4u * 129u) << "one byte per character in Windows-1252";
    // The reference has 13 characters and is padded with 17 blanks to its 30. "AVI" gets two
    // blanks to fill its 5, then comes the separator, and the "A" at character 48 opens the
    // description.
    EXPECT_EQ(plataforma::Left(lineas[0], 48), "00001 NIF 12345678Z" + std::string(17, ' ') + " 101 AVI   A");
    EXPECT_EQ(plataforma::Trim(plataforma::Mid(lineas[0], 48)), "Aviso de la declaración ÑÇÁ");
    EXPECT_EQ(TipoError(lineas[1]), "GRV");
    EXPECT_EQ(plataforma::Mid(lineas[2], 1, 5), "00002");
    EXPECT_EQ(plataforma::Mid(lineas[2], 38, 3), "000");
    EXPECT_EQ(TipoError(lineas[2]), "-----");
    EXPECT_EQ(plataforma::Trim(plataforma::Mid(lineas[2], 48)), std::string(20, 'x'));
    EXPECT_EQ(TipoError(lineas[3]), "MEN");
}

// No definition file is loaded, so the built-in layout applies. The first item is written, the
// second fails because it has no serial number, and the list stops there with a single box; what
// was already written stays in the file.
TEST_F(AjustesErrores, AnItemThatCannotBeWrittenLeavesNothingAndStopsTheList)
{
    ajustes::ClsGestorErrores gestor;
    gestor.strFicheroErrores(dir.Ruta("KTBERR.TXT"));
    plataforma::Coleccion errores;
    gestor.booActualizarColeccionErrores(1, "101", "AVI", "primero", "", errores);
    // Built by hand with the keys of a normal item except the serial number, which
    // booActualizarColeccionErrores would have added.
    auto sinCorrelativo = plataforma::NuevaColeccion();
    sinCorrelativo->Add("102", "CODIGO");
    sinCorrelativo->Add("GRV", "TIPO");
    sinCorrelativo->Add("sin número", "DESCRIPCION");
    sinCorrelativo->Add("", "REFERENCIA");
    errores.Add(plataforma::Variant(sinCorrelativo));
    gestor.booActualizarColeccionErrores(-1, "103", "GRV", "no cabe en el campo", "", errores);
    gestor.booActualizarColeccionErrores(4, "104", "MEN", "nunca", "", errores);

    EXPECT_FALSE(gestor.booGrabarListaErrores(errores));
    EXPECT_EQ(Fichero().size(), 1u);
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Escribir Fichero Errores"});

    // A serial number that does not fit its field fails instead of writing an empty line.
    plataforma::Grabador().Limpiar();
    // Item 3 stood behind the failing one and was never reached by the list, so it is written on
    // its own here. The line count stays at 1.
    EXPECT_FALSE(gestor.booGrabarError(*errores.Item(3).Como<plataforma::Coleccion>()));
    EXPECT_EQ(Fichero().size(), 1u);
    EXPECT_EQ(Titulos().back(), "Escribir Fichero Errores");
}

// A missing definition file makes booInicializar fail with its box, but the manager stays usable.
// The line written afterwards has serial number 00000, the code given to strCodigoErroresEjecucion
// and kind GRV.
TEST_F(AjustesErrores, SeriousRunErrorIsGrvEvenBeforeTheDefinitionFileLoaded)
{
    ajustes::ClsGestorErrores gestor;
    gestor.strFicheroErrores(dir.Ruta("KTBERR.TXT"));
    EXPECT_FALSE(gestor.booInicializar(dir.Ruta("F_LOG.TXT")));
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Formato De Errores"});
    gestor.strCodigoErroresEjecucion("999");
    ASSERT_TRUE(gestor.booGrabarErrorEjGrave("No se pudo iniciar el módulo de impresión", "F_LOG.TXT"));
    auto lineas = Fichero();
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(plataforma::Left(lineas[0], 5), "00000");
    EXPECT_EQ(plataforma::Mid(lineas[0], 38, 3), "999");
    EXPECT_EQ(TipoError(lineas[0]), "GRV");
}

// An empty path and a folder that does not exist end the same way: a false result and exactly one
// box. The recorder is cleared on each pass so that the comparison sees only that pass's box.
TEST_F(AjustesErrores, WritingWithoutAUsablePathFailsWithGrabarError)
{
    for (const std::string& ruta : {std::string(), dir.Ruta("no/existe/KTBERR.TXT")}) {
        plataforma::Grabador().Limpiar();
        ajustes::ClsGestorErrores gestor;
        gestor.strFicheroErrores(ruta);
        EXPECT_FALSE(gestor.booGrabarErrorEjGrave("x", "")) << ruta;
        EXPECT_EQ(Titulos(), std::vector<std::string>{"Grabar Error"}) << ruta;
    }
}

TEST_F(AjustesErrores, CorruptDefinitionFileFailsTheInitialisation)
{
    // The field length is a word instead of a number, so the line has the right number of parts
    // but cannot be used.
    prueba::EscribirLineas(dir.Ruta("F_LOG.TXT"), {"ERROR|1|CORRELATIVO|NUM|cinco"});
    ajustes::ClsGestorErrores gestor;
    EXPECT_FALSE(gestor.booInicializar(dir.Ruta("F_LOG.TXT")));
    EXPECT_EQ(Titulos().back(), "Formato De Errores");
}

// Writes the same item with the built-in layout and with the shipped file and expects identical
// bytes. The 174 characters of the description need three lines: 80, 80, and a last one with ten
// letters, a blank and "ÑÇÁ". That covers hard cuts, continuation lines and accented letters in
// one comparison.
TEST_F(AjustesErrores, TheBuiltInLayoutIsTheShippedDefinitionFile)
{
    // Each call needs its own file name, since a second write to the same file would be added to
    // the first.
    auto escribir = [&](bool cargar, const std::string& nombre) {
        ajustes::ClsGestorErrores gestor;
        if (cargar) {
            EXPECT_TRUE(gestor.booInicializar(prueba::Prn("F_LOG.TXT")));
        }
        gestor.strFicheroErrores(dir.Ruta(nombre));
        plataforma::Coleccion errores;
        gestor.booActualizarColeccionErrores(12, "205", "GRV", std::string(170, 'd') + " ÑÇÁ",
                                             "NIF 00000000T", errores);
        EXPECT_TRUE(gestor.booGrabarListaErrores(errores));
        return prueba::LeerBytes(dir.Ruta(nombre));
    };
    EXPECT_EQ(escribir(false, "sin.txt"), escribir(true, "con.txt"));
}

// Compares the definitions themselves, not their effect, so a change to F_LOG.TXT has to be made
// in DefinicionErroresIncorporada too, and the other way round.
TEST_F(AjustesErrores, TheBuiltInLayoutHasTheBytesOfTheShippedFile)
{
    std::string bytes;
    for (const std::string& linea : ajustes::DefinicionErroresIncorporada()) {
        bytes += *plataforma::Utf8AAnsi(linea) + "\r\n";
    }
    EXPECT_EQ(bytes, prueba::LeerBytes(prueba::Prn("F_LOG.TXT")));
}

TEST_F(AjustesErrores, AnUnusableDefinitionFileStillLetsTheSeriousErrorThrough)
{
    using V = std::vector<std::string>;
    // Each layout fails for one reason: a length that is no number, no "ERROR" format, a missing
    // or misplaced field, a table of 2 to 3 entries that is not completed, or a kind of 2
    // characters that cannot hold "GRV". All of them must be refused when loading, not when the
    // first error is written.
    struct Caso {
        const char* nombre;
        V lineas;
    } casos[] = {
        {"length not a number", V{"ERROR|1|CORRELATIVO|NUM|cinco"}},
        {"another format only", V{"OTRO|1|CAMPO|TXT|3"}},
        {"no description field", V{"ERROR|1|CORRELATIVO|NUM|5", "ERROR|7|TIPO_ERROR|TXT|5"}},
        {"no kind field", V{"ERROR|1|CORRELATIVO|NUM|5", "ERROR|9|DESCRIPCION_ERROR|TXT|80"}},
        {"table left open", V{"ERROR|1|CORRELATIVO|NUM|5", "ERROR|TAB|T|2|3", "ERROR|2|A|TXT|1"}},
        // The entry's values go by place: a kind out of its place would read as no kind at all.
        {"kind before the code",
         V{"ERROR|1|CORRELATIVO|NUM|5", "ERROR|2|SEPARADOR_1|TXT|1", "ERROR|3|REFERENCIA|TXT|30",
           "ERROR|4|SEPARADOR_2|TXT|1", "ERROR|5|TIPO_ERROR|TXT|5", "ERROR|6|SEPARADOR_3|TXT|1",
           "ERROR|7|CODIGO_ERROR|TXT|3", "ERROR|8|SEPARADOR_4|TXT|1", "ERROR|9|DESCRIPCION_ERROR|TXT|80"}},
        {"no serial number",
         V{"ERROR|2|SEPARADOR_1|TXT|1", "ERROR|3|REFERENCIA|TXT|30", "ERROR|4|SEPARADOR_2|TXT|1",
           "ERROR|5|CODIGO_ERROR|TXT|3", "ERROR|6|SEPARADOR_3|TXT|1", "ERROR|7|TIPO_ERROR|TXT|5",
           "ERROR|8|SEPARADOR_4|TXT|1", "ERROR|9|DESCRIPCION_ERROR|TXT|80"}},
        {"a kind too short for its letters",
         V{"ERROR|1|CORRELATIVO|NUM|5", "ERROR|2|SEPARADOR_1|TXT|1", "ERROR|3|REFERENCIA|TXT|30",
           "ERROR|4|SEPARADOR_2|TXT|1", "ERROR|5|CODIGO_ERROR|TXT|3", "ERROR|6|SEPARADOR_3|TXT|1",
           "ERROR|7|TIPO_ERROR|TXT|2", "ERROR|8|SEPARADOR_4|TXT|1", "ERROR|9|DESCRIPCION_ERROR|TXT|80"}},
    };
    for (const Caso& c : casos) {
        plataforma::Grabador().Limpiar();
        std::filesystem::remove(dir.Ruta("KTBERR.TXT"));
        prueba::EscribirLineas(dir.Ruta("F_LOG.TXT"), c.lineas);
        ajustes::ClsGestorErrores gestor;
        // Path and code are set before the load fails and are still in force afterwards, as the
        // line with code 999 shows.
        gestor.strFicheroErrores(dir.Ruta("KTBERR.TXT"));
        gestor.strCodigoErroresEjecucion("999");
        EXPECT_FALSE(gestor.booInicializar(dir.Ruta("F_LOG.TXT"))) << c.nombre;
        // Only the last box is compared, so a case may show others before it.
        EXPECT_EQ(Titulos().back(), "Formato De Errores") << c.nombre;
        ASSERT_TRUE(gestor.booGrabarErrorEjGrave("Formato de errores no válido", "F_LOG.TXT")) << c.nombre;
        auto lineas = Fichero();
        ASSERT_EQ(lineas.size(), 1u) << c.nombre;
        // 127 is the line length of the built-in layout; none of the refused definition's field
        // lengths are left in use.
        EXPECT_EQ(plataforma::Len(lineas[0]), 127) << c.nombre;
        EXPECT_EQ(plataforma::Mid(lineas[0], 38, 3), "999") << c.nombre;
        EXPECT_EQ(TipoError(lineas[0]), "GRV") << c.nombre;
    }
}

TEST_F(AjustesErrores, TheBuiltInLayoutLeavesNoWorkFileBehind)
{
    // Counts the names that begin with "LOG" in the temporary folder; rfind with position 0 can
    // match only at the start, and each match adds 1.
    auto restos = [] {
        int n = 0;
        for (const auto& f : std::filesystem::directory_iterator(plataforma::CarpetaTemporal())) {
            n += f.path().filename().string().rfind("LOG", 0) == 0;
        }
        return n;
    };
    // The folder is not private to the test and may already hold such files, so the counts before
    // and after are compared instead of expecting zero.
    const int antes = restos();
    for (int i = 0; i < 3; ++i) {
        // Created inside the loop so that each manager is destroyed before the second count. The
        // three lines in the file show that every one of them did write.
        ajustes::ClsGestorErrores gestor;
        gestor.strFicheroErrores(dir.Ruta("KTBERR.TXT"));
        ASSERT_TRUE(gestor.booGrabarErrorEjGrave("x", ""));
    }
    EXPECT_EQ(restos(), antes);
    EXPECT_EQ(Fichero().size(), 3u);
}

// "ochenta" ends at character 79 of the description, so "caracteres" moves to a continuation line
// and one blank fills the field. The serious error is appended to the file the list has written.
// In the expected text the literal is split after \xF3 in "módulo" because the "d" that follows
// would be read as one more hexadecimal digit of the escape.
TEST_F(AjustesErrores, TheFileHoldsTheExactBytesOfTheShippedLayout)
{
    ajustes::ClsGestorErrores gestor;
    ASSERT_TRUE(gestor.booInicializar(prueba::Prn("F_LOG.TXT")));
    gestor.strFicheroErrores(dir.Ruta("KTBERR.TXT"));
    gestor.strCodigoErroresEjecucion("999");
    plataforma::Coleccion errores;
    gestor.booActualizarColeccionErrores(
        1, "101", "AVI",
        "Aviso de la declaración ÑÇÁ con un texto bastante largo que pasa de los ochenta caracteres y sigue "
        "un poco",
        "NIF 12345678Z", errores);
    ASSERT_TRUE(gestor.booGrabarListaErrores(errores));
    ASSERT_TRUE(gestor.booGrabarErrorEjGrave("No se pudo iniciar el módulo de impresión", "F_LOG.TXT"));
    // Written out by hand in Windows-1252: one byte per character, CR LF after each line.
    const std::string esperado =
        "00001 NIF 12345678Z                  101 AVI   Aviso de la declaraci\xF3n \xD1\xC7\xC1 con un texto "
        "bastante largo que pasa de los ochenta \r\n"
        "00001 NIF 12345678Z                  000 ----- caracteres y sigue un poco                        "
        "                              \r\n"
        "00000 F_LOG.TXT                      999 GRV   No se pudo iniciar el m\xF3"
        "dulo de impresi\xF3n     "
        "                                  \r\n";
    EXPECT_EQ(prueba::LeerBytes(dir.Ruta("KTBERR.TXT")), esperado);
}
