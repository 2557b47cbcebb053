// Controls are found by their object names; a control array keeps its elements as "name(i)".
// Geometry is recorded at registration and every resize is computed from it, never from the
// control's present geometry, so that rounding does not drift.
#include "main/comun/clsManejadorControles.h"

#include "main/comun/B_Utilidades_Comun.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/EstadoControles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

namespace principal
{

using namespace plataforma;

namespace
{

// These keys name the two record layouts in m_objGestor. A record has to be read and written with
// the key it was created with, because the two layouts have different properties.
constexpr const char* kAdaptable = "OBJ1";
constexpr const char* kConMemoria = "OBJ2";

// A control's name and its index in a control array (-1 outside one).
std::pair<std::string, int32_t> NombreEIndice(const QObject* p_Control)
{
    const std::string nombre = p_Control->objectName().toStdString();
    const size_t abre = nombre.rfind('(');
    // At least one character must stand between the brackets. For "txtDato(3)" the bracket is at 7
    // and the length is 10, so the text taken is the one character "3" and the result is "txtDato"
    // with 3. "txtDato()" has length 9, fails the test and stays a plain name with -1.
    if (abre != std::string::npos && nombre.size() > abre + 2 && nombre.back() == ')') {
        const std::string numero = nombre.substr(abre + 1, nombre.size() - abre - 2);
        // A bracket holding anything but digits belongs to the name, which is then returned whole.
        if (SoloDigitos(numero))
            return {nombre.substr(0, abre), static_cast<int32_t>(std::stol(numero))};
    }
    return {nombre, -1};
}

std::string NombreObjeto(const std::string& p_strNombre, int32_t p_lngIndex)
{
    // The inverse of NombreEIndice: "txtDato" with 3 gives "txtDato(3)" again, and a negative
    // index gives the bare name. Both must change together, or BuscarControl no longer finds what
    // was recorded.
    return p_lngIndex >= 0 ? p_strNombre + "(" + std::to_string(p_lngIndex) + ")" : p_strNombre;
}

// The window's controls in its own order: the named widgets it holds (Qt's inner parts carry
// no name, or a "qt_" one, and are not controls of the window).
std::vector<QWidget*> Controles(QWidget* p_Form)
{
    std::vector<QWidget*> v;
    // The search goes down through all levels, so controls inside frames and tabs are included;
    // the window itself is not.
    for (QWidget* w : p_Form->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (!n.isEmpty() && !n.startsWith("qt_"))
            v.push_back(w);
    }
    return v;
}

QWidget* BuscarControl(QWidget* p_Form, const std::string& p_strNombre, int32_t p_lngIndex)
{
    const QString buscado = QString::fromStdString(NombreObjeto(p_strNombre, p_lngIndex));
    // The first match wins, and case is ignored. Two controls whose names differ only in case
    // would both resolve to the first one in the window's order.
    for (QWidget* w : Controles(p_Form))
        if (w->objectName().compare(buscado, Qt::CaseInsensitive) == 0)
            return w;
    // Lanzar leaves by an exception, so a caller never receives a null pointer. The callers run
    // this search inside Atrapar to turn the exception into a failed step.
    Lanzar(errSubindice, "No existe el control '" + buscado.toStdString() + "' en el formulario.");
}

int32_t Redondear(double v)
{
    return CLng(v);
}

} // namespace

// The layouts of both record types are declared here, before any control can be registered,
// because booNuevoRegistro builds its records from them.
clsManejadorControles::clsManejadorControles() : m_strFicheroConfiguracion(strFicheroIniPrograma())
{
    std::string campo, separador;
    auto propiedad = [&](const char* objeto, const char* nombre, const char* tipo, bool obligatorio,
                         const char* defecto, const char* descripcion) {
        // Both strings are handed over as variables and shared by all the calls, so they are
        // emptied each time to keep one property's content out of the next.
        campo.clear();
        separador.clear();
        m_objGestor.booAgregarPropiedad(objeto, nombre, descripcion, tipo, obligatorio, defecto, campo,
                                        separador);
    };
    m_objGestor.booAgregarObjeto(
        kAdaptable, "Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño.", "");
    propiedad(kAdaptable, "strNombre", "STR", true, "", "Propiedad Name del control");
    // The default -1 is the same mark that NombreEIndice gives to a control outside an array.
    propiedad(kAdaptable, "lngIndex", "LNG", false, "-1", "Propiedad Index del control");
    propiedad(kAdaptable, "lngLeft", "LNG", true, "0", "Propiedad Left del control");
    propiedad(kAdaptable, "lngTop", "LNG", true, "0", "Propiedad Top del control");
    propiedad(kAdaptable, "lngWidth", "LNG", true, "0", "Propiedad Width del control");
    propiedad(kAdaptable, "lngHeight", "LNG", true, "0", "Propiedad Height del control");
    propiedad(kAdaptable, "booControlAncho", "BOO", false, "False",
              "Indica si vamos a controlar la anchura del control");
    propiedad(kAdaptable, "booControlAlto", "BOO", false, "False",
              "Indica si vamos a controlar la altura del control");
    propiedad(kAdaptable, "booControlHorizontal", "BOO", false, "False",
              "Indica si vamos a controlar la posición horizontal del control");
    propiedad(kAdaptable, "booControlVertical", "BOO", false, "False",
              "Indica si vamos a controlar la posición vertical del control");
    // The proportion is a divisor of the window's change in size: 1 follows it in full, 2 takes
    // half of it. It serves the width and the horizontal position alike.
    propiedad(kAdaptable, "lngProporcionAncho", "LNG", false, "1",
              "Indica la proporción del control de anchura.");
    propiedad(kAdaptable, "lngProporcionAlto", "LNG", false, "1",
              "Indica la proporción del control de altura.");
    m_objGestor.booAgregarObjeto(kConMemoria, "Control cuyo valor se guarda/recupera automáticamente", "");
    propiedad(kConMemoria, "strNombre", "STR", true, "", "Propiedad Name del Control");
    // This index has no default, unlike the one of an adaptable control; booNuevoRegistro fills it
    // in for both types.
    propiedad(kConMemoria, "lngIndex", "LNG", true, "", "Propiedad Index del Control");
    propiedad(kConMemoria, "strSECCION", "STR", true, "", "Nombre de la sección donde se guarda.");
    propiedad(kConMemoria, "strVARIABLE", "STR", true, "", "Nombre de la variable donde se guarda.");
    propiedad(kConMemoria, "strVDEFECTO", "STR", true, "", "Valor por defecto para el control.");
}

int32_t clsManejadorControles::lngWidth(const QWidget* p_Control)
{
    return static_cast<int32_t>(PixelesATwips(p_Control->width()));
}

int32_t clsManejadorControles::lngHeight(const QWidget* p_Control)
{
    return static_cast<int32_t>(PixelesATwips(p_Control->height()));
}

bool clsManejadorControles::booMDIChild(const QWidget* p_Form)
{
    // The caller may pass the MDI subwindow itself or the widget placed directly in it. A window
    // without a parent is handled too, since qobject_cast of a null pointer gives null.
    return qobject_cast<const QMdiSubWindow*>(p_Form) != nullptr ||
           qobject_cast<const QMdiSubWindow*>(p_Form->parentWidget()) != nullptr;
}

std::string clsManejadorControles::strValorControl(const QWidget* p_Control)
{
    if (auto* t = qobject_cast<const QLineEdit*>(p_Control))
        return t->text().toStdString();
    // The three states are written as "1", "2" and "0", the numbers that ValorControl turns back
    // into the same states.
    if (auto* c = qobject_cast<const QCheckBox*>(p_Control))
        return c->checkState() == Qt::Checked ? "1" : c->checkState() == Qt::PartiallyChecked ? "2" : "0";
    if (auto* o = qobject_cast<const QRadioButton*>(p_Control))
        return o->isChecked() ? "True" : "False";
    if (auto* cb = qobject_cast<const QComboBox*>(p_Control))
        return cb->currentText().toStdString();
    if (auto* s = qobject_cast<const QSpinBox*>(p_Control))
        return std::to_string(s->value());
    if (auto* p = qobject_cast<const QPlainTextEdit*>(p_Control))
        return p->toPlainText().toStdString();
    if (auto* x = qobject_cast<const QTextEdit*>(p_Control))
        return x->toPlainText().toStdString();
    if (auto* l = qobject_cast<const QLabel*>(p_Control))
        return l->text().toStdString();
    // Classes outside the list, such as a push button or a frame, end here.
    // GuardarControlesConMemoria silences this error and keeps the stored value instead.
    Lanzar(errLlamadaNoValida, "El control '" + p_Control->objectName().toStdString() + "' no tiene valor.");
}

void clsManejadorControles::ValorControl(QWidget* p_Control, const std::string& p_strValor)
{
    const QString texto = QString::fromStdString(p_strValor);
    if (auto* t = qobject_cast<QLineEdit*>(p_Control))
        return t->setText(texto);
    if (auto* c = qobject_cast<QCheckBox*>(p_Control)) {
        // Text that reads as 0 clears the box, so an empty setting leaves it unchecked. Any other
        // number must round to a value from 0 to 2, or the assignment is refused.
        const long v = Val(p_strValor) == 0 ? 0 : CLng(Val(p_strValor));
        if (v < 0 || v > 2)
            Lanzar(errLlamadaNoValida, DescripcionError(errLlamadaNoValida));
        return c->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    // Besides the "True" that strValorControl writes, any number other than 0 selects the button,
    // so "1" and "-1" both work.
    if (auto* o = qobject_cast<QRadioButton*>(p_Control))
        return o->setChecked(IgualesSinCaso(Trim(p_strValor), "True") || Val(p_strValor) != 0);
    if (auto* cb = qobject_cast<QComboBox*>(p_Control)) {
        // An editable combo takes any text, whether or not it is in its list.
        if (cb->isEditable())
            return cb->setEditText(texto);
        // MatchFixedString compares the whole text without regard to case. Text that is not in the
        // list is an error, except empty text, which gives index -1 and leaves nothing selected.
        const int i = cb->findText(texto, Qt::MatchFixedString);
        if (i < 0 && !texto.isEmpty())
            Lanzar(errLlamadaNoValida, "'" + p_strValor + "' no está en la lista.");
        return cb->setCurrentIndex(i);
    }
    // QSpinBox limits the number to its own minimum and maximum, so a stored value outside them
    // ends at the nearer limit.
    if (auto* s = qobject_cast<QSpinBox*>(p_Control))
        return s->setValue(CLng(Val(p_strValor)));
    if (auto* p = qobject_cast<QPlainTextEdit*>(p_Control))
        return p->setPlainText(texto);
    if (auto* x = qobject_cast<QTextEdit*>(p_Control))
        return x->setPlainText(texto);
    if (auto* l = qobject_cast<QLabel*>(p_Control))
        return l->setText(texto);
    Lanzar(errLlamadaNoValida, "El control '" + p_Control->objectName().toStdString() + "' no tiene valor.");
}

bool clsManejadorControles::booInicializado()
{
    // Both sizes start at -1, so they count as set only after one of the two InicializarFormulario
    // methods has accepted the window. This is more than a query: a negative answer also shows a
    // message box.
    if (m_lngAnchoInicial >= 0 && m_lngAltoInicial >= 0)
        return true;
    MsgBox("No ha inicializado todavía el control", vbInformation, "Desarrollo");
    return false;
}

void clsManejadorControles::InicializarFormularioNormal(QWidget* p_Form)
{
    // A refused window leaves the sizes as they were. If they are still -1, later registrations
    // are turned down by booInicializado.
    if (booMDIChild(p_Form)) {
        MsgBox("Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild",
               vbOKOnly);
        return;
    }
    // The size at this moment becomes the reference for every later Resize, so the call belongs
    // where the window still has its design size.
    m_lngAnchoInicial = lngWidth(p_Form);
    m_lngAltoInicial = lngHeight(p_Form);
}

void clsManejadorControles::InicializarFormularioMdiChild(QWidget* p_Form, int32_t p_lngWidth,
                                                          int32_t p_lngHeight)
{
    if (!booMDIChild(p_Form)) {
        MsgBox("Lo formularios Normales (no MDIchild) deben inicilizarse con la función "
               "InicializarFormularioNormal",
               vbOKOnly);
        return;
    }
    // These sizes are stored unconverted and later compared with lngWidth and lngHeight, so the
    // caller must give them in twips.
    m_lngAnchoInicial = p_lngWidth;
    m_lngAltoInicial = p_lngHeight;
}

bool clsManejadorControles::booNuevoRegistro(const char* p_strObjeto, QWidget* p_Control,
                                             Coleccion& p_colRegistro)
{
    // The record must exist with its layout before values can be set in it. On false the caller
    // drops the record and the control is not registered.
    if (!m_objGestor.booCrearObjeto(p_strObjeto, p_colRegistro))
        return false;
    const auto [nombre, indice] = NombreEIndice(p_Control);
    m_objGestor.strValor(p_colRegistro, p_strObjeto, "strNombre", nombre);
    m_objGestor.lngValor(p_colRegistro, p_strObjeto, "lngIndex", indice);
    return true;
}

void clsManejadorControles::AsignarControlAdaptable(QWidget* p_Control, bool p_booControlarAncho,
                                                    bool p_booControlarAlto, bool p_booDesplazarHorizontal,
                                                    bool p_booDesplazarVertical, int32_t p_lngProporcionAncho,
                                                    int32_t p_lngProporcionAlto)
{
    // The window must be initialised first: the geometry recorded below only makes sense together
    // with the window size it belongs to.
    if (!booInicializado())
        return;
    auto r = NuevaColeccion();
    if (!booNuevoRegistro(kAdaptable, p_Control, *r))
        return;
    m_objGestor.lngValor(*r, kAdaptable, "lngHeight", lngHeight(p_Control));
    m_objGestor.lngValor(*r, kAdaptable, "lngWidth", lngWidth(p_Control));
    // The position is relative to the control's parent, as setGeometry expects it in Resize.
    m_objGestor.lngValor(*r, kAdaptable, "lngLeft", static_cast<int32_t>(PixelesATwips(p_Control->x())));
    m_objGestor.lngValor(*r, kAdaptable, "lngTop", static_cast<int32_t>(PixelesATwips(p_Control->y())));
    m_objGestor.booValor(*r, kAdaptable, "booControlAncho", p_booControlarAncho);
    m_objGestor.booValor(*r, kAdaptable, "booControlAlto", p_booControlarAlto);
    m_objGestor.booValor(*r, kAdaptable, "booControlHorizontal", p_booDesplazarHorizontal);
    m_objGestor.booValor(*r, kAdaptable, "booControlVertical", p_booDesplazarVertical);
    m_objGestor.lngValor(*r, kAdaptable, "lngProporcionAncho", p_lngProporcionAncho);
    m_objGestor.lngValor(*r, kAdaptable, "lngProporcionAlto", p_lngProporcionAlto);
    // The record joins the list only when it is complete. There is no check for duplicates: a
    // control registered twice is resized twice, and the later record has the last word on the
    // properties both control.
    m_colControlesAdaptables.push_back(r);
}

void clsManejadorControles::Resize(QWidget* p_Form)
{
    // The empty list is tested first, so a resize event that arrives before anything is registered
    // passes quietly instead of raising the box of booInicializado.
    if (m_colControlesAdaptables.empty() || !booInicializado())
        return;
    // The change is initial minus present size, so growth is negative and subtracting it enlarges.
    // A window going from 6000 to 7500 twips gives -1500; a recorded width of 1200 becomes 2700
    // with proportion 1 and 1950 with proportion 2.
    const double dW = static_cast<double>(m_lngAnchoInicial) - lngWidth(p_Form);
    const double dH = static_cast<double>(m_lngAltoInicial) - lngHeight(p_Form);
    for (const PColeccion& r : m_colControlesAdaptables) {
        auto lng = [&](const char* p) { return m_objGestor.lngValor(*r, kAdaptable, p); };
        auto boo = [&](const char* p) { return m_objGestor.booValor(*r, kAdaptable, p); };
        const std::string nombre = m_objGestor.strValor(*r, kAdaptable, "strNombre");
        const int32_t indice = lng("lngIndex");
        QWidget* control = nullptr;
        // A control that has gone since registration is reported by name and skipped, and the
        // remaining ones are still resized.
        if (!Atrapar("Resize Control", [&] { control = BuscarControl(p_Form, nombre, indice); })) {
            MsgBox("No se pudo recuperar el control '" + nombre + "'" +
                       (indice >= 0 ? " de índice '" + std::to_string(indice) + "'" : std::string()) + ".",
                   vbInformation);
            continue;
        }
        // A proportion of 0 fails the division: the box names the fault and the control keeps
        // what was assigned before it.
        Atrapar("Resize Control", [&] {
            auto nuevo = [&](const char* propiedad, double cambio, int32_t proporcion) {
                if (proporcion == 0)
                    Lanzar(errDivisionCero, DescripcionError(errDivisionCero));
                // The base is the recorded value, while the division is done in double and rounded
                // once at the end.
                return Redondear(lng(propiedad) - cambio / proporcion);
            };
            // The rectangle starts from the present geometry, so sides that are not controlled
            // keep their current place. The steps below share it, and each one builds on the
            // changes before it.
            QRect g = control->geometry();
            auto asignar = [&](int32_t twips, auto poner) {
                // A result of zero or less is not applied. With a width of 1200 and a window 1500
                // twips narrower the result is -300, so the control keeps the width it last had.
                // The same test holds back a position that would reach or cross the parent's edge.
                if (twips > 0) {
                    poner(TwipsAPixeles(twips));
                    control->setGeometry(g);
                }
            };
            // Height and vertical position share one proportion, and width and horizontal position
            // share the other. Each value is assigned as soon as it is computed.
            if (boo("booControlAlto"))
                asignar(nuevo("lngHeight", dH, lng("lngProporcionAlto")), [&](int v) { g.setHeight(v); });
            // moveTop shifts the rectangle and keeps its height, so a height set just before
            // survives. The same holds for moveLeft after setWidth.
            if (boo("booControlVertical"))
                asignar(nuevo("lngTop", dH, lng("lngProporcionAlto")), [&](int v) { g.moveTop(v); });
            if (boo("booControlAncho"))
                asignar(nuevo("lngWidth", dW, lng("lngProporcionAncho")), [&](int v) { g.setWidth(v); });
            if (boo("booControlHorizontal"))
                asignar(nuevo("lngLeft", dW, lng("lngProporcionAncho")), [&](int v) { g.moveLeft(v); });
        });
    }
}

void clsManejadorControles::AsignarControlConMemoria(QWidget* p_Control, std::string p_strSeccion,
                                                     std::string p_strVariable,
                                                     const std::string& p_strVDefecto)
{
    p_strSeccion = Trim(p_strSeccion);
    p_strVariable = Trim(p_strVariable);
    // Remembered controls need an initialised window as well, although no size is stored for them.
    if (!booInicializado())
        return;
    auto r = NuevaColeccion();
    if (!booNuevoRegistro(kConMemoria, p_Control, *r))
        return;
    m_objGestor.strValor(*r, kConMemoria, "strSECCION", p_strSeccion);
    m_objGestor.strValor(*r, kConMemoria, "strVARIABLE", p_strVariable);
    m_objGestor.strValor(*r, kConMemoria, "strVDEFECTO", p_strVDefecto);
    m_colControlesConMemoria.push_back(r);
}

std::string clsManejadorControles::strLeerValor(const Coleccion& p_colRegistro)
{
    // The INI rule of the program's routines, without their box: a value that cannot be read
    // is the default.
    const std::string defecto = m_objGestor.strValor(p_colRegistro, kConMemoria, "strVDEFECTO");
    // A missing key and a failed read both end in the default, trimmed like a stored value. The
    // buffer of 256 leaves room for 255 characters, so a longer text comes back cut.
    return Callar(Trim(defecto), [&] {
        return Trim(GetPrivateProfileString(m_objGestor.strValor(p_colRegistro, kConMemoria, "strSECCION"),
                                            m_objGestor.strValor(p_colRegistro, kConMemoria, "strVARIABLE"),
                                            defecto, 256, m_strFicheroConfiguracion));
    });
}

void clsManejadorControles::CargarControlesConMemoria(QWidget* p_Form)
{
    bool booFallo = false;
    for (const PColeccion& r : m_colControlesConMemoria) {
        const bool ok = Atrapar("Cargar Controles con Memoria", [&] {
            const std::string valor = strLeerValor(*r);
            QWidget* control = BuscarControl(p_Form, m_objGestor.strValor(*r, kConMemoria, "strNombre"),
                                             m_objGestor.lngValor(*r, kConMemoria, "lngIndex"));
            // After the first failure the remaining records are still read and their controls
            // looked up, so further missing controls are reported, but no more values are
            // assigned. Controls filled before the failure keep their loaded values.
            if (!booFallo)
                ValorControl(control, valor);
        });
        booFallo = booFallo || !ok;
    }
}

void clsManejadorControles::GuardarControlesConMemoria(QWidget* p_Form)
{
    for (const PColeccion& r : m_colControlesConMemoria) {
        const bool ok = Atrapar("Guardar Controles con Memoria", [&] {
            // The stored value is read before the control is asked, to have something to fall back
            // on: if the control's value cannot be obtained, the old one is written back instead
            // of an empty text.
            const std::string leido = strLeerValor(*r);
            QWidget* control = BuscarControl(p_Form, m_objGestor.strValor(*r, kConMemoria, "strNombre"),
                                             m_objGestor.lngValor(*r, kConMemoria, "lngIndex"));
            const std::string valor = Callar(leido, [&] { return strValorControl(control); });
            // A write that fails is passed over: the control's value is simply not remembered.
            Callar(false, [&] {
                return WritePrivateProfileString(m_objGestor.strValor(*r, kConMemoria, "strSECCION"),
                                                 m_objGestor.strValor(*r, kConMemoria, "strVARIABLE"), valor,
                                                 m_strFicheroConfiguracion);
            });
        });
        // Saving stops at the first record whose control is not found, and the later ones keep
        // what the file already holds. Loading, in contrast, goes through the whole list.
        if (!ok)
            return;
    }
}

void clsManejadorControles::GuardarEstadoControles(QWidget* p_frmForm)
{
    // Each call replaces the earlier snapshot. It has to come before DeshabilitarControles; taken
    // afterwards it would record every control as disabled, and nothing could be restored from it.
    m_colEstadoControles.clear();
    Atrapar("Guardar Estado Controles", [&] {
        for (QWidget* w : Controles(p_frmForm)) {
            // The name is stored in two parts, which BuscarControl joins again. If the plain
            // isEnabled() were recorded, a child of a disabled frame would count as disabled and
            // stay so after its frame had been restored.
            const auto [nombre, indice] = NombreEIndice(w);
            // The control's own setting, not what a disabled container makes of it.
            m_colEstadoControles.push_back({indice >= 0 ? std::to_string(indice) : std::string(), nombre,
                                            plataforma::booHabilitadoPropio(*w)});
        }
    });
}

void clsManejadorControles::RecuperarEstadoControles(QWidget* p_frmForm)
{
    Atrapar("Recuperar estado controles", [&] {
        // The inner Atrapar confines an error to one control, so one that no longer exists does
        // not keep the others disabled. The snapshot is left in place and can be applied again;
        // controls created after it was taken are not touched.
        for (const EstadoControl& e : m_colEstadoControles)
            Atrapar("Restaurar Control", [&] {
                // An empty index must become -1 explicitly, because converting it as a number
                // would give 0 and search for element "name(0)".
                const int32_t indice = e.strIndex.empty() ? -1 : CLng(Val(e.strIndex));
                BuscarControl(p_frmForm, e.strName, indice)->setEnabled(e.booEnabled);
            });
    });
}

void clsManejadorControles::DeshabilitarControles(QWidget* p_frmForm)
{
    // Each control is disabled by itself, not just through its container. Enabling a frame again
    // therefore does not revive its contents; that takes RecuperarEstadoControles with a snapshot
    // made beforehand. The window itself stays enabled.
    for (QWidget* w : Controles(p_frmForm))
        w->setEnabled(false);
}

} // namespace principal
