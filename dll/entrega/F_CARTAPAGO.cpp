// The payment-letter warning window. Each identifying line beyond the first adds one line
// pitch to the first frame and to the window and moves the second frame down by it.
#include "dll/entrega/F_CARTAPAGO.h"

#include "dll/entrega/clsCartaPago.h"
#include "dll/entrega/internal/Colocar.h"

#include <QStyle>

namespace entrega
{

// Asks for a decision on a payment letter and hands the pressed button's number to the logic. The
// constructor lays out the window for one identifying line; Lineas then adds the labels and makes
// room for them, so it belongs before Mostrar. Mostrar blocks until the logic calls Cerrar.
F_CARTAPAGO::F_CARTAPAGO(clsCartaPago& p_Logica, QWidget* p_Padre) : QDialog(p_Padre), m_Logica(p_Logica)
{
    PrepararDialogoSinCierre(this, "F_CARTAPAGO");
    resize(plataforma::TwipsAPixeles(7155), plataforma::TwipsAPixeles(2535));
    m_fra0 = new QGroupBox(this);
    m_fra0->setObjectName("Fra(0)");
    Colocar(m_fra0, 120, 75, 6900, 495);
    m_fra1 = new QGroupBox(this);
    m_fra1->setObjectName("Fra(1)");
    m_fra1->setFlat(true);
    // The selector names this frame alone, so its children keep their own style; the parentheses
    // of the object name must be escaped in a style sheet.
    m_fra1->setStyleSheet("QGroupBox#Fra\\(1\\) { border: none; }");
    Colocar(m_fra1, 120, 630, 6900, 1815);
    auto* imagen = new QLabel(m_fra1);
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Colocar(imagen, 105, 150, 480, 480);
    QFont negrita = font();
    negrita.setBold(true);
    auto* aviso = new QLabel(m_fra1);
    aviso->setObjectName("Lbl(1)");
    aviso->setFont(negrita);
    aviso->setWordWrap(true);
    Colocar(aviso, 630, 45, 6225, 900);
    auto* pregunta = new QLabel(m_fra1);
    pregunta->setObjectName("Lbl(2)");
    pregunta->setFont(negrita);
    Colocar(pregunta, 675, 975, 3300, 270);
    // Ordered by the number given to Pulsar, not by position: button 2 is the leftmost, followed
    // by 0 and 1.
    const int x[3] = {3540, 5280, 1755};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(m_fra1);
        b->setObjectName(QString("Cmd(%1)").arg(i));
        Colocar(b, x[i], 1290, 1395, 405);
        connect(b, &QPushButton::clicked, this, [this, i] { m_Logica.Pulsar(i); });
        if (i == 2)
            m_cmdTodos = b;
    }
}

void F_CARTAPAGO::Textos(const std::string& p_strCaption, const std::map<std::string, std::string>& p_Textos)
{
    PonerTextos(this, p_strCaption, p_Textos);
}

void F_CARTAPAGO::OcultarSiATodo(bool p_booOcultar)
{
    m_cmdTodos->setVisible(!p_booOcultar);
}

// Call it once for a window: it adds new labels and grows the current sizes, without removing what
// an earlier call added.
void F_CARTAPAGO::Lineas(const std::vector<std::pair<std::string, std::string>>& p_Lineas)
{
    // Line height plus gap, 245 twips, converted once, so that the rows and the growth below use
    // the same whole number of pixels.
    const int paso = plataforma::TwipsAPixeles(195 + 50);
    const QColor azul(0, 0, 192);
    for (size_t i = 0; i < p_Lineas.size(); ++i) {
        auto* descripcion = new QLabel(QString::fromStdString(p_Lineas[i].first), m_fra0);
        descripcion->setObjectName(QString("LblDescripcion(%1)").arg(i));
        auto* valor = new QLabel(QString::fromStdString(p_Lineas[i].second), m_fra0);
        valor->setObjectName(QString("LblIdentificativo(%1)").arg(i));
        for (QLabel* l : {descripcion, valor})
            l->setStyleSheet(QString("color: %1;").arg(azul.name()));
        Colocar(descripcion, 1215, 225, 1320, 195);
        Colocar(valor, 2685, 225, 3000, 195);
        descripcion->move(descripcion->x(), descripcion->y() + static_cast<int>(i) * paso);
        valor->move(valor->x(), valor->y() + static_cast<int>(i) * paso);
        // Fits the label to its text, which may be wider than the space given above.
        valor->adjustSize();
    }
    // The test also covers an empty list, where the unsigned size minus 1 would wrap round. Three
    // lines give 2 * paso.
    const int crecer = p_Lineas.size() > 1 ? static_cast<int>(p_Lineas.size() - 1) * paso : 0;
    m_fra0->resize(m_fra0->width(), m_fra0->height() + crecer);
    m_fra1->move(m_fra1->x(), m_fra1->y() + crecer);
    resize(width(), height() + crecer);
}

void F_CARTAPAGO::Mostrar()
{
    exec();
}

void F_CARTAPAGO::Cerrar()
{
    // The same code for each answer; the logic already knows which button was pressed.
    done(QDialog::Accepted);
}

} // namespace entrega
