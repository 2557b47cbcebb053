// A barcode picture deflated ahead on another thread: the PDF printer takes that deflation
// instead of making its own, and the file is byte for byte the one it writes without it.
#include "dll/papel/CompresionAnticipada.h"
#include "dll/papel/internal/ModImpresion.h"

#include "plataforma/ImagenesEscritas.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <random>
#include <thread>

namespace
{

class CompresionAnticipada : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
};

// Random one-bit rows as the BMP writer keeps them, the padding past the pixels included.
plataforma::ImagenUnBit Imagen(int ancho, int alto, unsigned semilla)
{
    plataforma::ImagenUnBit imagen;
    imagen.ancho = ancho;
    imagen.alto = alto;
    imagen.puntosPorMetroX = imagen.puntosPorMetroY = 7874;
    imagen.bytesFila = ((static_cast<uint32_t>(ancho) + 31) / 32) * 4;
    std::mt19937 azar(semilla);
    imagen.filas.resize(static_cast<size_t>(imagen.bytesFila) * static_cast<size_t>(alto));
    for (auto& b : imagen.filas)
        b = static_cast<uint8_t>(azar());
    return imagen;
}

// A PDF page with the picture painted as the printer paints a symbol, the date left out.
QByteArray Pdf(const plataforma::ImagenUnBit& imagen)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        QPainter pintor(&pdf);
        pintor.drawImage(QRectF(100, 100, imagen.ancho * 4, imagen.alto * 4), papel::ImagenDeBits(imagen));
    }
    QByteArray bytes = buffer.data();
    return QString::fromLatin1(bytes).remove(QRegularExpression("/CreationDate \\([^)]*\\)")).toLatin1();
}

TEST_F(CompresionAnticipada, ThePrinterTakesTheDeflationMadeAheadAndWritesTheSameFile)
{
    struct Caso {
        int ancho, alto;
    };
    const Caso casos[] = {{8, 3}, {301, 40}, {1000, 120}, {33, 1}};
    unsigned semilla = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
        const plataforma::ImagenUnBit imagen = Imagen(c.ancho, c.alto, semilla++);
        const long usadas = papel::lngCompresionesAnticipadasUsadas();
        const QByteArray propio = Pdf(imagen);
        EXPECT_EQ(papel::lngCompresionesAnticipadasUsadas(), usadas);
        std::thread([&] { papel::AnticiparCompresion(imagen); }).join();
        const QByteArray anticipado = Pdf(imagen);
        EXPECT_EQ(papel::lngCompresionesAnticipadasUsadas(), usadas + 1);
        EXPECT_EQ(anticipado, propio);
        // Taken once: the next page deflates it again, to the same bytes.
        EXPECT_EQ(Pdf(imagen), propio);
        EXPECT_EQ(papel::lngCompresionesAnticipadasUsadas(), usadas + 1);
    }
}

TEST_F(CompresionAnticipada, OtherDataAndLevelsAreDeflatedByQt)
{
    const plataforma::ImagenUnBit imagen = Imagen(301, 40, 9);
    papel::AnticiparCompresion(imagen);
    const QImage q = papel::ImagenDeBits(imagen);
    QByteArray datos;
    for (int y = 0; y < q.height(); ++y)
        datos.append(reinterpret_cast<const char*>(q.constScanLine(y)), (q.width() + 7) / 8);
    const long usadas = papel::lngCompresionesAnticipadasUsadas();
    // The same bytes at another level, and other bytes of the same length, are not the entry's.
    const QByteArray nivel9 = qCompress(datos, 9);
    QByteArray otros = datos;
    otros[otros.size() - 1] = static_cast<char>(~otros[otros.size() - 1]);
    const QByteArray deOtros = qCompress(otros);
    EXPECT_EQ(papel::lngCompresionesAnticipadasUsadas(), usadas);
    EXPECT_EQ(qUncompress(nivel9), datos);
    EXPECT_EQ(qUncompress(deOtros), otros);
    // The entry itself, taken by the printer's call, expands to the data.
    const QByteArray anticipado = qCompress(datos);
    EXPECT_EQ(papel::lngCompresionesAnticipadasUsadas(), usadas + 1);
    EXPECT_EQ(qUncompress(anticipado), datos);
    EXPECT_EQ(anticipado, qCompress(datos));
}

} // namespace
