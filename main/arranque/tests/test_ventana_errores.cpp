// The list-shaped error window: one heading per group that holds errors, one line per error
// with its text in the window's language, a number missing from the messages still listed;
// captions from the shipped definitions; rendered to PNG in both languages.
#include "main/app/TR917_MAIN.h"
#include "main/arranque/F_ERRORES.h"
#include "main/arranque/VarGlobal.h"
#include "main/pruebas/GestoresDefinicion.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using plataforma::Coleccion;
using plataforma::PColeccion;
using plataforma::Variant;

namespace
{

// The data is built to reach the special cases: two groups with errors, one without, and an error
// numbered 7 that the messages lack. That makes two headings and three error lines, the five lines
// the tests expect.
class VentanaErrores : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // A fatal failure inside a helper returns from the helper alone; this wrapper makes it
        // stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(prueba_principal::CargarGestoresDefinicion());
        mensajes = plataforma::NuevaColeccion();
        for (const auto& [cod, cas, eus] : {std::tuple{"1", "Falta el nombre", "Izena falta da"},
                                            std::tuple{"2", "NIF no válido", "IFZ ez da baliozkoa"}}) {
            auto e = plataforma::NuevaColeccion();
            e->Add(std::string(cas), "DES_CAS");
            e->Add(std::string(eus), "DES_EUS");
            // Filed as K_1 and K_2, while the errors carry the bare number under COD.
            mensajes->Add(Variant(e), std::string("K_") + cod);
        }
        grupos = plataforma::NuevaColeccion();
        Grupo("DECLARANTE", "12345678Z", {{"1", "NOM", ""}, {"2", "NIF", "NIF_REP"}});
        Grupo("OPERACION", "FR123", {});
        Grupo("OPERACION", "DE999", {{"7", "CLAVE", ""}});
        // Must follow the loading, since the tests count boxes from zero.
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override { principal::TR917_MAIN::LiberarGestores(); }
    // A group is read by position: the two heading texts, then the list of errors. The order of
    // the three Adds is therefore fixed, whereas the errors inside use keys. It appends to
    // `grupos`, which must exist by then.
    void Grupo(const char* a, const char* b, std::vector<std::array<const char*, 3>> errores)
    {
        auto items = plataforma::NuevaColeccion();
        for (const auto& [cod, cmp1, cmp2] : errores) {
            auto e = plataforma::NuevaColeccion();
            e->Add(std::string(cod), "COD");
            e->Add(std::string(cmp1), "CMP1");
            e->Add(std::string(cmp2), "CMP2");
            items->Add(Variant(e));
        }
        auto g = plataforma::NuevaColeccion();
        g->Add(std::string(a));
        g->Add(std::string(b));
        g->Add(Variant(items));
        grupos->Add(Variant(g));
    }
    PColeccion grupos, mensajes;
};

} // namespace

TEST_F(VentanaErrores, ListsAHeadingPerGroupWithErrorsAndALinePerError)
{
    struct Caso {
        const char* idioma;
        std::vector<std::string> lineas;
    };
    for (const Caso& c :
         {Caso{"C",
               {" - DECLARANTE 12345678Z - ", "   NOM Falta el nombre", "   NIF NIF_REPNIF no válido",
                " - OPERACION DE999 - ", "   CLAVE "}},
          Caso{"E",
               {" - DECLARANTE 12345678Z - ", "   NOM Izena falta da", "   NIF NIF_REPIFZ ez da baliozkoa",
                " - OPERACION DE999 - ", "   CLAVE "}}}) {
        // Each language run produces one box for number 7; without clearing, the second would
        // count two.
        plataforma::Grabador().Limpiar();
        EXPECT_EQ(principal::F_ERRORES::Lineas(*grupos, *mensajes, c.idioma), c.lineas) << c.idioma;
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Mensaje de Error")
            << "a number missing from the messages is said, and its line kept";
    }
}

TEST_F(VentanaErrores, ShowsTheListWithItsCaptionsAndRendersToPngInBothLanguages)
{
    struct Caso {
        const char* idioma;
        const char* titulo;
        const char* boton;
    };
    for (const Caso& c :
         {Caso{"C", "Listado de Errores", "&Aceptar"}, Caso{"E", "Akatsen zerrenda", "&Onartu"}}) {
        principal::F_ERRORES v;
        // Set before Inicializar, which fills the window in that language.
        v.strIdioma = c.idioma;
        v.Inicializar(grupos, mensajes);
        ASSERT_TRUE(pruebas::GuardarPantalla(v, std::string("F_ERRORES_") + c.idioma));
        EXPECT_EQ(v.findChild<QLabel*>("lblTitulo")->text(), c.titulo);
        // The ampersand marks the shortcut letter in Qt and is part of the text returned.
        EXPECT_EQ(v.findChild<QPushButton*>("cmd(0)")->text(), c.boton);
        // The same five lines as in the list test, so error 7 takes a line in the window too.
        EXPECT_EQ(v.lstError()->count(), 5);
        v.findChild<QPushButton*>("cmd(0)")->click();
        EXPECT_FALSE(v.isVisible());
    }
}

TEST_F(VentanaErrores, AGroupThatIsNoGroupIsSaidAndTheOthersAreListed)
{
    auto mal = plataforma::NuevaColeccion();
    // A plain text stands where a collection is expected, and ahead of the real groups, so the
    // listing has to get past it to reach them.
    mal->Add(std::string("no es un grupo"));
    // Collections count from 1, so the last index is Count itself.
    for (long i = 1; i <= grupos->Count(); ++i)
        mal->Add(grupos->Item(i));
    const auto lineas = principal::F_ERRORES::Lineas(*mal, *mensajes, "C");
    // The odd entry adds no line and costs the others none.
    EXPECT_EQ(lineas.size(), 5u);
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    // The first box belongs to the odd entry because it was put first; the one for number 7 comes
    // later.
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Mostrar Linea");
}
