// The print options window. Typed letters become capitals and Enter moves to the next box, as
// designed; leaving a box hands the values to the logic, which shows them normalised.
#include "dll/entrega/F_IMPRESORA.h"

#include "dll/entrega/clsOpcionesImpresion.h"
#include "dll/entrega/internal/Colocar.h"

#include <QKeyEvent>

namespace entrega
{

// Collects the options for printing or for an Internet file in one window. The constructor builds
// the controls for both uses, Modo picks which are visible, Impresoras fills the printer list, and
// Escribir and Leer move the values between the controls and the logic. Ticks and buttons call the
// logic directly, while the boxes pass through eventFilter, which reports when one loses the
// focus. Fill the printers before Escribir, because it can select only an entry that is already
// listed.
F_IMPRESORA::F_IMPRESORA(clsOpcionesImpresion& p_Logica, QWidget* p_Padre)
    : QDialog(p_Padre), m_Logica(p_Logica)
{
    setObjectName("F_IMPRESORA");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_intAltoBase = plataforma::TwipsAPixeles(2025);
    setFixedSize(plataforma::TwipsAPixeles(4650), m_intAltoBase);

    auto etiqueta = [](const char* nombre, QWidget* padre, int x, int y, int w, int h) {
        auto* l = new QLabel(padre);
        l->setObjectName(nombre);
        Colocar(l, x, y, w, h);
        return l;
    };
    // The filter installed here is what gives a box its capitals, its Enter key and its report on
    // leaving; a box made without this helper would have none of them.
    auto caja = [this](const char* nombre, QWidget* padre, int largo, int x, int y, int w, int h) {
        auto* t = new QLineEdit(padre);
        t->setObjectName(nombre);
        t->setMaxLength(largo);
        t->installEventFilter(this);
        Colocar(t, x, y, w, h);
        return t;
    };
    m_fraOpciones = new QGroupBox(this);
    m_fraOpciones->setObjectName("fraOpciones");
    Colocar(m_fraOpciones, 45, 0, 4545, 1485);
    etiqueta("lblFecha", m_fraOpciones, 120, 150, 1215, 240);
    m_txtFecha = caja("txtFecha", m_fraOpciones, 10, 120, 390, 1215, 315);
    etiqueta("lblLocalidad", m_fraOpciones, 1455, 150, 2955, 240);
    m_txtLocalidad = caja("txtLocalidad", m_fraOpciones, 20, 1455, 390, 2955, 315);
    etiqueta("lblInteresado", m_fraOpciones, 120, 780, 2600, 300);
    m_txtInteresado = caja("txtInteresado", m_fraOpciones, 2, 2800, 780, 500, 300);
    m_lblAdministracion = etiqueta("lblAdministracion", m_fraOpciones, 120, 1110, 2600, 300);
    m_txtAdministracion = caja("txtAdministracion", m_fraOpciones, 2, 2800, 1110, 500, 300);
    for (QLineEdit* t : {m_txtInteresado, m_txtAdministracion})
        t->setAlignment(Qt::AlignHCenter);

    m_fraInternet = new QGroupBox(this);
    m_fraInternet->setObjectName("fraInternet");
    // Takes the same rectangle as fraOpciones; Modo shows one and hides the other.
    Colocar(m_fraInternet, 45, 0, 4545, 1485);
    etiqueta("lblFichero", m_fraInternet, 120, 150, 4305, 240);
    // The limit is the default Qt gives a line edit, so a long path is not cut as in the short
    // boxes.
    m_txtFichero = caja("txtFichero", m_fraInternet, 32767, 120, 390, 4305, 315);
    m_txtFichero->setReadOnly(true);
    m_txtFichero->setStyleSheet("background-color: #ffffc0;");
    auto* hoja = etiqueta("lblHoja", m_fraInternet, 120, 800, 4305, 600);
    hoja->setWordWrap(true);

    auto* lblImpresora = etiqueta("lblImpresora", this, 45, 1440, 1000, 240);
    lblImpresora->hide();
    m_cboImpresoras = new QComboBox(this);
    m_cboImpresoras->setObjectName("cboImpresoras");
    Colocar(m_cboImpresoras, 45, 1560, 2100, 330);
    m_cmdAceptar = new QPushButton(this);
    m_cmdAceptar->setObjectName("cmdAceptar");
    m_cmdAceptar->setDefault(true);
    Colocar(m_cmdAceptar, 2250, 1545, 1110, 375);
    m_cmdCancelar = new QPushButton(this);
    m_cmdCancelar->setObjectName("cmdCancelar");
    Colocar(m_cmdCancelar, 3480, 1545, 1110, 375);
    connect(m_cmdAceptar, &QPushButton::clicked, this, [this] { m_Logica.Aceptar(); });
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { m_Logica.Cancelar(); });

    m_fraDeuda = new QGroupBox(this);
    m_fraComple = new QGroupBox(this);
    for (QGroupBox* f : {m_fraDeuda, m_fraComple}) {
        Colocar(f, 45, 2025, 4545, 390);
        f->hide();
    }
    auto casilla = [this](const char* nombre, QWidget* padre, int x, int indice) {
        auto* c = new QCheckBox(padre);
        c->setObjectName(nombre);
        Colocar(c, x, 60, 2200, 270);
        // The index tells MarcarCasilla which box changed: 0 and 1 in the debt frame, 2 and 3 in
        // the other. The numbers must stay in step with the logic.
        connect(c, &QCheckBox::toggled, this, [this, indice](bool b) { m_Logica.MarcarCasilla(indice, b); });
        return c;
    };
    m_chkAplazamiento = casilla("chkAplazamiento", m_fraDeuda, 120, 0);
    m_chkDeuda = casilla("chkDeuda", m_fraDeuda, 2300, 1);
    m_chkComplementaria = casilla("chkComplementaria", m_fraComple, 120, 2);
    m_chkSustitutiva = casilla("chkSustitutiva", m_fraComple, 2300, 3);
}

void F_IMPRESORA::Textos(const std::string& p_strCaption, const std::map<std::string, std::string>& p_Textos)
{
    PonerTextos(this, p_strCaption, p_Textos);
}

void F_IMPRESORA::Modo(bool p_booImpresion, bool p_booAdministracion, bool p_booDeudaAplaza,
                       bool p_booCompleSustit)
{
    m_fraOpciones->setVisible(p_booImpresion);
    m_fraInternet->setVisible(!p_booImpresion);
    // Starts from the designed height and not from the current one, so repeated calls do not add
    // up. One extra frame gives 2025 + 440 twips.
    int alto = m_intAltoBase;
    for (auto [marco, mostrar] :
         {std::pair{m_fraComple, p_booCompleSustit}, std::pair{m_fraDeuda, p_booDeudaAplaza}}) {
        // The extra frames belong to printing only; in Internet mode they stay hidden whatever the
        // flags say.
        marco->setVisible(p_booImpresion && mostrar);
        if (p_booImpresion && mostrar)
            alto += plataforma::TwipsAPixeles(390 + 50);
    }
    setFixedSize(width(), alto);
    m_lblAdministracion->setVisible(p_booAdministracion);
    m_txtAdministracion->setVisible(p_booAdministracion);
}

void F_IMPRESORA::Impresoras(const std::vector<Dispositivo>& p_Dispositivos)
{
    m_cboImpresoras->clear();
    for (const Dispositivo& d : p_Dispositivos) {
        const QString dispositivo = QString::fromStdString(d.strDispositivo);
        // The entry shows the text but carries the device as its data. Escribir searches by that
        // data and Leer returns it, so the visible text can change freely.
        m_cboImpresoras->addItem(QString::fromStdString(d.strTexto), dispositivo);
        // A PDF file's path shows when the pointer rests on its entry.
        m_cboImpresoras->setItemData(m_cboImpresoras->count() - 1, dispositivo, Qt::ToolTipRole);
    }
}

void F_IMPRESORA::HabilitarAceptar(bool p_booHabilitado)
{
    m_cmdAceptar->setEnabled(p_booHabilitado);
}

void F_IMPRESORA::Escribir(const Controles& v)
{
    const QSignalBlocker bloqueo(this);
    m_txtLocalidad->setText(QString::fromStdString(v.strLocalidad));
    m_txtFecha->setText(QString::fromStdString(v.strFecha));
    m_txtInteresado->setText(QString::fromStdString(v.strInteresado));
    m_txtAdministracion->setText(QString::fromStdString(v.strAdministracion));
    m_txtFichero->setText(QString::fromStdString(v.strFichero));
    // A device that is not listed gives -1, and the current choice is left as it was.
    const int i = m_cboImpresoras->findData(QString::fromStdString(v.strImpresora));
    if (i >= 0)
        m_cboImpresoras->setCurrentIndex(i);
    for (auto [casilla, valor] : {std::pair{m_chkAplazamiento, v.booAplazamiento},
                                  {m_chkDeuda, v.booDeuda},
                                  {m_chkComplementaria, v.booComplementaria},
                                  {m_chkSustitutiva, v.booSustitutiva}}) {
        // setChecked raises toggled, which would call MarcarCasilla as if the user had clicked
        // while the logic is still writing its values.
        const QSignalBlocker b(casilla);
        casilla->setChecked(valor);
    }
}

iVistaImpresora::Controles F_IMPRESORA::Leer() const
{
    Controles v;
    v.strLocalidad = m_txtLocalidad->text().toStdString();
    v.strFecha = m_txtFecha->text().toStdString();
    v.strInteresado = m_txtInteresado->text().toStdString();
    v.strAdministracion = m_txtAdministracion->text().toStdString();
    v.strFichero = m_txtFichero->text().toStdString();
    // With no printers listed there is no current data, and the result is an empty string.
    v.strImpresora = m_cboImpresoras->currentData().toString().toStdString();
    v.booAplazamiento = m_chkAplazamiento->isChecked();
    v.booDeuda = m_chkDeuda->isChecked();
    v.booComplementaria = m_chkComplementaria->isChecked();
    v.booSustitutiva = m_chkSustitutiva->isChecked();
    return v;
}

QLineEdit* F_IMPRESORA::Caja_(Caja p_Caja) const
{
    switch (p_Caja) {
    case Caja::Localidad:
        return m_txtLocalidad;
    case Caja::Fecha:
        return m_txtFecha;
    case Caja::Interesado:
        return m_txtInteresado;
    case Caja::Administracion:
        return m_txtAdministracion;
    // Leaves the switch to share the final return, which also answers for a value outside the
    // enumeration.
    case Caja::Fichero:
        break;
    }
    return m_txtFichero;
}

void F_IMPRESORA::Foco(Caja p_Caja)
{
    // Moving the focus can set off eventFilter twice: the box left behind reports PerderFoco and
    // the new one has its text selected. The logic must be ready for that call.
    Caja_(p_Caja)->setFocus();
}

void F_IMPRESORA::Mostrar()
{
    exec();
}

void F_IMPRESORA::Cerrar()
{
    // The logic has to set booAceptarPulsado before it calls this, since the result of exec comes
    // from it.
    done(m_Logica.booAceptarPulsado ? QDialog::Accepted : QDialog::Rejected);
}

bool F_IMPRESORA::eventFilter(QObject* o, QEvent* e)
{
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (caja && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Taking the key here keeps it from the dialog, where it would press the default Accept
        // button. The move to the next control takes the focus away, so the values reach the logic
        // as with Tab.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        const QString texto = k->text();
        // Only a text that changes in capitals is handled here: "a" is inserted as "A" and the
        // event is stopped, or the small letter would follow it. Digits, Backspace and control
        // combinations equal their own capitals and go on to the box.
        if (!caja->isReadOnly() && !texto.isEmpty() && texto != texto.toUpper()) {
            caja->insert(texto.toUpper());
            return true;
        }
    } else if (caja && e->type() == QEvent::FocusIn) {
        caja->selectAll();
    } else if (caja && caja != m_txtFichero && e->type() == QEvent::FocusOut) {
        m_Logica.PerderFoco();
    }
    // Focus events are only observed: they go on to the box, which needs them for its cursor.
    return QDialog::eventFilter(o, e);
}

} // namespace entrega
