// How the presentation manager draws its windows: one maker per window, each giving the view
// of a logic object. The Qt windows are the default; tests give views that answer from a script.
#pragma once

#include "dll/entrega/iVistaImpresora.h"
#include "dll/entrega/iVistaKeltonet.h"
#include "dll/entrega/iVistaOrden.h"
#include "dll/entrega/iVistaSeleccion.h"
#include "dll/entrega/iVistasFormaPago.h"

#include <functional>
#include <memory>

namespace entrega
{

class clsSeleccion;
class clsOrden;
class clsOpcionesImpresion;
class clsConexionKeltonet;
class clsCambiarFP;
class clsAvisoFormaPago;
class clsCartaPago;

struct VistasPresentacion {
    std::function<std::unique_ptr<iVistaSeleccion>(clsSeleccion&)> Seleccion;
    std::function<std::unique_ptr<iVistaOrden>(clsOrden&)> Orden;
    std::function<std::unique_ptr<iVistaImpresora>(clsOpcionesImpresion&)> Impresora;
    std::function<std::unique_ptr<iVistaKeltonet>(clsConexionKeltonet&)> Keltonet;
    std::function<std::unique_ptr<iVistaCambiarFP>(clsCambiarFP&)> CambiarFP;
    std::function<std::unique_ptr<iVistaAvisoFormaPago>(clsAvisoFormaPago&)> AvisoFormaPago;
    std::function<std::unique_ptr<iVistaCartaPago>(clsCartaPago&)> CartaPago;

    // The Qt windows.
    static VistasPresentacion Qt();
};

} // namespace entrega
