// The program's shield, painted with QPainter so that it scales to any size.
#include "plataforma/gui/IconoPrograma.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace plataforma
{

QPixmap EscudoPrograma(int p_intLado)
{
    QPixmap imagen(p_intLado, p_intLado);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = p_intLado;
    // A shield: straight top, sides that curve into a point at the bottom.
    QPainterPath escudo;
    escudo.moveTo(0.10 * l, 0.06 * l);
    escudo.lineTo(0.90 * l, 0.06 * l);
    escudo.lineTo(0.90 * l, 0.50 * l);
    escudo.quadTo(0.90 * l, 0.82 * l, 0.50 * l, 0.96 * l);
    escudo.quadTo(0.10 * l, 0.82 * l, 0.10 * l, 0.50 * l);
    escudo.closeSubpath();
    p.fillPath(escudo, QColor(0x1f, 0x4e, 0x79));
    // A red band across the upper third, clipped to the shield.
    p.setClipPath(escudo);
    p.fillRect(QRectF(0, 0.06 * l, l, 0.24 * l), QColor(0xb0, 0x1e, 0x23));
    p.setClipping(false);
    p.setPen(QPen(QColor(0xe8, 0xc5, 0x47), std::max(1.0, l / 24)));
    p.drawPath(escudo);
    QFont letra("Liberation Sans");
    letra.setBold(true);
    letra.setPixelSize(std::max(6, p_intLado * 3 / 10));
    p.setFont(letra);
    p.setPen(Qt::white);
    p.drawText(QRectF(0.10 * l, 0.32 * l, 0.80 * l, 0.40 * l), Qt::AlignCenter, "917");
    return imagen;
}

QIcon IconoPrograma()
{
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        icono.addPixmap(EscudoPrograma(lado));
    return icono;
}

} // namespace plataforma
