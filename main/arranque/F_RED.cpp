// Laid out as designed in twips; Castilian texts as shipped, Basque ones for a station whose
// settings already chose that language.
#include "main/arranque/F_RED.h"

#include "main/arranque/CabeceraInstalacion.h"
#include "plataforma/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace principal
{

using plataforma::TwipsAPixeles;

// Asks whether the installation is for one station or for a network and leaves the answer in
// booRed. The language is fixed by the constructor, which writes every text, so nothing is loaded
// at show time. As reject() does nothing in this class, Escape does not close the window; the
// button goes through Cmd_Click, which reads the options and accepts.
F_RED::F_RED(const std::string& p_strIdioma, QWidget* p_Padre) : QDialog(p_Padre)
{
    const bool eus = p_strIdioma == "E";
    setObjectName("F_RED");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(TwipsAPixeles(5685), TwipsAPixeles(2010));
    setStyleSheet("QDialog#F_RED { border: 1px solid #404040; }");
    // The value returned by the heading is the base, in pixels, for everything below it, so it is
    // added without conversion.
    const int arriba = CabeceraInstalacion::Poner(this, eus ? "Sareko instalazioa" : "Instalación en Red");
    auto* lbl = new QLabel(eus ? "Aukeratu instalazio mota" : "Seleccione el tipo de Instalación", this);
    lbl->setObjectName("Lbl");
    QFont f("Liberation Sans");
    f.setPointSizeF(9.75);
    f.setBold(true);
    lbl->setFont(f);
    lbl->setGeometry(TwipsAPixeles(120), arriba + 6, TwipsAPixeles(5400), TwipsAPixeles(300));
    auto* fra = new QGroupBox(this);
    fra->setObjectName("Fra");
    fra->setGeometry(TwipsAPixeles(120), arriba + 6 + TwipsAPixeles(330), TwipsAPixeles(3900),
                     TwipsAPixeles(900));
    // The first index is the language and the second the option, in the same order as m_optRed.
    const char* textos[2][2] = {{"Instalación NO de Red", "Instalación en Red"},
                                {"Sarekoa EZ den instalazioa", "Sareko instalazioa"}};
    for (int i = 0; i < 2; ++i) {
        m_optRed[i] = new QRadioButton(textos[eus ? 1 : 0][i], fra);
        m_optRed[i]->setObjectName(QString("optRed(%1)").arg(i));
        // The options stand at 120 and 480 twips; with a height of 330 this leaves 30 between
        // them.
        m_optRed[i]->setGeometry(TwipsAPixeles(150), TwipsAPixeles(120 + 360 * i), TwipsAPixeles(3600),
                                 TwipsAPixeles(330));
    }
    // Radio buttons of one parent exclude each other, so starting with one checked means there is
    // an answer from the outset, and Cmd_Click need only look at the second.
    m_optRed[0]->setChecked(true);
    auto* cmd = new QPushButton(eus ? "Jarraitu" : "Continuar", this);
    cmd->setObjectName("Cmd");
    cmd->setDefault(true);
    cmd->setGeometry(width() - TwipsAPixeles(1440), height() - TwipsAPixeles(540), TwipsAPixeles(1320),
                     TwipsAPixeles(420));
    connect(cmd, &QPushButton::clicked, this, [this] { Cmd_Click(); });
}

// Stores the answer before accept() closes the window. Pressing the button without touching the
// options gives false, the installation without a network.
void F_RED::Cmd_Click()
{
    booRed = m_optRed[1]->isChecked();
    accept();
}

} // namespace principal
