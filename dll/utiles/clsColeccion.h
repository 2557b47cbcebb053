// A keyed collection that also answers the key of a position and the position of a key.
// Failures never reach the caller: a failing member answers its empty result.
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace utiles
{

class clsColeccion
{
  public:
    clsColeccion() = default;
    ~clsColeccion() { Clear(); }
    clsColeccion(const clsColeccion&) = delete;
    clsColeccion& operator=(const clsColeccion&) = delete;

    // A blank key adds the item without a key; a key in use adds nothing.
    void Add(plataforma::Variant& p_varItem, const std::string& p_strClave = {});
    // The items in order, for walking the collection.
    std::vector<plataforma::Variant> NewEnum() const;
    // A text is a key, anything else a 1-based position.
    void Remove(plataforma::Variant& p_varClave);
    plataforma::Variant Item(plataforma::Variant& p_varClave) const;
    std::string strClave(int32_t p_lngIndice) const;
    int32_t lngIndice(const std::string& p_strClave) const;
    int32_t lngCount() const;
    void Clear();

  private:
    // The 1-based position an argument names, 0 when there is no such item.
    long Posicion(const plataforma::Variant& p_varClave) const;
    void Crear();

    std::unique_ptr<plataforma::Coleccion> m_colItems;
    std::unique_ptr<plataforma::Coleccion> m_colClaves;
    std::unique_ptr<plataforma::Coleccion> m_colPosiciones;
};

} // namespace utiles
