// VAT numbers of every member state against python3-stdnum: numbers that it calls valid pass
// our check, and a wrong length or (for the all-digit states) a wrong character fails with
// that state's error number.
#include "main/pruebas/ValidadorPrueba.h"
#include "plataforma/pruebas/Oraculo.h"

#include "plataforma/Texto.h"

#include <map>
#include <sstream>

namespace prueba
{
namespace
{

// Candidates in each state's form of this edition, kept when stdnum calls them valid.
const char* const kGuion = R"PY(
import random
from stdnum.eu import vat
from stdnum.gb import vat as gb
random.seed(917)
D = "0123456789"
L = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
def d(n): return "".join(random.choice(D) for _ in range(n))
def l(): return random.choice(L)
formas = {
 "DE": lambda: str(random.randint(1, 9)) + d(8), "AT": lambda: "U" + d(8), "CY": lambda: d(8) + l(),
 "BE": lambda: "0" + d(8), "EE": lambda: "10" + d(7), "SI": lambda: str(random.randint(1, 9)) + d(7),
 "HU": lambda: d(8), "MT": lambda: str(random.randint(1, 9)) + d(7), "DK": lambda: str(random.randint(1, 9)) + d(7),
 "FI": lambda: d(8), "FR": lambda: d(11), "EL": lambda: d(9), "GB": lambda: d(9),
 "LT": lambda: random.choice([d(7) + "1" + d(1), d(10) + "1" + d(1)]),
 "CZ": lambda: random.choice([str(random.randint(1, 8)) + d(7), "6" + d(8), d(10)]),
 "SK": lambda: str(random.randint(1, 9)) + d(9), "NL": lambda: d(9) + "B" + d(2),
 "IT": lambda: d(11), "LV": lambda: "4" + d(10), "PL": lambda: d(10), "IE": lambda: d(7) + l(),
 "LU": lambda: d(8), "PT": lambda: str(random.randint(1, 9)) + d(8), "SE": lambda: d(10) + "01",
}
for cc, forma in formas.items():
    vistos = 0
    for _ in range(40000):
        n = forma()
        # The United Kingdom left the Union's module; its own module still judges its numbers.
        if (gb.is_valid(n) if cc == "GB" else vat.is_valid(cc + n)):
            print(cc, n)
            vistos += 1
            if vistos == 4:
                break
)PY";

// The states whose numbers are digits only; elsewhere only the length counts.
const std::string kSoloDigitos = "DK FI LU SI HU MT CZ DE BE EL PT EE SK LT PL IT LV SE";

using NifComunitarioOraculo = ValidadorPrueba;

TEST_F(NifComunitarioOraculo, NumbersThatStdnumAcceptsPassAndBrokenOnesGiveTheStatesError)
{
    KV_REQUIERE_ORACULO(pruebas::HayModuloPython("stdnum"), "python3-stdnum");
    const auto oraculo = pruebas::Python({"-"}, kGuion);
    ASSERT_TRUE(oraculo.ok()) << oraculo.errores;
    std::map<std::string, int> porEstado;
    std::istringstream lineas(oraculo.salida);
    std::string pais, numero;
    auto error = [&](std::string p_strNumero, std::string p_strPais) {
        Coleccion errores;
        val.booValidarNifComunitario(p_strNumero, p_strPais, "OPERACION", "NIF_COM", "PAIS", errores);
        return Fallos(errores);
    };
    while (lineas >> pais >> numero) {
        SCOPED_TRACE(pais + " " + numero);
        ++porEstado[pais];
        EXPECT_EQ(error(numero, pais), std::vector<Fallo>{});
        // The state's error number: what an impossible number gets.
        const std::vector<Fallo> esperado = error("?", pais);
        ASSERT_EQ(esperado.size(), 1u);
        EXPECT_EQ(esperado[0].cmp1, "NIF_COM");
        EXPECT_NE(esperado[0].cod, 38);
        EXPECT_EQ(error(numero + "00000", pais), esperado) << "longer";
        EXPECT_EQ(error(numero.substr(0, 4), pais), esperado) << "shorter";
        if (kSoloDigitos.find(pais) != std::string::npos) {
            std::string letra = numero;
            letra[letra.size() / 2] = 'X';
            EXPECT_EQ(error(letra, pais), esperado) << "letter";
        }
    }
    // Every state of the table was reached by the oracle.
    for (const char* cc : {"DE", "AT", "CY", "BE", "EE", "SI", "HU", "MT", "DK", "FI", "FR", "EL",
                           "GB", "LT", "CZ", "SK", "NL", "IT", "LV", "PL", "IE", "LU", "PT", "SE"})
        EXPECT_GE(porEstado[cc], 1) << cc;
}

TEST_F(NifComunitarioOraculo, CodesOutsideTheTableGive38OnTheCountry)
{
    for (const char* cc : {"ES", "de", "XX", "", "GR", "DEU"}) {
        Coleccion errores;
        std::string pais = cc;
        EXPECT_FALSE(
            val.booValidarNifComunitario("136695976", pais, "OPERACION", "NIF_COM", "PAIS", errores));
        EXPECT_EQ(Fallos(errores), (std::vector<Fallo>{G(38, "OPERACION", "PAIS")})) << cc;
    }
    std::string pais = "  DE ";
    Coleccion errores;
    EXPECT_TRUE(val.booValidarNifComunitario("136695976", pais, "OPERACION", "NIF_COM", "PAIS", errores));
    EXPECT_EQ(pais, "DE");
}

} // namespace
} // namespace prueba
