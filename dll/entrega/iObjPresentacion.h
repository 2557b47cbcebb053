// The host's presentation object as the selection window calls it: the check of a selection
// and the presentation itself (the main program's presentation run answers both).
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/ErrorVB.h"

#include <string>

namespace entrega
{

class clsGesPresentacion;

class iObjPresentacion
{
  public:
    virtual ~iObjPresentacion() = default;
    // One message text per failed rule goes into p_colErrores.
    virtual bool booValidarSeleccion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                                     plataforma::Coleccion& p_colErrores) = 0;
    // p_booRefresh comes back True once the declarations are being marked presented.
    virtual bool booRealizarPresentacion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                                         bool& p_booRefresh, clsGesPresentacion& p_Presentacion) = 0;
    // The payment-form change of a host that offers it; a host without it fails the call.
    virtual bool booModificarFormaPago(clsGesPresentacion&, plataforma::Coleccion&)
    {
        throw plataforma::ErrorVB(plataforma::errLlamadaNoValida,
                                  "El objeto no admite esta propiedad o método");
    }
};

} // namespace entrega
