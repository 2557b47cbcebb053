// A temporary definitions-and-data database for the generator's tests: object definitions,
// connection maps and the mapped tables, with the storage, object manager and generator
// loaded from it.
#pragma once

#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsGestorConexSQL.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace prueba
{

// One OBJETOS row: object, order, property, memory type, length.
inline std::string Propiedad(const char* objeto, int orden, const char* campo, const char* tipo, int num)
{
    // The values go in by position, so their order and number (22) must match the columns of
    // OBJETOS in Esquema. Names are spliced in as they stand, and one with a single quote would
    // end its literal early. NUM takes num: for a STR it is the most characters kept, for a CUR
    // the decimals.
    return std::string("INSERT INTO OBJETOS VALUES ('") + objeto + "'," + std::to_string(orden) + ",'" +
           campo + "','" + campo + " cas','" + campo + " eus','" + tipo + "','N','','" + std::to_string(num) +
           "','','0','0','','TEXTO','0','','0','','0','N','0','');\n";
}

// The maps go in out of column order (NOMBRE before CODIGO, ID before ACTIVO), while the generated
// statements list columns by name. DOBLE maps two tables and takes the key of both from FICHA's
// CODIGO.
inline std::string Esquema()
{
    std::string s = R"(
CREATE TABLE OBJETOS (OBJETO TEXT COLLATE NOCASE, ORDEN INTEGER, CAMPO TEXT COLLATE NOCASE, DES_CAS TEXT,
  DES_EUS TEXT, TIPO TEXT, OBLIGATORIO TEXT, VAL_DEF TEXT, NUM TEXT, TAG TEXT, CONTADOR TEXT, PARTIDA TEXT,
  SUBPARTIDA TEXT, TIPO_DATO TEXT, DECIMALES TEXT, TIPO_EXT TEXT, LON_EXT TEXT, TIPO_SAL TEXT, LON_SAL TEXT,
  ADMITE_NEG TEXT, CONTADOR_ALTERNATIVO TEXT, MODALIDAD TEXT);
CREATE TABLE INTERFACES_BAS (CONEXION TEXT COLLATE NOCASE, TABLA TEXT COLLATE NOCASE,
  CAMPO TEXT COLLATE NOCASE, CLAVE TEXT, OBJETO TEXT, PROPIEDAD TEXT, TIPO_BAS TEXT);
CREATE TABLE EJEMPLOS (CODIGO INTEGER NOT NULL PRIMARY KEY, NOMBRE TEXT COLLATE NOCASE);
CREATE TABLE MIXTOS (ID INTEGER NOT NULL PRIMARY KEY, IMPORTE TEXT, ACTIVO TEXT, FECHA TEXT, CORTO TEXT COLLATE NOCASE,
  CANTIDAD TEXT);
INSERT INTO INTERFACES_BAS VALUES ('EJEMPLO','EJEMPLOS','NOMBRE','N','FICHA','NOMBRE','TXT');
INSERT INTO INTERFACES_BAS VALUES ('EJEMPLO','EJEMPLOS','CODIGO','S','FICHA','CODIGO','NUM');
INSERT INTO INTERFACES_BAS VALUES ('MIXTO','MIXTOS','ID','S','MIXTO','ID','NUM');
INSERT INTO INTERFACES_BAS VALUES ('MIXTO','MIXTOS','IMPORTE','N','MIXTO','IMPORTE','NUM');
INSERT INTO INTERFACES_BAS VALUES ('MIXTO','MIXTOS','ACTIVO','N','MIXTO','ACTIVO','TXT');
INSERT INTO INTERFACES_BAS VALUES ('MIXTO','MIXTOS','FECHA','N','MIXTO','FECHA','FEC');
INSERT INTO INTERFACES_BAS VALUES ('MIXTO','MIXTOS','CORTO','N','MIXTO','CORTO','TXT');
INSERT INTO INTERFACES_BAS VALUES ('MIXTO','MIXTOS','CANTIDAD','N','MIXTO','CANTIDAD','NUM');
INSERT INTO INTERFACES_BAS VALUES ('DOBLE','EJEMPLOS','CODIGO','S','FICHA','CODIGO','NUM');
INSERT INTO INTERFACES_BAS VALUES ('DOBLE','EJEMPLOS','NOMBRE','N','FICHA','NOMBRE','TXT');
INSERT INTO INTERFACES_BAS VALUES ('DOBLE','MIXTOS','ID','S','FICHA','CODIGO','NUM');
)";
    s += Propiedad("FICHA", 1, "CODIGO", "LNG", 6) + Propiedad("FICHA", 2, "NOMBRE", "STR", 40);
    // Expected literals in the tests hang on these lengths: CORTO keeps 3 characters, IMPORTE 2
    // decimals, CANTIDAD none.
    s += Propiedad("MIXTO", 1, "ID", "LNG", 6) + Propiedad("MIXTO", 2, "IMPORTE", "CUR", 2) +
         Propiedad("MIXTO", 3, "ACTIVO", "BOO", 1) + Propiedad("MIXTO", 4, "FECHA", "STR", 10) +
         Propiedad("MIXTO", 5, "CORTO", "STR", 3) + Propiedad("MIXTO", 6, "CANTIDAD", "CUR", 0);
    return s;
}

// googletest builds a new fixture for each test, so maps, rows or definitions changed by one test
// do not reach the next.
class Entorno : public ::testing::Test
{
  protected:
    // The order matters: the tables must exist before connecting, and the object manager and
    // generator both load through bd. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        // The recorder is shared by the whole process, so notices left by an earlier test would
        // fail the check at the end of this method.
        plataforma::Grabador().Limpiar();
        ruta = m_carpeta.Ruta("TR917_BDE.mdb");
        deposito::BaseDatos::Crear(ruta)->EjecutarGuion(Esquema());
        ASSERT_TRUE(bd.booConectar(ruta, false, false));
        ASSERT_TRUE(gestor.booCargarGestorObjetos(bd));
        ASSERT_TRUE(sql.booCargarConexiones(bd));
        ASSERT_TRUE(plataforma::Grabador().Avisos().empty());
    }
    void TearDown() override
    {
        bd.CerrarBD();
    }
    // Instances keyed by object name, one fresh instance of each object given.
    plataforma::Coleccion Instancias(std::initializer_list<const char*> objetos)
    {
        plataforma::Coleccion c;
        for (auto o : objetos) {
            auto v = plataforma::NuevaColeccion();
            // EXPECT, because googletest's ASSERT macros return without a value and cannot be used
            // in a function that returns one.
            EXPECT_TRUE(gestor.booCrearObjeto(o, *v));
            c.Add(plataforma::Variant(v), o);
        }
        return c;
    }
    void Poner(plataforma::Coleccion& inst, const char* objeto, const char* prop, plataforma::Variant v)
    {
        // Goes through the manager's assignment. Tests that need a value of the wrong type write
        // to the instance's Item directly instead.
        EXPECT_TRUE(gestor.AsignarValor(objeto, prop, v, *inst.Item(objeto).Como<plataforma::Coleccion>()));
    }
    plataforma::Variant Leer(plataforma::Coleccion& inst, const char* objeto, const char* prop)
    {
        return inst.Item(objeto).Como<plataforma::Coleccion>()->Item(prop);
    }

    // Declared first, so it is built before carpeta, which reads it, and destroyed after bd.
    pruebas::CarpetaTemporal m_carpeta{"kvsql"};
    const std::string carpeta = m_carpeta.ruta();
    std::string ruta;
    deposito::clsInterfazAlmacDAO36 bd;
    moldes::clsgestorObjetos gestor;
    sentencias::clsGestorConexSQL sql;
};

} // namespace prueba
