// The rules that look at a presenter or declarant record as a whole: every fault, its code
// and its text, in one table.
#include "Servicios.h"

#include <set>

namespace
{

using plataforma::Currency;
using plataforma::Variant;
using Valores = std::map<std::string, Variant>;

// Baseline record that each declarant case starts from. It has to pass all the rules by itself,
// because a case lists only the faults its own changes cause; a wrong value here would add an
// unexpected code to nearly all the declarant cases.
Valores DeclaranteCorrecto()
{
    // EJERCICIO_ADIC is text here but a number in the presenter's record, which is why a declarant
    // case can put a non-numeric exercise in it. The count of 1 and the amount of 10 go together:
    // setting just one of them to zero is enough to raise 855.
    return {{"MODELO", int32_t{917}},
            {"MODELO_ADIC", int32_t{917}},
            {"EJERCICIO", int32_t{2004}},
            {"EJERCICIO_ADIC", std::string("2004")},
            {"NIF_DECLARANTE", std::string("12345678Z")},
            {"NIF_DECLARANTE_ADIC", std::string("12345678Z")},
            {"NOMBRE_DECLARANTE", std::string("GARCIA PEREZ JOSE")},
            {"PERIODO", std::string("2T")},
            {"PERIODO_ADIC", std::string("2T")},
            {"TELF_RELACION", std::string("943111111")},
            {"CARGO_EMPLEO", std::string("GERENTE")},
            {"NUM_OPER_INTRA", int32_t{1}},
            {"IMPORTE_OPER_INTRA", Currency::desdeEntero(10)}};
}

// Baseline for the presenter cases, under the same condition: no fault of its own. Both totals are
// above zero, so 800 and 801 appear only when a case lowers them.
Valores PresentadorCorrecto()
{
    return {{"MODELO", int32_t{917}},
            {"MODELO_ADIC", int32_t{917}},
            {"EJERCICIO", int32_t{2004}},
            {"EJERCICIO_ADIC", int32_t{2004}},
            {"NIF_PRESENTADOR", std::string("A58818501")},
            {"NIF_PRESENTADOR_ADIC", std::string("A58818501")},
            {"NOMBRE_PRESENTADOR", std::string("ASESORIA")},
            {"PERIODO", std::string("2T")},
            {"TELF_RELACION", std::string("943000000")},
            {"CARGO_EMPLEO", std::string("GERENTE")},
            {"TOT_DECLARANTES", int32_t{2}},
            {"TOT_RELACIONES", int32_t{3}}};
}

// One row of the table. The text in falta is printed when a check fails and also becomes the
// test's name, so two rows must still differ once their punctuation has been turned into
// underscores.
struct Caso {
    const char* falta;
    const char* objeto; // "PRESENTADOR" or "DECLARANTE"
    // Fields laid over the sound record. A key already there is replaced, and one the baseline
    // lacks, such as DECL_COMPLEMENTARIA, is added.
    Valores cambios;
    bool conPresentador; // the presenter (exercise 2003) has been read
    // Code and text pairs in the order the validator adds them. The comparison is exact, so a
    // missing, additional or reordered fault fails the row; an empty list means the record must be
    // accepted.
    std::vector<std::pair<std::string, std::string>> esperado;
};

// Several rows fix how rules combine. X with S gives 836 and also 838, so a wrong mark still
// counts as a mark. Two zero totals give both 800 and 801, yet a zero total beside model 918 gives
// 005 alone, because the totals are looked at only when nothing failed before them.
const std::vector<Caso> Casos = {
    {"sound declarant", "DECLARANTE", {}, false, {}},
    {"sound presenter", "PRESENTADOR", {}, false, {}},
    {"complementary mark neither blank nor C",
     "DECLARANTE",
     {{"DECL_COMPLEMENTARIA", std::string("X")}},
     false,
     {{"836", "Marca de declaración complementaria incorrecta."}}},
    {"a lower-case c passes", "DECLARANTE", {{"DECL_COMPLEMENTARIA", std::string("c")}}, false, {}},
    {"substitute mark neither blank nor S",
     "DECLARANTE",
     {{"DECL_SUSTITUTIVA", std::string("Y")}},
     false,
     {{"837", "Marca de declaración sustitutiva incorrecta."}}},
    {"both marks",
     "DECLARANTE",
     {{"DECL_COMPLEMENTARIA", std::string("C")}, {"DECL_SUSTITUTIVA", std::string("S")}},
     false,
     {{"838", "Una declaración no puede ser complementaria y sustitutiva a la vez."}}},
    {"X with S",
     "DECLARANTE",
     {{"DECL_COMPLEMENTARIA", std::string("X")}, {"DECL_SUSTITUTIVA", std::string("S")}},
     false,
     {{"836", "Marca de declaración complementaria incorrecta."},
      {"838", "Una declaración no puede ser complementaria y sustitutiva a la vez."}}},
    {"declarant identifiers differ",
     "DECLARANTE",
     {{"NIF_DECLARANTE_ADIC", std::string("")}},
     false,
     {{"820", "Los NIF del declarante no coinciden: 12345678Z.."}}},
    {"presenter identifiers differ",
     "PRESENTADOR",
     {{"NIF_PRESENTADOR_ADIC", std::string("B12345674")}},
     false,
     {{"851", "Los NIF del presentador no coinciden: A58818501..B12345674"}}},
    {"invalid identifier",
     "DECLARANTE",
     {{"NIF_DECLARANTE", std::string("12345678A")}, {"NIF_DECLARANTE_ADIC", std::string("12345678A")}},
     false,
     {{"802", "NIF incorrecto : 12345678A"}}},
    {"natural person with two words",
     "DECLARANTE",
     {{"NOMBRE_DECLARANTE", std::string("GARCIA, JOSE")}},
     false,
     {{"012", "El nombre de una persona física debe tener apellidos y nombre."}}},
    {"foreigner with one word",
     "DECLARANTE",
     {{"NIF_DECLARANTE", std::string("X1234567L")},
      {"NIF_DECLARANTE_ADIC", std::string("X1234567L")},
      {"NOMBRE_DECLARANTE", std::string("SMITH")}},
     false,
     {{"013", "El nombre de una persona física extranjera debe tener al menos dos palabras."}}},
    {"foreigner with two words passes",
     "DECLARANTE",
     {{"NIF_DECLARANTE", std::string("X1234567L")},
      {"NIF_DECLARANTE_ADIC", std::string("X1234567L")},
      {"NOMBRE_DECLARANTE", std::string("SMITH JOHN")}},
     false,
     {}},
    {"legal person gets no name check",
     "DECLARANTE",
     {{"NIF_DECLARANTE", std::string("B12345674")},
      {"NIF_DECLARANTE_ADIC", std::string("B12345674")},
      {"NOMBRE_DECLARANTE", std::string("ÑANDU")}},
     false,
     {}},
    {"second model not 917",
     "DECLARANTE",
     {{"MODELO_ADIC", int32_t{918}}},
     false,
     {{"005", "El modelo no es el 917."}}},
    {"exercise before 2002",
     "DECLARANTE",
     {{"EJERCICIO", int32_t{2001}}, {"EJERCICIO_ADIC", std::string("2001")}},
     false,
     {{"004", "Ejercicio incorrecto."}}},
    {"second exercise not a number",
     "DECLARANTE",
     {{"EJERCICIO_ADIC", std::string("AÑO")}},
     false,
     {{"004", "Ejercicio incorrecto."}, {"850", "Los ejercicios del registro no coinciden."}}},
    {"exercises differ",
     "DECLARANTE",
     {{"EJERCICIO_ADIC", std::string("2003")}},
     false,
     {{"850", "Los ejercicios del registro no coinciden."}}},
    {"presenter exercises differ",
     "PRESENTADOR",
     {{"EJERCICIO_ADIC", int32_t{2003}}},
     false,
     {{"850", "Los ejercicios del registro no coinciden."}}},
    {"exercise differs from the presenter's",
     "DECLARANTE",
     {},
     true,
     {{"852", "El ejercicio no coincide con el del presentador."}}},
    {"no presenter read: no comparison", "DECLARANTE", {}, false, {}},
    {"no declarants and no relations",
     "PRESENTADOR",
     {{"TOT_DECLARANTES", int32_t{0}}, {"TOT_RELACIONES", int32_t{0}}},
     false,
     {{"800", "El total de declarantes debe ser mayor que cero."},
      {"801", "El total de relaciones debe ser mayor que cero."}}},
    {"totals not examined after an earlier fault",
     "PRESENTADOR",
     {{"TOT_DECLARANTES", int32_t{0}}, {"MODELO", int32_t{918}}},
     false,
     {{"005", "El modelo no es el 917."}}},
    {"operations counted without an amount",
     "DECLARANTE",
     {{"IMPORTE_OPER_INTRA", Currency{}}, {"NUM_OPER_INTRA", int32_t{3}}},
     false,
     {{"855", "El importe y el número declarados no concuerdan."}}},
    {"an amount without operations",
     "DECLARANTE",
     {{"NUM_OPER_INTRA", int32_t{0}}},
     false,
     {{"855", "El importe y el número declarados no concuerdan."}}},
    {"rectified amount without a count",
     "DECLARANTE",
     {{"IMPORTE_RECTIFICACIONES", Currency::desdeEntero(5)}},
     false,
     {{"855", "El importe y el número declarados no concuerdan."}}},
    {"rectification count without an amount passes",
     "DECLARANTE",
     {{"NUM_OPER_INTRA_REC", int32_t{2}}},
     false,
     {}},
    {"periods disagree",
     "DECLARANTE",
     {{"PERIODO_ADIC", std::string("3T")}},
     false,
     {{"854", "Los periodos no coinciden."}}},
    {"period not one of the five",
     "PRESENTADOR",
     {{"PERIODO", std::string("1t")}},
     false,
     {{"006", "Periodo incorrecto."}}},
};

class ReglasCruzadas : public ::testing::TestWithParam<size_t>
{
};

// Builds the record from baseline plus changes, runs the validator for that kind of record, then
// checks the collected faults and the returned flag against the same row.
TEST_P(ReglasCruzadas, EachFaultGivesItsCodeAndText)
{
    const Caso& caso = Casos[GetParam()];
    prueba::Servicios s;
    // The conversion to std::string makes this a comparison of contents; two const char pointers
    // would be compared by address.
    const bool declarante = std::string(caso.objeto) == "DECLARANTE";
    Valores v = declarante ? DeclaranteCorrecto() : PresentadorCorrecto();
    for (const auto& [k, valor] : caso.cambios) {
        v[k] = valor;
    }
    plataforma::Coleccion valores = s.Valores(caso.objeto, v), errores;
    if (caso.conPresentador) {
        // Taken by reference so that the two assignments below land in the presentation that is
        // later handed to the validator, not in a copy.
        auto& presentador = modimp::Instancia(s.presentacion.objPresentador().colValores, "PRESENTADOR");
        // The declarant's exercise is 2004, so 2003 here forces 852. The period is set to the
        // declarant's own 2T so that the exercise is the only difference between the two records.
        s.objetos.AsignarValor("PRESENTADOR", "EJERCICIO", int32_t{2003}, presentador);
        s.objetos.AsignarValor("PRESENTADOR", "PERIODO", std::string("2T"), presentador);
    }
    modimp::clsValidaciones917 validador = s.Validador(1);
    // A null presentation stands for no presenter read, and the rule comparing both exercises must
    // then stay silent. Only the declarant's validation takes this argument.
    const bool resultado = declarante ? validador.booValidarDeclarante(
                                            valores, caso.conPresentador ? &s.presentacion : nullptr, errores)
                                      : validador.booValidarPresentador(valores, errores);
    EXPECT_EQ(prueba::Servicios::Entradas(errores), caso.esperado) << caso.falta;
    // The flag must agree with the list: true exactly when no fault was recorded. A rule that adds
    // an error but still returns true is caught here.
    EXPECT_EQ(resultado, caso.esperado.empty()) << caso.falta;
}

// The parameter is an index into Casos, which is defined earlier in this same source and so is
// already built when its size is read. New rows are picked up without touching this line.
INSTANTIATE_TEST_SUITE_P(Tabla, ReglasCruzadas, ::testing::Range<size_t>(0, Casos.size()),
                         [](const auto& info) {
                             std::string n = Casos[info.param].falta;
                             for (char& c : n) {
                                 // Test names may hold only letters, digits and underscores, so "X
                                 // with S" becomes "X_with_S". The cast matters because isalnum is
                                 // undefined for negative values, which a plain char can hold.
                                 if (!isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return n;
                         });

// Runs of separators count once, and those at either end add no word: ", GARCIA,  PEREZ JOSE, "
// has three. A tab is not a separator, so "A\tB" is one word.
TEST(NumeroPalabras, BlanksAndCommasSeparateWords)
{
    EXPECT_EQ(modimp::clsValidaciones917::intNumeroPalabras(", GARCIA,  PEREZ JOSE, "), 3);
    EXPECT_EQ(modimp::clsValidaciones917::intNumeroPalabras(""), 0);
    EXPECT_EQ(modimp::clsValidaciones917::intNumeroPalabras(" ,, "), 0);
    EXPECT_EQ(modimp::clsValidaciones917::intNumeroPalabras("A\tB"), 1);
}

} // namespace

// Every two bytes as an operator's country: refused unless a member state's code as written,
// and a state admitted in 2004 refused for a period before it.
TEST(PaisesDelOperador, OnlyTheStatesCodesAsWrittenPass)
{
    // Codes are matched exactly, so "de" is refused although "DE" passes. Greece goes by EL, and
    // ES is absent, so the loop expects 858 for it.
    const std::set<std::string> admitidos = {"DK", "FI", "LU", "HU", "MT", "CZ", "SI", "IE",
                                             "AT", "CY", "DE", "BE", "EL", "PT", "EE", "LT",
                                             "SK", "PL", "FR", "IT", "LV", "NL", "SE", "GB"};
    // A subset of the set above: the ten states that joined in May 2004, which lies in the second
    // quarter. That is why 1T and 2T of the same year give different answers for them.
    const std::set<std::string> nuevos = {"CY", "SI", "EE", "HU", "LV", "LT", "MT", "PL", "CZ", "SK"};
    prueba::Servicios s;
    modimp::clsValidaciones917 validador = s.Validador(1);
    // The counters are int because a char could not reach 256 and the loops would not end.
    // Together they try 65536 pairs.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            // The brace list makes a string of exactly two characters, even when one of them is
            // zero.
            const std::string codigo{static_cast<char>(a), static_cast<char>(b)};
            plataforma::Coleccion errores;
            // "X" is not a valid number for any of the states, so a known country always yields
            // 857 and an unknown one 858. Either way there is exactly one error, and its code
            // tells which check refused the pair.
            validador.booValidarNifIntracomunitario(codigo, "X", errores);
            const auto entradas = prueba::Servicios::Entradas(errores);
            ASSERT_EQ(entradas.size(), 1u) << a << " " << b;
            ASSERT_EQ(entradas[0].first, admitidos.count(codigo) ? "857" : "858") << a << " " << b;
            plataforma::Coleccion otros;
            // This check looks only at the date of entry. A pair that is no country at all, such
            // as "ZZ", therefore passes it; refusing such a pair is left to the check above.
            ASSERT_EQ(validador.booValidarCodPaisEjercPeriodo(codigo, 2004, "1T", otros),
                      !nuevos.count(codigo))
                << a << " " << b;
            ASSERT_TRUE(validador.booValidarCodPaisEjercPeriodo(codigo, 2004, "2T", otros)) << a << " " << b;
        }
    }
}
