// The progress bar's range and value as the progress window keeps them: a bound that would
// leave the range empty and a value outside it are refused, and the bar keeps what it had.
#pragma once

#include <cstdint>

namespace entrega
{

class clsBarraAvance
{
  public:
    int32_t lngMinimo() const { return m_min; }
    int32_t lngMaximo() const { return m_max; }
    int32_t lngValor() const { return m_valor; }
    // Each answers false when the bar refused the value.
    bool lngMinimo(int32_t v);
    bool lngMaximo(int32_t v);
    bool lngValor(int32_t v);
    // One advance: a full bar starts again from its lowest value when asked to, then moves by
    // the step without passing its highest value.
    void Incrementar(int32_t p_lngValor, bool p_booAutoReverse);

  private:
    // The design range of the bar.
    int32_t m_min = 0;
    int32_t m_max = 100;
    int32_t m_valor = 0;
};

} // namespace entrega
