// Statement texts from the maps and instances: the worked examples, values in database
// form, refused keys, list queries with their operator and order checks, and the bound form.
#include "Entorno.h"

#include "dll/sentencias/FuncConversionSQL.h"

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Grabador;
using plataforma::Variant;

namespace
{

Currency Importe(const char* t)
{
    // The result is dereferenced unchecked, so the text must be a valid amount.
    return *Currency::desdeTexto(t);
}

// Builds one keyed item, such as a condition with CAMPO and OPERADOR. A key left out is simply
// absent, which one of the refused list queries relies on.
plataforma::PColeccion Item(std::initializer_list<std::pair<const char*, const char*>> pares)
{
    auto c = plataforma::NuevaColeccion();
    for (auto& [k, v] : pares)
        c->Add(Variant(v), k);
    return c;
}

class SentenciasGeneracion : public prueba::Entorno
{
  protected:
    // A code of 0 gives a record whose key has no value, and an empty name gives a column written
    // as NULL; the tests below use both.
    Coleccion Ficha(long codigo, const char* nombre)
    {
        Coleccion inst = Instancias({"FICHA"});
        Poner(inst, "FICHA", "CODIGO", Variant(codigo));
        Poner(inst, "FICHA", "NOMBRE", Variant(nombre));
        return inst;
    }
};

// Each case runs one generator on a fresh FICHA and compares the whole statement. An empty name
// becomes NULL, and the quote in O'NEILL is doubled inside its literal. SELECT and DELETE take the
// key alone from the instance, so their empty names leave no trace in the text.
TEST_F(SentenciasGeneracion, WorkedExamplesGiveTheDocumentedTexts)
{
    using Miembro = bool (sentencias::clsGestorConexSQL::*)(std::string, Coleccion&,
                                                            moldes::clsgestorObjetos&, Coleccion&);
    // Each generator is overloaded with a bound form. The member type Miembro, with its four
    // parameters, is what picks the text form when the addresses are taken below.
    struct Caso {
        Miembro miembro;
        long codigo;
        const char* nombre;
        const char* texto;
    } casos[] = {
        {&sentencias::clsGestorConexSQL::booGenerarINSERT, 7, "ANA",
         "INSERT INTO [EJEMPLOS] ([CODIGO], [NOMBRE]) VALUES (7, 'ANA')"},
        {&sentencias::clsGestorConexSQL::booGenerarUPDATE, 7, "ANA",
         "UPDATE [EJEMPLOS] SET [NOMBRE]='ANA' WHERE [CODIGO]=7"},
        {&sentencias::clsGestorConexSQL::booGenerarSELECT, 7, "",
         "SELECT [CODIGO], [NOMBRE] FROM [EJEMPLOS] WHERE [CODIGO]=7"},
        {&sentencias::clsGestorConexSQL::booGenerarDELETE, 7, "", "DELETE FROM [EJEMPLOS] WHERE [CODIGO]=7"},
        {&sentencias::clsGestorConexSQL::booGenerarINSERT, 7, "",
         "INSERT INTO [EJEMPLOS] ([CODIGO], [NOMBRE]) VALUES (7, NULL)"},
        {&sentencias::clsGestorConexSQL::booGenerarINSERT, 8, "O'NEILL",
         "INSERT INTO [EJEMPLOS] ([CODIGO], [NOMBRE]) VALUES (8, 'O''NEILL')"},
    };
    for (const auto& c : casos) {
        Coleccion inst = Ficha(c.codigo, c.nombre), lista;
        // An item already in the list, so the new statement must come second. Positions in a
        // Coleccion start at 1.
        lista.Add(Variant("ya estaba"));
        ASSERT_TRUE((sql.*c.miembro)("EJEMPLO", inst, gestor, lista));
        ASSERT_EQ(lista.Count(), 2); // appended, never emptied
        EXPECT_EQ(lista.Item(2).CStr(), c.texto);
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

// In SQL a comparison with NULL is not true for any row, so a WHERE on a key without value would
// find nothing and report no error. The generators refuse instead, leave the list as it was and
// show one notice. INSERT refuses too, although it has no WHERE.
TEST_F(SentenciasGeneracion, EmptyOrZeroKeyIsRefusedInsteadOfWritingEqualsNull)
{
    using Miembro = bool (sentencias::clsGestorConexSQL::*)(std::string, Coleccion&,
                                                            moldes::clsgestorObjetos&, Coleccion&);
    // The title of the notice names the operation, so each generator is paired with its own.
    std::pair<Miembro, const char*> miembros[] = {
        {&sentencias::clsGestorConexSQL::booGenerarUPDATE, "Generar Update"},
        {&sentencias::clsGestorConexSQL::booGenerarSELECT, "Generar Select"},
        {&sentencias::clsGestorConexSQL::booGenerarDELETE, "Generar Delete"},
        {&sentencias::clsGestorConexSQL::booGenerarINSERT, "Generar Insert"},
    };
    for (auto [miembro, titulo] : miembros) {
        // Cleared on each pass so that the count of exactly one notice belongs to this generator
        // alone.
        Grabador().Limpiar();
        Coleccion inst = Ficha(0, "ANA"), lista;
        EXPECT_FALSE((sql.*miembro)("EJEMPLO", inst, gestor, lista));
        EXPECT_EQ(lista.Count(), 0);
        ASSERT_EQ(Grabador().Avisos().size(), 1u);
        EXPECT_EQ(Grabador().Avisos()[0].titulo, titulo);
        EXPECT_EQ(Grabador().Avisos()[0].texto,
                  "El campo clave 'CODIGO' de la tabla 'EJEMPLOS' no tiene valor.");
    }
}

// An INSERT into MIXTOS shows how each memory type turns into a literal. Amounts are rounded to
// the column's decimals with halves away from zero: -0.005 gives -0.01, and -3.2 with no decimals
// gives -3. Zero amounts, blank texts and dates that cannot be read become NULL without a notice.
// A false flag is still written, as 'N'.
TEST_F(SentenciasGeneracion, ValuesAreWrittenInDatabaseForm)
{
    // Field order of MIXTOS: ACTIVO, CANTIDAD, CORTO, FECHA, ID, IMPORTE.
    struct Caso {
        // Text is trimmed and cut before it is quoted. "'B'" is three characters, so it fits CORTO
        // whole and then becomes '''B'''; doubling the quotes first would have cut it wrongly. The
        // cut counts characters, not bytes: ÑÇÁXY keeps ÑÇÁ.
        const char* propiedad;
        Variant valor;
        // Just the list inside VALUES, since the column part is the same in each case.
        const char* valores;
    } casos[] = {
        {"IMPORTE", Variant(Importe("1234.5")), "'N', NULL, NULL, NULL, 1, 1234.50"},
        {"IMPORTE", Variant(Importe("1234.567")), "'N', NULL, NULL, NULL, 1, 1234.57"},
        {"IMPORTE", Variant(Importe("-0.005")), "'N', NULL, NULL, NULL, 1, -0.01"},
        {"IMPORTE", Variant(Currency()), "'N', NULL, NULL, NULL, 1, NULL"},
        {"CANTIDAD", Variant(Importe("-3.2")), "'N', -3, NULL, NULL, 1, NULL"},
        {"ACTIVO", Variant(true), "'S', NULL, NULL, NULL, 1, NULL"},
        {"CORTO", Variant(" AN "), "'N', NULL, 'AN', NULL, 1, NULL"},
        {"CORTO", Variant("ABCDEF"), "'N', NULL, 'ABC', NULL, 1, NULL"},
        {"CORTO", Variant("ÑÇÁXY"), "'N', NULL, 'ÑÇÁ', NULL, 1, NULL"},
        {"CORTO", Variant("'B'"), "'N', NULL, '''B''', NULL, 1, NULL"},
        {"CORTO", Variant("   "), "'N', NULL, NULL, NULL, 1, NULL"},
        {"FECHA", Variant("25-12-2003"), "'N', NULL, NULL, '2003-12-25', 1, NULL"},
        {"FECHA", Variant("25/12/03"), "'N', NULL, NULL, '2003-12-25', 1, NULL"},
        {"FECHA", Variant("32-12-2003"), "'N', NULL, NULL, NULL, 1, NULL"},
        {"FECHA", Variant("ABC"), "'N', NULL, NULL, NULL, 1, NULL"},
        {"ID", Variant(-12), "'N', NULL, NULL, NULL, -12, NULL"},
    };
    for (const auto& c : casos) {
        Coleccion inst = Instancias({"MIXTO"}), lista;
        // The key needs a value or the INSERT is refused. In the ID case the next line overwrites
        // this 1 with -12.
        Poner(inst, "MIXTO", "ID", Variant(1));
        Poner(inst, "MIXTO", c.propiedad, c.valor);
        ASSERT_TRUE(sql.booGenerarINSERT("MIXTO", inst, gestor, lista)) << c.valores;
        EXPECT_EQ(lista.Item(1).CStr(),
                  std::string("INSERT INTO [MIXTOS] ([ACTIVO], [CANTIDAD], [CORTO], [FECHA], "
                              "[ID], [IMPORTE]) VALUES (") +
                      c.valores + ")");
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

// Both forms are generated from the same instance and walked column by column. With CORTO "AB" the
// text form gives 'N', NULL, 'AB', NULL, 1, NULL, while the bound one gives ?, NULL, ?, NULL, ?,
// NULL and the values N, AB and 1.
TEST_F(SentenciasGeneracion, BoundValuesAreTheLiteralsOfTheTextForm)
{
    // Field order of MIXTOS: ACTIVO, CANTIDAD, CORTO, FECHA, ID, IMPORTE. One generator writes
    // every case in turn, so each row's NULLs stand where the last row had others.
    struct Caso {
        const char* propiedad;
        Variant valor;
    } casos[] = {
        {"CORTO", Variant("AB")},
        {"CORTO", Variant(" AN ")},
        {"CORTO", Variant("ABCDEF")},
        {"CORTO", Variant("ÑÇÁXY")},
        {"CORTO", Variant("ÑÇ")},
        {"CORTO", Variant("'B'")},
        {"CORTO", Variant("   ")},
        {"CORTO", Variant("")},
        {"ID", Variant(-12)},
        {"ID", Variant(0)},
        {"ID", Variant(9)},
        {"IMPORTE", Variant(Importe("1234.567"))},
        {"IMPORTE", Variant(Currency())},
        // Amounts of no more decimals than the column keeps, bound as they are.
        {"IMPORTE", Variant(Importe("1234.56"))},
        {"IMPORTE", Variant(Importe("-0.01"))},
        {"IMPORTE", Variant(Importe("7"))},
        {"IMPORTE", Variant(Importe("92233720368547.75"))},
        {"CANTIDAD", Variant(Importe("5.25"))},
        {"CANTIDAD", Variant(Importe("-3.2501"))},
        {"CANTIDAD", Variant(Importe("-3.2"))},
        {"ACTIVO", Variant(true)},
        {"FECHA", Variant("25/12/03")},
        {"FECHA", Variant("ABC")},
        {"CORTO", Variant("XY")},
    };
    // The text form is the oracle: each ? of the bound statement stands where the text form
    // wrote that value's literal, and every other value is written alike.
    auto lista = [](const std::string& sentencia) {
        // The 8 is the length of "VALUES (", and the final -1 drops the closing parenthesis.
        // Splitting on comma and space works as long as no case value contains that pair.
        const size_t desde = sentencia.find("VALUES (") + 8;
        return plataforma::Split(sentencia.substr(desde, sentencia.size() - desde - 1), ", ");
    };
    for (const auto& c : casos) {
        Coleccion inst = Instancias({"MIXTO"}), texto, atado, parametros;
        Poner(inst, "MIXTO", "ID", Variant(1));
        Poner(inst, "MIXTO", c.propiedad, c.valor);
        // Picks out the ID case of 0. The zero amount of IMPORTE must not enter here: a column
        // that is no key is written as NULL and the statement is generated, so EXPECT_FALSE would
        // fail.
        if (c.valor == Variant(0)) {
            // A zero key is no key, in either form.
            EXPECT_FALSE(sql.booGenerarINSERT("MIXTO", inst, gestor, texto));
            EXPECT_FALSE(sql.booGenerarINSERT("MIXTO", inst, gestor, atado, parametros));
            EXPECT_EQ(parametros.Count(), 0);
            // The refusals above leave notices, which would otherwise fail the check after the
            // loop.
            Grabador().Limpiar();
            continue;
        }
        ASSERT_TRUE(sql.booGenerarINSERT("MIXTO", inst, gestor, texto)) << c.propiedad;
        ASSERT_TRUE(sql.booGenerarINSERT("MIXTO", inst, gestor, atado, parametros)) << c.propiedad;
        const std::string conLiterales = texto.Item(1).CStr(), conMarcas = atado.Item(1).CStr();
        const auto literales = lista(conLiterales), marcas = lista(conMarcas);
        ASSERT_EQ(literales.size(), marcas.size()) << conMarcas;
        // The part before VALUES, with the table and its columns, has to be identical in both
        // forms.
        EXPECT_EQ(conMarcas.substr(0, conMarcas.find("VALUES")),
                  conLiterales.substr(0, conLiterales.find("VALUES")));
        // The collection of values stands at the same position as its statement, here the first of
        // each.
        const auto valores = parametros.Item(1).Como<Coleccion>();
        // Counts bound values, not columns. It moves on at a ? and stays put at a NULL written in
        // the text, which has no value in the collection.
        long siguiente = 1;
        for (size_t i = 0; i < marcas.size(); ++i) {
            if (marcas[i] != "?") {
                EXPECT_EQ(marcas[i], literales[i]) << conMarcas;
                continue;
            }
            // Stops the test before Item is asked for a position past the end, should there be
            // more marks than values.
            ASSERT_LE(siguiente, valores->Count()) << conMarcas;
            const Variant& v = valores->Item(siguiente++);
            // The bound value has its own type while the literal is text, so each type is compared
            // in its own way.
            switch (v.VarType()) {
            case plataforma::TipoVariant::Long:
                EXPECT_EQ(std::to_string(v.CLng()), literales[i]) << conLiterales;
                break;
            case plataforma::TipoVariant::Currency:
                // Compared as amounts, not as text, because the literal is padded to the column's
                // decimals: 1234.5 is written 1234.50.
                EXPECT_EQ(Currency::desdeTexto(literales[i]), v.CCur()) << conLiterales;
                break;
            default:
                // Text is bound without quotes, so the literal is rebuilt here by doubling the
                // inner quotes and adding the outer ones.
                EXPECT_EQ("'" + plataforma::Replace(v.CStr(), "'", "''") + "'", literales[i]) << conLiterales;
            }
        }
        // One value for each mark and none left over; a surplus would shift the binding.
        EXPECT_EQ(siguiente - 1, valores->Count()) << conMarcas;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(SentenciasGeneracion, InsertBoundWhereTheValuesStandStoresTheRowOfTheGeneratedOne)
{
    // Field order of MIXTOS: ACTIVO, CANTIDAD, CORTO, FECHA, ID, IMPORTE; CORTO keeps 3
    // characters, IMPORTE 2 decimals, CANTIDAD none. Each case puts one value in its place as it
    // stands (no conversion on the way in) and stores the row both ways under two keys: the
    // statement generated with its collection of values, and the kept INSERT with the values
    // bound where they stand. The rows must be the same, typed alike; where the kept INSERT
    // declines, it has shown nothing and the generated statement is the one that tells.
    struct Caso {
        const char* propiedad;
        Variant valor;
        // False for what the kept INSERT hands back: a key of zero or one that is no number,
        // letters or a flag in an amount column, and in CORTO a Null, an Empty or a double.
        bool enlazada; // the kept INSERT takes it
    } casos[] = {
        {"CORTO", Variant("AB"), true},
        {"CORTO", Variant("ÑÇÁ"), true},
        {"CORTO", Variant("ÑÇ"), true},
        {"CORTO", Variant("ÑÇÁX"), true},
        {"CORTO", Variant("ABCD"), true},
        {"CORTO", Variant(" AN "), true},
        {"CORTO", Variant("   "), true},
        {"CORTO", Variant(""), true},
        {"CORTO", Variant("O'B"), true},
        {"CORTO", Variant(12L), true},
        {"CORTO", Variant(Importe("1.5")), true},
        {"CORTO", Variant(true), true},
        {"CORTO", Variant::Null(), false},
        {"CORTO", Variant(2.5), false},
        {"CORTO", Variant(), false},
        {"IMPORTE", Variant(Importe("1234.56")), true},
        {"IMPORTE", Variant(Importe("1234.567")), true},
        {"IMPORTE", Variant(Importe("-0.01")), true},
        {"IMPORTE", Variant(Currency()), true},
        {"IMPORTE", Variant(Importe("0.001")), true},
        {"IMPORTE", Variant(7L), true},
        {"IMPORTE", Variant(int16_t{-3}), true},
        {"IMPORTE", Variant(0L), true},
        {"IMPORTE", Variant("12.5"), true},
        {"IMPORTE", Variant("abc"), false},
        {"IMPORTE", Variant(true), false},
        {"CANTIDAD", Variant(Importe("5.25")), true},
        {"CANTIDAD", Variant(Importe("-3")), true},
        {"ACTIVO", Variant(true), true},
        {"ACTIVO", Variant(false), true},
        {"ACTIVO", Variant("S"), true},
        {"FECHA", Variant("25/12/03"), true},
        {"FECHA", Variant("25-12-2003"), true},
        {"FECHA", Variant("32-12-2003"), true},
        {"FECHA", Variant("ABC"), true},
        {"FECHA", Variant(""), true},
        {"ID", Variant(0L), false},
        {"ID", Variant(int16_t{0}), false},
        {"ID", Variant("x"), false},
    };
    // One object serves every case, so whatever a case leaves in it must be replaced by the next
    // call.
    sentencias::ValoresEnlazados valores;
    // Reads a row as one string without its ID, the column that differs between the two copies.
    // SQLite's quote() keeps the types visible, 5 against '5', and turns NULL into the word NULL;
    // without it a single NULL would make the whole concatenation NULL.
    auto fila = [&](long id) {
        Coleccion p, filas;
        p.Add(Variant(id));
        EXPECT_TRUE(
            bd.booRecuperarDatosSQL("SELECT quote(ACTIVO) || '|' || quote(CANTIDAD) || '|' || quote(CORTO) "
                                    "|| '|' || quote(FECHA) || '|' || quote(IMPORTE) AS F FROM MIXTOS WHERE "
                                    "ID = ?",
                                    p, filas));
        return filas.Count() == 1 ? filas.Item(1).Como<Coleccion>()->Item(1).CStr()
                                  : std::string("(ninguna)");
    };
    long id = 0;
    int enlazadas = 0;
    for (const auto& c : casos) {
        // The distance from the start of the array gives the index of the case, which tells
        // failures on the same property apart.
        const std::string nombre = std::string(c.propiedad) + " #" + std::to_string(&c - casos);
        Coleccion inst = Instancias({"MIXTO"});
        auto mixto = inst.Item("MIXTO").Como<Coleccion>();
        // Each case owns two keys, id for the kept INSERT and id + 1 for the generated one: 2 and
        // 3, then 4 and 5.
        id += 2;
        mixto->Item("ID") = Variant(id);
        // Written straight into the instance, past the manager. In the ID cases this replaces the
        // good key just set, which is why the kept INSERT declines them.
        mixto->Item(c.propiedad) = c.valor;
        // The kept INSERT first: what it declines it declines quietly.
        Grabador().Limpiar();
        const std::string* enlazado = sql.ValoresINSERT("MIXTO", inst, gestor, valores);
        EXPECT_TRUE(Grabador().Avisos().empty()) << nombre;
        EXPECT_EQ(enlazado != nullptr, c.enlazada) << nombre;
        if (enlazado) {
            // One value for each of the six columns, also for those that store NULL. The generated
            // form writes its NULLs in the text and binds fewer.
            ASSERT_EQ(valores.valores.size(), 6u);
            // Must run before the instance changes: the bound values may point into it, and a new
            // ID is put there just below.
            ASSERT_TRUE(bd.booEjecutarSQL(*enlazado, valores.valores, true, true)) << nombre;
            ++enlazadas;
        }
        // Gives the generated statement its own key. For the ID cases it also puts back a usable
        // one, so that statement can be stored even though the kept INSERT declined.
        mixto->Item("ID") = Variant(id + 1);
        Coleccion lista, parametros;
        if (!sql.booGenerarINSERT("MIXTO", inst, gestor, lista, parametros)) {
            // Where the generator refuses the instance, the kept INSERT must have declined it as
            // well.
            EXPECT_FALSE(enlazado) << nombre;
            continue;
        }
        ASSERT_TRUE(
            bd.booEjecutarSQL(lista.Item(1).CStr(), *parametros.Item(1).Como<Coleccion>(), true, true));
        if (enlazado) {
            // Equal strings mean equal values and equal storage types in every column but the key.
            EXPECT_EQ(fila(id), fila(id + 1)) << nombre;
        }
    }
    // 31 of the cases are marked as taken; this floor fails if the kept INSERT begins to decline
    // widely and the row comparison is skipped.
    EXPECT_GE(enlazadas, 30);
    // A connection of two tables is always generated.
    Coleccion ficha = Ficha(5, "X");
    EXPECT_EQ(sql.ValoresINSERT("DOBLE", ficha, gestor, valores), nullptr);
    // A name without a map also gives null. The valid connection asked for next shows that the
    // declined calls do not get in its way.
    EXPECT_EQ(sql.ValoresINSERT("NINGUNA", ficha, gestor, valores), nullptr);
    EXPECT_NE(sql.ValoresINSERT("EJEMPLO", ficha, gestor, valores), nullptr);
}

// The length limit comes from the manager passed to each call, not from the first one the
// generator met. One generator serves two managers in turn, with 3 and 2 characters for CORTO.
TEST_F(SentenciasGeneracion, LengthsFollowTheManagerAndTheDefinitionsItLoaded)
{
    // Builds its instance anew and uses the fixture's manager, so it can be called before and
    // after the other manager has been used.
    auto corto = [&] {
        Coleccion inst = Instancias({"MIXTO"}), lista;
        Poner(inst, "MIXTO", "ID", Variant(1));
        Poner(inst, "MIXTO", "CORTO", Variant("ABCDEF"));
        EXPECT_TRUE(sql.booGenerarINSERT("MIXTO", inst, gestor, lista));
        return lista.Item(1).CStr();
    };
    EXPECT_NE(corto().find("'ABC'"), std::string::npos);
    // Another manager loaded from changed definitions: the generator reads them anew.
    moldes::clsgestorObjetos otro;
    // Changes the table alone. The fixture's manager loaded its definitions in SetUp and goes on
    // with 3 characters; the one loaded next reads 2.
    ASSERT_TRUE(
        bd.booEjecutarSQL("UPDATE OBJETOS SET NUM='2' WHERE OBJETO='MIXTO' AND CAMPO='CORTO'", true, true));
    ASSERT_TRUE(otro.booCargarGestorObjetos(bd));
    // Put together by hand because Instancias creates its objects with the fixture's manager.
    Coleccion inst, lista;
    auto v = plataforma::NuevaColeccion();
    ASSERT_TRUE(otro.booCrearObjeto("MIXTO", *v));
    inst.Add(Variant(v), "MIXTO");
    otro.AsignarValor("MIXTO", "ID", Variant(1), *v);
    otro.AsignarValor("MIXTO", "CORTO", Variant("ABCDEF"), *v);
    ASSERT_TRUE(sql.booGenerarINSERT("MIXTO", inst, otro, lista));
    EXPECT_NE(lista.Item(1).CStr().find("'AB'"), std::string::npos) << lista.Item(1).CStr();
    // Back to the first manager: lengths kept from the previous call would give 'AB' here.
    EXPECT_NE(corto().find("'ABC'"), std::string::npos);
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(SentenciasGeneracion, BoundFormCarriesTheValuesBesideTheText)
{
    // The quote and the semicolon must reach the collection untouched, since a bound value needs
    // no doubling.
    Coleccion inst = Ficha(7, "O'Brien ; DROP TABLE X"), lista, parametros;
    ASSERT_TRUE(sql.booGenerarUPDATE("EJEMPLO", inst, gestor, lista, parametros));
    // The marks follow the order of the text, SET before WHERE, so the name is value 1 and the key
    // value 2.
    EXPECT_EQ(lista.Item(1).CStr(), "UPDATE [EJEMPLOS] SET [NOMBRE]=? WHERE [CODIGO]=?");
    auto valores = parametros.Item(1).Como<Coleccion>();
    ASSERT_EQ(valores->Count(), 2);
    EXPECT_EQ(valores->Item(1).CStr(), "O'Brien ; DROP TABLE X");
    EXPECT_EQ(valores->Item(2).CLng(), 7);

    Coleccion mixto = Instancias({"MIXTO"});
    Poner(mixto, "MIXTO", "ID", Variant(3));
    Poner(mixto, "MIXTO", "IMPORTE", Variant(Importe("1234.567")));
    // The generators append, so without clearing both collections Item(1) would still be the
    // UPDATE and its values.
    lista.Clear();
    parametros.Clear();
    ASSERT_TRUE(sql.booGenerarINSERT("MIXTO", mixto, gestor, lista, parametros));
    EXPECT_EQ(
        lista.Item(1).CStr(),
        "INSERT INTO [MIXTOS] ([ACTIVO], [CANTIDAD], [CORTO], [FECHA], [ID], [IMPORTE]) VALUES (?, NULL, "
        "NULL, NULL, ?, ?)");
    valores = parametros.Item(1).Como<Coleccion>();
    // ACTIVO, ID and IMPORTE are bound; the three NULL columns add nothing, which puts the amount
    // third.
    ASSERT_EQ(valores->Count(), 3);
    EXPECT_EQ(valores->Item(3).CCur(), Importe("1234.57")); // an exact amount, rounded to its decimals
}

// Field names, operators and directions go into the text itself, where no placeholder can stand,
// so they must be known ones. A condition whose property has no value is dropped, and with it the
// WHERE if none is left. In these texts >= and ORDER BY carry the KV_TEXTO collation, while LIKE
// and the = on the numeric CODIGO do not.
TEST_F(SentenciasGeneracion, ListQueriesFollowTheirItemsAndRefuseUnknownNamesOperatorsAndDirections)
{
    auto donde = [](const char* campo, const char* op) { return Item({{"CAMPO", campo}, {"OPERADOR", op}}); };
    auto orden = [](const char* campo, const char* tipo) {
        return Item({{"CAMPO", campo}, {"TIPO_ORDEN", tipo}});
    };
    struct Caso {
        const char* nombre;
        // Conditions are joined with AND in the order given, and the value of each comes from the
        // instance. The operator may be in lower case: "like" is written LIKE.
        std::vector<plataforma::PColeccion> where;
        // An entry is either a plain field name, sorted ASC, or an item that adds its own
        // TIPO_ORDEN.
        std::vector<Variant> orden;
        // The last five cases are refused for an operator with more text behind it, an unmapped
        // field, a direction with more text behind it, an order entry that is no field name, and a
        // condition without OPERADOR.
        const char* sql; // nullptr: refused
    } casos[] = {
        {"ANA",
         {donde("NOMBRE", ">=")},
         {Variant("CODIGO")},
         "SELECT DISTINCT [CODIGO], [NOMBRE] FROM [EJEMPLOS] WHERE NOMBRE COLLATE KV_TEXTO >= 'ANA' ORDER BY "
         "CODIGO COLLATE KV_TEXTO ASC"},
        {"",
         {donde("NOMBRE", ">=")},
         {Variant("CODIGO")},
         "SELECT DISTINCT [CODIGO], [NOMBRE] FROM [EJEMPLOS] ORDER BY CODIGO COLLATE KV_TEXTO ASC"},
        {"", {}, {}, "SELECT DISTINCT [CODIGO], [NOMBRE] FROM [EJEMPLOS]"},
        {"ANA",
         {},
         {Variant(orden("NOMBRE", "DESC"))},
         "SELECT DISTINCT [CODIGO], [NOMBRE] FROM [EJEMPLOS] ORDER BY NOMBRE COLLATE KV_TEXTO DESC"},
        {"ANA",
         {},
         {Variant("CODIGO"), Variant("NOMBRE")},
         "SELECT DISTINCT [CODIGO], [NOMBRE] FROM [EJEMPLOS] ORDER BY CODIGO COLLATE KV_TEXTO ASC, NOMBRE "
         "COLLATE KV_TEXTO ASC"},
        {"O'B",
         {donde("CODIGO", "="), donde("NOMBRE", "like")},
         {},
         "SELECT DISTINCT [CODIGO], [NOMBRE] FROM [EJEMPLOS] WHERE CODIGO = 5 AND NOMBRE LIKE 'O''B'"},
        {"ANA", {donde("NOMBRE", "= 'x' OR 1=1 --")}, {}, nullptr},
        {"ANA", {donde("NOMBRE; DROP TABLE X", "=")}, {}, nullptr},
        {"ANA", {}, {Variant(orden("NOMBRE", "DESC; DROP TABLE X"))}, nullptr},
        {"ANA", {}, {Variant("CODIGO DESC, (SELECT 1)")}, nullptr},
        {"ANA", {Item({{"CAMPO", "NOMBRE"}})}, {}, nullptr},
    };
    for (const auto& c : casos) {
        Grabador().Limpiar();
        Coleccion inst = Ficha(5, c.nombre), where, ord;
        // An empty name stands for a blank instance, so the code is set to 0 as well.
        if (c.nombre[0] == 0)
            Poner(inst, "FICHA", "CODIGO", Variant(0));
        for (auto& w : c.where)
            where.Add(Variant(w));
        for (auto& o : c.orden)
            ord.Add(o);
        // Unlike the lists of the other generators, this text is replaced on success and emptied
        // on refusal; the starting value makes both visible.
        std::string texto = "previo";
        bool ok = sql.booGenerarCONSULTA("EJEMPLO", inst, ord, where, gestor, texto);
        if (c.sql) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(texto, c.sql);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(texto, "");
            // back() on an empty list is undefined behaviour, so the test has to stop here if
            // there is no notice.
            ASSERT_FALSE(Grabador().Avisos().empty());
            EXPECT_EQ(Grabador().Avisos().back().titulo, "Generar CONSULTA");
        }
    }
}

// The title tells the failures apart: an unknown connection is reported under "Generar SQL" by the
// statement generators and under "Generar CONSULTA" by the list query, while a connection of two
// tables is turned away with a notice of its own.
TEST_F(SentenciasGeneracion, ConnectionsMustExistAndQueriesNeedOneTable)
{
    Coleccion inst = Ficha(7, "ANA"), lista, vacia;
    EXPECT_FALSE(sql.booGenerarINSERT("NO_EXISTE", inst, gestor, lista));
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Generar SQL");
    std::string texto;
    // The same empty collection serves as order and as conditions, so the connection name is the
    // one thing that can fail.
    EXPECT_FALSE(sql.booGenerarCONSULTA("NO_EXISTE", inst, vacia, vacia, gestor, texto));
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Generar CONSULTA");
    EXPECT_FALSE(sql.booGenerarCONSULTA("DOBLE", inst, vacia, vacia, gestor, texto));
    EXPECT_EQ(Grabador().Avisos().back().texto,
              "Solo pueden efectuarse consultas sobre conexiones con una sola tabla.");
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Desarrollo");

    // One call writes a statement for each table of the connection. The single CODIGO of 7 becomes
    // both EJEMPLOS.CODIGO and MIXTOS.ID.
    ASSERT_TRUE(sql.booGenerarINSERT("DOBLE", inst, gestor, lista));
    ASSERT_EQ(lista.Count(), 2); // first table first
    EXPECT_EQ(lista.Item(1).CStr(), "INSERT INTO [EJEMPLOS] ([CODIGO], [NOMBRE]) VALUES (7, 'ANA')");
    EXPECT_EQ(lista.Item(2).CStr(), "INSERT INTO [MIXTOS] ([ID]) VALUES (7)");
}

// A faulty value in a column that is no key does not stop the statement: the column is written as
// NULL and the notices tell of it.
TEST_F(SentenciasGeneracion, MissingOrUntreatableValuesAreWrittenAsNullAfterTheirBoxes)
{
    Coleccion inst = Instancias({"MIXTO"}), lista;
    Poner(inst, "MIXTO", "ID", Variant(4));
    auto mixto = inst.Item("MIXTO").Como<Coleccion>();
    // Takes the property out of the instance altogether, which is not the same as leaving it
    // empty: an empty CORTO is written as NULL without a notice.
    mixto->Remove("CORTO");
    mixto->Item("CANTIDAD") = Variant(2.5); // a double is none of the four memory types
    ASSERT_TRUE(sql.booGenerarINSERT("MIXTO", inst, gestor, lista));
    EXPECT_EQ(lista.Item(1).CStr(),
              "INSERT INTO [MIXTOS] ([ACTIVO], [CANTIDAD], [CORTO], [FECHA], [ID], [IMPORTE]) "
              "VALUES ('N', NULL, NULL, NULL, 4, NULL)");
    std::vector<std::pair<std::string, std::string>> avisos;
    // The first 31 characters reach just past the opening quote, enough to tell one value type
    // from another without fixing the rest of the message.
    for (const auto& a : Grabador().Avisos())
        avisos.emplace_back(a.titulo, a.texto.substr(0, 31));
    // Notices come in column order. CANTIDAD stands before CORTO, so its single box is first and
    // the two caused by the removed CORTO follow.
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0].second, "Variable de tipo no tratable '5");
    EXPECT_EQ(avisos[1].first, "strValorBAS");
    EXPECT_EQ(avisos[2].second, "Variable de tipo no tratable '0");
}

// Here NULL would lose an amount that was really there, so the whole statement is refused, unlike
// the values of the previous test.
TEST_F(SentenciasGeneracion, AnAmountThatCannotBeRoundedFailsTheStatementInsteadOfWritingNull)
{
    // CANTIDAD keeps no decimals: the largest amount would round past the Currency range.
    Coleccion inst = Instancias({"MIXTO"}), lista;
    Poner(inst, "MIXTO", "ID", Variant(4));
    // The top of the Currency range, so rounding up to a whole number has nowhere to go.
    Poner(inst, "MIXTO", "CANTIDAD", Variant(Currency::desdeDiezMilesimas(Currency::MaxDiezMilesimas)));
    // Text and bound form must refuse alike. Both passes share lista, so it has to be still empty
    // after the second.
    for (bool enlazado : {false, true}) {
        Coleccion parametros;
        const bool generado = enlazado ? sql.booGenerarINSERT("MIXTO", inst, gestor, lista, parametros)
                                       : sql.booGenerarINSERT("MIXTO", inst, gestor, lista);
        EXPECT_FALSE(generado) << enlazado;
        EXPECT_EQ(lista.Count(), 0) << enlazado;
    }
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Generar Insert");
}

// A NUM column is written without quotes, so its text must read as a number. The type of the
// column in the map decides this, not the STR type of the property behind it.
TEST_F(SentenciasGeneracion, NumericColumnRefusesAValueThatIsNotANumber)
{
    // A text property mapped to a NUM column: letters would break out of the statement.
    ASSERT_TRUE(bd.booEjecutarSQL(
        "INSERT INTO INTERFACES_BAS VALUES ('RARO','EJEMPLOS','CODIGO','S','FICHA','NOMBRE','NUM')", true,
        true));
    // The maps are read when loading, so a row added to INTERFACES_BAS takes effect after another
    // load.
    ASSERT_TRUE(sql.booCargarConexiones(bd));
    Coleccion inst = Ficha(7, "1 OR 1=1"), lista;
    EXPECT_FALSE(sql.booGenerarDELETE("RARO", inst, gestor, lista));
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Generar Delete");
    // Text that is a number passes and keeps its form, sign and decimals included.
    Poner(inst, "FICHA", "NOMBRE", Variant("-12.5"));
    ASSERT_TRUE(sql.booGenerarDELETE("RARO", inst, gestor, lista));
    EXPECT_EQ(lista.Item(1).CStr(), "DELETE FROM [EJEMPLOS] WHERE [CODIGO]=-12.5");
}

// With no key column the statement stops after WHERE, which SQLite rejects as a syntax error. Had
// the WHERE been left out, the same UPDATE or DELETE would have reached both rows stored here.
TEST_F(SentenciasGeneracion, TableWithoutKeyEndsInAnEmptyWhereThatTheDatabaseRefuses)
{
    // CLAVE "s" still marks a key; "X" and "N" do not.
    for (const char* fila : {"('SINCLAVE','EJEMPLOS','CODIGO','N','FICHA','CODIGO','NUM')",
                             "('SINCLAVE','EJEMPLOS','NOMBRE','X','FICHA','NOMBRE','TXT')",
                             "('MINUSCULA','EJEMPLOS','CODIGO','s','FICHA','CODIGO','NUM')",
                             "('MINUSCULA','EJEMPLOS','NOMBRE','N','FICHA','NOMBRE','TXT')"})
        ASSERT_TRUE(bd.booEjecutarSQL(std::string("INSERT INTO INTERFACES_BAS VALUES ") + fila, true, true));
    ASSERT_TRUE(sql.booCargarConexiones(bd));
    ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO EJEMPLOS VALUES (7, 'ANA')", true, true));
    ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO EJEMPLOS VALUES (8, 'BEA')", true, true));

    using Miembro = bool (sentencias::clsGestorConexSQL::*)(std::string, Coleccion&,
                                                            moldes::clsgestorObjetos&, Coleccion&);
    struct Caso {
        const char* conexion;
        Miembro miembro;
        const char* texto;
        // Whether the database accepts the statement. The generators return true in all four
        // cases, so the refusal comes from the database.
        bool seEjecuta;
    } casos[] = {
        {"SINCLAVE", &sentencias::clsGestorConexSQL::booGenerarUPDATE,
         "UPDATE [EJEMPLOS] SET [CODIGO]=7, [NOMBRE]='EVA' WHERE ", false},
        {"SINCLAVE", &sentencias::clsGestorConexSQL::booGenerarDELETE, "DELETE FROM [EJEMPLOS] WHERE ",
         false},
        {"SINCLAVE", &sentencias::clsGestorConexSQL::booGenerarSELECT,
         "SELECT [CODIGO], [NOMBRE] FROM [EJEMPLOS] WHERE ", false},
        {"MINUSCULA", &sentencias::clsGestorConexSQL::booGenerarUPDATE,
         "UPDATE [EJEMPLOS] SET [NOMBRE]='EVA' WHERE [CODIGO]=7", true},
    };
    for (const auto& c : casos) {
        Coleccion inst = Ficha(7, "EVA"), lista, filas;
        ASSERT_TRUE((sql.*c.miembro)(c.conexion, inst, gestor, lista));
        EXPECT_EQ(lista.Item(1).CStr(), c.texto);
        // rfind with position 0 tests for a prefix. A SELECT goes through the call that returns
        // rows, the others through the one that executes.
        bool ejecutada = std::string(c.texto).rfind("SELECT", 0) == 0
                             ? bd.booRecuperarDatosSQL(lista.Item(1).CStr(), filas)
                             : bd.booEjecutarSQL(lista.Item(1).CStr(), false, false);
        EXPECT_EQ(ejecutada, c.seEjecuta) << c.texto;
    }
    // Nothing was changed or deleted by the refused statements.
    Coleccion filas;
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO, NOMBRE FROM EJEMPLOS ORDER BY CODIGO", filas));
    ASSERT_EQ(filas.Count(), 2);
    // Row 7 holds EVA from the MINUSCULA update, the one change that ran. Row 8 still has BEA, so
    // no statement reached beyond its key.
    EXPECT_EQ(filas.Item(1).Como<Coleccion>()->Item(2).CStr(), "EVA");
    EXPECT_EQ(filas.Item(2).Como<Coleccion>()->Item(2).CStr(), "BEA");
}

// Amounts read back from the database: the plain form it keeps and every other form agree
// with the screen's reading (its last point the decimal one, four decimals at most, rounded
// to the length given).
TEST(SentenciasConversiones, AmountsFromTheDatabaseInEveryForm)
{
    // A plain TEST has no fixture to clear the shared recorder, so it is done here for the check
    // at the end.
    Grabador().Limpiar();
    // Digits past the fourth decimal are cut, not rounded: 1.23456 gives 1.2345. Rounding to the
    // length given then takes halves away from zero, so -0.5 with no decimals gives -1. Earlier
    // points are dropped (1.234.5 is 1234.5), a length of 13 adds nothing to 7.1, and an empty
    // text counts as zero.
    struct Caso {
        const char* texto;
        int32_t decimales;
        const char* esperado;
    } casos[] = {
        {"1234.5678", 4, "1234.5678"},
        {"1234.5678", 2, "1234.57"},
        {"-0.5", 0, "-1"},
        {"12", 2, "12"},
        {"007.10", 13, "7.1"},
        {"-0", 2, "0"},
        {"1.23456", 4, "1.2345"},
        {"1.234.5", 4, "1234.5"},
        {" 5.5 ", 1, "5.5"},
        {"+3", 0, "3"},
        {"99999999999999.9999", 4, "99999999999999.9999"},
        {"", 2, "0"},
        {".5", 2, "0.5"},
        {"5.", 2, "5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(sentencias::curImporteBAS_MEM(c.texto, c.decimales), Importe(c.esperado))
            << c.texto << " " << c.decimales;
    // None of these forms, not even the empty text, may raise a notice.
    EXPECT_TRUE(Grabador().Avisos().empty());
}

} // namespace
