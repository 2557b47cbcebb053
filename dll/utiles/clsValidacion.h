// State shared by the text validators of this library: the text under validation, whether a
// value is held or waits for analysis, the form and value flags and the last failed check.
// Internal: each validator owns one and drives it in the same fixed sequence.
#pragma once

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace utiles
{

class clsValidacion
{
  public:
    clsValidacion();

    void IniciarEstado();
    int16_t intError() const { return m_intError; }
    int16_t intTag() const { return m_intTag; }
    std::string strTag() const { return m_strTag; }
    void intTag(int16_t p_intTag) { m_intTag = p_intTag; }
    void strTag(const std::string& p_strTag);
    void intError(int16_t p_intError) { m_intError = p_intError; }
    void strValor(const std::string& p_strValor) { strValor(std::string_view(p_strValor)); }
    // The same assignment without a copy of the argument (the validators' hot path).
    void strValor(std::string_view p_strValor);
    std::string strValor() const { return m_booValor_Iniciado ? m_strValor : std::string(); }
    // The held text without a copy; empty while no value is held.
    std::string_view Texto() const
    {
        return m_booValor_Iniciado ? std::string_view(m_strValor) : std::string_view();
    }
    // The owner's sequence on a text in its normal form: hand it in and, when it is to be
    // read, run `p_analizar` (the owner clears and reads its results) and lower the pending
    // flag.
    template <class F> void Asignar(std::string_view p_strValor, F&& p_analizar)
    {
        strValor(p_strValor);
        if (!m_booValor_Cambiado || !m_booValor_Iniciado)
            return;
        std::forward<F>(p_analizar)();
        m_booValor_Cambiado = false;
    }
    void booValor_Iniciado(bool p_boo) { m_booValor_Iniciado = p_boo; }
    void booValor_Cambiado(bool p_boo) { m_booValor_Cambiado = p_boo; }
    void booFormato_Correcto(bool p_boo);
    void booValor_Correcto(bool p_boo);
    bool booValor_Correcto() const
    {
        return booFormato_Correcto() && m_booValor_Iniciado && m_booValor_Correcto;
    }
    bool booFormato_Correcto() const { return m_booValor_Iniciado && m_booFormato_Correcto; }
    bool booValor_Iniciado() const { return m_booValor_Iniciado; }
    bool booValor_Cambiado() const { return m_booValor_Cambiado; }
    // The error box: "[number]:description" under the caption.
    void MostrarError(std::string_view p_strCaption, const plataforma::ErrorVB& p_err) const;

  private:
    std::string m_strValor;
    bool m_booValor_Iniciado = false;
    bool m_booValor_Cambiado = false;
    bool m_booFormato_Correcto = false;
    bool m_booValor_Correcto = false;
    int16_t m_intError = 0;
    int16_t m_intTag = 0;
    std::string m_strTag;
};

// Shows the validators' fault box ("[number]:description", information icon).
void MostrarFallo(std::string_view p_strTitulo, const plataforma::ErrorVB& p_err) noexcept;

// Runs a validator's member: a failure shows the fault box under `p_strTitulo`, hands the
// error to `p_alFallar` (which keeps the number the member's task names) and answers
// `p_siFalla`; a void body answers true when it ran.
template <class R, class F, class G>
R AtraparValidador(std::string_view p_strTitulo, R p_siFalla, F&& p_cuerpo, G&& p_alFallar) noexcept
{
    return plataforma::AtraparCon(
        [&](const plataforma::ErrorVB& e) {
            MostrarFallo(p_strTitulo, e);
            p_alFallar(e);
        },
        p_siFalla, std::forward<F>(p_cuerpo));
}

template <class R, class F>
R AtraparValidador(std::string_view p_strTitulo, R p_siFalla, F&& p_cuerpo) noexcept
{
    return AtraparValidador(p_strTitulo, p_siFalla, std::forward<F>(p_cuerpo),
                            [](const plataforma::ErrorVB&) {});
}

} // namespace utiles
