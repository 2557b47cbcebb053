// Alignments and drawing of the page printer. Positions are twips from the top-left corner of the
// printable area: the painter is scaled to twips each time the processor hands it out.
#include "dll/papel/internal/ModImpresion.h"

#include "dll/papel/ClsProcesadorImpresion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <filesystem>
#include <map>

namespace papel
{

using plataforma::Len;

std::string strAlinearDerecha(const std::string& texto, long ancho)
{
    const long n = Len(texto);
    if (n >= ancho)
        return plataforma::Right(texto, ancho);
    return plataforma::Space(ancho - n) + texto;
}

std::string strAlinearIzquierda(const std::string& texto, long ancho)
{
    const long n = Len(texto);
    if (n >= ancho)
        return plataforma::Left(texto, ancho);
    return texto + plataforma::Space(ancho - n);
}

std::string strCentrar(const std::string& texto, long ancho)
{
    const long n = Len(texto);
    if (n >= ancho)
        return plataforma::Left(texto, ancho);
    const long libre = ancho - n;
    // The right part takes half the spare width, a half going to the even number.
    const long derecha = plataforma::CLng(libre / 2.0);
    return plataforma::Space(libre - derecha) + texto + plataforma::Space(derecha);
}

std::string strAlinear(const std::string& codigo, const std::string& texto, long ancho)
{
    const std::string c = plataforma::UCase(plataforma::Trim(codigo));
    if (c == "D")
        return strAlinearDerecha(texto, ancho);
    if (c == "C")
        return strCentrar(texto, ancho);
    if (c == "I")
        return strAlinearIzquierda(texto, ancho);
    return {};
}

std::string strTituloAplicacion()
{
    return QGuiApplication::applicationDisplayName().toStdString();
}

void strTituloAplicacion(const std::string& titulo)
{
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(titulo));
}

std::string strFamiliaQt(const std::string& nombre)
{
    const std::string n = plataforma::UCase(plataforma::Trim(nombre));
    if (n == "COURIER NEW" || n == "COURIER")
        return "Liberation Mono";
    if (n == "ARIAL")
        return "Liberation Sans";
    if (n == "TIMES NEW ROMAN")
        return "Liberation Serif";
    return plataforma::Trim(nombre);
}

QImage ImagenEnBlancoYNegro(const QImage& imagen)
{
    const QRgb negro = qRgb(0, 0, 0), blanco = qRgb(255, 255, 255);
    if (imagen.depth() == 1) {
        const QList<QRgb> tabla = imagen.colorTable();
        const bool negroPrimero = tabla == QList<QRgb>{negro, blanco};
        if (!negroPrimero && tabla != QList<QRgb>{blanco, negro})
            return imagen;
        QImage mono = imagen.convertToFormat(QImage::Format_Mono);
        if (!negroPrimero) {
            mono.invertPixels();
            mono.setColorTable({negro, blanco});
        }
        return mono;
    }
    if (imagen.hasAlphaChannel())
        return imagen;
    const QImage rgb = imagen.convertToFormat(QImage::Format_RGB32);
    for (int fila = 0; fila < rgb.height(); ++fila) {
        const auto* p = reinterpret_cast<const QRgb*>(rgb.constScanLine(fila));
        for (int col = 0; col < rgb.width(); ++col)
            if (p[col] != negro && p[col] != blanco)
                return imagen;
    }
    return rgb.convertToFormat(QImage::Format_Mono, {negro, blanco}, Qt::ThresholdDither);
}

namespace
{

// A picture file read and made ready to paint; null when it cannot be read.
QImage ImagenDe(const std::string& ruta, bool comoTinta)
{
    QImage imagen(QString::fromStdString(ruta));
    if (imagen.isNull())
        return imagen;
    if (!comoTinta)
        return ImagenEnBlancoYNegro(imagen);
    // White leaves the page as it is, as an AND of the page with the picture would.
    imagen = imagen.convertToFormat(QImage::Format_ARGB32);
    for (int fila = 0; fila < imagen.height(); ++fila) {
        auto* p = reinterpret_cast<QRgb*>(imagen.scanLine(fila));
        for (int col = 0; col < imagen.width(); ++col)
            if ((p[col] & 0xFFFFFF) == 0xFFFFFF)
                p[col] = 0;
    }
    return imagen;
}

// The forms' pictures already decoded, by path and way of painting, with the file's time and
// size so that a file changed on disk is read again. The same QImage (same cacheKey) is what
// lets the PDF engine write the picture once for all its pages.
struct ImagenGuardada {
    std::filesystem::file_time_type hora;
    std::uintmax_t bytes = 0;
    QImage imagen;
};

QImage ImagenDeFormulario(const std::string& ruta, bool comoTinta)
{
    static std::map<std::pair<std::string, bool>, ImagenGuardada> guardadas;
    std::error_code ec;
    const auto hora = std::filesystem::last_write_time(ruta, ec);
    const auto bytes = ec ? 0 : std::filesystem::file_size(ruta, ec);
    if (ec)
        return ImagenDe(ruta, comoTinta);
    const std::pair clave{ruta, comoTinta};
    // A handful of forms per edition: a run never keeps more than a few pictures.
    if (guardadas.size() > 16 && !guardadas.contains(clave))
        guardadas.clear();
    ImagenGuardada& g = guardadas[clave];
    if (g.imagen.isNull() || g.hora != hora || g.bytes != bytes)
        g = {hora, bytes, ImagenDe(ruta, comoTinta)};
    return g.imagen;
}

} // namespace

bool booPintarImagen(QPainter& pintor, const std::string& ruta, double x, double y, bool comoTinta,
                     bool deFormulario)
{
    const auto encontrada = plataforma::BuscarRuta(ruta);
    if (!encontrada)
        return false;
    const QImage imagen =
        deFormulario ? ImagenDeFormulario(*encontrada, comoTinta) : ImagenDe(*encontrada, comoTinta);
    if (imagen.isNull())
        return false;
    // Its own size: the picture's resolution, 96 dots per inch when it states none.
    const double ppmX = imagen.dotsPerMeterX() > 0 ? imagen.dotsPerMeterX() : 96 / 0.0254;
    const double ppmY = imagen.dotsPerMeterY() > 0 ? imagen.dotsPerMeterY() : 96 / 0.0254;
    const double ancho = imagen.width() / ppmX / 0.0254 * 1440;
    const double alto = imagen.height() / ppmY / 0.0254 * 1440;
    pintor.drawImage(QRectF(x, y, ancho, alto), imagen);
    return true;
}

void ImprimirEnPosicion(ClsProcesadorImpresion& procesador, const std::string& texto, long x, long y,
                        bool esImagen)
{
    if (plataforma::Trim(texto).empty())
        return;
    // A value that cannot be drawn leaves its place empty; the page goes on.
    plataforma::Callar(false, [&] {
        QPainter& pintor = procesador.Pintor();
        pintor.setBackgroundMode(Qt::TransparentMode);
        QFont fuente = procesador.FuenteQt(procesador.strTipoLetra());
        const std::string pedida = plataforma::UCase(strFamiliaQt(procesador.strTipoLetra()));
        const std::string elegida = plataforma::UCase(QFontInfo(fuente).family().toStdString());
        if (elegida.rfind(pedida, 0) != 0)
            fuente = procesador.FuenteQt("COURIER");
        pintor.setFont(fuente);
        const double h = QFontMetricsF(fuente).height();
        const long d = plataforma::CLng(161 - h);
        const double cy = y + 10 + d;
        if (esImagen) {
            booPintarImagen(pintor, plataforma::Trim(texto), x, cy, false);
        } else {
            pintor.setPen(Qt::black);
            pintor.drawText(QPointF(x, cy + QFontMetricsF(fuente).ascent()), QString::fromStdString(texto));
        }
        return true;
    });
}

} // namespace papel
