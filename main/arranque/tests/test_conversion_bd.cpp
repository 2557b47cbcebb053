// The version check of a data database against its reference, without and with versions.
#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "main/arranque/ClsConversionBD.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Exercises the version check and the data transfer of ClsConversionBD on small databases built
// from SQL scripts in a temporary folder. Each test registers the tables it needs, runs the
// conversion object and then looks at the returned value, the recorded messages and the files left
// behind. The message recorder is shared by the whole process, so it is emptied before each test
// and the counts refer to that test alone.
class ConversionBD : public ::testing::Test
{
  protected:
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    std::string Base(const char* nombre, const std::string& guion)
    {
        const std::string ruta = carpeta.Ruta(nombre);
        // The handle is not kept, so the tests work from the path and open the file anew.
        deposito::BaseDatos::Crear(ruta)->EjecutarGuion(guion);
        return ruta;
    }
    pruebas::CarpetaTemporal carpeta{"kvconv"};
};

} // namespace

TEST_F(ConversionBD, EmptyPathsGiveTwoMessagesAndFalse)
{
    principal::ClsConversionBD c;
    EXPECT_FALSE(c.booEsNuevaVersion("", ""));
    // One message for each of the two empty paths.
    EXPECT_EQ(plataforma::Grabador().Avisos().size(), 2u);
}

TEST_F(ConversionBD, CurrentOnlyWithTheReferencesHighestVersion)
{
    const std::string ref =
        Base("ref.mdb", "CREATE TABLE T_VERSION (NUMERO INTEGER); INSERT INTO T_VERSION VALUES (3);"
                        "INSERT INTO T_VERSION VALUES (4);");
    // Has no T_VERSION at all, so its result depends on whether that table has been registered.
    const std::string sin = Base("sin.mdb", "CREATE TABLE X (A TEXT);");
    const std::string vieja =
        Base("vieja.mdb", "CREATE TABLE T_VERSION (NUMERO INTEGER); INSERT INTO T_VERSION VALUES (3);");
    // Rows 1 and 4 show that the highest number counts and not the first row: 4 matches the
    // reference's highest, 4.
    const std::string actual =
        Base("actual.mdb", "CREATE TABLE T_VERSION (NUMERO INTEGER); INSERT INTO T_VERSION VALUES (1);"
                           "INSERT INTO T_VERSION VALUES (4);");
    principal::ClsConversionBD sinTablas;
    EXPECT_TRUE(sinTablas.booEsNuevaVersion(sin, ref)) << "no new table registered: no comparison";
    principal::ClsConversionBD c;
    c.AgregarTablasNuevas("T_VERSION");
    // The same pair of files as above; only the registered table changes the answer from true to
    // false.
    EXPECT_FALSE(c.booEsNuevaVersion(sin, ref));
    // The highest number here is 3 against 4 in the reference, so the database is not current.
    EXPECT_FALSE(c.booEsNuevaVersion(vieja, ref));
    EXPECT_TRUE(c.booEsNuevaVersion(actual, ref));
    // An older or missing version is an ordinary answer and shows the user nothing.
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(ConversionBD, AnOriginLackingADataTableLeavesTheDestinationUnchanged)
{
    const std::string plantilla =
        Base("BDV.mdb", "CREATE TABLE T_VERSION (NUMERO INTEGER); INSERT INTO T_VERSION "
                        "VALUES (2); CREATE TABLE A (X TEXT); CREATE TABLE B (Y TEXT);");
    // Table A can be read but B is absent, so the failure concerns the second registered table and
    // not the first.
    const std::string origen = Base("origen.mdb", "CREATE TABLE A (X TEXT); INSERT INTO A VALUES ('uno');");
    const std::string destino = Base("destino.mdb", "CREATE TABLE D (Z TEXT);");
    principal::ClsConversionBD c;
    c.StrBDVacia(plantilla);
    c.AgregarTablasNuevas("T_VERSION");
    c.AgregarTablas("A");
    c.AgregarTablas("B");
    EXPECT_FALSE(c.booTranspasarDatos(origen, destino, true));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Copia Registro de Tablas");
    auto d = deposito::BaseDatos::Abrir(destino, {false, true});
    // D exists only in the destination as first built, so finding it shows that the file was not
    // replaced by one made from the template.
    EXPECT_FALSE(d->Consultar("SELECT name FROM sqlite_master WHERE name = 'D'")->EOF_());
}

TEST_F(ConversionBD, AConvertedFileKeepsItsPermissionsAndAFailedWriteNamesTheDataDatabaseNotItsWorkFiles)
{
    const std::string plantilla =
        Base("BDV.mdb", "CREATE TABLE T_VERSION (NUMERO INTEGER); INSERT INTO T_VERSION "
                        "VALUES (2); CREATE TABLE A (X TEXT);");
    const std::string origen =
        Base("KTB1a2b3c.TMP", "CREATE TABLE A (X TEXT); INSERT INTO A VALUES ('uno');");
    // A restored file in a folder shared by a group.
    std::filesystem::permissions(origen, std::filesystem::perms(0664));
    principal::ClsConversionBD c;
    c.StrBDVacia(plantilla);
    c.AgregarTablasNuevas("T_VERSION");
    c.AgregarTablas("A");
    // The path the messages must show in place of the real file name, which here is a temporary
    // one.
    c.strNombreMostrado("/datos/TR917_BDE.mdb");
    // Origin and destination are the same file, so the conversion has to replace its own source.
    ASSERT_TRUE(c.booTranspasarDatos(origen, origen, true)) << plataforma::Grabador().Avisos().size();
    // The template was created with its own permissions, so 0664 here must have been carried over
    // from the file that was replaced.
    EXPECT_EQ(std::filesystem::status(origen).permissions(), std::filesystem::perms(0664));
    // A row in A shows that the data came across, since the template's A is empty.
    EXPECT_FALSE(deposito::BaseDatos::Abrir(origen, {false, true})->Consultar("SELECT X FROM A")->EOF_());
    // Where the converted file cannot be put, the message names what the user knows.
    const std::string otro = Base("KTB4d5e6f.TMP", "CREATE TABLE A (X TEXT);");
    // A folder occupying the name with ".nuevo" added makes the write fail whatever rights the
    // test runs with.
    std::filesystem::create_directories(otro + ".nuevo");
    EXPECT_FALSE(c.booTranspasarDatos(otro, otro, true));
    // The recorder is not emptied between the two conversions, so a count of one also shows that
    // the first gave no message.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    const std::string texto = plataforma::Grabador().Avisos()[0].texto;
    // A search from position 0 that must return 0 tests the beginning only; the reason after the
    // colon is left open because its wording may vary by system.
    EXPECT_EQ(texto.rfind("No se ha podido escribir la base de datos '/datos/TR917_BDE.mdb': ", 0), 0u)
        << texto;
    EXPECT_EQ(texto.find("KTB"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("_$$"), std::string::npos) << texto;
}
