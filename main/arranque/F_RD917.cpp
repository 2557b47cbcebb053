// The captions come from the screen definition "F_RD917"; the copy itself is clsCopiaAnterior.
#include "main/arranque/F_RD917.h"

#include "main/arranque/VarGlobal.h"
#include "main/arranque/clsCopiaAnterior.h"
#include "main/modelo/Globales.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace principal
{

using plataforma::TwipsAPixeles;

namespace
{

// Offers to bring over last year's data in full, in part or not at all, and runs the copy from the
// button's click. The opener sets the language and both database paths before showing the window.
// Copiar ends in accept() when the copy succeeds; otherwise it shows a message, sets
// booTerminarPrograma and ends in reject(). Each of these passes through done(), which clears
// booActivo, the sign that the window has closed.
void Colocar(QWidget* w, int x, int y, int ancho, int alto)
{
    w->setGeometry(TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(ancho), TwipsAPixeles(alto));
}

// The hexadecimal form has blue in its highest colour byte, so 80 there is the 128 of the blue
// component.
const QColor AzulOscuro(0, 0, 128); // &H00800000&

} // namespace

F_RD917::F_RD917(QWidget* p_Padre) : QDialog(p_Padre)
{
    setObjectName("F_RD917");
    // A fixed frame without a control box: the window ends through its third button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsAPixeles(5445), TwipsAPixeles(2940));
    move(TwipsAPixeles(2955), TwipsAPixeles(2910));
    setWindowTitle("Modelo 917_");
    auto* banda = new QLabel(this);
    banda->setObjectName("Label1(1)");
    banda->setAutoFillBackground(true);
    QPalette p = banda->palette();
    // The same palette serves the band and the heading placed over it. The band fills its
    // background, while the heading only needs the white text.
    p.setColor(QPalette::Window, AzulOscuro);
    p.setColor(QPalette::WindowText, Qt::white);
    banda->setPalette(p);
    Colocar(banda, 0, 0, 5430, 555);
    auto* imagen = new QLabel(this);
    imagen->setObjectName("Image1");
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(TwipsAPixeles(480)));
    Colocar(imagen, 60, 30, 480, 480);
    m_lblDat0 = new QLabel("Modelo 917 - Ejercicio 2003 - 2004_", this);
    m_lblDat0->setObjectName("LblDat(0)");
    m_lblDat0->setPalette(p);
    QFont grande = font();
    grande.setPointSizeF(12);
    grande.setBold(true);
    m_lblDat0->setFont(grande);
    Colocar(m_lblDat0, 600, 90, 4755, 375);
    auto* pregunta = new QLabel("¿ Desea recuperar los datos del ejercicio anterior ? _", this);
    pregunta->setObjectName("Lbl(0)");
    Colocar(pregunta, 150, 750, 5200, 285);
    const char* opciones[] = {
        "SÍ, deseo recuperar una copia exacta de los datos que introduje el ejercicio anterior. _",
        "SÍ, deseo recuperar los datos del Presentador y Declarantes del ejercicio anterior. _",
        "NO deseo recuperarlos. _"};
    // Each top serves a button and its text, which sits 30 twips lower. Cmd(i) goes with Lbl(i +
    // 1), since Lbl(0) is the question. The third text is one short line: 2445 + 30 + 225 = 2700,
    // inside the height of 2940.
    const int arriba[] = {1260, 1845, 2445};
    QPalette azul = palette();
    azul.setColor(QPalette::WindowText, AzulOscuro);
    for (int i = 0; i < 3; ++i) {
        auto* cmd = new QPushButton("...", this);
        cmd->setObjectName(QString("Cmd(%1)").arg(i));
        Colocar(cmd, 375, arriba[i], 315, 255);
        auto* lbl = new QLabel(opciones[i], this);
        lbl->setObjectName(QString("Lbl(%1)").arg(i + 1));
        lbl->setWordWrap(true);
        lbl->setPalette(azul);
        lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Colocar(lbl, 780, arriba[i] + 30, 4590, i == 2 ? 225 : 480);
        // The buttons pass over failures of their own statements.
        if (i < 2)
            connect(cmd, &QPushButton::clicked, this, [this, i] {
                plataforma::Callar(false, [&] {
                    // The first button asks for the exact copy and the second for the presenter
                    // and declarants only; i is captured by value, so each button keeps its own.
                    Copiar(i == 0);
                    return true;
                });
            });
        else
            connect(cmd, &QPushButton::clicked, this, &QDialog::reject);
    }
}

void F_RD917::showEvent(QShowEvent* e)
{
    // Applies the captions once, however often the window is shown again.
    if (!m_booCargado) {
        m_booCargado = true;
        plataforma::Atrapar("Carga de Pantalla",
                            [&] { VarGlobal::AplicarDefinicion(this, "F_RD917", strIdioma, false); });
    }
    QDialog::showEvent(e);
}

// accept(), reject() and closing the dialog all come through here, so one override covers every
// way out. The flag falls before the base call, so whatever answers the dialog's finished signal
// already sees it false.
void F_RD917::done(int r)
{
    booActivo = false;
    QDialog::done(r);
}

// Runs the copy inside the click and returns once it has finished. The paths are taken from the
// public fields at that moment.
void F_RD917::Copiar(bool p_booCopiaExacta)
{
    clsCopiaAnterior copia;
    copia.strBaseDatosAnterior = strBaseDatosAnterior;
    copia.strBaseDestino = strBaseDestino;
    copia.booCopiaExacta = p_booCopiaExacta;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = copia.booCopiarDatosAnterior();
    // Qt stacks override cursors, so the one set above needs exactly one restore; it comes before
    // the message box so that the box has the normal cursor.
    QApplication::restoreOverrideCursor();
    if (ok) {
        accept();
        return;
    }
    plataforma::MsgBox(strObtenerMensaje("PAN", 22, strIdioma), plataforma::vbInformation,
                       m_lblDat0->text().toStdString());
    // Set before reject(), which releases the waiting opener. The flag is what tells a failed copy
    // from the third button, since both end rejected.
    booTerminarPrograma = true;
    reject();
}

} // namespace principal
