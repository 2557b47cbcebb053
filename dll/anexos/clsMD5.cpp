// MD5 over a streamed file or a text, with the incremental steps public. Files are read in large
// chunks and never held whole in memory; a failing step leaves its runtime error number in
// intError and the digest carries on, as callers test booProcesoOK afterwards.
#include "dll/anexos/clsMD5.h"

#include "dll/anexos/internal/NumeroErrorFichero.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <QString>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace anexos
{

namespace
{

// Feeds bytes through one running state: Empezar or MD5Init resets it, Actualizar cuts the input
// into 64-byte blocks for Transformar, MD5Final pads the last block, and GetValues prints the
// state. The file digest, the text digest and the public steps share that state, so starting one
// drops whatever another had under way. A file digest goes on after a failure and still returns 32
// digits; only m_intError tells that they are not the file's digest.
constexpr size_t kTamanoLectura = size_t{1} << 20;
constexpr int32_t kMarcaMaxima = 64;

// n must be from 1 to 31: with 0 the right shift would be by 32, which the language leaves
// undefined. The rounds use fixed shifts from 4 to 23, and LongLeftRotate skips 0.
inline uint32_t Rotar(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// The key block: the low byte of each UTF-16 code of the key, blank-padded to 64 bytes.
std::vector<uint8_t> BloqueClave(const std::string& clave)
{
    // Starts all blank, so a short key needs no padding of its own and blanks at its end make no
    // difference. Codes past the 64th are dropped.
    std::vector<uint8_t> bloque(64, ' ');
    // Goes through UTF-16 so that a code gives one byte whatever its length in UTF-8: the euro
    // sign, U+20AC, gives AC.
    const std::u16string codigos = QString::fromStdString(clave).toStdU16String();
    for (size_t i = 0; i < codigos.size() && i < bloque.size(); ++i)
        bloque[i] = static_cast<uint8_t>(codigos[i] & 0xFF);
    return bloque;
}

// Owns the file descriptor and closes it on each way out, exceptions included. Copying is barred,
// as two copies would close the same number twice.
class Descriptor
{
  public:
    explicit Descriptor(const std::string& ruta) : m_fd(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

  private:
    int m_fd;
};

} // namespace

clsMD5::clsMD5()
{
    MD5Init();
}

std::string clsMD5::strMarcaFichero() const
{
    return m_strMarcaFichero;
}

int16_t clsMD5::intError() const
{
    return m_intError;
}

std::string clsMD5::strError() const
{
    return m_intError == 0 ? std::string() : plataforma::DescripcionError(m_intError);
}

bool clsMD5::booProcesoOK() const
{
    return m_intError == 0;
}

// The cast keeps the bits and reads the top one as the sign: just after MD5Init, RegisterB gives
// -271733879 for 0xEFCDAB89.
std::string clsMD5::RegisterA() const
{
    return std::to_string(static_cast<int32_t>(m_estado[0]));
}
std::string clsMD5::RegisterB() const
{
    return std::to_string(static_cast<int32_t>(m_estado[1]));
}
std::string clsMD5::RegisterC() const
{
    return std::to_string(static_cast<int32_t>(m_estado[2]));
}
std::string clsMD5::RegisterD() const
{
    return std::to_string(static_cast<int32_t>(m_estado[3]));
}

void clsMD5::Fallo(long numero)
{
    m_intError = static_cast<int16_t>(numero);
}

std::string clsMD5::DigestFileToHexStr(const std::string& FileName, int32_t p_lngLongitudMarca,
                                       const std::optional<std::string>& p_strClave)
{
    m_intError = 0;
    m_strMarcaFichero.clear();
    // The error number is the report: the caller reads booProcesoOK and intError.
    plataforma::AtraparCon([this](const plataforma::ErrorVB& e) { Fallo(NumeroDeFalloFichero(e)); }, false,
                           [&] { DigerirFichero(FileName, p_lngLongitudMarca, p_strClave); });
    return GetValues();
}

void clsMD5::DigerirFichero(const std::string& FileName, int32_t p_lngLongitudMarca,
                            const std::optional<std::string>& p_strClave)
{
    Descriptor f(plataforma::ResolverRuta(FileName));
    // A file that cannot be opened does not stop the method: no bytes are read, and the digest is
    // that of the key block alone, or of nothing.
    if (f.fd() < 0)
        Fallo(NumeroErrorFichero(errno));
    Empezar(p_strClave);

    int64_t longitudDatos = 0;
    struct stat st {
    };
    if (f.fd() >= 0) {
        if (::fstat(f.fd(), &st) != 0)
            Fallo(NumeroErrorFichero(errno));
        else
            longitudDatos = static_cast<int64_t>(st.st_size) - p_lngLongitudMarca;
        // A file shorter than the mark gives a negative length, such as 20 - 35 = -15; the read
        // loop and the reading of the mark are then both skipped.
        if (longitudDatos < 0)
            Fallo(kErrRegistroNoValido);
#ifdef POSIX_FADV_SEQUENTIAL
        ::posix_fadvise(f.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    }
    std::vector<uint8_t> buf(kTamanoLectura);
    int64_t quedan = longitudDatos;
    while (quedan > 0) {
        // Asks for no more than is left, so the last read stops right before the mark and its
        // bytes stay out of the digest.
        const ssize_t n =
            ::read(f.fd(), buf.data(), static_cast<size_t>(std::min<int64_t>(quedan, buf.size())));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes while some are still due means that the file has become shorter since fstat
        // measured it.
        if (n <= 0) {
            Fallo(n == 0 ? kErrFinDeFichero : NumeroErrorFichero(errno));
            break;
        }
        Actualizar(buf.data(), static_cast<size_t>(n));
        quedan -= n;
    }
    MD5Final();

    if (p_lngLongitudMarca > 0) {
        if (p_lngLongitudMarca > kMarcaMaxima) {
            Fallo(plataforma::errSubindice);
        } else if (f.fd() >= 0 && longitudDatos >= 0) {
            char marca[kMarcaMaxima];
            // Reads at an explicit offset, the first byte after the digested data, so it does not
            // depend on where the loop left the file position.
            const ssize_t n = ::pread(f.fd(), marca, static_cast<size_t>(p_lngLongitudMarca), longitudDatos);
            if (n != p_lngLongitudMarca) {
                Fallo(n < 0 ? NumeroErrorFichero(errno) : kErrFinDeFichero);
            } else {
                const std::string texto =
                    plataforma::AnsiAUtf8(std::string_view(marca, static_cast<size_t>(n)));
                // Takes off the first character and the last two: a mark of 35 gives 32 characters
                // from the second on. Marks of 1 or 2 characters leave a negative length and are
                // an error.
                const long longitud = plataforma::Len(texto) - 3;
                if (longitud < 0)
                    Fallo(plataforma::errLlamadaNoValida);
                else
                    m_strMarcaFichero = plataforma::Mid(texto, 2, longitud);
            }
        }
    }
}

std::string clsMD5::DigestStrToHexStr(const std::string& SourceString)
{
    const std::optional<std::string> bytes = plataforma::Utf8AAnsi(SourceString);
    if (!bytes) {
        plataforma::MsgBox(plataforma::DescripcionError(plataforma::errLlamadaNoValida),
                           plataforma::vbInformation, "DigestStrToHexStr");
        return {};
    }
    MD5Init();
    Actualizar(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    MD5Final();
    return GetValues();
}

// Each state word is written from its low byte up, so 0x67452301 reads "01234567". The method only
// reads the state: before MD5Final the digits are not yet a digest.
std::string clsMD5::GetValues() const
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(32);
    for (uint32_t palabra : m_estado)
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = static_cast<uint8_t>(palabra >> (8 * i));
            s += kHex[b >> 4];
            s += kHex[b & 15];
        }
    return s;
}

void clsMD5::MD5Init()
{
    m_bytes = 0;
    m_estado[0] = 0x67452301;
    m_estado[1] = 0xEFCDAB89;
    m_estado[2] = 0x98BADCFE;
    m_estado[3] = 0x10325476;
}

// An absent key and an empty one differ: the first adds nothing, the second adds a block of 64
// blanks.
void clsMD5::Empezar(const std::optional<std::string>& p_strClave)
{
    MD5Init();
    if (p_strClave) {
        const std::vector<uint8_t> bloque = BloqueClave(*p_strClave);
        Actualizar(bloque.data(), bloque.size());
    }
}

void clsMD5::Anadir(const char* p_datos, size_t p_lngBytes)
{
    Actualizar(reinterpret_cast<const uint8_t*>(p_datos), p_lngBytes);
}

void clsMD5::MD5Final()
{
    // The length must be taken before the padding goes in, because Actualizar counts those bytes
    // too.
    const uint64_t bits = m_bytes * 8;
    const size_t usados = static_cast<size_t>(m_bytes % 64);
    uint8_t relleno[72] = {0x80};
    // Pads so that the 8 bytes of the length end a block. With 3 bytes in use it adds 53, and 3 +
    // 53 + 8 = 64; with 60 the length no longer fits, so it adds 60 and fills a second block, 128.
    // The most is 64, with 56 in use, and 64 + 8 is the size of relleno.
    const size_t nRelleno = usados < 56 ? 56 - usados : 120 - usados;
    for (int i = 0; i < 8; ++i)
        relleno[nRelleno + i] = static_cast<uint8_t>(bits >> (8 * i));
    Actualizar(relleno, nRelleno + 8);
}

void clsMD5::MD5Update(int32_t InputLen, const std::vector<uint8_t>& InputBuffer)
{
    if (InputLen < 0 || static_cast<size_t>(InputLen) > InputBuffer.size()) {
        plataforma::MsgBox(plataforma::DescripcionError(plataforma::errSubindice), plataforma::vbInformation,
                           "MD5Update");
        return;
    }
    Actualizar(InputBuffer.data(), static_cast<size_t>(InputLen));
}

// Changes both arguments: value 1 and bits 33 come back as 2 and 1. A multiple of 32 or a negative
// count leaves the value alone.
int32_t clsMD5::LongLeftRotate(int32_t& value, int32_t& bits)
{
    bits %= 32;
    if (bits > 0)
        value = static_cast<int32_t>(Rotar(static_cast<uint32_t>(value), bits));
    return value;
}

void clsMD5::Actualizar(const uint8_t* datos, size_t n)
{
    // The place in the block comes from the count before these bytes are added. With 40 bytes
    // waiting, 100 more first complete the block with 24, then 64 go straight to Transformar and
    // 12 wait in m_bloque.
    size_t usados = static_cast<size_t>(m_bytes % 64);
    m_bytes += n;
    if (usados > 0) {
        const size_t faltan = 64 - usados;
        if (n < faltan) {
            std::memcpy(m_bloque + usados, datos, n);
            return;
        }
        std::memcpy(m_bloque + usados, datos, faltan);
        Transformar(m_bloque);
        datos += faltan;
        n -= faltan;
    }
    for (; n >= 64; datos += 64, n -= 64)
        Transformar(datos);
    std::memcpy(m_bloque, datos, n);
}

// The four rounds of RFC 1321, unrolled.
#define KV_MD5_PASO(f, a, b, c, d, x, s, ac)                                                                 \
    a += f(b, c, d) + (x) + (ac);                                                                            \
    a = Rotar(a, s) + b;
#define KV_F(x, y, z) (((x) & (y)) | (~(x) & (z)))
#define KV_G(x, y, z) (((x) & (z)) | ((y) & ~(z)))
#define KV_H(x, y, z) ((x) ^ (y) ^ (z))
#define KV_I(x, y, z) ((y) ^ ((x) | ~(z)))

void clsMD5::Transformar(const uint8_t* bloque)
{
    // Builds the words low byte first, whatever the byte order of the machine or the alignment of
    // the data. The top byte is made unsigned before the shift, as 0x80 or more would not fit a
    // signed int.
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = bloque[4 * i] | (bloque[4 * i + 1] << 8) | (bloque[4 * i + 2] << 16) |
               (static_cast<uint32_t>(bloque[4 * i + 3]) << 24);
    uint32_t a = m_estado[0], b = m_estado[1], c = m_estado[2], d = m_estado[3];

    // The registers move one place at each step, so their order matters. A round uses each of the
    // 16 words once: the second takes them five apart from x[1], the third three apart from x[5],
    // the fourth seven apart from x[0], modulo 16. The macro expands to two statements, so it
    // cannot stand under an if without braces.
    KV_MD5_PASO(KV_F, a, b, c, d, x[0], 7, 0xd76aa478)
    KV_MD5_PASO(KV_F, d, a, b, c, x[1], 12, 0xe8c7b756)
    KV_MD5_PASO(KV_F, c, d, a, b, x[2], 17, 0x242070db)
    KV_MD5_PASO(KV_F, b, c, d, a, x[3], 22, 0xc1bdceee)
    KV_MD5_PASO(KV_F, a, b, c, d, x[4], 7, 0xf57c0faf)
    KV_MD5_PASO(KV_F, d, a, b, c, x[5], 12, 0x4787c62a)
    KV_MD5_PASO(KV_F, c, d, a, b, x[6], 17, 0xa8304613)
    KV_MD5_PASO(KV_F, b, c, d, a, x[7], 22, 0xfd469501)
    KV_MD5_PASO(KV_F, a, b, c, d, x[8], 7, 0x698098d8)
    KV_MD5_PASO(KV_F, d, a, b, c, x[9], 12, 0x8b44f7af)
    KV_MD5_PASO(KV_F, c, d, a, b, x[10], 17, 0xffff5bb1)
    KV_MD5_PASO(KV_F, b, c, d, a, x[11], 22, 0x895cd7be)
    KV_MD5_PASO(KV_F, a, b, c, d, x[12], 7, 0x6b901122)
    KV_MD5_PASO(KV_F, d, a, b, c, x[13], 12, 0xfd987193)
    KV_MD5_PASO(KV_F, c, d, a, b, x[14], 17, 0xa679438e)
    KV_MD5_PASO(KV_F, b, c, d, a, x[15], 22, 0x49b40821)

    KV_MD5_PASO(KV_G, a, b, c, d, x[1], 5, 0xf61e2562)
    KV_MD5_PASO(KV_G, d, a, b, c, x[6], 9, 0xc040b340)
    KV_MD5_PASO(KV_G, c, d, a, b, x[11], 14, 0x265e5a51)
    KV_MD5_PASO(KV_G, b, c, d, a, x[0], 20, 0xe9b6c7aa)
    KV_MD5_PASO(KV_G, a, b, c, d, x[5], 5, 0xd62f105d)
    KV_MD5_PASO(KV_G, d, a, b, c, x[10], 9, 0x02441453)
    KV_MD5_PASO(KV_G, c, d, a, b, x[15], 14, 0xd8a1e681)
    KV_MD5_PASO(KV_G, b, c, d, a, x[4], 20, 0xe7d3fbc8)
    KV_MD5_PASO(KV_G, a, b, c, d, x[9], 5, 0x21e1cde6)
    KV_MD5_PASO(KV_G, d, a, b, c, x[14], 9, 0xc33707d6)
    KV_MD5_PASO(KV_G, c, d, a, b, x[3], 14, 0xf4d50d87)
    KV_MD5_PASO(KV_G, b, c, d, a, x[8], 20, 0x455a14ed)
    KV_MD5_PASO(KV_G, a, b, c, d, x[13], 5, 0xa9e3e905)
    KV_MD5_PASO(KV_G, d, a, b, c, x[2], 9, 0xfcefa3f8)
    KV_MD5_PASO(KV_G, c, d, a, b, x[7], 14, 0x676f02d9)
    KV_MD5_PASO(KV_G, b, c, d, a, x[12], 20, 0x8d2a4c8a)

    KV_MD5_PASO(KV_H, a, b, c, d, x[5], 4, 0xfffa3942)
    KV_MD5_PASO(KV_H, d, a, b, c, x[8], 11, 0x8771f681)
    KV_MD5_PASO(KV_H, c, d, a, b, x[11], 16, 0x6d9d6122)
    KV_MD5_PASO(KV_H, b, c, d, a, x[14], 23, 0xfde5380c)
    KV_MD5_PASO(KV_H, a, b, c, d, x[1], 4, 0xa4beea44)
    KV_MD5_PASO(KV_H, d, a, b, c, x[4], 11, 0x4bdecfa9)
    KV_MD5_PASO(KV_H, c, d, a, b, x[7], 16, 0xf6bb4b60)
    KV_MD5_PASO(KV_H, b, c, d, a, x[10], 23, 0xbebfbc70)
    KV_MD5_PASO(KV_H, a, b, c, d, x[13], 4, 0x289b7ec6)
    KV_MD5_PASO(KV_H, d, a, b, c, x[0], 11, 0xeaa127fa)
    KV_MD5_PASO(KV_H, c, d, a, b, x[3], 16, 0xd4ef3085)
    KV_MD5_PASO(KV_H, b, c, d, a, x[6], 23, 0x04881d05)
    KV_MD5_PASO(KV_H, a, b, c, d, x[9], 4, 0xd9d4d039)
    KV_MD5_PASO(KV_H, d, a, b, c, x[12], 11, 0xe6db99e5)
    KV_MD5_PASO(KV_H, c, d, a, b, x[15], 16, 0x1fa27cf8)
    KV_MD5_PASO(KV_H, b, c, d, a, x[2], 23, 0xc4ac5665)

    KV_MD5_PASO(KV_I, a, b, c, d, x[0], 6, 0xf4292244)
    KV_MD5_PASO(KV_I, d, a, b, c, x[7], 10, 0x432aff97)
    KV_MD5_PASO(KV_I, c, d, a, b, x[14], 15, 0xab9423a7)
    KV_MD5_PASO(KV_I, b, c, d, a, x[5], 21, 0xfc93a039)
    KV_MD5_PASO(KV_I, a, b, c, d, x[12], 6, 0x655b59c3)
    KV_MD5_PASO(KV_I, d, a, b, c, x[3], 10, 0x8f0ccc92)
    KV_MD5_PASO(KV_I, c, d, a, b, x[10], 15, 0xffeff47d)
    KV_MD5_PASO(KV_I, b, c, d, a, x[1], 21, 0x85845dd1)
    KV_MD5_PASO(KV_I, a, b, c, d, x[8], 6, 0x6fa87e4f)
    KV_MD5_PASO(KV_I, d, a, b, c, x[15], 10, 0xfe2ce6e0)
    KV_MD5_PASO(KV_I, c, d, a, b, x[6], 15, 0xa3014314)
    KV_MD5_PASO(KV_I, b, c, d, a, x[13], 21, 0x4e0811a1)
    KV_MD5_PASO(KV_I, a, b, c, d, x[4], 6, 0xf7537e82)
    KV_MD5_PASO(KV_I, d, a, b, c, x[11], 10, 0xbd3af235)
    KV_MD5_PASO(KV_I, c, d, a, b, x[2], 15, 0x2ad7d2bb)
    KV_MD5_PASO(KV_I, b, c, d, a, x[9], 21, 0xeb86d391)

    m_estado[0] += a;
    m_estado[1] += b;
    m_estado[2] += c;
    m_estado[3] += d;
}

#undef KV_MD5_PASO
#undef KV_F
#undef KV_G
#undef KV_H
#undef KV_I

} // namespace anexos
