// The barcode page of the shipped layout, printed into a PDF file with real PDF417 symbols: the
// file holds every symbol as an exact picture of one bit a pixel (no JPEG), a page adds little to
// the background the file holds once, and zxing reads the symbols back to the very bytes they
// were made of.
#include "dll/anexos/clsPDF.h"
#include "dll/papel/ClsProcesadorImpresion.h"

#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Barras.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace
{

class SimbolosPdf : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override { plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{}); }
    void TearDown() override { plataforma::EstablecerImpresorasDePrueba(std::nullopt); }
};

// Lines of letters drawn by a fixed sequence, which compress little: several symbols' worth.
std::string DatosDeBarras(int lineas)
{
    std::string datos;
    uint32_t semilla = 917;
    for (int i = 0; i < lineas; ++i) {
        datos += "2" + std::to_string(10000000 + i) + "X";
        for (int j = 0; j < 60; ++j) {
            semilla = semilla * 1103515245u + 12345u;
            datos += static_cast<char>('A' + (semilla >> 16) % 26);
        }
        datos += "\r\n";
    }
    return datos;
}

} // namespace

TEST_F(SimbolosPdf, TheBarcodePageHoldsItsSymbolsAsExactOneBitPicturesAndStaysSmall)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdfimages"), "pdfimages");
    KV_REQUIERE_ORACULO(prueba::HayOraculosDeBarras(), "pdftoppm, python3-zxing-cpp and node-pkware");
    const std::string datos = DatosDeBarras(60);
    pruebas::Escribir(Ruta("datos.ktp"), datos);
    anexos::clsPDF barras;
    barras.intNum_Maximo_Bloques(8);
    barras.strNF_Origen(Ruta("datos.ktp"));
    ASSERT_TRUE(barras.booGenerar());
    const int simbolos = barras.intNum_Bloques();
    ASSERT_GE(simbolos, 3);

    plataforma::Coleccion mapa;
    for (int16_t i = 1; i <= simbolos; ++i) {
        int16_t n = i;
        mapa.Add(barras.strNF_Bloque(n).CStr(), "K_" + std::to_string(400 + i));
    }
    papel::ClsProcesadorImpresion procesador;
    ASSERT_TRUE(procesador.booCargar(std::string(KV_SOURCE_DIR) + "/datos/_PRN/DEF_IMP.TXT"));
    procesador.strRutaArchivo(std::string(KV_APP_DIR) + "/MODIMP/_WMF");
    auto imprimir = [&](const std::string& pdf, int paginas) {
        procesador.strImpresora(pdf);
        ASSERT_TRUE(procesador.booInicializarImpresora());
        for (int i = 0; i < paginas; ++i)
            procesador.ImprimirPagina(mapa, "91702", "Prueba", false);
        procesador.FinalizarDocumento();
    };
    const std::string pdf = Ruta("barras.pdf"), tres = Ruta("tres.pdf");
    imprimir(pdf, 1);
    imprimir(tres, 3);
    // Every page draws its symbols anew over the background the file holds once: what a page
    // adds is what the two more pages add, halved.
    const auto porPagina = (std::filesystem::file_size(tres) - std::filesystem::file_size(pdf)) / 2;
    EXPECT_LE(porPagina, 60u * 1024u);

    const auto filas = pruebas::ImagenesDePdf(pdf);
    ASSERT_FALSE(filas.empty());
    int unBit = 0, otras = 0;
    for (const auto& c : filas) {
        ASSERT_GE(c.size(), 12u);
        if (c[3] == "1240") {
            ++otras; // the form's background, a picture of its own kind
            continue;
        }
        EXPECT_EQ(c[2], "image") << c[10];
        EXPECT_EQ(c[5], "gray") << c[10];
        EXPECT_EQ(c[7], "1") << c[10];
        EXPECT_NE(c[8], "jpeg") << c[10];
        ++unBit;
    }
    EXPECT_EQ(unBit, simbolos);
    EXPECT_EQ(otras, 1);

    const auto paginas = prueba::SimbolosDePdf(pdf, m_dir);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(prueba::ExpandirDcl(paginas[0], m_dir), datos);
}
