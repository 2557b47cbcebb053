// The payment-form notice window.
#include "dll/entrega/F_AVISOFORMAPAGO.h"

#include "dll/entrega/clsAvisoFormaPago.h"
#include "dll/entrega/internal/Colocar.h"

#include <QStyle>

#include <algorithm>

namespace entrega
{

// Shows the payment form for one declaration and passes the choice on as a button number. The
// constructor builds the controls and ties button i to the logic's Pulsar(i); the logic fills the
// texts, then opens the window with Mostrar and ends it with Cerrar. Positions are in twips,
// except in FormaPago, which works in pixels once the labels know their text width.
F_AVISOFORMAPAGO::F_AVISOFORMAPAGO(clsAvisoFormaPago& p_Logica, QWidget* p_Padre)
    : QDialog(p_Padre), m_Logica(p_Logica)
{
    PrepararDialogoSinCierre(this, "F_AVISOFORMAPAGO");
    setFixedSize(plataforma::TwipsAPixeles(5820), plataforma::TwipsAPixeles(2550));
    auto* cabecera = new QLabel(this);
    cabecera->setObjectName("Lbl(0)");
    cabecera->setWordWrap(true);
    Colocar(cabecera, 435, 180, 4845, 420);
    auto* imagen = new QLabel(this);
    imagen->setObjectName("Image1");
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Colocar(imagen, 210, 855, 480, 480);
    QFont negrita = font();
    negrita.setBold(true);
    m_lbl1 = new QLabel(this);
    m_lbl1->setObjectName("Lbl(1)");
    m_lbl1->setFont(negrita);
    Colocar(m_lbl1, 870, 840, 1815, 330);
    m_lbl2 = new QLabel(this);
    m_lbl2->setObjectName("Lbl(2)");
    m_lbl2->setFont(negrita);
    Colocar(m_lbl2, 2745, 840, 2925, 330);
    m_lbl3 = new QLabel(this);
    m_lbl3->setObjectName("Lbl(3)");
    m_lbl3->setWordWrap(true);
    QFont pequena = font();
    pequena.setPointSizeF(font().pointSizeF() - 1);
    m_lbl3->setFont(pequena);
    Colocar(m_lbl3, 870, 1200, 4800, 660);
    // The middle button's caption is longer in Basque: it takes a little of the margins.
    const int x[3] = {480, 1890, 4050}, ancho[3] = {1350, 2100, 1350};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("Cmd(%1)").arg(i));
        Colocar(b, x[i], 1995, ancho[i], 450);
        connect(b, &QPushButton::clicked, this, [this, i] { m_Logica.Pulsar(i); });
        if (i == 1)
            m_cmdCambiar = b;
    }
}

void F_AVISOFORMAPAGO::Textos(const std::string& p_strCaption,
                              const std::map<std::string, std::string>& p_Textos)
{
    PonerTextos(this, p_strCaption, p_Textos);
}

void F_AVISOFORMAPAGO::HabilitarCambio(bool p_booHabilitado)
{
    m_cmdCambiar->setEnabled(p_booHabilitado);
}

void F_AVISOFORMAPAGO::FormaPago(const std::string& p_strNombre, const std::string& p_strCuenta,
                                 const std::string& p_strNota, bool p_booDomiciliacion)
{
    m_lbl1->setText(QString::fromStdString(p_strNombre));
    m_lbl2->setText(QString::fromStdString(p_strCuenta));
    m_lbl3->setText(QString::fromStdString(p_strNota));
    // A longer name pushes the account line to its right.
    m_lbl1->adjustSize();
    // Measured after adjustSize, so it is the right edge of the name as now written, plus a gap of
    // 8 pixels.
    const int derecha = m_lbl1->x() + m_lbl1->width() + 8;
    // The account keeps its own width and stays inside the window.
    m_lbl2->adjustSize();
    // The window edge has the last word. With a window 388 wide, a designed left of 183, a name
    // ending at 192 and an account 150 wide, the larger start is 200 and the limit is 230, so the
    // account goes to 200.
    m_lbl2->move(std::min(std::max(plataforma::TwipsAPixeles(2745), derecha), width() - 8 - m_lbl2->width()),
                 m_lbl2->y());
    // One of the two shows at a time: the account for direct debit, the note otherwise.
    m_lbl2->setVisible(p_booDomiciliacion);
    m_lbl3->setVisible(!p_booDomiciliacion);
}

void F_AVISOFORMAPAGO::Mostrar()
{
    // Blocks until Cerrar calls done; the empty reject in the header keeps Escape from ending it.
    exec();
}

void F_AVISOFORMAPAGO::Cerrar()
{
    // The result code is the same for whichever button was pressed, so the answer must be taken
    // from the logic, not from exec.
    done(QDialog::Accepted);
}

} // namespace entrega
