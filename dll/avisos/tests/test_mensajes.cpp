// The message manager on a temporary message database: both languages, the groups held
// in memory, the fallbacks for missing messages, and the 500-text cache of other groups.
#include "dll/avisos/clsGestorMensajes.h"
#include "dll/deposito/clsSGBD.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

using avisos::clsGestorMensajes;
using plataforma::Coleccion;
using plataforma::Grabador;
using plataforma::Variant;

namespace
{

// Each test gets a new folder with its own database, a second connection to change rows behind the
// manager's back, and a manager not yet started.
class AvisosMensajes : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The recorder of message boxes is shared by the tests, so what an earlier one left must
        // go before counting.
        Grabador().Limpiar();
        ruta = m_carpeta.Ruta("TR917_BDL.mdb");
        // CON 1 carries blanks around its texts to prove the trimming, and the three groups let a
        // test hold two in memory and leave one outside.
        deposito::BaseDatos::Crear(ruta)->EjecutarGuion(R"(
CREATE TABLE MENSAJES (OBJETO TEXT COLLATE NOCASE, CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT);
INSERT INTO MENSAJES VALUES ('CON', 1, ' Aceptar ', ' Onartu ');
INSERT INTO MENSAJES VALUES ('CON', 2, 'Cancelar', 'Utzi');
INSERT INTO MENSAJES VALUES ('PAN', 3, 'Declarante', 'Aitorpena egilea');
INSERT INTO MENSAJES VALUES ('CLS', 4, 'Año', 'Urtea');
)");
        // This connection stays open while the manager reads, which also proves that the manager
        // opens the file shared.
        escritor = deposito::BaseDatos::Abrir(ruta, deposito::ModoApertura{});
    }
    void TearDown() override
    {
        escritor.reset();
    }
    // Sets the Castilian text of a message, creating the message when the update touches no row.
    // Both statements take the values in the same order: text, group, number.
    void Cambiar(const char* objeto, long codigo, const std::string& cas)
    {
        Coleccion v;
        v.Add(Variant(cas));
        v.Add(Variant(objeto));
        v.Add(Variant(codigo));
        if (escritor->Ejecutar("UPDATE MENSAJES SET TXT_CAS=? WHERE OBJETO=? AND CODIGO=?", &v) == 0)
            escritor->Ejecutar(
                "INSERT INTO MENSAJES (TXT_CAS, OBJETO, CODIGO, TXT_EUS) VALUES (?, ?, ?, 'eus')", &v);
    }

    // The folder is declared before the path taken from it, since members are initialised in the
    // order of declaration.
    pruebas::CarpetaTemporal m_carpeta{"kvavisos"};
    const std::string carpeta = m_carpeta.ruta();
    std::string ruta;
    deposito::PBaseDatos escritor;
    clsGestorMensajes gestor;
};

TEST_F(AvisosMensajes, TextsComeBackInBothLanguagesWithoutCaseOrBlanks)
{
    // The blanks and the lower case are deliberate: the names must be normalised on loading as
    // well as on asking.
    ASSERT_TRUE(gestor.booInicializar(ruta, " con ", "cls"));
    struct Caso {
        const char* objeto;
        long codigo;
        const char* idioma;
        const char* texto;
    } casos[] = {
        {"CON", 1, "C", "Aceptar"},
        {"con", 1, "e", "Onartu"},
        {"CON", 2, "X", "Cancelar"},
        {"CLS", 4, "E", "Urtea"},
        {"cls", 4, "c", "Año"},
        {"pan", 3, "e", "Aitorpena egilea"},
        {"PAN", 3, "E", "Aitorpena egilea"},
        {" Pan ", 3, "", "Declarante"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gestor.strMensaje(c.objeto, c.codigo, c.idioma), c.texto)
            << c.objeto << c.codigo << c.idioma;
    EXPECT_TRUE(Grabador().Avisos().empty());
}

// The box names the group and the number, with the language already in capitals although "c" was
// asked for.
TEST_F(AvisosMensajes, MissingMessageOfALoadedGroupShowsTheBoxAndGivesEmpty)
{
    ASSERT_TRUE(gestor.booInicializar(ruta, "CON", "CON"));
    EXPECT_EQ(gestor.strMensaje("CON", 77, "c"), "");
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].texto, "No se encuentra el mensaje número '77':'C' en la tabla 'CON'");
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Mensaje");
    // The mask leaves the icon part of the box's flags, apart from the buttons.
    EXPECT_EQ(Grabador().Avisos()[0].botones & 0x70, plataforma::vbExclamation);
}

// Rows are changed after the load, so an old text proves an answer from memory and a new one
// proves a read of the table.
TEST_F(AvisosMensajes, LoadedGroupsAnswerFromMemory)
{
    ASSERT_TRUE(gestor.booInicializar(ruta, "CON", "CLS"));
    Cambiar("CON", 2, "Cambiado");
    Cambiar("CLS", 4, "Cambiado");
    EXPECT_EQ(gestor.strMensaje("CON", 2, "C"), "Cancelar");
    EXPECT_TRUE(gestor.booCargarTablaMensajes("cls")); // already the local group: not read again
    EXPECT_EQ(gestor.strMensaje("CLS", 4, "C"), "Año");
    // A blank name is refused and must leave the local group as it was.
    EXPECT_FALSE(gestor.booCargarTablaMensajes("  "));
    EXPECT_TRUE(gestor.booCargarTablaMensajes("PAN"));
    EXPECT_EQ(gestor.strMensaje("PAN", 3, "C"), "Declarante");
    EXPECT_EQ(gestor.strMensaje("CLS", 4, "C"), "Cambiado"); // no longer held: read from the table
}

// PAN is held in neither table, so its texts pass through the cache; changing the row between two
// calls shows which of them read the database.
TEST_F(AvisosMensajes, OtherGroupsAreReadOnceAndMissingOnesAreNotCached)
{
    ASSERT_TRUE(gestor.booInicializar(ruta, "CON", "CON"));
    EXPECT_EQ(gestor.strMensaje("PAN", 3, "C"), "Declarante");
    Cambiar("PAN", 3, "Otro");
    EXPECT_EQ(gestor.strMensaje("PAN", 3, "C"), "Declarante");    // cached
    EXPECT_EQ(gestor.strMensajeInmediato("PAN", 3, "X"), "Otro"); // own key ending in _X
    Cambiar("PAN", 3, "Tercero");
    // Group and language are put in capitals before the key is made, so "pan" and "x" find the
    // text cached for "PAN" and "X".
    EXPECT_EQ(gestor.strMensajeInmediato("pan", 3, "x"), "Otro");

    // The empty answer must not be cached, or the row added next would stay hidden.
    EXPECT_EQ(gestor.strMensaje("VAL", 9, "C"), "");
    Cambiar("VAL", 9, "Ahora existe");
    EXPECT_EQ(gestor.strMensaje("VAL", 9, "C"), "Ahora existe");
    EXPECT_TRUE(Grabador().Avisos().empty());
}

// Fills the cache one text past its limit, then changes three rows to see which texts are still
// held.
TEST_F(AvisosMensajes, CacheKeepsTheLatest500AndDropsTheOldestFirst)
{
    // One transaction for the 501 inserts, which would otherwise each be committed alone.
    escritor->ComenzarTransaccion();
    for (long i = 1; i <= 501; ++i)
        Cambiar("VAL", i, "v" + std::to_string(i));
    escritor->ConfirmarTransaccion();
    ASSERT_TRUE(gestor.booInicializar(ruta, "CON", "CON"));
    // Reading in ascending order fixes the order of entry: 1 is the oldest, and 501 pushes it out.
    for (long i = 1; i <= 501; ++i)
        ASSERT_EQ(gestor.strMensaje("VAL", i, "C"), "v" + std::to_string(i));
    Cambiar("VAL", 1, "nuevo1");
    Cambiar("VAL", 501, "nuevo501");
    Cambiar("VAL", 3, "nuevo3");
    EXPECT_EQ(gestor.strMensaje("VAL", 1, "C"), "nuevo1"); // dropped by the 501st, read again (drops 2)
    EXPECT_EQ(gestor.strMensaje("VAL", 501, "C"), "v501");
    // Reading 1 again dropped 2, so 3 is now the oldest text still cached and keeps its old value.
    EXPECT_EQ(gestor.strMensaje("VAL", 3, "C"), "v3");
}

// First a file that does not exist, then rows that cannot be loaded: a repeated number and a null
// text.
TEST_F(AvisosMensajes, FailuresOfTheDatabaseOrItsRowsFailTheStart)
{
    EXPECT_FALSE(gestor.booInicializar(carpeta + "/falta.mdb", "CON", "CON"));
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Conectar Servidor de Mensajes");

    Grabador().Limpiar();
    escritor->Ejecutar("INSERT INTO MENSAJES VALUES ('CON', 2, 'Repetido', 'Errepikatua')");
    escritor->Ejecutar("INSERT INTO MENSAJES VALUES ('CON', 5, NULL, 'Hutsa')");
    escritor->Ejecutar("INSERT INTO MENSAJES VALUES ('CON', 6, 'Seis', 'Sei')");
    EXPECT_FALSE(gestor.booInicializar(ruta, "CON", "PAN"));
    std::vector<std::string> titulos;
    for (const auto& a : Grabador().Avisos())
        titulos.push_back(a.titulo);
    // The repeated number 2 fails once per language, which gives two reports from the table; the
    // null in 5 fails before any add and is reported once by the loader.
    EXPECT_EQ(titulos, (std::vector<std::string>{"Agregar Mensaje", "Agregar Mensaje", "Cargar Tabla"}));
    // The records after the faulty ones were still loaded.
    Grabador().Limpiar();
    EXPECT_EQ(gestor.strMensaje("CON", 6, "E"), "Sei");
    EXPECT_TRUE(Grabador().Avisos().empty());
}

// Two files that cannot be opened: a plain text under the database's extension, and a real
// database that another connection holds exclusively. Neither may have a byte changed by the
// attempt.
TEST_F(AvisosMensajes, DatabaseThatIsNotOneOrIsHeldExclusivelyFailsAndStaysUnchanged)
{
    auto bytes = [](const std::string& r) {
        std::ifstream f(r, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string texto = carpeta + "/texto.mdb";
    std::ofstream(texto, std::ios::binary) << "OBJETO;CODIGO;TXT_CAS\r\nCON;1;Aceptar\r\n";
    // The fixture's own connection has to go first, or the exclusive opening would meet it.
    escritor.reset();
    auto exclusiva = deposito::BaseDatos::Abrir(ruta, deposito::ModoApertura{true, false});
    for (const std::string& r : {texto, ruta}) {
        SCOPED_TRACE(r);
        Grabador().Limpiar();
        const std::string antes = bytes(r);
        clsGestorMensajes otro;
        EXPECT_FALSE(otro.booInicializar(r, "CON", "CON"));
        ASSERT_EQ(Grabador().Avisos().size(), 1u);
        EXPECT_EQ(Grabador().Avisos()[0].titulo, "Conectar Servidor de Mensajes");
        EXPECT_EQ(bytes(r), antes);
    }
    // With the exclusive connection gone the same file opens, so it was the lock that made the
    // manager fail.
    exclusiva.reset();
    Grabador().Limpiar();
    EXPECT_TRUE(gestor.booInicializar(ruta, "CON", "CON"));
    EXPECT_EQ(gestor.strMensaje("CON", 2, "E"), "Utzi");
}

} // namespace

namespace
{

// What this library calls in the storage reports its own failures: no exception reaches it.
static_assert(noexcept(deposito::BaseDatos::Abrir(std::string(), deposito::ModoApertura{}, std::string())));
static_assert(noexcept(std::declval<deposito::BaseDatos&>().booLeerFilas(std::string(), nullptr,
                                                                         std::declval<Coleccion&>(),
                                                                         std::string())));
static_assert(noexcept(deposito::NombreSeguro(std::string())));

TEST_F(AvisosMensajes, StorageFailuresReachTheManagerAsReportsUnderItsTitles)
{
    // The connection succeeds here and the load fails, so the database stays open for the next
    // step.
    gestor.strTabla("NO_HAY");
    EXPECT_FALSE(gestor.booInicializar(ruta, "CON", "CON"));
    ASSERT_FALSE(Grabador().Avisos().empty());
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Cargar Tabla");
    Grabador().Limpiar();
    // A name that NombreSeguro refuses: strSelect raises before any SQL is run, and the text comes
    // back empty with one report.
    gestor.strTabla("MENSAJES; DROP TABLE MENSAJES");
    EXPECT_EQ(gestor.strMensajeInmediato("PAN", 3, "C"), "");
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Mensaje Inmediato");
    Grabador().Limpiar();
    EXPECT_FALSE(gestor.booInicializar(carpeta + "/no_existe.mdb", "CON", "CON"));
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Conectar Servidor de Mensajes");
}

} // namespace
