// The program's shield, painted with QPainter so that it scales to any size.
#include "plataforma/gui/IconoPrograma.h"

#include <QFont>
#include <QIconEngine>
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

namespace
{
// The shield is painted at its sizes only when a window or a test first asks for a picture of it:
// a run that shows no window (headless) never paints it, nor loads the fonts its number needs.
class MotorEscudo : public QIconEngine
{
  public:
    void paint(QPainter* p_Pintor, const QRect& p_Rect, QIcon::Mode p_Modo, QIcon::State p_Estado) override
    {
        Pintado().paint(p_Pintor, p_Rect, Qt::AlignCenter, p_Modo, p_Estado);
    }
    QPixmap pixmap(const QSize& p_Tam, QIcon::Mode p_Modo, QIcon::State p_Estado) override
    {
        return Pintado().pixmap(p_Tam, p_Modo, p_Estado);
    }
    QPixmap scaledPixmap(const QSize& p_Tam, QIcon::Mode p_Modo, QIcon::State p_Estado, qreal p_Escala) override
    {
        return Pintado().pixmap(p_Tam, p_Escala, p_Modo, p_Estado);
    }
    QSize actualSize(const QSize& p_Tam, QIcon::Mode p_Modo, QIcon::State p_Estado) override
    {
        return Pintado().actualSize(p_Tam, p_Modo, p_Estado);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> tam;
        for (int lado : kLados)
            tam.append(QSize(lado, lado));
        return tam;
    }
    void addPixmap(const QPixmap& p_Imagen, QIcon::Mode p_Modo, QIcon::State p_Estado) override
    {
        Pintado().addPixmap(p_Imagen, p_Modo, p_Estado);
    }
    void addFile(const QString& p_Fichero, const QSize& p_Tam, QIcon::Mode p_Modo, QIcon::State p_Estado) override
    {
        Pintado().addFile(p_Fichero, p_Tam, p_Modo, p_Estado);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("EscudoPrograma"); }
    QIconEngine* clone() const override { return new MotorEscudo(*this); }

  private:
    static constexpr int kLados[] = {16, 24, 32, 48, 64, 128, 256};
    QIcon& Pintado()
    {
        if (m_pintado.isNull()) {
            for (int lado : kLados)
                m_pintado.addPixmap(EscudoPrograma(lado));
        }
        return m_pintado;
    }
    QIcon m_pintado;
};
} // namespace

QIcon IconoPrograma()
{
    return QIcon(new MotorEscudo);
}

} // namespace plataforma
