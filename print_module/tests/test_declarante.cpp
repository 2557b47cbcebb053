// The declarant's records "1" and "8" loaded two ways, held to each other: by the plan that
// takes the fields by place straight into the instance, and by the general split by name.
// Entries, boxes, outcome and the instance's values agree, faults and limits included.
#include "Servicios.h"

#include "plataforma/Mensajes.h"
#include "print_module/clsDeclaracion.h"
#include "print_module/clsDeclarante.h"

namespace
{

using Campos = std::map<std::string, std::string>;

struct Huella {
    std::vector<std::string> cargas;   // per record: whether it loaded and the declarant is correct
    std::vector<std::string> entradas; // code, type, reference and text of each entry
    std::vector<std::string> avisos;   // title and text of each box
    std::vector<std::string> valores;  // the instance: key, kind and value of each
    bool operator==(const Huella& o) const = default;
};

std::ostream& operator<<(std::ostream& os, const Huella& h)
{
    return os << testing::PrintToString(h.cargas) << " " << testing::PrintToString(h.entradas) << " "
              << testing::PrintToString(h.avisos) << " " << testing::PrintToString(h.valores);
}

struct Caso {
    const char* nombre;
    Campos uno, ocho; // changes to the sound records "1" and "8"
    char tipoUno = '1';
    // Characters of the record "1" written over as made, for what the record maker refuses.
    std::pair<std::string, std::string> sustituir = {};
};

Huella Cargar(const Caso& caso, bool general)
{
    prueba::Servicios s;
    prueba::Registros reg;
    auto nueva = std::make_unique<modimp::clsDeclaracion>();
    nueva->intNumeroDeclaracion = 1;
    nueva->objPresentacion = &s.presentacion;
    modimp::clsDeclaracion& d = *nueva;
    s.presentacion.colDeclaraciones().push_back(std::move(nueva));
    d.objDeclarante().booSoloRutaGeneral = general;
    Campos uno = prueba::Declarante1("12345678Z", "GARCÍA PÉREZ JOSÉ", "1", "10000");
    Campos ocho = prueba::Declarante8("12345678Z", "REF0000000009");
    for (const auto& [k, v] : caso.uno) {
        uno[k] = v;
    }
    for (const auto& [k, v] : caso.ocho) {
        ocho[k] = v;
    }
    std::string lineaUno = reg.Registro("1", uno);
    lineaUno[0] = caso.tipoUno;
    if (!caso.sustituir.first.empty()) {
        const size_t lugar = lineaUno.find(caso.sustituir.first);
        EXPECT_NE(lugar, std::string::npos) << caso.nombre;
        if (lugar != std::string::npos) {
            lineaUno.replace(lugar, caso.sustituir.first.size(), caso.sustituir.second);
        }
    }
    const std::string lineaOcho = reg.Registro("8", ocho);
    // What making the records said is not the loading's.
    plataforma::Grabador().Limpiar();
    plataforma::Coleccion errores;
    Huella h;
    for (const auto& [tipo, linea] : {std::pair<std::string, std::string>{"1", lineaUno}, {"8", lineaOcho}}) {
        bool correcto = true;
        const bool cargado = d.objDeclarante().booCargarRegistro(linea, errores, tipo, correcto);
        h.cargas.push_back(tipo + (cargado ? " loaded" : " refused") + (correcto ? "" : ", declarant wrong"));
    }
    h.entradas = prueba::Entradas(errores);
    h.avisos = prueba::AvisosMostrados();
    plataforma::Coleccion& valores = d.objDeclarante().colValores;
    if (const plataforma::Variant* v = valores.Buscar("DECLARANTE")) {
        const auto* o = v->ComoPuntero<plataforma::Coleccion>();
        for (long i = 1; o && i <= o->Count(); ++i) {
            h.valores.push_back(o->Clave(i) + "|" + std::to_string(static_cast<int>(o->Item(i).VarType())) +
                                "|" + o->Item(i).CStr());
        }
    }
    return h;
}

const std::vector<Caso>& Casos()
{
    static const std::vector<Caso> casos = {
        {"sound records", {}, {}},
        {"texts with blanks and letters outside ASCII",
         {{"NOMBRE_DECLARANTE", "  ÑÚÑEZ  ÇAPA  "}, {"CARGO_EMPLEO", ""}, {"TELF_RELACION", ""}},
         {{"MUNICIPIO", " ARRASATE/MONDRAGÓN"}, {"LETRA", "Ü"}, {"NOMBRE_REPRESENTANTE_ADIC", "  "}}},
        {"amounts at their digits",
         {{"IMPORTE_OPER_INTRA", "999999999999999"}, {"IMPORTE_RECTIFICACIONES", "-999999999999999"}},
         {}},
        {"an amount too large to read",
         {{"IMPORTE_RECTIFICACIONES", "+123456789012345"}},
         {},
         '1',
         {"+123456789012345", "9999999999999999"}},
        {"amounts and numbers that are no number",
         {{"IMPORTE_OPER_INTRA", "12A45"}, {"NUM_OPER_INTRA", "-12"}, {"NUM_OPER_INTRA_REC", "ABC"}},
         {{"MODELO_ADIC", "9X7"}}},
        {"numbers too large for their kind", {{"NUM_OPER_INTRA", "9999999999999"}}, {{"MODELO_ADIC", "999"}}},
        {"a blank amount and a negative one",
         {{"IMPORTE_OPER_INTRA", " "}, {"IMPORTE_RECTIFICACIONES", "-5"}},
         {}},
        {"model, exercise and identifiers the declarant check refuses",
         {{"MODELO", "918"}, {"EJERCICIO", "2001"}, {"NIF_DECLARANTE", "12345678A"}},
         {{"NIF_DECLARANTE_ADIC", "B12345674"}, {"PERIODO_ADIC", "5T"}}},
        {"a first record of no format", {}, {}, 'X'},
    };
    return casos;
}

class DosCargas : public ::testing::TestWithParam<size_t>
{
};

TEST_P(DosCargas, ThePlanAndTheGeneralSplitLeaveTheSameEntriesBoxesAndValues)
{
    const Caso& caso = Casos()[GetParam()];
    EXPECT_EQ(Cargar(caso, false), Cargar(caso, true)) << caso.nombre;
}

INSTANTIATE_TEST_SUITE_P(Tabla, DosCargas, ::testing::Range<size_t>(0, Casos().size()),
                         [](const auto& info) { return prueba::NombreDePrueba(Casos()[info.param].nombre); });

// The cases are not all alike: boxes and refusals are among them.
TEST(DosCargas, TheCasesHoldRefusalsAndBoxes)
{
    size_t conEntradas = 0, conAvisos = 0, rechazados = 0;
    for (const Caso& caso : Casos()) {
        const Huella h = Cargar(caso, true);
        conEntradas += !h.entradas.empty();
        conAvisos += !h.avisos.empty();
        for (const std::string& c : h.cargas) {
            rechazados += c.find("refused") != std::string::npos || c.find("wrong") != std::string::npos;
        }
    }
    EXPECT_GE(conEntradas, 2u);
    // An amount too large to read is said in a box, by the general way.
    EXPECT_FALSE(Cargar(Casos()[3], false).avisos.empty());
    EXPECT_GE(conAvisos, 1u);
    EXPECT_GE(rechazados, 3u);
    const Huella sano = Cargar(Casos()[0], false);
    EXPECT_EQ(sano.cargas, (std::vector<std::string>{"1 loaded", "8 loaded"}));
    EXPECT_TRUE(sano.entradas.empty());
    EXPECT_GE(sano.valores.size(), 20u);
}

} // namespace
