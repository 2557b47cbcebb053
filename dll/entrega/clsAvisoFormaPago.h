// The payment-form notice's logic (F_AVISOFORMAPAGO): with which payment form a declaration
// will be processed, and the way to the change dialog.
#pragma once

#include "dll/entrega/iVistasFormaPago.h"

#include <string>

namespace entrega
{

class clsGesPresentacion;

class clsAvisoFormaPago
{
  public:
    bool booDomiciliacion = false;
    std::string strEntidad, strSucursal, strDC, strCuenta, strNif;
    bool booNoCambiarFP = false;
    clsGesPresentacion* objGesPresentacion = nullptr; // not owned
    bool booAceptar = false;
    bool booModificado = false;

    std::string strIdioma() const;
    void Cargar(iVistaAvisoFormaPago& p_Vista);
    void Mostrar(iVistaAvisoFormaPago& p_Vista);
    // The buttons: 0 Accept, 1 Change payment form, 2 Cancel.
    void Pulsar(int p_intBoton);

  private:
    void Dibujar();
    iVistaAvisoFormaPago* m_Vista = nullptr;
};

} // namespace entrega
