// The print layout file: page and field lines, the checks that stop a loading, and the
// description lines of what was loaded.
#include "dll/papel/ClsProcesadorImpresion.h"

#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

namespace
{

// Writes a layout text to a file, loads it with booCargar and checks the outcome through the
// processor's own queries and the recorded warnings. GoogleTest builds the fixture anew for each
// test, so the processor starts empty, while the Qt application is shared by the whole suite.
class CargaDiseno : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    bool Cargar(const std::string& texto)
    {
        const std::string ruta = Ruta("DEF_IMP.TXT");
        pruebas::Escribir(ruta, texto);
        return procesador.booCargar(ruta);
    }
    static bool HayAviso(const std::string& parte)
    {
        // Both parts are searched because some tests look for the name of the step that failed and
        // others for the message.
        for (const auto& a : plataforma::Grabador().Avisos())
            if (a.texto.find(parte) != std::string::npos || a.titulo.find(parte) != std::string::npos)
                return true;
        return false;
    }

    papel::ClsProcesadorImpresion procesador;
};

// Columns are parted by "@" and count from 1 with the line's letter. In a field line, column 3 is
// the vertical position, 4 the horizontal, 6 the counter and 14 the length. The blank line and the
// X line load nothing, and the small "p" still opens a page.
const char* const kDosPaginas = "P@91704@Etiqueta@F91704.PNG@S@ETQ\r\n"
                                "C@91704@1200@500@@7@T1@@T@D@S@PRESENTADOR@NIF@9@NIF del presentador@N\r\n"
                                "C@91704@1400@500@@8@@@N@I@N@@@12@Nombre@S\r\n"
                                "\r\n"
                                "X@comentario\r\n"
                                "p@a1@Hoja@f.png@n\r\n";

} // namespace

TEST_F(CargaDiseno, PagesAndFieldsLoadWithTheirColumnsInFileOrder)
{
    ASSERT_TRUE(Cargar(kDosPaginas));
    EXPECT_EQ(procesador.lngNumPaginas(), 2);
    EXPECT_EQ(procesador.strCodigoPagina(1), "91704");
    EXPECT_EQ(procesador.strCodigoPagina(2), "A1");
    EXPECT_EQ(procesador.strCodigoPagina(3), "");
    EXPECT_EQ(procesador.lngNumCampos("91704"), 2);
    // The page was written as "a1" and is kept as "A1", so the lookup has to ignore case.
    EXPECT_EQ(procesador.lngNumCampos("a1"), 0);
    EXPECT_EQ(procesador.lngNumCampos("NADA"), 0);
    EXPECT_EQ(procesador.strPaginaGrid(1), "91704\tEtiqueta\tF91704.PNG\tS\tETQ");
    EXPECT_EQ(procesador.strPaginaGrid(2), "A1\tHoja\tF.PNG\tN\t");
    // The horizontal position comes first in the description, unlike in the file.
    EXPECT_EQ(procesador.strCamposGrid("91704", 1), "NIF del presentador\t500\t1200\t7\tS");
    EXPECT_EQ(procesador.strCamposGrid("91704", 2), "Nombre\t500\t1400\t8\tN");
    EXPECT_EQ(procesador.strCamposGrid("91704", 3), "");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(CargaDiseno, LoadingTwiceReplacesTheLayout)
{
    ASSERT_TRUE(Cargar(kDosPaginas));
    // Page codes may not repeat within a layout, so this second loading succeeds only if the first
    // one's pages are gone.
    ASSERT_TRUE(Cargar(kDosPaginas));
    EXPECT_EQ(procesador.lngNumPaginas(), 2);
    EXPECT_EQ(procesador.lngNumCampos("91704"), 2);
}

TEST_F(CargaDiseno, AFieldNamingAnotherPageStopsTheLoadingAndKeepsWhatCameBefore)
{
    // The field names page A while B is the page being filled. Loading ends there, so page C is
    // not reached and two pages remain.
    EXPECT_FALSE(Cargar("P@A@uno@a.png\r\nP@B@dos@b.png\r\nC@A@10@10@@1@@@T@I@@@@3@Campo@\r\n"
                        "P@C@tres@c.png\r\n"));
    EXPECT_TRUE(HayAviso("El Campo tiene codigo del tipo no coincidente 'Campo a la Pagina'"));
    EXPECT_EQ(procesador.lngNumPaginas(), 2);
    EXPECT_EQ(procesador.lngNumCampos("B"), 0);
}

TEST_F(CargaDiseno, FailuresThatStopTheLoading)
{
    struct Caso {
        const char* texto;
        const char* nombre;
    };
    // The codes "A" and "a" clash because they are compared in capitals.
    const Caso casos[] = {
        {"C@A@10@10@@1@@@T@I@@@@3@Campo@\r\n", "field before any page"},
        {"P@A@uno@a.png\r\nP@a@otra@b.png\r\n", "duplicate page code"},
    };
    for (const Caso& c : casos) {
        // Without this, the warning of the first case would satisfy the check of the second.
        plataforma::Grabador().Limpiar();
        EXPECT_FALSE(Cargar(c.texto)) << c.nombre;
        EXPECT_TRUE(HayAviso("Carga del procesador de impresión")) << c.nombre;
    }
    EXPECT_FALSE(procesador.booCargar(Ruta("no_existe.txt")));
}

TEST_F(CargaDiseno, AShortLineLeavesTheMissingColumnsEmptyAndAnUnknownTypePrintsAsText)
{
    // The first field line ends at column 9, so its length stays 0 and its description empty. The
    // second has type X, which is warned about and keeps "TXT". Neither stops the loading.
    ASSERT_TRUE(Cargar("P@A@uno@a.png\r\nC@A@10@20@@3@@@T\r\nC@A@10@20@@4@@@X@I@@@@2@Otro@\r\n"));
    EXPECT_EQ(procesador.lngNumCampos("A"), 2);
    EXPECT_TRUE(HayAviso("Asignar Propiedades")); // the empty length column
    EXPECT_TRUE(HayAviso("El fichero tiene un campo de tipo no tratable 'X'"));
    EXPECT_EQ(procesador.strCamposGrid("A", 1), "\t20\t10\t3\tN");
}

TEST_F(CargaDiseno, PrinterAndFontSettingsKeepTheirRules)
{
    procesador.strImpresora("  Oficina  ");
    EXPECT_EQ(procesador.strImpresora(), "Oficina");
    EXPECT_EQ(procesador.strTipoLetra(), "COURIER NEW");
    procesador.TipoLetra("  ");
    EXPECT_EQ(procesador.strTipoLetra(), "COURIER");
    procesador.TamañoLetra("10");
    EXPECT_DOUBLE_EQ(procesador.dblTamañoLetra(), 10);
    // A text that is no number keeps the size set before, whereas an empty one sets 0; the copies
    // follow the same rule.
    procesador.TamañoLetra("diez");
    EXPECT_DOUBLE_EQ(procesador.dblTamañoLetra(), 10);
    procesador.TamañoLetra("");
    EXPECT_DOUBLE_EQ(procesador.dblTamañoLetra(), 0);
    procesador.Copias("3");
    EXPECT_EQ(procesador.lngCopias(), 3);
    procesador.Copias("tres");
    EXPECT_EQ(procesador.lngCopias(), 3);
    procesador.Copias("");
    EXPECT_EQ(procesador.lngCopias(), 0);
}
