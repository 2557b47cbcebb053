// Storage and look-up of the print-module messages.
#include "dll/ajustes/clsTablaMensajes.h"

#include "dll/ajustes/ModAjustes.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

namespace ajustes
{

// True when the addition ends without an error. Code " ab1 " with kind "i" makes the same key as
// "AB1" with "I", so the second of them is refused.
bool clsTablaMensajes::booAgregarMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                         plataforma::PColeccion p_colMensaje)
{
    return plataforma::Atrapar("Agregar Mensaje", [&] {
        m_colMensajes.Add(plataforma::Variant(std::move(p_colMensaje)), strClaveMensaje(p_strCodigo, p_strTipo));
    });
}

// Errors go on to the caller. The language is compared exactly, so "e" gives the Castilian text:
// callers normalise it first.
std::string clsTablaMensajes::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                         const std::string& p_strIdioma) const
{
    auto entrada = m_colMensajes.Item(strClaveMensaje(p_strCodigo, p_strTipo)).Como<plataforma::Coleccion>();
    if (!entrada) {
        plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
    }
    return entrada->Item(p_strIdioma == "E" ? "DES_EUS" : "DES_CAS").CStr();
}

// Needed before loading the same messages again, as their keys would otherwise be repeated.
void clsTablaMensajes::Inicializar()
{
    m_colMensajes.Clear();
}

// Code " a12 " and kind "e" give "K_A12_E". Adding, reading and the existence check all build
// their key here, so they agree on case and spaces.
std::string clsTablaMensajes::strClaveMensaje(const std::string& p_strCodigo, const std::string& p_strTipo)
{
    return "K_" + plataforma::UCase(plataforma::Trim(p_strCodigo)) + "_" +
           plataforma::UCase(plataforma::Trim(p_strTipo));
}

bool clsTablaMensajes::booExisteMensaje(const std::string& p_strCodigo, const std::string& p_strTipo) const
{
    return m_colMensajes.Existe(strClaveMensaje(p_strCodigo, p_strTipo));
}

} // namespace ajustes
