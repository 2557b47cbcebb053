// DCL implode and explode: streams cross over with node-pkware in both directions, modes and all
// dictionary sizes; the file front keeps its fixed settings; damaged streams fail cleanly.
#include "dll/anexos/Dcl.h"
#include "dll/anexos/clsCompresorPkware.h"
#include "dll/anexos/tests/ayuda_md5_dcl.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string_view>
#include <vector>

using anexos::clsCompresorPkware;
using anexos::Dcl;
using anexos::ModoDcl;

namespace
{

// Compresses texts, random bytes and long runs with Dcl::Implode, expands them with Dcl::Explode
// and compares the bytes, also through clsCompresorPkware on files. Tests of the format loop over
// kVariantes, the six pairs of mode and dictionary size. For the exchange with node-pkware the
// tests write the input files and a job list first, run one node process over the list, and only
// then read its output. Damaged or cut streams must end in an error code, and what they give stays
// bounded.
const std::string kNodePkware = std::string(KV_SOURCE_DIR) + "/tools/oracles/node_modules/node-pkware";
const std::string kOraculo = std::string(KV_TEST_DATA) + "/oraculo_dcl.mjs";

// Exactly `n` bytes of repeatable text. Each line drops 0 to 10 leading bytes of the phrase and
// ends in a changing number, so there are long repeats at shifting distances, broken at irregular
// places. The final cut may fall inside a line.
std::string Texto(size_t n)
{
    const std::string frase = "La declaración recapitulativa de operaciones intracomunitarias (ÑÇÁ) "
                              "del ejercicio 2004, período 1T; Aitorren etxea. ";
    std::string s;
    for (unsigned i = 0; s.size() < n; ++i)
        s += frase.substr(i % 11) + std::to_string(i * 7919 % 1000) + "\r\n";
    s.resize(n);
    return s;
}

// The inputs by name. The names become parts of file paths in a job list split at blanks, so they
// must hold none.
std::map<std::string, std::string> Entradas()
{
    std::string rachas;
    // Forty runs of 300 to 1743 bytes, in turn of a, b and c; the longer ones exceed the 518 bytes
    // that one copy can carry.
    for (int i = 0; i < 40; ++i)
        rachas += std::string(static_cast<size_t>(300 + i * 37), static_cast<char>('a' + i % 3));
    // 40000 + 20000 + 9000 + 11000 = 80000 bytes, so the input passes 64 KiB and mixes text, bytes
    // that hardly compress and a long run of zeros.
    std::string mezcla = Texto(40000) + md5dcl::Aleatorio(20000, 5) + std::string(9000, '\0') + Texto(11000);
    return {
        {"vacio", ""},
        {"un_byte", "Z"},
        {"tres_bytes", "abc"},
        {"texto", Texto(5000)},
        {"aleatorio", md5dcl::Aleatorio(30000, 11)},
        {"rachas", rachas},
        {"mas_de_64k", mezcla},
    };
}

// One setting said twice: `modo` and `diccionario` for our calls, `tipo` and `tamano` as the words
// node-pkware takes. Both halves must mean the same, or the header check of the exchange test
// fails.
struct Variante {
    ModoDcl modo;
    int diccionario;
    const char* tipo;
    const char* tamano;
};
// The order matters: the digests of the fixed-bytes test are matched to these entries by position.
const Variante kVariantes[] = {
    {ModoDcl::Binario, 1024, "binary", "small"}, {ModoDcl::Binario, 2048, "binary", "medium"},
    {ModoDcl::Binario, 4096, "binary", "large"}, {ModoDcl::Ascii, 1024, "ascii", "small"},
    {ModoDcl::Ascii, 2048, "ascii", "medium"},   {ModoDcl::Ascii, 4096, "ascii", "large"},
};

class DCL : public ::testing::Test
{
  protected:
    // Empties the message recorder, so that a later check for no messages speaks only of the
    // running test.
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    md5dcl::Carpeta carpeta;
};

// Returns a value, so it can't use ASSERT, which needs a void function. A failed compression is
// recorded and the test goes on with whatever `salida` holds.
std::string Implode(const std::string& datos, ModoDcl modo, int diccionario)
{
    std::string salida;
    EXPECT_EQ(Dcl::Implode(datos, salida, modo, diccionario), Dcl::Correcto);
    return salida;
}

// Runs the jobs in one node process and answers, by output path, whether each succeeded.
std::map<std::string, bool> Node(const md5dcl::Carpeta& carpeta, const std::string& trabajos)
{
    const std::string lista = carpeta / "trabajos.txt";
    md5dcl::Escribir(lista, trabajos);
    std::istringstream lineas(pruebas::Ejecutar("node", {kOraculo, kNodePkware, lista}).salida);
    std::map<std::string, bool> resultado;
    std::string estado, ruta, resto;
    // Each answer line is a state, a path and optional further text. Reading by >> splits at
    // blanks, and getline drops the rest so that the next state is read from a new line.
    while (lineas >> estado >> ruta) {
        std::getline(lineas, resto);
        // A job without an answer line has no entry, which is why callers ask count before at.
        resultado[ruta] = estado == "OK";
    }
    return resultado;
}

} // namespace

TEST_F(DCL, StreamsCrossOverWithNodePkwareInBothDirections)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("node") && std::filesystem::exists(kNodePkware), "node-pkware");
    const auto entradas = Entradas();
    // Seven inputs, six variants and two directions give 84 jobs, gathered here so that node
    // starts once.
    std::string trabajos;
    for (const auto& [nombre, datos] : entradas) {
        md5dcl::Escribir(carpeta / nombre, datos);
        for (const Variante& v : kVariantes) {
            // For example texto.ascii.large: our stream adds .nuestro, node's expansion of it
            // .nuestro.node, and node's own stream .node.
            const std::string base = carpeta / (nombre + "." + v.tipo + "." + v.tamano);
            md5dcl::Escribir(base + ".nuestro", Implode(datos, v.modo, v.diccionario));
            trabajos += "explode " + base + ".nuestro " + base + ".nuestro.node\n";
            // The / binds tighter than +, so the folder and name are joined into a path before the
            // text around them is added.
            trabajos +=
                "implode " + carpeta / nombre + " " + base + ".node " + v.tipo + " " + v.tamano + "\n";
        }
    }
    const auto hechos = Node(carpeta, trabajos);
    for (const auto& [nombre, datos] : entradas)
        for (const Variante& v : kVariantes) {
            const std::string base = carpeta / (nombre + "." + v.tipo + "." + v.tamano);
            SCOPED_TRACE(base);
            // Ours imploded, node-pkware explodes the same bytes.
            ASSERT_TRUE(hechos.count(base + ".nuestro.node") && hechos.at(base + ".nuestro.node"));
            EXPECT_TRUE(md5dcl::Leer(base + ".nuestro.node") == datos);
            // node-pkware writes no complete stream for inputs under three bytes; ours refuses
            // what it writes there instead of inventing data.
            ASSERT_TRUE(hechos.count(base + ".node") && hechos.at(base + ".node"));
            std::string expandido;
            const Dcl::Resultado r = Dcl::Explode(md5dcl::Leer(base + ".node"), expandido);
            // This covers the empty and one-byte inputs; abc, with three bytes, is the shortest
            // that must come back whole.
            if (datos.size() < 3) {
                EXPECT_NE(r, Dcl::Correcto);
            } else {
                EXPECT_EQ(r, Dcl::Correcto);
                EXPECT_TRUE(expandido == datos);
                const std::string h = md5dcl::Leer(base + ".node").substr(0, 2);
                EXPECT_EQ(h[0], static_cast<char>(v.modo));
                // The second header byte is the number of extra distance bits: 64 shifted left by
                // 4, 5 or 6 gives 1024, 2048 or 4096.
                EXPECT_EQ(h[1], static_cast<char>(v.diccionario == 1024 ? 4 : v.diccionario == 2048 ? 5 : 6));
            }
        }
}

TEST_F(DCL, OwnRoundTripsKeepEveryByteAcrossMatchLengthLimits)
{
    std::vector<std::string> entradas;
    // Lengths around the longest copy, 518: a run of 519 fits one literal and one full copy, and
    // 520 leaves a byte over. 4097 is one more than the largest dictionary.
    for (size_t n : {517u, 518u, 519u, 520u, 1036u, 4097u})
        entradas.push_back(std::string(n, 'q'));
    // The same seed gives the same 3000 bytes twice, so the repeat is within reach of the 4096
    // dictionary only.
    entradas.push_back(md5dcl::Aleatorio(3000, 1) + md5dcl::Aleatorio(3000, 1)); // repeat beyond 2048
    std::string patron;
    // Run lengths cycle through 1 to 13 and letters through five, so the whole pattern repeats
    // every 455 bytes, inside even the smallest dictionary.
    for (int i = 0; patron.size() < 20000; ++i)
        patron += std::string(static_cast<size_t>(1 + i % 13), static_cast<char>('a' + i % 5));
    entradas.push_back(patron);
    for (const std::string& datos : entradas)
        for (const Variante& v : kVariantes) {
            std::string expandido;
            ASSERT_EQ(Dcl::Explode(Implode(datos, v.modo, v.diccionario), expandido), Dcl::Correcto);
            EXPECT_TRUE(expandido == datos) << datos.size() << " " << v.diccionario;
        }
    std::string salida;
    EXPECT_EQ(Dcl::Implode("x", salida, ModoDcl::Binario, 512), Dcl::ParametroNoValido);
}

// Copies of every length from 3 to 530 (past the longest a code carries), each cut by a byte
// that differs from what follows in its source: the compressed bytes are those the byte-by-byte
// match search wrote, in every mode and dictionary size (md5sum of each stream).
TEST_F(DCL, TheCompressedBytesStayTheSameForMatchesEndingAtEveryLength)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("md5sum"), "md5sum");
    const std::string fuente = md5dcl::Aleatorio(1024, 3);
    std::string datos = fuente;
    for (size_t l = 3; l <= 530; ++l) {
        // The start stays below 300 and the length at 530 or less, so the byte after the copy is
        // still inside the 1024 of `fuente`. For length 3 the copy is bytes 21 to 23.
        const size_t desde = l * 7 % 300;
        datos += fuente.substr(desde, l);
        // The complement differs from the source byte in every bit, so the match with that source
        // can't run on by chance.
        datos += static_cast<char>(~fuente[desde + l]);
    }
    // In the order of kVariantes and in upper case, as Md5sum answers. A different choice of
    // matches changes a digest even when the stream still expands correctly.
    const char* const kDigestos[] = {"6164DF09B84A5C487ECC18E5958AA8E5", "C47351B1CBACE6AEE0B06474442C1F59",
                                     "55E8F3C3E3E6E2004887B3B2A1052A88", "F9485C9479E62179E93CBEC26CD584CD",
                                     "5AFEDE9E61FE335C1E6F59F66EE90B09", "4575189811D820E876401D5D9114D6AA"};
    for (size_t i = 0; i < std::size(kVariantes); ++i) {
        const Variante& v = kVariantes[i];
        const std::string fichero = carpeta / (std::string(v.tipo) + "_" + v.tamano + ".dcl");
        md5dcl::Escribir(fichero, Implode(datos, v.modo, v.diccionario));
        EXPECT_EQ(md5dcl::Md5sum(fichero), kDigestos[i]) << v.tipo << " " << v.diccionario;
    }
}

TEST_F(DCL, FileCompressionUsesAsciiLiteralsAndThe4096Dictionary)
{
    const std::string origen = carpeta / "Datos.TXT";
    const std::string datos = Texto(100000);
    md5dcl::Escribir(origen, datos);
    clsCompresorPkware compresor;
    ASSERT_TRUE(compresor.bPKWCompress(origen, carpeta / "datos.pk"));
    const std::string comprimido = md5dcl::Leer(carpeta / "datos.pk");
    ASSERT_GE(comprimido.size(), 2u);
    // The first byte, 1, is the ASCII literal mode and the second, 6, the 4096 dictionary.
    EXPECT_EQ(comprimido.substr(0, 2), std::string("\x01\x06", 2));
    EXPECT_LT(comprimido.size(), datos.size() / 2);
    // Existing files are found whatever the case of their names.
    ASSERT_TRUE(compresor.bPKWExtract(carpeta / "DATOS.PK", carpeta / "vuelta.txt"));
    EXPECT_TRUE(md5dcl::Leer(carpeta / "vuelta.txt") == datos);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(DCL, FileCompressionFailsWithoutAMessageWhenAFileIsMissingOrDamaged)
{
    clsCompresorPkware compresor;
    const std::string destino = carpeta / "salida.pk";
    EXPECT_FALSE(compresor.bPKWCompress(carpeta / "no_existe.txt", destino));
    EXPECT_TRUE(std::filesystem::exists(destino)); // created before the source is opened
    md5dcl::Escribir(carpeta / "x.txt", "x");
    EXPECT_FALSE(compresor.bPKWCompress(carpeta / "x.txt", carpeta / "no_hay_carpeta/salida.pk"));
    EXPECT_FALSE(compresor.bPKWExtract(carpeta / "no_existe.pk", carpeta / "vuelta.txt"));

    std::string danado = Implode(Texto(3000), ModoDcl::Ascii, 4096);
    // Half a stream has lost its end code, so the extraction must fail however much of it decodes.
    danado.resize(danado.size() / 2);
    md5dcl::Escribir(carpeta / "dañado.pk", danado);
    EXPECT_FALSE(compresor.bPKWExtract(carpeta / "dañado.pk", carpeta / "vuelta.txt"));
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(DCL, DamagedStreamsGiveAClearFailure)
{
    const std::string valido = Implode(Texto(2000), ModoDcl::Binario, 2048);
    // Several streams hold zero bytes, so they are built with an explicit length; a bare literal
    // would end at the first zero.
    const struct {
        const char* caso;
        std::string flujo;
        Dcl::Resultado esperado;
    } casos[] = {
        {"empty", "", Dcl::DatosTruncados},
        {"one header byte", std::string(1, '\0'), Dcl::DatosTruncados},
        {"unknown mode", std::string("\x02\x06\x00", 3), Dcl::CabeceraNoValida},
        {"dictionary bits 3", std::string("\x00\x03\x00", 3), Dcl::CabeceraNoValida},
        {"dictionary bits 7", std::string("\x01\x07\x00", 3), Dcl::CabeceraNoValida},
        // A copy as the very first item reaches before the data.
        {"copy before the start", std::string("\x00\x06\xFF\xFF\xFF", 5), Dcl::DistanciaNoValida},
        {"header only", std::string("\x00\x06", 2), Dcl::DatosTruncados},
    };
    for (const auto& c : casos) {
        std::string salida;
        EXPECT_EQ(Dcl::Explode(c.flujo, salida), c.esperado) << c.caso;
        EXPECT_FALSE(Dcl::Descripcion(c.esperado).empty());
    }
    // Every cut of a valid stream loses part of its end code.
    for (size_t n = 0; n < valido.size(); ++n) {
        std::string salida;
        EXPECT_NE(Dcl::Explode(std::string_view(valido).substr(0, n), salida), Dcl::Correcto) << n;
    }
}

TEST_F(DCL, RandomMutationsNeverCrashOrHang)
{
    std::mt19937 g(2004);
    const std::string fuentes[] = {Implode(Texto(3000), ModoDcl::Ascii, 4096),
                                   Implode(Texto(3000) + md5dcl::Aleatorio(500, 2), ModoDcl::Binario, 1024),
                                   Implode(std::string(5000, 'r'), ModoDcl::Ascii, 2048)};
    int fallos = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string f = fuentes[i % 3];
        const int cambios = 1 + static_cast<int>(g() % 4);
        for (int k = 0; k < cambios; ++k) {
            const size_t p = g() % f.size();
            // Flips one bit, replaces a byte, cuts the stream after position `p` or inserts a byte
            // before it.
            switch (g() % 4) {
            case 0:
                f[p] = static_cast<char>(f[p] ^ (1 << (g() % 8)));
                break;
            case 1:
                f[p] = static_cast<char>(g());
                break;
            case 2:
                // Keeps at least one byte, so the next change never takes a remainder by a size of
                // zero.
                f.resize(p + 1);
                break;
            default:
                f.insert(p, 1, static_cast<char>(g()));
            }
        }
        std::string salida;
        const Dcl::Resultado r = Dcl::Explode(f, salida);
        // 518 bytes is the most one item can give, and an item takes at least 2 bits.
        EXPECT_LE(salida.size(), f.size() * 8 * 518 / 2);
        // A change may leave a stream that still decodes, so failures are counted, not required
        // each time; the total shows that the changes do cause damage.
        fallos += r != Dcl::Correcto;
    }
    EXPECT_GT(fallos, 1000);
}

// Streams longer than the reader's 64 KiB buffer, in every mode and dictionary size: the symbols
// that straddle a buffer's end decode as any other, and a stream cut near a buffer's end or its
// own fails, having given only bytes of the data.
TEST_F(DCL, SymbolsAcrossTheReadersBufferEndsDecodeAsAnyOther)
{
    const std::string datos =
        Texto(90000) + md5dcl::Aleatorio(70000, 7) + std::string(5000, '\0') + Texto(3000);
    for (const Variante& v : kVariantes) {
        SCOPED_TRACE(std::string(v.tipo) + " " + v.tamano);
        const std::string flujo = Implode(datos, v.modo, v.diccionario);
        // The margin of 64 keeps the cuts up to 65536 + 12 inside the stream, so each one really
        // removes bytes.
        ASSERT_GT(flujo.size(), size_t{65536 + 64});
        std::string expandido;
        ASSERT_EQ(Dcl::Explode(flujo, expandido), Dcl::Correcto);
        EXPECT_TRUE(expandido == datos);
        std::istringstream entrada(flujo);
        std::ostringstream salida;
        ASSERT_EQ(Dcl::Explode(entrada, salida), Dcl::Correcto);
        EXPECT_TRUE(salida.str() == datos);
        std::vector<size_t> cortes;
        for (size_t k = 1; k <= 12; ++k)
            cortes.insert(cortes.end(), {65536 - k, 65536 + k, flujo.size() - k});
        // 36 cuts: up to 12 bytes on either side of the buffer's end, and up to 12 bytes short of
        // the stream's own.
        for (size_t n : cortes) {
            std::string parte;
            EXPECT_NE(Dcl::Explode(std::string_view(flujo).substr(0, n), parte), Dcl::Correcto) << n;
            // What was given before the failure must be a prefix of the data; an empty result
            // passes, and one longer than the data does not.
            EXPECT_TRUE(datos.compare(0, parte.size(), parte) == 0) << n;
        }
    }
}
