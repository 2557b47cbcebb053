// The bar refuses rather than adjusts: the progress window relies on a refused bound leaving
// the previous range in place.
#include "dll/entrega/clsBarraAvance.h"

namespace entrega
{

bool clsBarraAvance::lngMinimo(int32_t v)
{
    if (v >= m_max)
        return false;
    m_min = v;
    if (m_valor < m_min)
        m_valor = m_min;
    return true;
}

bool clsBarraAvance::lngMaximo(int32_t v)
{
    if (v <= m_min)
        return false;
    m_max = v;
    if (m_valor > m_max)
        m_valor = m_max;
    return true;
}

bool clsBarraAvance::lngValor(int32_t v)
{
    if (v < m_min || v > m_max)
        return false;
    m_valor = v;
    return true;
}

void clsBarraAvance::Incrementar(int32_t p_lngValor, bool p_booAutoReverse)
{
    if (m_valor >= m_max && p_booAutoReverse)
        lngValor(m_min);
    if (m_valor < m_max) {
        const int64_t nuevo = static_cast<int64_t>(m_valor) + p_lngValor;
        lngValor(nuevo >= m_max ? m_max : static_cast<int32_t>(nuevo));
    }
}

} // namespace entrega
