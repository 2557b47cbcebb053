// The exercise and period combinations as one literal matrix, checked against every member
// that judges a combination, and the member states that joined in 2004.
#include "main/pruebas/ValidadorPrueba.h"

#include "main/validacion/EjercicioPeriodo.h"

namespace prueba
{
namespace
{

// pair: message of the pair check (0 accepted); inet: of the Internet check; decl: error of
// the declaration rule (0 accepted).
struct Combinacion {
    int32_t ej;
    const char* per;
    // inet refuses whatever par refuses, with the same number, and an accepted pair carries 0 or
    // 39. 2003 with 1T reads 0 and 39: a quarter that may be printed but not presented over the
    // Internet.
    int16_t par, inet;
    // decl follows a rule of its own and cannot be derived from par. 2002 with 0A passes the pair
    // check yet gives 4, while 2004 with 0A is refused there with 30 and passes here with 0.
    int decl;
};

// clang-format off
const Combinacion kMatriz[] = {
    {2001, "0A", 31, 31, 4}, {2001, "1T", 31, 31, 4}, {2001, "4T", 31, 31, 4}, {2001, "5T", 31, 31, 4},
    {2002, "0A",  0, 39, 4}, {2002, "1T",  0, 39, 4}, {2002, "2T",  0, 39, 4}, {2002, "3T",  0, 39, 4},
    {2002, "4T",  0, 39, 4}, {2002, "1t", 32, 32, 4}, {2002, "",   32, 32, 4},
    {2003, "0A",  0,  0, 0}, {2003, "1T",  0, 39, 3}, {2003, "2T",  0, 39, 3}, {2003, "3T",  0, 39, 3},
    {2003, "4T",  0,  0, 0}, {2003, "1t", 32, 32, 3}, {2003, " 4T", 32, 32, 3}, {2003, "",  32, 32, 3},
    {2003, "5T", 32, 32, 3},
    {2004, "0A", 30, 30, 0}, {2004, "1T",  0,  0, 0}, {2004, "2T",  0,  0, 0}, {2004, "3T",  0,  0, 0},
    {2004, "4T",  0,  0, 0}, {2004, "4t", 32, 32, 3}, {2004, "",   32, 32, 3}, {2004, "0B", 32, 32, 3},
    {2005, "0A", 31, 31, 4}, {2005, "1T", 31, 31, 4}, {2005, "XX", 31, 31, 4},
    {0,    "1T", 31, 31, 4},
};
// clang-format on

std::string Nombre(const Combinacion& c)
{
    return std::to_string(c.ej) + " '" + c.per + "'";
}

using MatrizEjercicioPeriodo = ValidadorPrueba;

TEST_F(MatrizEjercicioPeriodo, PairCheckFollowsTheMatrix)
{
    for (const auto& c : kMatriz) {
        SCOPED_TRACE(Nombre(c));
        // No row holds -1, so a value still at -1 proves that an accepting call wrote nothing, not
        // even 0.
        int16_t mensaje = -1;
        EXPECT_EQ(val.booValidarEjercicioPeriodo(c.ej, c.per, mensaje), c.par == 0);
        EXPECT_EQ(mensaje, c.par == 0 ? -1 : c.par); // unchanged on acceptance
    }
}

TEST_F(MatrizEjercicioPeriodo, PresentationKindFollowsTheMatrix)
{
    for (const auto& c : kMatriz) {
        SCOPED_TRACE(Nombre(c));
        for (const char* tipo : {"", "P", "D", "i"}) { // every kind but "I" is a printed one
            int16_t mensaje = -1;
            EXPECT_EQ(val.booValidarEjercPeriodoTipoImpresion(c.ej, c.per, tipo, mensaje), c.par == 0)
                << tipo;
            EXPECT_EQ(mensaje, c.par == 0 ? -1 : c.par) << tipo;
        }
        int16_t mensaje = -1;
        EXPECT_EQ(val.booValidarEjercPeriodoTipoImpresion(c.ej, c.per, "I", mensaje), c.inet == 0);
        EXPECT_EQ(mensaje, c.inet == 0 ? -1 : c.inet);
    }
}

TEST_F(MatrizEjercicioPeriodo, ImportCheckFollowsTheMatrix)
{
    for (const auto& c : kMatriz) {
        SCOPED_TRACE(Nombre(c));
        Coleccion errores;
        const bool ok = val.BooValidarEjercicioPeriodoImportacion(
            *Instancia("DECLARACION", {{"EJERCICIO", c.ej}, {"COD_PERIODO", c.per}}), errores, "C");
        // Importing follows par and ignores inet: 2003 with 2T comes in without errors although
        // its Internet presentation gives 39.
        EXPECT_EQ(ok, c.par == 0);
        if (c.par == 0)
            EXPECT_EQ(errores.Count(), 0);
        else
            EXPECT_EQ(Fallos(errores),
                      (std::vector<Fallo>{{c.par, "DECLARACION", "COD_PERIODO", "", "CLS"}}));
    }
}

TEST_F(MatrizEjercicioPeriodo, DeclarationRuleFollowsTheMatrix)
{
    for (const auto& c : kMatriz) {
        // An empty string has no character other than a blank, so it is skipped like an all-blank
        // one, while ' 4T' stays in. The decl of the skipped rows, three with an empty period and
        // one with exercise 0, is not checked here.
        if (std::string(c.per).find_first_not_of(' ') == std::string::npos || c.ej == 0)
            continue; // a missing exercise or period is the mandatory check's
        SCOPED_TRACE(Nombre(c));
        Coleccion errores;
        EXPECT_EQ(val.booValidarDeclaracion(
                      *Instancia("DECLARACION", {{"EJERCICIO", c.ej}, {"COD_PERIODO", c.per}}), errores),
                  c.decl == 0);
        std::vector<Fallo> esperado;
        // Error 4 points at the exercise field, error 3 at the declaration without a field. The
        // two exclude each other, so esperado holds at most one item.
        if (c.decl == 4)
            esperado.push_back(G(4, "DECLARACION", "EJERCICIO"));
        if (c.decl == 3)
            esperado.push_back(G(3, "DECLARACION"));
        EXPECT_EQ(Fallos(errores), esperado);
    }
}

TEST_F(MatrizEjercicioPeriodo, EveryRowOfTheTableIsInTheMatrix)
{
    // This runs the opposite way to the tests above, from the program's table to the matrix, so a
    // row added to Tabla without a literal row here fails.
    for (const auto& fila : principal::EjercicioPeriodo::Tabla()) {
        bool hallada = false;
        for (const auto& c : kMatriz)
            if (c.ej == fila.lngEjercicio && fila.strPeriodo == c.per) {
                hallada = true;
                EXPECT_EQ(fila.booImpreso, c.par == 0);
                EXPECT_EQ(fila.booInternet, c.par == 0 && c.inet == 0);
                EXPECT_EQ(fila.booDeclaracion, c.decl == 0);
            }
        EXPECT_TRUE(hallada) << fila.lngEjercicio << fila.strPeriodo;
    }
}

TEST_F(MatrizEjercicioPeriodo, StatesOf2004FromTheSecondQuarter)
{
    struct {
        const char* pais;
        int32_t ej;
        const char* per;
        // PL marks the boundary: 2004 with 1T gives error 74, with 2T it does not. Blanks round
        // the state are ignored but case is not, so ' PL ' is refused while 'pl' passes, like the
        // older member DE.
        bool error74;
    } const casos[] = {
        {"PL", 2003, "0A", true},  {"PL", 2003, "4T", true},   {"PL", 2004, "1T", true},
        {"PL", 2004, "2T", false}, {" PL ", 2004, "1T", true}, {"pl", 2004, "1T", false},
        {"DE", 2003, "1T", false}, {"DE", 2004, "1T", false},  {"CY", 2005, "1T", true},
        {"SK", 2004, "0A", false}, {"MT", 2002, "3T", true},   {"SI", 2004, "1t", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.pais) + " " + std::to_string(c.ej) + c.per);
        Coleccion errores;
        EXPECT_EQ(val.booValidarEjercPeriodoCodPais(c.pais, c.per, c.ej, "OPERACION", "PAIS", errores),
                  !c.error74);
        EXPECT_EQ(Fallos(errores),
                  c.error74 ? std::vector<Fallo>{G(74, "OPERACION", "PAIS")} : std::vector<Fallo>{});
    }
    // The table above samples five of these states; this loop holds all ten to the refusal in the
    // first quarter of 2004.
    for (const char* nuevo : {"CY", "SI", "EE", "HU", "LV", "LT", "MT", "PL", "CZ", "SK"}) {
        Coleccion errores;
        EXPECT_FALSE(val.booValidarEjercPeriodoCodPais(nuevo, "1T", 2004, "OPERACION", "PAIS", errores))
            << nuevo;
    }
}

} // namespace
} // namespace prueba
