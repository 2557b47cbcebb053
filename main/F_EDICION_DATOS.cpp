// The steps that the person, operation and rectification windows take alike.
#include "main/F_EDICION_DATOS.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;

// Tracks changes in the boxes and carries out the rebuild, accept and cancel steps through the
// virtual methods of each window. A change sets both flags; leaving a box completes it and, if a
// change is pending, reads the screen into a new data set and shows that. Datos is not touched by
// the rebuild, so a window can still compare with what was loaded.
void F_EDICION_DATOS::ConectarCajas(int p_intUltima)
{
    for (int i = 0; i <= p_intUltima; ++i)
        if (ctlTextBox* c = txt(i)) {
            c->Change = [this, i] {
                m_booCambioPendiente = true;
                m_booCambios = true;
                CajaCambiada(i);
            };
            c->LostFocus = [this, i] {
                // Every step passes over its errors and goes on.
                plataforma::Callar(false, [&] {
                    CompletarCaja(i);
                    return true;
                });
                plataforma::Callar(false, [&] {
                    if (m_booCambioPendiente)
                        Reconstruir();
                    return true;
                });
            };
        }
}

void F_EDICION_DATOS::Reconstruir()
{
    Coleccion s;
    plataforma::Atrapar("PAN->MEM", [&] { PasarPantallaMemoria(s); });
    PasarMemoriaPantalla(s);
}

void F_EDICION_DATOS::Aceptar()
{
    Pendientes();
    bool fallo = false;
    // Shared ownership, because a saved set lives on in DatosGrabados after this method ends.
    auto s = plataforma::NuevaColeccion();
    plataforma::Atrapar("Acción", [&] { PasarPantallaMemoria(*s); });
    // A rejected check and a trapped error both come out as false, and either one keeps the window
    // open. When the check names a field, the focus goes there.
    if (!plataforma::Atrapar("Acción", [&] {
            std::string objeto, propiedad;
            if (booValidar(*s, objeto, propiedad))
                return true;
            if (!plataforma::Trim(propiedad).empty())
                Enfocar(plataforma::Trim(objeto), plataforma::Trim(propiedad));
            return false;
        }))
        fallo = true;
    if (!fallo && !plataforma::Atrapar("Acción", [&] { return booGuardar(*s); }))
        fallo = true;
    // A failed attempt also clears the result, so DatosGrabados is set only by a save that
    // succeeded.
    DatosGrabados.reset();
    if (!fallo) {
        DatosGrabados = s;
        accept();
    }
}

void F_EDICION_DATOS::Cancelar()
{
    // Aceptar is handed over so that saving from the question takes the same path of validation as
    // the button.
    CancelarConPregunta(m_booCambios, windowTitle().toStdString(), [this] { Aceptar(); });
}

} // namespace principal
