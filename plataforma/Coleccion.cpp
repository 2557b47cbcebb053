// The keyed collection: items in a vector, folded keys in a hash index for O(1) look-ups.
#include "plataforma/Coleccion.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

namespace plataforma
{

namespace
{

char MayusculaAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

} // namespace

size_t Coleccion::HashSinCaso::operator()(std::string_view clave) const
{
    if (!EsAscii(clave))
        return std::hash<std::string>()(UCase(clave));
    size_t h = 1469598103934665603ull; // FNV-1a over the upper-cased bytes
    for (char c : clave)
        h = (h ^ static_cast<unsigned char>(MayusculaAscii(c))) * 1099511628211ull;
    return h;
}

bool Coleccion::IgualSinCaso::operator()(std::string_view a, std::string_view b) const
{
    if (EsAscii(a) && EsAscii(b)) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (MayusculaAscii(a[i]) != MayusculaAscii(b[i]))
                return false;
        return true;
    }
    return UCase(a) == UCase(b);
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
    if (!clave.empty()) {
        const auto [it, nueva] = m_indice.emplace(std::string(clave), pos);
        if (!nueva)
            Lanzar(errClaveDuplicada);
    }
    m_items.insert(m_items.begin() + static_cast<long>(pos), std::move(item));
    m_claves.insert(m_claves.begin() + static_cast<long>(pos), std::string(clave));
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
    return m_claves[static_cast<size_t>(posicion - 1)];
}

void Coleccion::Remove(long posicion)
{
    if (posicion < 1 || posicion > Count())
        Lanzar(errSubindice);
    const size_t pos = static_cast<size_t>(posicion - 1);
    if (!m_claves[pos].empty())
        m_indice.erase(m_indice.find(m_claves[pos]));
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

void Coleccion::Reindexar(size_t desde)
{
    for (size_t i = desde; i < m_claves.size(); ++i)
        if (!m_claves[i].empty())
            m_indice.find(m_claves[i])->second = i;
}

} // namespace plataforma
