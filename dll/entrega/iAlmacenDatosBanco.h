// The host's bank-data store that the payment-form change dialog hands an accepted account to.
#pragma once

#include <string>

namespace entrega
{

class iAlmacenDatosBanco
{
  public:
    virtual ~iAlmacenDatosBanco() = default;
    virtual void strNif(const std::string& p_str) = 0;
    virtual void strCuenta(const std::string& p_str) = 0;
    virtual void strDC(const std::string& p_str) = 0;
    virtual void strEntidad(const std::string& p_str) = 0;
    virtual void strSucursal(const std::string& p_str) = 0;
    virtual void strIdioma(const std::string& p_str) = 0;
    // Stores the data; True on success.
    virtual bool boomem_bas() = 0;
};

} // namespace entrega
