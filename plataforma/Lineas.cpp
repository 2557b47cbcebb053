// Line ends as the definition and text files of the system write them, whichever system wrote them.
#include "plataforma/Lineas.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace plataforma
{

namespace
{
// Whether a byte of `w` is below 0x0E (a byte-wise "less than" on one word).
inline std::uint64_t Bajos(std::uint64_t w)
{
    return (w - 0x0E0E0E0E0E0E0E0Eull) & ~w & 0x8080808080808080ull;
}

} // namespace

// Line ends are rare: sixteen bytes at a time are passed over while none of them is below 0x0E.
std::size_t FinDeLinea(const char* p, std::size_t n)
{
    std::size_t i = 0;
    while (n - i >= 16) {
        std::uint64_t w[2];
        std::memcpy(w, p + i, 16);
        if ((Bajos(w[0]) | Bajos(w[1])) != 0)
            break;
        i += 16;
    }
    if constexpr (std::endian::native == std::endian::little) {
        // The lowest marked byte of a word is a byte below 0x0E for certain (a mark above a
        // true one may be false): each mark is looked at in turn.
        for (; n - i >= 8; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            for (std::uint64_t marcas = Bajos(w); marcas != 0; marcas &= marcas - 1) {
                const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(marcas)) / 8;
                if (p[k] == '\r' || p[k] == '\n')
                    return k;
            }
        }
    }
    for (; i < n; ++i)
        if (p[i] == '\r' || p[i] == '\n')
            return i;
    return n;
}

namespace
{
// The get area of any stream buffer, reached through the members every buffer has, so that a
// line is cut from it in whole runs instead of one call per byte.
struct AreaLectura : std::streambuf {
    using std::streambuf::egptr;
    using std::streambuf::gbump;
    using std::streambuf::gptr;
};
constexpr char* (std::streambuf::*kInicio)() const = &AreaLectura::gptr;
constexpr char* (std::streambuf::*kFin)() const = &AreaLectura::egptr;
constexpr void (std::streambuf::*kAvanzar)(int) = &AreaLectura::gbump;
} // namespace

bool LeerLinea(std::istream& entrada, std::string& linea, std::size_t maximo)
{
    linea.clear();
    std::streambuf* buf = entrada.rdbuf();
    if (!buf) {
        entrada.setstate(std::ios::failbit);
        return false;
    }
    for (;;) {
        const char* p = (buf->*kInicio)();
        const std::size_t disponibles = static_cast<std::size_t>((buf->*kFin)() - p);
        if (disponibles == 0) {
            // An empty buffer is filled by the one-byte step, which any stream buffer has.
            const int c = buf->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                entrada.setstate(linea.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
                return !linea.empty();
            }
            if (c == '\n')
                return true;
            if (c == '\r') {
                if (buf->sgetc() == '\n')
                    buf->sbumpc();
                return true;
            }
            linea += static_cast<char>(c);
        } else {
            // The buffered bytes up to the line end are taken in one run.
            const std::size_t cabe = maximo - std::min(maximo, linea.size());
            const std::size_t n =
                std::min({disponibles, cabe == static_cast<std::size_t>(-1) ? cabe : cabe + 1,
                          static_cast<std::size_t>(std::numeric_limits<int>::max())});
            const std::size_t k = FinDeLinea(p, n);
            linea.append(p, k);
            if (k < n) {
                const char fin = p[k];
                (buf->*kAvanzar)(static_cast<int>(k + 1));
                if (fin == '\r' && buf->sgetc() == '\n')
                    buf->sbumpc();
                return true;
            }
            (buf->*kAvanzar)(static_cast<int>(k));
        }
        if (linea.size() > maximo)
            return true;
    }
}

LectorLineas::LectorLineas(std::istream& entrada, std::size_t bloque)
    : m_entrada(entrada), m_bloque(bloque > 0 ? bloque : 1)
{
}

bool LectorLineas::Leer()
{
    if (m_agotado)
        return false;
    // The unread bytes move to the front; the buffer grows only for a line longer than it.
    const std::size_t resto = m_fin - m_inicio;
    if (m_inicio > 0 && resto > 0)
        std::memmove(m_buffer.data(), m_buffer.data() + m_inicio, resto);
    m_inicio = 0;
    m_fin = resto;
    if (m_buffer.size() < resto + m_bloque)
        m_buffer.resize(resto + m_bloque);
    std::streambuf* buf = m_entrada.rdbuf();
    std::streamsize leidos = 0;
    if (!buf) {
        m_entrada.setstate(std::ios::failbit);
    } else {
        m_entrada.read(m_buffer.data() + m_fin, static_cast<std::streamsize>(m_bloque));
        leidos = m_entrada.gcount();
    }
    if (leidos <= 0 || !m_entrada)
        m_agotado = true;
    m_fin += static_cast<std::size_t>(std::max<std::streamsize>(leidos, 0));
    return leidos > 0;
}

bool LectorLineas::Siguiente(std::string_view& linea)
{
    std::size_t visto = 0; // bytes of the pending line already searched
    if (m_larga)
        return false;
    for (;;) {
        const char* p = m_buffer.data() + m_inicio;
        const std::size_t n = m_fin - m_inicio;
        const std::size_t i = visto + FinDeLinea(p + visto, n - visto);
        if (i > m_maximo) {
            linea = std::string_view(p, m_maximo + 1);
            m_larga = true;
            m_inicioLinea = m_consumidos;
            return true;
        }
        // A CR that ends the buffer may be the first half of a CR LF: the next block says.
        if (i < n && !(p[i] == '\r' && i + 1 == n && !m_agotado)) {
            linea = std::string_view(p, i);
            const std::size_t usados = i + (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n' ? 2 : 1);
            m_inicio += usados;
            m_inicioLinea = m_consumidos;
            m_consumidos += usados;
            return true;
        }
        visto = i < n ? i : n;
        if (!Leer()) {
            if (m_fin == m_inicio)
                return false;
            // The last line, without an end (or a CR at the very end, when the block was cut there).
            p = m_buffer.data() + m_inicio;
            const std::size_t resto = m_fin - m_inicio;
            const bool cr = p[resto - 1] == '\r' && visto == resto - 1;
            linea = std::string_view(p, cr ? resto - 1 : resto);
            m_inicio = m_fin;
            m_inicioLinea = m_consumidos;
            m_consumidos += resto;
            return true;
        }
    }
}

std::vector<std::string> PartirLineas(std::string_view texto)
{
    const std::vector<std::string_view> vistas = VistasDeLineas(texto);
    return std::vector<std::string>(vistas.begin(), vistas.end());
}

std::vector<std::string_view> VistasDeLineas(std::string_view texto)
{
    std::vector<std::string_view> lineas;
    const char* p = texto.data();
    const std::size_t n = texto.size();
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < n;) {
        // Line ends are rare: skip eight bytes at a time while none of them is below 0x0E.
        if (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (Bajos(w) == 0) {
                i += 8;
                continue;
            }
        }
        if (p[i] != '\r' && p[i] != '\n') {
            ++i;
            continue;
        }
        lineas.push_back(texto.substr(inicio, i - inicio));
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        inicio = ++i;
    }
    if (inicio < n)
        lineas.push_back(texto.substr(inicio));
    return lineas;
}

} // namespace plataforma
