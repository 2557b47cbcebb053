// Alignments and drawing of the page printer. Positions are twips from the top-left corner of the
// printable area: the painter is scaled to twips each time the processor hands it out.
#include "dll/gestor_de_impresion/internal/ModImpresion.h"

#include "dll/gestor_de_impresion/ClsProcesadorImpresion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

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

bool booPintarImagen(QPainter& pintor, const std::string& ruta, double x, double y, bool comoTinta)
{
    const auto encontrada = plataforma::BuscarRuta(ruta);
    if (!encontrada)
        return false;
    QImage imagen(QString::fromStdString(*encontrada));
    if (imagen.isNull())
        return false;
    if (comoTinta) {
        // White leaves the page as it is, as an AND of the page with the picture would.
        imagen = imagen.convertToFormat(QImage::Format_ARGB32);
        for (int fila = 0; fila < imagen.height(); ++fila) {
            auto* p = reinterpret_cast<QRgb*>(imagen.scanLine(fila));
            for (int col = 0; col < imagen.width(); ++col)
                if ((p[col] & 0xFFFFFF) == 0xFFFFFF)
                    p[col] = 0;
        }
    }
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
