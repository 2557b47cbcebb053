// The runtime's keyed collection: 1-based, insertion order, items are Variants, optional text
// keys compared without case (Latin-1 letters folded). A duplicate key is refused with
// ErrorVB 457 and a missing position or key with ErrorVB 9 (5 for a key), as callers rely on.
#pragma once

#include "plataforma/Texto.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
        if (m_claves && !m_claves->claves.empty())
            return m_claves->claves[static_cast<size_t>(posicion - 1)];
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
    // The keys of a collection: each position's key as given ("" without key; the list is empty
    // while no item has had one). Up to Umbral positions a look-up compares the keys in turn,
    // which costs less than hashing one and builds nothing; past it a table of open addressing
    // finds each key's position. Copies of a collection share their keys until one changes them
    // or their places; keys that two collections share are never changed.
    static constexpr size_t Umbral = 16;
    static constexpr size_t Ninguna = static_cast<size_t>(-1);
    struct Claves_ {
        // One key's place in the table: its position + 1 (0 for a free place) and its hash.
        struct Ranura {
            uint32_t posicion = 0;
            uint32_t hash = 0;
        };
        std::vector<std::string> claves;
        std::vector<Ranura> tabla; // empty while the keys are few
        size_t conClave = 0;       // positions that have a key
        // Without a table, a byte of each position's key (its size and its first and last
        // letters as the case leaves them) that a look-up checks before comparing the key.
        uint8_t firmas[Umbral] = {};

        // Without a table: the position of a key, Ninguna when none.
        size_t EnLista(std::string_view clave) const noexcept;
        // Without a table: every position's byte made again.
        void Firmar() noexcept;

        // The position of a key, Ninguna when none; with a table, `libre` gets the free place
        // where the key would go.
        size_t Buscar(std::string_view clave, uint32_t hash, size_t* libre = nullptr) const;
        // The key now at `pos` enters the table (at `libre` when the caller has it).
        void Poner(size_t pos, uint32_t hash, size_t libre = Ninguna);
        // The key at `pos` leaves the table.
        void Quitar(size_t pos);
        // Every position in the table (1-based) becomes cambio(position).
        template <class F> void Renumerar(F cambio);
        // The table made again from the keys, with room for `n` of them.
        void Tabla(size_t n);
        // The table with room for `n` keys, its places moved over.
        void Agrandar(size_t n);
    };
    [[noreturn]] static void FueraDeRango(); // ErrorVB 9
    static const std::string& SinClave();
    // The 0-based position of a key, Ninguna when none.
    size_t Posicion(std::string_view clave) const;
    // Add at a 0-based position; a key in use throws (lanzar) or answers false.
    bool Insertar(size_t pos, Variant&& item, std::string_view clave, bool lanzar);
    // An item into its place, the items taking room for a few more as they grow.
    void PonerItem(size_t pos, Variant&& item);
    // The keys this collection may change: its own, copied first if another shares them.
    Claves_& Propio();
    bool ConClaves() const { return m_claves && !m_claves->claves.empty(); }

    std::vector<Variant> m_items;
    std::shared_ptr<Claves_> m_claves; // null while no item has had a key
};

using PColeccion = std::shared_ptr<Coleccion>;
inline PColeccion NuevaColeccion()
{
    return std::make_shared<Coleccion>();
}

} // namespace plataforma
