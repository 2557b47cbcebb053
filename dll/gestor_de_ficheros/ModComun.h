// Small helpers shared by the engine's classes: message boxes with the information icon,
// a record cut into characters once, and the text a collection's value gives a field.
#pragma once

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

#include "plataforma/Coleccion.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace tramas
{

// Trapped failures are shown as every library shows them.
using plataforma::DescripcionDe;
using plataforma::Informar;
using plataforma::InformarError;

// Characters, byte offsets and case come from the platform's one text layer, so that a
// stray byte counts the same here as in every other routine.
using plataforma::utf8::Byte;
using plataforma::utf8::Caracteres;
using plataforma::utf8::SoloAscii;
using plataforma::IgualesSinCaso;
using plataforma::SoloDigitos;
inline std::string Mayusculas(std::string_view s)
{
    return plataforma::UCase(s);
}
// The text without the blanks around it (Trim's rule), as a view into it.
std::string_view SinEspacios(std::string_view s);

// A record cut into characters once, so that every field reads its stretch without walking
// the record again; a record of ASCII text needs no cut at all.
class VistaRegistro
{
  public:
    explicit VistaRegistro(std::string_view s);
    long Longitud() const { return m_longitud; }
    // Characters [inicio, inicio + n) with 1-based `inicio`; shorter or empty past the end.
    std::string_view Trozo(long inicio, long n) const
    {
        if (inicio < 1 || n <= 0 || inicio > m_longitud)
            return {};
        const long desde = inicio - 1;
        const long hasta = m_longitud - desde < n ? m_longitud : desde + n;
        if (m_ascii)
            return m_s.substr(static_cast<size_t>(desde), static_cast<size_t>(hasta - desde));
        return m_s.substr(m_bytes[static_cast<size_t>(desde)],
                          m_bytes[static_cast<size_t>(hasta)] - m_bytes[static_cast<size_t>(desde)]);
    }

  private:
    std::string_view m_s;
    bool m_ascii;
    long m_longitud;
    std::vector<size_t> m_bytes;
};

// A value of a collection as the text a field writes ("." as decimal point for amounts).
std::string TextoDeValor(const plataforma::Variant& v);
// The keyed collection held by a Variant, or ErrorVB 13.
plataforma::Coleccion& ColeccionDe(const plataforma::Variant& v);
plataforma::PColeccion PColeccionDe(const plataforma::Variant& v);

// Exact comparison of two short keys without a library call: the hot paths compare the
// "K_" key of every field of every record.
inline bool MismaClave(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The object a look-up found, or ErrorVB 5 (the runtime's error for a missing key).
[[noreturn]] void LanzarNoExiste();
template <class T> T& Existente(T* p)
{
    if (!p)
        LanzarNoExiste();
    return *p;
}

// The runtime's numeric test and conversions used on definition columns.
bool EsNumero(std::string_view s);
long ALong(std::string_view s);

} // namespace tramas
