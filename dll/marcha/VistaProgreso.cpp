// Progress window widgets laid out from the design in twips (15 twips to a pixel).
#include "dll/marcha/internal/VistaProgreso.h"
#include "plataforma/Twips.h"

#include "dll/marcha/frmProgreso.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace marcha
{

namespace
{
// The label that draws the percentage and MedirPorcentaje both take the font from here. If they
// differed, the width computed for the label would not match the text drawn in it.
QFont FuentePorcentaje()
{
    QFont f("MS Sans Serif");
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}
} // namespace

// Creates the widgets and gives the fixed ones their place; texts, bar width and percentage
// colours arrive later through Actualizar. Every widget has a Qt parent, which deletes it with the
// window, so the raw pointers need no cleanup. The form is held by reference and has to outlive
// the view, which holds because frmProgreso owns it.
VistaProgreso::VistaProgreso(frmProgreso& p_frm)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                           Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_frm(p_frm)
{
    // The height is the whole window's in the layout; taken as the inside, it holds the Cancel
    // button (1680 + 435) whole, which the inside of a 2220 window cuts at the bottom.
    setFixedSize(plataforma::TwipsAPixeles(5235), plataforma::TwipsAPixeles(2220));
    m_lblProceso = new QLabel(this);
    m_lblProceso->setObjectName("lblProceso");
    m_lblProceso->setGeometry(plataforma::TwipsAPixeles(180), plataforma::TwipsAPixeles(360),
                              plataforma::TwipsAPixeles(4875), plataforma::TwipsAPixeles(555));
    m_lblProceso->setAlignment(Qt::AlignCenter);
    m_lblProceso->setWordWrap(true);
    m_fraEtiqueta = new QFrame(this);
    m_fraEtiqueta->setObjectName("fraEtiqueta");
    m_fraEtiqueta->setFrameShape(QFrame::Box);
    m_fraEtiqueta->setGeometry(plataforma::TwipsAPixeles(120), plataforma::TwipsAPixeles(1020),
                               plataforma::TwipsAPixeles(4995), plataforma::TwipsAPixeles(540));
    // Bar and percentage are children of the frame, so their positions count from the frame's
    // corner, not the window's. The percentage is created after the bar because Qt stacks later
    // siblings on top; the other way round the bar would cover the text.
    m_lblProgreso = new QLabel(m_fraEtiqueta);
    m_lblProgreso->setObjectName("lblProgreso");
    m_lblProgreso->setStyleSheet("background-color: rgb(0, 0, 255);");
    m_lblPorcentaje = new QLabel(m_fraEtiqueta);
    m_lblPorcentaje->setObjectName("lblPorcentajeProgreso");
    m_lblPorcentaje->setFont(FuentePorcentaje());
    m_lblPorcentaje->setAlignment(Qt::AlignCenter);
    m_lblProcesoGeneral = new QLabel(this);
    m_lblProcesoGeneral->setObjectName("lblProcesoGeneral");
    m_lblProcesoGeneral->setGeometry(plataforma::TwipsAPixeles(180), plataforma::TwipsAPixeles(1800),
                                     plataforma::TwipsAPixeles(3315), plataforma::TwipsAPixeles(255));
    m_cmdCancelar = new QPushButton(this);
    m_cmdCancelar->setObjectName("cmdCancelar");
    m_cmdCancelar->setGeometry(plataforma::TwipsAPixeles(3660), plataforma::TwipsAPixeles(1680),
                               plataforma::TwipsAPixeles(1485), plataforma::TwipsAPixeles(435));
    m_cmdCancelar->setCursor(Qt::ArrowCursor);
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { m_frm.cmdCancelar_Click(); });
}

// Works before the window is shown, since the constructor has already fixed its size. 5235 x 2220
// twips are 349 x 148 pixels, so on a 1920 x 1080 screen the window goes to (785, 466). Without a
// primary screen the position is left alone.
void VistaProgreso::Centrar()
{
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect r = pantalla->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
}

// Copies the form's state into the widgets in one direction and in full on every call, so a caller
// can change several fields in any order and refresh once.
void VistaProgreso::Actualizar()
{
    setWindowTitle(QString::fromStdString(m_frm.Caption));
    // An empty name keeps the icon already set; it does not remove it.
    if (!m_frm.strIcono.empty()) {
        setWindowIcon(QIcon(QString::fromStdString(m_frm.strIcono)));
    }
    m_lblProceso->setText(QString::fromStdString(m_frm.lblProceso.strCaption));
    m_lblProcesoGeneral->setText(QString::fromStdString(m_frm.lblProcesoGeneral.strCaption));
    m_cmdCancelar->setText(QString::fromStdString(m_frm.cmdCancelar));
    const auto& barra = m_frm.lblProgreso;
    // Only the left edge and the width follow the state; top and height belong to the fixed
    // layout.
    m_lblProgreso->setGeometry(plataforma::TwipsAPixeles(barra.curLeft), plataforma::TwipsAPixeles(160),
                               plataforma::TwipsAPixeles(barra.curWidth), plataforma::TwipsAPixeles(315));
    m_lblProgreso->setVisible(barra.booVisible);
    const auto& pct = m_frm.lblPorcentajeProgreso;
    m_lblPorcentaje->setText(QString::fromStdString(pct.strCaption));
    m_lblPorcentaje->setGeometry(plataforma::TwipsAPixeles(pct.curLeft), plataforma::TwipsAPixeles(240),
                                 plataforma::TwipsAPixeles(pct.curWidth), plataforma::TwipsAPixeles(195));
    m_lblPorcentaje->setStyleSheet(pct.fondo == FondoEtiqueta::Azul
                                       ? "background-color: rgb(0, 0, 255); color: white;"
                                       : "background-color: palette(window); color: white;");
    m_lblPorcentaje->setVisible(pct.booVisible);
    // update() would merely queue a paint event, and that would wait until the event loop ran
    // again.
    repaint();
}

int64_t VistaProgreso::MedirPorcentaje(const std::string& p_strTexto) const
{
    QFontMetrics fm(FuentePorcentaje());
    // The font metrics answer in pixels, while curWidth is kept in twips: a text 28 pixels wide
    // gives 420.
    return static_cast<int64_t>(fm.horizontalAdvance(QString::fromStdString(p_strTexto))) * 15;
}

void VistaProgreso::closeEvent(QCloseEvent* evento)
{
    // A spontaneous event comes from the window system, such as the close box, and needs the
    // user's confirmation. A close() made by the program is not spontaneous and passes without a
    // question. Accepting hides the window but does not delete it, so the form's pointer to the
    // view stays valid.
    if (evento->spontaneous() && !m_frm.Form_QueryUnload(true)) {
        evento->ignore();
        return;
    }
    evento->accept();
}

} // namespace marcha
