// The start-up window's layout (designed in twips) and its artwork, drawn here: a framed
// field in the system window colour with the treasury's name band.
#include "dll/ventanas/F_INICIO.h"

#include "plataforma/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace ventanas
{

using plataforma::TwipsAPixeles;

namespace
{

// Converts a design rectangle from twips. Each of the four values is converted on its own, so
// rounding can differ between a position and a size.
QRect Twips(int x, int y, int w, int h)
{
    return QRect(TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(w), TwipsAPixeles(h));
}

// The start-up artwork (283 x 316 pixels): a soft gradient with a band behind the caption.
class Imagen : public QWidget
{
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The gradient runs over the widget's current height, so it fills the picture at any
        // screen resolution.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
        g.setColorAt(1, QColor(0xdd, 0xe8, 0xf3));
        p.fillRect(rect(), g);
        p.setPen(QPen(QColor(0xc8, 0x10, 0x2e), 3));
        p.drawLine(10, 48, width() - 10, 48);
        p.setPen(QPen(Qt::white, 1));
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height. Without
        // the reduction its right and bottom sides would fall outside the widget and be clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

F_INICIO::F_INICIO()
{
    setObjectName("F_INICIO");
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(TwipsAPixeles(4395), TwipsAPixeles(4905));
    auto* marco = new QFrame(this);
    marco->setObjectName("fraInicio");
    // The frame starts 60 twips above the window, which hides its top edge, and is 60 twips
    // taller, so it still ends at the window's bottom: -60 + 4965 = 4905.
    marco->setGeometry(Twips(0, -60, 4395, 4965));
    marco->setAutoFillBackground(true);
    // The picture is created before the labels because later siblings are stacked on top; created
    // last, it would cover them. Each widget belongs to its parent, which deletes it.
    auto* imagen = new Imagen(marco);
    imagen->setObjectName("Image1");
    imagen->setGeometry(Twips(60, 150, 4245, 4740));
    m_lblCaption = new QLabel(marco);
    m_lblCaption->setObjectName("lblCaption");
    m_lblCaption->setGeometry(Twips(90, 180, 4155, 555));
    m_lblCaption->setAlignment(Qt::AlignCenter);
    m_lblCaption->setStyleSheet("color: white;");
    m_lblCaption->setFont(QFont("Liberation Sans", 14, QFont::Bold));
    m_lblAplicacion = new QLabel(marco);
    m_lblAplicacion->setObjectName("lblAplicacion");
    m_lblAplicacion->setGeometry(Twips(150, 1260, 4035, 2535));
    m_lblAplicacion->setAlignment(Qt::AlignCenter);
    m_lblAplicacion->setWordWrap(true);
    m_lblAplicacion->setFont(QFont("Liberation Sans", 13));
    m_lblAplicacion->setStyleSheet("color: white;");
    m_lblMensaje = new QLabel(marco);
    m_lblMensaje->setObjectName("lblMensaje");
    m_lblMensaje->setGeometry(Twips(60, 4710, 4245, 195));
}

// The public texts are copied to the labels on the first show only, so they must be set before it;
// changing them later has no effect on the window.
void F_INICIO::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_booCargado)
        return;
    // Raised before strMensaje, which processes pending events and could bring in another show
    // event while this one is still running.
    m_booCargado = true;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // Centres within the area left free by task bars. In an area of 1920 x 1040, a window of
        // 293 x 327 goes to (813, 356).
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    m_lblCaption->setText(QString::fromStdString(strCaption));
    m_lblAplicacion->setText(QString::fromStdString(strAplicacion + "\r\n" + strEjercicio));
    strMensaje("Iniciando Aplicación");
}

void F_INICIO::strMensaje(const std::string& p_strMensaje)
{
    m_lblMensaje->setText(QString::fromStdString(p_strMensaje + " ..."));
    // Paints the message at once even if the caller does not return to the event loop. Other
    // pending events run here too, so a caller must be ready for them between steps.
    QApplication::processEvents();
}

void F_INICIO::Descargar()
{
    close();
}

} // namespace ventanas
