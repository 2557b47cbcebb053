// MD5 digests of texts and files, checked against the RFC 1321 values and against md5sum,
// including a file beyond 256 MB, the key block, the trailing mark and file failures.
#include "dll/anexos/clsMD5.h"
#include "dll/anexos/tests/ayuda_md5_dcl.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using anexos::clsMD5;

namespace
{

// Each test starts with an empty recorder, so the exact notice counts below refer to that test
// alone.
class MD5 : public ::testing::Test
{
  protected:
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    md5dcl::Carpeta carpeta;
};

// Plain MD5 of the bytes, computed by md5sum.
std::string Oraculo(const md5dcl::Carpeta& carpeta, const std::string& bytes)
{
    // Every call overwrites the same oraculo.bin, so a test must not keep its own data under that
    // name.
    const std::string ruta = carpeta / "oraculo.bin";
    md5dcl::Escribir(ruta, bytes);
    return md5dcl::Md5sum(ruta);
}

std::string BloqueDe(const std::string& clave1252)
{
    // Cutting first keeps the subtraction from going below zero. "abc" gets 61 blanks, and an
    // empty key still gives a full block of 64 blanks.
    std::string b = clave1252.substr(0, 64);
    return b + std::string(64 - b.size(), ' ');
}

} // namespace

TEST_F(MD5, TextDigestsEqualTheRfc1321ValuesAndMd5sum)
{
    const struct {
        const char* texto;
        const char* md5;
    } casos[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // One object serves all the texts, so each digest must start afresh whatever the previous one
    // left behind.
    clsMD5 md5;
    for (const auto& c : casos) {
        EXPECT_EQ(md5.DigestStrToHexStr(c.texto), c.md5) << c.texto;
        // Checks the oracle itself against the published values, since the other tests rely on it.
        EXPECT_EQ(Oraculo(carpeta, c.texto), c.md5) << c.texto;
    }
}

TEST_F(MD5, TextIsDigestedAsItsWindows1252Bytes)
{
    clsMD5 md5;
    // The euro sign is three bytes in UTF-8 but the single byte 80 hex in Windows-1252, so
    // digesting the UTF-8 text would give another result.
    EXPECT_EQ(md5.DigestStrToHexStr("ÑÇÁ €"), Oraculo(carpeta, "\xD1\xC7\xC1 \x80"));
}

TEST_F(MD5, TextWithACharacterOutsideWindows1252IsRefusedWithAMessage)
{
    clsMD5 md5;
    EXPECT_EQ(md5.DigestStrToHexStr("Ω"), "");
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "DigestStrToHexStr");
}

TEST_F(MD5, FileDigestWithAndWithoutKeyEqualsMd5sumAtEveryBlockBoundary)
{
    const std::string bloque = BloqueDe("Clave de prueba");
    // MD5 padding needs one marker byte and eight length bytes: 55 bytes of data just fill a
    // 64-byte block, while 56 spill into a second. The last length ends 17 bytes into a block.
    const size_t longitudes[] = {0, 1, 55, 56, 57, 63, 64, 65, 128, (size_t{1} << 20) + 17};
    for (size_t n : longitudes) {
        const std::string datos = md5dcl::Aleatorio(n, static_cast<unsigned>(n));
        const std::string ruta = carpeta / "datos.bin";
        md5dcl::Escribir(ruta, datos);
        clsMD5 md5;
        EXPECT_EQ(md5.DigestFileToHexStr(ruta, 0), Oraculo(carpeta, datos)) << n;
        // The key block is exactly one MD5 block, so the data keeps the same position relative to
        // block boundaries as without a key.
        EXPECT_EQ(md5.DigestFileToHexStr(ruta, 0, std::string("Clave de prueba")),
                  Oraculo(carpeta, bloque + datos))
            << n;
        EXPECT_TRUE(md5.booProcesoOK());
        // The method takes UTF-8 text and digests its Windows-1252 bytes, so the digests agree
        // only if every byte value survives the conversion both ways.
        EXPECT_EQ(md5.DigestStrToHexStr(plataforma::AnsiAUtf8(datos)), Oraculo(carpeta, datos)) << n;
    }
}

TEST_F(MD5, KeyBlockIsPaddedWithBlanksAndCutAt64Characters)
{
    const std::string ruta = carpeta / "datos.txt";
    md5dcl::Escribir(ruta, "contenido\r\n");
    clsMD5 md5;
    const std::string setenta(70, 'k');
    const struct {
        std::string clave, equivalente;
    } casos[] = {
        {"abc", "abc" + std::string(61, ' ')},
        {setenta, setenta.substr(0, 64)},
        {"", std::string(64, ' ')},
        // Each character gives the low byte of its code: the Windows-1252 byte for these.
        {"ÑÇÁ", "\xD1\xC7\xC1"},
    };
    for (const auto& c : casos) {
        // The equivalent is already in Windows-1252 bytes, so the oracle needs no conversion and
        // only pads it. An empty key passed explicitly still adds a block of blanks, unlike
        // leaving the argument out.
        const std::string esperado = Oraculo(carpeta, BloqueDe(c.equivalente) + "contenido\r\n");
        EXPECT_EQ(md5.DigestFileToHexStr(ruta, 0, c.clave), esperado) << c.clave;
    }
}

TEST_F(MD5, TrailingMarkIsLeftOutOfTheDigestAndHandedBack)
{
    // These digits are fixed, not computed from the data: the method hands back the mark it finds
    // and leaves comparing to its caller.
    const std::string digitos = "0123456789ABCDEF0123456789ABCDEF";
    const std::string linea = "Z" + digitos + "\r\n";
    const struct {
        std::string datos;
    } casos[] = {{""}, {"datos sin salto"}, {md5dcl::Aleatorio(200, 3)}};
    for (const auto& c : casos) {
        const std::string ruta = carpeta / "marcado.txt";
        md5dcl::Escribir(ruta, c.datos + linea);
        clsMD5 md5;
        // The 35 bytes left out are the Z, the 32 digits and the line break; only the digits are
        // handed back. In the empty case the digest is that of no data.
        EXPECT_EQ(md5.DigestFileToHexStr(ruta, 35), Oraculo(carpeta, c.datos));
        EXPECT_TRUE(md5.booProcesoOK());
        EXPECT_EQ(md5.strMarcaFichero(), digitos);
        // A later digest without a mark clears it.
        md5.DigestFileToHexStr(ruta, 0);
        EXPECT_EQ(md5.strMarcaFichero(), "");
    }
}

TEST_F(MD5, FileFailuresLeaveTheRuntimeNumberAndItsText)
{
    const std::string corto = carpeta / "corto.txt";
    md5dcl::Escribir(corto, "12345");
    const struct {
        std::string ruta;
        int32_t marca;
        long numero;
    } casos[] = {
        {carpeta / "no_existe.txt", 0, plataforma::errFicheroNoEncontrado},
        {corto, 35, 63}, // the mark would start before the file
        {corto, 65, plataforma::errSubindice},
    };
    for (const auto& c : casos) {
        clsMD5 md5;
        const std::string hex = md5.DigestFileToHexStr(c.ruta, c.marca);
        // A failed digest still returns 32 characters, so callers must look at booProcesoOK and
        // not at the text.
        EXPECT_EQ(hex.size(), 32u);
        EXPECT_FALSE(md5.booProcesoOK()) << c.ruta;
        EXPECT_EQ(md5.intError(), c.numero) << c.ruta;
        EXPECT_FALSE(md5.strError().empty());
    }
    clsMD5 md5;
    md5.DigestFileToHexStr(corto, 0);
    EXPECT_TRUE(md5.booProcesoOK());
    EXPECT_EQ(md5.strError(), "");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(MD5, RegistersReadTheInitialWordsAsSignedNumbers)
{
    clsMD5 md5;
    md5.MD5Init();
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    // The word EFCDAB89 hex is above the signed 32-bit range and so reads as a negative number.
    EXPECT_EQ(md5.RegisterB(), "-271733879");
    EXPECT_EQ(md5.RegisterC(), "-1732584194");
    EXPECT_EQ(md5.RegisterD(), "271733878");
    // Each word is written lowest byte first: 67452301 hex appears as 01234567.
    EXPECT_EQ(md5.GetValues(), "0123456789ABCDEFFEDCBA9876543210");
}

TEST_F(MD5, IncrementalStepsInPiecesEqualOneDigest)
{
    const std::string datos = md5dcl::Aleatorio(1000, 9);
    clsMD5 md5;
    md5.MD5Init();
    for (size_t i = 0; i < datos.size();) {
        // Pieces run from 1 to 97 bytes, so they end inside, on and beyond block boundaries. The
        // step depends on i, which is why the loop advances it in its body.
        const size_t trozo = std::min<size_t>(datos.size() - i, 1 + i % 97);
        // Only the first InputLen bytes of the array count.
        std::vector<uint8_t> buf(datos.begin() + i, datos.begin() + i + trozo);
        // This extra byte would change the digest if MD5Update went by the array's size instead of
        // the given length.
        buf.push_back(0xEE);
        md5.MD5Update(static_cast<int32_t>(trozo), buf);
        i += trozo;
    }
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), Oraculo(carpeta, datos));

    std::vector<uint8_t> corto(4, 0);
    md5.MD5Init();
    // Claims 5 bytes of a 4-byte array. The call is refused with a notice and adds nothing, so the
    // digest below is that of an empty text.
    md5.MD5Update(5, corto);
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), "D41D8CD98F00B204E9800998ECF8427E");
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "MD5Update");
}

TEST_F(MD5, LongLeftRotateReducesTheCountModulo32)
{
    // Both arguments are changed: the value becomes the result and the count becomes its remainder
    // by 32. For 1 and 33 the count drops to 1 and the value becomes 2. The remainder keeps the
    // sign, so -33 gives -1.
    const struct {
        int32_t valor, bits, resultado, bitsDespues;
    } casos[] = {
        {1, 33, 2, 1},   {1, 0, 1, 0}, {1, 32, 1, 0}, {INT_MIN, 1, 1, 1}, {0x12345678, 8, 0x34567812, 8},
        {5, -1, 5, -1}, // a negative remainder leaves the value alone
        {5, -33, 5, -1},
    };
    clsMD5 md5;
    for (const auto& c : casos) {
        int32_t valor = c.valor, bits = c.bits;
        EXPECT_EQ(md5.LongLeftRotate(valor, bits), c.resultado) << c.valor << " " << c.bits;
        EXPECT_EQ(valor, c.resultado);
        EXPECT_EQ(bits, c.bitsDespues);
    }
}

// Beyond 2^28 bytes a 32-bit bit count would overflow; the file is streamed, never loaded.
TEST_F(MD5, DigestOfAFileBeyond256MBEqualsMd5sum)
{
    const std::string ruta = carpeta / "grande.bin";
    {
        std::string bloque = md5dcl::Aleatorio(size_t{1} << 20, 77);
        const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // 300 megabytes plus the 4 final bytes make 2516582432 bits, above the signed 32-bit
        // maximum of 2147483647.
        for (uint32_t i = 0; i < 300; ++i) {
            std::memcpy(bloque.data(), &i, sizeof i); // no two megabytes alike
            ASSERT_EQ(::write(fd, bloque.data(), bloque.size()), static_cast<ssize_t>(bloque.size()));
        }
        // Four more bytes keep the file from ending on a 64-byte boundary.
        ASSERT_EQ(::write(fd, "cola", 4), 4);
        ::close(fd);
    }
    clsMD5 md5;
    const std::string nuestro = md5.DigestFileToHexStr(ruta, 0);
    EXPECT_TRUE(md5.booProcesoOK());
    EXPECT_EQ(nuestro, md5dcl::Md5sum(ruta));
    std::filesystem::remove(ruta);
}
