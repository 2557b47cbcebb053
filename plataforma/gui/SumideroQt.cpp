// Qt dialogs for the message sink. The text is shown as plain text so that a message holding
// '<' is never taken for markup.
#include "plataforma/gui/SumideroQt.h"

#include "plataforma/gui/AnchoTitulo.h"
#include "plataforma/gui/MarcoDialogo.h"
#include "plataforma/gui/TraductorDialogos.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>

#include <vector>

namespace plataforma
{

namespace
{

QString Titulo(const std::string& titulo)
{
    // The runtime shows the application's name when no title is given.
    return titulo.empty() ? QCoreApplication::applicationName() : QString::fromStdString(titulo);
}

// The window a box belongs to: the active one, else the modal window the user is in (a window
// manager may leave a frameless dialog unfocused), so that the box opens centred on it rather
// than where the window manager puts a window of its own.
QWidget* Dueno()
{
    if (QWidget* activa = QApplication::activeWindow())
        return activa;
    return QApplication::activeModalWidget();
}

QMessageBox::Icon Icono(int botones)
{
    switch (botones & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton BotonQt(int respuesta)
{
    switch (respuesta) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    default:
        return QMessageBox::No;
    }
}

} // namespace

bool SumideroQt::booHayPantalla()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString nombre = QGuiApplication::platformName();
    return !nombre.startsWith(QLatin1String("offscreen")) && !nombre.startsWith(QLatin1String("minimal"));
}

int SumideroQt::MsgBox(const std::string& texto, int botones, const std::string& titulo)
{
    // The buttons speak the program's language.
    TraductorDialogos::Global();
    QMessageBox caja(Icono(botones), Titulo(titulo), QString::fromStdString(texto), QMessageBox::NoButton,
                     Dueno());
    caja.setWindowFlags(kDialogoConCierre);
    caja.setTextFormat(Qt::PlainText);
    const std::vector<int> lista = BotonesMsg(botones);
    for (int r : lista)
        caja.addButton(BotonQt(r));
    caja.setDefaultButton(BotonQt(BotonPorDefecto(botones)));
    // A box of a short text is narrower than its title, which the window manager then cuts:
    // the box takes the title's width (its layout fixes the box's size, not setMinimumWidth).
    if (auto* rejilla = qobject_cast<QGridLayout*>(caja.layout())) {
        const QMargins m = rejilla->contentsMargins();
        rejilla->addItem(new QSpacerItem(AnchoParaElTitulo(caja) - m.left() - m.right(), 0,
                                         QSizePolicy::Minimum, QSizePolicy::Fixed),
                         rejilla->rowCount(), 0, 1, rejilla->columnCount());
    }
    caja.exec();
    const auto pulsado = caja.standardButton(caja.clickedButton());
    for (int r : lista)
        if (BotonQt(r) == pulsado)
            return r;
    // Closed without a button: Cancel where there is one, else the only button.
    for (int r : lista)
        if (r == vbCancel)
            return r;
    return lista.front();
}

std::string SumideroQt::InputBox(const std::string& texto, const std::string& titulo,
                                 const std::string& porDefecto)
{
    TraductorDialogos::Global();
    QInputDialog caja(Dueno(), kDialogoConCierre);
    caja.setWindowTitle(Titulo(titulo));
    caja.setLabelText(QString::fromStdString(texto));
    caja.setTextValue(QString::fromStdString(porDefecto));
    return caja.exec() == QDialog::Accepted ? caja.textValue().toStdString() : std::string();
}

} // namespace plataforma
