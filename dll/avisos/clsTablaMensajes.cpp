// One message group in memory, keyed "K_" + number + "_" + language.
#include "dll/avisos/clsTablaMensajes.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <cstdio>

namespace avisos
{

// 3 gives "000003"; 1234567 keeps its seven digits; in -5 the sign takes one of the six places,
// "-00005".
std::string NumeroSeisCifras(long numero)
{
    // The longest 64-bit number takes 20 characters with its sign, plus the final null.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%06ld", numero);
    return buf;
}

std::string clsTablaMensajes::strNombre() const
{
    return m_strNombre;
}

void clsTablaMensajes::strNombre(const std::string& p_strNombre)
{
    m_strNombre = p_strNombre;
}

void clsTablaMensajes::Inicializar()
{
    m_colMensajes.Clear();
    m_strNombre.clear();
}

// Stores each language under its own key. A number already present fails in both languages and the
// texts stored first remain; the result is false if either add failed.
bool clsTablaMensajes::booAgregarMensaje(long p_lngIndice, const std::string& p_strMensaje_CAS,
                                         const std::string& p_strMensaje_EUS)
{
    bool ok = true;
    // The other language is still tried when one add fails.
    for (const auto& par : {std::pair{"C", &p_strMensaje_CAS}, std::pair{"E", &p_strMensaje_EUS}})
        ok = plataforma::Atrapar("Agregar Mensaje",
                                 [&] {
                                     m_colMensajes.Add(plataforma::Variant(*par.second),
                                                       strClaveMensaje(p_lngIndice, par.first));
                                 }) &&
             ok;
    return ok;
}

// Not finding the number is shown to the user in a box, and the caller gets an empty text.
std::string clsTablaMensajes::strMensaje(long p_lngIndice, const std::string& p_strIdioma)
{
    if (const plataforma::Variant* v = m_colMensajes.Buscar(strClaveMensaje(p_lngIndice, p_strIdioma)))
        return v->CStr();
    plataforma::MsgBox("No se encuentra el mensaje número '" + std::to_string(p_lngIndice) + "':'" +
                           p_strIdioma + "' en la tabla '" + m_strNombre + "'",
                       plataforma::vbExclamation, "Mensaje");
    return {};
}

std::string clsTablaMensajes::strClaveMensaje(long p_lngIndice, const std::string& p_strIdioma) const
{
    // The same folding as in the manager: only E means Basque, so number 77 with "x" looks for
    // "K_000077_C".
    std::string idioma = plataforma::UCase(plataforma::Trim(p_strIdioma)) == "E" ? "E" : "C";
    return "K_" + NumeroSeisCifras(p_lngIndice) + "_" + idioma;
}

} // namespace avisos
