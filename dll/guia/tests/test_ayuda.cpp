// The help launcher: the page and bookmark asked for reach the opener as a file address;
// pages outside the help folder, other schemes and links out are refused with the shell's
// texts; and the built help folder holds every page in both languages.
#include "dll/guia/clsGestorAyuda.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace
{

// These tests drive the help launcher with a recording opener in place of the browser. The Ayuda
// fixture writes a small help tree and one page outside it, then points the launcher at the tree's
// _html folder. A request ends either as an address in the recorder's list or as a notice held by
// plataforma::Grabador, and the tests check both sides, so that a refusal must also leave the list
// empty. The last test leaves the fixture aside and walks the built help folder itself.
class Grabadora : public guia::iAbridorUrl
{
  public:
    std::vector<std::string> urls;
    // What booAbrir answers. Set to false it plays a desktop that refuses the address, which is
    // still recorded.
    bool responder = true;
    bool booAbrir(const std::string& p_strUrl) override
    {
        urls.push_back(p_strUrl);
        return responder;
    }
};

class Ayuda : public pruebas::ConCarpeta
{
  protected:
    // The folder fuera lies beside app, so its page exists and can be read: a refusal of it comes
    // from its place, not from a missing file.
    Ayuda()
    {
        Crear("app/_html/Instrucciones_C.HTML", "<h1>Instrucciones</h1>");
        Crear("app/_html/Instrucciones_E.HTML", "<h1>Jarraibideak</h1>");
        Crear("app/_html/Ayuda/Normativa_E.HTML", "<h1>Araudia</h1>");
        Crear("fuera/Secreto_C.HTML", "<h1>fuera</h1>");
        guia.strRaiz(Ruta("app/_html"));
        guia.Abridor(abridor);
    }
    // canonical resolves links and dots and throws when the file is missing, so an expected
    // address can be built only for a page already created.
    std::string Url(const std::string& ruta) const { return "file://" + fs::canonical(ruta).string(); }
    // One line per notice, with the title in brackets only when there is one, so that a whole run
    // of notices can be compared as one text.
    std::string Avisos() const
    {
        std::string r;
        for (const auto& a : plataforma::Grabador().Avisos())
            r += a.texto + (a.titulo.empty() ? "" : " [" + a.titulo + "]") + "\n";
        return r;
    }

    std::shared_ptr<Grabadora> abridor = std::make_shared<Grabadora>();
    guia::clsGestorAyuda guia;
};

TEST_F(Ayuda, OpensThePageAndBookmarkAskedFor)
{
    // MostrarAyuda takes no folder and uses the one set here, while Ayuda is given its own.
    guia.strRuta(Ruta("app/_html"));
    guia.MostrarAyuda("Instrucciones", "E", "pasos");
    // A bookmark of blanks counts as none: the address expected below has no "#" part.
    guia.MostrarAyuda("Instrucciones", "C", "   ");
    guia.Ayuda(Ruta("app/_html/Ayuda"), "Normativa", "E", "claves de operación");
    ASSERT_EQ(abridor->urls.size(), 3u) << Avisos();
    EXPECT_EQ(abridor->urls[0], Url(Ruta("app/_html/Instrucciones_E.HTML")) + "#pasos");
    EXPECT_EQ(abridor->urls[1], Url(Ruta("app/_html/Instrucciones_C.HTML")));
    // The bookmark is percent-encoded byte by byte in UTF-8: a blank gives %20 and "ó", two bytes,
    // gives %C3%B3.
    EXPECT_EQ(abridor->urls[2],
              Url(Ruta("app/_html/Ayuda/Normativa_E.HTML")) + "#claves%20de%20operaci%C3%B3n");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
}

TEST_F(Ayuda, PageNamesAreFoundWhateverTheirCase)
{
    Crear("app/_html/orden_c.html", "x");
    guia.Ayuda(Ruta("app/_html"), "Orden", "C", "");
    ASSERT_EQ(abridor->urls.size(), 1u) << Avisos();
    // The address carries the name as it is on disk, orden_c.html, not the Orden_C.HTML that was
    // asked for.
    EXPECT_EQ(abridor->urls[0], Url(Ruta("app/_html/orden_c.html")));
}

struct Rehusada {
    const char* nombre;
    std::string carpeta, tema, texto;
};

TEST_F(Ayuda, PagesOutsideTheHelpFolderAndOtherSchemesAreRefused)
{
    // The link itself lies inside _html and only its target is outside, so comparing path texts
    // would let it through.
    fs::create_symlink(Ruta("fuera/Secreto_C.HTML"), Ruta("app/_html/Enlace_C.HTML"));
    const Rehusada casos[] = {
        {"otra carpeta", Ruta("fuera"), "Secreto", "Access denied"},
        {"subiendo desde _html", Ruta("app/_html/../../fuera"), "Secreto", "Access denied"},
        {"tema con ruta", Ruta("app/_html"), "../../fuera/Secreto", "Access denied"},
        {"enlace hacia fuera", Ruta("app/_html"), "Enlace", "Access denied"},
        {"otro esquema", "http://ejemplo.invalid/_html", "Instrucciones", "Access denied"},
        {"esquema en el tema", Ruta("app/_html"), "javascript:alert(1)//", "Access denied"},
        {"página que no existe", Ruta("app/_html"), "NoExiste", "File not found"},
        {"carpeta que no existe", Ruta("app/_html/NoHay"), "Instrucciones", "Path not found"},
    };
    for (const Rehusada& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The notices outlive a case; without this the count of one below would fail from the
        // second case on.
        plataforma::Grabador().Limpiar();
        guia.Ayuda(c.carpeta, c.tema, "C", "marca");
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, c.texto);
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "");
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].botones, plataforma::vbOKOnly);
    }
    EXPECT_TRUE(abridor->urls.empty());
}

TEST_F(Ayuda, AnOpenerThatFailsReportsNoAssociation)
{
    abridor->responder = false;
    guia.Ayuda(Ruta("app/_html"), "Instrucciones", "C", "");
    EXPECT_EQ(Avisos(), "No association for file extension\n");
}

TEST(CodigosAyuda, ShellCodesHaveTheirTexts)
{
    EXPECT_EQ(guia::clsGestorAyuda::strTextoCodigo(2), "File not found");
    EXPECT_EQ(guia::clsGestorAyuda::strTextoCodigo(32), "DLL not found");
    // Codes without a text of their own, zero and negatives included, share one answer.
    for (long c : {0L, 1L, 4L, 12L, 25L, -3L})
        EXPECT_EQ(guia::clsGestorAyuda::strTextoCodigo(c), "Unknown error") << c;
}

TEST(PaginasAyuda, EveryPageOfTheBuiltHelpFolderIsInBothLanguages)
{
    const fs::path raiz = fs::path(KV_APP_DIR) / "_html";
    std::set<std::string> temas[2];
    for (const auto& e : fs::recursive_directory_iterator(raiz)) {
        const std::string n = fs::relative(e.path(), raiz).string();
        // The ending "_C.HTML" has 7 characters: "Orden_C.HTML" has 12, the two from position 5
        // are "_C", and the first 5 leave the topic "Orden". Subfolders stay in the topic, as in
        // "Ayuda/Normativa".
        if (n.size() > 7 && n.substr(n.size() - 7, 2) == "_C")
            temas[0].insert(n.substr(0, n.size() - 7));
        if (n.size() > 7 && n.substr(n.size() - 7, 2) == "_E")
            temas[1].insert(n.substr(0, n.size() - 7));
    }
    EXPECT_EQ(temas[0], temas[1]);
    // Two empty sets would also be equal, so known topics are looked for by name.
    for (const char* t :
         {"Instrucciones", "Orden", "Ayuda/Normativa", "Visor", "CopiaSeguridad", "RecuperarCopia",
          "Principal", "Declarante", "Operacion", "Presentacion", "Importacion"})
        EXPECT_TRUE(temas[0].count(t)) << t;
    // The launcher opens the built pages from the help folder itself.
    auto abridor = std::make_shared<Grabadora>();
    guia::clsGestorAyuda g;
    g.strRaiz(raiz.string());
    g.Abridor(abridor);
    g.Ayuda((raiz / "Ayuda").string(), "Normativa", "C", "iva");
    ASSERT_EQ(abridor->urls.size(), 1u);
    EXPECT_NE(abridor->urls[0].find("/_html/Ayuda/Normativa_C.HTML#iva"), std::string::npos);
}

} // namespace
