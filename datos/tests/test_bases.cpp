// The databases the build lays into the application folder: the definitions load into the
// object manager, the generator and the message manager, and the empty data database has
// exactly the design that the connection maps ask for.
#include "dll/avisos/clsGestorMensajes.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsGestorConexSQL.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

using plataforma::Coleccion;
using plataforma::Grabador;

namespace
{

const std::string Aplicacion = KV_APP_DIR;

class DatosBases : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Cleared before the databases are opened, so that a notice recorded while connecting also
        // counts in the check that ends each test.
        Grabador().Limpiar();
        // A failed assertion in SetUp keeps the test body from running, so the tests can take both
        // connections as open.
        ASSERT_TRUE(bdl.booConectar(Aplicacion + "/TR917_BDL.mdb", false, true));
        ASSERT_TRUE(bdv.booConectar(Aplicacion + "/BDV.mdb", false, true));
    }
    deposito::clsInterfazAlmacDAO36 bdl, bdv;
};

TEST_F(DatosBases, DataDatabaseHasTheDesignOfTheConnectionMaps)
{
    moldes::clsgestorObjetos gestor;
    sentencias::clsGestorConexSQL sql;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(bdl));
    ASSERT_TRUE(sql.booCargarConexiones(bdl));
    Coleccion diseno;
    // The design is drawn from the connections just loaded, so booCargarConexiones must come
    // first. The count is checked because an empty design would give the validation nothing to
    // compare.
    sql.DiseñoBaseDatos(diseno);
    EXPECT_GT(diseno.Count(), 0);
    EXPECT_TRUE(bdv.booValidarDiseñoBaseDatos(diseno));

    // Every mapped property is defined, so maps and definitions cannot drift apart.
    Coleccion filas;
    ASSERT_TRUE(bdl.booRecuperarDatosSQL("SELECT OBJETO, PROPIEDAD FROM INTERFACES_BAS", filas));
    for (auto& f : filas) {
        auto fila = f.Como<Coleccion>();
        // An empty memory type means that the object manager has no such property. Items follow
        // the order of the SELECT: 1 is OBJETO, 2 is PROPIEDAD.
        EXPECT_NE(gestor.strTipoMemoria(fila->Item(1).CStr(), fila->Item(2).CStr()), "")
            << fila->Item(1).CStr() << "." << fila->Item(2).CStr();
    }
    // The collection still holds the mapped rows; reading the count at row 1, column 1 relies on
    // the query replacing them.
    ASSERT_TRUE(bdv.booRecuperarDatosSQL("SELECT COUNT(*) FROM OPERACIONES", filas));
    EXPECT_EQ(filas.Item(1).Como<Coleccion>()->Item(1).CStr(), "0");
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(DatosBases, MessagesAndCodeListsComeInBothLanguages)
{
    avisos::clsGestorMensajes mensajes;
    ASSERT_TRUE(mensajes.booInicializar(Aplicacion + "/TR917_BDL.mdb", "CON", "CON"));
    EXPECT_EQ(mensajes.strMensaje("CON", 1, "C"), "Aceptar");
    EXPECT_EQ(mensajes.strMensaje("CON", 1, "E"), "Onartu");
    EXPECT_EQ(mensajes.strMensaje("PAN", 50, "C"), "Ordenar por NIF");
    EXPECT_EQ(mensajes.strMensaje("PAN", 51, "E"), "Izenaren arabera ordenatu");

    Coleccion listas;
    ASSERT_TRUE(bdl.booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS",
                                    listas));
    ASSERT_TRUE(bdl.booAgregarLista("PAISES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PAISES",
                                    listas));
    // Both lists gather in one collection under their table names. An entry is found by its code
    // after "K_", so BE is K_BE.
    auto be = listas.Item("PAISES").Como<Coleccion>()->Item("K_BE").Como<Coleccion>();
    EXPECT_EQ(be->Item("DES_CAS").CStr(), "Bélgica");
    EXPECT_EQ(be->Item("DES_EUS").CStr(), "Belgika");
    EXPECT_TRUE(Grabador().Avisos().empty());
}

} // namespace
