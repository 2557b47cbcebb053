// What each control type reads, writes and shows as caption, on the Qt widgets that stand for
// the runtime's controls: QLineEdit (text boxes), QComboBox with numbers as item data, QLabel,
// QCheckBox, QRadioButton, QPushButton, QGroupBox, QAction/QMenu and the window itself.
#include "dll/ventanas/B_Controles.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace ventanas
{

using plataforma::Trim;
using plataforma::UCase;

namespace
{

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Casts to the widget class a step needs, or throws a type mismatch. qobject_cast answers null for
// a null pointer as well as for another class, so callers can use the result without testing it.
template <class T> T* Como(QObject* p_Control)
{
    T* c = qobject_cast<T*>(p_Control);
    if (!c)
        plataforma::Lanzar(plataforma::errTiposNoCoinciden,
                           "El control '" +
                               (p_Control ? p_Control->objectName().toStdString() : std::string()) +
                               "' no admite esta operación");
    return c;
}

// Sets a caption on whatever kind of captioned control the window holds.
void PonerCaption(QObject* p_Control, const QString& texto)
{
    // A menu is a popup window of its own: its caption is its title.
    if (auto* m = qobject_cast<QMenu*>(p_Control)) {
        m->setTitle(texto);
    } else if (auto* w = qobject_cast<QWidget*>(p_Control); w && w->isWindow()) {
        // The window test comes before the tests by class, so a label or group box shown as a
        // window of its own receives a window title instead of a text.
        w->setWindowTitle(texto);
    } else if (auto* l = qobject_cast<QLabel*>(p_Control)) {
        l->setText(texto);
    } else if (auto* b = qobject_cast<QAbstractButton*>(p_Control)) {
        // Push buttons, check boxes and radio buttons all derive from QAbstractButton, so this one
        // branch serves the three.
        b->setText(texto);
    } else if (auto* g = qobject_cast<QGroupBox*>(p_Control)) {
        g->setTitle(texto);
    } else if (auto* a = qobject_cast<QAction*>(p_Control)) {
        // An action is not a widget and fails each of the casts above, which is why it has a
        // branch of its own.
        a->setText(texto);
    } else {
        plataforma::Lanzar(plataforma::errLlamadaNoValida,
                           "El control '" + p_Control->objectName().toStdString() + "' no tiene título");
    }
}

} // namespace

// A negative index means that the control is not in an array: ("lbl", -1) gives "lbl" and ("lbl",
// 0) gives "lbl(0)". booAsignarControl searches by this exact text, so window layouts must name
// their widgets in the same way.
std::string strNombreControl(const std::string& p_strNombre, int32_t p_lngIndice)
{
    return p_lngIndice < 0 ? p_strNombre : p_strNombre + "(" + std::to_string(p_lngIndice) + ")";
}

// Looks a control up by its object name. p_Control is written only once the object is found, so
// after a failure it still holds what the caller had put there.
bool booAsignarControl(QWidget* p_Form, const std::string& p_strControl, int32_t p_lngIndice,
                       const std::string& p_strTipoControl, QObject*& p_Control)
{
    return plataforma::Atrapar("Asignar control", [&] {
        if (!p_Form)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
        // The type is compared as received, without the trimming and upper-casing done in the
        // functions below. For the window itself, the name and the index play no part.
        if (p_strTipoControl == "FORM") {
            p_Control = p_Form;
            return true;
        }
        const std::string nombre = strNombreControl(p_strControl, p_lngIndice);
        // findChild searches the whole tree below the window, so controls nested in frames are
        // found without naming the frame.
        QObject* c = p_Form->findChild<QObject*>(Q(nombre));
        if (!c)
            plataforma::Lanzar(plataforma::errSubindice, "No se encuentra el control '" + nombre +
                                                             "' en la ventana '" +
                                                             p_Form->objectName().toStdString() + "'");
        p_Control = c;
        return true;
    });
}

void AsignarDescripcionControl(QObject* p_Control, const std::string& p_strTipoControl,
                               const std::string& p_strDescripcion)
{
    const std::string tipo = UCase(Trim(p_strTipoControl));
    // These types hold a value and have no caption of their own, so a description for them is
    // passed over without a message.
    if (tipo == "TEXTBOX" || tipo == "CUSTOM_TEXTBOX" || tipo == "CUSTOM_SINO" || tipo == "COMBO")
        return;
    if (tipo == "LABEL" || tipo == "CHECK" || tipo == "OPTION" || tipo == "FORM" || tipo == "BOTON" ||
        tipo == "FRAME" || tipo == "MENU") {
        plataforma::Atrapar("Control: Asignar Descripción",
                            [&] { PonerCaption(p_Control, Q(p_strDescripcion)); });
        return;
    }
    plataforma::MsgBox("No se encuentra el tipo de control '" + p_strTipoControl + "' del control '" +
                           (p_Control ? p_Control->objectName().toStdString() : std::string()) + "'",
                       plataforma::vbInformation, "Asignar Descripcion");
}

// Reads a control as text: trimmed text for boxes and labels, the item number for combos, "S" or
// "N" for checks and options. The result is set before the control is touched, so a failed read
// gives an empty text, or "N" for checks and options, and not the caller's old value.
void RecuperarValorControl(QObject* p_Control, const std::string& p_strTipoControl, std::string& p_strValor)
{
    p_strValor.clear();
    const std::string tipo = UCase(Trim(p_strTipoControl));
    if (tipo == "CHECK" || tipo == "OPTION")
        p_strValor = "N";
    if (tipo != "TEXTBOX" && tipo != "CUSTOM_TEXTBOX" && tipo != "CUSTOM_SINO" && tipo != "COMBO" &&
        tipo != "LABEL" && tipo != "CHECK" && tipo != "OPTION") {
        plataforma::MsgBox("Tipo de control no tratable: '" + p_strTipoControl + "'",
                           plataforma::vbInformation, "Recuperar Valor");
        return;
    }
    plataforma::Atrapar("Control: Recuperar valor", [&] {
        if (tipo == "TEXTBOX" || tipo == "CUSTOM_TEXTBOX" || tipo == "CUSTOM_SINO") {
            p_strValor = Trim(Como<QLineEdit>(p_Control)->text().toStdString());
        } else if (tipo == "COMBO") {
            auto* c = Como<QComboBox>(p_Control);
            // The value of a combo is the number stored with the selected item, not its visible
            // text: an item with data 7 gives "7". With nothing selected the value is empty, which
            // differs from "0".
            p_strValor = c->currentIndex() < 0 ? std::string() : std::to_string(c->currentData().toInt());
        } else if (tipo == "LABEL") {
            p_strValor = Trim(Como<QLabel>(p_Control)->text().toStdString());
        } else if (tipo == "CHECK") {
            // A partially checked box is not Qt::Checked, so it reads as "N".
            p_strValor = Como<QCheckBox>(p_Control)->checkState() == Qt::Checked ? "S" : "N";
        } else {
            p_strValor = Como<QRadioButton>(p_Control)->isChecked() ? "S" : "N";
        }
    });
}

// The counterpart of RecuperarValorControl, accepting the same types. Text is written as given,
// while reading trims it, so outer spaces do not survive a round trip.
void AsignarValorControl(QObject* p_Control, const std::string& p_strTipoControl,
                         const std::string& p_strValor)
{
    const std::string tipo = UCase(Trim(p_strTipoControl));
    if (tipo != "TEXTBOX" && tipo != "CUSTOM_TEXTBOX" && tipo != "CUSTOM_SINO" && tipo != "COMBO" &&
        tipo != "LABEL" && tipo != "CHECK" && tipo != "OPTION") {
        plataforma::MsgBox("Tipo de control no tratable: '" + p_strTipoControl + "'",
                           plataforma::vbInformation, "Asignar Valor");
        return;
    }
    plataforma::Atrapar("Control: Asignar Valor", [&] {
        const std::string marca = UCase(Trim(p_strValor));
        if (tipo == "TEXTBOX" || tipo == "CUSTOM_TEXTBOX" || tipo == "CUSTOM_SINO") {
            Como<QLineEdit>(p_Control)->setText(Q(p_strValor));
        } else if (tipo == "COMBO") {
            auto* c = Como<QComboBox>(p_Control);
            const std::string v = Trim(p_strValor);
            // An empty or non-numeric value leaves the current selection alone; it does not clear
            // the combo.
            if (v.empty() || !plataforma::IsNumeric(v))
                return;
            const int16_t n = plataforma::CInt(plataforma::Val(v)); // outside 16 bits: overflow, trapped
            // The first item whose number matches is selected. If none matches, the loop ends and
            // the selection stays as it was.
            for (int i = 0; i < c->count(); ++i)
                if (c->itemData(i).toInt() == n) {
                    c->setCurrentIndex(i);
                    return;
                }
        } else if (tipo == "LABEL") {
            Como<QLabel>(p_Control)->setText(Q(p_strValor));
        } else if (tipo == "CHECK") {
            // Only "S", in either case and with or without spaces around it, checks the box; an
            // empty value unchecks it.
            Como<QCheckBox>(p_Control)->setCheckState(marca == "S" ? Qt::Checked : Qt::Unchecked);
        } else {
            // The test is the reverse of the check box's: anything but "N" selects the option, so
            // an empty value selects it.
            Como<QRadioButton>(p_Control)->setChecked(marca != "N");
        }
    });
}

// Applies the display settings of one control. A plain text box gets its length and alignment
// through QLineEdit. A CUSTOM_TEXTBOX also receives its settings as properties set by name, which
// Qt keeps as dynamic properties when the class does not declare them. The spelling of those names
// is therefore a contract that the compiler does not check.
void InicializarControl(QObject* p_Control, const std::string& p_strTipoControl,
                        const std::string& p_strAlineacion, const std::string& p_strFormatoGenerico,
                        bool p_booSigno, bool p_booMayusculas, int32_t p_lngLongitud,
                        const std::string& p_strToolTipText, int32_t p_lngDecimales,
                        int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const std::string& p_strOtrosCaracteres,
                        const std::string& p_strProhibidos)
{
    // Each step is trapped on its own so that the remaining properties are still set.
    auto paso = [&](auto&& cuerpo) { plataforma::Atrapar("Inicializar Control", cuerpo); };
    // Taken as received: the type must already be in upper case and free of spaces, or the steps
    // that depend on it are skipped without a message.
    const std::string& tipo = p_strTipoControl;
    // A length of 0 means no limit, as the runtime's MaxLength.
    const int maximo = p_lngLongitud > 0 ? static_cast<int>(p_lngLongitud) : 32767;
    if (tipo == "TEXTBOX")
        paso([&] { Como<QLineEdit>(p_Control)->setMaxLength(maximo); });
    else if (tipo == "CUSTOM_TEXTBOX")
        paso([&] {
            // The property receives the length as given, 0 included, while the line edit receives
            // the converted limit. A custom control need not be a QLineEdit, so that cast is
            // tested and not forced.
            p_Control->setProperty("lngMaxLength", p_lngLongitud);
            if (auto* l = qobject_cast<QLineEdit*>(p_Control))
                l->setMaxLength(maximo);
        });
    const std::string a = UCase(Trim(p_strAlineacion));
    // The code is 1 for right, 2 for centre and 0 for left; an empty or unknown text falls to
    // left. The same code is stored in intAlineacion and mapped to Qt's flags further down.
    const int codigo = a == "DER" ? 1 : (a == "CEN" ? 2 : 0);
    if (tipo == "CUSTOM_TEXTBOX")
        paso([&] {
            p_Control->setProperty("strFormato", Q(p_strFormatoGenerico));
            p_Control->setProperty("booSigno", p_booSigno);
            p_Control->setProperty("booMayusculas", p_booMayusculas);
            p_Control->setProperty("lngDecimales", p_lngDecimales);
            p_Control->setProperty("lngNumeroMaximoDigitos", p_lngNumeroMaximoDigitos);
        });
    paso([&] {
        // Widgets and actions have no common base class with a tool tip, so each one is tried in
        // turn.
        if (auto* w = qobject_cast<QWidget*>(p_Control))
            w->setToolTip(Q(p_strToolTipText));
        else if (auto* ac = qobject_cast<QAction*>(p_Control))
            ac->setToolTip(Q(p_strToolTipText));
        if (tipo == "CUSTOM_TEXTBOX" || tipo == "CUSTOM_SINO")
            p_Control->setProperty("strToolTipText", Q(p_strToolTipText));
    });
    const Qt::Alignment alineacion =
        codigo == 1 ? Qt::AlignRight : (codigo == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    if (tipo == "TEXTBOX" || tipo == "CUSTOM_TEXTBOX")
        paso([&] {
            if (tipo == "CUSTOM_TEXTBOX")
                p_Control->setProperty("intAlineacion", codigo);
            // setAlignment replaces both directions at once, so the vertical centring has to be
            // added again. A TEXTBOX that is not a line edit reaches the last branch, where Como
            // is called only for the type mismatch it throws.
            if (auto* l = qobject_cast<QLineEdit*>(p_Control))
                l->setAlignment(alineacion | Qt::AlignVCenter);
            else if (tipo == "TEXTBOX")
                Como<QLineEdit>(p_Control);
        });
    if (tipo == "CUSTOM_TEXTBOX")
        paso([&] {
            p_Control->setProperty("booCualquierCaracter", p_booCualquierCaracter);
            p_Control->setProperty("booAlfabeticos", p_booAlfabeticos);
            p_Control->setProperty("booDigitos", p_booDigitos);
            p_Control->setProperty("booEspacios", p_booEspacios);
            p_Control->setProperty("strOtrosCaracteres", Q(p_strOtrosCaracteres));
            p_Control->setProperty("strProhibidos", Q(p_strProhibidos));
        });
}

} // namespace ventanas
