// The checks that refuse a run before anything is written: declarants once each, the presenter's
// totals, one exercise and period that the Internet accepts, and a destination that exists.
#include "Dobles.h"

using namespace prueba;
using plataforma::Coleccion;

namespace
{

// Builds a presentation in memory and runs the checks on it through presentacion. SetUp gives the
// presenter a type 0 record and an empty PRESENTADOR instance, Totales and Declarante fill in what
// the checks compare, and Codigos turns the resulting errors into short strings that a table of
// cases can list.
class Comprobaciones : public ConServicios
{
  protected:
    void SetUp() override
    {
        // The base goes first, since the lines after it use the presenter that it prepares.
        ConServicios::SetUp();
        presentador->registros = {"0B12345678XXASESORIA ZUBIA      "};
        Instancia(presentador->valores, "PRESENTADOR");
    }
    // Writes over the totals in the instance made by SetUp, so the cases of one test can share it.
    void Totales(int32_t declarantes, int32_t relaciones)
    {
        auto& p = *presentador->valores.Item("PRESENTADOR").Como<Coleccion>();
        objetos->AsignarValor("PRESENTADOR", "TOT_DECLARANTES", declarantes, p);
        objetos->AsignarValor("PRESENTADOR", "TOT_RELACIONES", relaciones, p);
    }
    // The reference comes from the declaration's own number, so an expected REF2 means the second
    // one added since the list was cleared.
    void Declarante(const std::string& nif, int32_t operadores, int32_t ejercicio = 2004,
                    const std::string& periodo = "1T")
    {
        auto d = Declaracion({"1" + nif + "D"});
        d->operadores = operadores;
        d->referencia = "REF" + std::to_string(d->numero);
        auto& v = Instancia(d->declarante.valores, "DECLARANTE");
        objetos->AsignarValor("DECLARANTE", "NIF_DECLARANTE", nif, v);
        objetos->AsignarValor("DECLARANTE", "EJERCICIO", ejercicio, v);
        objetos->AsignarValor("DECLARANTE", "PERIODO", periodo, v);
    }
    // Keeps the order in which the errors were added and yields code@reference; an error with an
    // empty reference ends at the sign, as in "864@". Each entry must also be of type GRV.
    static std::vector<std::string> Codigos(const Coleccion& errores)
    {
        std::vector<std::string> r;
        for (const auto& e : errores) {
            const auto c = e.Como<Coleccion>();
            EXPECT_EQ(c->Item("TIPO").CStr(), "GRV");
            r.push_back(c->Item("CODIGO").CStr() + "@" + c->Item("REFERENCIA").CStr());
        }
        return r;
    }
};

using V = std::vector<std::string>;

} // namespace

TEST_F(Comprobaciones, DeclarantsOnceEachAndThePresentersTotals)
{
    struct Caso {
        const char* nombre;
        std::vector<std::pair<std::string, int32_t>> declarantes;
        int32_t totDeclarantes, totRelaciones;
        V esperado;
    };
    // The repeated NIF gives only 864 although the totals 9 and 9 match neither 2 declarants nor 5
    // operations, so a duplicate ends the check before the totals. In the third case 1+1+1 agrees
    // with 3, which leaves 846 alone.
    const Caso casos[] = {
        {"all agree", {{"11111111H", 2}, {"22222222J", 3}}, 2, 5, {}},
        {"same NIF, blanks and case apart", {{"11111111H", 2}, {" 11111111h ", 3}}, 9, 9, {"864@"}},
        {"one declarant too many", {{"11111111H", 1}, {"22222222J", 1}, {"33333333P", 1}}, 2, 3, {"846@"}},
        {"both totals wrong", {{"11111111H", 1}}, 2, 3, {"846@", "847@"}},
    };
    for (const Caso& c : casos) {
        presentacion.colDeclaraciones.clear();
        Totales(c.totDeclarantes, c.totRelaciones);
        for (const auto& [nif, operadores] : c.declarantes)
            Declarante(nif, operadores);
        Coleccion errores;
        EXPECT_EQ(presentacion.booValidar(errores), c.esperado.empty()) << c.nombre;
        EXPECT_EQ(Codigos(errores), c.esperado) << c.nombre;
    }
}

TEST_F(Comprobaciones, AnInternetRunTakesOneExerciseAndPeriodThatItAccepts)
{
    struct Caso {
        std::vector<std::pair<int32_t, std::string>> declaraciones;
        V esperado;
    };
    // The last case compares with the first declaration, not the previous one: REF3 shares
    // exercise 2004 with REF2 yet still gets 866, and its 1T against 4T adds 865. For 2003, 4T and
    // 0A pass but 3T does not.
    const Caso casos[] = {
        {{{2004, "1T"}, {2004, "1t "}}, {}},
        {{{2003, "4T"}}, {}},
        {{{2003, "0A"}}, {}},
        {{{2003, "3T"}}, {"871@REF1"}},
        {{{2002, "4T"}}, {"870@REF1"}},
        {{{2003, "4T"}, {2004, "4T"}, {2004, "1T"}}, {"866@REF2", "866@REF3", "865@REF3"}},
    };
    for (const Caso& c : casos) {
        presentacion.colDeclaraciones.clear();
        int n = 0;
        // Gives each declaration a different NIF, 10000001X onwards.
        for (const auto& [ejercicio, periodo] : c.declaraciones)
            Declarante(std::to_string(10000000 + ++n) + "X", 0, ejercicio, periodo);
        Coleccion errores;
        EXPECT_EQ(presentacion.booValidarEjercicioPeriodoXML(errores), c.esperado.empty());
        EXPECT_EQ(Codigos(errores), c.esperado);
    }
}

TEST_F(Comprobaciones, AMissingDestinationLeavesNoPresentationFile)
{
    Declarante("11111111H", 0);
    parametros->strParametro("UNIDAD", Ruta("no/existe"));
    bool cancelado = false;
    EXPECT_FALSE(presentacion.booSeleccionarUnidad(cancelado));
    EXPECT_FALSE(std::filesystem::exists(Ruta("no/existe/CE0")));
    // The refusal must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(Ruta("no/existe")));
}
