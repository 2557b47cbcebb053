// The distribution of numbered help pages: each line's page copied to its place below the
// help folder, last line first, once; a list that cannot be read leaves no mark; a place
// outside the help folder is refused.
#include "main/presentacion/clsGenerarAyuda.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace
{

class GenerarAyuda : public pruebas::ConCarpeta
{
  protected:
    void Distribuir() { principal::clsGenerarAyuda(Ruta("envio"), Ruta("html")).DistribuirAyuda(); }
    // A numbered page whose content names it.
    void Pagina(int n)
    {
        char nombre[32];
        std::snprintf(nombre, sizeof nombre, "envio/Ayuda%03d.dat", n % 1000);
        Crear(nombre, std::string("pagina ") + std::to_string(n));
    }
};

} // namespace

TEST_F(GenerarAyuda, CopiesEachPageToItsPlaceOnceAndMarksItDone)
{
    std::string lista;
    for (int n = 1; n <= 12; ++n) {
        lista += n == 12 ? " \\Ayuda\\ | Normativa_E.HTML \r\n" : "|P" + std::to_string(n) + ".HTML\r\n";
        Pagina(n);
    }
    Crear("envio/ayuda.txt", lista);
    Crear("html/P1.HTML", "vieja");
    Distribuir();
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
    EXPECT_EQ(Contenido("html/P1.HTML"), "pagina 1") << "an existing page is replaced";
    EXPECT_EQ(Contenido("html/P11.HTML"), "pagina 11");
    EXPECT_EQ(Contenido("html/Ayuda/Normativa_E.HTML"), "pagina 12");
    EXPECT_EQ(Contenido("html/ayudalog.txt"), lista);
    fs::remove(Ruta("html/P1.HTML"));
    Distribuir();
    EXPECT_FALSE(fs::exists(Ruta("html/P1.HTML"))) << "the mark makes it happen once";
}

// Each row: the list; what is copied; whether the mark is written; the first box's title.
struct CasoLista {
    const char* nombre;
    const char* lista; // nullptr: no list
    std::vector<const char*> copiadas;
    bool marca;
    const char* titulo;
};

class ListaAyuda : public GenerarAyuda, public ::testing::WithParamInterface<CasoLista>
{
};

TEST_P(ListaAyuda, CopiesWhatItCanAndSaysWhatItCannot)
{
    const CasoLista& c = GetParam();
    for (int n = 1; n <= 3; ++n)
        Pagina(n);
    if (c.lista)
        Crear("envio/ayuda.txt", c.lista);
    Distribuir();
    for (const char* f : c.copiadas)
        EXPECT_TRUE(fs::exists(Ruta(std::string("html/") + f))) << f;
    EXPECT_EQ(fs::exists(Ruta("html/ayudalog.txt")), c.marca);
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, c.titulo) << pruebas::Avisos();
    EXPECT_FALSE(fs::exists(Ruta("fuera.HTML")));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaAyuda,
    ::testing::Values(
        CasoLista{"NoList", nullptr, {}, false, "booRecuperarFicheros"},
        CasoLista{
            "LineWithoutBar", "|A.HTML\nsin barra\n|C.HTML\n", {"A.HTML"}, false, "booRecuperarFicheros"},
        CasoLista{"MissingPage",
                  "|A.HTML\n|B.HTML\n|C.HTML\n|D.HTML\n",
                  {"A.HTML", "C.HTML"},
                  true,
                  "Funciones generales de ficheros:booCopiarFichero"},
        CasoLista{
            "OutsideTheHelpFolder", "..|fuera.HTML\n|B.HTML\n", {"B.HTML"}, true, "RecomponerFicheros"}),
    [](const auto& i) { return std::string(i.param.nombre); });
