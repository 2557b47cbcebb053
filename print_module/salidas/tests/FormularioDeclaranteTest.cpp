// The declarant form: its marks and values per copy, and in the administration copy the
// declaration's barcode data as PDF417 symbols that zxing reads off the printed page and
// node-pkware expands back to the data, byte for byte.
#include "plataforma/pruebas/Barras.h"
#include "Dobles.h"

#include "plataforma/pruebas/Oraculo.h"

#include <random>
#include <regex>
#include <sstream>

using namespace prueba;
using plataforma::Coleccion;

namespace
{

class FormularioDeclarante : public ConServicios
{
  protected:
    void SetUp() override
    {
        ConServicios::SetUp();
        Instancia(presentacion.colOtros, "DEC917");
        presentador->registros = {"0B12345678"};
        auto& p = Instancia(presentador->valores, "PRESENTADOR");
        objetos->AsignarValor("PRESENTADOR", "NIF_PRESENTADOR", std::string("B12345678"), p);
        objetos->AsignarValor("PRESENTADOR", "NOMBRE_PRESENTADOR", std::string("ASESORÍA ZUBIA S.L."), p);
        presentacion.strSelloElectronico = "KTB 4F2A9C1B7";
    }
    // A declaration whose barcode data file holds `lineas` records of varied text.
    std::shared_ptr<DeclaracionPrueba> ConDatos(const std::string& nif, int lineas, unsigned semilla)
    {
        auto d = Declaracion({"1" + nif});
        auto& v = Instancia(d->declarante.valores, "DECLARANTE");
        objetos->AsignarValor("DECLARANTE", "NIF_DECLARANTE", nif, v);
        objetos->AsignarValor("DECLARANTE", "NOMBRE_DECLARANTE", std::string("IBARRA ÑÚÑEZ, MARÍA"), v);
        objetos->AsignarValor("DECLARANTE", "PERIODO", std::string("1T"), v);
        objetos->AsignarValor("DECLARANTE", "SOPORTE", std::string("D"), v);
        objetos->AsignarValor("DECLARANTE", "COD_POSTAL_ADIC", int32_t{7}, v);
        std::mt19937 azar(semilla);
        std::string datos;
        for (int i = 0; i < lineas; ++i) {
            std::string linea = "2" + nif + "FR";
            for (int j = 0; j < 60; ++j)
                linea += static_cast<char>('A' + azar() % 26);
            datos += linea + "\r\n";
        }
        d->pdf = Ruta(nif + ".ktp");
        pruebas::Escribir(d->pdf, datos);
        return d;
    }
    // The symbols of each page of the PDF, read by zxing at 300 dots per inch, joined in their
    // order on the page.
    std::vector<std::string> Simbolos() { return SimbolosDePdf(pdf, m_dir); }
    std::string Expandir(const std::string& comprimido) { return ExpandirDcl(comprimido, m_dir); }
};

} // namespace

TEST_F(FormularioDeclarante, TheAdministrationCopysBarcodesReadBackAsEachDeclarationsData)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftoppm"), "pdftoppm");
    KV_REQUIERE_ORACULO(pruebas::HayModuloPython("zxingcpp"), "python3-zxing-cpp");
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("node") && std::filesystem::exists(kNodePkware), "node-pkware");
    auto d1 = ConDatos("11111111H", 40, 1);
    auto d2 = ConDatos("22222222J", 6, 2);
    const std::string datos1 = pruebas::Leer(d1->pdf), datos2 = pruebas::Leer(d2->pdf);
    impresora.booInicializarImpresora();
    const bool presentadorSi = true;
    const int32_t paso = 50;
    EXPECT_TRUE(presentacion.booImprimirCaratulaDeclarante(true, presentadorSi, impresora, paso));
    impresora.FinalizarDocumento();

    const std::string texto = pruebas::TextoDePdf(pdf);
    const auto hojas = plataforma::Split(texto, "\f");
    ASSERT_GE(hojas.size(), 4u);
    EXPECT_NE(hojas[0].find("11111111H"), std::string::npos);
    EXPECT_NE(hojas[0].find("ASESORÍA ZUBIA S.L."), std::string::npos); // the presenter, administration copy
    EXPECT_NE(hojas[0].find("00007"), std::string::npos);
    EXPECT_NE(hojas[2].find("22222222J"), std::string::npos);

    const auto simbolos = Simbolos();
    // The barcode page as printed, for people to look at.
    const std::string pantallas = std::string(KV_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(pantallas);
    pruebas::Ejecutar("pdftoppm", {"-r", "100", "-png", "-f", "2", "-l", "2", "-singlefile", pdf,
                                   pantallas + "/salidas_91702_barras"});
    ASSERT_EQ(simbolos.size(), 4u);
    EXPECT_TRUE(simbolos[0].empty()); // the form's first page has no barcode
    EXPECT_EQ(Expandir(simbolos[1]), datos1);
    EXPECT_EQ(Expandir(simbolos[3]), datos2);
}

TEST_F(FormularioDeclarante, ATaxpayerCopyHasNoBarcodePageAndNoPresenter)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    ConDatos("11111111H", 5, 1);
    impresora.booInicializarImpresora();
    const bool presentadorSi = true;
    const int32_t paso = 100;
    EXPECT_TRUE(presentacion.booImprimirCaratulaDeclarante(false, presentadorSi, impresora, paso));
    impresora.FinalizarDocumento();
    const std::string texto = pruebas::TextoDePdf(pdf);
    EXPECT_EQ(plataforma::Split(texto, "\f").size(), 2u); // one page and the end
    EXPECT_EQ(texto.find("ASESORÍA ZUBIA"), std::string::npos);
}

TEST_F(FormularioDeclarante, DataThatNeedMoreThanEightSymbolsFailWithoutABarcodePage)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    ConDatos("11111111H", 1500, 3);
    impresora.booInicializarImpresora();
    const bool presentadorSi = false;
    const int32_t paso = 100;
    EXPECT_FALSE(presentacion.booImprimirCaratulaDeclarante(true, presentadorSi, impresora, paso));
    impresora.FinalizarDocumento();
    EXPECT_EQ(plataforma::Split(pruebas::TextoDePdf(pdf), "\f").size(), 2u);
}

TEST_F(FormularioDeclarante, TheOutputsPrintTheTaxpayerCopiesOneAdministrationCopyAndTheLabels)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdfinfo"), "pdfinfo");
    ConDatos("11111111H", 5, 1);
    ConDatos("22222222J", 5, 2);
    parametros->strParametro("COP_INT", "2");
    parametros->strParametro("COP_ADM", "3");
    presentacion.TotalDiscos(1);
    EXPECT_TRUE(presentacion.booObtenerSalidas(impresora));
    const auto paginas = [&](const std::string& fichero) {
        const auto r = pruebas::Ejecutar("pdfinfo", {fichero});
        std::smatch m;
        return std::regex_search(r.salida, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
    };
    EXPECT_EQ(paginas(pdf), 6);                  // two sets of a cover sheet and two forms
    EXPECT_EQ(paginas(Ruta("salida_2.pdf")), 5); // one set, each form with its barcode page
    EXPECT_EQ(paginas(Ruta("salida_3.pdf")), 1); // one label per diskette
    EXPECT_FALSE(std::filesystem::exists(Ruta("salida_4.pdf")));
}

TEST_F(FormularioDeclarante, ADeclarationWithoutDeclarantValuesPrintsNoBlankForm)
{
    auto d = Declaracion({"1"});
    Instancia(d->declarante.valores, "DECLARANTE");
    impresora.booInicializarImpresora();
    const bool presentadorSi = true;
    const int32_t paso = 100;
    presentacion.booImprimirCaratulaDeclarante(false, presentadorSi, impresora, paso);
    impresora.FinalizarDocumento();
    EXPECT_FALSE(std::filesystem::exists(pdf)); // the declarant's NIF is the form's vital field
}
