// How the presentation manager draws its windows: one maker per window, each giving the view
// of a logic object. The Qt windows are the default; tests give views that answer from a script.
#pragma once

#include "dll/gestor_presentaciones/iVistaImpresora.h"
#include "dll/gestor_presentaciones/iVistaKeltonet.h"
#include "dll/gestor_presentaciones/iVistaOrden.h"
#include "dll/gestor_presentaciones/iVistaSeleccion.h"

#include <functional>
#include <memory>

namespace entrega
{

class clsSeleccion;
class clsOrden;
class clsOpcionesImpresion;
class clsConexionKeltonet;

struct VistasPresentacion {
    std::function<std::unique_ptr<iVistaSeleccion>(clsSeleccion&)> Seleccion;
    std::function<std::unique_ptr<iVistaOrden>(clsOrden&)> Orden;
    std::function<std::unique_ptr<iVistaImpresora>(clsOpcionesImpresion&)> Impresora;
    std::function<std::unique_ptr<iVistaKeltonet>(clsConexionKeltonet&)> Keltonet;

    // The Qt windows.
    static VistasPresentacion Qt();
};

} // namespace entrega
