// Typed reading of a keyed collection of property values that the caller hands in and keeps.
// Failures (a missing key, no collection, a value that does not convert) answer the empty
// result instead of reaching the caller; booExiste tells a missing key from an empty value.
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/Currency.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <string>

namespace utiles
{

class clsColPropiedades
{
  public:
    // Keeps a reference to the collection, not a copy.
    void colPropiedades(const plataforma::PColeccion& p_col) { m_colPropiedades = p_col; }
    plataforma::Variant Propiedad(plataforma::Variant& p_varClave) const;
    std::string strPropiedad(plataforma::Variant& p_varClave) const;
    int32_t lngPropiedad(plataforma::Variant& p_varClave) const;
    int16_t intPropiedad(plataforma::Variant& p_varClave) const;
    plataforma::Currency curPropiedad(plataforma::Variant& p_varClave) const;
    double dblPropiedad(plataforma::Variant& p_varClave) const;
    bool booExiste(plataforma::Variant& p_varClave) const;
    bool booExiste(plataforma::Variant& p_varClave, plataforma::Variant& p_varValor) const;
    bool booTieneValor(plataforma::Variant& p_varClave) const;
    bool booTieneValor(plataforma::Variant& p_varClave, plataforma::Variant& p_varValor) const;

  private:
    // The value under a key or a 1-based position; nullptr when there is none.
    const plataforma::Variant* Buscar(const plataforma::Variant& p_varClave) const;
    template <class T, class F> T Convertir(plataforma::Variant& p_varClave, F p_conversion) const;

    plataforma::PColeccion m_colPropiedades;
};

} // namespace utiles
