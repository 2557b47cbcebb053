// The forms' pictures at 150 dots per inch on A4, in twips as the layout counts them. A
// caption "Castilian / Basque" is written on two lines, the Basque one in italics.
#include "dll/papel/ClsDibujoFondos.h"

#include "dll/papel/ClsProcesadorImpresion.h"
#include "dll/papel/internal/clsPagina.h"

#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace papel
{

namespace
{

// Pages are laid out in twips, 1440 to the inch, and the painter's scale of 150/1440 turns them
// into pixels, so positions from the layout go into the drawing calls unchanged. Letter heights
// and pen widths are in twips too. Each page gets its own canvas, is drawn and then saved, and the
// draft picture follows once the pages are done.
constexpr int kPpp = 150;
// Dots per metre, the unit QImage stores: 150 / 0.0254 is about 5905.5.
constexpr double kPpm = kPpp / 0.0254;
constexpr double kAnchoA4 = 11906, kAltoA4 = 16838; // twips
constexpr double kCaracter = 96;                    // one character of the fields' font, twips

// Sizes are cut to whole pixels: A4 gives 1240 by 1753. The resolution is rounded to 5906 dots per
// metre and stored in the image, so that a program placing the picture can work out its real size.
QImage Lienzo(double anchoTwips, double altoTwips)
{
    QImage imagen(static_cast<int>(anchoTwips * kPpp / 1440), static_cast<int>(altoTwips * kPpp / 1440),
                  QImage::Format_RGB32);
    imagen.fill(Qt::white);
    imagen.setDotsPerMeterX(static_cast<int>(kPpm + 0.5));
    imagen.setDotsPerMeterY(static_cast<int>(kPpm + 0.5));
    return imagen;
}

// The size is set in pixels because the painter is scaled: one unit is then a twip, and a point is
// 20 of them. 13 points give 260 units, about 27 real pixels.
QFont Letra(double puntos, bool negrita = false, bool cursiva = false)
{
    QFont f("Liberation Sans");
    f.setPixelSize(static_cast<int>(puntos * 20));
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

// The two languages of a caption: before and after " / ".
std::pair<QString, QString> Idiomas(const std::string& texto)
{
    const QString t = QString::fromStdString(texto);
    // Only the first " / " separates; a later one stays in the second part. Without any, the whole
    // text is the first part and the second is empty.
    const qsizetype i = t.indexOf(" / ");
    if (i < 0)
        return {t, QString()};
    return {t.left(i), t.mid(i + 3)};
}

// yBase is the baseline of the lower, Basque line. The Castilian one stands a letter height plus
// 10 twips above it, 120 twips at 5.5 points, and stays there even when there is no second
// language.
void Rotulo(QPainter& p, double x, double yBase, const std::string& texto, double puntos)
{
    const auto [cas, eus] = Idiomas(texto);
    p.setFont(Letra(puntos));
    p.drawText(QPointF(x, yBase - puntos * 20 - 10), cas);
    p.setFont(Letra(puntos, false, true));
    p.drawText(QPointF(x, yBase), eus);
}

} // namespace

bool ClsDibujoFondos::booDibujar(const ClsProcesadorImpresion& p_Procesador,
                                 const std::string& p_strCarpeta) const
{
    bool ok = true;
    for (int16_t n = 1; n <= p_Procesador.lngNumPaginas(); ++n) {
        const clsPagina* pagina = p_Procesador.Pagina(p_Procesador.strCodigoPagina(n));
        QImage imagen = Lienzo(kAnchoA4, kAltoA4);
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(kPpp / 1440.0, kPpp / 1440.0);
        p.setPen(QPen(Qt::black, 12));
        p.drawRect(QRectF(500, 300, kAnchoA4 - 1000, kAltoA4 - 700));
        // Title band.
        p.fillRect(QRectF(500, 300, kAnchoA4 - 1000, 1100), QColor(225, 225, 225));
        const auto [cas, eus] = Idiomas(pagina->strDescripcion);
        p.setFont(Letra(13, true));
        p.drawText(QPointF(800, 800), cas);
        p.setFont(Letra(11, false, true));
        p.drawText(QPointF(800, 1200), eus);
        p.setFont(Letra(8, true));
        p.drawText(QRectF(500, 300, kAnchoA4 - 1300, 500), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(pagina->strCodigo));
        std::vector<std::string> rotulados; // a field printed twice on a page is captioned once
        for (const auto& campo : pagina->Campos) {
            const double x = campo->lngPx, y = campo->lngPy;
            // Barcodes are handled before the length is looked at, so their length never decides
            // the frame. The pen goes back to black before the caption, which would otherwise be
            // drawn in the frame's grey.
            if (campo->strTipo == "BMP") {
                p.setPen(QPen(Qt::gray, 10, Qt::DashLine));
                p.drawRect(QRectF(x - 60, y - 60, 5000, 2650));
                p.setPen(QPen(Qt::black, 8));
                Rotulo(p, x, y - 100, campo->strDescripcion, 5.5);
                continue;
            }
            p.setPen(QPen(Qt::black, 8));
            // A field of one character is a box to mark, with its caption to the right instead of
            // above.
            if (campo->lngLongitud == 1) {
                p.drawRect(QRectF(x - 50, y - 30, 200, 220));
                Rotulo(p, x + 250, y + 170, campo->strDescripcion, 6);
                continue;
            }
            // Nine characters give 9 * 96 + 100 = 964 twips. Lengths under two count as two, so
            // the frame is never narrower than 292.
            const double ancho = std::max<long>(campo->lngLongitud, 2) * kCaracter + 100;
            p.drawRect(QRectF(x - 50, y - 30, ancho, 240));
            Rotulo(p, x - 50, y - 70, campo->strDescripcion, 5.5);
        }
        p.setFont(Letra(6, false, true));
        p.setPen(Qt::darkGray);
        p.drawText(QPointF(800, kAltoA4 - 500), "Keltoriako Kontseilua - Modelo 917 / 917 eredua");
        // The painting has to be finished before the image is saved.
        p.end();
        const std::string ruta = plataforma::UnirRuta(p_strCarpeta, pagina->strFichero);
        // The save stands before "&& ok" so that it runs even after an earlier failure: the
        // remaining pages are still written, and the result stays false. The draft picture below
        // follows the same order.
        ok = imagen.save(QString::fromStdString(ruta), "PNG") && ok;
    }
    return booDibujarBorrador(plataforma::UnirRuta(p_strCarpeta, "KW917BOR.BMP")) && ok;
}

bool ClsDibujoFondos::booDibujarBorrador(const std::string& p_strFichero) const
{
    QImage imagen = Lienzo(7000, 3000);
    {
        QPainter p(&imagen);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(kPpp / 1440.0, kPpp / 1440.0);
        // Moves the origin to the middle of the 7000 by 3000 canvas so that the turn is around its
        // centre; the negative angle makes the text climb to the right. The two words then lie
        // above and below y = 0.
        p.translate(3500, 1500);
        p.rotate(-12);
        p.setPen(QColor(170, 170, 170));
        p.setFont(Letra(40, true));
        p.drawText(QRectF(-3500, -1200, 7000, 1200), Qt::AlignCenter, "BORRADOR");
        p.setFont(Letra(28, true, true));
        p.drawText(QRectF(-3500, 0, 7000, 1100), Qt::AlignCenter, "ZIRRIBORROA");
    }
    return imagen.save(QString::fromStdString(p_strFichero), "BMP");
}

} // namespace papel
