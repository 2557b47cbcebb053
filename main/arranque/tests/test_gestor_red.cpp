// User slots and record locks of copies of the program sharing one working folder, each copy
// an instance here (slot locks exclude each other within one process as between processes).
// The lock table is read back with the sqlite3 shell.
#include "main/arranque/clsGestorRed.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using principal::clsGestorRed;

namespace
{

// These tests run several clsGestorRed instances side by side over one temporary work folder and
// check who owns which slot and which lock. Puesto starts an instance, the test locks or unlocks
// through it, and Filas reads the resulting table from a separate process. All instances share the
// users folder, the lock database bdRed and the process-wide recorder of messages, so creation
// order decides the slot numbers the tests expect. Destroying an instance is part of what is
// tested, because that is when its slot and its rows are given up.
class GestorRed : public ::testing::Test
{
  protected:
    // The recorder outlives each test, so messages left by an earlier one would spoil the counts
    // checked here. The users folder is deliberately not created: some tests make it beforehand
    // and one puts a file in its place.
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        fs::create_directories(programa);
        fs::create_directories(trabajo);
    }
    // A copy as the start-up makes it: slot, lock database path, shared connection.
    std::unique_ptr<clsGestorRed> Puesto(bool conectar = true)
    {
        auto r = std::make_unique<clsGestorRed>(std::vector<std::string>{programa});
        std::string usuarios = trabajo + "/_Usuarios";
        // EXPECT is used instead of ASSERT because a fatal assertion returns without a value and
        // so cannot compile in a function that returns a pointer. A failed start therefore still
        // hands an instance back to the test.
        EXPECT_TRUE(r->booInicializar(usuarios)) << pruebas::Avisos();
        r->strBD_RED(bdRed);
        // With false the copy owns a slot and knows the path but has not touched the database,
        // which tests need when the connection is expected to fail.
        if (conectar) {
            EXPECT_TRUE(r->booConectarAccesoCompartido()) << pruebas::Avisos();
        }
        return r;
    }
    // The rows of BLOQUEOS as "OBJETO|VALOR|USUARIO" lines, in order, through the sqlite3 shell.
    std::string Filas()
    {
        // Sorting by object and value makes the text independent of the order of insertion. The
        // shell ends each row with a newline, so one lock gives "A|B|C\n" and an empty table gives
        // "". Being another process, it sees committed rows only.
        auto s = pruebas::Ejecutar("sqlite3",
                                   {bdRed, "SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY 1, 2"});
        EXPECT_TRUE(s.ok()) << s.errores;
        return s.salida;
    }
    void Ini(const std::string& nombre, const std::string& texto)
    {
        // The temporary stream is closed at the end of the statement, so the content is on disk
        // before a manager looks for it. Binary mode keeps the "\r\n" of the texts as written.
        std::ofstream(programa + "/" + nombre, std::ios::binary) << texto;
    }

    // Members are initialised in the order declared: both folders take their paths from carpeta,
    // and bdRed takes its path from trabajo. Moving carpeta or trabajo further down would use them
    // before they exist.
    pruebas::CarpetaTemporal carpeta{"kvred"};
    std::string programa = carpeta.Ruta("app"), trabajo = carpeta.Ruta("trabajo");
    std::string bdRed = trabajo + "/KV91703RED.MDB";
};

} // namespace

TEST_F(GestorRed, CopiesTakeTheLowestFreeSlotsAndAFreedNumberIsTakenAgain)
{
    // The declarators are evaluated from left to right, so a is complete, with slot 1, before b
    // looks for a slot.
    auto a = Puesto(), b = Puesto();
    EXPECT_EQ(a->strUsuario(), "Usuario_0001.TXT");
    EXPECT_EQ(b->strUsuario(), "Usuario_0002.TXT");
    EXPECT_TRUE(fs::exists(trabajo + "/_Usuarios/Usuario_0001.TXT"));
    // b still holds number 2, so a search that continued from the highest number would give the
    // next copy 3; the test expects the gap at 1 to be filled.
    a.reset();
    EXPECT_FALSE(fs::exists(trabajo + "/_Usuarios/Usuario_0001.TXT")) << "the slot file goes at the end";
    auto c = Puesto();
    EXPECT_EQ(c->strUsuario(), "Usuario_0001.TXT");
    EXPECT_TRUE(c->booActivo());
    EXPECT_TRUE(c->booConectado());
}

TEST_F(GestorRed, TheHolderOfALockRefusesItToOthersUntilItLetsGo)
{
    auto a = Puesto(), b = Puesto();
    // Object and value are trimmed and put in upper case before they are compared or stored: "
    // 12345678z " becomes "12345678Z". Without that, two spellings of one record could be locked
    // by two copies at once.
    EXPECT_TRUE(a->booBloquear("DECLARANTE", " 12345678z "));
    // Asking again for a lock already owned succeeds and adds no second row, as the single line
    // read next shows.
    EXPECT_TRUE(a->booBloquear("declarante", "12345678Z")) << "the own lock again";
    EXPECT_EQ(Filas(), "DECLARANTE|12345678Z|Usuario_0001.TXT\n");
    EXPECT_FALSE(b->booBloquear("DECLARANTE", "12345678Z"));
    // After a refusal the asking copy can name the holder, which lets its caller tell the user who
    // has the record.
    EXPECT_EQ(b->strUsuarioenLinea(), "Usuario_0001.TXT");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << "a refusal shows nothing: " << pruebas::Avisos();
    // An object with an empty value releases the rows this copy holds for that object, so the
    // record becomes free for b.
    a->Desbloquear("DECLARANTE", "");
    EXPECT_TRUE(b->booBloquear("DECLARANTE", "12345678Z"));
    EXPECT_EQ(Filas(), "DECLARANTE|12345678Z|Usuario_0002.TXT\n");
}

TEST_F(GestorRed, AnEmptyValueLocksAsADash)
{
    auto a = Puesto(), b = Puesto();
    // Blanks and the empty string both end up as "-", so the two requests name the same lock and
    // the second is refused. The stored row shows the dash rather than an empty value.
    EXPECT_TRUE(a->booBloquear("IMPORTACION", "  "));
    EXPECT_FALSE(b->booBloquear("IMPORTACION", ""));
    EXPECT_EQ(Filas(), "IMPORTACION|-|Usuario_0001.TXT\n");
}

TEST_F(GestorRed, ALockWithoutAnObjectIsRefusedWithAWarningAndWritesNothing)
{
    auto a = Puesto();
    // The object is trimmed first, so blanks count as missing. Unlike a lock held by somebody
    // else, which is refused silently, this case shows a message.
    EXPECT_FALSE(a->booBloquear("  ", "X"));
    // The size is asserted fatally because the next lines index the list, which would be undefined
    // on an empty one.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Red");
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, "Debe especificar el Objeto que desea bloquear.");
    EXPECT_EQ(Filas(), "");
}

// One row of the unlocking table: the arguments passed to Desbloquear and the exact listing
// expected afterwards.
struct CasoDesbloqueo {
    const char* nombre;
    const char* objeto;
    const char* valor;
    const char* quedan; // rows left, as the shell lists them
};

// Inheriting from the fixture as well gives the parameterised test Puesto and Filas, with a fresh
// folder for each row of the table.
class Desbloqueo : public GestorRed, public ::testing::WithParamInterface<CasoDesbloqueo>
{
};

TEST_P(Desbloqueo, RemovesTheRowsOfItsTable)
{
    // a gets slot 1 and b slot 2, so the starting table holds A1, A2 and A3 for user 1 and B1 for
    // user 2. The expected listings depend on this order.
    auto a = Puesto(), b = Puesto();
    ASSERT_TRUE(a->booBloquear("DECLARANTE", "A1"));
    ASSERT_TRUE(a->booBloquear("DECLARANTE", "A2"));
    ASSERT_TRUE(a->booBloquear("OTRO", "A3"));
    ASSERT_TRUE(b->booBloquear("DECLARANTE", "B1"));
    // The call is made by a in every case, including the one that removes the row of b.
    a->Desbloquear(GetParam().objeto, GetParam().valor);
    EXPECT_EQ(Filas(), GetParam().quedan);
}

// The two arguments select four behaviours. Both empty removes all rows of the caller; an object
// alone removes the caller's rows of that object; object and value together remove that row
// whoever owns it, so a deletes B1 with "b1"; a value without an object removes nothing. Ownership
// is thus not checked when a lock is named in full.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Desbloqueo,
    ::testing::Values(
        CasoDesbloqueo{"EveryOwnRow", "", "", "DECLARANTE|B1|Usuario_0002.TXT\n"},
        CasoDesbloqueo{"OwnRowsOfAnObject", " declarante ", "",
                       "DECLARANTE|B1|Usuario_0002.TXT\nOTRO|A3|Usuario_0001.TXT\n"},
        CasoDesbloqueo{
            "OneRowWhoeverHoldsIt", "DECLARANTE", "b1",
            "DECLARANTE|A1|Usuario_0001.TXT\nDECLARANTE|A2|Usuario_0001.TXT\nOTRO|A3|Usuario_0001.TXT\n"},
        CasoDesbloqueo{"AValueWithoutObjectMatchesNothing", "", "A1",
                       "DECLARANTE|A1|Usuario_0001.TXT\nDECLARANTE|A2|Usuario_0001.TXT\n"
                       "DECLARANTE|B1|Usuario_0002.TXT\nOTRO|A3|Usuario_0001.TXT\n"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(GestorRed, ALockOfACopyThatEndedWithoutCleaningUpIsTakenOver)
{
    // b connects first because that creates the table the INSERT below needs. It also takes slot
    // 1, well apart from the invented slot 5.
    auto b = Puesto();
    // What a crashed copy leaves: its slot file, no longer held, and its rows.
    fs::create_directories(trabajo + "/_Usuarios");
    // The file is created and closed at once, so it exists but nobody holds a lock on it. That
    // lock, not the presence of the file, tells a running copy from an ended one.
    std::ofstream(trabajo + "/_Usuarios/Usuario_0005.TXT");
    ASSERT_TRUE(
        pruebas::Ejecutar("sqlite3", {bdRed, "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'X', "
                                             "'Usuario_0005.TXT'), ('OTRO', 'Y', 'Usuario_0005.TXT')"})
            .ok());
    // b asks only for DECLARANTE X, yet finding user 5 ended also removes its unrelated row OTRO Y
    // and its slot file.
    EXPECT_TRUE(b->booBloquear("DECLARANTE", "X"));
    // The name of a holder is empty when the lock was obtained, even though a row of another user
    // stood in the way at first.
    EXPECT_EQ(b->strUsuarioenLinea(), "");
    EXPECT_FALSE(fs::exists(trabajo + "/_Usuarios/Usuario_0005.TXT"));
    EXPECT_EQ(Filas(), "DECLARANTE|X|Usuario_0001.TXT\n") << "every row of the ended copy goes";
}

TEST_F(GestorRed, ALockRowNamingNoSlotIsStaleAndItsNameNeverBecomesAPath)
{
    auto b = Puesto();
    // Seen from the users folder, "../TR917_BDE.mdb" leads to this very file. If the stored name
    // were joined to the folder as a slot file, clearing the stale lock could delete the data.
    const std::string datos = carpeta.Crear("trabajo/TR917_BDE.mdb", "los datos");
    // The second row has the shape of a slot name but the number 0000, while numbering starts at
    // 0001, so it cannot belong to a running copy either.
    ASSERT_TRUE(
        pruebas::Ejecutar("sqlite3", {bdRed, "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'X', "
                                             "'../TR917_BDE.mdb'), ('DECLARANTE', 'Y', 'Usuario_0000.TXT')"})
            .ok());
    EXPECT_TRUE(b->booBloquear("DECLARANTE", "X"));
    EXPECT_TRUE(b->booBloquear("DECLARANTE", "Y"));
    EXPECT_EQ(carpeta.Contenido("trabajo/TR917_BDE.mdb"), "los datos");
    EXPECT_EQ(Filas(), "DECLARANTE|X|Usuario_0001.TXT\nDECLARANTE|Y|Usuario_0001.TXT\n");
}

TEST_F(GestorRed, ACopyTakingAStaleSlotNumberClearsThatNumbersRowsWhenItConnects)
{
    fs::create_directories(trabajo + "/_Usuarios");
    // A leftover slot file without a holder does not block its number: a takes 1 over the existing
    // file, which is why b gets 2 further down.
    std::ofstream(trabajo + "/_Usuarios/Usuario_0001.TXT");
    auto a = Puesto();
    ASSERT_TRUE(a->booBloquear("DECLARANTE", "X"));
    a->booConectarAccesoCompartido(); // connecting again lets the own rows go
    EXPECT_EQ(Filas(), "");
    // This row is planted before anybody holds slot 2. If connecting did not clear it, the next
    // copy with that number would own a lock it never asked for, and others would see it as held
    // by a running user.
    ASSERT_TRUE(pruebas::Ejecutar("sqlite3", {bdRed, "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'Z', "
                                                     "'Usuario_0002.TXT')"})
                    .ok());
    auto b = Puesto();
    EXPECT_EQ(b->strUsuario(), "Usuario_0002.TXT");
    EXPECT_EQ(Filas(), "");
}

TEST_F(GestorRed, ALockHeldByACopyWithoutItsUsersFolderIsNotTakenOver)
{
    auto a = Puesto(), b = Puesto();
    ASSERT_TRUE(a->booBloquear("DECLARANTE", "X"));
    // The copy a still runs, but b can no longer find its slot file by path. A file that cannot be
    // examined must count as held; treating it as ended would give one record to two copies.
    fs::rename(trabajo + "/_Usuarios", trabajo + "/_Usuarios.fuera");
    EXPECT_FALSE(b->booBloquear("DECLARANTE", "X"));
    EXPECT_EQ(b->strUsuarioenLinea(), "Usuario_0001.TXT");
    // The folder goes back before a and b are destroyed, so each finds its slot file where it left
    // it.
    fs::rename(trabajo + "/_Usuarios.fuera", trabajo + "/_Usuarios");
}

TEST_F(GestorRed, ExclusiveAccessOnlyWhileNoOtherCopyRunsAndItEmptiesTheLockTable)
{
    auto a = Puesto(), b = Puesto();
    ASSERT_TRUE(b->booBloquear("DECLARANTE", "B"));
    // The copy b is still connected, so exclusive access is refused. The attempt must not leave a
    // disconnected: the next two checks show it connected and able to lock.
    EXPECT_FALSE(a->booConectarAccesoExclusivo());
    EXPECT_TRUE(a->booConectado()) << "back to shared access";
    EXPECT_TRUE(a->booBloquear("DECLARANTE", "A"));
    b.reset();
    // With b gone the switch succeeds and clears the whole table, including the lock "A" that the
    // caller itself took a moment ago.
    EXPECT_TRUE(a->booConectarAccesoExclusivo());
    EXPECT_EQ(Filas(), "");
    // Built by hand because Puesto expects the connection to succeed. The copy still gets its
    // slot: the exclusive hold concerns the database, not the numbering.
    auto c = std::make_unique<clsGestorRed>(std::vector<std::string>{programa});
    std::string usuarios;
    ASSERT_TRUE(c->booInicializar(usuarios = trabajo + "/_Usuarios"));
    c->strBD_RED(bdRed);
    EXPECT_FALSE(c->booConectarAccesoCompartido()) << "refused while another holds it exclusively";
    EXPECT_FALSE(c->booConectado());
    // Going back to shared access releases the exclusive hold, and only then can c connect. The
    // order of these two lines matters.
    EXPECT_TRUE(a->booConectarAccesoCompartido());
    EXPECT_TRUE(c->booConectarAccesoCompartido());
}

TEST_F(GestorRed, TheEndOfACopyRemovesItsRowsAndItsSlotFile)
{
    auto a = Puesto(), b = Puesto();
    ASSERT_TRUE(a->booBloquear("DECLARANTE", "A"));
    ASSERT_TRUE(b->booBloquear("DECLARANTE", "B"));
    // The destructor removes rows by owner: the lock "A" goes and that of b, under the same
    // object, stays.
    a.reset();
    EXPECT_EQ(Filas(), "DECLARANTE|B|Usuario_0002.TXT\n");
    EXPECT_FALSE(fs::exists(trabajo + "/_Usuarios/Usuario_0001.TXT"));
}

TEST_F(GestorRed, AMissingLockDatabaseIsMadeWithItsTable)
{
    auto a = Puesto();
    ASSERT_TRUE(fs::exists(bdRed));
    auto s = pruebas::Ejecutar("sqlite3", {bdRed, "PRAGMA table_info(BLOQUEOS)"});
    // The shell prints name, type, not-null flag, default and position in the primary key. OBJETO
    // is therefore first and VALOR second in the key, while USUARIO is outside it with 0, so a
    // pair of object and value can have one holder at most.
    EXPECT_NE(s.salida.find("|OBJETO|TEXT|1||1"), std::string::npos) << s.salida;
    EXPECT_NE(s.salida.find("|VALOR|TEXT|1||2"), std::string::npos) << s.salida;
    EXPECT_NE(s.salida.find("|USUARIO|TEXT|1||0"), std::string::npos) << s.salida;
    int ocultos = 0;
    // Names starting with a dot are counted, so a hidden temporary left behind while making the
    // database would be noticed.
    for (const auto& e : fs::directory_iterator(trabajo))
        ocultos += e.path().filename().string().front() == '.' ? 1 : 0;
    EXPECT_EQ(ocultos, 0) << "no work file is left";
}

struct CasoBaseDanada {
    const char* nombre;
    const char* contenido; // bytes, or a script for the sqlite3 shell when it starts with "sql:"
};

class BaseRedDanada : public GestorRed, public ::testing::WithParamInterface<CasoBaseDanada>
{
};

TEST_P(BaseRedDanada, IsRefusedUnchangedAndNoLockIsTaken)
{
    const std::string contenido = GetParam().contenido;
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix; substr(4) then drops the four characters of "sql:" and leaves the script.
    if (contenido.rfind("sql:", 0) == 0)
        ASSERT_TRUE(pruebas::Ejecutar("sqlite3", {bdRed, contenido.substr(4)}).ok());
    else
        std::ofstream(bdRed, std::ios::binary) << contenido;
    // Size and digest are taken before any instance exists and compared after its destruction, so
    // writes made by the destructor would be caught too.
    const auto antes = fs::file_size(bdRed);
    const auto md5 = pruebas::Md5sum(bdRed);
    auto a = Puesto(false);
    EXPECT_FALSE(a->booConectarAccesoCompartido());
    EXPECT_FALSE(a->booConectado());
    EXPECT_FALSE(a->booBloquear("DECLARANTE", "X"));
    EXPECT_FALSE(a->booConectarAccesoExclusivo());
    // Releasing without a connection must do nothing, and must not touch the refused file.
    a->Desbloquear("", "");
    a.reset();
    EXPECT_EQ(fs::file_size(bdRed), antes);
    EXPECT_EQ(pruebas::Md5sum(bdRed), md5);
    // A damaged database is reported through the return values only, with no message box.
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
}

// The cases are a file of plain text, the first 15 characters of an SQLite header with nothing
// after them, and a valid database lacking the table. The last shows that the table is made only
// along with a missing file, never added to an existing one.
INSTANTIATE_TEST_SUITE_P(
    Casos, BaseRedDanada,
    ::testing::Values(CasoBaseDanada{"NotADatabase", "esto no es una base de datos, aunque lo parezca\n"},
                      CasoBaseDanada{"TruncatedHeader", "SQLite format 3"},
                      CasoBaseDanada{"ADatabaseWithoutTheLockTable", "sql:CREATE TABLE OTRA (A TEXT);"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(GestorRed, ConnectingWithoutASlotOrWithoutTheDatabasePathIsRefusedWithItsMessage)
{
    // This instance has a path but no slot, and sinRuta below has a slot but an empty path, so
    // each refusal has a single cause. The messages are checked in the order of the two calls.
    clsGestorRed sinAlta({programa});
    sinAlta.strBD_RED(bdRed);
    EXPECT_FALSE(sinAlta.booConectarAccesoCompartido());
    auto sinRuta = Puesto(false);
    sinRuta->strBD_RED("");
    EXPECT_FALSE(sinRuta->booConectarAccesoCompartido());
    EXPECT_FALSE(sinRuta->booConectado());
    const auto& avisos = plataforma::Grabador().Avisos();
    ASSERT_EQ(avisos.size(), 2u) << pruebas::Avisos();
    EXPECT_EQ(avisos[0].texto, "No se puede conectar si el usuario no está dado de alta.");
    EXPECT_EQ(avisos[1].texto,
              "Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");
}

TEST_F(GestorRed, AnUnusableUsersFolderGivesNoIdentityAndNoMessage)
{
    // A file where the folder should be: no slot file can be made in it.
    std::ofstream(trabajo + "/_Usuarios") << "x";
    clsGestorRed r({programa});
    std::string usuarios = trabajo + "/_Usuarios";
    // Failing to get a slot is silent and leaves the name empty. The one message expected comes
    // later, from the attempt to connect without a slot.
    EXPECT_FALSE(r.booInicializar(usuarios));
    EXPECT_FALSE(r.booActivo());
    EXPECT_EQ(r.strUsuario(), "");
    r.strBD_RED(bdRed);
    EXPECT_FALSE(r.booConectarAccesoCompartido());
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
              "No se puede conectar si el usuario no está dado de alta.");
}

struct CasoConfiguracion {
    const char* nombre;
    std::vector<std::pair<const char*, const char*>> ficheros; // name and content
    bool habilitado;
    const char* decide;   // the deciding file's name, "" for none
    const char* usuarios; // the users folder before booInicializar names one, "" for the default
};

// Each case starts with an empty program folder, so only the ini files it lists can decide.
class ConfiguracionRed : public GestorRed, public ::testing::WithParamInterface<CasoConfiguracion>
{
};

TEST_P(ConfiguracionRed, TheFirstIniFileThatSaysSiOrNoDecides)
{
    // The files are written before the manager is constructed, in the order listed, which need not
    // be the order of their names.
    for (const auto& [nombre, texto] : GetParam().ficheros)
        Ini(nombre, texto);
    clsGestorRed r({programa});
    EXPECT_EQ(r.booHabilitado(), GetParam().habilitado);
    // Dereferencing the text looks at its first character, so an empty string is false and the
    // expected path becomes "" instead of the bare program folder.
    EXPECT_EQ(r.strFicheroIni(), *GetParam().decide ? programa + "/" + GetParam().decide : "");
    EXPECT_EQ(r.strCarpetaUsuarios(), *GetParam().usuarios ? GetParam().usuarios : programa + "/_Usuarios");
}

// QUIZA is neither answer and the other file has the key in a different section, so networking
// stays on by default. In the second case A.INI names a folder but decides nothing, so its folder
// is ignored and B.ini decides. In the third, B.INI is written first, yet A.INI wins by name and
// supplies the folder.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ConfiguracionRed,
    ::testing::Values(CasoConfiguracion{"NoFileDecides",
                                        {{"TR917_2003.INI", "[Configuracion Red]\r\nHabilitado=QUIZA\r\n"},
                                         {"otro.ini", "[Instalacion]\r\nHabilitado=NO\r\n"}},
                                        true,
                                        "",
                                        ""},
                      CasoConfiguracion{"LowerCaseWithBlanksDecides",
                                        {{"A.INI", "[Configuracion Red]\r\nCarpeta Usuarios=/no/esta\r\n"},
                                         {"B.ini", "[configuracion red]\r\nhabilitado=  no  \r\n"}},
                                        false,
                                        "B.ini",
                                        ""},
                      CasoConfiguracion{
                          "TheFirstOfTwoDecidingFilesWins",
                          {{"B.INI", "[Configuracion Red]\r\nHabilitado=NO\r\n"},
                           {"A.INI",
                            "[Configuracion Red]\r\nHabilitado=SI\r\nCarpeta Usuarios=/red/usuarios\r\n"}},
                          true,
                          "A.INI",
                          "/red/usuarios"},
                      CasoConfiguracion{"HiddenFilesAndOtherExtensionsAreNotExamined",
                                        {{".oculto.INI", "[Configuracion Red]\r\nHabilitado=NO\r\n"},
                                         {"red.txt", "[Configuracion Red]\r\nHabilitado=NO\r\n"}},
                                        true,
                                        "",
                                        ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(GestorRed, SwitchedOffItWarnsOnceNamingTheFileAndEveryOperationSucceedsWithoutEffect)
{
    Ini("TR917_2003.INI", "[Configuracion Red]\r\nHabilitado=NO\r\n");
    clsGestorRed r({programa});
    std::string usuarios = trabajo + "/_Usuarios";
    // With networking off, success means the caller may go on as if alone, so start-up code needs
    // no separate path for this mode.
    EXPECT_TRUE(r.booInicializar(usuarios));
    r.strBD_RED(bdRed);
    EXPECT_TRUE(r.booConectarAccesoCompartido());
    EXPECT_TRUE(r.booConectarAccesoExclusivo());
    EXPECT_TRUE(r.booBloquear("DECLARANTE", "X"));
    EXPECT_TRUE(r.booActivo());
    EXPECT_TRUE(r.booConectado());
    EXPECT_FALSE(fs::exists(bdRed)) << "nothing is written";
    // The query throws when the path does not exist, so this also shows that the users folder is
    // made while no slot file is put in it.
    EXPECT_TRUE(fs::is_empty(trabajo + "/_Usuarios"));
    const auto& avisos = plataforma::Grabador().Avisos();
    // Six calls on the manager produce a single warning.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].titulo, "Keltoriako Kontseilua");
    EXPECT_EQ(avisos[0].texto, "La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\nComprobar "
                               "configuración en: '" +
                                   programa + "/TR917_2003.INI'.");
}
