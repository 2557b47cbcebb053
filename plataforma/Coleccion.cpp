// The keyed collection: items in a vector, each position's key beside them; few keys are
// compared in turn, more are found through a table of open addressing over their positions.
#include "plataforma/Coleccion.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace plataforma
{

namespace
{

constexpr uint64_t Altos = 0x8080808080808080ull;

// The bytes of a key in one word, read in loads that may overlap: n >= 8 at p, 4 to 7 at p, or
// 1 to 3 at p. Keys equal byte for byte give equal words.
inline uint64_t Leer8(const char* p) noexcept
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
inline uint64_t Leer4a7(const char* p, size_t n) noexcept
{
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return a | static_cast<uint64_t>(b) << 32;
}
inline uint64_t Leer1a3(const char* p, size_t n) noexcept
{
    const auto b = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])); };
    return b(0) | b(n / 2) << 8 | b(n - 1) << 16;
}

// The one case-blind hash of a key, eight ASCII bytes at a time (keys are mostly ASCII names),
// folded to the 32 bits a table keeps.
uint32_t HashClave(std::string_view clave) noexcept
{
    // Two ASCII keys equal without case differ at most in the 0x20 bit of their letters: with
    // that bit set in every byte they hash alike (a few signs then share a hash, never a key).
    constexpr uint64_t bit20 = 0x2020202020202020ull, k = 0x9E3779B97F4A7C15ull;
    const char* p = clave.data();
    const size_t n = clave.size();
    uint64_t h = k ^ n, todos = 0;
    const auto mezclar = [&](uint64_t w) {
        todos |= w;
        h = (h ^ (w | bit20)) * k;
        h ^= h >> 31;
    };
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8)
            mezclar(Leer8(p + i));
        if (i < n)
            mezclar(Leer8(p + n - 8));
    } else if (n >= 4) {
        mezclar(Leer4a7(p, n));
    } else if (n > 0) {
        mezclar(Leer1a3(p, n));
    }
    // Letters beyond ASCII fold by character: the general hash.
    if (todos & Altos)
        h = HashSinCaso()(clave);
    return static_cast<uint32_t>((h * k) >> 32);
}

// Eight ASCII bytes compared without case: 1 equal, 0 not, -1 when a byte is beyond ASCII (the
// character compare then decides). A letter's cases differ only in the 0x20 bit: each word's
// lower-case letters lose it (no byte exceeds 0x7F, so the sums never carry into the next).
inline int Palabras(uint64_t x, uint64_t y) noexcept
{
    if (x == y)
        return 1;
    if ((x | y) & Altos)
        return -1;
    constexpr uint64_t uno = 0x0101010101010101ull;
    const auto mayusculas = [](uint64_t w) {
        const uint64_t desdeA = w + (0x80 - 'a') * uno;
        const uint64_t trasZ = w + (0x80 - 'z' - 1) * uno;
        return w - ((desdeA & ~trasZ & (0x80 * uno)) >> 2);
    };
    return mayusculas(x) == mayusculas(y);
}

// Two keys of one size, not empty: equal without case, as IgualesSinCaso finds them. Bytes the
// same or ASCII letters of either case are equal as characters too (an ASCII byte is always a
// character of its own), so the words decide unless one holds a byte beyond ASCII.
inline bool Coinciden(const std::string& a, std::string_view b) noexcept
{
    const char *p = a.data(), *q = b.data();
    const size_t n = b.size();
    int r = 1;
    if (n >= 8) {
        for (size_t i = 0; r == 1 && i + 8 <= n; i += 8)
            r = Palabras(Leer8(p + i), Leer8(q + i));
        if (r == 1 && n % 8)
            r = Palabras(Leer8(p + n - 8), Leer8(q + n - 8));
    } else if (n >= 4) {
        r = Palabras(Leer4a7(p, n), Leer4a7(q, n));
    } else {
        r = Palabras(Leer1a3(p, n), Leer1a3(q, n));
    }
    return r < 0 ? IgualesSinCaso(a, b) : r == 1;
}

// A key's byte for the look-ups among few: keys equal without case have the same size, and their
// first and last bytes are the same ASCII letter in either case or both beyond ASCII.
inline uint8_t Firma(std::string_view clave) noexcept
{
    if (clave.empty())
        return 0;
    const auto caso = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return static_cast<unsigned>(u < 0x80 ? u & 0xDF : 0x80);
    };
    return static_cast<uint8_t>(clave.size() * 29 + caso(clave.front()) * 7 + caso(clave.back()));
}

} // namespace

size_t Coleccion::Claves_::EnLista(std::string_view clave) const noexcept
{
    const size_t n = claves.size();
    const uint8_t f = Firma(clave);
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: each byte equal to the key's marks a position to compare.
        constexpr uint64_t siete = 0x7F7F7F7F7F7F7F7Full;
        const uint64_t patron = 0x0101010101010101ull * f;
        for (size_t base = 0; base < n; base += 8) {
            uint64_t w;
            std::memcpy(&w, firmas + base, 8);
            const uint64_t x = w ^ patron;
            uint64_t iguales = ~(((x & siete) + siete) | x | siete);
            if (n - base < 8)
                iguales &= (1ull << (8 * (n - base))) - 1;
            for (; iguales; iguales &= iguales - 1) {
                const size_t i = base + static_cast<size_t>(std::countr_zero(iguales)) / 8;
                if (claves[i].size() == clave.size() && Coinciden(claves[i], clave))
                    return i;
            }
        }
    } else {
        for (size_t i = 0; i < n; ++i)
            if (firmas[i] == f && claves[i].size() == clave.size() && Coinciden(claves[i], clave))
                return i;
    }
    return Ninguna;
}

void Coleccion::Claves_::Firmar() noexcept
{
    for (size_t i = 0; i < claves.size(); ++i)
        firmas[i] = Firma(claves[i]);
}

size_t Coleccion::Claves_::Buscar(std::string_view clave, uint32_t hash, size_t* libre) const
{
    const size_t mascara = tabla.size() - 1;
    for (size_t i = hash & mascara;; i = (i + 1) & mascara) {
        const Ranura r = tabla[i];
        if (r.posicion == 0) {
            if (libre)
                *libre = i;
            return Ninguna;
        }
        if (r.hash == hash) {
            const std::string& k = claves[r.posicion - 1];
            if (k.size() == clave.size() && Coinciden(k, clave))
                return r.posicion - 1;
        }
    }
}

void Coleccion::Claves_::Poner(size_t pos, uint32_t hash, size_t libre)
{
    const size_t mascara = tabla.size() - 1;
    if (libre == Ninguna)
        for (libre = hash & mascara; tabla[libre].posicion != 0; libre = (libre + 1) & mascara) {
        }
    tabla[libre] = {static_cast<uint32_t>(pos + 1), hash};
}

void Coleccion::Claves_::Quitar(size_t pos)
{
    const size_t mascara = tabla.size() - 1;
    size_t i = HashClave(claves[pos]) & mascara;
    while (tabla[i].posicion != pos + 1)
        i = (i + 1) & mascara;
    // The places after it that would be found through it move back over it, so that no key's
    // search meets a free place before its own.
    for (size_t j = (i + 1) & mascara; tabla[j].posicion != 0; j = (j + 1) & mascara) {
        const size_t propia = tabla[j].hash & mascara;
        const bool entre = i <= j ? (i < propia && propia <= j) : (i < propia || propia <= j);
        if (!entre) {
            tabla[i] = tabla[j];
            i = j;
        }
    }
    tabla[i] = {};
}

template <class F> void Coleccion::Claves_::Renumerar(F cambio)
{
    for (Ranura& r : tabla)
        if (r.posicion != 0)
            r.posicion = static_cast<uint32_t>(cambio(r.posicion));
}

void Coleccion::Claves_::Tabla(size_t n)
{
    tabla.assign(std::bit_ceil(std::max(2 * n, 2 * Umbral)), Ranura{});
    for (size_t i = 0; i < claves.size(); ++i)
        if (!claves[i].empty())
            Poner(i, HashClave(claves[i]));
}

void Coleccion::Claves_::Agrandar(size_t n)
{
    // The places keep their hashes: no key is hashed again.
    std::vector<Ranura> antes(std::bit_ceil(2 * n), Ranura{});
    antes.swap(tabla);
    for (const Ranura& r : antes)
        if (r.posicion != 0)
            Poner(r.posicion - 1, r.hash);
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
    if (m_claves && m_claves.use_count() == 1)
        return *m_claves;
    m_claves = m_claves ? std::make_shared<Claves_>(*m_claves) : std::make_shared<Claves_>();
    return *m_claves;
}

void Coleccion::PonerItem(size_t pos, Variant&& item)
{
    // The first item takes room for a few: most collections hold several.
    if (m_items.size() == m_items.capacity())
        m_items.reserve(std::max<size_t>(4, 2 * m_items.size()));
    if (pos == m_items.size())
        m_items.push_back(std::move(item));
    else
        m_items.insert(m_items.begin() + static_cast<long>(pos), std::move(item));
}

Coleccion& Coleccion::operator=(const Coleccion& otra)
{
    if (this != &otra) {
        Coleccion copia(otra);
        *this = std::move(copia);
    }
    return *this;
}

size_t Coleccion::Posicion(std::string_view clave) const
{
    if (!m_claves || clave.empty())
        return Ninguna;
    const Claves_& c = *m_claves;
    return c.tabla.empty() ? c.EnLista(clave) : c.Buscar(clave, HashClave(clave));
}

bool Coleccion::Insertar(size_t pos, Variant&& item, std::string_view clave, bool lanzar)
{
    const bool conClaves = ConClaves();
    if (clave.empty() && !conClaves) {
        PonerItem(pos, std::move(item));
        return true;
    }
    // The key in use is found before anything changes.
    uint32_t hash = 0;
    size_t libre = Ninguna;
    if (!clave.empty() && conClaves) {
        const Claves_& c = *m_claves;
        const size_t ya =
            c.tabla.empty() ? c.EnLista(clave) : c.Buscar(clave, hash = HashClave(clave), &libre);
        if (ya != Ninguna) {
            if (lanzar)
                Lanzar(errClaveDuplicada);
            return false;
        }
    }
    // A new key, or an item more among keyed ones, changes the keys (a copy keeps the table's
    // places, so the free place found stands).
    Claves_& c = Propio();
    PonerItem(pos, std::move(item));
    // The keys take room as the items do; the first key gives every item its entry.
    if (c.claves.capacity() < m_items.size())
        c.claves.reserve(m_items.capacity());
    if (!conClaves)
        c.claves.resize(m_items.size() - 1);
    if (pos == c.claves.size())
        c.claves.emplace_back(clave);
    else
        c.claves.emplace(c.claves.begin() + static_cast<long>(pos), clave);
    c.conClave += !clave.empty();
    if (c.tabla.empty()) {
        const size_t n = c.claves.size();
        if (n > Umbral) {
            c.Tabla(std::max(c.conClave, c.claves.capacity()));
        } else if (!conClaves) {
            c.Firmar();
        } else {
            std::memmove(c.firmas + pos + 1, c.firmas + pos, n - 1 - pos);
            c.firmas[pos] = Firma(clave);
        }
        return true;
    }
    if (pos + 1 != c.claves.size())
        c.Renumerar([desde = pos + 1](size_t p) { return p >= desde ? p + 1 : p; });
    if (!clave.empty()) {
        // A larger table moves the places over: the free place found is another one there.
        if (2 * c.conClave > c.tabla.size()) {
            c.Agrandar(2 * c.conClave);
            libre = Ninguna;
        }
        c.Poner(pos, hash, libre);
    }
    return true;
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
    Insertar(pos, std::move(item), clave, true);
}

bool Coleccion::AddSiNoExiste(Variant item, std::string_view clave)
{
    return Insertar(m_items.size(), std::move(item), clave, false);
}

bool Coleccion::Existe(std::string_view clave) const
{
    return Posicion(clave) != Ninguna;
}

long Coleccion::Indice(std::string_view clave) const
{
    const size_t pos = Posicion(clave);
    return pos == Ninguna ? 0 : static_cast<long>(pos + 1);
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
    const size_t pos = Posicion(clave);
    return pos == Ninguna ? nullptr : &m_items[pos];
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
    if (!ConClaves())
        return;
    Claves_& c = Propio();
    if (!c.claves[pos].empty()) {
        if (!c.tabla.empty())
            c.Quitar(pos);
        --c.conClave;
    }
    c.claves.erase(c.claves.begin() + static_cast<long>(pos));
    if (c.tabla.empty()) {
        std::memmove(c.firmas + pos, c.firmas + pos + 1, c.claves.size() - pos);
        return;
    }
    // Few positions again: compared in turn.
    if (c.claves.size() <= Umbral / 2) {
        c.tabla.clear();
        c.Firmar();
    } else if (pos != c.claves.size())
        c.Renumerar([desde = pos + 1](size_t p) { return p > desde ? p - 1 : p; });
}

void Coleccion::Remove(std::string_view clave)
{
    const size_t pos = Posicion(clave);
    if (pos == Ninguna)
        Lanzar(errLlamadaNoValida);
    Remove(static_cast<long>(pos + 1));
}

void Coleccion::Clear()
{
    m_items.clear();
    if (m_claves && m_claves.use_count() == 1) {
        // Kept for the keys to come.
        m_claves->claves.clear();
        m_claves->tabla.clear();
        m_claves->conClave = 0;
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
    if (pos != ultima && ConClaves()) {
        Claves_& c = Propio();
        std::rotate(c.claves.begin() + static_cast<long>(pos), c.claves.begin() + static_cast<long>(pos) + 1,
                    c.claves.end());
        if (c.tabla.empty())
            std::rotate(c.firmas + pos, c.firmas + pos + 1, c.firmas + ultima + 1);
        c.Renumerar([desde = pos + 1, n = ultima + 1](size_t p) {
            return p == desde ? n : p > desde ? p - 1 : p;
        });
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
    // last change, with their keys.
    Claves_* c = ConClaves() ? &Propio() : nullptr;
    std::string clavesEnPila[Pila];
    std::vector<std::string> clavesEnMonton;
    std::string* movidas = !c || cambios.size() <= Pila
                               ? clavesEnPila
                               : (clavesEnMonton.resize(cambios.size()), clavesEnMonton.data());
    size_t e = 0;
    if (c)
        for (size_t j = 0; j < cambios.size(); ++j)
            if (ultimo[static_cast<size_t>(cambios[j].first - 1)] == static_cast<long>(j))
                movidas[e++] = std::move(c->claves[static_cast<size_t>(cambios[j].first - 1)]);
    size_t destino = desde;
    for (size_t i = desde; i < n; ++i)
        if (ultimo[i] < 0) {
            if (destino != i) {
                m_items[destino] = std::move(m_items[i]);
                if (c)
                    c->claves[destino] = std::move(c->claves[i]);
            }
            ++destino;
        }
    e = 0;
    for (size_t j = 0; j < cambios.size(); ++j)
        if (ultimo[static_cast<size_t>(cambios[j].first - 1)] == static_cast<long>(j)) {
            if (c)
                c->claves[destino] = std::move(movidas[e++]);
            m_items[destino++] = std::move(cambios[j].second);
        }
    // Keys moved all over: their table or their bytes are made again.
    if (c && !c->tabla.empty())
        c->Tabla(c->tabla.size() / 2);
    else if (c)
        c->Firmar();
}

void Coleccion::Reservar(long n, bool conClaves)
{
    if (n <= 0)
        return;
    m_items.reserve(static_cast<size_t>(n));
    if (conClaves) {
        Claves_& c = Propio();
        c.claves.reserve(static_cast<size_t>(n));
        // Only ever grown: a smaller table would take every key again for nothing.
        if (!c.tabla.empty() && 2 * static_cast<size_t>(n) > c.tabla.size())
            c.Agrandar(static_cast<size_t>(n));
    }
}

} // namespace plataforma
