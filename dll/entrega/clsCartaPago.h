// The payment-letter warning's logic (F_CARTAPAGO): a declaration without direct-debit data
// will get a payment letter that cannot be cancelled; Yes, No or Yes to all.
#pragma once

#include "dll/entrega/iVistasFormaPago.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace entrega
{

class clsCartaPago
{
  public:
    std::string strIdioma;
    bool booSiUnica = false;
    // The identifying lines: description and value.
    std::vector<std::pair<std::string, std::string>> colMensajes;
    int16_t intBoton = 0;

    void Cargar(iVistaCartaPago& p_Vista);
    void Mostrar(iVistaCartaPago& p_Vista);
    // 0 Yes, 1 No, 2 Yes to all.
    void Pulsar(int p_intBoton);

  private:
    iVistaCartaPago* m_Vista = nullptr;
};

} // namespace entrega
