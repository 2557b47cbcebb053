// Implode and explode of the DCL stream: two header bytes (literal mode, dictionary bits), then
// an LSB-first bit stream of literals and (length, distance) copies ending in length code 519.
// The Huffman codes are canonical over fixed bit lengths and travel with their bits inverted.
#include "dll/anexos/Dcl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace anexos
{

namespace
{

// Both directions run on one set of Huffman tables, built on first use, and reach their data
// through small source and sink interfaces, so streams and strings share the same code.
// Compression finds repeats with hash chains over a sliding buffer and sends literals and copies
// to a bit writer. Expansion decodes symbols into an output buffer that doubles as the history for
// copies. It has two decoding paths, a fast one without checks while 8 input bytes remain buffered
// and a checked one near a buffer's end, and both must read the format identically.
constexpr int kLongitudMinima = 2;
// One less than the largest value the length code can express, because 519 is taken by the end
// mark.
constexpr int kLongitudMaxima = 518;
constexpr int kLongitudFin = 519;
// The expander keeps this much history whatever dictionary size the header gives.
constexpr size_t kVentanaMaxima = 4096;

// Bit lengths in the library's compact form: high nibble + 1 symbols of length low nibble.
constexpr uint8_t kCompactoLiterales[] = {
    11, 124, 8,  7,  28, 7,  188, 13,  76,  4,   10,  8,   12, 10, 12, 10, 8,  23, 8,  9,  7,  6,  7,  8,  7,
    6,  55,  8,  23, 24, 12, 11,  7,   9,   11,  12,  6,   7,  22, 5,  7,  24, 6,  11, 9,  6,  7,  22, 7,  11,
    38, 7,   9,  8,  25, 11, 8,   11,  9,   12,  8,   12,  5,  38, 5,  38, 5,  11, 7,  5,  6,  21, 6,  10, 53,
    8,  7,   24, 10, 27, 44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173};
constexpr uint8_t kCompactoLongitudes[] = {2, 35, 36, 53, 38, 23};
// For example 20 is 0x14, two symbols of length 4. The seven bytes add up to 64 symbols, the upper
// six bits of a distance.
constexpr uint8_t kCompactoDistancias[] = {2, 20, 53, 230, 247, 151, 248};

// Length symbol s stands for kBaseLongitud[s] plus kExtraLongitud[s] further bits.
constexpr uint16_t kBaseLongitud[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
// Length 30 falls in symbol 11: base 24 plus 6 in four extra bits. Symbol 15 reaches 264 + 255 =
// 519, the end mark. Symbols 0 and 1 are out of numeric order (3, then 2), so lengths cannot be
// looked up by sorting on the symbol.
constexpr uint8_t kExtraLongitud[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

struct Codigo {
    uint16_t bits = 0; // as they go into the stream, first bit lowest
    uint8_t longitud = 0;
};

// A slot that no code reached would keep longitud 0 and consume no bits, so the lengths in a
// compact table have to form a complete code.
struct Entrada {
    uint16_t simbolo = 0;
    uint8_t longitud = 0;
};

struct Tabla {
    std::vector<Codigo> codigos;     // by symbol, for writing
    std::vector<Entrada> decodifica; // by the next bitsMax stream bits, for reading
    int bitsMax = 0;
};

// Turns a compact list into both directions of one code. Codes are numbered canonically: shorter
// ones first and, within a length, by symbol.
template <size_t N> Tabla Construir(const uint8_t (&compacto)[N])
{
    std::vector<uint8_t> longitudes;
    for (uint8_t c : compacto)
        longitudes.insert(longitudes.end(), (c >> 4) + 1, c & 15);
    Tabla t;
    std::array<int, 17> cuenta{};
    for (uint8_t l : longitudes) {
        cuenta[l]++;
        t.bitsMax = std::max<int>(t.bitsMax, l);
    }
    // First code of each length. For the length table the counts for 2, 3 and 4 bits are 1, 3 and
    // 3, so the codes start at 0 for two bits, (0+1)*2 = 2 for three and (2+3)*2 = 10 for four.
    std::array<int, 17> siguiente{};
    int codigo = 0;
    for (int l = 1; l <= 16; ++l) {
        codigo = (codigo + cuenta[l - 1]) << 1;
        siguiente[l] = codigo;
    }
    t.codigos.resize(longitudes.size());
    t.decodifica.resize(size_t{1} << t.bitsMax);
    for (size_t s = 0; s < longitudes.size(); ++s) {
        const int l = longitudes[s];
        const int c = siguiente[l]++;
        // The code's top bit goes out first, so it lands in bit 0, and each bit is flipped. Length
        // symbol 2 has code 011, sent as 1, 0, 0, which gives patron 1.
        uint16_t patron = 0;
        for (int i = 0; i < l; ++i)
            patron |= static_cast<uint16_t>((((c >> (l - 1 - i)) & 1) ^ 1) << i);
        t.codigos[s] = {patron, static_cast<uint8_t>(l)};
        // The slot index holds later stream bits above the code, so the entry is repeated for each
        // value they can take. With patron 1, three bits and a 128-slot table, that is slots 1, 9,
        // 17 and so on.
        for (size_t i = patron; i < t.decodifica.size(); i += size_t{1} << l)
            t.decodifica[i] = {static_cast<uint16_t>(s), static_cast<uint8_t>(l)};
    }
    return t;
}

struct Tablas {
    Tabla literales = Construir(kCompactoLiterales);
    Tabla longitudes = Construir(kCompactoLongitudes);
    Tabla distancias = Construir(kCompactoDistancias);
    // Each copy length 2..519 as one run of bits: its length code followed by its extra bits.
    std::array<Codigo, kLongitudFin + 1> porLongitud{};

    // Relies on longitudes being built already by its member initializer. The longest run is 7
    // code bits plus 8 extra, 15 in all, so it fits the 16 bits of Codigo.
    Tablas()
    {
        for (int s = 0; s < 16; ++s) {
            const Codigo c = longitudes.codigos[s];
            for (int e = 0; e < (1 << kExtraLongitud[s]); ++e) {
                const int l = kBaseLongitud[s] + e;
                porLongitud[l] = {static_cast<uint16_t>(c.bits | (e << c.longitud)),
                                  static_cast<uint8_t>(c.longitud + kExtraLongitud[s])};
            }
        }
    }
};

// A function-local static: the first call builds the tables, concurrent first calls wait for it,
// and afterwards they are only read.
const Tablas& LasTablas()
{
    static const Tablas t;
    return t;
}

class Fuente
{
  public:
    virtual ~Fuente() = default;
    // Returns the bytes delivered, possibly fewer than n. Callers take 0 as the end of the input
    // and consult `error` to tell a failure from a normal end.
    virtual size_t Leer(uint8_t* destino, size_t n) = 0;
    bool error = false;
};

class Destino
{
  public:
    virtual ~Destino() = default;
    virtual bool Escribir(const uint8_t* datos, size_t n) = 0;
};

class FuenteFlujo : public Fuente
{
  public:
    explicit FuenteFlujo(std::istream& f) : m_f(f) {}
    size_t Leer(uint8_t* destino, size_t n) override
    {
        m_f.read(reinterpret_cast<char*>(destino), static_cast<std::streamsize>(n));
        // A short read at the end of the file sets eofbit and failbit too, so only badbit counts
        // as an error; gcount still gives the bytes of that last partial read.
        if (m_f.bad())
            error = true;
        return static_cast<size_t>(m_f.gcount());
    }

  private:
    std::istream& m_f;
};

class FuenteMemoria : public Fuente
{
  public:
    explicit FuenteMemoria(std::string_view s) : m_s(s) {}
    size_t Leer(uint8_t* destino, size_t n) override
    {
        // Once everything has been handed out this becomes 0, the end signal the readers expect.
        n = std::min(n, m_s.size() - m_pos);
        std::memcpy(destino, m_s.data() + m_pos, n);
        m_pos += n;
        return n;
    }

  private:
    std::string_view m_s;
    size_t m_pos = 0;
};

class DestinoFlujo : public Destino
{
  public:
    explicit DestinoFlujo(std::ostream& f) : m_f(f) {}
    bool Escribir(const uint8_t* datos, size_t n) override
    {
        m_f.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(n));
        return static_cast<bool>(m_f);
    }

  private:
    std::ostream& m_f;
};

class DestinoMemoria : public Destino
{
  public:
    explicit DestinoMemoria(std::string& s) : m_s(s) {}
    bool Escribir(const uint8_t* datos, size_t n) override
    {
        m_s.append(reinterpret_cast<const char*>(datos), n);
        return true;
    }

  private:
    std::string& m_s;
};

// Collects bits in a 64-bit accumulator, lowest first, and moves them out four bytes at a time.
// Fewer than 32 bits are pending between calls, which leaves room for the next call's bits.
class EscritorBits
{
  public:
    explicit EscritorBits(Destino& d) : m_d(d) { m_buf.reserve(kTamano + 8); }

    // At most 24 bits per call.
    void Poner(uint32_t bits, int cuantos)
    {
        // `bits` must be clear above `cuantos`: anything higher would be OR-ed into the codes that
        // follow.
        m_acc |= static_cast<uint64_t>(bits) << m_n;
        m_n += cuantos;
        if (m_n >= 32) {
            for (int i = 0; i < 4; ++i)
                m_buf.push_back(static_cast<uint8_t>(m_acc >> (8 * i)));
            m_acc >>= 32;
            m_n -= 32;
            if (m_buf.size() >= kTamano)
                Vaciar();
        }
    }
    void Poner(Codigo c) { Poner(c.bits, c.longitud); }

    // Writes out what is left, the last byte padded with zeros.
    bool Terminar()
    {
        for (; m_n > 0; m_n -= 8, m_acc >>= 8)
            m_buf.push_back(static_cast<uint8_t>(m_acc));
        // The loop steps by 8 and can leave the count negative: 3 pending bits make one byte and
        // end at -5.
        m_n = 0;
        Vaciar();
        return m_ok;
    }
    bool ok() const { return m_ok; }

  private:
    static constexpr size_t kTamano = 1 << 16;
    // After a failed write the later data is dropped and m_ok stays false, so the compressor runs
    // to its end and reports the failure through Terminar.
    void Vaciar()
    {
        if (m_ok && !m_buf.empty())
            m_ok = m_d.Escribir(m_buf.data(), m_buf.size());
        m_buf.clear();
    }

    Destino& m_d;
    std::vector<uint8_t> m_buf;
    uint64_t m_acc = 0;
    int m_n = 0;
    bool m_ok = true;
};

// Low distance bits for a dictionary size, or 0 when unsupported. The distance code supplies six
// more bits, so the size is 64 << bits: 64 << 4 is 1024.
int BitsDiccionario(int tamano)
{
    switch (tamano) {
    case 1024:
        return 4;
    case 2048:
        return 5;
    case 4096:
        return 6;
    default:
        return 0;
    }
}

constexpr int kBitsHash = 15;
constexpr int kProfundidad = 48;

// Reads three bytes, which the caller must have available. Different triplets can share a hash, so
// a candidate still has to be compared byte by byte.
inline uint32_t Hash(const uint8_t* p)
{
    const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    return (v * 2654435761u) >> (32 - kBitsHash);
}

// How many of the first `maxima` bytes of `a` and `b` are equal; eight at a time, since this is
// where compression spends its time.
inline int LongitudComun(const uint8_t* a, const uint8_t* b, int maxima)
{
    int l = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; l + 8 <= maxima; l += 8) {
            uint64_t x = 0, y = 0;
            std::memcpy(&x, a + l, 8);
            std::memcpy(&y, b + l, 8);
            // On little-endian the lowest differing bit lies in the first differing byte: if bytes
            // 0 to 2 agree, there are 24 to 31 trailing zeros, and the division gives 3.
            if (x != y)
                return l + std::countr_zero(x ^ y) / 8;
        }
    while (l < maxima && a[l] == b[l])
        ++l;
    return l;
}

// Greedy compression: at each position the longest match found is taken at once, without trying
// whether the next position has a better one. Empty input still yields the header and the end
// code, 16 + 16 bits or 4 bytes.
Dcl::Resultado Comprimir(Fuente& f, Destino& d, ModoDcl modo, int tamanoDiccionario)
{
    const int bitsDic = BitsDiccionario(tamanoDiccionario);
    if (bitsDic == 0 || (modo != ModoDcl::Binario && modo != ModoDcl::Ascii))
        return Dcl::ParametroNoValido;
    const Tablas& t = LasTablas();
    // A power of two, so that `& (ventana - 1)` can index the ring of chain links.
    const int64_t ventana = tamanoDiccionario;
    const bool ascii = modo == ModoDcl::Ascii;

    EscritorBits w(d);
    w.Poner(static_cast<uint32_t>(modo), 8);
    w.Poner(static_cast<uint32_t>(bitsDic), 8);

    // b holds the window before pos and the look-ahead; positions in the hash chains are absolute.
    std::vector<uint8_t> b(size_t{1} << 18);
    // Absolute position of b[0]. It grows as the buffer slides, so the positions stored in the
    // chains stay valid without being rewritten.
    int64_t base = 0;
    size_t pos = 0, fin = 0;
    bool agotada = false;
    std::vector<int64_t> cabeza(size_t{1} << kBitsHash, -1);
    std::vector<int64_t> previo(static_cast<size_t>(ventana), -1);
    // Links position p in front of its hash chain. It needs p, p+1 and p+2 inside the data read so
    // far.
    auto insertar = [&](size_t p) {
        const uint32_t h = Hash(&b[p]);
        const int64_t abs = base + static_cast<int64_t>(p);
        previo[static_cast<size_t>(abs & (ventana - 1))] = cabeza[h];
        cabeza[h] = abs;
    };

    while (true) {
        // The two bytes beyond the longest copy let the last position that copy covers be hashed
        // as well.
        if (!agotada && fin - pos < kLongitudMaxima + 2) {
            // Drops what lies more than one window behind pos. At most 4096 bytes of history and
            // 519 of look-ahead are left, so the read below has room.
            if (pos > static_cast<size_t>(ventana)) {
                const size_t quitar = pos - static_cast<size_t>(ventana);
                std::memmove(b.data(), b.data() + quitar, fin - quitar);
                base += static_cast<int64_t>(quitar);
                pos -= quitar;
                fin -= quitar;
            }
            while (!agotada && fin < b.size()) {
                const size_t n = f.Leer(b.data() + fin, b.size() - fin);
                // Checked before the zero test, since a failed read may also return 0 and would
                // otherwise pass for the end of the data.
                if (f.error)
                    return Dcl::ErrorLectura;
                if (n == 0)
                    agotada = true;
                fin += n;
            }
        }
        if (pos >= fin)
            break;
        const size_t disponible = fin - pos;
        int mejorLongitud = 0;
        int64_t mejorDistancia = 0;
        if (disponible >= 3) {
            const int64_t abs = base + static_cast<int64_t>(pos);
            const int maxima = static_cast<int>(std::min<size_t>(kLongitudMaxima, disponible));
            const uint8_t* actual = &b[pos];
            int64_t candidato = cabeza[Hash(actual)];
            // The distance limit also keeps candidato - base from going negative, because the
            // buffer retains a full window before pos. The attempt count bounds the time spent on
            // very repetitive data.
            for (int intentos = kProfundidad; candidato >= 0 && candidato >= abs - ventana && intentos > 0;
                 --intentos) {
                const uint8_t* p = &b[static_cast<size_t>(candidato - base)];
                // A longer match must also agree at the byte just past the best one so far, so
                // most losers fall here cheaply. That index stays below maxima because a match of
                // full length leaves the loop.
                if (p[mejorLongitud] == actual[mejorLongitud] && p[0] == actual[0]) {
                    const int l = LongitudComun(p, actual, maxima);
                    // Strictly longer: on a tie the earlier candidate wins, and that is the nearer
                    // one, since chains run from recent to old.
                    if (l > mejorLongitud) {
                        mejorLongitud = l;
                        mejorDistancia = abs - candidato;
                        if (l == maxima)
                            break;
                    }
                }
                const int64_t siguiente = previo[static_cast<size_t>(candidato & (ventana - 1))];
                // Links must lead backwards; a slot of the ring reused by a newer position would
                // not, and following it could loop.
                if (siguiente >= candidato)
                    break;
                candidato = siguiente;
            }
            // Done after the search, or the position would find itself at distance 0.
            insertar(pos);
        }
        // Matches of one or two bytes, which a hash collision can produce, are sent as literals.
        // Copies of length 2 are therefore never written, and the low part of the distance takes
        // bitsDic bits throughout.
        if (mejorLongitud >= 3) {
            w.Poner(1, 1);
            w.Poner(t.porLongitud[mejorLongitud]);
            // Distances are stored less one. With a 4096 dictionary, distance 1000 becomes 999:
            // code 999 >> 6 = 15, then the low bits 39.
            const uint32_t dist = static_cast<uint32_t>(mejorDistancia - 1);
            w.Poner(t.distancias.codigos[dist >> bitsDic]);
            w.Poner(dist & ((1u << bitsDic) - 1), bitsDic);
            // Positions inside the copy are indexed too, so later data can match from them; pos
            // itself is already in.
            for (int i = 1; i < mejorLongitud; ++i)
                if (pos + i + 2 < fin)
                    insertar(pos + i);
            pos += static_cast<size_t>(mejorLongitud);
        } else {
            if (ascii) {
                const Codigo c = t.literales.codigos[b[pos]];
                w.Poner(static_cast<uint32_t>(c.bits) << 1, c.longitud + 1);
            } else {
                // The shift leaves the 0 flag of a literal in the lowest bit, so flag and byte go
                // out in one call.
                w.Poner(static_cast<uint32_t>(b[pos]) << 1, 9);
            }
            ++pos;
        }
    }
    w.Poner(1, 1);
    w.Poner(t.porLongitud[kLongitudFin]);
    return w.Terminar() ? Dcl::Correcto : Dcl::ErrorEscritura;
}

class LectorBits
{
  public:
    explicit LectorBits(Fuente& f) : m_f(f), m_buf(size_t{1} << 16) {}

    // The next `k` bits, zero-padded past the end of the input.
    uint32_t Mirar(int k)
    {
        // Loads until k bits are at hand or the input ends. Padding lets a short final code be
        // looked up with a full-width index; Consumir then decides whether its bits really
        // existed.
        while (m_n < k && Cargar()) {
        }
        return static_cast<uint32_t>(m_acc & ((uint64_t{1} << k) - 1));
    }
    bool Consumir(int k)
    {
        if (m_n < k)
            return false;
        m_acc >>= k;
        m_n -= k;
        return true;
    }
    bool Leer(int k, uint32_t& valor)
    {
        valor = Mirar(k);
        return Consumir(k);
    }
    bool Decodificar(const Tabla& t, uint16_t& simbolo)
    {
        // Looks at bitsMax bits but consumes only the length of the code found.
        const Entrada e = t.decodifica[Mirar(t.bitsMax)];
        simbolo = e.simbolo;
        return Consumir(e.longitud);
    }
    bool errorLectura() const { return m_f.error; }

    // Tops the bits at hand up to 32 or more straight from the buffer, with one load, while it
    // holds 8 bytes more; false near a buffer's end, where the checked reads above take over.
    // 32 bits hold any one literal or copy whole, so Tomar and Descifrar need no checks.
    bool Rellenar()
    {
        if (m_n >= 32)
            return true;
        if (m_len - m_i < 8)
            return false;
        uint64_t v = 0;
        std::memcpy(&v, m_buf.data() + m_i, sizeof v);
        if constexpr (std::endian::native == std::endian::big)
            v = __builtin_bswap64(v);
        // The bits above the whole bytes counted are those very bytes again, as a later load
        // or Cargar puts them.
        m_acc |= v << m_n;
        // With 10 bits held, (63 - 10) >> 3 = 6 bytes are counted, giving 58 bits. The 6 bits
        // above them belong to the seventh byte, still unread at m_i, so OR-ing it in later
        // changes nothing. The count ends between 56 and 63.
        const int bytes = (63 - m_n) >> 3;
        m_i += static_cast<size_t>(bytes);
        m_n += bytes * 8;
        return true;
    }
    // Unchecked: valid only after Rellenar returned true, and for one symbol. The longest copy
    // takes 1 + 7 + 8 + 8 + 6 = 30 bits.
    uint32_t Tomar(int k)
    {
        const uint32_t v = static_cast<uint32_t>(m_acc & ((uint64_t{1} << k) - 1));
        m_acc >>= k;
        m_n -= k;
        return v;
    }
    uint16_t Descifrar(const Tabla& t)
    {
        const Entrada e = t.decodifica[m_acc & ((uint64_t{1} << t.bitsMax) - 1)];
        m_acc >>= e.longitud;
        m_n -= e.longitud;
        return e.simbolo;
    }

  private:
    bool Cargar()
    {
        if (m_i == m_len) {
            if (m_agotada)
                return false;
            m_len = m_f.Leer(m_buf.data(), m_buf.size());
            m_i = 0;
            if (m_len == 0) {
                // Remembered so that the source is not asked again after its end or a failure.
                m_agotada = true;
                return false;
            }
        }
        // Whole bytes only while there is room for them.
        while (m_n <= 56 && m_i < m_len) {
            m_acc |= static_cast<uint64_t>(m_buf[m_i++]) << m_n;
            m_n += 8;
        }
        return true;
    }

    Fuente& m_f;
    std::vector<uint8_t> m_buf;
    size_t m_i = 0, m_len = 0;
    bool m_agotada = false;
    uint64_t m_acc = 0;
    int m_n = 0;
};

// One symbol by the checked reads, where fewer than 32 bits may be left: a literal into
// `literal` (longitud 0), the end code (longitud kLongitudFin) or a copy. False when the input
// ends first.
bool Simbolo(LectorBits& r, const Tablas& t, bool ascii, uint32_t bitsDic, uint8_t& literal, int& longitud,
             size_t& distancia)
{
    uint32_t bandera = 0;
    if (!r.Leer(1, bandera))
        return false;
    if (bandera == 0) {
        uint32_t valor = 0;
        if (ascii) {
            uint16_t s = 0;
            if (!r.Decodificar(t.literales, s))
                return false;
            valor = s;
        } else if (!r.Leer(8, valor)) {
            return false;
        }
        literal = static_cast<uint8_t>(valor);
        longitud = 0;
        return true;
    }
    uint16_t s = 0;
    uint32_t extra = 0;
    if (!r.Decodificar(t.longitudes, s) || !r.Leer(kExtraLongitud[s], extra))
        return false;
    longitud = kBaseLongitud[s] + static_cast<int>(extra);
    // No distance follows the end code, so `distancia` is left as it was.
    if (longitud == kLongitudFin)
        return true;
    // Copies of length 2 carry just two low distance bits, so they reach back at most (63 << 2 |
    // 3) + 1 = 256 bytes.
    const int bajos = longitud == kLongitudMinima ? 2 : static_cast<int>(bitsDic);
    uint16_t alto = 0;
    uint32_t bajo = 0;
    if (!r.Decodificar(t.distancias, alto) || !r.Leer(bajos, bajo))
        return false;
    distancia = ((static_cast<size_t>(alto) << bajos) | bajo) + 1;
    return true;
}

// Output goes to the sink in chunks, so a failure can leave earlier chunks written; what is still
// in the buffer at that point is not.
Dcl::Resultado Expandir(Fuente& f, Destino& d)
{
    const Tablas& t = LasTablas();
    LectorBits r(f);
    uint32_t modo = 0, bitsDic = 0;
    if (!r.Leer(8, modo) || !r.Leer(8, bitsDic))
        return r.errorLectura() ? Dcl::ErrorLectura : Dcl::DatosTruncados;
    if (modo > 1 || bitsDic < 4 || bitsDic > 6)
        return Dcl::CabeceraNoValida;
    const bool ascii = modo == 1;

    // o keeps at least the last window of output for the copies; the rest goes out in chunks.
    std::vector<uint8_t> o(size_t{1} << 17);
    size_t n = 0;
    int64_t total = 0;
    // The bit reader reports a failed source and an early end alike, as missing bits; the source's
    // flag tells them apart.
    auto falla = [&]() { return r.errorLectura() ? Dcl::ErrorLectura : Dcl::DatosTruncados; };
    while (true) {
        // Makes room for the longest copy before decoding, so neither a literal nor a copy needs a
        // bounds check of its own. The 4096 bytes kept cover the largest distance, (63 << 6 | 63)
        // + 1.
        if (n + kLongitudMaxima > o.size()) {
            const size_t salen = n - kVentanaMaxima;
            if (!d.Escribir(o.data(), salen))
                return Dcl::ErrorEscritura;
            std::memmove(o.data(), o.data() + salen, kVentanaMaxima);
            n = kVentanaMaxima;
        }
        int longitud = 0;
        size_t distancia = 0;
        // False on the first pass in a buffer's last 7 bytes unless 32 bits are already held; the
        // checked reads then also fetch the next buffer.
        if (r.Rellenar()) {
            if (r.Tomar(1) == 0) {
                o[n++] = static_cast<uint8_t>(ascii ? r.Descifrar(t.literales) : r.Tomar(8));
                ++total;
                continue;
            }
            const uint16_t s = r.Descifrar(t.longitudes);
            longitud = kBaseLongitud[s] + static_cast<int>(r.Tomar(kExtraLongitud[s]));
            if (longitud == kLongitudFin)
                break;
            const int bajos = longitud == kLongitudMinima ? 2 : static_cast<int>(bitsDic);
            const size_t alto = r.Descifrar(t.distancias);
            // Must match the arithmetic in Simbolo, since either path may decode a given copy.
            distancia = ((alto << bajos) | r.Tomar(bajos)) + 1;
        } else if (!Simbolo(r, t, ascii, bitsDic, o[n], longitud, distancia)) {
            return falla();
        } else if (longitud == 0) {
            ++n;
            ++total;
            continue;
        } else if (longitud == kLongitudFin) {
            break;
        }
        // Compared with all output so far, not with n, which shrinks when a chunk leaves. It stops
        // a copy from reaching before the first byte produced.
        if (static_cast<int64_t>(distancia) > total)
            return Dcl::DistanciaNoValida;
        uint8_t* destino = o.data() + n;
        const uint8_t* origen = destino - distancia;
        // memcpy needs separate ranges. A distance shorter than the length means the copy reads
        // bytes it has just written: distance 2 and length 5 after "ab" give "ababa".
        if (distancia >= static_cast<size_t>(longitud))
            std::memcpy(destino, origen, static_cast<size_t>(longitud));
        else if (distancia == 1)
            std::memset(destino, *origen, static_cast<size_t>(longitud));
        else
            for (int i = 0; i < longitud; ++i)
                destino[i] = origen[i]; // overlapping copy repeats the last bytes
        n += static_cast<size_t>(longitud);
        total += longitud;
    }
    if (n > 0 && !d.Escribir(o.data(), n))
        return Dcl::ErrorEscritura;
    return Dcl::Correcto;
}

} // namespace

Dcl::Resultado Dcl::Implode(std::istream& entrada, std::ostream& salida, ModoDcl modo, int tamanoDiccionario)
{
    FuenteFlujo f(entrada);
    DestinoFlujo d(salida);
    return Comprimir(f, d, modo, tamanoDiccionario);
}

// Input is read in blocks of up to 64 KiB, so `entrada` may end up positioned beyond the end code;
// bytes after that code are ignored.
Dcl::Resultado Dcl::Explode(std::istream& entrada, std::ostream& salida)
{
    FuenteFlujo f(entrada);
    DestinoFlujo d(salida);
    return Expandir(f, d);
}

Dcl::Resultado Dcl::Implode(std::string_view entrada, std::string& salida, ModoDcl modo,
                            int tamanoDiccionario)
{
    // Cleared before the input is read and appended to as results arrive, so `entrada` must not be
    // a view into `salida`.
    salida.clear();
    FuenteMemoria f(entrada);
    DestinoMemoria d(salida);
    return Comprimir(f, d, modo, tamanoDiccionario);
}

Dcl::Resultado Dcl::Explode(std::string_view entrada, std::string& salida)
{
    // Here too `entrada` must not view `salida`. On an error the string can hold part of the data,
    // so the result code has to be checked before using it.
    salida.clear();
    FuenteMemoria f(entrada);
    DestinoMemoria d(salida);
    return Expandir(f, d);
}

// Text for the user; empty for success and for a value outside the enumeration, which falls
// through to the last return.
std::string Dcl::Descripcion(Resultado resultado)
{
    switch (resultado) {
    case Correcto:
        return {};
    case ParametroNoValido:
        return "Modo o tamaño de diccionario no admitido";
    case CabeceraNoValida:
        return "La cabecera del fichero comprimido no es válida";
    case DatosTruncados:
        return "El fichero comprimido está incompleto o dañado";
    case DistanciaNoValida:
        return "El fichero comprimido está dañado";
    case ErrorLectura:
        return "Error de lectura";
    case ErrorEscritura:
        return "Error de escritura";
    }
    return {};
}

} // namespace anexos
