// Small helpers shared by the engine's classes: message boxes with the information icon,
// character positions over UTF-8 records without per-field allocations, and value texts.
#pragma once

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

#include "plataforma/Coleccion.h"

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

// Characters of a UTF-8 text.
long Caracteres(std::string_view s);
bool SoloAscii(std::string_view s);
// Byte offset of the character at 0-based index `n` (s.size() when beyond the end).
size_t Byte(std::string_view s, long n);
std::string_view SinEspacios(std::string_view s);
// Upper case with a fast path for ASCII.
std::string Mayusculas(std::string_view s);
bool IgualSinCaso(std::string_view a, std::string_view b);

// A record cut into characters once, so that every field reads its stretch cheaply.
class VistaRegistro
{
  public:
    explicit VistaRegistro(std::string_view s);
    long Longitud() const { return m_longitud; }
    // Characters [inicio, inicio + n) with 1-based `inicio`; shorter or empty past the end.
    std::string_view Trozo(long inicio, long n) const;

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

// Every character a digit 0 to 9 (true for the empty text).
bool SoloDigitos(std::string_view s);
// The runtime's numeric test and conversions used on definition columns.
bool EsNumero(std::string_view s);
long ALong(std::string_view s);

} // namespace tramas
