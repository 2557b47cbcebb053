// The Qt windows of the presentation manager.
#include "dll/gestor_presentaciones/VistasPresentacion.h"

#include "dll/gestor_presentaciones/F_AVISOFORMAPAGO.h"
#include "dll/gestor_presentaciones/F_CAMBIARFP.h"
#include "dll/gestor_presentaciones/F_CARTAPAGO.h"
#include "dll/gestor_presentaciones/F_IMPRESORA.h"
#include "dll/gestor_presentaciones/F_KELTONET.h"
#include "dll/gestor_presentaciones/F_ORDEN.h"
#include "dll/gestor_presentaciones/F_SELECCION.h"

namespace entrega
{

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
