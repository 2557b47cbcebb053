// The validation error display, one box per item, and the progress message window.
#include "main/arranque/F_MENSAJES.h"
#include "main/arranque/MostrarErrores.h"
#include "main/arranque/VarGlobal.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AlmacenPrueba.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <gtest/gtest.h>

#include <filesystem>

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

// Each test works on a freshly loaded object manager and a two-entry ERRORES list in the program's
// globals, and reads the boxes back from the shared recorder. Globals and recorder outlive a test,
// hence the rebuilding here and the release in TearDown.
class MostrarErrores : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        auto& g = principal::VarGlobal::Global();
        g.gobjManejadorObjetos = std::make_shared<moldes::clsgestorObjetos>();
        pruebas::AlmacenPrueba almacen(pruebas::FilasBase());
        ASSERT_TRUE(g.gobjManejadorObjetos->booCargarGestorObjetos(almacen));
        g.gcolListas = plataforma::NuevaColeccion();
        auto errores = plataforma::NuevaColeccion();
        for (const auto& [cod, cas, eus] : {std::tuple{"1", "Falta el nombre", "Izena falta da"},
                                            std::tuple{"2", "Fecha dudosa", "Data zalantzazkoa"}}) {
            auto e = plataforma::NuevaColeccion();
            e->Add(std::string(cod), "CODIGO");
            e->Add(std::string(cas), "DES_CAS");
            e->Add(std::string(eus), "DES_EUS");
            // The key is K_ plus the number, so number 1 is filed as K_1, while the items built by
            // Error carry the bare number under COD.
            errores->Add(Variant(e), std::string("K_") + cod);
        }
        g.gcolListas->Add(Variant(errores), "ERRORES");
        // Comes last so that a box recorded during the loading cannot upset the exact counts in
        // the tests.
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override
    {
        auto& g = principal::VarGlobal::Global();
        g.gobjManejadorObjetos.reset();
        g.gcolListas.reset();
    }
    // CMP3 is added just when given, so an item can lack the key altogether, which is not the same
    // as holding an empty text there.
    static void Error(Coleccion& c, const char* cod, const char* tip, const char* cmp1 = "",
                      const char* cmp2 = "", const char* cmp3 = nullptr)
    {
        auto e = plataforma::NuevaColeccion();
        e->Add(std::string(cod), "COD");
        e->Add(std::string("DECLARACION"), "OBJ");
        e->Add(std::string(cmp1), "CMP1");
        e->Add(std::string(cmp2), "CMP2");
        if (cmp3)
            e->Add(std::string(cmp3), "CMP3");
        e->Add(std::string(tip), "TIP");
        c.Add(Variant(e));
    }
    // A free-text item has no keys: the marker MSG stands first and the text second, so the order
    // of the two Adds matters.
    static void Libre(Coleccion& c, const char* texto)
    {
        auto e = plataforma::NuevaColeccion();
        e->Add(std::string("MSG"));
        e->Add(std::string(texto));
        c.Add(Variant(e));
    }
    static const std::vector<plataforma::AvisoMostrado>& Avisos() { return plataforma::Grabador().Avisos(); }
};

} // namespace

TEST_F(MostrarErrores, SeriousThenWarningAnsweredYesShowBothAndGoOn)
{
    Coleccion c;
    // NOMBRE comes out as Nombre. Of the blanks around the last text, the two in front stay and
    // the two behind go, which gives "Falta el nombre: Nombre  más".
    Error(c, "1", "Grave", "", "NOMBRE", "  más  ");
    Error(c, "2", "Aviso");
    bool seguir = true;
    // The reply has to be set beforehand, because the question is asked and answered inside the
    // call.
    plataforma::Grabador().Responder(plataforma::vbYes);
    principal::MostrarErrores::MostrarMensajesError(c, "C", nullptr, "", false, seguir);
    ASSERT_EQ(Avisos().size(), 2u);
    EXPECT_EQ(Avisos()[0].texto, "Falta el nombre: Nombre  más");
    EXPECT_EQ(Avisos()[0].titulo, "ERROR");
    EXPECT_EQ(Avisos()[1].titulo, "AVISO");
    EXPECT_TRUE(seguir);
}

TEST_F(MostrarErrores, AWarningAnsweredNoStopsTheDisplayAndTheCaller)
{
    Coleccion c;
    // The warning goes first so that stopping is visible: three items go in and one box comes out.
    Error(c, "2", "Aviso");
    Error(c, "1", "Grave");
    Libre(c, "tres");
    bool seguir = true;
    plataforma::Grabador().Responder(plataforma::vbNo);
    principal::MostrarErrores::MostrarMensajesError(c, "E", nullptr, "", false, seguir);
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto, "Data zalantzazkoa");
    EXPECT_EQ(Avisos()[0].titulo, "OHARRA");
    EXPECT_FALSE(seguir);
}

TEST_F(MostrarErrores, TheFirstItemNamingAFieldEndsTheDisplayUnlessFocusIsOff)
{
    // With focus on, the second item names NOMBRE in CMP1 and the third is dropped, leaving two
    // boxes; with focus off the three appear. NOMBRE in CMP2, as in the first test, ends nothing.
    for (bool sinFoco : {false, true}) {
        // The recorder accumulates, so without this the second pass would also count the boxes of
        // the first.
        plataforma::Grabador().Limpiar();
        Coleccion c;
        Libre(c, "libre");
        Error(c, "1", "Grave", "NOMBRE");
        Error(c, "2", "Grave");
        bool seguir = true;
        principal::MostrarErrores::MostrarMensajesError(c, "C", nullptr, "", sinFoco, seguir);
        EXPECT_EQ(Avisos().size(), sinFoco ? 3u : 2u);
        EXPECT_EQ(Avisos()[0].titulo, "ERROR");
        // Ending at a field is no refusal: the caller may go on, unlike after a warning answered
        // No.
        EXPECT_TRUE(seguir);
    }
}

TEST_F(MostrarErrores, AnUnknownNumberIsReportedAndTheItemStillShown)
{
    Coleccion c;
    // SetUp files K_1 and K_2, so 99 finds no text. The report comes first and the item's own box
    // second.
    Error(c, "99", "Grave");
    bool seguir = true;
    principal::MostrarErrores::MostrarMensajesError(c, "C", nullptr, "", true, seguir);
    ASSERT_EQ(Avisos().size(), 2u);
    EXPECT_EQ(Avisos()[0].titulo, "Mostrar mensaje de error");
    EXPECT_EQ(Avisos()[1].titulo, "ERROR");
}

TEST_F(MostrarErrores, ProgressWindowStaysFullPastItsMaximumAndRenders)
{
    const std::string carpeta = std::string(KV_BINARY_DIR) + "/screens";
    // Saving an image does not create folders, so the path must exist first.
    std::filesystem::create_directories(carpeta);
    for (const char* idioma : {"cas", "eus"}) {
        principal::F_MENSAJES v;
        v.strMensaje(std::string(idioma) == "eus" ? "Datuak inportatzen" : "Importando datos");
        v.lngMaximo(3);
        // Two steps of three leave the bar partly filled for the picture.
        for (int i = 0; i < 2; ++i)
            v.Incrementar();
        v.show();
        EXPECT_TRUE(
            v.grab().toImage().save(QString::fromStdString(carpeta + "/F_MENSAJES_" + idioma + ".png")));
        // Together with the two earlier steps this makes seven against a maximum of three, and the
        // bar must stay at 3.
        for (int i = 0; i < 5; ++i)
            v.Incrementar();
        EXPECT_EQ(v.pgb()->value(), 3);
    }
    EXPECT_TRUE(Avisos().empty());
}
