// The data-file loop run in this process over the recording stand-in: the operator and
// rectification rules, the declaration totals, the amount limits and the record order.
#include "Servicios.h"

#include "dll/marcha/clsGestorProgreso.h"
#include "plataforma/Texto.h"
#include "print_module/clsMain.h"

#include <set>

namespace
{

using Campos = std::map<std::string, std::string>;

// What one run leaves behind: the loop's return value, the entries read back from the errors file
// and the recorder that stood in for the outputs.
struct Corrida {
    bool correcto = false;
    std::vector<prueba::Entrada> errores;
    // Shared with the clsMain of the run, so what was recorded can still be read after that object
    // is gone. The default initialiser gives each Corrida a recorder of its own, and nothing from
    // an earlier run shows up in a later one.
    std::shared_ptr<modimp::clsSalidasGrabadas> salidas = std::make_shared<modimp::clsSalidasGrabadas>();
};

// Fixture that builds data-file lines in memory, writes them as datos.txt and runs the real loop
// over them. Googletest makes a new object for each test and each parameter, so ins and reg are
// never carried from one test to another, though several runs inside one test do share them.
class Bucle : public ::testing::Test
{
  public:
    // Runs the loop once over these lines and gathers the results. It makes no assertion itself,
    // because the faulty inputs are expected to return false.
    Corrida Correr(const std::vector<std::string>& lineas)
    {
        prueba::EscribirLineas(ins.Ruta("datos.txt"), lineas);
        Corrida c;
        // Must be set before the run: the tests that look at barras depend on the recorder having
        // read the barcode lines while the loop was going.
        c.salidas->booLeerBarras = true;
        modimp::clsMain objMain(c.salidas, ins.programa);
        marcha::clsGestorProgreso progreso;
        c.correcto = objMain.booRealizarDeclaraciones(progreso, ins.Parametros());
        // Read only once the loop has returned, so that the closing entry, 098 or 099, is among
        // them.
        c.errores = prueba::LeerErrores(ins.Ruta("errores.txt"));
        return c;
    }

    // Runs the loop over a presentation of that many declarations of `operaciones` operations,
    // handing the outputs to `salidas`.
    bool CorrerGrande(std::shared_ptr<modimp::clsSalidasGrabadas> salidas, int declaraciones, int operaciones)
    {
        prueba::EscribirLineas(ins.Ruta("datos.txt"),
                               prueba::PresentacionGrande(reg, declaraciones, operaciones));
        // The caller keeps its own shared_ptr and looks at the recorder afterwards. Tests pass
        // classes derived from clsSalidasGrabadas here, and their overrides are what the loop
        // calls.
        modimp::clsMain objMain(std::move(salidas), ins.programa);
        marcha::clsGestorProgreso progreso;
        return objMain.booRealizarDeclaraciones(progreso, ins.Parametros());
    }
    // The NIF the generated presentations give the declarant of that number.
    static std::string NifGenerado(int numero)
    {
        // The check letter is picked by the remainder of the number divided by 23, hence exactly
        // 23 letters. 10000000 leaves 14, which is Z, giving 10000000Z; 12345678 also leaves 14,
        // which is why 12345678Z is valid and 12345678A is not.
        static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
        return std::to_string(numero) + letras[numero % 23];
    }

    // A single declaration (no presenter) with the given operator records.
    std::vector<std::string> Declaracion(const std::vector<std::string>& operadores,
                                         const std::string& numero, const std::string& importe,
                                         const std::string& numeroRect = "0",
                                         const std::string& importeRect = "0")
    {
        // Record 1 carries the declared totals and record 8 follows it; the operators come after
        // both. The totals are taken as given and not computed from the operators, so a test can
        // declare wrong ones on purpose, and a test after another fault has to make them match.
        std::vector<std::string> l = {
            reg.Registro("1", prueba::Declarante1("12345678Z", "GARCIA PEREZ JOSE", numero, importe,
                                                  numeroRect, importeRect)),
            reg.Registro("8", prueba::Declarante8("12345678Z", "REF0000000009"))};
        l.insert(l.end(), operadores.begin(), operadores.end());
        return l;
    }

    // An operation record that is valid as it stands, with amount 10000. A test names only the
    // fields it wants different.
    std::string Op(Campos cambios = {})
    {
        Campos c = prueba::Operacion("12345678Z", "DE", "123456789", "MULLER GMBH", "10000");
        // Assignment by key replaces a default or adds a field that has none, so a mistyped field
        // name would leave the default in force.
        for (auto& [k, v] : cambios) {
            c[k] = v;
        }
        return reg.Registro("2", c);
    }
    // A rectification valid as it stands: 5000 is the rectified amount and 2000 the one declared
    // before. The declaration's total of rectifications adds up the 5000, not the difference of
    // 3000.
    std::string Rect(Campos cambios = {})
    {
        Campos c = prueba::Rectificacion("12345678Z", "IT", "12345678901", "ROSSI SPA", "5000", "2000");
        for (auto& [k, v] : cambios) {
            c[k] = v;
        }
        // The fields are laid out as a record 9, which has the rectification's own fields, and the
        // line is then turned into the record 2 that the data file carries.
        return prueba::ComoRegistro2(reg.Registro("9", c));
    }

    // Codes of the grave entries alone, in file order and with repeats kept, so a comparison with
    // a list also fails on an extra, missing or reordered code.
    static std::vector<std::string> Graves(const Corrida& c)
    {
        std::vector<std::string> v;
        for (const auto& e : c.errores) {
            if (e.tipo == "GRV") {
                v.push_back(e.codigo);
            }
        }
        return v;
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
};

TEST_F(Bucle, ASingleDeclarationNeedsNoPresenter)
{
    // One operation of 10000 and one rectification of 5000, with totals that agree with both, so
    // no total can raise an error.
    const Corrida c = Correr(Declaracion({Op(), Rect()}, "1", "10000", "1", "5000"));
    EXPECT_TRUE(c.correcto);
    EXPECT_TRUE(Graves(c).empty()) << testing::PrintToString(prueba::Codigos(c.errores));
    ASSERT_EQ(c.salidas->colDeclaraciones.size(), 1u);
    // Two operator records plus a single one for the declarant, although the file holds four
    // lines: records 1 and 8 do not count separately.
    EXPECT_EQ(c.salidas->colDeclaraciones[0].registros.size(), 3u);
}

// The barcode line of a record is laid out by the first record of its type in the declaration
// and rewritten for the next ones: each record must get the line it gets when it is alone.
TEST_F(Bucle, EachRecordGetsTheBarcodeLineItGetsAlone)
{
    // An operator line with what it adds to the totals. The amount is repeated here because the
    // record is already formatted text, and it must equal the one inside it.
    struct Linea {
        std::string registro;
        bool rectificacion;
        long importe;
    };
    // Neighbours differ in type, name length, accents and number of digits, from 13 down to 1, so
    // that a long value is followed by a short one in the same field. Anything left over from the
    // previous record would show.
    const std::vector<Linea> lineas = {
        {Op(), false, 10000},
        {Rect(), true, 5000},
        {Op({{"NIF_OPERADOR_PAIS", "FR"},
             {"NIF_OPERADOR_NUM", "12345678901"},
             {"NOMBRE_OPERADOR", "SOCIÉTÉ D'ÉTUDES"},
             {"CLAVE_OP", "A"},
             {"BASE_IMPONIBLE", "1234567890123"}}),
         false, 1234567890123},
        {Rect({{"NOMBRE_OPERADOR", "BIANCHI & FIGLI"},
               {"RECT_BASE_IMPONIBLE", "7"},
               {"RECT_BASE_IMPONIBLE_DECL", "0"}}),
         true, 7},
        {Op({{"NOMBRE_OPERADOR", "ÑANDÚ Y CÍA"}, {"BASE_IMPONIBLE", "1"}}), false, 1},
    };
    // Declares totals computed from the lines given, so the same records are valid together and
    // one by one. The five together give 3 operations adding up to 1234567900124 and 2
    // rectifications adding up to 5007.
    auto declaracion = [&](const std::vector<Linea>& v) {
        long n = 0, importe = 0, nr = 0, importeR = 0;
        std::vector<std::string> registros;
        for (const Linea& l : v) {
            (l.rectificacion ? nr : n) += 1;
            (l.rectificacion ? importeR : importe) += l.importe;
            registros.push_back(l.registro);
        }
        return Declaracion(registros, std::to_string(n), std::to_string(importe), std::to_string(nr),
                           std::to_string(importeR));
    };
    const Corrida todas = Correr(declaracion(lineas));
    ASSERT_TRUE(todas.correcto) << testing::PrintToString(prueba::Codigos(todas.errores));
    const std::vector<std::string> barras = todas.salidas->colDeclaraciones.at(0).barras;
    // The declarant's line comes first, so the line of record i is at 1 + i.
    ASSERT_EQ(barras.size(), 1 + lineas.size());
    for (size_t i = 0; i < lineas.size(); ++i) {
        // The same record in a declaration of its own, where its line is laid out afresh and
        // nothing is rewritten. That makes it the reference for the line at the same record in the
        // joint run.
        const Corrida sola = Correr(declaracion({lineas[i]}));
        ASSERT_TRUE(sola.correcto) << i << testing::PrintToString(prueba::Codigos(sola.errores));
        const auto& propia = sola.salidas->colDeclaraciones.at(0).barras;
        ASSERT_EQ(propia.size(), 2u) << i;
        EXPECT_EQ(barras[1 + i], propia[1]) << i;
        // Being equal to the lone line would prove little if the lines did not depend on the
        // record, so each must also differ from all those before it.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(barras[1 + i], barras[1 + j]) << i << " " << j;
        }
    }
}

// One row of the rules table. The text in falta serves both as failure message and as source of
// the test's name, so it must be different in each row. The lines are built by a function because
// they need the fixture's layouts, which exist only once the test is running. An empty graves
// means that the run must succeed.
struct CasoOperador {
    const char* falta;
    std::function<std::vector<std::string>(Bucle&)> lineas;
    std::vector<std::string> graves;
};

// The parameter is a position in Casos(), not the case itself, so rows can be added without
// touching the instantiation, which takes its range from the table's size.
class ReglasOperador : public Bucle, public ::testing::WithParamInterface<size_t>
{
  public:
    static const std::vector<CasoOperador>& Casos();
    friend struct CasoOperador;
    using Bucle::Declaracion;
    using Bucle::Op;
    using Bucle::Rect;
};

const std::vector<CasoOperador>& ReglasOperador::Casos()
{
    // A static inside the function, built on first use, because the instantiation and the test
    // namer ask for it outside any test body. Each row breaks one rule and keeps the rest in
    // order, totals included, since the comparison of codes is exact and a side error would fail
    // the row.
    static const std::vector<CasoOperador> casos = {
        {"declarant identifier differs from the declaration's",
         [](Bucle& b) {
             // The cast holds because the test passes its own object, which is a ReglasOperador.
             // The identifier used is acceptable in itself: only 839 is expected, without 810.
             return static_cast<ReglasOperador&>(b).Declaracion(
                 {static_cast<ReglasOperador&>(b).Op({{"NIF_DECLARANTE", "B12345674"}})}, "1", "10000");
         },
         {"839"}},
        {"invalid declarant identifier in the operator record",
         [](Bucle& b) {
             // One wrong letter breaks two rules: the identifier is not valid, 810, and it is not
             // the declaration's 12345678Z either, 839. Both are reported, in that order.
             return static_cast<ReglasOperador&>(b).Declaracion(
                 {static_cast<ReglasOperador&>(b).Op({{"NIF_DECLARANTE", "12345678A"}})}, "1", "10000");
         },
         {"810", "839"}},
        {"country not accepted",
         [](Bucle& b) {
             return static_cast<ReglasOperador&>(b).Declaracion(
                 {static_cast<ReglasOperador&>(b).Op({{"NIF_OPERADOR_PAIS", "ES"}})}, "1", "10000");
         },
         {"858"}},
        {"number refused for its country",
         [](Bucle& b) {
             return static_cast<ReglasOperador&>(b).Declaracion(
                 {static_cast<ReglasOperador&>(b).Op({{"NIF_OPERADOR_NUM", "12AB"}})}, "1", "10000");
         },
         {"857"}},
        {"operation key not A, E or T",
         [](Bucle& b) {
             return static_cast<ReglasOperador&>(b).Declaracion(
                 {static_cast<ReglasOperador&>(b).Op({{"CLAVE_OP", "X"}})}, "1", "10000");
         },
         {"859"}},
        {"new member state in the first quarter of 2004",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             // Only the country and its number are changed; the rectified year and period are the
             // defaults of prueba::Rectificacion, and the rule depends on them. The ten digits
             // suit PL, otherwise 857 would be in the list too.
             return r.Declaracion({r.Rect({{"NIF_OPERADOR_PAIS", "PL"}, {"NIF_OPERADOR_NUM", "1234567890"}})},
                                  "0", "0", "1", "5000");
         },
         {"873"}},
        {"rectified period not one of the five",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             return r.Declaracion({r.Rect({{"RECT_PERIODO", "5T"}})}, "0", "0", "1", "5000");
         },
         {"860"}},
        {"operation inside an open rectification sequence",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             // A rectified amount of 0 opens a sequence, which is still open when the operation
             // arrives. The totals count both records, with 0 as the amount of rectifications.
             return r.Declaracion({r.Rect({{"RECT_BASE_IMPONIBLE", "0"}}), r.Op()}, "1", "10000", "1", "0");
         },
         {"861"}},
        {"another operator without amounts in an open sequence",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             // The second record is for a different operator and has both amounts at 0, so it does
             // not close the sequence the first one opened. Compare the next row, where the other
             // operator brings an amount.
             return r.Declaracion(
                 {r.Rect({{"RECT_BASE_IMPONIBLE", "0"}}), r.Rect({{"NOMBRE_OPERADOR", "BIANCHI SRL"},
                                                                  {"RECT_BASE_IMPONIBLE", "0"},
                                                                  {"RECT_BASE_IMPONIBLE_DECL", "0"}})},
                 "0", "0", "2", "0");
         },
         {"872"}},
        {"a sequence closed by another operator's amount lets operations pass",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             // The second rectification keeps its default 5000, which closes the sequence, and the
             // operation after it is accepted. The declared 2 and 5000 are the two rectifications,
             // 0 + 5000.
             return r.Declaracion({r.Rect({{"RECT_BASE_IMPONIBLE", "0"}}),
                                   r.Rect({{"NOMBRE_OPERADOR", "BIANCHI SRL"}}), r.Op()},
                                  "1", "10000", "2", "5000");
         },
         {}},
        {"count of operations differs",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             // In this row and the next three a single total is wrong and the other three agree
             // with the records, so each of the four codes is tied to its own total. The amounts
             // are off by one unit, 10001 for 10000 and 5001 for 5000, which shows there is no
             // tolerance.
             return r.Declaracion({r.Op()}, "2", "10000");
         },
         {"841"}},
        {"amount of operations differs",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             return r.Declaracion({r.Op()}, "1", "10001");
         },
         {"842"}},
        {"count of rectifications differs",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             return r.Declaracion({r.Rect()}, "0", "0", "2", "5000");
         },
         {"843"}},
        {"amount of rectifications differs",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             return r.Declaracion({r.Rect()}, "0", "0", "1", "5001");
         },
         {"844"}},
        {"two declarations without a presenter",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             // Each half is a valid declaration with its own records 1 and 8; the only fault is
             // that there are two of them and no presenter before them.
             auto l = r.Declaracion({r.Op()}, "1", "10000");
             auto m = r.Declaracion({r.Op()}, "1", "10000");
             l.insert(l.end(), m.begin(), m.end());
             return l;
         },
         {"817"}},
        {"record 8 before any record 1",
         [](Bucle& b) {
             auto& r = static_cast<ReglasOperador&>(b);
             auto l = r.Declaracion({r.Op()}, "1", "10000");
             // Declaracion puts record 1 at position 0 and record 8 at position 1, so the swap
             // leaves record 8 as the first line of the file.
             std::swap(l[0], l[1]);
             return l;
         },
         {"890"}}, // named as a record out of place, not only "could not process"
    };
    return casos;
}

TEST_P(ReglasOperador, EachFaultStopsTheRunWithItsCode)
{
    const CasoOperador& caso = Casos()[GetParam()];
    const Corrida c = Correr(caso.lineas(*this));
    // The whole list is compared, so a row also fails when its fault brings along a grave error
    // that the table does not name.
    EXPECT_EQ(Graves(c), caso.graves)
        << caso.falta << ": " << testing::PrintToString(prueba::Codigos(c.errores));
    const bool espera = caso.graves.empty();
    EXPECT_EQ(c.correcto, espera) << caso.falta;
    // Stops here on an empty list, since back() below needs at least one entry.
    ASSERT_FALSE(c.errores.empty());
    // The last entry tells how the run ended: 098 when it succeeded, 099 when it was stopped.
    EXPECT_EQ(c.errores.back().codigo, espera ? "098" : "099") << caso.falta;
}

// The names come from the rows' texts, which googletest requires to give a different name for each
// parameter.
INSTANTIATE_TEST_SUITE_P(Tabla, ReglasOperador, ::testing::Range<size_t>(0, ReglasOperador::Casos().size()),
                         [](const auto& info) {
                             return prueba::NombreDePrueba(ReglasOperador::Casos()[info.param].falta);
                         });

TEST_F(Bucle, AnInvalidIdentifierMarksTheLaterErrorsOfItsRecordWithRegistro2)
{
    // This identifier yields 810 first and then 839. Both references are checked, so the second
    // error has to keep the mark set by the first.
    const Corrida c = Correr(Declaracion({Op({{"NIF_DECLARANTE", "12345678A"}})}, "1", "10000"));
    std::vector<std::string> referencias;
    for (const auto& e : c.errores) {
        if (e.codigo == "810" || e.codigo == "839") {
            referencias.push_back(e.referencia);
        }
    }
    EXPECT_EQ(referencias, (std::vector<std::string>{"Registro 2", "Registro 2"}));
}

TEST_F(Bucle, AnInvalidDeclarantIdentifierAfterValidOperatorsIsStillReported)
{
    const std::string malo = Op({{"NIF_DECLARANTE", "12345678A"}});
    // The faulty record comes third, after two whose identifier was accepted, so an earlier good
    // result must not stand in for its own check. The totals, 3 and 30000, count it as well and
    // add no error of their own.
    const Corrida c = Correr(Declaracion({Op(), Op(), malo}, "3", "30000"));
    std::vector<std::string> codigos;
    for (const auto& e : c.errores) {
        if (e.codigo == "810" || e.codigo == "839") {
            codigos.push_back(e.codigo);
        }
    }
    EXPECT_EQ(codigos, (std::vector<std::string>{"810", "839"}));
    EXPECT_FALSE(c.correcto);
}

TEST_F(Bucle, TheOriginIsOneForARunOfThisProgramAndTheParameterOtherwise)
{
    // Written once: both runs below read the same file and differ only in the KTB parameter.
    prueba::EscribirLineas(ins.Ruta("datos.txt"), Declaracion({Op()}, "1", "10000"));
    // The first pair spells out its type because the element type of the braced list is deduced
    // from it; the second is converted to the same type.
    for (const auto& [ktb, origen] : {std::pair<std::string, std::string>{"S", "1"}, {"N", "2"}}) {
        auto salidas = std::make_shared<modimp::clsSalidasGrabadas>();
        modimp::clsMain objMain(salidas, ins.programa);
        marcha::clsGestorProgreso progreso;
        ASSERT_TRUE(objMain.booRealizarDeclaraciones(progreso, ins.Parametros({{"KTB", ktb}})));
        EXPECT_EQ(salidas->strOrigen, origen) << ktb;
    }
}

TEST_F(Bucle, ACancelledDestinationIsAGraveEntry)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), Declaracion({Op()}, "1", "10000"));
    auto salidas = std::make_shared<modimp::clsSalidasGrabadas>();
    // Has to be set before the run, as the loop meets the cancellation while it is under way.
    salidas->booCancelarUnidad = true;
    modimp::clsMain objMain(salidas, ins.programa);
    marcha::clsGestorProgreso progreso;
    EXPECT_FALSE(objMain.booRealizarDeclaraciones(progreso, ins.Parametros()));
    const auto codigos = prueba::Codigos(prueba::LeerErrores(ins.Ruta("errores.txt")));
    // Only the presence of 111 and 230 is checked, not their order or neighbours; the closing
    // entry must still be the last one.
    EXPECT_NE(std::find(codigos.begin(), codigos.end(), "111"), codigos.end());
    EXPECT_NE(std::find(codigos.begin(), codigos.end(), "230"), codigos.end());
    EXPECT_EQ(codigos.back(), "099");
}

// The declarants' values of a run keep one index of their property names between them once
// each declaration is complete (thousands of declarations would otherwise hold a copy of every
// name each), and each declarant still reads back its own values by name, its amounts in units.
TEST_F(Bucle, TheDeclarantsOfARunShareOneIndexOfNamesAndKeepTheirOwnValues)
{
    // A recorder that looks at the presentation from inside the run, when all the declarations
    // have been read, and then goes on with the base class so that the run ends as usual.
    struct Mirador : modimp::clsSalidasGrabadas {
        bool booComprobar(modimp::clsPresentacion& p, plataforma::Coleccion& errores) override
        {
            for (auto& d : p.colDeclaraciones()) {
                moldes::ValoresObjeto& v = modimp::Instancia(d->objDeclarante().colValores, "DECLARANTE");
                // Addresses are collected in a set and only compared, so one element at the end
                // means that all the declarants gave the same index.
                identidades.insert(v.IdentidadClaves());
                std::string nif;
                plataforma::Currency importe;
                p.clsGestorObjetos->RecuperarValor("DECLARANTE", "NIF_DECLARANTE", nif, v);
                p.clsGestorObjetos->RecuperarValor("DECLARANTE", "IMPORTE_OPER_INTRA", importe, v);
                leidos.emplace_back(nif, importe);
            }
            return clsSalidasGrabadas::booComprobar(p, errores);
        }
        std::set<const void*> identidades;
        std::vector<std::pair<std::string, plataforma::Currency>> leidos;
    };
    constexpr int kDeclaraciones = 40;
    auto salidas = std::make_shared<Mirador>();
    ASSERT_TRUE(CorrerGrande(salidas, kDeclaraciones, 3));
    EXPECT_EQ(salidas->identidades.size(), 1u);
    // One reading for each declaration. Besides guarding the indexing below, the count shows that
    // the check was called, and called once.
    ASSERT_EQ(salidas->leidos.size(), static_cast<size_t>(kDeclaraciones));
    for (int d = 0; d < kDeclaraciones; ++d) {
        // The generated declarants are numbered from 10000000 in file order. The value is trimmed
        // because only the text matters here, not any padding of its field.
        EXPECT_EQ(plataforma::Trim(salidas->leidos[d].first), NifGenerado(10000000 + d));
        // 3 operations of 123.45, declared in hundredths.
        EXPECT_EQ(salidas->leidos[d].second, plataforma::Currency::desdeDouble(370.35));
    }
}

// Once its declaration is read, a declarant's values are kept packed; the outputs open them
// where they read them, a few at a time, and each reads its own.
TEST_F(Bucle, ARunOfManyDeclarationsKeepsOnlyAFewDeclarantsOpen)
{
    struct Mirador : modimp::clsSalidasGrabadas {
        // Counts the declarants that are not packed at this moment. It asks each for its state
        // without going through Instancia, which would open it and spoil the count.
        static size_t Abiertos(modimp::clsPresentacion& p)
        {
            size_t n = 0;
            for (auto& d : p.colDeclaraciones()) {
                n += !d->objDeclarante().booEmpaquetado();
            }
            return n;
        }
        bool booValidar(modimp::clsPresentacion& p, plataforma::Coleccion& errores) override
        {
            alValidar = Abiertos(p);
            return clsSalidasGrabadas::booValidar(p, errores);
        }
        bool booComprobar(modimp::clsPresentacion& p, plataforma::Coleccion& errores) override
        {
            // Twice over, the second time after every one has been packed again.
            for (int vuelta = 0; vuelta < 2; ++vuelta) {
                // The 30 declarants are visited in order and then again from the first, so the
                // second round reads values that have been packed and opened more than once.
                for (auto& d : p.colDeclaraciones()) {
                    std::string nif;
                    p.clsGestorObjetos->RecuperarValor(
                        "DECLARANTE", "NIF_DECLARANTE", nif,
                        modimp::Instancia(d->objDeclarante().colValores, "DECLARANTE"));
                    leidos.push_back(plataforma::Trim(nif));
                    // Measured after each opening, when the number is at its highest; a single
                    // count at the end would miss a peak in between.
                    maximo = std::max(maximo, Abiertos(p));
                }
            }
            return clsSalidasGrabadas::booComprobar(p, errores);
        }
        // Starts at a value the test rejects, so that booValidar not being called cannot pass for
        // "none open". In the same way maximo starts at 0 and must reach at least 1.
        size_t alValidar = 99, maximo = 0;
        std::vector<std::string> leidos;
    };
    constexpr int kDeclaraciones = 30;
    auto salidas = std::make_shared<Mirador>();
    ASSERT_TRUE(CorrerGrande(salidas, kDeclaraciones, 2));
    EXPECT_EQ(salidas->alValidar, 0u);
    EXPECT_GE(salidas->maximo, 1u);
    EXPECT_LE(salidas->maximo, modimp::clsDeclarantesAbiertos::kAbiertos);
    ASSERT_EQ(salidas->leidos.size(), 2u * kDeclaraciones);
    // The position wraps at 30: reading 0 and reading 30 must both be 10000000Z.
    for (size_t i = 0; i < salidas->leidos.size(); ++i) {
        EXPECT_EQ(salidas->leidos[i], NifGenerado(10000000 + static_cast<int>(i % kDeclaraciones))) << i;
    }
}

// A look that changes nothing reads a packed declarant's own values and leaves it packed: the
// NIF check over every declarant at the end opens none of them and packs none again.
TEST_F(Bucle, ALookAtAPackedDeclarantLeavesEveryDeclarantPacked)
{
    struct Mirador : modimp::clsSalidasGrabadas {
        bool booValidar(modimp::clsPresentacion& p, plataforma::Coleccion& errores) override
        {
            auto& declaraciones = p.colDeclaraciones();
            // One opened by a reader that may change it: the look goes through its open values.
            modimp::Instancia(declaraciones[2]->objDeclarante().colValores, "DECLARANTE");
            for (auto& d : declaraciones) {
                // The state is noted before the look and compared after it, so the check covers
                // the open declarant, which must stay open, as well as the packed ones.
                const bool empaquetado = d->objDeclarante().booEmpaquetado();
                // Leer lends the values as a const collection for the length of the call. Unlike
                // Instancia it does not leave the declarant open, so the NIF is copied out inside
                // the callback.
                d->objDeclarante().Leer([&](const plataforma::Coleccion& valores) {
                    std::string nif;
                    p.clsGestorObjetos->RecuperarValor(
                        "DECLARANTE", "NIF_DECLARANTE", nif,
                        *valores.Item("DECLARANTE").Como<plataforma::Coleccion>());
                    leidos.push_back(plataforma::Trim(nif));
                });
                cambiados += empaquetado != d->objDeclarante().booEmpaquetado();
            }
            // Counted again after all the looks: only the one opened by hand may remain, hence the
            // expected 1.
            for (auto& d : declaraciones) {
                abiertos += !d->objDeclarante().booEmpaquetado();
            }
            return clsSalidasGrabadas::booValidar(p, errores);
        }
        size_t cambiados = 0, abiertos = 0;
        std::vector<std::string> leidos;
    };
    constexpr int kDeclaraciones = 20;
    auto salidas = std::make_shared<Mirador>();
    ASSERT_TRUE(CorrerGrande(salidas, kDeclaraciones, 2));
    EXPECT_EQ(salidas->cambiados, 0u);
    EXPECT_EQ(salidas->abiertos, 1u);
    ASSERT_EQ(salidas->leidos.size(), size_t{kDeclaraciones});
    for (int d = 0; d < kDeclaraciones; ++d) {
        EXPECT_EQ(salidas->leidos[static_cast<size_t>(d)], NifGenerado(10000000 + d)) << d;
    }
}

// The barcode header each declarant record carries on the diskette is laid out from the values
// given for that declaration: kept while they stay, laid out again as soon as one changes.
TEST_F(Bucle, EachDeclarantRecordCarriesTheHeaderOfItsOwnValues)
{
    // A recorder that gives each declaration its own presentation date, so the test can tell which
    // values a header was laid out from.
    struct Fechador : modimp::clsSalidasGrabadas {
        bool booAsignarValoresPorDefecto(modimp::clsPresentacion& p) override
        {
            // The base class goes first, so that the values given below are the ones that stand.
            // Its result is returned unchanged.
            const bool ok = clsSalidasGrabadas::booAsignarValoresPorDefecto(p);
            // Asked by the record "1" of the declaration read last.
            const int32_t fecha = fechas.at(std::max<size_t>(p.colDeclaraciones().size(), 1) - 1);
            moldes::ValoresObjeto& pdf917 = modimp::Instancia(p.colPDF(), "PDF917");
            // The header's first fields given, as the outputs give them, so that none is blank.
            p.clsGestorObjetos->AsignarValor("PDF917", "ORIGEN_GRABACION_PDF", std::string("1"), pdf917);
            p.clsGestorObjetos->AsignarValor("PDF917", "IDIOMA", std::string("C"), pdf917);
            p.clsGestorObjetos->AsignarValor("PDF917", "FECHA_PRESENTACION", fecha, pdf917);
            return ok;
        }
        std::vector<int32_t> fechas;
    };
    // Covers the date staying the same, changing, and going back at the fifth to the one of the
    // first two. A header kept too long shows at the third, fifth or sixth.
    const std::vector<int32_t> fechas = {20040715, 20040715, 20040716, 20040716, 20040715, 20040801};
    prueba::EscribirLineas(ins.Ruta("datos.txt"),
                           prueba::PresentacionGrande(reg, static_cast<int>(fechas.size()), 1));
    auto salidas = std::make_shared<Fechador>();
    // Filled before the run because the override looks up a date on its first call.
    salidas->fechas = fechas;
    modimp::clsMain objMain(salidas, ins.programa);
    marcha::clsGestorProgreso progreso;
    ASSERT_TRUE(objMain.booRealizarDeclaraciones(progreso, ins.Parametros()));
    ASSERT_EQ(salidas->colDeclaraciones.size(), fechas.size());
    for (size_t i = 0; i < fechas.size(); ++i) {
        const auto& registros = salidas->colDeclaraciones[i].registros;
        ASSERT_FALSE(registros.empty()) << i;
        // The record's field holds the header without its leading "A"; the letter is put back so
        // that the date can be extracted from it under that same "A".
        const std::string cabecera =
            "A" + reg.motor.strFTO_ExtraerCampo(registros.front(), "CAMPOS_ADICIONALES", "", 0, "");
        EXPECT_EQ(reg.motor.strFTO_ExtraerCampo(cabecera, "FECHA_PRESENTACION", "", 0, "A"),
                  std::to_string(fechas[i]))
            << "declaration " << i + 1;
    }
}

TEST(TopesImportes, AnAmountBeyondItsDigitsIs862AndItsAbsoluteValueCounts)
{
    prueba::Servicios s;
    struct Caso {
        const char* texto;
        bool pasa;
    };
    // The limit is 13 digits for a base. 9999999999999 fits and one more, 10000000000000, does
    // not; the sign takes up no digit, so the negative amounts behave like their positive ones.
    for (const Caso& caso : {Caso{"9999999999999", true}, Caso{"10000000000000", false},
                             Caso{"-10000000000000", false}, Caso{"-9999999999999", true}}) {
        plataforma::Coleccion mao, errores;
        // Same shape as the values of a record read by the loop: a collection under the record's
        // name, holding the texts by field name.
        auto textos = plataforma::NuevaColeccion();
        textos->Add(std::string(caso.texto), "BASE_IMPONIBLE");
        mao.Add(textos, "OPERADOR");
        EXPECT_EQ(modimp::booValidarTopesImportes(s.presentacion, "OPERADOR", mao, "2", errores, 3, "REF"),
                  caso.pasa)
            << caso.texto;
        if (!caso.pasa) {
            // Exactly one entry for the one amount too large, which must be there before Item(1)
            // is read, as these collections count from 1.
            ASSERT_EQ(errores.Count(), 1);
            auto e = errores.Item(1).Como<plataforma::Coleccion>();
            EXPECT_EQ(e->Item("CODIGO").CStr(), "862");
            EXPECT_EQ(e->Item("DESCRIPCION").CStr(), "Importe demasiado grande: Base imponible");
            // The 3 passed as an argument above, carried into the entry so that the record can be
            // found.
            EXPECT_EQ(e->Item("CORRELATIVO").CInt(), 3);
        }
        // An amount of another record's tag is not examined.
        plataforma::Coleccion otros;
        EXPECT_TRUE(modimp::booValidarTopesImportes(s.presentacion, "OPERADOR", mao, "1", otros, 3, "REF"));
    }
}

} // namespace
