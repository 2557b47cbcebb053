// A barcode symbol that this process has just written is painted from the writer's rows instead
// of the file's: the very image that decoding the file gives, down to the bits that pad each row,
// which the PDF writer copies. A file changed since it was written is decoded again.
#include "dll/anexos/CodificadorPdf417.h"
#include "dll/papel/internal/ModImpresion.h"

#include "plataforma/ImagenesEscritas.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>

namespace
{

class SimbolosEnMemoria : public pruebas::ConCarpeta
{
};

// The image decoded from the file, as the printer made it before it kept the writer's rows.
QImage DelFichero(const std::string& ruta)
{
    return papel::ImagenEnBlancoYNegro(QImage(QString::fromStdString(ruta)));
}

void EsperarIguales(const QImage& a, const QImage& b)
{
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(a.format(), b.format());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.colorTable(), b.colorTable());
    EXPECT_EQ(a.dotsPerMeterX(), b.dotsPerMeterX());
    EXPECT_EQ(a.dotsPerMeterY(), b.dotsPerMeterY());
    ASSERT_EQ(a.bytesPerLine(), b.bytesPerLine());
    int distintas = 0;
    for (int y = 0; y < a.height(); ++y)
        distintas +=
            std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(a.bytesPerLine())) != 0;
    EXPECT_EQ(distintas, 0);
}

// Printable bytes that compress little, so a size asks for that many data.
std::string Datos(size_t n)
{
    std::string d;
    uint32_t s = 917;
    while (d.size() < n) {
        s = s * 1103515245u + 12345u;
        d += static_cast<char>('A' + (s >> 16) % 26);
    }
    return d;
}

} // namespace

TEST_F(SimbolosEnMemoria, ASymbolJustWrittenIsTheImageItsFileDecodesTo)
{
    struct Caso {
        size_t bytes;
        int filas;
    };
    // One symbol of a few codewords, symbols of several widths, a sequence of many.
    const Caso casos[] = {{1, 3}, {20, 6}, {150, 20}, {400, 30}, {850, 35}, {3000, 35}, {900, 90}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.bytes) + " bytes, " + std::to_string(caso.filas) + " rows");
        anexos::CodificadorPdf417 codificador;
        ASSERT_TRUE(codificador.booFijarFilas(caso.filas));
        ASSERT_TRUE(codificador.booDividir(Datos(caso.bytes)));
        for (int i = 1; i <= codificador.intBloques(); ++i) {
            const std::string ruta =
                Ruta("s" + std::to_string(caso.bytes) + "_" + std::to_string(i) + ".bmp");
            ASSERT_TRUE(codificador.booEscribirBloque(i, ruta));
            ASSERT_NE(plataforma::ImagenEscrita(ruta), nullptr);
            EsperarIguales(papel::ImagenDeFichero(ruta, false), DelFichero(ruta));
        }
    }
}

TEST_F(SimbolosEnMemoria, AFileChangedOrRemovedSinceItWasWrittenIsReadFromTheDisk)
{
    anexos::CodificadorPdf417 codificador;
    ASSERT_TRUE(codificador.booDividir(Datos(200)));
    const std::string ruta = Ruta("s.bmp");
    ASSERT_TRUE(codificador.booEscribirBloque(1, ruta));
    // Another picture written over it by someone else.
    QImage otra(40, 12, QImage::Format_Mono);
    otra.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    otra.fill(1);
    otra.setDotsPerMeterX(3000);
    otra.setDotsPerMeterY(3000);
    ASSERT_TRUE(otra.save(QString::fromStdString(ruta), "BMP"));
    EXPECT_EQ(plataforma::ImagenEscrita(ruta), nullptr);
    EsperarIguales(papel::ImagenDeFichero(ruta, false), DelFichero(ruta));
    EXPECT_EQ(papel::ImagenDeFichero(ruta, false).size(), QSize(40, 12));
    // Gone: nothing to paint, from memory or otherwise.
    ASSERT_TRUE(codificador.booEscribirBloque(1, ruta));
    std::filesystem::remove(ruta);
    EXPECT_TRUE(papel::ImagenDeFichero(ruta, false).isNull());
}
