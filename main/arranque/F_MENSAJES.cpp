// Layout in twips as designed; the raised frame is the widget's own panel frame.
#include "main/arranque/F_MENSAJES.h"

#include "plataforma/Twips.h"

#include <QFrame>

namespace principal
{

using plataforma::TwipsAPixeles;

// Shows one line of text over a progress bar while some longer work runs. The caller sets the text
// and the maximum, then calls Incrementar once per step; until a maximum is given, Qt's default of
// 100 holds.
F_MENSAJES::F_MENSAJES(QWidget* p_Padre) : QWidget(p_Padre, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName("F_MENSAJES");
    setFixedSize(TwipsAPixeles(4680), TwipsAPixeles(1515));
    auto* marco = new QFrame(this);
    marco->setFrameStyle(QFrame::Panel | QFrame::Raised);
    marco->setLineWidth(2);
    // The frame covers the whole window and is created first, so the label and the bar are stacked
    // above it.
    marco->setGeometry(rect());
    m_lbl = new QLabel(this);
    m_lbl->setObjectName("lbl(0)");
    m_lbl->setGeometry(TwipsAPixeles(240), TwipsAPixeles(420), TwipsAPixeles(4215), TwipsAPixeles(315));
    m_lbl->setAlignment(Qt::AlignCenter);
    QFont f = m_lbl->font();
    f.setBold(true);
    m_lbl->setFont(f);
    // Without this the label would not paint its highlight background.
    m_lbl->setAutoFillBackground(true);
    m_lbl->setBackgroundRole(QPalette::Highlight);
    m_lbl->setForegroundRole(QPalette::HighlightedText);
    m_pgb = new QProgressBar(this);
    m_pgb->setObjectName("pgb");
    m_pgb->setGeometry(TwipsAPixeles(225), TwipsAPixeles(840), TwipsAPixeles(4215), TwipsAPixeles(330));
    m_pgb->setMinimum(0);
    m_pgb->setValue(0);
}

void F_MENSAJES::strMensaje(const std::string& p_strMensaje)
{
    m_lbl->setText(QString::fromStdString(p_strMensaje));
}

// Changes the end of the bar without rewinding it: a value still in range is kept. With 0 Qt shows
// a busy bar, and Incrementar then does nothing.
void F_MENSAJES::lngMaximo(long p_lngMaximo)
{
    m_pgb->setMaximum(static_cast<int>(p_lngMaximo));
}

void F_MENSAJES::Incrementar()
{
    // With a maximum of 3, a fourth call leaves the value at 3.
    if (m_pgb->value() < m_pgb->maximum())
        m_pgb->setValue(m_pgb->value() + 1);
}

} // namespace principal
