// Saving, locking and restoring the enabled state of a window's controls.
#include "plataforma/gui/EstadoControles.h"

namespace plataforma
{

bool booHabilitadoPropio(const QWidget& p_Control)
{
    // setEnabled(false) on the control itself sets this; a disabled parent only sets WA_Disabled.
    return !p_Control.testAttribute(Qt::WA_ForceDisabled);
}

void EstadoControles::GuardarYDeshabilitar(QWidget& p_Ventana, bool p_booDeshabilitar)
{
    m_Estados.clear();
    for (QWidget* w : p_Ventana.findChildren<QWidget*>())
        m_Estados.emplace_back(w, booHabilitadoPropio(*w));
    if (p_booDeshabilitar)
        for (auto& [w, habilitado] : m_Estados)
            w->setEnabled(false);
}

void EstadoControles::Restaurar()
{
    for (auto& [w, habilitado] : m_Estados)
        if (w)
            w->setEnabled(habilitado);
    m_Estados.clear();
}

} // namespace plataforma
