// The typed input box: a borderless line edit whose typing and pasting pass the field's
// filter (clsCajaTexto), highlighted while it has the focus, completed when left. The screen
// manager sets its format members by name, as dynamic properties of the widget.
#pragma once

#include "main/edicion/clsCajaTexto.h"
#include "main/modelo/iPantallas917.h"

#include <QLineEdit>

#include <functional>
#include <string>

namespace principal
{

class ctlTextBox : public QLineEdit, public iControlTexto917
{
  public:
    explicit ctlTextBox(QWidget* p_Padre = nullptr);

    clsCajaTexto& Caja() { return m_Caja; }
    const clsCajaTexto& Caja() const { return m_Caja; }

    // The runtime's members.
    std::string Text() const;
    void Text(const std::string& p_strTexto) override;
    void strCodigo(const std::string& p_strCodigo) override { m_Caja.strCodigo(p_strCodigo); }
    const std::string& strCodigo() const { return m_Caja.strCodigo(); }
    int32_t lngCodigo() const { return m_Caja.lngCodigo(); }
    void lngMaxLength(int32_t p_lng);
    int32_t lngMaxLength() const { return m_lngMaxLength; }
    void Enabled(bool p_boo);
    bool Enabled() const { return isEnabled(); }
    // In the runtime's BGR value.
    void lngBackColor(int32_t p_lngColor);
    int32_t lngBackColor() const { return m_lngBackColor; }
    void booTabStop(bool p_boo) { setFocusPolicy(p_boo ? Qt::StrongFocus : Qt::NoFocus); }
    bool booTabStop() const { return focusPolicy() != Qt::NoFocus; }
    void intAlineacion(int p_int);
    void Enfocar();
    // Pastes the clipboard's text through the same filter as typing.
    void Pegar();
    void SetFocus() override { Enfocar(); }

    // Raised whenever the text changes; after the box's own completion when it loses the focus.
    std::function<void()> Change;
    std::function<void()> LostFocus;

  protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    // The text as the filter lets it in, at the cursor, over the selection.
    QString Filtrado(const QString& p_strTexto) const;
    void Insertar(const QString& p_strTexto);
    void AlEntrar();
    void Colores(int32_t p_lngFondo, int32_t p_lngTexto);

    clsCajaTexto m_Caja;
    int32_t m_lngMaxLength = 0;
    int32_t m_lngBackColor = 0xFFFFFF;
};

} // namespace principal
