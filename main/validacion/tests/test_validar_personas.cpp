// Declarant, representative and presenter rules: a valid instance, then one change per rule,
// each with the exact ordered list of error items it must give.
#include "main/pruebas/ValidadorPrueba.h"

namespace prueba
{
namespace
{

namespace {
// Here both sets are the full content of their instances, not changes to a hidden base, so rows
// start from a constant and apply Mas themselves. An empty representante stands for a declaration
// without representative.
struct Caso {
    const char* nombre;
    Valores principal;     // changes to the declarant or presenter
    Valores representante; // changes to the representative
    std::vector<Fallo> esperado;
};
} // namespace

// The name has three words because two are refused with 41. Contact type D makes the declarant its
// own contact, which is why no contact name or telephone is needed.
const Valores kPersonaFisica = {{"NIF", kNifFisica}, {"NOM", "GARCIA LOPEZ JUAN"}, {"TIPO_CON", "D"}};
// The five values that error 86 demands once an address has been begun. The floor is not among
// them, but filling it in counts as a beginning.
const Valores kDomicilio = {
    {"SIG", "CL"}, {"VIA", "MAYOR"}, {"PRO", "Vizcaya"}, {"MUN", "Bilbao"}, {"CPO", "48001"}};
const Valores kRepresentante = {{"NIF", kNifFisica2}, {"NOM", "PEREZ PEREZ ANA"}};

// Not valid by itself as a declarant: a legal person also needs a representative, or error 50
// follows. Rows use it alone to provoke that error, or to show that an earlier fault hides it.
const Valores kJuridica = {
    {"NIF", kNifJuridica}, {"NOM", "TALLERES SA"}, {"TIPO_CON", "P"}, {"NOM_CONTACTO", "ANA"}};

// Runs the declarant's rules through the bag, as the representative is judged in the same call.
class ReglasDeclarante : public ValidadorPrueba
{
  protected:
    std::vector<Fallo> Validar(const Caso& c, bool* resultado = nullptr)
    {
        // The representative goes in even when it is empty, because a bag without that key is a
        // failure with a box and not a declaration without representative.
        auto bolsa = Bolsa({{"DECLARANTE", Instancia("DECLARANTE", c.principal)},
                            {"REPRESENTANTE", Instancia("REPRESENTANTE", c.representante)}});
        Coleccion errores;
        const bool ok = val.booValidarDeclarante(*bolsa, errores, "C");
        if (resultado)
            *resultado = ok;
        // Checked for every row: a rule that refuses must leave an item, and one that accepts must
        // leave none.
        EXPECT_EQ(ok, errores.Count() == 0) << c.nombre;
        return Fallos(errores);
    }
};

TEST_F(ReglasDeclarante, EachRuleGivesItsItemsInOrder)
{
    // The rules run in stages and a fault ends the run at its stage. A missing NIF gives 1 and no
    // more; a name fault hides the begun address; an unknown street type (53) hides the province.
    // The representative comes after a faultless declarant, so a name "X" gives only 41 although
    // the representative is incomplete. A number alone is enough to make the representative count
    // as present. Error 50 is for an absent one: if it is there but wrong, its own 7 stands alone.
    // Street types match in either case, provinces do not.
    const Caso casos[] = {
        {"valid natural person", kPersonaFisica, {}, {}},
        {"valid with full address", Mas(kPersonaFisica, kDomicilio), {}, {}},
        {"street type in other case is a key match",
         Mas(Mas(kPersonaFisica, kDomicilio), {{"SIG", "cl"}}),
         {},
         {}},
        {"missing NIF stops at the mandatory check",
         Mas(kPersonaFisica, {{"NIF", ""}}),
         {{"NUM", 5L}},
         {G(1, "DECLARANTE", "NIF")}},
        {"mandatory values in definition order",
         {{"TIPO_CON", "D"}},
         {},
         {G(1, "DECLARANTE", "NIF"), G(1, "DECLARANTE", "NOM")}},
        {"blank name is missing", Mas(kPersonaFisica, {{"NOM", "   "}}), {}, {G(1, "DECLARANTE", "NOM")}},
        {"wrong control letter gives 7 and the name rule 41",
         Mas(kPersonaFisica, {{"NIF", "12345678A"}}),
         {},
         {G(7, "DECLARANTE", "NIF"), G(41, "DECLARANTE", "NOM")}},
        {"malformed identifier gives 7 and 42",
         Mas(kPersonaFisica, {{"NIF", "123"}}),
         {},
         {G(7, "DECLARANTE", "NIF"), G(42, "DECLARANTE", "NOM")}},
        {"two words are not a natural person's name",
         Mas(kPersonaFisica, {{"NOM", "GARCIA JUAN"}}),
         {},
         {G(41, "DECLARANTE", "NOM")}},
        {"legal person as its own contact",
         Mas(kJuridica, {{"TIPO_CON", "D"}}),
         {},
         {G(45, "DECLARANTE", "NOM_CONTACTO")}},
        {"legal person without any contact",
         Mas(kJuridica, {{"TIPO_CON", ""}, {"NOM_CONTACTO", ""}}),
         {},
         {G(43, "DECLARANTE", "NOM_CONTACTO"), G(48, "DECLARANTE", "NOM_CONTACTO"),
          G(48, "DECLARANTE", "TEL_CONTACTO")}},
        {"contact type compared as stored",
         Mas(kJuridica, {{"TIPO_CON", " D"}, {"NOM_CONTACTO", ""}}),
         {},
         {G(43, "DECLARANTE", "NOM_CONTACTO")}},
        {"named contact without telephone",
         Mas(kPersonaFisica, {{"TIPO_CON", ""}, {"NOM_CONTACTO", "ANA"}}),
         {},
         {G(48, "DECLARANTE", "TEL_CONTACTO")}},
        {"legal person without representative", kJuridica, {}, {G(50, "REPRESENTANTE", "NIF")}},
        {"legal person with a valid representative", kJuridica, kRepresentante, {}},
        {"address begun with the floor only",
         Mas(kPersonaFisica, {{"PISO", "3"}}),
         {},
         {G(86, "DECLARANTE", "SIG"), G(86, "DECLARANTE", "VIA"), G(86, "DECLARANTE", "PRO"),
          G(86, "DECLARANTE", "MUN"), G(86, "DECLARANTE", "CPO")}},
        {"address of blanks is no address", Mas(kPersonaFisica, {{"VIA", "   "}, {"PISO", " "}}), {}, {}},
        {"address without postal code",
         Mas(Mas(kPersonaFisica, kDomicilio), {{"CPO", ""}}),
         {},
         {G(86, "DECLARANTE", "CPO")}},
        {"address not examined after an earlier fault",
         Mas(kPersonaFisica, {{"NOM", "GARCIA JUAN"}, {"PISO", "3"}}),
         {},
         {G(41, "DECLARANTE", "NOM")}},
        {"unknown street type stops the province check",
         Mas(Mas(kPersonaFisica, kDomicilio), {{"SIG", "XX"}, {"PRO", "Atlantida"}}),
         {},
         {G(53, "DECLARANTE", "SIG")}},
        {"province in other case is unknown",
         Mas(Mas(kPersonaFisica, kDomicilio), {{"PRO", "vizcaya"}}),
         {},
         {G(54, "DECLARANTE", "PRO")}},
        {"postal code of no province",
         Mas(Mas(kPersonaFisica, kDomicilio), {{"CPO", "99001"}}),
         {},
         {G(61, "DECLARANTE", "CPO")}},
        {"postal code of letters",
         Mas(Mas(kPersonaFisica, kDomicilio), {{"CPO", "AB001"}}),
         {},
         {G(61, "DECLARANTE", "CPO")}},
        {"representative with only its number",
         kPersonaFisica,
         {{"NUM", 12L}},
         {G(1, "REPRESENTANTE", "NIF"), G(1, "REPRESENTANTE", "NOM")}},
        {"representative with a wrong identifier",
         kPersonaFisica,
         Mas(kRepresentante, {{"NIF", "00000000A"}}),
         {G(7, "REPRESENTANTE", "NIF")}},
        {"representative's unknown street type",
         kPersonaFisica,
         Mas(kRepresentante, {{"SIG", "ZZ"}}),
         {G(56, "REPRESENTANTE", "SIG")}},
        {"representative's unknown province",
         kPersonaFisica,
         Mas(kRepresentante, {{"PRO", "Atlantida"}}),
         {G(57, "REPRESENTANTE", "PRO")}},
        {"representative's postal code",
         kPersonaFisica,
         Mas(kRepresentante, {{"PRO", "Madrid"}, {"CPO", "99999"}}),
         {G(61, "REPRESENTANTE", "CPO")}},
        {"faulty declarant: representative not examined",
         Mas(kPersonaFisica, {{"NOM", "X"}}),
         {{"NUM", 1L}},
         {G(41, "DECLARANTE", "NOM")}},
        {"legal person whose representative fails: no 50",
         kJuridica,
         {{"NIF", "X"}, {"NOM", "A"}},
         {G(7, "REPRESENTANTE", "NIF")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Validar(c), c.esperado);
    }
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(ReglasDeclarante, RepresentativeRulesAloneGiveTheSameItems)
{
    // NIF "1" is malformed too, but the missing name stops the run at the mandatory check, so
    // error 7 does not appear.
    Coleccion errores;
    EXPECT_FALSE(val.booValidarRepresentante(*Instancia("REPRESENTANTE", {{"NIF", "1"}}), errores, "C"));
    EXPECT_EQ(Fallos(errores), (std::vector<Fallo>{G(1, "REPRESENTANTE", "NOM")}));
    // The collection is used again, and the old item would make the count below wrong.
    errores.Clear();
    EXPECT_TRUE(val.booValidarRepresentante(*Instancia("REPRESENTANTE", kRepresentante), errores, "C"));
    EXPECT_EQ(errores.Count(), 0);
}

TEST_F(ReglasDeclarante, InstanceWithoutAPropertyIsAFailureNotAPass)
{
    // The definitions still know TEL_CONTACTO; only this instance lacks it. The natural person is
    // otherwise valid, so nothing but the missing key can make the call fail.
    auto declarante = Instancia("DECLARANTE", kPersonaFisica);
    declarante->Remove("TEL_CONTACTO");
    auto bolsa = Bolsa({{"DECLARANTE", declarante}, {"REPRESENTANTE", Instancia("REPRESENTANTE", {})}});
    Coleccion errores;
    EXPECT_FALSE(val.booValidarDeclarante(*bolsa, errores, "C"));
    EXPECT_FALSE(Avisos().empty());
}

TEST_F(ReglasDeclarante, MissingRepresentativeInTheBagIsAFailureWithABox)
{
    // Even a natural person, who needs no representative, must come with a representative's entry
    // in the bag.
    auto bolsa = Bolsa({{"DECLARANTE", Instancia("DECLARANTE", kPersonaFisica)}});
    Coleccion errores;
    EXPECT_FALSE(val.booValidarDeclarante(*bolsa, errores, "C"));
    ASSERT_FALSE(Avisos().empty());
    EXPECT_EQ(Avisos().front().titulo, "booValidarDeclarante");
}

TEST_F(ReglasDeclarante, PositionRuleNeedsAPositionOrARepresentative)
{
    GestorMensajesGenerado mensajes;
    std::string campo;
    // Either condition is enough: first a position without a representative, then a
    // representative's NIF without a position. The check for no boxes stands before the failing
    // call, since the recorder keeps what later calls add.
    EXPECT_TRUE(val.booVALIDARRestoDeclarante(*Instancia("DECLARANTE", {{"CARGO", "GERENTE"}}),
                                              *Instancia("REPRESENTANTE", {}), campo, "C", true));
    EXPECT_TRUE(val.booVALIDARRestoDeclarante(
        *Instancia("DECLARANTE", {}), *Instancia("REPRESENTANTE", {{"NIF", kNifFisica2}}), campo, "C", true));
    EXPECT_TRUE(Avisos().empty());
    // With neither value the call returns false, names the field in campo and reports through a
    // box instead of an error list. Language "E" selects the Basque wording, so the text and title
    // below are compared in Basque.
    EXPECT_FALSE(val.booVALIDARRestoDeclarante(*Instancia("DECLARANTE", {}), *Instancia("REPRESENTANTE", {}),
                                               campo, "E", true));
    EXPECT_EQ(campo, "CARGO");
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto, "Sinatzailearen kargua edo ordezkariaren IFZa falta da:\nAzal CARGO");
    EXPECT_EQ(Avisos()[0].botones, plataforma::vbOKOnly | plataforma::vbInformation);
    EXPECT_EQ(Avisos()[0].titulo, "Baliozkotze-akatsa");
}

// The same harness for the presenter, whose rules differ from the declarant's in several points
// shown by the table below.
class ReglasPresentador : public ValidadorPrueba
{
  protected:
    std::vector<Fallo> Validar(const Caso& c)
    {
        // As for the declarant, the bag needs both entries, even when the representative is blank.
        auto bolsa = Bolsa({{"PRESENTADOR", Instancia("PRESENTADOR", c.principal)},
                            {"REPRESENTANTE", Instancia("REPRESENTANTE", c.representante)}});
        Coleccion errores;
        const bool ok = val.booValidarPresentador(*bolsa, errores, "C");
        EXPECT_EQ(ok, errores.Count() == 0) << c.nombre;
        return Fallos(errores);
    }
};

TEST_F(ReglasPresentador, EachRuleGivesItsItemsInOrder)
{
    // For the presenter the type of its own contact is P, where the declarant uses D.
    const Valores fisica = {{"NIF", kNifFisica}, {"NOM", "GARCIA LOPEZ JUAN"}, {"TIPO_CON", "P"}};
    const Valores juridica = {{"NIF", kNifJuridica},
                              {"NOM", "TALLERES SA"},
                              {"NOM_CONTACTO", "ANA"},
                              {"TEL_CONTACTO", "944000000"}};
    // Street name and municipality are left out on purpose: the presenter's address is accepted
    // without them, whereas the same gap in a declarant gives 86.
    const Valores domicilio = {{"SIG", "AV"}, {"PRO", "Madrid"}, {"CPO", "28001"}};
    // Differences from the declarant to keep: a legal person passes without representative, a
    // contact not given gives 49 instead of 48, and a legal person as its own contact gives 44
    // instead of 45. The contact type is trimmed here, so " P " still gives 44, while the
    // declarant's " D" is not taken as D. The province is not trimmed: "Madrid " gives 54. An
    // unknown street type stops the run, so postal code 99000 beside it is not reported.
    const Caso casos[] = {
        {"valid natural person", fisica, {}, {}},
        {"valid legal person without representative", juridica, {}, {}},
        {"valid with coded address", Mas(fisica, domicilio), {}, {}},
        {"missing NIF: only mandatory items",
         Mas(fisica, {{"NIF", " "}}),
         {{"NUM", 1L}},
         {G(1, "PRESENTADOR", "NIF")}},
        {"wrong identifier",
         Mas(fisica, {{"NIF", "12345678B"}}),
         {},
         {G(7, "PRESENTADOR", "NIF"), G(41, "PRESENTADOR", "NOM")}},
        {"legal person as its own contact",
         Mas(juridica, {{"TIPO_CON", "P"}}),
         {},
         {G(44, "PRESENTADOR", "NOM_CONTACTO")}},
        {"contact type trimmed",
         Mas(juridica, {{"TIPO_CON", " P "}}),
         {},
         {G(44, "PRESENTADOR", "NOM_CONTACTO")}},
        {"legal person without contact",
         Mas(juridica, {{"NOM_CONTACTO", "  "}, {"TEL_CONTACTO", ""}}),
         {},
         {G(43, "PRESENTADOR", "NOM_CONTACTO"), G(49, "PRESENTADOR", "NOM_CONTACTO"),
          G(49, "PRESENTADOR", "TEL_CONTACTO")}},
        {"natural person without named contact",
         Mas(fisica, {{"TIPO_CON", ""}}),
         {},
         {G(49, "PRESENTADOR", "NOM_CONTACTO"), G(49, "PRESENTADOR", "TEL_CONTACTO")}},
        {"one-word name", Mas(fisica, {{"NOM", "JUAN"}}), {}, {G(41, "PRESENTADOR", "NOM")}},
        {"unknown street type stops the rest",
         Mas(Mas(fisica, domicilio), {{"SIG", "QQ"}, {"CPO", "99000"}}),
         {},
         {G(53, "PRESENTADOR", "SIG")}},
        {"unknown province",
         Mas(Mas(fisica, domicilio), {{"PRO", "Madrid "}}),
         {},
         {G(54, "PRESENTADOR", "PRO")}},
        {"postal code of no province",
         Mas(Mas(fisica, domicilio), {{"CPO", "00123"}}),
         {},
         {G(61, "PRESENTADOR", "CPO")}},
        {"representative's rules apply", fisica, {{"NIF", kNifFisica2}}, {G(1, "REPRESENTANTE", "NOM")}},
        {"representative's wrong identifier",
         juridica,
         {{"NIF", "B0000000X"}, {"NOM", "X"}},
         {G(7, "REPRESENTANTE", "NIF")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Validar(c), c.esperado);
    }
    EXPECT_TRUE(Avisos().empty());
}

// Data typed in one language are checked in the other: the province stored as Castilian or
// Basque passes the rules of declarant, representative and presenter in both languages.
TEST_F(ValidadorPrueba, AProvinceStoredInEitherLanguagePassesTheRulesInBoth)
{
    // Each row pairs a province name with the language of the check and a stored province code.
    // Araba passes in both languages with code 0, so the name is enough without a code; Atlantida
    // fails even with code 1, so a code does not rescue an unknown name.
    struct {
        const char *pro, *idioma;
        long codPro;
        bool valida;
    } const casos[] = {
        {"Álava", "E", 1, true},      {"Álava", "C", 1, true}, {"Araba", "C", 1, true},
        {"Araba", "E", 0, true},      {"Araba", "C", 0, true}, {"Atlantida", "E", 0, false},
        {"Atlantida", "C", 1, false},
    };
    // Turns the row's outcome into the expected list: empty when valid, otherwise the one item
    // given. Each of the three persons passes its own error number.
    const auto si = [](bool valida, Fallo f) {
        return valida ? std::vector<Fallo>{} : std::vector<Fallo>{f};
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.pro) + " " + c.idioma);
        const Valores direccion = {{"SIG", "CL"}, {"PRO", c.pro}, {"CPO", "01001"}, {"COD_PRO", c.codPro}};
        // The declarant needs the whole address. Without street name and municipality error 86
        // would come up, and the province would not be what decides the row.
        const Valores declarante =
            Mas(Mas(kPersonaFisica, direccion), {{"VIA", "MAYOR"}, {"MUN", "Gasteiz"}});
        // No COD_PRO here: the representative's province is judged by its name alone.
        const Valores representante =
            Mas(kRepresentante, {{"SIG", "CL"}, {"PRO", c.pro}, {"CPO", "01001"}, {"NUM", 3L}});
        const Valores presentador =
            Mas({{"NIF", kNifFisica}, {"NOM", "GARCIA LOPEZ JUAN"}, {"TIPO_CON", "P"}}, direccion);

        Coleccion errores;
        auto bolsa = Bolsa({{"DECLARANTE", Instancia("DECLARANTE", declarante)},
                            {"REPRESENTANTE", Instancia("REPRESENTANTE", {})}});
        EXPECT_EQ(val.booValidarDeclarante(*bolsa, errores, c.idioma), c.valida);
        EXPECT_EQ(Fallos(errores), si(c.valida, G(54, "DECLARANTE", "PRO")));

        // Separate collections keep the three checks apart, as an unknown province adds an item to
        // each of them.
        Coleccion erroresRep;
        EXPECT_EQ(
            val.booValidarRepresentante(*Instancia("REPRESENTANTE", representante), erroresRep, c.idioma),
            c.valida);
        EXPECT_EQ(Fallos(erroresRep), si(c.valida, G(57, "REPRESENTANTE", "PRO")));

        Coleccion erroresPre;
        // The bag is replaced rather than extended, so the presenter is judged without the
        // declarant from above.
        bolsa = Bolsa({{"PRESENTADOR", Instancia("PRESENTADOR", presentador)},
                       {"REPRESENTANTE", Instancia("REPRESENTANTE", {})}});
        EXPECT_EQ(val.booValidarPresentador(*bolsa, erroresPre, c.idioma), c.valida);
        EXPECT_EQ(Fallos(erroresPre), si(c.valida, G(54, "PRESENTADOR", "PRO")));
    }
    EXPECT_TRUE(Avisos().empty());
}

} // namespace
} // namespace prueba

namespace prueba
{
namespace
{

// Definitions that lack a property the rules read: a clear failure with a box, never a pass.
TEST(DefinicionesIncompletas, PropertyMissingFromTheDefinitionsFailsTheRule)
{
    // These are plain tests without the fixture, so boxes left by earlier tests must be cleared
    // here, or the last check could pass because of them.
    plataforma::Grabador().Limpiar();
    std::vector<Fila> filas;
    // Column 0 of a definition row is the entity and column 2 the property. Only the declarant's
    // TIPO_CON is dropped; the other definitions stay, so the manager still loads.
    for (const Fila& f : DefinicionesEntidades())
        if (!(f[0] == "DECLARANTE" && f[2] == "TIPO_CON"))
            filas.push_back(f);
    // The order counts: the manager loads its definitions, the validator is then initialised with
    // it, and the code lists follow. They are supplied so that their absence cannot be the cause
    // of the failure.
    auto gestor = std::make_shared<moldes::clsgestorObjetos>();
    AlmacenPrueba almacen(filas);
    ASSERT_TRUE(gestor->booCargarGestorObjetos(almacen));
    principal::clsGestorValidar917 val;
    ASSERT_TRUE(val.booInicializar(gestor, "Titulo", "PRESENTADOR", "DECLARANTE", "REPRESENTANTE", "General",
                                   "DECLARACION", "OPERACION", "RECTIFICACION"));
    val.colListas(ListasGeneradas());
    auto declarante = plataforma::NuevaColeccion();
    ASSERT_TRUE(gestor->booCrearObjeto("DECLARANTE", *declarante));
    // The values are those of a valid natural person, so with full definitions this declarant
    // would pass. The property added below by hand shows that having it in the instance does not
    // make up for the missing definition.
    gestor->AsignarValor("DECLARANTE", "NIF", Variant(kNifFisica), *declarante);
    gestor->AsignarValor("DECLARANTE", "NOM", Variant("GARCIA LOPEZ JUAN"), *declarante);
    declarante->Add(Variant("D"), "TIPO_CON"); // in the instance, not in the definitions
    auto representante = plataforma::NuevaColeccion();
    ASSERT_TRUE(gestor->booCrearObjeto("REPRESENTANTE", *representante));
    auto bolsa = plataforma::NuevaColeccion();
    bolsa->Add(Variant(declarante), "DECLARANTE");
    bolsa->Add(Variant(representante), "REPRESENTANTE");
    Coleccion errores;
    EXPECT_FALSE(val.booValidarDeclarante(*bolsa, errores, "C"));
    EXPECT_FALSE(plataforma::Grabador().Avisos().empty());
}

TEST(DefinicionesIncompletas, ValidatorWithoutCodeListsFailsWithABox)
{
    plataforma::Grabador().Limpiar();
    auto gestor = std::make_shared<moldes::clsgestorObjetos>();
    AlmacenPrueba almacen(DefinicionesEntidades());
    ASSERT_TRUE(gestor->booCargarGestorObjetos(almacen));
    // Initialised just as above, but colListas is not called; that is the only step left out.
    principal::clsGestorValidar917 val;
    ASSERT_TRUE(val.booInicializar(gestor, "Titulo", "PRESENTADOR", "DECLARANTE", "REPRESENTANTE", "General",
                                   "DECLARACION", "OPERACION", "RECTIFICACION"));
    // The instance is new and blank. With lists it would give ordinary error items; here the title
    // of the first box shows that the call failed as a whole.
    auto op = plataforma::NuevaColeccion();
    ASSERT_TRUE(gestor->booCrearObjeto("OPERACION", *op));
    Coleccion errores;
    EXPECT_FALSE(val.booValidarOperacion(*op, "2T", 2004, errores));
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "booValidarOperacion");
}

} // namespace
} // namespace prueba
