// The one line reader: CR, LF and CR LF end a line, on a stream and on a whole text alike.
#include "plataforma/Lineas.h"

#include "TextoAlAzar.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace plataforma;
using V = std::vector<std::string>;

namespace
{

V PorFlujo(std::istream& entrada, std::size_t maximo = static_cast<std::size_t>(-1))
{
    V lineas;
    for (std::string linea; LeerLinea(entrada, linea, maximo);)
        lineas.push_back(linea);
    return lineas;
}

V PorFlujo(const std::string& texto)
{
    std::istringstream entrada(texto);
    return PorFlujo(entrada);
}

// Hands its text `paso` bytes at a time through its get area; with `paso` 0 it keeps no get
// area at all and gives byte after byte.
class Goteo : public std::streambuf
{
  public:
    Goteo(std::string texto, std::size_t paso) : m_texto(std::move(texto)), m_paso(paso) {}

  protected:
    int_type underflow() override
    {
        if (m_pos >= m_texto.size())
            return traits_type::eof();
        if (m_paso == 0)
            return traits_type::to_int_type(m_texto[m_pos]);
        const std::size_t n = std::min(m_paso, m_texto.size() - m_pos);
        char* p = m_texto.data() + m_pos;
        setg(p, p, p + n);
        m_pos += n;
        return traits_type::to_int_type(*p);
    }
    int_type uflow() override
    {
        if (m_paso != 0)
            return std::streambuf::uflow();
        return m_pos < m_texto.size() ? traits_type::to_int_type(m_texto[m_pos++]) : traits_type::eof();
    }

  private:
    std::string m_texto;
    std::size_t m_paso;
    std::size_t m_pos = 0;
};

} // namespace

TEST(Lineas, EveryEndOfLineRule)
{
    struct Caso {
        std::string texto;
        V lineas;
    };
    const Caso casos[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"\r\r\n\n", {"", "", ""}},
        {"\n\r", {"", ""}},
        {"una línea larga de más de ocho bytes\r\n\tcon\ttabuladores\x0b\x0c\r\n",
         {"una línea larga de más de ocho bytes", "\tcon\ttabuladores\x0b\x0c"}},
        {std::string("a\0b\r\nc", 6), {std::string("a\0b", 3), "c"}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PartirLineas(c.texto), c.lineas) << c.texto;
        EXPECT_EQ(PorFlujo(c.texto), c.lineas) << c.texto;
    }
}

TEST(Lineas, WholeTextAndStreamAgreeOnRandomText)
{
    // Ends of line and control bytes mixed at random with long runs of text.
    TextoAlAzar azar("abcdefgh\r\n\t\x01\x0d\x0e\xc3\xb1");
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        const std::string texto = azar(80, 1.0 / 3);
        const auto vistas = VistasDeLineas(texto);
        EXPECT_EQ(V(vistas.begin(), vistas.end()), PorFlujo(texto)) << texto;
    }
}

TEST(Lineas, TheBufferedReaderAgreesWithTheWholeTextAtEveryBlockSize)
{
    // Line ends cut between two blocks (a CR LF above all), lines longer than a block, a last
    // line without an end.
    TextoAlAzar azar("abcdefgh\r\n\t\x01\x0d\x0e\xc3\xb1");
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        const std::string texto = azar(120, 1.0 / 3);
        const auto vistas = VistasDeLineas(texto);
        const V esperado(vistas.begin(), vistas.end());
        for (std::size_t bloque : {1, 2, 3, 7, 8, 15, 16, 17, 64, 65536}) {
            std::istringstream entrada(texto);
            LectorLineas lector(entrada, bloque);
            V lineas;
            for (std::string_view linea; lector.Siguiente(linea);) {
                lineas.emplace_back(linea);
                // Each line starts where the whole text's view of it does.
                ASSERT_LT(lineas.size(), vistas.size() + 1) << bloque << " " << texto;
                EXPECT_EQ(lector.lngInicio(),
                          static_cast<std::uint64_t>(vistas[lineas.size() - 1].data() - texto.data()))
                    << bloque << " " << texto;
            }
            ASSERT_EQ(lineas, esperado) << bloque << " " << texto;
            std::string_view otra;
            EXPECT_FALSE(lector.Siguiente(otra));
            EXPECT_TRUE(entrada.eof());
            EXPECT_FALSE(entrada.bad());
        }
    }
}

TEST(Lineas, ALineLongerThanTheMaximumIsCutThereAndEndsTheReading)
{
    for (const std::size_t bloque : {std::size_t{7}, std::size_t{1} << 16}) {
        std::istringstream entrada("corta\r\n" + std::string(100000, '\0') + "\r\notra\r\n");
        LectorLineas lector(entrada, bloque);
        lector.Maximo(10);
        std::string_view linea;
        ASSERT_TRUE(lector.Siguiente(linea));
        EXPECT_EQ(linea, "corta");
        EXPECT_FALSE(lector.booLineaLarga());
        ASSERT_TRUE(lector.Siguiente(linea));
        EXPECT_EQ(linea, std::string(11, '\0'));
        EXPECT_TRUE(lector.booLineaLarga());
        EXPECT_FALSE(lector.Siguiente(linea));
        // Never more than the maximum and one block were gathered.
        EXPECT_LT(static_cast<std::size_t>(entrada.tellg()), 10 + 2 * bloque + 8);
    }
}

TEST(Lineas, TheStreamReaderCutsTheSameLinesHoweverItsBufferIsFilled)
{
    // A buffer without a get area is read byte by byte; the others in runs cut anywhere, a CR
    // LF between two fillings above all, with and without a maximum length.
    TextoAlAzar azar("abcdefgh\r\n\t\x01\x0d\x0e\xc3\xb1");
    const std::size_t sinMaximo = static_cast<std::size_t>(-1);
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        const std::string texto = azar(120, 1.0 / 3);
        for (const std::size_t maximo :
             {sinMaximo, std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{16}}) {
            Goteo porByte(texto, 0);
            std::istream base(&porByte);
            const V esperado = PorFlujo(base, maximo);
            EXPECT_TRUE(base.eof());
            if (maximo == sinMaximo) {
                const auto vistas = VistasDeLineas(texto);
                ASSERT_EQ(esperado, V(vistas.begin(), vistas.end())) << texto;
            }
            for (const std::size_t paso : {1, 2, 3, 7, 17, 1000}) {
                Goteo goteo(texto, paso);
                std::istream entrada(&goteo);
                ASSERT_EQ(PorFlujo(entrada, maximo), esperado) << paso << " " << maximo << " " << texto;
                EXPECT_TRUE(entrada.eof());
                EXPECT_FALSE(entrada.bad());
            }
            std::istringstream entera(texto);
            EXPECT_EQ(PorFlujo(entera, maximo), esperado) << maximo << " " << texto;
        }
    }
}
