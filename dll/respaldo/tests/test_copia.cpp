// Backup and restore: the archive's layout byte for byte, the same rows after a round trip
// (read by the sqlite3 shell), node-pkware expanding our blocks, and every kind of bad archive
// refused with the database untouched.
#include "dll/respaldo/ArchivoCopia.h"
#include "dll/respaldo/ComprobacionBase.h"
#include "dll/respaldo/tests/Ayuda.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;
using prueba::DialogosPrueba;
using respaldo::ArchivoCopia;

namespace
{

// Runs backups and restores inside a test folder and checks what they leave on disk. The fixture
// makes a database of 300 rows in "trabajo" and points both dialog answers at one archive in
// "copias", so Salvar followed by Restaurar is a full round trip, each through a new manager.
// Between the two, tests change the database, the archive or the manager's hooks, then compare
// bytes, dumps, file lists and recorded messages. Later tests damage databases directly and hold
// booBaseDatosIntegra against the engine's own integrity check.
class Copia : public pruebas::ConCarpeta
{
  protected:
    Copia()
    {
        base = Ruta("trabajo/TR917_BDE.mdb");
        fs::create_directories(Ruta("trabajo"));
        fs::create_directories(Ruta("copias"));
        prueba::CrearBase(base, 300);
        dialogos = std::make_shared<DialogosPrueba>();
        dialogos->nueva = Ruta("copias/Copia Seguridad 917 2004.KTB");
        dialogos->existente = dialogos->nueva;
    }

    bool Salvar()
    {
        auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
        std::string fichero;
        // Starts as true so that the check below passes only if booSalvar clears the flag itself.
        bool cancelado = true;
        const bool ok = g->booSalvar(fichero, cancelado);
        EXPECT_FALSE(cancelado);
        // The path is compared only after a success, since a failed write empties it.
        if (ok) {
            EXPECT_EQ(fichero, dialogos->nueva);
        }
        return ok;
    }
    bool Restaurar()
    {
        auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
        // True for the same reason as in Salvar: booRestaurar has to clear it.
        bool cancelado = true;
        const bool ok = g->booRestaurar(cancelado);
        EXPECT_FALSE(cancelado);
        return ok;
    }
    // Lists files and folders alike by their relative path. Two equal lists prove that nothing was
    // added or left behind, but not that contents are the same, so the tests compare bytes as
    // well.
    std::set<std::string> Ficheros() const
    {
        std::set<std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(m_dir))
            r.insert(fs::relative(e.path(), m_dir).string());
        return r;
    }

    std::string base;
    std::shared_ptr<DialogosPrueba> dialogos;
};

TEST_F(Copia, EmptyFileListIsTheHeaderLineAlone)
{
    // Built by hand because prueba::Gestor would register the database.
    respaldo::clsGestorCopiaSeguridad g;
    g.strRuta(Ruta("trabajo"));
    g.Dialogos(dialogos);
    std::string fichero;
    bool cancelado = false;
    ASSERT_TRUE(g.booSalvar(fichero, cancelado)) << prueba::Avisos();
    const std::string a = pruebas::Leer(dialogos->nueva);
    // The fixed line fills the whole archive: total header length in bytes 0 to 9, key in 10 to
    // 49, number of files in 112 to 117, and CR LF in 118 and 119, which makes 120.
    ASSERT_EQ(a.size(), 120u);
    EXPECT_EQ(a.substr(0, 10), "120       ");
    EXPECT_EQ(a.substr(10, 40), ArchivoCopia::strAjustar("COP_917_2004", 40));
    EXPECT_EQ(a.substr(112, 8), "0     \r\n");
}

// Each file adds a line of 65 bytes to the 120 of the fixed line, so one file gives a header of
// 185 and its block starts there. The line holds 30 for the subfolder, 15 for the name, 9 for the
// compressed size, 9 for the original size and 2 for CR LF.
TEST_F(Copia, OneFileHasTheHeaderLengthAndLineOfTheFormat)
{
    ASSERT_TRUE(Salvar()) << prueba::Avisos();
    const std::string a = pruebas::Leer(dialogos->nueva);
    EXPECT_EQ(a.substr(0, 10), "185       ");
    EXPECT_EQ(a.substr(112, 8), "1     \r\n");
    const std::string linea = a.substr(120, 65);
    EXPECT_EQ(linea.substr(0, 30), std::string(30, ' '));
    EXPECT_EQ(linea.substr(30, 15), "TR917_BDE.mdb  ");
    // stoull skips leading spaces and stops at the first character that is no digit, so the
    // padding of the field does not matter.
    const uint64_t comp = std::stoull(linea.substr(45, 9));
    EXPECT_EQ(std::stoull(linea.substr(54, 9)), fs::file_size(base));
    EXPECT_EQ(linea.substr(63), "\r\n");
    // Header and block account for the whole archive; nothing may follow them.
    EXPECT_EQ(a.size(), 185 + comp);
    // DCL header: ASCII literals, dictionary of 4096 bytes.
    EXPECT_EQ(a[185], 1);
    // This byte gives the dictionary size as a shift: 64 << 6 = 4096.
    EXPECT_EQ(a[186], 6);
    EXPECT_EQ(dialogos->nombrePropuesto, "Copia Seguridad 917 2004");
}

// Expands the block with an independent implementation, since a mistake shared by our own
// compressor and expander would cancel out in a round trip.
TEST_F(Copia, BlockIsExpandedToTheDatabaseBytesByNodePkware)
{
    const std::string nodePkware = std::string(KV_SOURCE_DIR) + "/tools/oracles/node_modules/node-pkware";
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("node") && fs::exists(nodePkware), "node-pkware");
    ASSERT_TRUE(Salvar()) << prueba::Avisos();
    const std::string a = pruebas::Leer(dialogos->nueva);
    // With one file registered, everything after the 120 + 65 bytes of header is its single block.
    pruebas::Escribir(Ruta("bloque"), a.substr(185));
    pruebas::Escribir(Ruta("trabajos.txt"), "explode " + Ruta("bloque") + " " + Ruta("expandido") + "\n");
    const auto s =
        pruebas::Ejecutar("node", {std::string(KV_SOURCE_DIR) + "/dll/anexos/tests/data/oraculo_dcl.mjs",
                                   nodePkware, Ruta("trabajos.txt")});
    ASSERT_TRUE(s.ok()) << s.errores;
    EXPECT_EQ(s.salida.substr(0, 2), "OK") << s.salida;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary files into the test
    // output.
    EXPECT_TRUE(pruebas::Leer(Ruta("expandido")) == pruebas::Leer(base));
}

TEST_F(Copia, RestoreGivesBackEveryRowAndKeepsTheReplacedDatabase)
{
    const std::string antes = prueba::Volcado(base);
    ASSERT_TRUE(Salvar()) << prueba::Avisos();
    // The database is made anew with 20 rows marked B, so a restore that did nothing would fail
    // the comparison of dumps.
    fs::remove(base);
    prueba::CrearBase(base, 20, "B");
    const std::string cambiada = pruebas::Leer(base);
    ASSERT_TRUE(Restaurar()) << prueba::Avisos();
    EXPECT_EQ(prueba::Volcado(base), antes);
    EXPECT_TRUE(pruebas::Leer(Ruta("trabajo/_bak/TR917_BDE1.BAK")) == cambiada);
    // A second restore keeps the next safety copy; the first stays.
    ASSERT_TRUE(Restaurar()) << prueba::Avisos();
    // The name with 1 is taken by a file other than the current target, so CopiaDeSeguridad moves
    // on to 2 instead of reusing it.
    EXPECT_TRUE(fs::exists(Ruta("trabajo/_bak/TR917_BDE2.BAK")));
    EXPECT_TRUE(pruebas::Leer(Ruta("trabajo/_bak/TR917_BDE1.BAK")) == cambiada);
    EXPECT_EQ(prueba::Volcado(base), antes);
    // No work file is left beside the database.
    for (const auto& f : Ficheros())
        EXPECT_TRUE(f.rfind("copias", 0) == 0 || f.find("KTB") == std::string::npos) << f;
}

TEST_F(Copia, RestoreOfAMissingTargetMakesNoSafetyCopy)
{
    ASSERT_TRUE(Salvar());
    const std::string bytes = pruebas::Leer(base);
    fs::remove(base);
    ASSERT_TRUE(Restaurar()) << prueba::Avisos();
    EXPECT_TRUE(pruebas::Leer(base) == bytes);
    // CopiaDeSeguridad creates "_bak" before it looks at the target, so the folder's absence shows
    // that the restore did not call it for a target that was not there.
    EXPECT_FALSE(fs::exists(Ruta("trabajo/_bak")));
}

// In a shared group folder every station's user opens the database and the archives: what the
// backup and the restore put in place keeps the replaced file's permissions, or the umask's.
TEST_F(Copia, ArchiveAndRestoredDatabaseKeepTheFolderUsersPermissions)
{
    // With umask 002 a new file asked for as 0666 gets 0664. The umask belongs to the whole
    // process and has to be put back at the end, so results are kept in variables and no ASSERT
    // stands in between that could return early.
    const mode_t antes = ::umask(002);
    fs::permissions(base, fs::perms(0664), fs::perm_options::replace);
    const bool salvado = Salvar();
    const auto modo = [](const std::string& r) { return static_cast<unsigned>(fs::status(r).permissions()); };
    EXPECT_EQ(modo(dialogos->nueva), 0664u) << "a new archive takes the umask's permissions";
    // 0640 differs from the umask's 0664, so a kept mode can be told from a newly given one.
    fs::permissions(dialogos->nueva, fs::perms(0640), fs::perm_options::replace);
    const bool resalvado = Salvar();
    EXPECT_EQ(modo(dialogos->nueva), 0640u) << "a replaced archive keeps its permissions";
    // Again a mode the umask would not give, set on the database that the restore is about to
    // replace.
    fs::permissions(base, fs::perms(0660), fs::perm_options::replace);
    const bool restaurado = Restaurar();
    EXPECT_EQ(modo(base), 0660u) << "the restored database keeps the replaced one's";
    // With the old file gone there is no mode to keep, which leaves the umask's as the expected
    // one.
    fs::remove(base);
    const bool nuevo = Restaurar();
    EXPECT_EQ(modo(base), 0664u) << "a restored database with none before takes the umask's";
    ::umask(antes);
    EXPECT_TRUE(salvado && resalvado && restaurado && nuevo) << prueba::Avisos();
}

TEST_F(Copia, KeyComparesWithoutCase)
{
    ASSERT_TRUE(Salvar());
    auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
    // The archive holds the key in capitals; only the key that the restore asks for is changed
    // here.
    g->strClave("cop_917_2004");
    bool cancelado = false;
    EXPECT_TRUE(g->booRestaurar(cancelado)) << prueba::Avisos();
}

TEST_F(Copia, CancelledDialogsWriteAndReadNothing)
{
    dialogos->nueva.clear();
    dialogos->existente.clear();
    auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
    std::string fichero = "sin tocar";
    bool cancelado = false;
    EXPECT_TRUE(g->booSalvar(fichero, cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(fichero, "sin tocar");
    // Put back to false so that the restore has to set it by itself.
    cancelado = false;
    EXPECT_TRUE(g->booRestaurar(cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_TRUE(fs::is_empty(Ruta("copias")));
}

TEST_F(Copia, AnExistingArchiveIsReplacedWhole)
{
    // The old content is no archive at all: a backup does not need the file it replaces to be
    // readable as one.
    pruebas::Escribir(dialogos->nueva, std::string(100000, 'x'));
    ASSERT_TRUE(Salvar());
    EXPECT_EQ(pruebas::Leer(dialogos->nueva).substr(0, 10), "185       ");
}

// Builds an archive by hand: the given lines and blocks, with a frame that is otherwise right.
std::string Archivo(const std::vector<respaldo::EntradaCopia>& entradas, const std::string& datos,
                    const std::string& clave = "COP_917_2004")
{
    // The sizes come from `entradas` and are not measured on `datos`, so a case can declare a
    // false size, as the one with orig - 1 does.
    return ArchivoCopia::strCabecera(clave, "26/12/2026", "12:00:00", "", entradas) + datos;
}

// One way to spoil an archive: `hacer` gets the good bytes and returns the bad ones, either
// altered from them or built from nothing.
struct Malo {
    const char* nombre;
    std::function<std::string(const std::string& buena)> hacer;
    const char* texto; // part of the message shown
};

// The expected text in each case shows that the intended check refused the archive, and not some
// other one that happened to come first.
TEST_F(Copia, BadArchivesAreRefusedAndTheDatabaseIsUntouched)
{
    ASSERT_TRUE(Salvar());
    const std::string buena = pruebas::Leer(dialogos->nueva);
    // The genuine block goes into most of the hand-made archives, so that what is wrong with them
    // lies in the header alone.
    const std::string bloque = buena.substr(185);
    const uint64_t orig = fs::file_size(base);
    // The two cuts fall on different checks. Losing the last 10 bytes leaves the header whole, so
    // the archive is known but incomplete; 150 bytes end inside the file's line, which runs from
    // 120 to 184, so there is no whole header and the file is not taken for an archive.
    const Malo casos[] = {
        {"dañada",
         [](std::string a) {
             // An XOR with a value other than zero is certain to change the byte, and the length
             // stays right, so only a check of the content can notice it.
             a[a.size() / 2] ^= 0x5A;
             return a;
         },
         "dañada"},
        {"cortada", [](std::string a) { return a.substr(0, a.size() - 10); }, "incompleta"},
        {"cortada en la cabecera", [](std::string a) { return a.substr(0, 150); }, "no es una copia"},
        {"con datos de más", [](std::string a) { return a + "xx"; }, "más largo"},
        {"ajena", [](std::string) { return std::string(4000, 'Z'); }, "no es una copia"},
        {"vacía", [](std::string) { return std::string(); }, "no es una copia"},
        {"de otra edición",
         [&](std::string) {
             // Only the last digit of the key differs; the line, the sizes and the block are
             // right.
             return Archivo({{"", "TR917_BDE.mdb", bloque.size(), orig}}, bloque, "COP_917_2005");
         },
         "La clave no coincide"},
        {"que sube de carpeta",
         [&](std::string) {
             // The subfolder ".." would put the target one level above the base folder.
             return Archivo({{"..", "TR917_BDE.mdb", bloque.size(), orig}}, bloque);
         },
         "no permitido"},
        {"con ruta absoluta",
         [&](std::string) {
             return Archivo({{"/tmp", "TR917_BDE.mdb", bloque.size(), orig}}, bloque);
         },
         "no permitido"},
        {"con nombre que sube",
         [&](std::string) {
             // Here the name and not the subfolder climbs, so both fields have to be checked.
             return Archivo({{"", "..", bloque.size(), orig}}, bloque);
         },
         "no permitido"},
        {"con tamaño original falso",
         [&](std::string) {
             // The block is sound but expands to one byte more than the line declares, and the
             // declared size is binding.
             return Archivo({{"", "TR917_BDE.mdb", bloque.size(), orig - 1}}, bloque);
         },
         "descomprimir"},
        {"con un bloque que no es DCL",
         [&](std::string) {
             // The declared 5000 matches the data, so the length check passes. A DCL block starts
             // with 0 or 1 and then a dictionary size from 4 to 6; a 7 in both places is neither.
             return Archivo({{"", "TR917_BDE.mdb", 5000, orig}}, std::string(5000, '\x07'));
         },
         "descomprimir"},
    };
    const std::string bytes = pruebas::Leer(base);
    for (const Malo& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Without this a message left by an earlier case could satisfy the search below.
        plataforma::Grabador().Limpiar();
        pruebas::Escribir(dialogos->existente, c.hacer(buena));
        // Taken after the bad archive is written, so that a difference can only come from the
        // restore.
        const auto antes = Ficheros();
        EXPECT_FALSE(Restaurar());
        EXPECT_TRUE(pruebas::Leer(base) == bytes);
        EXPECT_EQ(Ficheros(), antes);
        EXPECT_NE(prueba::Avisos().find(c.texto), std::string::npos) << prueba::Avisos();
    }
}

// An archive of several megabytes has its data digest made beside the expansion: it is checked
// after a backup and restored whole, and one damaged byte still refuses it as damaged, with no
// file touched.
TEST_F(Copia, ALargeArchiveIsCheckedByItsDigestAsASmallOneIs)
{
    // The fixed seed gives the same bytes in each run.
    std::mt19937 azar(917);
    std::string grande(5 * 1024 * 1024, '\0');
    // Near-random values from 0 to 250 hardly compress, which keeps the archive about as large as
    // the file.
    for (char& c : grande)
        c = static_cast<char>(azar() % 251);
    Crear("trabajo/sub/GRANDE.BIN", grande);
    auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
    g->booAgregarFichero("sub", "GRANDE.BIN");
    std::string fichero;
    bool cancelado = false;
    ASSERT_TRUE(g->booSalvar(fichero, cancelado)) << prueba::Avisos();
    const std::string buena = pruebas::Leer(dialogos->nueva);
    // Guards the premise: data that compressed well would give a small archive, and the test would
    // no longer cover a large one.
    ASSERT_GT(buena.size(), grande.size());
    // Four bytes take the place of the large file, so the comparison below can succeed only if the
    // restore brought it back.
    Crear("trabajo/sub/GRANDE.BIN", "otro");
    ASSERT_TRUE(g->booRestaurar(cancelado)) << prueba::Avisos();
    EXPECT_TRUE(pruebas::Leer(Ruta("trabajo/sub/GRANDE.BIN")) == grande);

    std::string mala = buena;
    // The changed byte is near the end, so almost the whole archive reads well before the damage
    // is reached; even so no target may have been replaced by then.
    mala[mala.size() - 1000] ^= 0x21;
    pruebas::Escribir(dialogos->existente, mala);
    plataforma::Grabador().Limpiar();
    const std::string bytes = pruebas::Leer(base);
    const auto antes = Ficheros();
    EXPECT_FALSE(g->booRestaurar(cancelado));
    EXPECT_NE(prueba::Avisos().find("dañada"), std::string::npos) << prueba::Avisos();
    EXPECT_TRUE(pruebas::Leer(base) == bytes);
    EXPECT_EQ(Ficheros(), antes);
}

TEST_F(Copia, KeyMessageDoesNotShowTheKey)
{
    ASSERT_TRUE(Salvar());
    auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
    g->strClave("OTRA_CLAVE_SECRETA");
    bool cancelado = false;
    EXPECT_FALSE(g->booRestaurar(cancelado));
    EXPECT_NE(prueba::Avisos().find("[Restaurar copia de seguridad] La clave no coincide"),
              std::string::npos);
    // Neither key may appear: this is the one the restore asked for, the next is the one stored in
    // the archive.
    EXPECT_EQ(prueba::Avisos().find("SECRETA"), std::string::npos);
    EXPECT_EQ(prueba::Avisos().find("COP_917"), std::string::npos);
}

TEST_F(Copia, ACheckThatRefusesTheExpandedFileLeavesTheDatabase)
{
    ASSERT_TRUE(Salvar());
    fs::remove(base);
    // A different database from the one in the archive, so an unwanted swap would show in the
    // bytes.
    prueba::CrearBase(base, 5, "C");
    const std::string bytes = pruebas::Leer(base);
    auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
    std::string visto;
    // `visto` shows afterwards that the check was called, and with the name from the archive
    // rather than the temporary path.
    g->ComprobarAntesDeSustituir([&](const std::string& fichero, const std::string& nombre) {
        visto = nombre;
        // False for a database, which is not empty, so the restore is refused. file_size throws
        // for a path that does not exist, so the expanded file must be in place when the check is
        // called.
        return fs::file_size(fichero) == 0;
    });
    bool cancelado = false;
    EXPECT_FALSE(g->booRestaurar(cancelado));
    EXPECT_EQ(visto, "TR917_BDE.mdb");
    EXPECT_TRUE(pruebas::Leer(base) == bytes);
}

TEST_F(Copia, ADatabaseInUseIsNotReplaced)
{
    ASSERT_TRUE(Salvar());
    const std::string bytes = pruebas::Leer(base);
    // Not used again, but it has to live until the end of the test: the open connection is what
    // makes the database count as in use.
    auto abierta = deposito::BaseDatos::Abrir(base, {false, false});
    EXPECT_FALSE(Restaurar());
    EXPECT_TRUE(pruebas::Leer(base) == bytes);
}

TEST_F(Copia, FilesOfSubFoldersAreRestoredWithSafetyCopiesBesideThem)
{
    ASSERT_TRUE(Salvar());
    // One manager does both the backup and the restore. Restaurar() would register the database
    // alone, and its manager would refuse an archive that also holds NOTAS.TXT.
    auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
    Crear("trabajo/sub/NOTAS.TXT", "primera versión");
    g->booAgregarFichero("sub", "NOTAS.TXT");
    std::string fichero;
    bool cancelado = false;
    ASSERT_TRUE(g->booSalvar(fichero, cancelado)) << prueba::Avisos();
    Crear("trabajo/sub/NOTAS.TXT", "segunda versión");
    // One restore now meets both situations: a target that is gone and another that has to be
    // replaced.
    fs::remove(base);
    ASSERT_TRUE(g->booRestaurar(cancelado)) << prueba::Avisos();
    EXPECT_EQ(Contenido("trabajo/sub/NOTAS.TXT"), "primera versión");
    // The copy goes into "_bak" beside the replaced file, here under "sub", and not into the base
    // folder's own.
    EXPECT_EQ(Contenido("trabajo/sub/_bak/NOTAS1.BAK"), "segunda versión");
}

TEST(FormatoCopia, FittingTrimsPadsAndCuts)
{
    // Trimming comes before padding: "  abc " shrinks to "abc" and then gets two spaces to reach
    // 5.
    EXPECT_EQ(ArchivoCopia::strAjustar("  abc ", 5), "abc  ");
    EXPECT_EQ(ArchivoCopia::strAjustar("abcdefgh", 5), "abcde");
    // The width counts characters, not bytes: these three letters take six bytes in UTF-8, yet one
    // space is added and nothing is cut.
    EXPECT_EQ(ArchivoCopia::strAjustar("ÑÇÁ", 4), "ÑÇÁ ");
    // A name beyond 15 characters is cut in its line.
    const std::string c = ArchivoCopia::strCabecera("k", "", "", "", {{"", "NOMBRE_MUY_LARGO.mdb", 1, 1}});
    // The name starts at 150, after the fixed 120 bytes and the 30 of the subfolder.
    EXPECT_EQ(c.substr(150, 15), "NOMBRE_MUY_LARG");
}

} // namespace

namespace
{

TEST_F(Copia, IntegrityCheckTellsAWholeDatabaseFromADamagedOne)
{
    EXPECT_TRUE(respaldo::booBaseDatosIntegra(base));
    std::string bytes = pruebas::Leer(base);
    // Damage inside the pages past the header: the file still opens, the check fails.
    for (size_t i = 4096; i < bytes.size(); i += 97)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x3C);
    // One byte in 97 is changed from offset 4096 on, so the first 4096 bytes, with the file
    // header, stay as they were.
    pruebas::Escribir(Ruta("danada.mdb"), bytes);
    EXPECT_FALSE(respaldo::booBaseDatosIntegra(Ruta("danada.mdb")));
    // Content that is no database at all has to give false as well, not an exception.
    EXPECT_FALSE(respaldo::booBaseDatosIntegra(Crear("texto.mdb", "no es una base de datos")));
    EXPECT_NE(prueba::Avisos().find("[Restaurar copia de seguridad]"), std::string::npos);
    // As the restore's check: a damaged database in the archive never replaces the current one.
    ASSERT_TRUE(Salvar());
    const std::string actual = pruebas::Leer(base);
    auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
    // The hook receives the expanded temporary file. The archive holds the sound database saved
    // above, so the check lets it through and the restore succeeds.
    g->ComprobarAntesDeSustituir(
        [](const std::string& f, const std::string&) { return respaldo::booBaseDatosIntegra(f); });
    bool cancelado = false;
    EXPECT_TRUE(g->booRestaurar(cancelado)) << prueba::Avisos();
    EXPECT_TRUE(pruebas::Leer(base) == actual);
}

} // namespace

namespace
{

// Runs the SQL on a connection of its own. The damage cases rely on this: a schema text edited
// through writable_schema is taken up when the next connection reads the schema.
void Ejecutar(const std::string& f, const std::string& sql)
{
    sqlite3* db = nullptr;
    // ASSERT returns from the function it stands in, which must therefore be void; a failed open
    // ends this helper but not the test that called it.
    ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // EXPECT lets the code go on after an SQL error, so the message is freed and the connection
    // closed in either case.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The engine's own whole check, in one piece.
std::string Motor(const std::string& f)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    // Stays empty if the open, the prepare or the step fails. That differs from "ok", so a file
    // the engine cannot read counts as faulty. The engine answers with the single row "ok" or with
    // rows that describe faults, so the first row is enough.
    std::string r;
    if (sqlite3_open_v2(f.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    // Both calls accept null.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// A large table whose indexes are all unique, on columns that may not be null (looked up by
// stretches), a small one, and free pages.
void CrearGrandeYPequena(const std::string& sana)
{
    // A text primary key leaves the rowid as the table's own key, and the damage cases pick their
    // rows by it. DESECHO is dropped last: the pages of its 20 blobs of 3000 bytes become free
    // after the indexes are built, so the indexes cannot take them up.
    Ejecutar(sana, "CREATE TABLE GRANDE (A TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, B TEXT NOT NULL, "
                   "C INTEGER NOT NULL);"
                   "CREATE TABLE PEQUENA (A TEXT COLLATE NOCASE PRIMARY KEY, B TEXT, C INTEGER);"
                   "CREATE TABLE DESECHO (X BLOB);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                   "INSERT INTO GRANDE SELECT 'clave ' || i, 'valor ' || i, i FROM n;"
                   "INSERT INTO PEQUENA VALUES ('x', 'y', 1), ('z', 't', 2);"
                   "INSERT INTO DESECHO SELECT randomblob(3000) FROM GRANDE LIMIT 20;"
                   "CREATE UNIQUE INDEX GRANDE_B ON GRANDE (B); CREATE INDEX PEQUENA_B ON PEQUENA (B);"
                   "DROP TABLE DESECHO;");
}

} // namespace

namespace
{

// The whole check is shared among connections: each table's rows looked up in its indexes,
// a large table's by stretches of rows, beside the pages of the whole file. Every fault that
// only one part sees must still fail it, as it fails the engine's own check.
TEST_F(Copia, TheWholeCheckFindsEveryFaultOnlyOneOfItsPartsSees)
{
    const std::string sana = Ruta("sana.mdb");
    CrearGrandeYPequena(sana);
    // Both checks have to accept the sound file first, or the refusals below would prove nothing.
    ASSERT_EQ(Motor(sana), "ok");
    EXPECT_TRUE(respaldo::booBaseDatosIntegra(sana, false));
    {
        // Rowids at both ends of their range, stretched over as well.
        const std::string extremos = Ruta("extremos.mdb");
        fs::copy_file(sana, extremos);
        // The lowest and highest 64-bit values. The distance between them does not fit in a signed
        // 64-bit integer, so cutting the range into stretches must not depend on that difference.
        Ejecutar(extremos,
                 "INSERT INTO GRANDE (rowid, A, B, C) VALUES (-9223372036854775808, 'min', 'min', 1), "
                 "(9223372036854775807, 'max', 'max', 2);");
        ASSERT_EQ(Motor(extremos), "ok");
        EXPECT_TRUE(respaldo::booBaseDatosIntegra(extremos, false));
    }
    // The schema said otherwise than the rows were written under.
    const auto esquema = [](const char* nombre, const char* sql) {
        // Only the stored text changes; the pages of the table or index stay as they are, so text
        // and data can be made to disagree. `sql` goes between single quotes and must not contain
        // one.
        return std::string("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = '") + sql +
               "' WHERE name = '" + nombre + "';";
    };
    // The index's own text from CrearGrandeYPequena, put back as the last step of three cases so
    // that only the data is left wrong.
    const char* const unico = "CREATE UNIQUE INDEX GRANDE_B ON GRANDE (B)";
    struct Caso {
        const char* nombre;
        std::vector<std::string> pasos; // each on a connection of its own; none: the free list
        bool paginasSanas;              // the pages alone do not see it
    };
    // "WHERE 0" makes the index one without rows, so the engine leaves its pages alone during the
    // next change. Row 30000 then says 'otro' while the index still holds 'valor 30000', and
    // deleting row 59999 leaves its entry behind. Without UNIQUE, row 10 can take 'valor 11',
    // which row 11 already has. Without NOT NULL, row 2000 can be emptied. The last step restores
    // the strict text, and the data now breaks it.
    const std::vector<Caso> casos = {
        {"an index of the large table on other values",
         {esquema("GRANDE_B", "CREATE UNIQUE INDEX GRANDE_B ON GRANDE (C)")},
         true},
        {"a row of the large table missing from its index",
         {esquema("GRANDE_B", "CREATE UNIQUE INDEX GRANDE_B ON GRANDE (B) WHERE 0"),
          "UPDATE GRANDE SET B = 'otro' WHERE rowid = 30000;", esquema("GRANDE_B", unico)},
         true},
        {"an index of the large table with an entry too many",
         {esquema("GRANDE_B", "CREATE UNIQUE INDEX GRANDE_B ON GRANDE (B) WHERE 0"),
          "DELETE FROM GRANDE WHERE rowid = 59999;", esquema("GRANDE_B", unico)},
         true},
        {"a unique index of the large table with one key twice",
         {esquema("GRANDE_B", "CREATE INDEX GRANDE_B ON GRANDE (B)"),
          "UPDATE GRANDE SET B = 'valor 11' WHERE rowid = 10;", esquema("GRANDE_B", unico)},
         true},
        {"an index of the small table on other values",
         {esquema("PEQUENA_B", "CREATE INDEX PEQUENA_B ON PEQUENA (C)")},
         true},
        {"a missing value in the large table",
         {esquema("GRANDE",
                  "CREATE TABLE GRANDE (A TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, B TEXT, C INTEGER "
                  "NOT NULL)"),
          "UPDATE GRANDE SET B = NULL WHERE rowid = 2000;",
          esquema("GRANDE",
                  "CREATE TABLE GRANDE (A TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, B TEXT NOT NULL, "
                  "C INTEGER NOT NULL)")},
         false},
        {"free pages no list holds", {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string f = Ruta("caso.mdb");
        // Each case starts again from the sound file, so faults do not add up under the shared
        // name.
        fs::copy_file(sana, f, fs::copy_options::overwrite_existing);
        for (const std::string& paso : c.pasos)
            Ejecutar(f, paso);
        if (c.pasos.empty()) {
            // The free list's first page and count cleared: its pages belong to nothing.
            std::string bytes = pruebas::Leer(f);
            // In the SQLite file header, bytes 32 to 35 hold the first page of the free list and
            // 36 to 39 the number of free pages.
            bytes.replace(32, 8, std::string(8, '\0'));
            pruebas::Escribir(f, bytes);
        }
        // Guards the case itself: the engine's own check has to see the fault before ours is asked
        // to.
        ASSERT_NE(Motor(f), "ok") << "the case is no fault";
        EXPECT_FALSE(respaldo::booBaseDatosIntegra(f, false));
        // With the pages alone checked, the result must match the case's flag. Where it is true,
        // the refusal above can only have come from looking up the rows in the indexes.
        EXPECT_EQ(respaldo::booBaseDatosIntegra(f, false, respaldo::Revision::Paginas), c.paginasSanas);
    }
}

// The connections of one whole check do not wait on one another: the engine counts no memory
// (a count kept under one lock for the whole process, taken at every allocation).
TEST_F(Copia, TheWholeChecksConnectionsDoNotWaitOnOneAnotherForTheEnginesMemoryCount)
{
    const std::string sana = Ruta("sana.mdb");
    CrearGrandeYPequena(sana);
    EXPECT_TRUE(respaldo::booBaseDatosIntegra(sana, false));
    // A connection open, with its schema read, would show in the count.
    sqlite3* abierta = nullptr;
    ASSERT_EQ(sqlite3_open_v2(sana.c_str(), &abierta, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Opening a connection does not read the schema yet; this query makes the engine load it, so
    // the connection is sure to hold memory.
    ASSERT_EQ(sqlite3_exec(abierta, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_memory_used(), 0);
    sqlite3_close(abierta);
}

TEST_F(Copia, ADamagedDatabaseIsNotBackedUp)
{
    // Three pages overwritten: the database still opens, its integrity check fails.
    std::string bytes = pruebas::Leer(base);
    ASSERT_GT(bytes.size(), 5u * 4096);
    // k from 2 to 4 overwrites the fourth, third and second page from the end. With more than 5
    // pages the first one, which holds the file header, is left alone.
    for (size_t k = 2; k <= 4; ++k)
        bytes.replace(bytes.size() - 4096 * k, 4096, std::string(4096, '\x5a'));
    pruebas::Escribir(base, bytes);
    // Cleared so that the single message counted below is the one from this backup.
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(Salvar());
    const auto& avisos = plataforma::Grabador().Avisos();
    ASSERT_EQ(avisos.size(), 1u) << prueba::Avisos();
    EXPECT_NE(avisos[0].texto.find("está dañada: no se ha hecho la copia de seguridad"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(Ruta("copias"))) << "no archive that could never be restored";
}

} // namespace

namespace
{
// The work files this run made in a folder, by name.
std::vector<fs::path> Temporales(const std::string& carpeta)
{
    // The paths are gathered first because the callers delete and create entries while they go
    // through them, which would disturb a directory iterator still running.
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().filename().string().rfind("KTB", 0) == 0 && e.path().extension() == ".TMP")
            r.push_back(e.path());
    return r;
}
} // namespace

// Another program sharing the data folder swaps a link into the name of the restore's (and the
// backup's) work file as soon as the file is made: nothing is written through it outside the
// folder, the run stops, and the database stays as it was.
TEST_F(Copia, ALinkSwappedIntoAWorkFileNeverLeadsAWriteOutsideTheFolder)
{
    ASSERT_TRUE(Salvar());
    const std::string fuera = Crear("fuera/ajeno.txt", "de otro usuario");
    fs::remove(base);
    prueba::CrearBase(base, 5, "C");
    const std::string bytes = pruebas::Leer(base);
    // Each pass swaps the link in at another step of the restore.
    for (const char* paso : {"carpeta", "expandido"}) {
        SCOPED_TRACE(paso);
        auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
        int cambiados = 0;
        g->fnPaso([&](const char* p) {
            if (std::string(p) != paso)
                return;
            for (const fs::path& t : Temporales(Ruta("trabajo"))) {
                fs::remove(t);
                // A write that opened the work file again by its name would now land in the file
                // outside.
                fs::create_symlink(fuera, t);
                ++cambiados;
            }
        });
        bool cancelado = false;
        EXPECT_FALSE(g->booRestaurar(cancelado));
        // Shows that the step was reached with exactly one work file present; with none swapped,
        // the checks below would pass without testing anything.
        EXPECT_EQ(cambiados, 1);
        EXPECT_TRUE(pruebas::Leer(fuera) == "de otro usuario") << "the file outside was written";
        EXPECT_TRUE(pruebas::Leer(base) == bytes);
        // Renaming the swapped name would put the link itself in the database's place.
        EXPECT_FALSE(fs::is_symlink(base));
        // Removes any link still there, so the next pass finds just its own work file and counts
        // one. Removing a link does not touch the file it points at.
        for (const fs::path& t : Temporales(Ruta("trabajo")))
            fs::remove(t);
    }
    // The archive of a backup, written beside its place and renamed there.
    auto g = prueba::Gestor(Ruta("trabajo"), dialogos);
    int cambiados = 0;
    g->fnPaso([&](const char* p) {
        if (std::string(p) != "cabecera")
            return;
        // A backup's work file stands in the archive's own folder, not in the data folder as the
        // restore's does.
        for (const fs::path& t : Temporales(Ruta("copias"))) {
            fs::remove(t);
            fs::create_symlink(fuera, t);
            ++cambiados;
        }
    });
    std::string fichero;
    bool cancelado = false;
    EXPECT_FALSE(g->booSalvar(fichero, cancelado));
    EXPECT_EQ(cambiados, 1);
    EXPECT_TRUE(pruebas::Leer(fuera) == "de otro usuario") << "the file outside was written";
    // The good archive from the first Salvar stood at this path; the swapped link must not have
    // been renamed over it.
    EXPECT_FALSE(fs::is_symlink(dialogos->nueva));
}
