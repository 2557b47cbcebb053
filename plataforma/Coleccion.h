// The runtime's keyed collection: 1-based, insertion order, items are Variants, optional text
// keys compared without case (Latin-1 letters folded). A duplicate key is refused with
// ErrorVB 457 and a missing position or key with ErrorVB 9 (5 for a key), as callers rely on.
#pragma once

#include "plataforma/Texto.h"
#include "plataforma/Variant.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plataforma
{

class Coleccion : public Objeto
{
  public:
    Coleccion() = default;
    // Copies the items (object items stay shared); the key index is shared until either
    // collection changes its keys or their places.
    Coleccion(const Coleccion& otra);
    Coleccion& operator=(const Coleccion& otra);
    Coleccion(Coleccion&&) noexcept = default;
    Coleccion& operator=(Coleccion&&) noexcept = default;

    // Adds at the end, or before/after the item at a 1-based position (0 = not given).
    void Add(Variant item, std::string_view clave = {}, long antes = 0, long despues = 0);
    // Add that answers false instead of throwing when the key is in use.
    bool AddSiNoExiste(Variant item, std::string_view clave);

    long Count() const { return static_cast<long>(m_items.size()); }
    bool Existe(std::string_view clave) const;
    // Position of a key (1-based), 0 when none.
    long Indice(std::string_view clave) const;

    // ErrorVB 9 out of range. Inline: the record paths read items by place millions of times.
    Variant& Item(long posicion)
    {
        if (posicion < 1 || posicion > Count())
            FueraDeRango();
        return m_items[static_cast<size_t>(posicion - 1)];
    }
    const Variant& Item(long posicion) const { return const_cast<Coleccion*>(this)->Item(posicion); }
    Variant& Item(std::string_view clave); // ErrorVB 5 when missing
    const Variant& Item(std::string_view clave) const;
    Variant& operator()(long posicion) { return Item(posicion); }
    Variant& operator()(std::string_view clave) { return Item(clave); }
    // The item under a key or nullptr: the non-throwing look-up.
    Variant* Buscar(std::string_view clave);
    const Variant* Buscar(std::string_view clave) const;
    // Key of the item at a position as given to Add ("" without key).
    const std::string& Clave(long posicion) const
    {
        if (posicion < 1 || posicion > Count())
            FueraDeRango();
        if (m_claves && !m_claves->entradas.empty())
            if (const auto* entrada = m_claves->entradas[static_cast<size_t>(posicion - 1)])
                return entrada->first;
        return SinClave();
    }

    void Remove(long posicion);          // ErrorVB 9 out of range
    void Remove(std::string_view clave); // ErrorVB 5 when missing
    void Clear();
    // Room for n items, for a caller that knows how many it will add (and their keys, when
    // they will have keys).
    void Reservar(long n, bool conClaves = false);
    // A collection with the keys of `modelo` in their places and Empty items, sharing its key
    // index as a copy does: for many rows of one shape, each then filling its items.
    static Coleccion ConClavesDe(const Coleccion& modelo);
    // The key index as an identity (null without keys): collections that hold the same index
    // have every key in the same place. A caller that keeps positions found under it holds the
    // index (ClavesCompartidas), so that its identity cannot pass to another.
    const void* IdentidadClaves() const { return m_claves.get(); }
    std::shared_ptr<const void> ClavesCompartidas() const { return m_claves; }
    // What Remove and Add of the same key do, without giving the key up: the item at the
    // position takes the new value and moves to the end. ErrorVB 9 out of range.
    void Reponer(long posicion, Variant item);
    // What Reponer of each change in turn does, in one pass: each change names its item by its
    // position before the call (1-based); a later change of the same item wins. The changes
    // are checked before any is made. ErrorVB 9 out of range.
    void Reponer(std::vector<std::pair<long, Variant>>& cambios);

    std::vector<Variant>::iterator begin() { return m_items.begin(); }
    std::vector<Variant>::iterator end() { return m_items.end(); }
    std::vector<Variant>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Variant>::const_iterator end() const { return m_items.end(); }

  private:
    // The one case-blind hash, eight ASCII bytes at a time (keys are mostly ASCII names), and the
    // one case-blind equality.
    struct HashClave {
        using is_transparent = void;
        size_t operator()(std::string_view clave) const noexcept;
    };
    struct IgualClave {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept
        {
            // Keys are mostly asked for as they were given: the same bytes need no folding.
            return a == b || IgualesSinCaso(a, b);
        }
    };
    using Indice_ = std::unordered_map<std::string, size_t, HashClave, IgualClave>;
    // The keys: key as given -> 0-based position, and each position's entry (null without
    // key; empty while no item has a key). Copies of a collection share them until one changes
    // its keys or their places; keys that two collections share are never changed.
    struct Claves_ {
        Indice_ indice;
        std::vector<Indice_::value_type*> entradas;
        Claves_() = default;
        Claves_(const Claves_& otras); // each position's entry in the copied index
        Claves_& operator=(const Claves_&) = delete;
    };
    [[noreturn]] static void FueraDeRango(); // ErrorVB 9
    static const std::string& SinClave();
    // Writes the positions from `desde` on into their index entries (no key is hashed again).
    void Reindexar(size_t desde);
    // The keys this collection may change: its own, copied first if another shares them.
    Claves_& Propio();
    const std::vector<Indice_::value_type*>& Entradas() const;

    std::vector<Variant> m_items;
    std::shared_ptr<Claves_> m_claves; // null while no item has had a key
};

using PColeccion = std::shared_ptr<Coleccion>;
inline PColeccion NuevaColeccion()
{
    return std::make_shared<Coleccion>();
}

} // namespace plataforma
