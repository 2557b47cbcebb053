// Object and property definitions served from the two text files.
#include "Ayuda.h"

#include "dll/ajustes/clsInterfazAlmac.h"

using prueba::Titulos;

// Writes an object file and a property file into a private folder, points the store at both and
// reads rows back through booRecuperarDatos. The number of columns asked for picks the file: one
// column reads the objects, while the 2 and 22 used here read the properties. Recuperar makes the
// call and Fila flattens a returned row into strings, so the tests can compare plain vectors.
class AjustesAlmacen : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        prueba::EscribirLineas(dir.Ruta("OBJ_OBJ.TXT"), {"DECLARACION|Declaración", "PRESENTADOR"});
        std::string largo;
        for (int i = 1; i <= 25; ++i) {
            // The bar goes only between values, so this row has exactly 25 fields, three more than
            // the 22 columns asked for below.
            largo += "v" + std::to_string(i) + (i < 25 ? "|" : "");
        }
        prueba::EscribirLineas(dir.Ruta("OBJ_PRO.TXT"), {largo, "DECLARACION|1| NIF ", "", "A||C|"});
        almacen.strFicheroObjetos(dir.Ruta("OBJ_OBJ.TXT"));
        almacen.strFicheroPropiedades(dir.Ruta("OBJ_PRO.TXT"));
    }

    static plataforma::Coleccion Columnas(int n)
    {
        plataforma::Coleccion c;
        for (int i = 0; i < n; ++i) {
            c.Add("COL" + std::to_string(i));
        }
        return c;
    }

    bool Recuperar(int columnas, plataforma::Coleccion& filas)
    {
        plataforma::Coleccion campos = Columnas(columnas), tablas, opciones, orden;
        tablas.Add("TABLA_QUE_NO_CUENTA");
        orden.Add("ORDEN");
        return almacen.booRecuperarDatos(campos, tablas, opciones, orden, filas);
    }

    static std::vector<std::string> Fila(plataforma::Coleccion& filas, long n)
    {
        std::vector<std::string> v;
        for (const auto& c : *filas.Item(n).Como<plataforma::Coleccion>()) {
            v.push_back(c.CStr());
        }
        return v;
    }

    prueba::CarpetaTemporal dir;
    ajustes::clsInterfazAlmac almacen;
};

TEST_F(AjustesAlmacen, OneColumnReadsTheObjectsFileWhateverItsName)
{
    plataforma::Coleccion filas;
    ASSERT_TRUE(Recuperar(1, filas));
    ASSERT_EQ(filas.Count(), 2);
    EXPECT_EQ(Fila(filas, 1), (std::vector<std::string>{"DECLARACION", "Declaración"}));
    EXPECT_EQ(Fila(filas, 2), (std::vector<std::string>{"PRESENTADOR"}));
}

// A short row is padded with empty strings but a long one is not cut: with 22 columns, 3 fields
// become 22 and 25 stay 25. Fields are trimmed, so " NIF " gives "NIF", and an empty line still
// counts as a row.
TEST_F(AjustesAlmacen, PropertyRowsGetAsManyFieldsAsColumnsAskedOrMore)
{
    plataforma::Coleccion filas;
    ASSERT_TRUE(Recuperar(22, filas));
    ASSERT_EQ(filas.Count(), 4);
    EXPECT_EQ(Fila(filas, 1).size(), 25u);
    EXPECT_EQ(Fila(filas, 1)[24], "v25");
    auto corta = Fila(filas, 2);
    ASSERT_EQ(corta.size(), 22u);
    EXPECT_EQ(corta[2], "NIF");
    EXPECT_EQ(corta[21], "");
    EXPECT_EQ(Fila(filas, 3), std::vector<std::string>(22, ""));
    auto vacios = Fila(filas, 4);
    EXPECT_EQ(vacios[0], "A");
    EXPECT_EQ(vacios[1], "");
    EXPECT_EQ(vacios[2], "C");
    EXPECT_EQ(vacios.size(), 22u);
}

TEST_F(AjustesAlmacen, RowsAreAppendedAfterWhatTheCollectionHolds)
{
    plataforma::Coleccion filas;
    filas.Add("anterior");
    ASSERT_TRUE(Recuperar(2, filas));
    // One earlier entry plus the four property lines; the two lines of the objects file would have
    // given 3.
    EXPECT_EQ(filas.Count(), 5);
    EXPECT_EQ(filas.Item(1).CStr(), "anterior");
}

TEST_F(AjustesAlmacen, NoColumnOrMissingFileFailsWithItsBox)
{
    plataforma::Coleccion filas;
    EXPECT_FALSE(Recuperar(0, filas));
    EXPECT_EQ(filas.Count(), 0);
    almacen.strFicheroObjetos(dir.Ruta("NO_HAY.TXT"));
    EXPECT_FALSE(Recuperar(1, filas));
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"Recuperar Datos", "Recuperar Datos"}));
}
