// The keyed collection: items in a vector, folded keys in a hash index for O(1) look-ups.
#include "plataforma/Coleccion.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cstring>

namespace plataforma
{

size_t Coleccion::HashClave::operator()(std::string_view clave) const noexcept
{
    // Two ASCII keys equal without case differ at most in the 0x20 bit of their letters: with
    // that bit set in every byte they hash alike (a few signs then share a hash, never a key).
    constexpr uint64_t altos = 0x8080808080808080ull, bit20 = 0x2020202020202020ull,
                       k = 0x9E3779B97F4A7C15ull;
    uint64_t h = k ^ clave.size();
    const auto mezclar = [&](uint64_t w) {
        h = (h ^ (w | bit20)) * k;
        h ^= h >> 31;
    };
    size_t i = 0;
    for (; i + 8 <= clave.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, clave.data() + i, 8);
        if (w & altos)
            return HashSinCaso()(clave);
        mezclar(w);
    }
    if (i < clave.size()) {
        uint64_t w = 0;
        for (size_t j = i; j < clave.size(); ++j)
            w |= static_cast<uint64_t>(static_cast<unsigned char>(clave[j])) << (8 * (j - i));
        if (w & altos)
            return HashSinCaso()(clave);
        mezclar(w);
    }
    return static_cast<size_t>(h);
}

Coleccion::Claves_::Claves_(const Claves_& otras)
    : indice(otras.indice), entradas(otras.entradas.size(), nullptr)
{
    for (auto& entrada : indice)
        entradas[entrada.second] = &entrada;
}

Coleccion::Coleccion(const Coleccion& otra) : Objeto(otra), m_items(otra.m_items), m_claves(otra.m_claves) {}

Coleccion Coleccion::ConClavesDe(const Coleccion& modelo)
{
    Coleccion c;
    c.m_items.resize(modelo.m_items.size());
    c.m_claves = modelo.m_claves;
    return c;
}

Coleccion::Claves_& Coleccion::Propio()
{
    if (!m_claves)
        m_claves = std::make_shared<Claves_>();
    else if (m_claves.use_count() > 1)
        m_claves = std::make_shared<Claves_>(*m_claves);
    return *m_claves;
}

const std::vector<Coleccion::Indice_::value_type*>& Coleccion::Entradas() const
{
    static const std::vector<Indice_::value_type*> ninguna;
    return m_claves ? m_claves->entradas : ninguna;
}

Coleccion& Coleccion::operator=(const Coleccion& otra)
{
    if (this != &otra) {
        Coleccion copia(otra);
        *this = std::move(copia);
    }
    return *this;
}

void Coleccion::Add(Variant item, std::string_view clave, long antes, long despues)
{
    size_t pos = m_items.size();
    if (antes != 0) {
        if (antes < 1 || antes > Count())
            Lanzar(errSubindice);
        pos = static_cast<size_t>(antes - 1);
    } else if (despues != 0) {
        if (despues < 1 || despues > Count())
            Lanzar(errSubindice);
        pos = static_cast<size_t>(despues);
    }
    Indice_::value_type* entrada = nullptr;
    const bool conClaves = !Entradas().empty();
    // A new key, or an item more among keyed ones, changes the keys.
    Claves_* claves = !clave.empty() || conClaves ? &Propio() : nullptr;
    if (!clave.empty()) {
        const auto [it, nueva] = claves->indice.emplace(std::string(clave), pos);
        if (!nueva)
            Lanzar(errClaveDuplicada);
        entrada = &*it;
        // The first key gives every item its entry (none until now).
        if (!conClaves)
            claves->entradas.assign(m_items.size(), nullptr);
    }
    m_items.insert(m_items.begin() + static_cast<long>(pos), std::move(item));
    if (claves)
        claves->entradas.insert(claves->entradas.begin() + static_cast<long>(pos), entrada);
    if (pos + 1 != m_items.size())
        Reindexar(pos);
}

bool Coleccion::AddSiNoExiste(Variant item, std::string_view clave)
{
    if (clave.empty() || !m_claves || m_claves.use_count() > 1) {
        if (!clave.empty() && Existe(clave))
            return false;
        Add(std::move(item), clave);
        return true;
    }
    // Keys of its own: the one insertion finds a key in use, and the key is hashed once.
    Claves_& claves = *m_claves;
    const bool conClaves = !claves.entradas.empty();
    const auto [it, nueva] = claves.indice.emplace(std::string(clave), m_items.size());
    if (!nueva)
        return false;
    if (!conClaves)
        claves.entradas.assign(m_items.size(), nullptr);
    m_items.push_back(std::move(item));
    claves.entradas.push_back(&*it);
    return true;
}

bool Coleccion::Existe(std::string_view clave) const
{
    return m_claves && m_claves->indice.find(clave) != m_claves->indice.end();
}

long Coleccion::Indice(std::string_view clave) const
{
    if (!m_claves)
        return 0;
    const auto it = m_claves->indice.find(clave);
    return it == m_claves->indice.end() ? 0 : static_cast<long>(it->second + 1);
}

void Coleccion::FueraDeRango()
{
    Lanzar(errSubindice);
}

const std::string& Coleccion::SinClave()
{
    static const std::string ninguna;
    return ninguna;
}

Variant& Coleccion::Item(std::string_view clave)
{
    Variant* v = Buscar(clave);
    if (!v)
        Lanzar(errLlamadaNoValida);
    return *v;
}

const Variant& Coleccion::Item(std::string_view clave) const
{
    return const_cast<Coleccion*>(this)->Item(clave);
}

Variant* Coleccion::Buscar(std::string_view clave)
{
    if (!m_claves)
        return nullptr;
    const auto it = m_claves->indice.find(clave);
    return it == m_claves->indice.end() ? nullptr : &m_items[it->second];
}

const Variant* Coleccion::Buscar(std::string_view clave) const
{
    return const_cast<Coleccion*>(this)->Buscar(clave);
}


void Coleccion::Remove(long posicion)
{
    if (posicion < 1 || posicion > Count())
        Lanzar(errSubindice);
    const size_t pos = static_cast<size_t>(posicion - 1);
    m_items.erase(m_items.begin() + static_cast<long>(pos));
    if (Entradas().empty())
        return;
    Claves_& claves = Propio();
    if (auto* entrada = claves.entradas[pos])
        claves.indice.erase(claves.indice.find(entrada->first));
    claves.entradas.erase(claves.entradas.begin() + static_cast<long>(pos));
    Reindexar(pos);
}

void Coleccion::Remove(std::string_view clave)
{
    const long pos = Indice(clave);
    if (pos == 0)
        Lanzar(errLlamadaNoValida);
    Remove(pos);
}

void Coleccion::Clear()
{
    m_items.clear();
    if (m_claves && m_claves.use_count() == 1) {
        // Kept for the keys to come.
        m_claves->indice.clear();
        m_claves->entradas.clear();
    } else {
        m_claves.reset();
    }
}

void Coleccion::Reponer(long posicion, Variant item)
{
    if (posicion < 1 || posicion > Count())
        Lanzar(errSubindice);
    const size_t pos = static_cast<size_t>(posicion - 1), ultima = m_items.size() - 1;
    // The old value goes: each later item moves down one place over it.
    for (size_t i = pos; i < ultima; ++i)
        m_items[i] = std::move(m_items[i + 1]);
    m_items[ultima] = std::move(item);
    if (pos != ultima && !Entradas().empty()) {
        auto& entradas = Propio().entradas;
        auto* entrada = entradas[pos];
        std::copy(entradas.begin() + static_cast<long>(pos) + 1, entradas.end(),
                  entradas.begin() + static_cast<long>(pos));
        entradas[ultima] = entrada;
        Reindexar(pos);
    }
}

void Coleccion::Reponer(std::vector<std::pair<long, Variant>>& cambios)
{
    const size_t n = m_items.size();
    for (const auto& [posicion, valor] : cambios)
        if (posicion < 1 || posicion > Count())
            Lanzar(errSubindice);
    if (cambios.empty())
        return;
    // The usual case, once a record has been read into an instance: each change names one of
    // the last items, in their order. They take their values where they stand.
    bool ultimos = cambios.size() <= n;
    for (size_t j = 0; ultimos && j < cambios.size(); ++j)
        ultimos = static_cast<size_t>(cambios[j].first) == n - cambios.size() + 1 + j;
    if (ultimos) {
        for (size_t j = 0; j < cambios.size(); ++j)
            m_items[n - cambios.size() + j] = std::move(cambios[j].second);
        return;
    }
    // The last change of each item, by its position before the call (on the stack for the
    // usual small collections).
    constexpr size_t Pila = 32;
    long enPila[Pila];
    std::vector<long> enMonton;
    long* ultimo = n <= Pila ? enPila : (enMonton.resize(n), enMonton.data());
    std::fill(ultimo, ultimo + n, -1L);
    size_t desde = n;
    for (size_t j = 0; j < cambios.size(); ++j) {
        const size_t pos = static_cast<size_t>(cambios[j].first - 1);
        ultimo[pos] = static_cast<long>(j);
        desde = std::min(desde, pos);
    }
    // Changed items that already stand last in the order of their last change (as the same
    // changes left them the time before) take their values where they are.
    size_t cambiados = 0;
    for (size_t j = 0; j < cambios.size(); ++j)
        cambiados += ultimo[static_cast<size_t>(cambios[j].first - 1)] == static_cast<long>(j);
    bool enSuSitio = true;
    for (size_t j = 0, k = n - cambiados; enSuSitio && j < cambios.size(); ++j)
        if (const size_t pos = static_cast<size_t>(cambios[j].first - 1); ultimo[pos] == static_cast<long>(j))
            enSuSitio = pos == k++;
    if (enSuSitio) {
        for (size_t j = 0; j < cambios.size(); ++j)
            if (const size_t pos = static_cast<size_t>(cambios[j].first - 1);
                ultimo[pos] == static_cast<long>(j))
                m_items[pos] = std::move(cambios[j].second);
        return;
    }
    // Items left alone close up in their order; the changed ones follow in the order of their
    // last change, with their entries.
    Indice_::value_type* entradasEnPila[Pila];
    std::vector<Indice_::value_type*> entradasEnMonton;
    Indice_::value_type** entradas = cambios.size() <= Pila
                                         ? entradasEnPila
                                         : (entradasEnMonton.resize(cambios.size()), entradasEnMonton.data());
    size_t e = 0;
    std::vector<Indice_::value_type*>* claves = Entradas().empty() ? nullptr : &Propio().entradas;
    if (claves) {
        for (size_t j = 0; j < cambios.size(); ++j)
            if (ultimo[static_cast<size_t>(cambios[j].first - 1)] == static_cast<long>(j))
                entradas[e++] = (*claves)[static_cast<size_t>(cambios[j].first - 1)];
    }
    size_t destino = desde;
    for (size_t i = desde; i < n; ++i)
        if (ultimo[i] < 0) {
            if (destino != i) {
                m_items[destino] = std::move(m_items[i]);
                if (claves)
                    (*claves)[destino] = (*claves)[i];
            }
            ++destino;
        }
    e = 0;
    for (size_t j = 0; j < cambios.size(); ++j)
        if (ultimo[static_cast<size_t>(cambios[j].first - 1)] == static_cast<long>(j)) {
            if (claves)
                (*claves)[destino] = entradas[e++];
            m_items[destino++] = std::move(cambios[j].second);
        }
    Reindexar(desde);
}

void Coleccion::Reservar(long n, bool conClaves)
{
    if (n <= 0)
        return;
    m_items.reserve(static_cast<size_t>(n));
    if (conClaves) {
        Claves_& claves = Propio();
        // Only ever grown: a smaller reserve would rehash every key into fewer buckets.
        if (static_cast<float>(n) > static_cast<float>(claves.indice.bucket_count()) * claves.indice.max_load_factor())
            claves.indice.reserve(static_cast<size_t>(n));
        claves.entradas.reserve(static_cast<size_t>(n));
    }
}

void Coleccion::Reindexar(size_t desde)
{
    // Only on keys of this collection's own (Propio), or on none.
    if (!m_claves)
        return;
    auto& entradas = m_claves->entradas;
    for (size_t i = desde; i < entradas.size(); ++i)
        if (entradas[i])
            entradas[i]->second = i;
}

} // namespace plataforma
