// The edit windows' passing of texts and events to their logic.
#include "main/edicion/F_EDICION_DATOS.h"

namespace principal
{

// Routes an edit window's box events and its two closing actions to a logic object that the
// factory builds around this window; Datos and DatosGrabados are bound to that object's own sets,
// so m_Logica must stay declared before them.
F_EDICION_DATOS::F_EDICION_DATOS(QWidget* p_Padre, const std::string& p_strNombre, int p_intAncho,
                                   int p_intAlto, const Fabrica& p_Fabrica)
    : F_EDICION(p_Padre, p_strNombre, p_intAncho, p_intAlto), m_Logica(p_Fabrica(*this)),
      Datos(m_Logica->Datos), DatosGrabados(m_Logica->DatosGrabados)
{
}

void F_EDICION_DATOS::ConectarCajas(int p_intUltima, bool p_booPendientes)
{
    for (int i = 0; i <= p_intUltima; ++i)
        if (ctlTextBox* c = txt(i)) {
            c->Change = [this, i] { m_Logica->CajaCambiada(i); };
            c->LostFocus = [this, i, p_booPendientes] {
                if (p_booPendientes)
                    Pendientes();
                m_Logica->CajaDejada(i);
            };
        }
}

void F_EDICION_DATOS::Aceptar()
{
    // Pending events run first, so booAceptar judges the boxes after them; a false answer leaves
    // the window open.
    Pendientes();
    if (m_Logica->booAceptar())
        accept();
}

void F_EDICION_DATOS::Cancelar()
{
    CancelarConPregunta(m_Logica->booCambios(), windowTitle().toStdString(), [this] { Aceptar(); });
}

} // namespace principal
