// A window's controls locked while a long task runs and given back exactly as they were. Qt's
// isEnabled() answers false for every child of a disabled parent, so the state kept is each
// control's own setting, which a disabled frame around it does not change.
#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace plataforma
{

// Whether the control was enabled by itself, whatever a disabled parent makes of it now.
bool booHabilitadoPropio(const QWidget& p_Control);

class EstadoControles
{
  public:
    // Keeps the own state of every control inside `p_Ventana` (not the window itself) and,
    // when asked, disables them all.
    void GuardarYDeshabilitar(QWidget& p_Ventana, bool p_booDeshabilitar = true);
    // Each control still alive gets its kept state back; controls made since are left alone.
    void Restaurar();

  private:
    std::vector<std::pair<QPointer<QWidget>, bool>> m_Estados;
};

} // namespace plataforma
