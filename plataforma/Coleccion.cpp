// The keyed collection: items in a vector, folded keys in a hash index for O(1) look-ups.
#include "plataforma/Coleccion.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <algorithm>

namespace plataforma
{

namespace
{

char MayusculaAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

const std::string SinClave;

} // namespace

size_t Coleccion::HashSinCaso::operator()(std::string_view clave) const
{
    size_t h = 1469598103934665603ull; // FNV-1a over the upper-cased bytes
    for (char c : clave) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::hash<std::string>()(UCase(clave));
        h = (h ^ static_cast<unsigned char>(MayusculaAscii(c))) * 1099511628211ull;
    }
    return h;
}

bool Coleccion::IgualSinCaso::operator()(std::string_view a, std::string_view b) const
{
    // Letters beyond ASCII change their byte length in no case pair of Latin-1, but a
    // different length may still hold them: only all-ASCII texts of different length differ.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(a[i]) >= 0x80 || static_cast<unsigned char>(b[i]) >= 0x80)
            return UCase(a) == UCase(b);
        if (MayusculaAscii(a[i]) != MayusculaAscii(b[i]))
            return false;
    }
    if (a.size() == b.size())
        return true;
    return !EsAscii(a.substr(n)) || !EsAscii(b.substr(n)) ? UCase(a) == UCase(b) : false;
}

Coleccion::Coleccion(const Coleccion& otra) : Objeto(otra), m_items(otra.m_items), m_indice(otra.m_indice)
{
    m_claves.assign(otra.m_claves.size(), nullptr);
    for (auto& entrada : m_indice)
        m_claves[entrada.second] = &entrada;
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
    if (!clave.empty()) {
        const auto [it, nueva] = m_indice.emplace(std::string(clave), pos);
        if (!nueva)
            Lanzar(errClaveDuplicada);
        entrada = &*it;
    }
    m_items.insert(m_items.begin() + static_cast<long>(pos), std::move(item));
    m_claves.insert(m_claves.begin() + static_cast<long>(pos), entrada);
    if (pos + 1 != m_items.size())
        Reindexar(pos);
}

bool Coleccion::AddSiNoExiste(Variant item, std::string_view clave)
{
    if (!clave.empty() && Existe(clave))
        return false;
    Add(std::move(item), clave);
    return true;
}

bool Coleccion::Existe(std::string_view clave) const
{
    return m_indice.find(clave) != m_indice.end();
}

long Coleccion::Indice(std::string_view clave) const
{
    const auto it = m_indice.find(clave);
    return it == m_indice.end() ? 0 : static_cast<long>(it->second + 1);
}

Variant& Coleccion::Item(long posicion)
{
    if (posicion < 1 || posicion > Count())
        Lanzar(errSubindice);
    return m_items[static_cast<size_t>(posicion - 1)];
}

const Variant& Coleccion::Item(long posicion) const
{
    return const_cast<Coleccion*>(this)->Item(posicion);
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
    const auto it = m_indice.find(clave);
    return it == m_indice.end() ? nullptr : &m_items[it->second];
}

const Variant* Coleccion::Buscar(std::string_view clave) const
{
    return const_cast<Coleccion*>(this)->Buscar(clave);
}

const std::string& Coleccion::Clave(long posicion) const
{
    if (posicion < 1 || posicion > Count())
        Lanzar(errSubindice);
    const auto* entrada = m_claves[static_cast<size_t>(posicion - 1)];
    return entrada ? entrada->first : SinClave;
}

void Coleccion::Remove(long posicion)
{
    if (posicion < 1 || posicion > Count())
        Lanzar(errSubindice);
    const size_t pos = static_cast<size_t>(posicion - 1);
    if (auto* entrada = m_claves[pos])
        m_indice.erase(m_indice.find(entrada->first));
    m_items.erase(m_items.begin() + static_cast<long>(pos));
    m_claves.erase(m_claves.begin() + static_cast<long>(pos));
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
    m_claves.clear();
    m_indice.clear();
}

void Coleccion::Reponer(long posicion, Variant item)
{
    if (posicion < 1 || posicion > Count())
        Lanzar(errSubindice);
    const size_t pos = static_cast<size_t>(posicion - 1);
    std::rotate(m_items.begin() + static_cast<long>(pos), m_items.begin() + static_cast<long>(pos) + 1,
                m_items.end());
    std::rotate(m_claves.begin() + static_cast<long>(pos), m_claves.begin() + static_cast<long>(pos) + 1,
                m_claves.end());
    m_items.back() = std::move(item);
    Reindexar(pos);
}

void Coleccion::Reindexar(size_t desde)
{
    for (size_t i = desde; i < m_claves.size(); ++i)
        if (m_claves[i])
            m_claves[i]->second = i;
}

} // namespace plataforma
