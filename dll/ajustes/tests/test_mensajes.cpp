// The message table: loading the "|" file, look-up by code, kind and language, failures.
#include "Ayuda.h"

#include "dll/ajustes/clsGestorMensajes.h"

using prueba::Avisos;
using prueba::Titulos;

// Writes small message files, loads them with booCargarTabla and asks for texts with strMensaje.
// The path has to be set before loading, and the load before any look-up. Texts are found by code
// and kind together, and the language chooses between the two texts of a line. The tests check
// both the results and the boxes shown on the way.
class AjustesMensajes : public ::testing::Test
{
  protected:
    void SetUp() override { plataforma::Grabador().Limpiar(); }

    bool Cargar(const std::vector<std::string>& lineas)
    {
        prueba::EscribirLineas(dir.Ruta("MENSAJES.TXT"), lineas);
        gestor.strFicheroMensajes(dir.Ruta("MENSAJES.TXT"));
        return gestor.booCargarTabla();
    }

    prueba::CarpetaTemporal dir;
    ajustes::clsGestorMensajes gestor;
};

TEST_F(AjustesMensajes, LookUpNormalisesCodeKindAndLanguageAndTrimsTheText)
{
    ASSERT_TRUE(Cargar({"094|MEN|  Copia para el interesado  |  Interesatuaren kopia ",
                        "094|GRV|Error grave Ñ|Akats larria Ç", "300|MEN|Disco|"}));
    // Codes and languages are trimmed, and case does not matter for kinds and languages, so " 094
    // " with "men" finds the 094 MEN entry. Only "E" gives the second text; an empty or unknown
    // language gives the first.
    struct Caso {
        const char* codigo;
        const char* tipo;
        const char* idioma;
        const char* esperado;
    } casos[] = {
        {"094", "MEN", "C", "Copia para el interesado"},
        {" 094 ", "men", "E", "Interesatuaren kopia"},
        {"094", "MEN", " e ", "Interesatuaren kopia"},
        {"094", "MEN", "", "Copia para el interesado"},
        {"094", "MEN", "X", "Copia para el interesado"},
        {"094", "GRV", "C", "Error grave Ñ"},
        {"094", "grv", "E", "Akats larria Ç"},
        {"300", "MEN", "E", ""}, // a line ending in "|": empty Basque text
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(gestor.strMensaje(c.codigo, c.tipo, c.idioma), c.esperado)
            << c.codigo << c.tipo << c.idioma;
    }
    EXPECT_TRUE(Avisos().empty());
}

// The box shows the normalised values: " 999" and "men" appear as '999' and 'MEN'. A miss is not
// remembered, so a second call warns again.
TEST_F(AjustesMensajes, MissingMessageWarnsOnEveryCallAndGivesEmptyText)
{
    ASSERT_TRUE(Cargar({"094|MEN|a|b"}));
    EXPECT_EQ(gestor.strMensaje(" 999", "men", "C"), "");
    EXPECT_EQ(gestor.strMensaje("999", "MEN", "E"), "");
    ASSERT_EQ(Avisos().size(), 2u);
    EXPECT_EQ(Avisos()[0].texto, "No se encuentra el mensaje Tipo: 'MEN', Código: '999'");
    EXPECT_EQ(Avisos()[0].titulo, "Mensaje");
    EXPECT_EQ(Avisos()[0].botones, plataforma::vbExclamation);
}

// A line must have exactly four fields. Too many fail without a box, while too few, as in an empty
// line, show one. "001|men" repeats "001|MEN" because the kind is normalised before it is stored,
// but one code may have several kinds.
TEST_F(AjustesMensajes, BadFilesFailTheLoadWithTheirBox)
{
    struct Caso {
        const char* nombre;
        std::vector<std::string> lineas;
        bool resultado;
        std::vector<std::string> titulos;
    } casos[] = {
        {"five fields", {"001|MEN|a|b|c"}, false, {}},
        {"three fields", {"001|MEN|a"}, false, {"Cargar Tabla"}},
        {"empty line", {"001|MEN|a|b", "", "002|MEN|c|d"}, false, {"Cargar Tabla"}},
        {"duplicate", {"001|MEN|a|b", "001|men|c|d"}, false, {"Agregar Mensaje"}},
        {"one code, two kinds", {"001|MEN|a|b", "001|AVI|c|d"}, true, {}},
    };
    for (const Caso& c : casos) {
        plataforma::Grabador().Limpiar();
        // A new manager for each case, since code 001 left from an earlier load would count as a
        // duplicate.
        ajustes::clsGestorMensajes g;
        prueba::EscribirLineas(dir.Ruta(c.nombre), c.lineas);
        g.strFicheroMensajes(dir.Ruta(c.nombre));
        EXPECT_EQ(g.booCargarTabla(), c.resultado) << c.nombre;
        EXPECT_EQ(Titulos(), c.titulos) << c.nombre;
    }
}

// Loading does not empty the table first. The second load meets 001 MEN, still there from the
// first, and stops with "Agregar Mensaje" before it reaches the short second line.
TEST_F(AjustesMensajes, EntriesBeforeAFailureStayAndASecondLoadFailsOnItsFirstLine)
{
    EXPECT_FALSE(Cargar({"001|MEN|uno|bat", "002|MEN|dos"}));
    EXPECT_EQ(gestor.strMensaje("001", "MEN", "C"), "uno");
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(gestor.booCargarTabla());
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Agregar Mensaje"});
}

TEST_F(AjustesMensajes, MissingOrBinaryFileNeverCrashes)
{
    gestor.strFicheroMensajes(dir.Ruta("NO_EXISTE.TXT"));
    EXPECT_FALSE(gestor.booCargarTabla());
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Cargar Tabla"});
    // The length of 13 is given because the text starts with a zero byte, where a plain C string
    // would end.
    prueba::EscribirBytes(dir.Ruta("BIN.TXT"), std::string("\x00\xff|\x01\r\n\x80\x81|||||", 13));
    gestor.strFicheroMensajes(dir.Ruta("BIN.TXT"));
    EXPECT_FALSE(gestor.booCargarTabla());
}
