// The payment-form change dialog. The boxes take digits only, as designed; the window has no
// close box, so only its two buttons leave it.
#include "dll/entrega/F_CAMBIARFP.h"

#include "dll/entrega/clsCambiarFP.h"
#include "dll/entrega/internal/Colocar.h"

#include <QEvent>
#include <QRegularExpressionValidator>

namespace entrega
{

// Edits the choice between two payment options and the four number boxes that go with the first.
// User actions go to the logic as ElegirOpcion, Aceptar or Cancelar, and the logic reads and
// writes the controls through the view methods. Setting an option from code raises the same signal
// as a click, so Opcion can call back into the logic before it returns. Mostrar blocks until
// Cerrar.
F_CAMBIARFP::F_CAMBIARFP(clsCambiarFP& p_Logica, QWidget* p_Padre) : QDialog(p_Padre), m_Logica(p_Logica)
{
    PrepararDialogoSinCierre(this, "F_CAMBIARFP");
    setFixedSize(plataforma::TwipsAPixeles(4200), plataforma::TwipsAPixeles(2490));
    m_fra = new QGroupBox(this);
    m_fra->setObjectName("Fra");
    Colocar(m_fra, 210, 150, 3885, 1725);
    m_opt[0] = new QRadioButton(m_fra);
    m_opt[0]->setObjectName("Opt(0)");
    Colocar(m_opt[0], 135, 150, 2400, 300);
    m_opt[1] = new QRadioButton(m_fra);
    m_opt[1]->setObjectName("Opt(1)");
    Colocar(m_opt[1], 105, 1275, 2400, 300);
    // The designed boxes are too narrow for their digits in today's fonts: the same order and
    // frame, with room for what they hold.
    const int lbl[4][2] = {{200, 780}, {1000, 700}, {1720, 430}, {2150, 1650}};
    const int txt[4][2] = {{240, 600}, {1000, 600}, {1720, 360}, {2150, 1300}};
    // Digits per box, 20 in all; the index is the same one that Cajas and Txt use.
    const int largo[4] = {4, 4, 2, 10};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(m_fra);
        l->setObjectName(QString("Lbl(%1)").arg(i));
        Colocar(l, lbl[i][0], 480, lbl[i][1], 270);
        auto* t = new QLineEdit(m_fra);
        t->setObjectName(QString("Txt(%1)").arg(i));
        t->setMaxLength(largo[i]);
        // The pattern also accepts an empty box. It filters typing only: setText from Cajas is not
        // held to it, though the length limit still cuts the text.
        t->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), t));
        t->installEventFilter(this);
        Colocar(t, txt[i][0], 780, txt[i][1], 300);
        m_txt[static_cast<size_t>(i)] = t;
    }
    m_cmdAceptar = new QPushButton(this);
    m_cmdAceptar->setObjectName("cmd(0)");
    Colocar(m_cmdAceptar, 1815, 1965, 1095, 420);
    auto* cancelar = new QPushButton(this);
    cancelar->setObjectName("cmd(1)");
    Colocar(cancelar, 3015, 1965, 1095, 420);
    connect(m_cmdAceptar, &QPushButton::clicked, this, [this] { m_Logica.Aceptar(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { m_Logica.Cancelar(); });
    // A change of option toggles both buttons, one off and one on; the test lets only the one
    // switched on through, so the logic hears of it once.
    connect(m_opt[0], &QRadioButton::toggled, this, [this](bool b) {
        if (b)
            m_Logica.ElegirOpcion(true);
    });
    connect(m_opt[1], &QRadioButton::toggled, this, [this](bool b) {
        if (b)
            m_Logica.ElegirOpcion(false);
    });
}

void F_CAMBIARFP::Textos(const std::string& p_strCaption, const std::map<std::string, std::string>& p_Textos)
{
    PonerTextos(this, p_strCaption, p_Textos);
}

void F_CAMBIARFP::Opcion(bool p_booDomiciliacion)
{
    // If this option is already checked, no signal is raised and ElegirOpcion is not called.
    m_opt[p_booDomiciliacion ? 0 : 1]->setChecked(true);
}

bool F_CAMBIARFP::booOpcionDomiciliacion() const
{
    return m_opt[0]->isChecked();
}

void F_CAMBIARFP::Cajas(const std::array<std::string, 4>& p_Valores)
{
    for (size_t i = 0; i < 4; ++i)
        m_txt[i]->setText(QString::fromStdString(p_Valores[i]));
}

std::array<std::string, 4> F_CAMBIARFP::Cajas() const
{
    std::array<std::string, 4> v;
    for (size_t i = 0; i < 4; ++i)
        v[i] = m_txt[i]->text().toStdString();
    return v;
}

void F_CAMBIARFP::HabilitarCajas(bool p_booHabilitadas)
{
    // A box disabled here stays disabled when HabilitarEdicion enables the frame again, since Qt
    // keeps a child's own setting.
    for (QLineEdit* t : m_txt)
        t->setEnabled(p_booHabilitadas);
}

void F_CAMBIARFP::HabilitarEdicion(bool p_booHabilitada)
{
    // Takes in the option buttons and the boxes, as children of the frame. Cancel lies outside it
    // and stays usable.
    m_fra->setEnabled(p_booHabilitada);
    m_cmdAceptar->setEnabled(p_booHabilitada);
}

void F_CAMBIARFP::Mostrar()
{
    exec();
}

void F_CAMBIARFP::Cerrar()
{
    // While this is set, reject passes through to QDialog; it is lowered again so that the dialog
    // can be shown once more with Escape blocked.
    m_booCerrando = true;
    done(QDialog::Accepted);
    m_booCerrando = false;
}

void F_CAMBIARFP::reject()
{
    // No close box: Escape does nothing; the buttons decide.
    if (m_booCerrando)
        QDialog::reject();
}

bool F_CAMBIARFP::eventFilter(QObject* o, QEvent* e)
{
    // The box being typed in shows white on blue.
    if (auto* t = qobject_cast<QLineEdit*>(o)) {
        if (e->type() == QEvent::FocusIn) {
            t->setStyleSheet("background-color: #0000ff; color: #ffffff;");
            // With the old number selected, the first digit typed replaces it.
            t->selectAll();
        } else if (e->type() == QEvent::FocusOut) {
            t->setStyleSheet("");
            t->deselect();
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace entrega
