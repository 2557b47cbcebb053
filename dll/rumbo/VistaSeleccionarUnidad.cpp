// Destination dialog widgets laid out from the design in twips (15 twips to a pixel).
#include "dll/rumbo/internal/VistaSeleccionarUnidad.h"
#include "plataforma/Twips.h"

#include "dll/rumbo/BFG_WIN.h"
#include "dll/rumbo/frmSeleccionarUnidad.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace rumbo
{

namespace
{
// Builds the fixed-size dialog where the user picks the destination of the copy, and hands the
// choice back to the frmSeleccionarUnidad it was given. The constructor does all the work: it
// takes the texts, entries and selected index from that object, places the controls and connects
// the two buttons. The handlers keep a reference to the object, so it must outlive the dialog.
QFont FuenteBotones()
{
    QFont f("Small Fonts");
    f.setPointSizeF(6.75);
    return f;
}
} // namespace

VistaSeleccionarUnidad::VistaSeleccionarUnidad(frmSeleccionarUnidad& p_frm) : QDialog(nullptr)
{
    // setWindowFlags replaces the whole set, so it has to come before booVentanaSiempreVisible,
    // which adds the topmost flag to it; in the other order that flag would be lost.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    booVentanaSiempreVisible(this);
    setObjectName("frmSeleccionarUnidad");
    setWindowTitle(QString::fromStdString(p_frm.Caption));
    // The designed height counts the title bar; the client area must still hold the buttons
    // (their bottom edge at 1935) with a small margin under them.
    setFixedSize(plataforma::TwipsAPixeles(4575), plataforma::TwipsAPixeles(1935 + 90));
    // Centring uses the size fixed just above: 4575 twips are 305 pixels, so on a screen 1920 wide
    // the left edge is (1920 - 305) / 2 = 807. With no screen the position is left to the system.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect r = pantalla->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
    // The floppy icon sits at 240 twips (16 pixels) from the top, the hard disk one at 1005 (67
    // pixels), beside the list.
    for (int i : {1, 2}) {
        auto* icono = new QLabel(this);
        icono->setObjectName(QString("imgIcono(%1)").arg(i));
        icono->setGeometry(plataforma::TwipsAPixeles(360), plataforma::TwipsAPixeles(i == 1 ? 240 : 1005),
                           plataforma::TwipsAPixeles(480), plataforma::TwipsAPixeles(480));
        icono->setPixmap(style()
                             ->standardIcon(i == 1 ? QStyle::SP_DriveFDIcon : QStyle::SP_DriveHDIcon)
                             .pixmap(plataforma::TwipsAPixeles(480)));
    }
    // The text arrives complete: booMostrar has already appended the number of disks to it.
    auto* total = new QLabel(QString::fromStdString(p_frm.lblTotalDiscos), this);
    total->setObjectName("lblTotalDiscos");
    total->setAlignment(Qt::AlignCenter);
    total->setGeometry(plataforma::TwipsAPixeles(1200), plataforma::TwipsAPixeles(360),
                       plataforma::TwipsAPixeles(3015), plataforma::TwipsAPixeles(255));
    auto* lista = new QComboBox(this);
    lista->setObjectName("cboUnidad");
    lista->setEditable(false);
    for (const std::string& e : p_frm.cboUnidad.colEntradas) {
        lista->addItem(QString::fromStdString(e));
    }
    // Has to follow the filling, since an index means nothing in an empty list; -1 leaves no entry
    // selected.
    lista->setCurrentIndex(p_frm.cboUnidad.ListIndex);
    lista->setGeometry(plataforma::TwipsAPixeles(1200), plataforma::TwipsAPixeles(1080),
                       plataforma::TwipsAPixeles(3135), plataforma::TwipsAPixeles(315));
    auto* aceptar = new QPushButton(QString::fromStdString(p_frm.cmdAceptar), this);
    aceptar->setObjectName("cmdAceptar");
    aceptar->setDefault(true);
    aceptar->setFont(FuenteBotones());
    aceptar->setGeometry(plataforma::TwipsAPixeles(2160), plataforma::TwipsAPixeles(1560),
                         plataforma::TwipsAPixeles(1035), plataforma::TwipsAPixeles(375));
    auto* cancelar = new QPushButton(QString::fromStdString(p_frm.cmdCancelar), this);
    cancelar->setObjectName("cmdCancelar");
    cancelar->setFont(FuenteBotones());
    cancelar->setGeometry(plataforma::TwipsAPixeles(3300), plataforma::TwipsAPixeles(1560),
                          plataforma::TwipsAPixeles(1035), plataforma::TwipsAPixeles(375));
    // The index is stored before cmdAceptar_Click runs, so that the handler and whoever reads
    // cboUnidad after the dialog closes find the user's choice.
    connect(aceptar, &QPushButton::clicked, this, [this, &p_frm, lista] {
        p_frm.cboUnidad.ListIndex = lista->currentIndex();
        p_frm.cmdAceptar_Click();
        accept();
    });
    // Cancelling does not copy the list's index, so ListIndex keeps the value it had.
    connect(cancelar, &QPushButton::clicked, this, [this, &p_frm] {
        p_frm.cmdCancelar_Click();
        reject();
    });
}

} // namespace rumbo
