// The payment-form windows as their logic sees them: the change dialog, the notice and the
// payment-letter warning. Each takes its texts by control name and is shown modally.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace entrega
{

class iVistaCambiarFP
{
  public:
    virtual ~iVistaCambiarFP() = default;
    virtual void Textos(const std::string& p_strCaption,
                        const std::map<std::string, std::string>& p_Textos) = 0;
    // True: direct debit chosen; False: payment letter.
    virtual void Opcion(bool p_booDomiciliacion) = 0;
    virtual bool booOpcionDomiciliacion() const = 0;
    // Entity, branch, check digits and account.
    virtual void Cajas(const std::array<std::string, 4>& p_Valores) = 0;
    virtual std::array<std::string, 4> Cajas() const = 0;
    virtual void HabilitarCajas(bool p_booHabilitadas) = 0;
    // The frame with the options and boxes, and Accept.
    virtual void HabilitarEdicion(bool p_booHabilitada) = 0;
    virtual void Mostrar() = 0;
    virtual void Cerrar() = 0;
};

class iVistaAvisoFormaPago
{
  public:
    virtual ~iVistaAvisoFormaPago() = default;
    virtual void Textos(const std::string& p_strCaption,
                        const std::map<std::string, std::string>& p_Textos) = 0;
    virtual void HabilitarCambio(bool p_booHabilitado) = 0;
    // The payment form's name, and either the account line or the payment-letter note.
    virtual void FormaPago(const std::string& p_strNombre, const std::string& p_strCuenta,
                           const std::string& p_strNota, bool p_booDomiciliacion) = 0;
    virtual void Mostrar() = 0;
    virtual void Cerrar() = 0;
};

class iVistaCartaPago
{
  public:
    virtual ~iVistaCartaPago() = default;
    virtual void Textos(const std::string& p_strCaption,
                        const std::map<std::string, std::string>& p_Textos) = 0;
    virtual void OcultarSiATodo(bool p_booOcultar) = 0;
    // The identifying lines: description and value.
    virtual void Lineas(const std::vector<std::pair<std::string, std::string>>& p_Lineas) = 0;
    virtual void Mostrar() = 0;
    virtual void Cerrar() = 0;
};

} // namespace entrega
