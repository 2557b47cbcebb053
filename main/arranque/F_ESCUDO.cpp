// Both languages are shown whatever the current one is; the picture is drawn here.
#include "main/arranque/F_ESCUDO.h"

#include "plataforma/Twips.h"
#include "plataforma/gui/IconoPrograma.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace principal
{

using plataforma::TwipsAPixeles;

namespace
{

// The top band: the shield at each side of a rule in the shield's gold.
QPixmap Banda(int p_intAncho, int p_intAlto)
{
    QPixmap banda(p_intAncho, p_intAlto);
    // A new pixmap has undefined contents, so it is cleared before painting; the window's gradient
    // then shows through around the shields.
    banda.fill(Qt::transparent);
    QPainter p(&banda);
    p.setRenderHint(QPainter::Antialiasing);
    // Eight pixels less than the band leave 4 above and 4 below: a band 110 high asks for a shield
    // of 102.
    const QPixmap escudo = plataforma::EscudoPrograma(p_intAlto - 8);
    p.drawPixmap(8, 4, escudo);
    p.drawPixmap(p_intAncho - escudo.width() - 8, 4, escudo);
    p.setPen(QPen(QColor(0xe8, 0xc5, 0x47), 3));
    const int y = p_intAlto / 2;
    // The rule keeps 16 pixels from each shield: the left one ends at 8 + its width and the line
    // starts at 24 + its width, and the right side mirrors this.
    p.drawLine(escudo.width() + 24, y, p_intAncho - escudo.width() - 24, y);
    return banda;
}

} // namespace

// Builds a grid of two columns, Basque at the left and Castilian at the right: the band in row 0,
// titles in row 1, texts in rows 2 and 3, and the button in row 4. The labels stay empty here, as
// showEvent fills them by object name.
F_ESCUDO::F_ESCUDO(QWidget* p_Padre) : QDialog(p_Padre)
{
    setObjectName("F_ESCUDO");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsAPixeles(9090), TwipsAPixeles(6135));
    // The second rule applies only to labels whose "panel" property is true, so the titles and the
    // picture get no grey box.
    setStyleSheet("QDialog#F_ESCUDO { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e79, "
                  "stop:0.35 #dde8f3, stop:1 #c0c0c0); }"
                  "QLabel[panel=\"true\"] { background: #d4d4d4; border: 1px solid #808080; padding: 6px; }");
    auto* rejilla = new QGridLayout(this);
    // The upper part of the window is the picture; the texts take the rest.
    rejilla->setRowMinimumHeight(0, 110);
    auto* picture = new QLabel(this);
    picture->setObjectName("Picture2");
    // width() is already final because the fixed size was set above; the left margin is taken for
    // both sides.
    picture->setPixmap(Banda(width() - 2 * rejilla->contentsMargins().left(), 110));
    picture->setAlignment(Qt::AlignCenter);
    rejilla->addWidget(picture, 0, 0, 1, 2);
    // Spare height is shared 3 to 2 between the two rows of texts.
    rejilla->setRowStretch(2, 3);
    rejilla->setRowStretch(3, 2);
    for (int lado = 0; lado < 2; ++lado) {
        auto* titulo = new QLabel(this);
        titulo->setObjectName(QString("lblTitulo(%1)").arg(lado));
        titulo->setAlignment(Qt::AlignCenter);
        QFont f = titulo->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        titulo->setFont(f);
        rejilla->addWidget(titulo, 1, lado);
        for (int k = 0; k < 2; ++k) {
            auto* msg = new QLabel(this);
            // Numbers run down each column: side 0 gets 0 and 1, side 1 gets 2 and 3. showEvent
            // relies on this order.
            msg->setObjectName(QString("lblMsg(%1)").arg(lado * 2 + k));
            msg->setWordWrap(true);
            msg->setProperty("panel", true);
            msg->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            rejilla->addWidget(msg, 2 + k, lado);
        }
    }
    auto* boton = new QPushButton("Onartu/Aceptar", this);
    boton->setObjectName("cmd");
    boton->setDefault(true);
    rejilla->addWidget(boton, 4, 0, 1, 2, Qt::AlignHCenter);
    connect(boton, &QPushButton::clicked, this, &QDialog::accept);
}

// Has no load-once flag, so the public strings are copied at every show and may be changed between
// two shows.
void F_ESCUDO::showEvent(QShowEvent* e)
{
    auto poner = [this](const char* nombre, const std::string& texto) {
        // A name that matches no label is passed over, so the names used below must agree with
        // those given in the constructor.
        if (auto* l = findChild<QLabel*>(nombre))
            l->setText(QString::fromStdString(texto));
    };
    poner("lblTitulo(0)", strTituloEus);
    poner("lblMsg(0)", strMsgEus1);
    poner("lblMsg(1)", strMsgEus2);
    poner("lblTitulo(1)", strTituloCas);
    poner("lblMsg(2)", strMsgCas1);
    poner("lblMsg(3)", strMsgCas2);
    QDialog::showEvent(e);
}

} // namespace principal
