// Round trips on a real temporary database: statements generated from instances are run
// through the storage and the rows read back give the same values.
#include "Entorno.h"

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Grabador;
using plataforma::Variant;

namespace
{

// Each test sends values the whole way round: sql turns an instance into statements, bd runs them,
// and booBAS_MEM copies the row found into a second instance, so a value lost on either side shows
// up as a difference.
class SentenciasIdaVuelta : public prueba::Entorno
{
  protected:
    // CANTIDAD is fixed at -3, so each record built here also carries a negative whole amount. The
    // importe text must be one that desdeTexto can parse, because its result is dereferenced
    // without a check.
    Coleccion Mixto(long id, const char* importe, bool activo, const char* fecha, const char* corto)
    {
        Coleccion inst = Instancias({"MIXTO"});
        Poner(inst, "MIXTO", "ID", Variant(id));
        Poner(inst, "MIXTO", "IMPORTE", Variant(*Currency::desdeTexto(importe)));
        Poner(inst, "MIXTO", "ACTIVO", Variant(activo));
        Poner(inst, "MIXTO", "FECHA", Variant(fecha));
        Poner(inst, "MIXTO", "CORTO", Variant(corto));
        Poner(inst, "MIXTO", "CANTIDAD", Variant(*Currency::desdeTexto("-3")));
        return inst;
    }
    // Writes with the kind asked (bound or literal), then reads the record back by its key.
    bool Guardar(bool enlazado,
                 bool (sentencias::clsGestorConexSQL::*texto)(std::string, Coleccion&,
                                                              moldes::clsgestorObjetos&, Coleccion&),
                 bool (sentencias::clsGestorConexSQL::*ligado)(std::string, Coleccion&,
                                                               moldes::clsgestorObjetos&, Coleccion&,
                                                               Coleccion&),
                 const char* conexion, Coleccion& inst)
    {
        // For the literal kind parametros stays empty and is still handed to the transaction, so
        // both kinds run through the same call. The two member pointers pick the overload with or
        // without the parameter list.
        Coleccion lista, parametros;
        bool ok = enlazado ? (sql.*ligado)(conexion, inst, gestor, lista, parametros)
                           : (sql.*texto)(conexion, inst, gestor, lista);
        return ok && bd.booEjecutarTransaccion(lista, parametros, true, true);
    }
    // The instance in clave only needs its key property filled. False covers a SELECT that could
    // not be built, a query that failed and a row count other than one, so a deleted record reads
    // as false.
    bool Releer(const char* conexion, Coleccion& clave, Coleccion& destino)
    {
        Coleccion lista, parametros, filas;
        if (!sql.booGenerarSELECT(conexion, clave, gestor, lista, parametros))
            return false;
        // Statement 1 has its own collection of values at position 1 of parametros; positions
        // count from 1.
        if (!bd.booRecuperarDatosSQL(lista.Item(1).CStr(), *parametros.Item(1).Como<Coleccion>(), filas) ||
            filas.Count() != 1)
            return false;
        return sql.booBAS_MEM(conexion, *filas.Item(1).Como<Coleccion>(), destino, gestor).CBool();
    }
};

using G = sentencias::clsGestorConexSQL;

TEST_F(SentenciasIdaVuelta, InsertSelectUpdateDeleteKeepEveryValue)
{
    for (bool enlazado : {true, false}) {
        SCOPED_TRACE(enlazado ? "bound" : "literal");
        // Both passes insert the ids 1 to 4, so the table has to be emptied before the second one
        // or its first INSERT would meet an existing key.
        ASSERT_TRUE(bd.booEjecutarSQL("DELETE FROM MIXTOS", true, true));
        // The texts try what a literal could break on: a quote inside, a semicolon with a comment
        // mark, letters outside ASCII and the empty text. None is longer than three characters,
        // since CORTO is cut to three when read back. The dates include a leap day and an empty
        // one.
        struct Caso {
            long id;
            const char* importe;
            bool activo;
            const char* fecha;
            const char* corto;
        } casos[] = {
            {1, "1234.56", true, "25-12-2003", "ÑÇÁ"},
            {2, "-0.01", false, "", "O'B"},
            {3, "999999999.99", true, "29-02-2004", ";--"},
            {4, "0", false, "01-01-2003", ""},
        };
        for (const auto& c : casos) {
            Coleccion inst = Mixto(c.id, c.importe, c.activo, c.fecha, c.corto);
            ASSERT_TRUE(Guardar(enlazado, &G::booGenerarINSERT, &G::booGenerarINSERT, "MIXTO", inst));
            Coleccion clave = Instancias({"MIXTO"}), leido = Instancias({"MIXTO"});
            Poner(clave, "MIXTO", "ID", Variant(c.id));
            ASSERT_TRUE(Releer("MIXTO", clave, leido));
            // FECHA is left out of this list because its text may differ after the trip; the
            // statements generated below compare it.
            for (const char* p : {"ID", "IMPORTE", "ACTIVO", "CORTO", "CANTIDAD"})
                EXPECT_EQ(Leer(leido, "MIXTO", p), Leer(inst, "MIXTO", p)) << c.id << " " << p;
            // The date reads back to the same day: written again it gives the same text.
            Coleccion a, b;
            // The overload without parameters puts the values in the statement itself, so
            // comparing the two texts compares the whole record.
            ASSERT_TRUE(sql.booGenerarINSERT("MIXTO", inst, gestor, a));
            ASSERT_TRUE(sql.booGenerarINSERT("MIXTO", leido, gestor, b));
            EXPECT_EQ(a.Item(1).CStr(), b.Item(1).CStr());
        }

        Coleccion cambio = Mixto(2, "10.5", true, "31-12-2003", "ZZZ");
        ASSERT_TRUE(Guardar(enlazado, &G::booGenerarUPDATE, &G::booGenerarUPDATE, "MIXTO", cambio));
        // Four records are in the table, so a count of 1 shows that the key limited the update to
        // record 2.
        EXPECT_EQ(bd.lngFilasAfectadas(), 1);
        Coleccion clave = Instancias({"MIXTO"}), leido = Instancias({"MIXTO"});
        Poner(clave, "MIXTO", "ID", Variant(2));
        ASSERT_TRUE(Releer("MIXTO", clave, leido));
        EXPECT_EQ(Leer(leido, "MIXTO", "IMPORTE").CCur(), *Currency::desdeTexto("10.5"));
        EXPECT_EQ(Leer(leido, "MIXTO", "CORTO").CStr(), "ZZZ");

        // Id 99 was never inserted. Guardar still succeeds, as an UPDATE that finds nothing is no
        // failure; only the row count tells it apart.
        Coleccion ausente = Mixto(99, "1", true, "", "A");
        ASSERT_TRUE(Guardar(enlazado, &G::booGenerarUPDATE, &G::booGenerarUPDATE, "MIXTO", ausente));
        EXPECT_EQ(bd.lngFilasAfectadas(), 0); // met no record: the caller is told

        // Here clave holds just the ID, which is enough for the DELETE.
        ASSERT_TRUE(Guardar(enlazado, &G::booGenerarDELETE, &G::booGenerarDELETE, "MIXTO", clave));
        EXPECT_EQ(bd.lngFilasAfectadas(), 1);
        EXPECT_FALSE(Releer("MIXTO", clave, leido));
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(SentenciasIdaVuelta, HostileNameIsStoredAndReadBackAsText)
{
    // The quote would close a literal early and leave the rest to be read as a second statement.
    const char* nombre = "O'Brien ; DROP TABLE X";
    for (bool enlazado : {true, false}) {
        // Each kind gets its own code because both records must stay in the table for the list
        // query, which expects two.
        long codigo = enlazado ? 1 : 2;
        Coleccion inst = Instancias({"FICHA"});
        Poner(inst, "FICHA", "CODIGO", Variant(codigo));
        Poner(inst, "FICHA", "NOMBRE", Variant(nombre));
        ASSERT_TRUE(Guardar(enlazado, &G::booGenerarINSERT, &G::booGenerarINSERT, "EJEMPLO", inst));
        Coleccion leido = Instancias({"FICHA"});
        // The inserted instance serves as the key too, since it already carries CODIGO.
        ASSERT_TRUE(Releer("EJEMPLO", inst, leido));
        EXPECT_EQ(Leer(leido, "FICHA", "NOMBRE").CStr(), nombre);
    }
    // The list query finds both by the name, bound or as a literal.
    Coleccion valores = Instancias({"FICHA"}), where, orden, parametros, filas;
    // The condition is split in two: valores holds the value to compare, while the where entry
    // gives the property and the operator.
    Poner(valores, "FICHA", "NOMBRE", Variant(nombre));
    auto item = plataforma::NuevaColeccion();
    item->Add(Variant("NOMBRE"), "CAMPO");
    item->Add(Variant("="), "OPERADOR");
    where.Add(Variant(item));
    orden.Add(Variant("CODIGO"));
    std::string texto;
    ASSERT_TRUE(sql.booGenerarCONSULTA("EJEMPLO", valores, orden, where, gestor, texto, parametros));
    ASSERT_TRUE(bd.booRecuperarDatosSQL(texto, parametros, filas));
    EXPECT_EQ(filas.Count(), 2);
    ASSERT_TRUE(sql.booGenerarCONSULTA("EJEMPLO", valores, orden, where, gestor, texto));
    // The collection still holds two rows from the bound query, so a count of 2 here also shows
    // that it is refilled and not added to.
    ASSERT_TRUE(bd.booRecuperarDatosSQL(texto, filas));
    EXPECT_EQ(filas.Count(), 2);
    // The single match is EJEMPLOS, whose rows were just read, so no table X exists and EJEMPLOS
    // is still there.
    ASSERT_TRUE(bd.booRecuperarDatosSQL(
        "SELECT COUNT(*) FROM sqlite_schema WHERE name='X' OR name='EJEMPLOS'", filas));
    EXPECT_EQ(filas.Item(1).Como<Coleccion>()->Item(1).CStr(), "1");
}

TEST_F(SentenciasIdaVuelta, EachStatementOfASaveTellsTheRowsItChanged)
{
    // Only MIXTOS receives a record 2, so the two deletes of DOBLE must give different counts.
    Coleccion mixto = Mixto(2, "1", true, "", "A");
    ASSERT_TRUE(Guardar(true, &G::booGenerarINSERT, &G::booGenerarINSERT, "MIXTO", mixto));
    Coleccion ficha = Instancias({"FICHA"}), lista, parametros, filas;
    Poner(ficha, "FICHA", "CODIGO", Variant(2));
    ASSERT_TRUE(sql.booGenerarDELETE("DOBLE", ficha, gestor, lista, parametros));
    // The last argument collects one count for each statement, in the order of the list; a single
    // total would hide which table had no record.
    ASSERT_TRUE(bd.booEjecutarTransaccion(lista, parametros, true, true, &filas));
    ASSERT_EQ(filas.Count(), 2);
    EXPECT_EQ(filas.Item(1).CLng(), 0); // EJEMPLOS had no record 2
    EXPECT_EQ(filas.Item(2).CLng(), 1);
}

TEST_F(SentenciasIdaVuelta, DuplicateInsertGives3022AndLeavesTheFirstRecord)
{
    Coleccion inst = Instancias({"FICHA"});
    Poner(inst, "FICHA", "CODIGO", Variant(5));
    Poner(inst, "FICHA", "NOMBRE", Variant("PRIMERO"));
    ASSERT_TRUE(Guardar(true, &G::booGenerarINSERT, &G::booGenerarINSERT, "EJEMPLO", inst));
    Poner(inst, "FICHA", "NOMBRE", Variant("SEGUNDO"));
    Coleccion lista, parametros;
    // The steps are written out instead of calling Guardar because the last argument of the
    // transaction has to be false here. With it the failure puts up no notice, and the caller
    // learns the cause from booClaveDuplicada.
    ASSERT_TRUE(sql.booGenerarINSERT("EJEMPLO", inst, gestor, lista, parametros));
    EXPECT_FALSE(bd.booEjecutarTransaccion(lista, parametros, true, false));
    EXPECT_TRUE(bd.booClaveDuplicada());
    EXPECT_TRUE(Grabador().Avisos().empty());
    Coleccion leido = Instancias({"FICHA"});
    // By now inst holds SEGUNDO, so reading PRIMERO by the same code proves that the value came
    // from the table and that the second INSERT replaced nothing.
    ASSERT_TRUE(Releer("EJEMPLO", inst, leido));
    EXPECT_EQ(Leer(leido, "FICHA", "NOMBRE").CStr(), "PRIMERO");
}

} // namespace
