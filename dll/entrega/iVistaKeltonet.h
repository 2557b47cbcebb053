// The online-service prompt window as its logic sees it.
#pragma once

#include <string>

namespace entrega
{

class iVistaKeltonet
{
  public:
    virtual ~iVistaKeltonet() = default;
    virtual void Textos(const std::string& p_strPregunta, const std::string& p_strAviso,
                        const std::string& p_strCheck, const std::string& p_strSi, const std::string& p_strNo,
                        bool p_booMostrarCheck) = 0;
    // Shown above every other window; returns once it has closed (its logic's buttons close it).
    virtual void Mostrar() = 0;
    virtual void Ocultar() = 0;
    virtual void Cerrar() = 0;
    virtual bool booCheck() const = 0;
};

} // namespace entrega
