// Each item is its kind in a byte and then its value: whole numbers (Long, Currency) as
// variable-length zigzag integers, as most are small; texts as their length and bytes.
#include "dll/moldes/ValoresEmpaquetados.h"

#include <cstdint>
#include <cstring>

namespace moldes
{

namespace
{

using plataforma::TipoVariant;
using plataforma::Variant;

// These numbers are the bytes written in the blocks, so reordering them or inserting one changes
// the meaning of blocks already packed. A Boolean has a mark for each value and needs no further
// byte.
enum Marca : uint8_t {
    kVacio,
    kNulo,
    kFalso,
    kVerdadero,
    kEntero,
    kLargo,
    kDoble,
    kImporte,
    kFecha,
    kTexto,
};

// Writes seven bits per byte, lowest first, with the high bit set while more follow. 300 becomes
// 0xAC 0x02: its low seven bits are 44, plus 0x80, and then 2 remains. A full 64-bit value takes
// ten bytes.
void PonerVarios(std::string& s, uint64_t v)
{
    while (v >= 0x80) {
        s.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    s.push_back(static_cast<char>(v));
}

void PonerZigzag(std::string& s, int64_t v)
{
    // Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become
    // 0, 1, 2, 3. The shift left is done unsigned, and v >> 63 is all ones for a negative, which
    // flips the other bits.
    PonerVarios(s, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

void PonerDoble(std::string& s, double d)
{
    char b[sizeof d];
    // The bytes are copied as they lie in memory, so the value returns bit for bit, in the byte
    // order of the machine that packed it.
    std::memcpy(b, &d, sizeof d);
    s.append(b, sizeof d);
}

// Reads a block from front to back, each read giving false when the bytes run out. It holds only a
// view, so the block must outlive it. m_i never passes the size, which the subtractions in Doble
// and Trozo rely on.
class Lector
{
  public:
    explicit Lector(std::string_view s) : m_s(s) {}
    bool Fin() const { return m_i == m_s.size(); }
    bool Byte(uint8_t& b)
    {
        if (m_i >= m_s.size())
            return false;
        b = static_cast<uint8_t>(m_s[m_i++]);
        return true;
    }
    bool Varios(uint64_t& v)
    {
        v = 0;
        // The shifts run from 0 to 63, ten bytes at most; a tenth byte that still announces
        // another is refused.
        for (int desplazar = 0; desplazar < 64; desplazar += 7) {
            uint8_t b = 0;
            if (!Byte(b))
                return false;
            v |= static_cast<uint64_t>(b & 0x7F) << desplazar;
            if ((b & 0x80) == 0)
                return true;
        }
        return false;
    }
    bool Zigzag(int64_t& v)
    {
        uint64_t u = 0;
        if (!Varios(u))
            return false;
        // Undoes PonerZigzag: 3 gives 1 ^ -1, which is -2.
        v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
        return true;
    }
    bool Doble(double& d)
    {
        if (m_s.size() - m_i < sizeof d)
            return false;
        std::memcpy(&d, m_s.data() + m_i, sizeof d);
        m_i += sizeof d;
        return true;
    }
    bool Trozo(size_t n, std::string_view& t)
    {
        // Compares with what is left instead of adding n to m_i, since a huge length read from the
        // block could overflow the sum.
        if (m_s.size() - m_i < n)
            return false;
        t = m_s.substr(m_i, n);
        m_i += n;
        return true;
    }

  private:
    std::string_view m_s;
    size_t m_i = 0;
};

} // namespace

bool booEmpaquetarValores(const std::vector<const Variant*>& p_colItems, std::string& p_strBytes)
{
    p_strBytes.clear();
    for (const Variant* v : p_colItems) {
        switch (v->VarType()) {
        case TipoVariant::Empty:
            p_strBytes.push_back(kVacio);
            break;
        case TipoVariant::Null:
            p_strBytes.push_back(kNulo);
            break;
        case TipoVariant::Boolean:
            p_strBytes.push_back(v->CBool() ? kVerdadero : kFalso);
            break;
        case TipoVariant::Integer:
            p_strBytes.push_back(kEntero);
            PonerZigzag(p_strBytes, v->CInt());
            break;
        case TipoVariant::Long:
            p_strBytes.push_back(kLargo);
            // Read in place: CLng would go through a Double.
            PonerZigzag(p_strBytes, *const_cast<Variant*>(v)->SiLong());
            break;
        case TipoVariant::Double:
            p_strBytes.push_back(kDoble);
            PonerDoble(p_strBytes, v->CDbl());
            break;
        case TipoVariant::Currency:
            p_strBytes.push_back(kImporte);
            // An amount goes as its whole count of ten-thousandths, so 1.5 is packed as 15000 and
            // nothing is rounded.
            PonerZigzag(p_strBytes, const_cast<Variant*>(v)->SiImporte()->diezMilesimas());
            break;
        case TipoVariant::Date:
            p_strBytes.push_back(kFecha);
            PonerDoble(p_strBytes, v->CDate().serie());
            break;
        case TipoVariant::String: {
            const std::string& t = *v->SiTexto();
            p_strBytes.push_back(kTexto);
            // The length goes first, so the text may hold any byte, zeros included.
            PonerVarios(p_strBytes, t.size());
            p_strBytes.append(t);
            break;
        }
        default:
            // Drops the items already written too, so no partial block is left.
            p_strBytes.clear();
            return false;
        }
    }
    return true;
}

// Overwrites the items of p_colDestino in place, leaving their keys. On false, the items before
// the failure already hold new values, so the collection must not be used as a whole instance.
bool booDesempaquetarValores(std::string_view p_strBytes, plataforma::Coleccion& p_colDestino)
{
    Lector l(p_strBytes);
    long i = 0;
    const long total = p_colDestino.Count();
    for (; !l.Fin() && i < total; ++i) {
        Variant& v = p_colDestino.Item(i + 1);
        uint8_t marca = 0;
        int64_t n = 0;
        double d = 0;
        uint64_t largo = 0;
        std::string_view t;
        // The result needs no check: the loop condition has just made sure that a byte is left.
        l.Byte(marca);
        switch (marca) {
        case kVacio:
            v = Variant();
            break;
        case kNulo:
            v = Variant::Null();
            break;
        case kFalso:
        case kVerdadero:
            v = Variant(marca == kVerdadero);
            break;
        case kEntero:
            // The range is checked before narrowing: 40000 under this mark is refused, where the
            // cast would give -25536.
            if (!l.Zigzag(n) || n < INT16_MIN || n > INT16_MAX)
                return false;
            v = Variant(static_cast<int16_t>(n));
            break;
        case kLargo:
            if (!l.Zigzag(n) || n < INT32_MIN || n > INT32_MAX)
                return false;
            v = Variant(static_cast<int>(n));
            break;
        case kDoble:
            if (!l.Doble(d))
                return false;
            v = Variant(d);
            break;
        case kImporte:
            if (!l.Zigzag(n))
                return false;
            v = Variant(plataforma::Currency::desdeDiezMilesimas(n));
            break;
        case kFecha:
            if (!l.Doble(d))
                return false;
            v = Variant(plataforma::Fecha::desdeSerie(d));
            break;
        case kTexto:
            if (!l.Varios(largo) || !l.Trozo(static_cast<size_t>(largo), t))
                return false;
            // The view points into the block; the copy lets the value outlive it.
            v = Variant(std::string(t));
            break;
        default:
            return false;
        }
    }
    // The loop stops when either side runs out, so both must be finished: bytes left over or items
    // left unfilled give false. An empty block matches an empty collection.
    return l.Fin() && i == total;
}

} // namespace moldes
