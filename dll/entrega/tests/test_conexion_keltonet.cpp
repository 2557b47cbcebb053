// The online-service prompt: whether it asks, what it asks, what it remembers in the INI file,
// and which address it opens (only https://).
#include "dll/entrega/clsConexionKeltonet.h"
#include "dll/entrega/pruebas/VistasGuion.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

namespace
{

// Each test gets its own INI file in a temporary folder and an opener that records addresses
// instead of starting a browser. The prompt is played by a scripted view, so no real window is
// involved.
class ConexionKeltonet : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        // The opener is shared by the class, not held by one object, and this one captures the
        // fixture. Returning true reports the page as opened.
        entrega::clsConexionKeltonet::Abridor([this](const std::string& d) {
            abiertas.push_back(d);
            return true;
        });
    }
    // Must run before the fixture goes away; otherwise the shared opener would keep a pointer to a
    // destroyed object.
    void TearDown() override { entrega::clsConexionKeltonet::Abridor(nullptr); }
    // Writes the section as KeltoNet while Mostrar reads Keltonet. Both reach the same section,
    // since section names are compared without regard to case.
    void Ini(const char* clave, const char* valor)
    {
        plataforma::WritePrivateProfileString("KeltoNet", std::string(clave), std::string(valor), ini);
    }
    std::string Mostrar()
    {
        // The "?" default tells a key that is absent from one that is present but empty.
        return plataforma::GetPrivateProfileString("Keltonet", "Mostrar", "?", 256, ini);
    }
    // One prompt answered with the button (0 Yes, 1 No, -1 close box) and the check box.
    bool Preguntar(int boton, bool marcar = false, const std::string& idioma = "C",
                   const std::string& pregunta = "")
    {
        // A new object for each prompt, so whatever one prompt remembers for the next has to come
        // from the INI file.
        entrega::clsConexionKeltonet conexion;
        pruebas::KeltonetGuion v;
        v.alMostrar = [&] {
            ++mostrado;
            // Copied before the answer is given, so the texts shown can be checked after the call.
            // Read just its data fields: the copied alMostrar refers to locals of this call.
            vista = v;
            v.marcada = marcar;
            if (boton < 0)
                conexion.CerrarVentana();
            else
                conexion.Pulsar(boton);
        };
        return conexion.booConectarKeltonet(v, idioma, pregunta, "", "", ini);
    }

    // Must stay declared before ini, whose path is built from it; members are initialised in
    // declaration order.
    pruebas::CarpetaTemporal carpeta;
    const std::string ini = carpeta / "TR917_2003.INI";
    std::vector<std::string> abiertas;
    pruebas::KeltonetGuion vista;
    int mostrado = 0;
};

TEST_F(ConexionKeltonet, YesOpensTheLanguagesPageAndNoOpensNothing)
{
    Ini("WWWCas", "https://servicio.example/cas");
    Ini("WWWEus", "https://servicio.example/eus");
    EXPECT_TRUE(Preguntar(0));
    EXPECT_EQ(abiertas, (std::vector<std::string>{"https://servicio.example/cas"}));
    EXPECT_EQ(vista.si, "&Sí");
    EXPECT_EQ(vista.pregunta,
              "¿Desea Acceder a la página de Keltonet para realizar la transmisión de la declaración?");
    // The file had no Mostrar key when the prompt opened, so an absent key means ask, and the
    // answer writes "S".
    EXPECT_EQ(Mostrar(), "S");
    // The language is trimmed and its case ignored, so " e " selects the Basque page and button
    // text.
    EXPECT_TRUE(Preguntar(0, false, " e "));
    EXPECT_EQ(abiertas.back(), "https://servicio.example/eus");
    EXPECT_EQ(vista.si, "&Bai");
    EXPECT_FALSE(Preguntar(1));
    EXPECT_EQ(abiertas.size(), 2u);
    EXPECT_FALSE(Preguntar(-1));
    EXPECT_EQ(mostrado, 4);
}

TEST_F(ConexionKeltonet, TickingTheBoxSwitchesThePromptOffForLaterPresentations)
{
    EXPECT_FALSE(Preguntar(1, true));
    EXPECT_EQ(Mostrar(), "N");
    // Yes is scripted but never pressed: with the prompt switched off the result is false, the
    // same as a refusal.
    EXPECT_FALSE(Preguntar(0));
    EXPECT_EQ(mostrado, 1); // no window the second time
    EXPECT_TRUE(abiertas.empty());
}

TEST_F(ConexionKeltonet, TheSettingsDecideWhetherToAskAndWhetherToOfferTheBox)
{
    struct Caso {
        const char* mostrar;
        const char* check;
        bool pregunta, caja;
    };
    // An empty Mostrar counts as a no, unlike an absent one. The last case asks but offers no box.
    for (const Caso& c : {Caso{" s ", "S", true, true},
                          {"N", "S", false, false},
                          {"", "S", false, false},
                          {"S", "n", true, false}}) {
        SCOPED_TRACE(std::string("'") + c.mostrar + "' '" + c.check + "'");
        Ini("Mostrar", c.mostrar);
        Ini("MostrarCheck", c.check);
        mostrado = 0;
        // The box is ticked in every case, so a different stored value can come only from whether
        // the box was offered.
        Preguntar(1, true);
        EXPECT_EQ(mostrado, c.pregunta ? 1 : 0);
        if (c.pregunta) {
            EXPECT_EQ(vista.mostrarCheck, c.caja);
            // Without the box, the tick cannot switch the prompt off.
            EXPECT_EQ(Mostrar(), c.caja ? "N" : "S");
        } else {
            EXPECT_EQ(Mostrar(), c.mostrar);
        }
    }
}

TEST_F(ConexionKeltonet, AnAddressThatIsNotHttpsIsNeverOpened)
{
    for (const char* direccion : {"http://servicio.example/cas", "file:///etc/passwd", "javascript:alert(1)",
                                  "https://", "servicio.example", ""}) {
        SCOPED_TRACE(direccion);
        plataforma::Grabador().Limpiar();
        Ini("WWWCas", direccion);
        EXPECT_TRUE(Preguntar(0)); // the user asked; the answer stands
        EXPECT_TRUE(pruebas::Avisos().find("no es una dirección segura") != std::string::npos)
            << pruebas::Avisos();
    }
    EXPECT_TRUE(abiertas.empty());
    // The scheme is compared without regard to case, and the query part does not get in the way.
    EXPECT_TRUE(entrega::clsConexionKeltonet::booAbrirPagina("HTTPS://servicio.example/ruta?x=1"));
    EXPECT_EQ(abiertas.size(), 1u);
}

TEST_F(ConexionKeltonet, TheCallersTextsReplaceTheBuiltInOnesAndAnEmptyOneKeepsIt)
{
    Preguntar(1, false, "E", "Galdera");
    EXPECT_EQ(vista.pregunta, "Galdera");
    Preguntar(1, false, "E", "");
    // In UTF-8 the opening question mark takes two bytes, so these six characters are seven bytes
    // long.
    EXPECT_EQ(vista.pregunta.substr(0, 7), "¿Desea");
}

} // namespace
