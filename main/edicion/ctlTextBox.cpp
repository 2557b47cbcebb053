// The typed input box over QLineEdit. Typed characters pass clsCajaTexto one by one; a paste,
// from the keyboard or the context menu, and text from an input method pass the same filter as
// if each character were typed. The format members arrive as dynamic properties set by the
// screen manager.
#include "main/edicion/ctlTextBox.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDynamicPropertyChangeEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

namespace principal
{

namespace
{

QColor ColorBGR(int32_t c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

long Caracteres(const QString& s)
{
    return plataforma::utf8::Caracteres(s.toStdString());
}

} // namespace

ctlTextBox::ctlTextBox(QWidget* p_Padre) : QLineEdit(p_Padre)
{
    setFrame(false);
    setAcceptDrops(false);
    setFocusPolicy(Qt::StrongFocus);
    setMaxLength(32767);
    // Present from the start, so that the screen manager finds a back colour to set.
    setProperty("lngBackColor", m_lngBackColor);
    Colores(0xFFFFFF, 0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (Change)
            plataforma::Callar(false, [&] {
                Change();
                return true;
            });
    });
}

std::string ctlTextBox::Text() const
{
    return plataforma::Trim(QLineEdit::text().toStdString());
}

void ctlTextBox::Text(const std::string& p_strTexto)
{
    setText(QString::fromStdString(plataforma::Trim(p_strTexto)));
}

void ctlTextBox::lngMaxLength(int32_t p_lng)
{
    m_lngMaxLength = p_lng < 0 ? 0 : p_lng;
    setMaxLength(m_lngMaxLength > 0 ? m_lngMaxLength : 32767);
}

void ctlTextBox::Enabled(bool p_boo)
{
    setEnabled(p_boo);
    lngBackColor(0xFFFFFF);
}

void ctlTextBox::lngBackColor(int32_t p_lngColor)
{
    m_lngBackColor = p_lngColor;
    if (property("lngBackColor").toInt() != p_lngColor)
        setProperty("lngBackColor", p_lngColor);
    if (!hasFocus())
        Colores(p_lngColor, 0);
}

void ctlTextBox::intAlineacion(int p_int)
{
    const Qt::Alignment a = p_int == 1 ? Qt::AlignRight : (p_int == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    setAlignment(a | Qt::AlignVCenter);
}

void ctlTextBox::Colores(int32_t p_lngFondo, int32_t p_lngTexto)
{
    QPalette p = palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(grupo, QPalette::Base, ColorBGR(p_lngFondo));
        p.setColor(grupo, QPalette::Text, ColorBGR(p_lngTexto));
    }
    setPalette(p);
    setAutoFillBackground(true);
}

bool ctlTextBox::event(QEvent* e)
{
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray nombre = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        const QVariant v = property(nombre.constData());
        const std::string texto = v.toString().toStdString();
        // Each member ignores its own errors.
        plataforma::Callar(false, [&] {
            if (nombre == "lngMaxLength")
                lngMaxLength(v.toInt());
            else if (nombre == "strFormato")
                m_Caja.strFormato(texto);
            else if (nombre == "booSigno")
                m_Caja.booSigno(v.toBool());
            else if (nombre == "booMayusculas")
                m_Caja.booMayusculas(v.toBool());
            else if (nombre == "lngDecimales")
                m_Caja.lngDecimales = v.toInt();
            else if (nombre == "lngNumeroMaximoDigitos")
                m_Caja.lngNumeroMaximoDigitos = v.toInt();
            else if (nombre == "strToolTipText")
                setToolTip(v.toString());
            else if (nombre == "intAlineacion")
                intAlineacion(v.toInt());
            else if (nombre == "booCualquierCaracter")
                m_Caja.booCualquierCaracter = v.toBool();
            else if (nombre == "booAlfabeticos")
                m_Caja.booAlfabeticos = v.toBool();
            else if (nombre == "booDigitos")
                m_Caja.booDigitos = v.toBool();
            else if (nombre == "booEspacios")
                m_Caja.booEspacios = v.toBool();
            else if (nombre == "strOtrosCaracteres")
                m_Caja.strOtrosCaracteres = texto;
            else if (nombre == "strProhibidos")
                m_Caja.strProhibidos = texto;
            else if (nombre == "lngBackColor" && v.toInt() != m_lngBackColor)
                lngBackColor(v.toInt());
            return true;
        });
    }
    return QLineEdit::event(e);
}

void ctlTextBox::AlEntrar()
{
    m_Caja.strValorGotFocus = QLineEdit::text().toStdString();
    selectAll();
    Colores(0xFF0000, 0xFFFFFF); // blue and white, in BGR
}

void ctlTextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    AlEntrar();
}

void ctlTextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    plataforma::Callar(false, [&] {
        setCursorPosition(0);
        deselect();
        Colores(0xFFFFFF, 0);
        const std::string actual = QLineEdit::text().toStdString();
        const std::string completo = m_Caja.strCompletar(actual);
        if (completo != actual)
            setText(QString::fromStdString(completo));
        return true;
    });
    if (LostFocus)
        plataforma::Callar(false, [&] {
            LostFocus();
            return true;
        });
}

void ctlTextBox::Enfocar()
{
    setFocus();
    AlEntrar();
    QApplication::processEvents();
}

void ctlTextBox::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste)) {
        Pegar();
        return;
    }
    // The line edit's own editing keys (select all, copy, cut, undo) work as in any box: a
    // selection made by them is then typed over like the one the focus makes.
    for (auto tecla : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo,
                       QKeySequence::Redo})
        if (e->matches(tecla)) {
            QLineEdit::keyPressEvent(e);
            return;
        }
    const QString t = e->text();
    if (t.isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Tab) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Enter reaches the window, which moves on as Tab does; Esc reaches it too, which cancels.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    // Another control combination types nothing (its text may be the letter itself).
    if ((e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !(e->modifiers() & Qt::AltModifier))
        return;
    const std::string s = t.toStdString();
    std::size_t i = 0;
    char32_t c = plataforma::utf8::Leer(s, i);
    if (c < 32) { // a control key: the line edit's own
        if (c != 8 && c != 9)
            return;
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (i < s.size()) { // several characters at once (a dead-key sequence): each one filtered
        Insertar(t);
        return;
    }
    if (!m_Caja.booAceptarCaracter(c, Caracteres(QLineEdit::text()), hasSelectedText(), m_lngMaxLength))
        return;
    std::string r;
    plataforma::utf8::Escribir(c, r);
    insert(QString::fromStdString(r));
}

void ctlTextBox::Pegar()
{
    Insertar(QApplication::clipboard()->text());
}

QString ctlTextBox::Filtrado(const QString& p_strTexto) const
{
    const long resto = Caracteres(QLineEdit::text()) - Caracteres(selectedText());
    return QString::fromStdString(m_Caja.strFiltrar(p_strTexto.toStdString(), resto, m_lngMaxLength));
}

void ctlTextBox::Insertar(const QString& p_strTexto)
{
    insert(Filtrado(p_strTexto));
}

void ctlTextBox::inputMethodEvent(QInputMethodEvent* e)
{
    // Text composed by an input method (accents from dead keys on many desktops) is typing too.
    if (e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent filtrado(e->preeditString(), e->attributes());
    filtrado.setCommitString(Filtrado(e->commitString()), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&filtrado);
}

void ctlTextBox::contextMenuEvent(QContextMenuEvent* e)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* a : menu->actions())
        if (a->objectName() == "edit-paste") {
            disconnect(a, nullptr, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { Pegar(); });
        }
    menu->exec(e->globalPos());
}

} // namespace principal
