// The online-service prompt window. Escape presses No, as the cancel button does; the close
// box only closes.
#include "dll/entrega/F_KELTONET.h"

#include "dll/entrega/clsConexionKeltonet.h"
#include "dll/entrega/internal/Colocar.h"

#include <QMouseEvent>
#include <QStyle>

namespace entrega
{

namespace
{

// A label that toggles its check box when clicked.
class EtiquetaCasilla : public QLabel
{
  public:
    // Keeps only a pointer to the check box, so the box must exist before the label is built. Both
    // are children of the same dialog and go away with it.
    EtiquetaCasilla(QCheckBox* p_Casilla, QWidget* p_Padre) : QLabel(p_Padre), m_Casilla(p_Casilla) {}

  protected:
    // toggle() flips the box directly, whichever mouse button was pressed. The base handler is not
    // called, so the press counts as handled here.
    void mousePressEvent(QMouseEvent*) override { m_Casilla->toggle(); }

  private:
    QCheckBox* m_Casilla;
};

} // namespace

// Builds the controls without texts, which arrive later through Textos. The window decides nothing
// itself: the Yes button sends 0 and the No button sends 1 to Pulsar.
F_KELTONET::F_KELTONET(clsConexionKeltonet& p_Logica, QWidget* p_Padre) : QDialog(p_Padre), m_Logica(p_Logica)
{
    setObjectName("F_KELTONET");
    setWindowTitle("Keltonet");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Sizes are in twips, 1440 to the inch, so the fixed size is about 4.8 by 1.9 inches.
    setFixedSize(plataforma::TwipsAPixeles(6900), plataforma::TwipsAPixeles(2685));
    auto* img = new QLabel(this);
    img->setObjectName("Img");
    img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Colocar(img, 240, 540, 480, 480);
    m_lblPregunta = new QLabel(this);
    m_lblPregunta->setObjectName("lblPregunta");
    m_lblPregunta->setAlignment(Qt::AlignCenter);
    m_lblPregunta->setWordWrap(true);
    QFont negrita = m_lblPregunta->font();
    negrita.setBold(true);
    m_lblPregunta->setFont(negrita);
    Colocar(m_lblPregunta, 810, 360, 5625, 795);
    m_lblAviso = new QLabel(this);
    m_lblAviso->setObjectName("lblAviso");
    m_lblAviso->setAlignment(Qt::AlignCenter);
    m_lblAviso->setWordWrap(true);
    Colocar(m_lblAviso, 810, 1170, 5625, 450);
    m_cmdSi = new QPushButton(this);
    m_cmdSi->setObjectName("cmd(0)");
    m_cmdSi->setDefault(true);
    Colocar(m_cmdSi, 2220, 1650, 1125, 465);
    m_cmdNo = new QPushButton(this);
    m_cmdNo->setObjectName("cmd(1)");
    Colocar(m_cmdNo, 3870, 1650, 1125, 465);
    m_chk = new QCheckBox(this);
    m_chk->setObjectName("chk");
    Colocar(m_chk, 180, 2250, 255, 225);
    m_lblCheck = new EtiquetaCasilla(m_chk, this);
    m_lblCheck->setObjectName("lblCheck");
    Colocar(m_lblCheck, 450, 2250, 4500, 255);
    connect(m_cmdSi, &QPushButton::clicked, this, [this] { m_Logica.Pulsar(0); });
    connect(m_cmdNo, &QPushButton::clicked, this, [this] { m_Logica.Pulsar(1); });
}

void F_KELTONET::Textos(const std::string& p_strPregunta, const std::string& p_strAviso,
                        const std::string& p_strCheck, const std::string& p_strSi, const std::string& p_strNo,
                        bool p_booMostrarCheck)
{
    m_lblPregunta->setText(QString::fromStdString(p_strPregunta));
    m_lblAviso->setText(QString::fromStdString(p_strAviso));
    m_lblCheck->setText(QString::fromStdString(p_strCheck));
    m_cmdSi->setText(QString::fromStdString(p_strSi));
    m_cmdNo->setText(QString::fromStdString(p_strNo));
    // The box and its label are separate widgets, so both must be shown or hidden together.
    m_chk->setVisible(p_booMostrarCheck);
    m_lblCheck->setVisible(p_booMostrarCheck);
}

void F_KELTONET::Mostrar()
{
    // Blocks in a modal loop until the dialog is hidden or finished, so the texts must be set
    // before this call.
    exec();
}

void F_KELTONET::Ocultar()
{
    hide();
}

void F_KELTONET::Cerrar()
{
    // done() hides the dialog and ends exec() without passing through reject(), so the logic is
    // not called back from here.
    done(QDialog::Accepted);
}

bool F_KELTONET::booCheck() const
{
    // The box keeps its state after the window is hidden, so the answer can still be read once
    // Mostrar has returned.
    return m_chk->isChecked();
}

void F_KELTONET::reject()
{
    // Escape is the No button; the close box only closes.
    if (!isVisible())
        return QDialog::reject();
    // QDialog::reject() is not called on this path, so this function does not itself hide the
    // window.
    m_Logica.CerrarVentana();
}

} // namespace entrega
