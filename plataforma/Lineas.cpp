// Line ends as the definition and text files of the system write them, whichever system wrote them.
#include "plataforma/Lineas.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace plataforma
{

bool LeerLinea(std::istream& entrada, std::string& linea, std::size_t maximo)
{
    linea.clear();
    std::streambuf* buf = entrada.rdbuf();
    if (!buf) {
        entrada.setstate(std::ios::failbit);
        return false;
    }
    // The characters are gathered in a small block and joined to the line in pieces: one at a
    // time into the string costs more than reading them.
    char bloque[256];
    std::size_t n = 0;
    const auto juntar = [&] {
        linea.append(bloque, n);
        n = 0;
    };
    bool algo = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            juntar();
            if (!algo)
                entrada.setstate(std::ios::eofbit | std::ios::failbit);
            else
                entrada.setstate(std::ios::eofbit);
            return algo;
        }
        algo = true;
        if (c == '\n') {
            juntar();
            return true;
        }
        if (c == '\r') {
            juntar();
            if (buf->sgetc() == '\n')
                buf->sbumpc();
            return true;
        }
        bloque[n++] = static_cast<char>(c);
        if (linea.size() + n > maximo) {
            juntar();
            return true;
        }
        if (n == sizeof bloque)
            juntar();
    }
}

namespace
{
// Whether a byte of `w` is below 0x0E (a byte-wise "less than" on one word).
inline std::uint64_t Bajos(std::uint64_t w)
{
    return (w - 0x0E0E0E0E0E0E0E0Eull) & ~w & 0x8080808080808080ull;
}

// The first CR or LF of [p, p + n), n when none: line ends are rare, so sixteen bytes at a
// time are passed over while none of them is below 0x0E.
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
} // namespace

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
            return true;
        }
        // A CR that ends the buffer may be the first half of a CR LF: the next block says.
        if (i < n && !(p[i] == '\r' && i + 1 == n && !m_agotado)) {
            linea = std::string_view(p, i);
            m_inicio += i + (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n' ? 2 : 1);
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
