// The payment-form change dialog's logic (F_CAMBIARFP): direct debit with a bank account that
// must pass the account check, or a payment letter; an accepted choice goes to the host's
// bank-data store, and only a stored one closes the dialog.
#pragma once

#include "dll/entrega/iVistasFormaPago.h"

#include <string>

namespace entrega
{

class clsGesPresentacion;

class clsCambiarFP
{
  public:
    bool booDomiciliacion = false;
    std::string strEntidad, strSucursal, strDC, strCuenta, strNif;
    clsGesPresentacion* objGesPresentacion = nullptr; // not owned
    bool BooDeshabilitado = false;
    bool booAceptar = false;

    // The manager's language, or "C" without a manager.
    std::string strIdioma() const;
    void Cargar(iVistaCambiarFP& p_Vista);
    void Mostrar(iVistaCambiarFP& p_Vista);
    // What the dialog's controls do.
    void ElegirOpcion(bool p_booDomiciliacion);
    void Aceptar();
    void Cancelar();

  private:
    iVistaCambiarFP* m_Vista = nullptr;
};

} // namespace entrega
