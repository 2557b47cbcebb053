// The printed format report: the lines go through the listing printer into a PDF file,
// read back with pdftotext.
#include "Ayuda.h"

#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Oraculo.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace prueba;

namespace
{
using pruebas::TextoDePdf;

// Qt allows one application object at a time and needs it to draw text, so the suite starts it
// once before its tests and ends it after them.
class TramasListados : public ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
};
} // namespace

TEST_F(TramasListados, TheFormatReportIsPrintedLineByLine)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    tramas::clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(Datos("F_PRUEBA.TXT")));
    const std::string pdf = Ruta("informe.pdf");
    // The printer is shared by the whole process: given a path it prints into that PDF, and each
    // print below replaces the one before. The last line of the test clears the path for whatever
    // runs next.
    plataforma::Impresora::Global().strDispositivo(pdf);
    ASSERT_TRUE(p.booFormato_A_Impresora("2")) << Avisos();
    const std::string texto = TextoDePdf(pdf);
    EXPECT_NE(texto.find("Formato: 2"), std::string::npos) << texto;
    EXPECT_NE(texto.find("tiene longitud de Registro 18"), std::string::npos) << texto;
    EXPECT_NE(texto.find("IMPORTE"), std::string::npos) << texto;

    // Every format on its own document: the last one printed is format 2.
    ASSERT_TRUE(p.booFormato_A_Impresora(""));
    EXPECT_NE(TextoDePdf(pdf).find("tiene longitud de Registro 18"), std::string::npos);

    plataforma::Coleccion muchas;
    // Numbered from 0, so finding 199 shows that the last line was reached; the letters after it
    // show that accents survive the way through the PDF.
    for (int i = 0; i < 200; ++i)
        muchas.Add("Línea " + std::to_string(i) + " ÑÇÁ");
    ASSERT_TRUE(p.booGenerarImpreso(muchas, true));
    const std::string largo = TextoDePdf(pdf);
    EXPECT_NE(largo.find("Línea 199 ÑÇÁ"), std::string::npos);
    EXPECT_NE(largo.find('\f'), std::string::npos) << "more lines than a page start a new page";
    plataforma::Impresora::Global().strDispositivo("");
}
