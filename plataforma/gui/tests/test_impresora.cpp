// The printer object: a device ending in ".pdf" is that file, no printer at all means a PDF
// file in the data folder whose path is shown, an unknown printer is refused. Output is read
// back with pdftotext.
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/gui/TraductorDialogos.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QPrinterInfo>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <sys/resource.h>

using plataforma::Impresora;

namespace
{

class ImpresoraPdf : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override { plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{}); }
    void TearDown() override
    {
        plataforma::EstablecerImpresorasDePrueba(std::nullopt);
        unsetenv("KTB_DATOS");
    }
};

} // namespace

TEST_F(ImpresoraPdf, ADeviceEndingInPdfPrintsIntoThatFileOnAsManyPagesAsNeeded)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    for (const char* nombre : {"listado.pdf", "LISTADO.PDF"}) {
        Impresora impresora;
        const std::string pdf = Ruta(nombre);
        impresora.strDispositivo(pdf);
        for (int i = 0; i < 200; ++i)
            impresora.ImprimirLinea("Línea " + std::to_string(i) + " ÑÇÁ");
        EXPECT_EQ(impresora.strFicheroSalida(), pdf);
        EXPECT_GT(impresora.lngPaginas(), 1);
        ASSERT_TRUE(impresora.booFinalizar());
        const std::string texto = pruebas::TextoDePdf(pdf);
        EXPECT_NE(texto.find("Línea 0 ÑÇÁ"), std::string::npos) << texto;
        EXPECT_NE(texto.find("Línea 199 ÑÇÁ"), std::string::npos);
        EXPECT_NE(texto.find('\f'), std::string::npos) << "more lines than a page start a new page";
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << "a file the caller named is not announced";
}

// The file is written through a buffer: a document whose last bytes find no room fails, as
// one cut short anywhere else does, whatever the size of the part that did not fit.
TEST_F(ImpresoraPdf, ADocumentCutShortFailsEvenWhenOnlyItsLastBytesFindNoRoom)
{
    const auto imprimir = [&](const std::string& pdf) {
        Impresora impresora;
        impresora.strDispositivo(pdf);
        for (int i = 0; i < 300; ++i)
            impresora.ImprimirLinea("Línea " + std::to_string(i));
        return impresora.booFinalizar();
    };
    ASSERT_TRUE(imprimir(Ruta("entero.pdf")));
    const auto entero = static_cast<rlim_t>(std::filesystem::file_size(Ruta("entero.pdf")));
    ASSERT_GT(entero, 8000u);
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    // Short by more than the few bytes a document's size moves by with its date and identifier.
    for (const rlim_t falta : {rlim_t{2000}, rlim_t{5000}, entero - 1}) {
        rlimit limite = antes;
        limite.rlim_cur = entero - falta;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        const bool hecho = imprimir(Ruta("corto.pdf"));
        setrlimit(RLIMIT_FSIZE, &antes);
        EXPECT_FALSE(hecho) << falta << " bytes short of " << entero;
    }
    std::signal(SIGXFSZ, senal);
}

TEST_F(ImpresoraPdf, WithNoPrinterTheDocumentGoesToTheDataFolderAndItsPathIsShown)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    setenv("KTB_DATOS", Ruta("datos").c_str(), 1);
    Impresora impresora;
    impresora.ImprimirLinea("Sin impresora");
    const std::string pdf = impresora.strFicheroSalida();
    ASSERT_TRUE(impresora.booFinalizar());
    EXPECT_EQ(std::filesystem::path(pdf).parent_path(), std::filesystem::path(Ruta("datos")));
    EXPECT_NE(pruebas::TextoDePdf(pdf).find("Sin impresora"), std::string::npos);
    const auto& avisos = plataforma::Grabador().Avisos();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].texto.find(pdf), std::string::npos) << avisos[0].texto;

    // A second document is a new file: the first is not overwritten.
    impresora.ImprimirLinea("Otra vez");
    const std::string segundo = impresora.strFicheroSalida();
    ASSERT_TRUE(impresora.booFinalizar());
    EXPECT_NE(segundo, pdf);
    EXPECT_NE(pruebas::TextoDePdf(pdf).find("Sin impresora"), std::string::npos);
}

// The path of a document kept for want of a printer is told in the program's language.
TEST_F(ImpresoraPdf, TheKeptDocumentIsToldInTheProgramsLanguage)
{
    setenv("KTB_DATOS", Ruta("datos").c_str(), 1);
    struct Caso {
        const char *idioma, *texto, *titulo;
    };
    for (const Caso& c : {Caso{"E", "Dokumentua hemen gorde da: ", "Inprimatu"},
                          Caso{"C", "El documento se ha guardado en ", "Imprimir"}}) {
        SCOPED_TRACE(c.idioma);
        plataforma::TraductorDialogos::Global().strIdioma(c.idioma);
        plataforma::Grabador().Limpiar();
        Impresora impresora;
        impresora.ImprimirLinea("Zerrenda");
        const std::string pdf = impresora.strFicheroSalida();
        ASSERT_TRUE(impresora.booFinalizar());
        const auto& avisos = plataforma::Grabador().Avisos();
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0].texto, c.texto + pdf);
        EXPECT_EQ(avisos[0].titulo, c.titulo);
    }
}

TEST_F(ImpresoraPdf, TheDefaultPrinterThatCannotPrintIsNamedInTheError)
{
    // No device named: the system's default printer. Where the system has none, the document
    // cannot start; where it has one, the page would go to it.
    if (!QPrinterInfo::availablePrinterNames().isEmpty() || !QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "this machine has printers: the page would be printed";
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Laser"}, "Laser"});
    Impresora impresora;
    try {
        impresora.ImprimirLinea("x");
        ADD_FAILURE() << "a document started on a system without printers";
    } catch (const plataforma::ErrorVB& e) {
        EXPECT_EQ(e.Number(), plataforma::errImpresora);
        EXPECT_EQ(e.Description(), "No se puede imprimir en 'Laser'.");
    }
    EXPECT_FALSE(impresora.booFinalizar());
}

TEST_F(ImpresoraPdf, AnUnknownPrinterIsRefusedWithThePrinterError)
{
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Laser"}, "Laser"});
    Impresora impresora;
    impresora.strDispositivo("No Existe");
    try {
        impresora.ImprimirLinea("x");
        ADD_FAILURE() << "printed on a printer that is not installed";
    } catch (const plataforma::ErrorVB& e) {
        EXPECT_EQ(e.Number(), plataforma::errImpresora);
    }
    EXPECT_FALSE(impresora.booFinalizar());
}
