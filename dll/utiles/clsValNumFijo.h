// Fixed taxpayer number validator: seven digits and a control letter, optionally after one
// leading type character; computes the letter and can zero-fill a short entry.
#pragma once

#include "dll/utiles/clsValidacion.h"

#include "plataforma/Variant.h"

#include <cstdint>
#include <string>

namespace utiles
{

class clsValNumFijo
{
  public:
    clsValNumFijo() = default;

    int16_t intError() const { return m_objValidacion.intError(); }
    std::string strValor() const { return m_objValidacion.strValor(); }
    bool booValCorrecto() const { return m_objValidacion.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(const bool& p_booAutoFormato) { m_booAutoFormato = p_booAutoFormato; }
    bool booFmtCorrecto() const { return m_objValidacion.booFormato_Correcto(); }
    std::string strLetraControl() const { return booFmtCorrecto() ? m_strLetraControl : std::string(); }
    void strValor(const std::string& p_strValor);
    // Not gated: answers the last analysis' type character whatever the form.
    plataforma::Variant strTipo() const { return plataforma::Variant(m_strTipo); }

  private:
    bool Analizar();
    bool Validar();

    clsValidacion m_objValidacion;
    bool m_booAutoFormato = false;
    std::string m_strTipo;
    std::string m_strLetraControl;
};

} // namespace utiles
