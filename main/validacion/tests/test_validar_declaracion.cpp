// Declaration, operation and rectification rules: a valid instance, then one change per rule
// with the exact ordered list of error items.
#include "main/pruebas/ValidadorPrueba.h"

namespace prueba
{
namespace
{

namespace {
// One row of the declaration and rectification tables. The changes are laid over a valid base
// instance with Mas, so a row states only what differs from it, and an empty esperado means that
// the instance must be accepted. The list is compared whole, so an extra, missing or reordered
// item fails the row.
struct Caso {
    const char* nombre;
    Valores cambios;
    std::vector<Fallo> esperado;
};
} // namespace

// A row that changes one value keeps the other from here. With EJERCICIO set to 2003 alone the
// period stays 2T, and 2003 2T gives error 3, while 2003 4T passes.
const Valores kDeclaracion = {{"EJERCICIO", 2004L}, {"COD_PERIODO", "2T"}};

using ReglasDeclaracion = ValidadorPrueba;

TEST_F(ReglasDeclaracion, EachRuleGivesItsItemsInOrder)
{
    // Three stages show in these rows. Mandatory values and widths are judged together: the last
    // row gives both 1 and 47, but its exercise 1990 gives no 4 because the first stage failed.
    // Then comes the exercise: 2002 with period XX gives only 4. The period comes last, and its
    // error 3 names no field. An amount fits up to 999999999999.99 in either sign. With two
    // amounts too wide only TOT_BASE_OPER is reported, although the row sets TOT_BASE_RECT first,
    // so the order of the changes does not decide it.
    const Caso casos[] = {
        {"valid", {}, {}},
        {"2004 annual is a declaration", {{"COD_PERIODO", "0A"}}, {}},
        {"2003 fourth quarter", {{"EJERCICIO", 2003L}, {"COD_PERIODO", "4T"}}, {}},
        {"2003 second quarter", {{"EJERCICIO", 2003L}}, {G(3, "DECLARACION")}},
        {"2002 is no exercise of the edition",
         {{"EJERCICIO", 2002L}, {"COD_PERIODO", "XX"}},
         {G(4, "DECLARACION", "EJERCICIO")}},
        {"2005", {{"EJERCICIO", 2005L}}, {G(4, "DECLARACION", "EJERCICIO")}},
        {"period in lower case", {{"COD_PERIODO", "2t"}}, {G(3, "DECLARACION")}},
        {"period with a blank", {{"COD_PERIODO", "2T "}}, {G(3, "DECLARACION")}},
        {"missing period: no period check", {{"COD_PERIODO", " "}}, {G(1, "DECLARACION", "COD_PERIODO")}},
        {"missing exercise", {{"EJERCICIO", 0L}}, {G(1, "DECLARACION", "EJERCICIO")}},
        {"amount over its width",
         {{"TOT_BASE_OPER", C("1000000000000")}},
         {G(47, "DECLARACION", "TOT_BASE_OPER")}},
        {"negative amount judged by its size",
         {{"TOT_BASE_OPER", C("-1000000000000")}},
         {G(47, "DECLARACION", "TOT_BASE_OPER")}},
        {"amount at its width", {{"TOT_BASE_OPER", C("999999999999.99")}}, {}},
        {"two amounts over: one item, the first",
         {{"TOT_BASE_RECT", C("1000000000000")}, {"TOT_BASE_OPER", C("1000000000000")}},
         {G(47, "DECLARACION", "TOT_BASE_OPER")}},
        {"mandatory and width both reported, nothing else",
         {{"COD_PERIODO", ""}, {"EJERCICIO", 1990L}, {"TOT_BASE_RECT", C("1000000000000")}},
         {G(1, "DECLARACION", "COD_PERIODO"), G(47, "DECLARACION", "TOT_BASE_RECT")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Coleccion errores;
        // Each row gets its own collection, since the list is compared from its first item. What
        // Instancia returns stays alive until the end of this statement, long enough for the
        // reference passed to the call.
        const bool ok =
            val.booValidarDeclaracion(*Instancia("DECLARACION", Mas(kDeclaracion, c.cambios)), errores);
        // The result must agree with the list: true exactly when no item is expected.
        EXPECT_EQ(ok, c.esperado.empty());
        EXPECT_EQ(Fallos(errores), c.esperado);
    }
    // Rule findings go to the error list and leave no message box. This looks once after the loop,
    // so a box from whichever row shows here, but without that row's name.
    EXPECT_TRUE(Avisos().empty());
}

// The order of these values matters: the kept-places test takes the first as COD_PAIS and the
// third as NOM. Keep both positions when adding a value.
const Valores kOperacion = {{"COD_PAIS", "DE"},
                            {"NIF_COM", "136695976"},
                            {"NOM", "WERK GMBH"},
                            {"CLAVE", "E"},
                            {"BASE_IMP", C("1500.25")}};

// Unlike Caso, this row carries the exercise and period of the declaration, because the same
// operation can be right in one period and wrong in another: a PL operation gives 74 in 2004 1T
// and passes in 2004 2T.
struct CasoOperacion {
    const char* nombre;
    Valores cambios;
    int32_t ejercicio;
    const char* periodo;
    std::vector<Fallo> esperado;
};

using ReglasOperacion = ValidadorPrueba;

TEST_F(ReglasOperacion, EachRuleGivesItsItemsInOrder)
{
    const char* const O = "OPERACION";
    // No rule stops the next one here. In the last row the state gives 36 from the list check and
    // 38 from the VAT number check, then come the mandatory values, the width and finally the key,
    // so an empty CLAVE gives both 1 and 37. The state " DE " gives 36 alone: the VAT check trims
    // it to DE and then judges the number. BASE_IMP fits up to 99999999999.99 in either sign, one
    // digit less than the declaration's totals.
    const CasoOperacion casos[] = {
        {"valid", {}, 2004, "2T", {}},
        {"unknown state", {{"COD_PAIS", "XX"}}, 2004, "2T", {G(36, O, "PAIS"), G(38, O, "PAIS")}},
        {"Spain is no member state here",
         {{"COD_PAIS", "ES"}},
         2004,
         "2T",
         {G(36, O, "PAIS"), G(38, O, "PAIS")}},
        {"state in lower case", {{"COD_PAIS", "de"}}, 2004, "2T", {G(36, O, "PAIS"), G(38, O, "PAIS")}},
        {"state with blanks: not in the list, but its number is judged",
         {{"COD_PAIS", " DE "}},
         2004,
         "2T",
         {G(36, O, "PAIS")}},
        {"VAT number too short", {{"NIF_COM", "13669597"}}, 2004, "2T", {G(22, O, "NIF_COM")}},
        {"VAT number with a letter", {{"NIF_COM", "13669597A"}}, 2004, "2T", {G(22, O, "NIF_COM")}},
        {"Danish number of 7 digits",
         {{"COD_PAIS", "DK"}, {"NIF_COM", "1234567"}},
         2004,
         "2T",
         {G(25, O, "NIF_COM")}},
        {"British number of 10",
         {{"COD_PAIS", "GB"}, {"NIF_COM", "1234567890"}},
         2004,
         "2T",
         {G(29, O, "NIF_COM")}},
        {"British number of 9 letters", {{"COD_PAIS", "GB"}, {"NIF_COM", "ABCDEFGHI"}}, 2004, "2T", {}},
        {"new state in the first quarter of 2004",
         {{"COD_PAIS", "PL"}, {"NIF_COM", "5260001246"}},
         2004,
         "1T",
         {G(74, O, "PAIS")}},
        {"new state in 2003",
         {{"COD_PAIS", "PL"}, {"NIF_COM", "5260001246"}},
         2003,
         "4T",
         {G(74, O, "PAIS")}},
        {"new state in the second quarter of 2004",
         {{"COD_PAIS", "PL"}, {"NIF_COM", "5260001246"}},
         2004,
         "2T",
         {}},
        {"missing name", {{"NOM", ""}}, 2004, "2T", {G(1, O, "NOM")}},
        {"missing amount", {{"BASE_IMP", C("0")}}, 2004, "2T", {G(1, O, "BASE_IMP")}},
        {"amount over its width", {{"BASE_IMP", C("100000000000")}}, 2004, "2T", {G(47, O, "BASE_IMP")}},
        {"amount at its width", {{"BASE_IMP", C("-99999999999.99")}}, 2004, "2T", {}},
        {"unknown key", {{"CLAVE", "X"}}, 2004, "2T", {G(37, O, "CLAVE")}},
        {"key in lower case", {{"CLAVE", "e"}}, 2004, "2T", {G(37, O, "CLAVE")}},
        {"every rule runs",
         {{"COD_PAIS", "XX"}, {"NOM", " "}, {"CLAVE", ""}, {"BASE_IMP", C("100000000000")}},
         2004,
         "2T",
         {G(36, O, "PAIS"), G(38, O, "PAIS"), G(1, O, "NOM"), G(1, O, "CLAVE"), G(47, O, "BASE_IMP"),
          G(37, O, "CLAVE")}},
    };
    for (const CasoOperacion& c : casos) {
        SCOPED_TRACE(c.nombre);
        Coleccion errores;
        // The call takes the period before the exercise, the reverse of the order in which the row
        // holds them.
        const bool ok = val.booValidarOperacion(*Instancia("OPERACION", Mas(kOperacion, c.cambios)),
                                                c.periodo, c.ejercicio, errores);
        EXPECT_EQ(ok, c.esperado.empty());
        EXPECT_EQ(Fallos(errores), c.esperado);
    }
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(ReglasOperacion, InstanceWithoutTheCountryIsAFailureWithItsBox)
{
    auto operacion = Instancia("OPERACION", kOperacion);
    // Removing the key is not the same as emptying the value. An empty value is the user's error
    // and gives item 1; an absent key means that the instance itself is broken, so the call must
    // return false and show a box.
    operacion->Remove("COD_PAIS");
    Coleccion errores;
    EXPECT_FALSE(val.booValidarOperacion(*operacion, "2T", 2004, errores));
    // ASSERT rather than EXPECT, because front() on an empty list is undefined behaviour.
    ASSERT_FALSE(Avisos().empty());
    EXPECT_EQ(Avisos().front().titulo, "booValidarOperacion");
}

// A run keeps where each value sits and reads later rows by place; a fresh validator finds every
// value by its name. Rows of three shapes are interleaved: copies of one instance filled in
// place (one key index, the import's rows), instances made one by one (each its own index, the
// values set last in the order given) and copies with a value set through the manager (which
// moves its key last, so the copy takes an index of its own).
TEST_F(ReglasOperacion, KeptPlacesGiveTheFindingsOfALookUpByName)
{
    const Variant nulo = Variant::Null();
    // These rows hold no expected items: the answer of a fresh validator is the reference. They
    // therefore also cover values of odd types, such as nulls and numbers where text is usual, for
    // which only equal behaviour matters.
    const std::vector<std::pair<const char*, Valores>> casos = {
        {"valid", {}},
        {"unknown state", {{"COD_PAIS", "XX"}}},
        {"state in lower case", {{"COD_PAIS", "de"}}},
        {"state with blanks", {{"COD_PAIS", " DE "}}},
        {"VAT number with a letter", {{"NIF_COM", "13669597A"}}},
        {"VAT number with two-byte letters", {{"NIF_COM", "1366959ÑÇ"}}},
        {"name of two-byte letters", {{"NOM", "ÑÇÁ ÉÍÓÚ"}}},
        {"Danish number of 8", {{"COD_PAIS", "DK"}, {"NIF_COM", "12345678"}}},
        {"Danish number of 7", {{"COD_PAIS", "DK"}, {"NIF_COM", "1234567"}}},
        {"British number of 12", {{"COD_PAIS", "GB"}, {"NIF_COM", "123456789012"}}},
        {"British number of 10", {{"COD_PAIS", "GB"}, {"NIF_COM", "1234567890"}}},
        {"new state", {{"COD_PAIS", "PL"}, {"NIF_COM", "5260001246"}}},
        {"missing name", {{"NOM", ""}}},
        {"blank name", {{"NOM", "   "}}},
        {"missing amount", {{"BASE_IMP", C("0")}}},
        {"amount at its width", {{"BASE_IMP", C("99999999999.99")}}},
        {"amount just over its width", {{"BASE_IMP", C("100000000000")}}},
        {"negative amount over its width", {{"BASE_IMP", C("-100000000000")}}},
        {"unknown key", {{"CLAVE", "X"}}},
        {"key in lower case", {{"CLAVE", "e"}}},
        {"every rule fails",
         {{"COD_PAIS", "XX"}, {"NOM", " "}, {"CLAVE", ""}, {"BASE_IMP", C("100000000000")}}},
        {"null name", {{"NOM", nulo}}},
        {"null state", {{"COD_PAIS", nulo}}},
        {"null amount", {{"BASE_IMP", nulo}}},
        {"amount as a number", {{"BASE_IMP", Variant(7L)}}},
        {"key as a number", {{"CLAVE", Variant(5L)}}},
    };
    const char* const O = "OPERACION";
    Coleccion plantilla;
    ASSERT_TRUE(gestor->booCrearObjeto(O, plantilla));
    // Writes through the pointer that Buscar gives, which changes the value and leaves its key
    // where it is. Each name in valores must already exist in the template, since the result is
    // dereferenced without a check.
    auto copia = [&](const Valores& valores) {
        auto inst = std::make_shared<Coleccion>(plantilla);
        for (const auto& [p, v] : valores)
            *inst->Buscar(p) = v;
        return inst;
    };
    // All that a caller can observe of one validation. Boxes are part of it, so the two ways of
    // reading must also fail with the same title and text.
    struct Hallazgo {
        bool ok;
        std::vector<Fallo> fallos;
        std::vector<std::pair<std::string, std::string>> avisos; // title and text
    };
    // The recorder is cleared first, so the boxes collected belong to this run alone. Without that
    // the second validator would also be charged with those of the first.
    auto juzgar = [&](principal::clsGestorValidar917& v, const Coleccion& inst, int32_t ejercicio,
                      const char* periodo) {
        plataforma::Grabador().Limpiar();
        Coleccion errores;
        Hallazgo h;
        h.ok = v.booValidarOperacion(inst, periodo, ejercicio, errores);
        h.fallos = Fallos(errores);
        for (const auto& a : Avisos())
            h.avisos.emplace_back(a.titulo, a.texto);
        return h;
    };
    int vistos = 0, fallidos = 0, conAvisos = 0;
    // The second round repeats the table on a validator that has already seen every shape, and
    // takes a value out of some rows. The shape is the innermost loop, so consecutive rows differ
    // in layout and a place kept from one row may be wrong for the next.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (size_t i = 0; i < casos.size(); ++i)
            for (int forma = 0; forma < 3; ++forma) {
                const auto& [nombre, cambios] = casos[i];
                SCOPED_TRACE(std::string(nombre) + ", shape " + std::to_string(forma));
                const Valores valores = Mas(kOperacion, cambios);
                plataforma::PColeccion inst;
                if (forma == 0) {
                    inst = copia(valores);
                } else if (forma == 1) {
                    inst = plataforma::NuevaColeccion();
                    ASSERT_TRUE(gestor->booCrearObjeto(O, *inst));
                    for (const auto& [p, v] : valores)
                        *inst->Buscar(p) = v;
                    // the first value set moves last: this row's keys stand in another order
                    inst->Reponer(inst->Indice(valores.front().first), Variant(valores.front().second));
                } else {
                    inst = copia(valores);
                    // The assignment is made for its effect on the key order. The case's own name
                    // is then written back in place, so the row differs from the first shape in
                    // layout and not in content.
                    ASSERT_TRUE(gestor->AsignarValor(O, "NOM", Variant("OTRA SA"), *inst));
                    *inst->Buscar("NOM") = valores[2].second;
                }
                // With 26 cases, rows 0, 10 and 20 lose CLAVE and rows 5, 15 and 25 lose NOM. A
                // kept place must not return a neighbour's value for the absent one.
                if (vuelta == 1 && i % 5 == 0)
                    inst->Remove(i % 2 == 0 ? "CLAVE" : "NOM"); // a row without one of its values
                // Exercise and period vary with the row number so that the new-state rule meets
                // both outcomes. The PL row is number 11: 11 % 4 is 3 and 11 % 3 is 2, so it is
                // judged in 2003 1T.
                const int32_t ejercicio = i % 4 == 3 ? 2003 : 2004;
                const char* periodo = i % 3 == 2 ? "1T" : "2T";
                const Hallazgo rapido = juzgar(val, *inst, ejercicio, periodo);
                // Built anew for each row, so it has no kept places. Reusing it would make both
                // sides depend on earlier rows, and the comparison would prove nothing.
                principal::clsGestorValidar917 nuevo;
                ASSERT_TRUE(nuevo.booInicializar(gestor, "Titulo", "PRESENTADOR", "DECLARANTE",
                                                 "REPRESENTANTE", "General", "DECLARACION", "OPERACION",
                                                 "RECTIFICACION"));
                // Without its code lists the validator fails every operation with a box, so the
                // reference would be useless.
                nuevo.colListas(ListasGeneradas());
                const Hallazgo general = juzgar(nuevo, *inst, ejercicio, periodo);
                EXPECT_EQ(rapido.ok, general.ok);
                EXPECT_EQ(rapido.fallos, general.fallos);
                EXPECT_EQ(rapido.avisos, general.avisos);
                ++vistos;
                fallidos += general.ok ? 0 : 1;
                conAvisos += general.avisos.empty() ? 0 : 1;
            }
    // The table holds both outcomes, and boxes as well as items.
    EXPECT_EQ(vistos, 2 * 3 * static_cast<int>(casos.size()));
    // Guards against a table that compares nothing but passes: of the 156 runs more than 78 must
    // fail, yet not all of them.
    EXPECT_GT(fallidos, vistos / 2);
    EXPECT_LT(fallidos, vistos);
    EXPECT_GT(conAvisos, 0);
}

// The _D values are the side as declared and the _R values the side as rectified. They differ only
// in the amount, 100 against 150, so a row that sets BASE_IMP_R to 100 makes both sides equal.
const Valores kRectificacion = {
    {"EJERCICIO_D", 2003L},       {"COD_PERIODO_D", "4T"},   {"COD_PAIS_D", "FR"},
    {"NIF_COM_D", "40303265045"}, {"NOM_D", "ATELIER SARL"}, {"CLAVE_D", "E"},
    {"BASE_IMP_D", C("100")},     {"COD_PAIS_R", "FR"},      {"NIF_COM_R", "40303265045"},
    {"NOM_R", "ATELIER SARL"},    {"CLAVE_R", "E"},          {"BASE_IMP_R", C("150")}};

using ReglasRectificacion = ValidadorPrueba;

TEST_F(ReglasRectificacion, EachRuleGivesItsItemsInOrder)
{
    const char* const R = "RECTIFICACION";
    // Equal sides give 39, but the comparison is exact, so a name in lower case counts as a
    // change. Changing the party or key with amount 0 gives 59. An exercise before 1993 gives 60
    // and one after 2004 gives 4, but an unknown period gives 40 and hides the exercise 1990.
    // Items name PAIS_D although the property is COD_PAIS_D. New states are judged by the
    // rectified period: CZ in 2003 4T gives 74 for each side, SK in 2004 2T passes.
    const Caso casos[] = {
        {"valid: only the amount changes", {}, {}},
        {"nothing changes", {{"BASE_IMP_R", C("100")}}, {G(39, R)}},
        {"other party changes with amount 0",
         {{"NIF_COM_R", "83404833300"}, {"BASE_IMP_R", C("0")}},
         {G(59, R)}},
        {"key changes with amount 0", {{"CLAVE_R", "A"}, {"BASE_IMP_R", C("0")}}, {G(59, R)}},
        {"sides compared as stored", {{"NOM_R", "atelier sarl"}, {"BASE_IMP_R", C("100")}}, {}},
        {"1992", {{"EJERCICIO_D", 1992L}}, {G(60, R, "EJERCICIO_D")}},
        {"1993", {{"EJERCICIO_D", 1993L}}, {}},
        {"2005", {{"EJERCICIO_D", 2005L}}, {G(4, R, "EJERCICIO_D")}},
        {"unknown period: range not examined",
         {{"COD_PERIODO_D", "5T"}, {"EJERCICIO_D", 1990L}},
         {G(40, R, "PERIODO_D")}},
        {"declared state unknown, the rest still runs",
         {{"COD_PAIS_D", "XX"}, {"CLAVE_R", "Z"}},
         {G(36, R, "PAIS_D"), G(38, R, "PAIS_D"), G(37, R, "CLAVE_R")}},
        {"rectified state unknown", {{"COD_PAIS_R", "XX"}}, {G(36, R, "PAIS_R"), G(38, R, "PAIS_R")}},
        {"declared key unknown", {{"CLAVE_D", "Z"}}, {G(37, R, "CLAVE_D")}},
        {"declared VAT number wrong", {{"NIF_COM_D", "123"}}, {G(27, R, "NIF_COM_D")}},
        {"rectified VAT number wrong", {{"NIF_COM_R", "123"}}, {G(27, R, "NIF_COM_R")}},
        {"new state in the rectified period, both sides",
         {{"COD_PAIS_D", "CZ"}, {"NIF_COM_D", "25123891"}, {"COD_PAIS_R", "CZ"}, {"NIF_COM_R", "25123891"}},
         {G(74, R, "PAIS_D"), G(74, R, "PAIS_R")}},
        {"new state judged by the rectified period",
         {{"EJERCICIO_D", 2004L}, {"COD_PERIODO_D", "2T"}, {"COD_PAIS_R", "SK"}, {"NIF_COM_R", "2022749619"}},
         {}},
        {"missing rectified name", {{"NOM_R", ""}}, {G(1, R, "NOM_R")}},
        {"amount over its width", {{"BASE_IMP_R", C("100000000000")}}, {G(47, R, "BASE_IMP_R")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Coleccion errores;
        const bool ok =
            val.booValidarRectificacion(*Instancia("RECTIFICACION", Mas(kRectificacion, c.cambios)), errores);
        EXPECT_EQ(ok, c.esperado.empty());
        EXPECT_EQ(Fallos(errores), c.esperado);
    }
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(ReglasRectificacion, RectifiedPeriodMustComeBeforeTheDeclarations)
{
    // campo names the field that carries error 52. A later exercise is blamed on EJERCICIO_D, a
    // clash within the same exercise on PERIODO_D. For a 2004 3T declaration, 2004 2T and the
    // whole of 2003 come before it, but 2004 0A does not. An annual 2004 declaration accepts 2004
    // 1T and even 4T, and refuses only 0A of its own exercise.
    struct {
        int32_t ejercicioDecl;
        const char* periodoDecl;
        int32_t ejercicio;
        const char* periodo;
        const char* campo; // nullptr: accepted
    } const casos[] = {
        {2004, "3T", 2004, "2T", nullptr},       {2004, "3T", 2003, "0A", nullptr},
        {2004, "3T", 2003, "4T", nullptr},       {2004, "3T", 2004, "3T", "PERIODO_D"},
        {2004, "3T", 2004, "4T", "PERIODO_D"},   {2004, "3T", 2004, "0A", "PERIODO_D"},
        {2004, "3T", 2005, "1T", "EJERCICIO_D"}, {2004, "0A", 2004, "1T", nullptr},
        {2004, "0A", 2004, "4T", nullptr},       {2004, "0A", 2004, "0A", "PERIODO_D"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ejercicio) + c.periodo + " in " + std::to_string(c.ejercicioDecl) +
                     c.periodoDecl);
        Coleccion errores;
        // The rectification goes first and the declaration second. The declaration needs only its
        // exercise and period here, as its other rules are not run.
        const bool ok = val.booValidarRestoRectificacion(
            *Instancia("RECTIFICACION",
                       Mas(kRectificacion, {{"EJERCICIO_D", c.ejercicio}, {"COD_PERIODO_D", c.periodo}})),
            *Instancia("DECLARACION", {{"EJERCICIO", c.ejercicioDecl}, {"COD_PERIODO", c.periodoDecl}}),
            errores);
        EXPECT_EQ(ok, c.campo == nullptr);
        // The branch keeps a null campo away from G and from the comparison; an accepted row is
        // checked by its empty list instead.
        if (c.campo)
            EXPECT_EQ(Fallos(errores), (std::vector<Fallo>{G(52, "RECTIFICACION", c.campo)}));
        else
            EXPECT_EQ(errores.Count(), 0);
    }
}

} // namespace
} // namespace prueba
