// The payment-form notice. The change dialog opened from it is a new one each time; the
// notice stays open, unaccepted, until Accept or Cancel.
#include "dll/entrega/clsAvisoFormaPago.h"

#include "dll/entrega/clsCambiarFP.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace entrega
{

// Tells the user how a declaration will be paid and lets the payment form be changed first.
// Mostrar loads the texts and shows the view, the view's buttons come back through Pulsar, and the
// caller reads booAceptar, booModificado and the bank fields afterwards. The language "C" selects
// the Spanish texts, and another value the Basque ones.
std::string clsAvisoFormaPago::strIdioma() const
{
    return objGesPresentacion ? objGesPresentacion->strIdioma() : std::string("C");
}

// The view is stored before anything else because Dibujar draws through it. Dibujar runs outside
// the first guarded step, so a failure in the texts does not keep the payment form from being
// drawn.
void clsAvisoFormaPago::Cargar(iVistaAvisoFormaPago& p_Vista)
{
    m_Vista = &p_Vista;
    const bool c = strIdioma() == "C";
    plataforma::Atrapar("Form Load", [&] {
        p_Vista.Textos(c ? "Forma de Pago" : "Ordainketa Mota",
                       {{"Cmd(0)", c ? "&Aceptar" : "&Onartu"},
                        {"Cmd(1)", c ? "Cambiar &Forma de Pago" : "&Aldatu Ordainketa Mota"},
                        {"Cmd(2)", c ? "&Cancelar" : "&Ezeztatu"},
                        {"Lbl(0)", c ? "La Declaración será tramitada con la siguiente forma de pago"
                                     : "Aitorpena ordainbide honen bidez bideratuko dute"}});
        p_Vista.HabilitarCambio(!booNoCambiarFP);
    });
    Dibujar();
}

void clsAvisoFormaPago::Mostrar(iVistaAvisoFormaPago& p_Vista)
{
    Cargar(p_Vista);
    p_Vista.Mostrar();
    // The view belongs to the caller and may be gone after this, so the pointer is dropped and
    // later calls to Pulsar do nothing.
    m_Vista = nullptr;
}

// Direct debit shows the trimmed account parts joined by hyphens, such as 1234-5678-90-0123456789,
// and no note. A payment letter shows no account but a note on its consequences. Called again
// after an accepted change.
void clsAvisoFormaPago::Dibujar()
{
    plataforma::Atrapar("MEM_PAN", [&] {
        const bool c = strIdioma() == "C";
        if (booDomiciliacion)
            m_Vista->FormaPago(c ? "Domiciliación" : "Banku Helbideraketa",
                               plataforma::Trim(strEntidad) + "-" + plataforma::Trim(strSucursal) + "-" +
                                   plataforma::Trim(strDC) + "-" + plataforma::Trim(strCuenta),
                               "", true);
        else
            m_Vista->FormaPago(
                c ? "Carta de Pago" : "Ordain gutuna", "",
                c ? "NOTA: Las declaraciones con Carta de Pago, una vez transmitidas, no podrán "
                    "anularse ni solicitar aplazamiento telemático."
                  : "OHARRA: Ordain-gutuna duten aitorpenak, behin bidaliz gero ezin dira ez ezeztatu, "
                    "ez gerorapen telematikoa eskatu.",
                false);
    });
}

void clsAvisoFormaPago::Pulsar(int p_intBoton)
{
    if (!m_Vista)
        return;
    // Cleared on every press, so only Accept leaves it true; opening the change dialog does not
    // count as accepting.
    booAceptar = false;
    plataforma::Atrapar("cmd_Click", [&] {
        if (p_intBoton == 0) {
            booAceptar = true;
            m_Vista->Cerrar();
        } else if (p_intBoton == 1) {
            // The dialog works on copies, so a cancelled or failed change leaves the notice's own
            // data untouched.
            clsCambiarFP cambio;
            cambio.booDomiciliacion = booDomiciliacion;
            cambio.strCuenta = strCuenta;
            cambio.strEntidad = strEntidad;
            cambio.strDC = strDC;
            cambio.strSucursal = strSucursal;
            cambio.strNif = strNif;
            cambio.objGesPresentacion = objGesPresentacion;
            const VistasPresentacion vistas =
                objGesPresentacion ? objGesPresentacion->Vistas() : VistasPresentacion::Qt();
            // Declared after the dialog's logic and so destroyed before it, which keeps the logic
            // alive for as long as its view exists.
            const auto vista = vistas.CambiarFP(cambio);
            cambio.Mostrar(*vista);
            // True only once the data passed the checks and was stored, so the values can be taken
            // over and redrawn. booModificado then stays set, even if the notice itself is
            // cancelled.
            if (cambio.booAceptar) {
                booModificado = true;
                strCuenta = cambio.strCuenta;
                strEntidad = cambio.strEntidad;
                strSucursal = cambio.strSucursal;
                strDC = cambio.strDC;
                booDomiciliacion = cambio.booDomiciliacion;
                Dibujar();
            }
        } else {
            m_Vista->Cerrar();
        }
    });
}

} // namespace entrega
