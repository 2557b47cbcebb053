// Every page kind of the shipped layout, over the pictures drawn at build time, filled with
// sample values in Castilian and in Basque and rendered to PNG under build/screens/ for people
// to look at. Also checks that the shipped layout loads and names a picture for every page.
#include "dll/papel/ClsProcesadorImpresion.h"
#include "dll/papel/internal/clsPagina.h"

#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace
{

// The PDF files go to the folder of the test, while the PNG files are written to the build tree
// and so remain to be looked at afterwards.
class Pantallas : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    // No printers are offered, so the result does not depend on those of the machine.
    void SetUp() override { plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{}); }
    void TearDown() override { plataforma::EstablecerImpresorasDePrueba(std::nullopt); }
};

// A sample value for a field: its language's text where the value is words, else a value of
// the field's kind and length.
std::string Muestra(const papel::clsCampoImpresion& campo, const std::string& idioma)
{
    // Any code other than "E" gets the first text of a pair, the Castilian one.
    const bool eus = idioma == "E";
    // Looked up by the field's property name before any other rule. These texts are returned
    // whole, without cutting them to the field's length.
    static const std::map<std::string, std::pair<const char*, const char*>> textos = {
        {"PERIODO_TEXTO", {"Primer trimestre", "Lehen hiruhilekoa"}},
        {"XML_LIT_PERIODO", {"Primer trimestre", "Lehen hiruhilekoa"}},
        {"DESCTIPODECL_INTER", {"Normal", "Arrunta"}},
        {"FECHA_IMPRESION", {"Lorendia, 3 de enero de 2004", "Lorendia, 2004ko urtarrilaren 3a"}},
        {"NOMBRE_DECLARANTE", {"IBARRA ÑÚÑEZ, MARÍA", "IBARRA ÑÚÑEZ, MARÍA"}},
        {"NOMBRE_PRESENTADOR", {"ASESORÍA ZUBIA S.L.", "ASESORÍA ZUBIA S.L."}},
        {"VIA", {"KALE NAGUSIA", "KALE NAGUSIA"}},
        {"MUNICIPIO", {"LORENDIA", "LORENDIA"}},
        {"DOMICILIO_CORTO", {"CL KALE NAGUSIA 12 2 A", "CL KALE NAGUSIA 12 2 A"}},
        {"DISCO_DE_DISCOS", {"1/2", "1/2"}},
        {"EJERCICIO", {"2004", "2004"}},
        {"XML_EJERCICIO", {"2004", "2004"}},
        {"PERIODO", {"1T", "1T"}},
        {"COD_POSTAL_AUXILIAR", {"01001", "01001"}},
        {"VERSION", {"V1.0 2-2002", "V1.0 2-2002"}},
        {"SELLO_ELECTRONICO", {"KTB 4F2A9C1B7", "KTB 4F2A9C1B7"}},
        {"XML_NOM_FIC_AJUSTADO",
         {"/home/ktb/...917_2004_1T_12345678Z.zip", "/home/ktb/...917_2004_1T_12345678Z.zip"}},
        {"XML_FIC_FECHA", {"03/01/2004", "03/01/2004"}},
    };
    if (const auto t = textos.find(campo.strPropiedad); t != textos.end())
        return eus ? t->second.second : t->second.first;
    // Tested before the type, so a numeric field of one character also gets an X.
    if (campo.lngLongitud == 1)
        return "X";
    // At most six digits, taken from the right end: length 4 gives 6789, and length 10 gives
    // 456789.
    if (campo.strTipo == "NUM")
        return plataforma::Right("1234567890123456789", std::min<long>(campo.lngLongitud, 6));
    if (campo.strPropiedad.find("NIF") != std::string::npos)
        return "12345678Z";
    // The property's own name, cut to fit, lets a reader of the picture see which field stands
    // where.
    return plataforma::Left(campo.strPropiedad, campo.lngLongitud);
}

} // namespace

// For each language and page of the layout, fills the fields with samples, prints a one-page PDF
// and turns it into a PNG named after the page and the language.
TEST_F(Pantallas, EveryPageKindIsRenderedInBothLanguages)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftoppm"), "pdftoppm");
    papel::ClsProcesadorImpresion procesador;
    ASSERT_TRUE(procesador.booCargar(std::string(KV_SOURCE_DIR) + "/datos/_PRN/DEF_IMP.TXT"));
    ASSERT_GE(procesador.lngNumPaginas(), 6);
    // The layout comes from the source tree but the pictures from the application folder, where
    // the build leaves them.
    procesador.strRutaArchivo(std::string(KV_APP_DIR) + "/MODIMP/_WMF");
    const std::string pantallas = std::string(KV_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(pantallas);
    for (const std::string idioma : {"C", "E"}) {
        // Pages are numbered from 1, so the last number is included.
        for (int16_t n = 1; n <= procesador.lngNumPaginas(); ++n) {
            const std::string codigo = procesador.strCodigoPagina(n);
            const papel::clsPagina* pagina = procesador.Pagina(codigo);
            ASSERT_TRUE(plataforma::ExisteFichero(std::string(KV_APP_DIR) + "/MODIMP/_WMF/" + pagina->strFichero))
                << codigo;
            plataforma::Coleccion mapa;
            // Values are keyed by counter, not by field: fields with the same counter share one
            // entry, which keeps the first sample.
            for (const auto& campo : pagina->Campos)
                mapa.AddSiNoExiste(Muestra(*campo, idioma), "K_" + std::to_string(campo->lngContador));
            const std::string pdf = Ruta(codigo + ".pdf");
            // Both languages use the same PDF name, and setting it again sends the output back to
            // that file instead of a numbered one. It is converted before the next round replaces
            // it.
            procesador.strImpresora(pdf);
            ASSERT_TRUE(procesador.booInicializarImpresora());
            // The final true prints the page even if its vital fields were blank, so there is a
            // PDF to convert.
            procesador.ImprimirPagina(mapa, codigo, "Pantallas", true);
            procesador.FinalizarDocumento();
            const std::string png = pantallas + "/papel_" + codigo + "_" + idioma;
            // With -singlefile pdftoppm adds only .png to the name, without a page number, which
            // gives the exact name checked below.
            const auto r = pruebas::Ejecutar("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, png});
            ASSERT_TRUE(r.ok()) << r.errores;
            EXPECT_TRUE(std::filesystem::exists(png + ".png")) << png;
        }
    }
}
