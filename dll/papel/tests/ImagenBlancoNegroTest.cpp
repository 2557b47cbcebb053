// Pictures of black and white alone are handed to the painter as one bit a pixel: the same pixels
// in every case, and any other picture left exactly as it was.
#include "dll/papel/internal/ModImpresion.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace
{

const QRgb kNegro = qRgb(0, 0, 0), kBlanco = qRgb(255, 255, 255);

// A small symbol-like pattern: bars of varying width on every row, so every bit position of a
// byte and the bits past the last whole byte are exercised.
bool Negro(int x, int y)
{
    return (x * 7 + y / 3) % 5 < 2;
}

// With a table of two colours, black being one, the other stands where white would.
QImage Patron(QImage::Format formato, QList<QRgb> tabla = {})
{
    QImage imagen(37, 11, formato);
    if (!tabla.isEmpty())
        imagen.setColorTable(tabla);
    const int negro = static_cast<int>(tabla.indexOf(kNegro));
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            if (!tabla.isEmpty())
                imagen.setPixel(x, y, static_cast<uint>(Negro(x, y) ? negro : 1 - negro));
            else
                imagen.setPixel(x, y, Negro(x, y) ? kNegro : kBlanco);
        }
    return imagen;
}

} // namespace

TEST(ImagenBlancoNegro, ABlackAndWhitePictureBecomesOneBitBlackFirstWithTheSamePixels)
{
    struct Caso {
        const char* nombre;
        std::function<QImage()> imagen;
        bool aUnBit;
    };
    const Caso casos[] = {
        // As Qt reads the barcode BMP files: white at index 0.
        {"mono, white first",
         [] {
             return Patron(QImage::Format_Mono, {kBlanco, kNegro});
         },
         true},
        {"mono, black first",
         [] {
             return Patron(QImage::Format_Mono, {kNegro, kBlanco});
         },
         true},
        {"mono LSB, white first",
         [] {
             return Patron(QImage::Format_MonoLSB, {kBlanco, kNegro});
         },
         true},
        {"indexed, two colours",
         [] {
             return Patron(QImage::Format_Indexed8, {kBlanco, kNegro});
         },
         true},
        {"RGB", [] { return Patron(QImage::Format_RGB32); }, true},
        {"grey levels of 0 and 255", [] { return Patron(QImage::Format_Grayscale8); }, true},
        {"all white",
         [] {
             QImage i(20, 5, QImage::Format_RGB32);
             i.fill(Qt::white);
             return i;
         },
         true},
        {"one grey pixel",
         [] {
             QImage i = Patron(QImage::Format_RGB32);
             i.setPixel(36, 10, qRgb(128, 128, 128));
             return i;
         },
         false},
        {"one red pixel",
         [] {
             QImage i = Patron(QImage::Format_RGB32);
             i.setPixel(0, 0, qRgb(255, 0, 0));
             return i;
         },
         false},
        {"grey background",
         [] {
             QImage i = Patron(QImage::Format_Grayscale8);
             i.setPixel(5, 5, qRgb(200, 200, 200));
             return i;
         },
         false},
        {"opaque, with an alpha channel", [] { return Patron(QImage::Format_ARGB32); }, false},
        {"mono, black and red",
         [] {
             return Patron(QImage::Format_Mono, {kNegro, qRgb(255, 0, 0)});
         },
         false},
        {"mono, transparent white",
         [] {
             return Patron(QImage::Format_Mono, {kNegro, qRgba(255, 255, 255, 0)});
         },
         false},
    };
    for (const Caso& c : casos) {
        const QImage original = c.imagen();
        const QImage dada = papel::ImagenEnBlancoYNegro(original);
        if (c.aUnBit) {
            EXPECT_EQ(dada.format(), QImage::Format_Mono) << c.nombre;
            EXPECT_EQ(dada.colorTable(), (QList<QRgb>{kNegro, kBlanco})) << c.nombre;
        } else {
            // Left as it was: the very image, so a picture repeated on every page stays one.
            EXPECT_EQ(dada.cacheKey(), original.cacheKey()) << c.nombre;
        }
        EXPECT_EQ(dada.size(), original.size()) << c.nombre;
        EXPECT_EQ(dada.convertToFormat(QImage::Format_ARGB32),
                  original.convertToFormat(QImage::Format_ARGB32))
            << c.nombre;
    }
}
