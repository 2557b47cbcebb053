// The captions come from the screen definition "F_BUSCAR_BD"; the instruction and the caption
// name the required file and are set at load.
#include "main/arranque/F_BUSCAR_BD.h"

#include "main/arranque/VarGlobal.h"
#include "main/arranque/clsBuscarBd.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/DialogoFicheros.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace principal
{

using plataforma::TwipsAPixeles;

namespace
{

// Asks for the path of a database file and hands the answer back in strBDE and booAceptado. The
// opener fills the public fields before the window is first shown, because the first showEvent
// copies them into the instruction, the title and the text box. Examinar changes nothing but the
// text box; Aceptar alone checks that text and writes strBDE. Inside the class the acceptance flag
// becomes true only there, and each button clears it before doing its work.
void Colocar(QWidget* w, int x, int y, int ancho, int alto)
{
    w->setGeometry(TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(ancho), TwipsAPixeles(alto));
}

// The font comes in by value, so the dialog's own font stays as it is and each label gets its own
// reduced copy.
QFont Pequena(QFont f, bool negrita)
{
    f.setPointSizeF(7.5);
    f.setBold(negrita);
    return f;
}

} // namespace

F_BUSCAR_BD::F_BUSCAR_BD(QWidget* p_Padre) : QDialog(p_Padre)
{
    setObjectName("F_BUSCAR_BD");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsAPixeles(6510), TwipsAPixeles(2805));
    auto* fra = new QGroupBox(this);
    fra->setObjectName("Fra(0)");
    // Children of the group are placed relative to it, not to the window: the text box at 135 lies
    // 180 + 135 = 315 twips from the window's left edge.
    Colocar(fra, 180, 225, 6180, 1995);
    m_lbl0 = new QLabel(fra);
    m_lbl0->setObjectName("Lbl(0)");
    m_lbl0->setWordWrap(true);
    m_lbl0->setFont(Pequena(font(), false));
    Colocar(m_lbl0, 90, 150, 5960, 520);
    auto* lbl1 = new QLabel("Nota: sólo podrá ejecutar este proceso en este momento. _", fra);
    lbl1->setObjectName("Lbl(1)");
    lbl1->setFont(Pequena(font(), true));
    lbl1->setWordWrap(true);
    lbl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Colocar(lbl1, 90, 720, 5960, 480);
    m_txt0 = new QLineEdit(fra);
    m_txt0->setObjectName("Txt(0)");
    Colocar(m_txt0, 135, 1350, 4335, 330);
    auto* examinar = new QPushButton("Examinar_", fra);
    examinar->setObjectName("Cmd(0)");
    Colocar(examinar, 4680, 1350, 1365, 330);
    auto* aceptar = new QPushButton("&Aceptar_", this);
    aceptar->setObjectName("Cmd(1)");
    Colocar(aceptar, 3285, 2340, 1230, 375);
    // As the default button, Aceptar also answers the Enter key pressed in the text box.
    aceptar->setDefault(true);
    auto* cancelar = new QPushButton("&Cancelar_", this);
    cancelar->setObjectName("Cmd(2)");
    Colocar(cancelar, 5130, 2340, 1230, 375);
    // Every button first forgets an earlier acceptance.
    connect(examinar, &QPushButton::clicked, this, [this] {
        booAceptado = false;
        plataforma::Atrapar("Buscar Base de Datos", [&] { Examinar(); });
    });
    connect(aceptar, &QPushButton::clicked, this, [this] {
        // Cleared outside the guarded call, so the flag is already false however Aceptar ends.
        booAceptado = false;
        plataforma::Atrapar("Buscar Base de Datos", [&] { Aceptar(); });
    });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        booAceptado = false;
        reject();
    });
}

void F_BUSCAR_BD::showEvent(QShowEvent* e)
{
    // A dialog gets a show event each time it appears. Loading once keeps a path the user has
    // typed from being overwritten, and setting the flag first means that a failed load is not
    // tried again.
    if (!m_booCargado) {
        m_booCargado = true;
        plataforma::Atrapar("Form Load", [&] {
            booAceptado = false;
            VarGlobal::AplicarDefinicion(this, "F_BUSCAR_BD", strIdioma, false);
            // The instruction and the title follow the screen definition, so these texts, which
            // carry the values of this run, are the ones that remain.
            m_lbl0->setText(QString::fromStdString(clsBuscarBd::strInstruccion(strIdioma, strBDE)));
            setWindowTitle(QString::fromStdString(clsBuscarBd::strTitulo(strIdioma, strAplicacion)));
            m_txt0->setText(QString::fromStdString(strBDE));
        });
    }
    QDialog::showEvent(e);
}

void F_BUSCAR_BD::Examinar()
{
    const std::string actual = m_txt0->text().toStdString();
    std::string elegido;
    // A function set by the opener replaces the real dialog completely, including its filters.
    if (fnElegirFichero) {
        elegido = fnElegirFichero(actual);
    } else {
        const std::string segundo = "Archivos de Base de Datos (*.mdb *.MDB)";
        elegido = plataforma::ElegirFicheroParaAbrir(this, windowTitle().toStdString(), actual,
                                                     "Todos los archivos (*);;" + segundo, segundo);
    }
    // A cancelled dialog keeps the text and reports nothing.
    if (!elegido.empty())
        m_txt0->setText(QString::fromStdString(elegido));
}

void F_BUSCAR_BD::Aceptar()
{
    const std::string texto = m_txt0->text().toStdString();
    // The check compares the typed text with strBDE, which must still hold the proposed path at
    // this point. An empty result means accepted; otherwise the result is the text to show, and
    // the window stays open with both fields unchanged.
    const std::string rechazo = clsBuscarBd::strComprobar(strIdioma, texto, strBDE);
    if (!rechazo.empty()) {
        plataforma::MsgBox(rechazo, plataforma::vbInformation, windowTitle().toStdString());
        m_txt0->setFocus();
        return;
    }
    // Both results are stored before accept() closes the window, so whoever waits for the close
    // finds them ready.
    strBDE = texto;
    booAceptado = true;
    accept();
}

} // namespace principal
