// Language texts over the runtime's collection, created on the first text.
#include "dll/utiles/clsTextoIdioma.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace utiles
{

void clsTextoIdioma::Add(const std::string& p_strIdioma, std::string& p_strTexto)
{
    // Language texts never pass a failure on: the member ends with its empty result.
    plataforma::Callar<bool>(false, [&]() -> bool {
        if (!m_colTextos)
            m_colTextos = std::make_unique<plataforma::Coleccion>();
        m_colTextos->AddSiNoExiste(plataforma::Trim(p_strTexto), p_strIdioma);
        return true;
    });
}

int16_t clsTextoIdioma::intCount() const
{
    return m_colTextos ? static_cast<int16_t>(m_colTextos->Count()) : 0;
}

std::string clsTextoIdioma::strTexto(const std::string& p_strIdioma) const
{
    // Language texts never pass a failure on: the member ends with its empty result.
    return plataforma::Callar<std::string>(std::string{}, [&]() -> std::string {
        if (m_colTextos)
            if (const plataforma::Variant* v = m_colTextos->Buscar(p_strIdioma))
                return v->CStr();
        return std::string{};
    });
}

} // namespace utiles
