// The import manager: entities and messages from the definition database, lists, fixed
// formats and the remembered settings.
#include "Ayuda.h"

#include "dll/ingesta/clsGesImportacion.h"

#include "plataforma/Ini.h"
#include "plataforma/pruebas/Ficheros.h"

#include <filesystem>

using namespace prueba;
using ingesta::clsGesImportacion;
using plataforma::Coleccion;

namespace
{
// Checks the import manager against a definition database that the fixture builds anew for each
// test in its own folder. Tests about entities and messages call booInicializar first and then
// read what it loaded; the tests of lists, formats and settings use a manager that was never
// initialised. Anything that has to influence the load, such as the language or a changed table,
// is put in place before that call. Failures are seen in two ways, the boolean result and the
// notices gathered by plataforma::Grabador, which a test clears first when it counts them.
class Gestor : public pruebas::ConCarpeta
{
  protected:
    std::string bdl = CrearBDL(Ruta("TR917_BDL.mdb"));
};
} // namespace

TEST_F(Gestor, InicializarCargaEntidadesEnOrdenConSusDependientes)
{
    clsGesImportacion g;
    ASSERT_TRUE(g.booInicializar(bdl));
    ASSERT_EQ(g.colEntidades().Count(), 3);
    EXPECT_EQ(g.Entidad(1)->strNombre(), "DECLARANTE");
    EXPECT_EQ(g.Entidad(2)->strTipoRegistro(), "2");
    EXPECT_EQ(g.Entidad(2)->strDescripcionPlural(), "Operaciones");
    EXPECT_TRUE(g.Entidad(1)->booComprobarExistencia());
    EXPECT_FALSE(g.Entidad(2)->booComprobarExistencia());
    EXPECT_EQ(g.objGestorMensajes().strMensaje("M_CAPTION"), "Importación de datos");
    // The name is matched without its outer blanks and in any case. Positions start at 1, which
    // leaves 0 free to mean that no entity has the name.
    EXPECT_EQ(g.lngNumeroEntidad("  operacion "), 2);
    EXPECT_EQ(g.lngNumeroEntidad("NADA"), 0);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(Gestor, UnaEntidadSeEncuentraPorSuNombreSinCasoNiBlancosTengaONoLetrasFueraDeAscii)
{
    clsGesImportacion g;
    ASSERT_TRUE(g.booInicializar(bdl));
    // Renaming after the load shows that the search goes by the current name, not by the one read
    // from the database.
    g.Entidad(1)->strNombre("Año");
    // Case is ignored for Ñ as well, but letters are not reduced to their plain form: "ano" does
    // not find "Año", nor "OPERACIÓN" the entity OPERACION. An empty name finds nothing.
    const std::pair<const char*, long> casos[] = {
        {"AÑO", 1}, {" año ", 1}, {"ano", 0}, {"AÑOS", 0}, {"operacion", 2}, {"OPERACIÓN", 0}, {"", 0},
    };
    for (const auto& [nombre, numero] : casos)
        EXPECT_EQ(g.lngNumeroEntidad(nombre), numero) << nombre;
}

TEST_F(Gestor, ElIdiomaSeFijaAlInicializar)
{
    clsGesImportacion g;
    g.strIdioma("E");
    ASSERT_TRUE(g.booInicializar(bdl));
    // Comes after the load on purpose: the texts already read must stay in Basque.
    g.strIdioma("C");
    EXPECT_EQ(g.Entidad(2)->strDescripcionPlural(), "Eragiketak");
    EXPECT_EQ(g.objGestorMensajes().strMensaje("M_CAPTION"), "Datuen inportazioa");
}

TEST_F(Gestor, EntidadesAsociadasYDependientes)
{
    auto dtb = deposito::BaseDatos::Abrir(bdl, {});
    // Blanks, lower case and a trailing comma in one value: cut at the comma it gives " declarante
    // " and a blank piece, and only the first may count, hence the single associated entity below.
    dtb->Ejecutar(
        "UPDATE IMPORTACION_ENTIDADES SET ENTIDAD_ASOCIADA = ' declarante , ' WHERE ENTIDAD = 'OPERACION'");
    // Lets go of the test's connection before the manager opens the same file.
    dtb.reset();
    clsGesImportacion g;
    ASSERT_TRUE(g.booInicializar(bdl));
    EXPECT_TRUE(g.Entidad(2)->booEsEntidadAsociada("DECLARANTE"));
    EXPECT_EQ(g.Entidad(2)->colEntidadesAsociadas().Count(), 1);
    // The link is stored only on OPERACION; the load has to add the reverse one to DECLARANTE.
    EXPECT_TRUE(g.Entidad(1)->colEntidadesDependientes().Existe("OPERACION"));
}

TEST_F(Gestor, UnaBaseSinTablasFallaConSuAviso)
{
    deposito::BaseDatos::Crear(Ruta("vacia.mdb"));
    clsGesImportacion g;
    EXPECT_FALSE(g.booInicializar(Ruta("vacia.mdb")));
    EXPECT_FALSE(plataforma::Grabador().Avisos().empty());
    // Tried after the notices are checked, so that those can only come from the database without
    // tables.
    EXPECT_FALSE(g.booInicializar(Ruta("no_existe.mdb")));
}

TEST_F(Gestor, ListaRepetidaPorCasoOBlancosSeRechaza)
{
    clsGesImportacion g;
    EXPECT_TRUE(g.booAgregarListaCOL(plataforma::NuevaColeccion(), "lst"));
    // Leaves only the notices of the repeated list to be counted.
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(g.booAgregarListaCOL(plataforma::NuevaColeccion(), " LST "));
    EXPECT_EQ(plataforma::Grabador().Avisos().size(), 2u);
}

TEST_F(Gestor, ListaDesdeSQLYFormatoFijo)
{
    auto dtb = deposito::BaseDatos::Crear(Ruta("TR917_BDE.mdb"));
    dtb->EjecutarGuion("CREATE TABLE LST06 (NIF TEXT, EJERCICIO INTEGER, NOMBRE TEXT);"
                       "INSERT INTO LST06 VALUES ('B12345678', 2004, 'ACME');");
    dtb.reset();
    clsGesImportacion g;
    // The column aliases become the keys of each row, so NIF is later read as K_28. The list name
    // is given in lower case and found in capitals.
    EXPECT_TRUE(g.booAgregarListaSQL("SELECT NIF AS K_28, EJERCICIO AS K_25, NOMBRE FROM LST06",
                                     Ruta("TR917_BDE.mdb"), "lst_declarantes"));
    const auto lista = g.colListas().Item(std::string_view("LST_DECLARANTES")).Como<Coleccion>();
    ASSERT_EQ(lista->Count(), 1);
    EXPECT_EQ(lista->Item(1L).Como<Coleccion>()->Item(std::string_view("K_28")).CStr(), "B12345678");

    std::string aviso;
    // The format name is stored without blanks and in capitals, as the check on Formato(1) shows.
    EXPECT_TRUE(g.booAgregarFormato(" qot2002 ", Datos("F_IMP.TXT"), "Formato fijo", false, aviso));
    ASSERT_EQ(g.colFormatosImportacion().Count(), 1);
    EXPECT_EQ(g.Formato(1)->strNombre(), "QOT2002");
    // A definition file that does not load is reported by the loader and not offered.
    EXPECT_TRUE(g.booAgregarFormato("OTRO", Ruta("no_existe.txt"), "Otro", false, aviso));
    // The call above returned true all the same, so only the count tells that the format was left
    // out.
    EXPECT_EQ(g.colFormatosImportacion().Count(), 1);
}

TEST_F(Gestor, ParametrosEnLaSeccionImportacion)
{
    clsGesImportacion g;
    g.StrFicheroINI(Ruta("TR917_2003.INI"));
    g.strParametroIni("Fichero", "/datos/ops.txt");
    EXPECT_EQ(g.strParametroIni("fichero"), "/datos/ops.txt");
    // Reads the file without the manager, to prove the section and key under which the setting was
    // stored.
    EXPECT_EQ(plataforma::GetPrivateProfileString("Importacion", "Fichero", "", 256, Ruta("TR917_2003.INI")),
              "/datos/ops.txt");
    EXPECT_EQ(g.strParametroIni("Nada"), "");
    EXPECT_EQ(g.PreguntaSiNo("¿Seguro?"), 0);
}

// Settings written together leave the file as the same settings written one by one would, on a
// new file and on one that has the section in another case, the keys in other cases, other
// sections, comments and lines that are no key.
TEST_F(Gestor, ParametrosJuntosDejanElFicheroComoUnoAUno)
{
    // Entidad_0 comes twice and its last value must win, as it does when written one by one. The
    // empty value and the letters outside ASCII are there to be compared too.
    const std::vector<std::pair<std::string, std::string>> valores = {{"Entidad_0", "1"},
                                                                      {"Entidad_1", "0"},
                                                                      {"Entidad_0", "0"},
                                                                      {"Fichero", "/datos/Ñandú.txt"},
                                                                      {"Nueva", ""}};
    for (const std::string& antes :
         {std::string(), std::string("[Otra]\r\nA=1\r\n; nota\r\n[importacion]\r\nENTIDAD_1=1\r\nsuelta\r\n"
                                     "Fichero = viejo\r\n[Final]\r\nB=2\r\n")}) {
        SCOPED_TRACE(antes);
        const std::string juntos = Ruta("juntos.ini"), uno = Ruta("uno.ini");
        // Both rounds use the same two names. In the round with no previous text the files must be
        // missing, so that the manager creates them.
        std::filesystem::remove(juntos);
        std::filesystem::remove(uno);
        if (!antes.empty()) {
            Crear("juntos.ini", antes);
            Crear("uno.ini", antes);
        }
        clsGesImportacion g;
        g.StrFicheroINI(juntos);
        g.ParametrosIni(valores);
        g.StrFicheroINI(uno);
        for (const auto& [nombre, valor] : valores)
            g.strParametroIni(nombre, valor);
        EXPECT_EQ(pruebas::Leer(juntos), pruebas::Leer(uno));
        // Without this, two ways of writing that both left the file untouched would pass as equal.
        EXPECT_NE(pruebas::Leer(juntos), antes);
    }
}
