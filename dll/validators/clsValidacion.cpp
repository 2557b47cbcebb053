// Validator base state: the assignment step and the flag invariants every validator relies on.
#include "dll/validators/clsValidacion.h"

#include "plataforma/Mensajes.h"

#include <exception>
#include <new>

namespace utiles
{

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
    try {
        m_strTag = p_strTag;
    } catch (...) {
        MostrarError("Let_strTag", ErrorActual());
    }
}

// Stores a text and resets the verdict on it. An equal text is skipped only when a value is
// already held and no change is pending, so raising the changed mark beforehand forces a new pass.
void clsValidacion::strValor(std::string_view p_strValor)
{
    try {
        if (p_strValor == m_strValor && !m_booValor_Cambiado && m_booValor_Iniciado)
            return;
        m_strValor.assign(p_strValor);
        // Lowering the format flag also lowers the value flag, so neither verdict of the old text
        // survives.
        booFormato_Correcto(false);
        m_intError = 0;
        if (!p_strValor.empty()) {
            m_booValor_Iniciado = true;
            m_booValor_Cambiado = true;
        } else {
            m_booValor_Iniciado = false;
        }
    } catch (...) {
        MostrarError("Let_strValor", ErrorActual());
    }
}

// Keeps the rule that a value cannot be correct while its format is not. Raising the format flag
// leaves the value flag as it was, since a well-formed value may still be wrong.
void clsValidacion::booFormato_Correcto(bool p_boo)
{
    m_booFormato_Correcto = p_boo;
    if (!p_boo)
        m_booValor_Correcto = false;
}

// A correct value carries no error number, so raising the flag clears it; lowering the flag keeps
// the number already recorded.
void clsValidacion::booValor_Correcto(bool p_boo)
{
    m_booValor_Correcto = p_boo;
    if (p_boo)
        m_intError = 0;
}

void clsValidacion::MostrarError(const std::string& p_strCaption, const plataforma::ErrorVB& p_err) const
{
    MostrarFallo(p_strCaption, p_err);
}

// Turns the exception being handled into an ErrorVB by throwing it again and catching it by type,
// so it may be called only while a handler is active. bad_alloc has to come before std::exception,
// its base class, or it would lose its own error number.
plataforma::ErrorVB ErrorActual()
{
    try {
        throw;
    } catch (const plataforma::ErrorVB& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return plataforma::ErrorVB(plataforma::errMemoria, "Memoria insuficiente");
    } catch (const std::exception& e) {
        return plataforma::ErrorVB(plataforma::errLlamadaNoValida, e.what());
    } catch (...) {
        return plataforma::ErrorVB(plataforma::errLlamadaNoValida);
    }
}

void MostrarFallo(const std::string& p_strTitulo, const plataforma::ErrorVB& p_err)
{
    try {
        plataforma::MsgBox("[" + std::to_string(p_err.Number()) + "]:" + p_err.Description(),
                           plataforma::vbInformation, p_strTitulo);
    } catch (...) {
        // A box that cannot be shown must not turn a reported fault into a crash.
    }
}

} // namespace utiles
