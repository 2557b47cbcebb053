// Destination dialog widgets laid out from the design in twips (15 twips to a pixel).
#include "dll/destination/VistaSeleccionarUnidad.h"

#include "dll/destination/BFG_WIN.h"
#include "dll/destination/frmSeleccionarUnidad.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace rumbo
{

namespace
{
// Whole division, the remainder is dropped: 4575 twips give 305 pixels, and the height 2280 - 400
// = 1880 gives 125, not 125.33.
int Px(int twips)
{
    return twips / 15;
}

QFont FuenteBotones()
{
    QFont f("Small Fonts");
    f.setPointSizeF(6.75);
    return f;
}
} // namespace

// The texts and entries are read from p_frm once, here; the buttons write back to it later, so
// p_frm must outlive the dialog.
VistaSeleccionarUnidad::VistaSeleccionarUnidad(frmSeleccionarUnidad& p_frm) : QDialog(nullptr)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    booVentanaSiempreVisible(this);
    setWindowTitle(QString::fromStdString(p_frm.Caption));
    setFixedSize(Px(4575), Px(2280 - 400));
    // Without a screen there is nothing to centre on and the position is left to the window
    // system.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect r = pantalla->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
    auto* total = new QLabel(QString::fromStdString(p_frm.lblTotalDiscos), this);
    total->setAlignment(Qt::AlignCenter);
    total->setGeometry(Px(1200), Px(360), Px(3015), Px(255));
    auto* lista = new QComboBox(this);
    lista->setEditable(false);
    for (const std::string& e : p_frm.cboUnidad.colEntradas) {
        lista->addItem(QString::fromStdString(e));
    }
    // Set after the entries are added, because the first one added becomes current by itself; -1
    // leaves nothing selected.
    lista->setCurrentIndex(p_frm.cboUnidad.ListIndex);
    lista->setGeometry(Px(1200), Px(1080), Px(3135), Px(315));
    auto* aceptar = new QPushButton(QString::fromStdString(p_frm.cmdAceptar), this);
    aceptar->setDefault(true);
    aceptar->setFont(FuenteBotones());
    aceptar->setGeometry(Px(2160), Px(1560), Px(1035), Px(375));
    auto* cancelar = new QPushButton(QString::fromStdString(p_frm.cmdCancelar), this);
    cancelar->setFont(FuenteBotones());
    cancelar->setGeometry(Px(3300), Px(1560), Px(1035), Px(375));
    // The chosen index is stored before cmdAceptar_Click runs, so the form's handler already sees
    // the new selection. Cancelling leaves ListIndex as it was.
    connect(aceptar, &QPushButton::clicked, this, [this, &p_frm, lista] {
        p_frm.cboUnidad.ListIndex = lista->currentIndex();
        p_frm.cmdAceptar_Click();
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, [this, &p_frm] {
        p_frm.cmdCancelar_Click();
        reject();
    });
}

} // namespace rumbo
