// The Qt windows of the presentation manager.
#include "dll/entrega/VistasPresentacion.h"

#include "dll/entrega/F_AVISOFORMAPAGO.h"
#include "dll/entrega/F_CAMBIARFP.h"
#include "dll/entrega/F_CARTAPAGO.h"
#include "dll/entrega/F_IMPRESORA.h"
#include "dll/entrega/F_KELTONET.h"
#include "dll/entrega/F_ORDEN.h"
#include "dll/entrega/F_SELECCION.h"

namespace entrega
{

// Fills the table of window makers with lambdas that build the Qt window for a given logic object.
// Each call makes a new window and hands its ownership to the caller, while the logic object is
// passed by reference. F_SELECCION keeps that reference, so its logic object has to outlive the
// window.
VistasPresentacion VistasPresentacion::Qt()
{
    VistasPresentacion v;
    v.Seleccion = [](clsSeleccion& l) { return std::make_unique<F_SELECCION>(l); };
    v.Orden = [](clsOrden& l) { return std::make_unique<F_ORDEN>(l); };
    v.Impresora = [](clsOpcionesImpresion& l) { return std::make_unique<F_IMPRESORA>(l); };
    v.Keltonet = [](clsConexionKeltonet& l) { return std::make_unique<F_KELTONET>(l); };
    v.CambiarFP = [](clsCambiarFP& l) { return std::make_unique<F_CAMBIARFP>(l); };
    v.AvisoFormaPago = [](clsAvisoFormaPago& l) { return std::make_unique<F_AVISOFORMAPAGO>(l); };
    v.CartaPago = [](clsCartaPago& l) { return std::make_unique<F_CARTAPAGO>(l); };
    return v;
}

} // namespace entrega
