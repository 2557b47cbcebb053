// Validator base state: the assignment step and the flag invariants every validator relies on.
#include "dll/utiles/clsValidacion.h"

#include "plataforma/Mensajes.h"

namespace utiles
{

// Keeps a text together with the flags that tell whether it is held, pending or correct. A new
// text lowers both result flags and clears the error number; the owner then analyses it and
// reports through the setters.
clsValidacion::clsValidacion()
{
    IniciarEstado();
}

void clsValidacion::IniciarEstado()
{
    m_strValor.clear();
    m_strTag.clear();
    m_booValor_Iniciado = false;
    m_booValor_Cambiado = false;
    m_booFormato_Correcto = false;
    m_booValor_Correcto = false;
    m_intTag = 0;
}

void clsValidacion::strTag(const std::string& p_strTag)
{
    AtraparValidador("Let_strTag", false, [&] { m_strTag = p_strTag; });
}

void clsValidacion::strValor(std::string_view p_strValor)
{
    AtraparValidador("Let_strValor", false, [&] {
        // A repeated text is skipped only if it is held and not pending, so an owner can force a
        // new read by raising the pending flag first.
        if (p_strValor == m_strValor && !m_booValor_Cambiado && m_booValor_Iniciado)
            return;
        m_strValor.assign(p_strValor);
        booFormato_Correcto(false);
        m_intError = 0;
        if (!p_strValor.empty()) {
            m_booValor_Iniciado = true;
            m_booValor_Cambiado = true;
        } else {
            m_booValor_Iniciado = false;
        }
    });
}

void clsValidacion::booFormato_Correcto(bool p_boo)
{
    m_booFormato_Correcto = p_boo;
    // A value cannot stay correct once its format is not.
    if (!p_boo)
        m_booValor_Correcto = false;
}

void clsValidacion::booValor_Correcto(bool p_boo)
{
    m_booValor_Correcto = p_boo;
    // Accepting the value wipes the number of an earlier failed check.
    if (p_boo)
        m_intError = 0;
}

void clsValidacion::MostrarError(std::string_view p_strCaption, const plataforma::ErrorVB& p_err) const
{
    MostrarFallo(p_strCaption, p_err);
}

void MostrarFallo(std::string_view p_strTitulo, const plataforma::ErrorVB& p_err) noexcept
{
    // A box that cannot be shown must not turn a reported fault into a crash.
    plataforma::Callar(false, [&] {
        plataforma::MsgBox("[" + std::to_string(p_err.Number()) + "]:" + p_err.Description(),
                           plataforma::vbInformation, std::string(p_strTitulo));
        return true;
    });
}

} // namespace utiles
