// The operator group's two paths, held to each other: records with and without faults go once
// through the plan that refills one instance by position and once through the general path
// that splits the record by name into a new instance; entries, boxes, values and totals agree.
#include "Servicios.h"

#include "dll/tramas/ModComun.h"
#include "plataforma/Texto.h"
#include "print_module/FuncConversion.h"
#include "print_module/LecturaAdelantada.h"
#include "print_module/clsDeclaracion.h"
#include "print_module/clsDeclarante.h"
#include "print_module/clsGrupoOperadores.h"

namespace
{

using Campos = std::map<std::string, std::string>;

// A record "2" or "9" (as the data file carries it) with some fields changed.
struct Linea {
    char tipo;
    Campos cambios;
};

// What one record left behind, in a form two runs can be compared by.
struct Huella {
    bool correcto = false;
    std::vector<std::string> entradas; // code, type, reference and text of each new entry
    std::vector<std::string> avisos;   // title and text of each box
    std::vector<std::string> valores;  // the operator instance: key, kind and value of each
    const void* instancia = nullptr;
    bool operator==(const Huella& o) const
    {
        return correcto == o.correcto && entradas == o.entradas && avisos == o.avisos && valores == o.valores;
    }
};

std::ostream& operator<<(std::ostream& os, const Huella& h)
{
    return os << (h.correcto ? "ok" : "fails") << " " << testing::PrintToString(h.entradas) << " "
              << testing::PrintToString(h.avisos) << " " << testing::PrintToString(h.valores);
}

struct Corrida {
    std::vector<Huella> registros;
    std::vector<std::string> totales;
};

// What is done to the group's last instance between records: let go (as the barcode line of the
// record leaves it), kept, or its instance replaced under the same key.
enum class Entre { Limpiar, Conservar, Sustituir };

// A record split as the reader splits it ahead, by the group's plan: null where it would not be.
struct Adelanto {
    std::vector<modimp::LecturaAdelantada::Corte::Valor> valores;
    modimp::LecturaAdelantada::Corte corte;
};
std::unique_ptr<Adelanto> CortarComoElLector(const std::string& linea,
                                             const modimp::LecturaAdelantada::PlanCorte& plan,
                                             const tramas::clsProcesadorFicheros& formatos)
{
    using Conversion = modimp::LecturaAdelantada::Conversion;
    tramas::clsProcesadorFicheros::PlanObjeto partir(plan.objeto, plan.propiedades);
    std::vector<std::optional<std::string_view>> textos;
    const std::string* formato = nullptr;
    if (!formatos.booFTO_MAO_Objeto(linea, partir, textos, formato) ||
        textos.size() != plan.propiedades.size()) {
        return nullptr;
    }
    auto a = std::make_unique<Adelanto>();
    a->valores.resize(textos.size());
    bool convertido = true;
    for (size_t k = 0; k < textos.size(); ++k) {
        if (!textos[k]) {
            continue;
        }
        auto& v = a->valores[k];
        v.hay = true;
        v.inicio = static_cast<uint32_t>(textos[k]->data() - linea.data());
        v.largo = static_cast<uint32_t>(textos[k]->size());
        if (plan.conversiones[k] == Conversion::Importe) {
            const auto c = modimp::curTextoACurrencySinAviso(*textos[k]);
            convertido = convertido && c;
            v.importe = c.value_or(plataforma::Currency{});
        } else if (plan.conversiones[k] == Conversion::Entero) {
            const auto e = modimp::lngTextoALongSinAviso(*textos[k]);
            convertido = convertido && e;
            v.entero = e.value_or(0);
        } else {
            const std::string_view r = plataforma::TrimVista(*textos[k]);
            v.inicioRecortado = static_cast<uint32_t>(r.data() - linea.data());
            v.largoRecortado = static_cast<uint32_t>(r.size());
        }
    }
    a->corte = {&plan, a->valores.data(), formato, convertido, linea.size()};
    return a;
}

// p_booAdelante: each record after the first comes split ahead, as the reader hands it.
Corrida Correr(const std::vector<Linea>& lineas, bool general, Entre entre = Entre::Limpiar,
               bool p_booAdelante = false)
{
    prueba::Servicios s;
    prueba::Registros reg;
    auto nueva = std::make_unique<modimp::clsDeclaracion>();
    nueva->intNumeroDeclaracion = 1;
    nueva->objPresentacion = &s.presentacion;
    modimp::clsDeclaracion& d = *nueva;
    s.presentacion.colDeclaraciones().push_back(std::move(nueva));
    plataforma::Coleccion errores;
    bool correcto = true;
    EXPECT_TRUE(d.objDeclarante().booCargarRegistro(
        reg.Registro("1", prueba::Declarante1("12345678Z", "GARCÍA PÉREZ JOSÉ", "1", "10000")), errores, "1",
        correcto));
    EXPECT_TRUE(d.objDeclarante().booCargarRegistro(
        reg.Registro("8", prueba::Declarante8("12345678Z", "REF0000000009")), errores, "8", correcto));
    d.strReferencia = "REF0000000009";
    modimp::clsGrupoOperadores& g = d.objOperador();
    g.booSoloRutaGeneral = general;
    plataforma::Grabador().Limpiar();

    Corrida c;
    for (const Linea& l : lineas) {
        Campos campos =
            l.tipo == '9'
                ? prueba::Rectificacion("12345678Z", "IT", "12345678901", "ROSSI SPA", "5000", "2000")
                : prueba::Operacion("12345678Z", "DE", "123456789", "MÜLLER GMBH", "10000");
        for (const auto& [k, v] : l.cambios) {
            campos[k] = v;
        }
        std::string linea = reg.Registro(std::string(1, l.tipo), campos);
        if (l.tipo == '9') {
            linea = prueba::ComoRegistro2(linea);
        }
        if (l.cambios.count("*")) {
            linea[0] = l.cambios.at("*")[0];
        }
        const long antes = errores.Count();
        Huella h;
        std::shared_ptr<const modimp::LecturaAdelantada::PlanCorte> plan;
        std::unique_ptr<Adelanto> adelanto;
        if (p_booAdelante &&
            (plan = g.PlanDeCorte(*s.presentacion.clsProcesadorFicheros, tramas::lngCambiosFormatos()))) {
            // The reader types a rectification "9" before it splits it.
            if (linea[0] == '2' && modimp::booEsRectificacion(linea)) {
                linea[0] = '9';
            }
            adelanto = CortarComoElLector(linea, *plan, *s.presentacion.clsProcesadorFicheros);
        }
        h.correcto = g.booValidar(linea, errores, false, adelanto ? &adelanto->corte : nullptr);
        h.entradas = prueba::Entradas(errores, antes + 1);
        h.avisos = prueba::AvisosMostrados();
        if (const plataforma::Variant* v = g.colOperador.Buscar("OPERADOR")) {
            const auto* o = v->ComoPuntero<plataforma::Coleccion>();
            h.instancia = o;
            for (long i = 1; o && i <= o->Count(); ++i) {
                h.valores.push_back(o->Clave(i) + "|" +
                                    std::to_string(static_cast<int>(o->Item(i).VarType())) + "|" +
                                    o->Item(i).CStr());
            }
        }
        if (entre == Entre::Limpiar) {
            g.colOperador.Clear();
        } else if (entre == Entre::Sustituir && g.colOperador.Count() == 1) {
            g.colOperador.Item(1) = std::make_shared<plataforma::Coleccion>();
        }
        c.registros.push_back(h);
    }
    c.totales = {std::to_string(g.lngTotalOperadores),
                 std::to_string(g.intTotal_Intra),
                 g.curImp_Intra.aTexto('.'),
                 std::to_string(g.intTotal_Rect),
                 g.curImp_Rect.aTexto('.'),
                 d.objDeclarante().booOp_Rect_VariosRegistros ? "S" : "N"};
    return c;
}

struct Caso {
    const char* nombre;
    std::vector<Linea> lineas;
};

const std::vector<Caso>& Casos()
{
    static const std::vector<Caso> casos = {
        {"valid operations and rectifications",
         {{'2', {}},
          {'2',
           {{"NOMBRE_OPERADOR", "SOCIÉTÉ D'ÉTUDES"},
            {"NIF_OPERADOR_PAIS", "FR"},
            {"NIF_OPERADOR_NUM", "12345678901"}}},
          {'9', {}},
          {'2', {{"CLAVE_OP", "t"}, {"BASE_IMPONIBLE", "0000000000001"}}}}},
        {"declarant identifiers wrong or different",
         {{'2', {{"NIF_DECLARANTE", "B12345674"}}}, {'2', {{"NIF_DECLARANTE", "12345678A"}}}, {'2', {}}}},
        {"countries, numbers and keys refused",
         {{'2', {{"NIF_OPERADOR_PAIS", "ES"}}},
          {'2', {{"NIF_OPERADOR_NUM", "12AB"}}},
          {'2', {{"NIF_OPERADOR_NUM", " 123456789"}}},
          {'2', {{"CLAVE_OP", "X"}}},
          {'2', {{"CLAVE_OP", " "}}}}},
        {"model, exercise and missing values",
         {{'2', {{"MODELO", "918"}}},
          {'2', {{"EJERCICIO", "2001"}}},
          {'2', {{"NOMBRE_OPERADOR", ""}}},
          {'2', {{"NIF_OPERADOR_PAIS", ""}}}}},
        {"compulsory numbers at zero and texts of blanks, each alone and together",
         {{'2', {{"MODELO", "000"}}},
          {'2', {}},
          {'2', {{"EJERCICIO", "0000"}}},
          {'9', {{"NIF_OPERADOR_NUM", "               "}}},
          {'2', {{"CLAVE_OP", " "}, {"NOMBRE_OPERADOR", "    "}}},
          {'9', {{"MODELO", "000"}, {"EJERCICIO", "0000"}, {"NOMBRE_OPERADOR", ""}}},
          {'9', {}},
          {'2', {{"NIF_OPERADOR_PAIS", "  "}}}}},
        {"rectified periods and new member states",
         {{'9', {{"RECT_PERIODO", "5T"}}},
          {'9', {{"NIF_OPERADOR_PAIS", "PL"}, {"NIF_OPERADOR_NUM", "1234567890"}}},
          {'9',
           {{"RECT_EJERCICIO", "2003"},
            {"NIF_OPERADOR_PAIS", "CZ"},
            {"NIF_OPERADOR_NUM", "12345678"},
            {"RECT_PERIODO", "2T"}}},
          {'2', {{"NIF_OPERADOR_PAIS", "HU"}, {"NIF_OPERADOR_NUM", "12345678"}}}}},
        {"rectification sequences open, kept and closed",
         {{'9', {{"RECT_BASE_IMPONIBLE", "0"}}},
          {'9', {{"RECT_BASE_IMPONIBLE", "0"}}},
          {'9',
           {{"NOMBRE_OPERADOR", "BIANCHI SRL"},
            {"RECT_BASE_IMPONIBLE", "0"},
            {"RECT_BASE_IMPONIBLE_DECL", "0"}}},
          {'9', {{"NOMBRE_OPERADOR", "BIANCHI SRL"}}},
          {'2', {}},
          {'9', {{"RECT_BASE_IMPONIBLE", "0"}}},
          {'2', {}}}},
        {"records of no format and amounts that are no number",
         {{'2', {{"*", "X"}}},
          {'2', {}},
          {'2', {{"BASE_IMPONIBLE", "12A45"}}},
          {'2', {{"BASE_IMPONIBLE", "-12"}}}}},
    };
    return casos;
}

class DosRutas : public ::testing::TestWithParam<size_t>
{
};

TEST_P(DosRutas, ThePlanAndTheGeneralPathLeaveTheSameEntriesBoxesValuesAndTotals)
{
    const Caso& caso = Casos()[GetParam()];
    const Corrida rapida = Correr(caso.lineas, false);
    const Corrida general = Correr(caso.lineas, true);
    ASSERT_EQ(rapida.registros.size(), general.registros.size());
    for (size_t i = 0; i < rapida.registros.size(); ++i) {
        EXPECT_EQ(rapida.registros[i], general.registros[i]) << caso.nombre << ", record " << i + 1;
    }
    EXPECT_EQ(rapida.totales, general.totales) << caso.nombre;
}

// Split and converted ahead, as the reader hands them, the records leave what the general path
// leaves: the split is taken as it is, trimmed texts, amounts and numbers included.
TEST_P(DosRutas, ARecordSplitAheadLeavesWhatTheGeneralPathLeaves)
{
    const Caso& caso = Casos()[GetParam()];
    for (const Entre entre : {Entre::Limpiar, Entre::Conservar}) {
        const Corrida adelante = Correr(caso.lineas, false, entre, true);
        const Corrida general = Correr(caso.lineas, true, entre);
        ASSERT_EQ(adelante.registros.size(), general.registros.size());
        for (size_t i = 0; i < adelante.registros.size(); ++i) {
            EXPECT_EQ(adelante.registros[i], general.registros[i]) << caso.nombre << ", record " << i + 1;
        }
        EXPECT_EQ(adelante.totales, general.totales) << caso.nombre;
    }
}

// The last instance kept or replaced between records: each record still leaves its own values.
TEST_P(DosRutas, TheLastInstanceKeptOrReplacedStillHoldsEachRecordsValues)
{
    const Caso& caso = Casos()[GetParam()];
    for (const Entre entre : {Entre::Conservar, Entre::Sustituir}) {
        const Corrida rapida = Correr(caso.lineas, false, entre);
        const Corrida general = Correr(caso.lineas, true, entre);
        ASSERT_EQ(rapida.registros.size(), general.registros.size());
        for (size_t i = 0; i < rapida.registros.size(); ++i) {
            EXPECT_EQ(rapida.registros[i], general.registros[i]) << caso.nombre << ", record " << i + 1;
        }
        EXPECT_EQ(rapida.totales, general.totales) << caso.nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(Tabla, DosRutas, ::testing::Range<size_t>(0, Casos().size()),
                         [](const auto& info) { return prueba::NombreDePrueba(Casos()[info.param].nombre); });

// The cases are not all alike: faults are found, and the plan keeps one instance for the group.
TEST(DosRutas, TheCasesHoldFaultsAndThePlanRefillsOneInstance)
{
    size_t conEntradas = 0;
    for (const Caso& caso : Casos()) {
        for (const Huella& h : Correr(caso.lineas, true).registros) {
            conEntradas += !h.entradas.empty();
        }
    }
    EXPECT_GE(conEntradas, 15u);
    const Corrida rapida = Correr(Casos()[0].lineas, false);
    const Corrida general = Correr(Casos()[0].lineas, true);
    ASSERT_EQ(rapida.registros.size(), 4u);
    EXPECT_TRUE(rapida.registros[0].correcto);
    EXPECT_EQ(rapida.registros[0].instancia, rapida.registros[1].instancia);
    EXPECT_NE(general.registros[0].instancia, general.registros[1].instancia);
}

// Two declarations in turn, the second taking the first one's plan over: each record is held to
// its own declarant's identifier, exercise and period, whichever declarant came before.
std::vector<std::string> CorrerDosDeclarantes(bool general)
{
    prueba::Servicios s;
    prueba::Registros reg;
    plataforma::Coleccion errores;
    std::vector<std::string> huella;
    struct Declarante {
        const char *nif, *ejercicio, *periodo, *referencia;
    };
    const Declarante declarantes[] = {{"12345678Z", "2004", "2T", "REF0000000001"},
                                      {"B12345674", "2005", "1T", "REF0000000002"}};
    modimp::clsGrupoOperadores* anterior = nullptr;
    for (int n = 1; n <= 2; ++n) {
        const Declarante& dec = declarantes[n - 1];
        auto nueva = std::make_unique<modimp::clsDeclaracion>();
        nueva->intNumeroDeclaracion = n;
        nueva->objPresentacion = &s.presentacion;
        modimp::clsDeclaracion& d = *nueva;
        s.presentacion.colDeclaraciones().push_back(std::move(nueva));
        auto campos1 = prueba::Declarante1(dec.nif, "GARCÍA PÉREZ JOSÉ", "1", "10000");
        campos1["EJERCICIO"] = dec.ejercicio;
        campos1["PERIODO"] = dec.periodo;
        auto campos8 = prueba::Declarante8(dec.nif, dec.referencia);
        campos8["EJERCICIO_ADIC"] = dec.ejercicio;
        campos8["PERIODO_ADIC"] = dec.periodo;
        bool correcto = true;
        d.objDeclarante().booCargarRegistro(reg.Registro("1", campos1), errores, "1", correcto);
        d.objDeclarante().booCargarRegistro(reg.Registro("8", campos8), errores, "8", correcto);
        d.strReferencia = dec.referencia;
        if (anterior) {
            anterior->Soltar();
        }
        modimp::clsGrupoOperadores& g = d.objOperador();
        g.booSoloRutaGeneral = general;
        // Each declarant's own record, then the other one's, then a new member state.
        for (const Declarante& de : declarantes) {
            for (const char* pais : {"DE", "PL"}) {
                auto campos = prueba::Operacion(de.nif, pais, pais[0] == 'P' ? "1234567890" : "123456789",
                                                "MÜLLER GMBH", "10000");
                campos["EJERCICIO"] = de.ejercicio;
                std::string linea = reg.Registro("2", campos);
                const long antes = errores.Count();
                std::string h = g.booValidar(linea, errores) ? "ok" : "fails";
                for (long i = antes + 1; i <= errores.Count(); ++i) {
                    auto e = errores.Item(i).Como<plataforma::Coleccion>();
                    h += " " + e->Item("CODIGO").CStr() + "|" + e->Item("REFERENCIA").CStr() + "|" +
                         e->Item("DESCRIPCION").CStr();
                }
                huella.push_back(h);
            }
        }
        anterior = &g;
    }
    return huella;
}

TEST(DosRutas, EachDeclarationsRecordsAreHeldToItsOwnDeclarant)
{
    const auto rapida = CorrerDosDeclarantes(false);
    const auto general = CorrerDosDeclarantes(true);
    EXPECT_EQ(rapida, general);
    ASSERT_EQ(rapida.size(), 8u);
    // The first declaration takes its own records and refuses the other declarant's.
    EXPECT_EQ(rapida[0], "ok");
    EXPECT_NE(rapida[2].find("839"), std::string::npos) << rapida[2];
    // The second refuses the first one's, and a new member state in its first quarter.
    EXPECT_NE(rapida[4].find("839"), std::string::npos) << rapida[4];
    EXPECT_NE(rapida[4].find("856"), std::string::npos) << rapida[4];
    EXPECT_NE(rapida[7].find("873"), std::string::npos) << rapida[7];
    EXPECT_EQ(rapida[6], "ok");
}

// Whether an operator record is a rectification, against the rule said plainly: the taxable
// base (13 characters from the 134th) is no number.
TEST(EsRectificacion, IsTheBaseNotBeingANumber)
{
    const std::string antes(133, 'A');
    for (const std::string base :
         {"0000000012345", "        12345", "12345        ", "-000000012345", "             ",
          "0000000012,34", "00000000123A5", "1E5          ", "ÑÑÑÑÑÑÑÑÑÑÑÑÑ", "00000000000001"}) {
        for (const std::string& delante : {antes, std::string("Ü") + antes.substr(1)}) {
            const std::string registro = delante + base + std::string(100, ' ');
            EXPECT_EQ(modimp::booEsRectificacion(registro),
                      !plataforma::IsNumeric(plataforma::Mid(registro, 134, 13)))
                << base;
        }
    }
}

// The amounts and numbers of a record's field, read quietly, as the boxed reading reads them.
TEST(ConversionSinAviso, AgreesWithTheBoxedConversionAndLeavesOutOnlyOverflows)
{
    for (const std::string t :
         {"0000000012345", "  12345 ", "-12.345", "12,3456789", "", "  ", "abc", "99999999999999",
          "999999999999999999", "1.005", "-0.005", "+7", "2147483648", "-2147483648", "12A45"}) {
        const auto c = modimp::curTextoACurrencySinAviso(t);
        ASSERT_TRUE(c.has_value() || t.size() >= 18) << t;
        if (c) {
            EXPECT_EQ(*c, modimp::curTextoACurrency(t)) << t;
        }
        const auto n = modimp::lngTextoALongSinAviso(t);
        plataforma::Grabador().Limpiar();
        const int32_t boxed = modimp::lngTextoALong(t);
        EXPECT_EQ(n.has_value(), plataforma::Grabador().Avisos().empty()) << t;
        if (n) {
            EXPECT_EQ(*n, boxed) << t;
        }
    }
    EXPECT_FALSE(modimp::curTextoACurrencySinAviso("99999999999999999999").has_value());
    EXPECT_EQ(plataforma::TrimVista("  a b  "), "a b");
    EXPECT_EQ(plataforma::TrimVista("   "), "");
}

} // namespace
