// Folders and file names: the private temporary folder, temporary names, look-up whatever
// the case and path joining, on real files in a scratch folder.
#include "plataforma/Carpetas.h"

#include "VariableDeEntorno.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Tests the folder, path and whole-file helpers against real files under the fixture's m_dir. The
// program plays two parts: when a certain environment variable is set, the initialiser of kEsHijo
// writes a report and exits before main, and the first test starts this same executable that way
// to see what is left after a process ends. Tests that change the environment first create a
// Variable for each name, so the old values return even when an ASSERT leaves the test early.
extern char** environ;

using namespace plataforma;
namespace fs = std::filesystem;

namespace
{

using Carpetas = pruebas::ConCarpeta;

} // namespace

// When this program runs as the child of the test below, it writes its own temporary folder
// and a file made in it, then ends normally before any test runs.
const bool kEsHijo = [] {
    // The value is the path of the report to write. Without it the initialiser returns false and
    // the tests run as usual.
    const char* salida = std::getenv("KV_HIJO_CARPETA");
    if (!salida)
        return false;
    // The empty folder argument stands for CarpetaTemporal(), so the folder is not empty when the
    // process ends and its removal has to cope with contents.
    const std::string fichero = GetTempFileName("", "KTB");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // report before the exit below.
    std::ofstream(salida) << CarpetaTemporal() << "\n" << fichero << "\n";
    // std::exit runs exit handlers and destroys static objects; _exit would skip both, and the
    // parent expects the folder to be gone after an ordinary end.
    std::exit(0);
}();

TEST_F(Carpetas, TemporaryFolderIsPrivateUniqueToTheProcessAndRemovedAtExit)
{
    const std::string mia = CarpetaTemporal();
    ASSERT_FALSE(mia.empty());
    // A second call must give the same folder: there is one per process, not one per call.
    EXPECT_EQ(CarpetaTemporal(), mia);
    EXPECT_NE(mia.back(), '/');
    struct stat info;
    ASSERT_EQ(::stat(mia.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits, leaving the permissions: 0700 lets only the owner in.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());

    const std::string informe = m_dir + "/hijo.txt";
    // The guard must come before setenv, since it saves the value it finds when constructed.
    Variable guarda("KV_HIJO_CARPETA");
    setenv("KV_HIJO_CARPETA", informe.c_str(), 1);
    Variable tmpdir("TMPDIR");
    // This affects the child only: mia was obtained above, before TMPDIR changed.
    setenv("TMPDIR", m_dir.c_str(), 1);
    std::string programa = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {programa.data(), nullptr};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    // posix_spawn returns the error number itself, so zero means success. Passing environ hands
    // the child the two variables just set.
    const int lanzado = ::posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acciones);
    ASSERT_EQ(lanzado, 0);
    int estado = 0;
    // Waiting comes before reading the report or looking for the child's folder, as both are
    // settled only once the child has ended.
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);

    std::ifstream leido(informe);
    std::string suya, fichero;
    std::getline(leido, suya);
    std::getline(leido, fichero);
    ASSERT_FALSE(suya.empty());
    EXPECT_NE(suya, mia);
    EXPECT_EQ(CarpetaDe(suya), m_dir); // under $TMPDIR
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(fichero.rfind(suya + "/", 0), 0u);
    EXPECT_FALSE(fs::exists(suya)); // gone with the child, file and all
    // The child's exit must remove its own folder and leave the parent's alone.
    EXPECT_TRUE(fs::exists(mia));
}

TEST_F(Carpetas, TempFileNameIsANewEmptyFileWithThePrefixsFirstThreeCharacters)
{
    struct Caso {
        std::string prefijo;
        std::string inicio;
    };
    // The prefix is cut by characters, not bytes: "Ñandú" gives "Ñan", which is four bytes in
    // UTF-8. Shorter prefixes are kept whole.
    const Caso casos[] = {{"KTB", "KTB"},   {"KTDXYZ", "KTD"}, {"_$$", "_$$"},
                          {"Ñandú", "Ñan"}, {"ab", "ab"},      {"", ""}};
    for (const auto& c : casos) {
        for (const std::string& carpeta : {std::string(), m_dir}) {
            const std::string ruta = GetTempFileName(carpeta, c.prefijo);
            ASSERT_FALSE(ruta.empty()) << c.prefijo;
            EXPECT_EQ(CarpetaDe(ruta), carpeta.empty() ? CarpetaTemporal() : m_dir);
            EXPECT_EQ(NombreDe(ruta).rfind(c.inicio, 0), 0u) << ruta;
            // Strictly longer, so something follows the prefix, even an empty one.
            EXPECT_GT(NombreDe(ruta).size(), c.inicio.size()) << ruta;
            EXPECT_TRUE(fs::is_regular_file(ruta)) << ruta;
            EXPECT_EQ(fs::file_size(ruta), 0u) << ruta;
        }
    }
    // A missing folder, or a file given as the folder, yields an empty string.
    EXPECT_EQ(GetTempFileName(m_dir + "/no_existe", "KTB"), "");
    EXPECT_EQ(GetTempFileName(Crear("fichero"), "KTB"), "");
}

TEST_F(Carpetas, TempFileNamesAreNeverHandedOutTwice)
{
    Crear("sub/.keep");
    std::set<std::string> vistos;
    for (int i = 0; i < 400; ++i) {
        // Deleting each file at once leaves its name free on disk; it must still not return.
        const std::string ruta = GetTempFileName(m_dir + "/SUB", "KTP");
        ASSERT_FALSE(ruta.empty());
        EXPECT_EQ(CarpetaDe(ruta), m_dir + "/sub"); // the folder found whatever its case
        EXPECT_TRUE(vistos.insert(ruta).second) << ruta;
        fs::remove(ruta);
    }
}

TEST_F(Carpetas, TempFileNameWithAnIndexNamesWithoutCreating)
{
    // The prefix is cut to "KTB" and the number is written in upper-case hexadecimal, so 0x1A2B
    // gives KTB1A2B.TMP.
    const std::string ruta = GetTempFileName(m_dir, "KTBX", 0x1A2B);
    EXPECT_EQ(ruta, m_dir + "/KTB1A2B.TMP");
    EXPECT_FALSE(fs::exists(ruta));
}

TEST_F(Carpetas, PathIsFoundWhateverItsCaseAndTheExactNameWins)
{
    const std::string log = Crear("Datos/_PRN/f_log.txt");
    // These two names differ only in case, so the test needs a file system that tells them apart.
    const std::string grande = Crear("Datos/A.TXT");
    const std::string pequeno = Crear("Datos/a.txt");

    struct Caso {
        std::string pedida;
        std::optional<std::string> hallada;
    };
    // Backslashes count as separators and a final slash is dropped, while "." and ".." stay in the
    // result as written.
    const Caso casos[] = {
        {m_dir + "/Datos/_PRN/f_log.txt", log},
        {m_dir + "/DATOS/_prn/F_LOG.TXT", log},
        {m_dir + "\\datos\\_Prn\\F_Log.Txt", log},
        {m_dir + "/datos/_prn/", m_dir + "/Datos/_PRN"},
        {m_dir + "/Datos/A.TXT", grande},
        {m_dir + "/Datos/a.txt", pequeno},
        {m_dir + "/Datos/a.TXT", grande}, // no exact match: the first in byte order
        {m_dir + "/Datos/./_prn/../A.txt", m_dir + "/Datos/./_PRN/../A.TXT"},
        {m_dir + "/Datos/F_LOG.TXT", std::nullopt},
        {m_dir + "/Otros/f_log.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BuscarRuta(c.pedida), c.hallada) << c.pedida;

    EXPECT_TRUE(ExisteFichero(m_dir + "/datos/_prn/F_LOG.TXT"));
    EXPECT_FALSE(ExisteFichero(m_dir + "/datos/_prn"));
    EXPECT_TRUE(ExisteCarpeta(m_dir + "/datos/_prn"));
    EXPECT_FALSE(ExisteCarpeta(m_dir + "/datos/_prn/F_LOG.TXT"));
    // A new file keeps its spelling and goes into the folder that exists.
    EXPECT_EQ(ResolverRuta(m_dir + "/DATOS/_prn/NUEVO.TXT"), m_dir + "/Datos/_PRN/NUEVO.TXT");
    // With no folder to match, the path comes back unchanged.
    EXPECT_EQ(ResolverRuta(m_dir + "/Nada/NUEVO.TXT"), m_dir + "/Nada/NUEVO.TXT");
    EXPECT_EQ(ResolverRuta(m_dir + "/datos/_prn/F_LOG.TXT"), log);
}

TEST(CarpetasRutas, JoinSplitAndFolderOfPaths)
{
    struct Union {
        std::string a, b, unida;
    };
    // One slash joins the two parts however many they bring, backslashes become slashes, and an
    // empty part adds no separator.
    const Union uniones[] = {
        {"/app", "_PRN", "/app/_PRN"},
        {"/app/", "/_PRN", "/app/_PRN"},
        {"/app//", "_PRN/F.TXT", "/app/_PRN/F.TXT"},
        {"C:\\app\\", "_PRN\\F.TXT", "C:/app/_PRN/F.TXT"},
        {"", "F.TXT", "F.TXT"},
        {"/app", "", "/app"},
        {"/", "tmp", "/tmp"},
        {"rel", "f", "rel/f"},
    };
    for (const auto& u : uniones)
        EXPECT_EQ(UnirRuta(u.a, u.b), u.unida) << u.a << " + " << u.b;

    struct Partes {
        std::string ruta, carpeta, nombre;
    };
    // A final slash is ignored, so "/app/_PRN/" splits into "/app" and "_PRN". A file in the root
    // keeps "/" as its folder, and a bare name has an empty one.
    const Partes partes[] = {
        {"/app/_PRN/F.TXT", "/app/_PRN", "F.TXT"}, {"/F.TXT", "/", "F.TXT"},       {"F.TXT", "", "F.TXT"},
        {"a\\b\\Ñ.TXT", "a/b", "Ñ.TXT"},           {"/app/_PRN/", "/app", "_PRN"}, {"", "", ""},
    };
    for (const auto& p : partes) {
        EXPECT_EQ(CarpetaDe(p.ruta), p.carpeta) << p.ruta;
        EXPECT_EQ(NombreDe(p.ruta), p.nombre) << p.ruta;
    }
}

TEST_F(Carpetas, WindowsFolderComesFromTheSettingElseTheConfigurationFolder)
{
    Variable windir("KTB_WINDIR");
    Variable xdg("XDG_CONFIG_HOME");
    Variable casa("HOME");

    setenv("KTB_WINDIR", (m_dir + "/win/").c_str(), 1);
    EXPECT_EQ(CarpetaWindows(), m_dir + "/win");
    EXPECT_TRUE(fs::is_directory(m_dir + "/win")); // created when missing
    EXPECT_EQ(CarpetaSistema(), CarpetaWindows());

    // Each setting is removed in turn to uncover the next. CarpetaWindows must read the
    // environment anew on each call, or the earlier answer would persist.
    unsetenv("KTB_WINDIR");
    setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
    EXPECT_EQ(CarpetaWindows(), m_dir + "/config/ktb");

    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", m_dir.c_str(), 1);
    EXPECT_EQ(CarpetaWindows(), m_dir + "/.config/ktb");
    EXPECT_TRUE(fs::is_directory(m_dir + "/.config/ktb"));

    // The zeroed buffer and the size less one keep a terminator even if the name is cut.
    char nombre[256] = {};
    ::gethostname(nombre, sizeof nombre - 1);
    EXPECT_EQ(NombreEquipo(), nombre);
}

TEST_F(Carpetas, WholeFilesRoundTripAsBytes)
{
    // The length is given because the text holds a zero byte, at which a plain literal would stop
    // after "A".
    const std::string bytes("A\0\xD1\r\n\xFF", 6);
    Crear("Sub/.keep");
    ASSERT_TRUE(EscribirFichero(m_dir + "/SUB/Datos.BIN", bytes));
    EXPECT_TRUE(fs::exists(m_dir + "/Sub/Datos.BIN"));
    EXPECT_EQ(LeerFichero(m_dir + "/sub/datos.bin"), bytes);
    EXPECT_TRUE(EscribirFichero(m_dir + "/Sub/Datos.BIN", ""));
    // An empty file reads as an empty string, distinct from the nullopt of a missing one.
    EXPECT_EQ(LeerFichero(m_dir + "/Sub/Datos.BIN"), "");
    EXPECT_EQ(LeerFichero(m_dir + "/Sub/otro.bin"), std::nullopt);
    EXPECT_FALSE(EscribirFichero(m_dir + "/nada/otro.bin", bytes));
    EXPECT_EQ(LeerFichero(m_dir + "/Sub"), std::nullopt);
    EXPECT_FALSE(EscribirFichero(m_dir + "/Sub", bytes));
}

// A stretch of a file copied to a file (by the kernel) and to a pipe (which the kernel refuses:
// by blocks), to the end or up to a place; a source shorter than the stretch is a failure.
TEST_F(Carpetas, StretchOfAFileIsCopiedExactlyToAFileOrAPipe)
{
    std::string bytes;
    // The pattern repeats every 23 bytes, which divides no power-of-two block size, so a block
    // skipped or repeated would show in the comparison.
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>('A' + i % 23);
    ASSERT_TRUE(EscribirFichero(m_dir + "/origen", bytes));
    struct Caso {
        int64_t desde, hasta;
        bool tuberia, bien;
    };
    // The stretch includes desde and excludes hasta, and -1 means to the end. Thus 299999..300000
    // is the last byte, 7..7 is empty yet succeeds, and 300001 is one past what the source holds.
    const Caso casos[] = {{0, -1, false, true},          {5, 70000, false, true},
                          {0, -1, true, true},           {1000, 290001, true, true},
                          {299999, 300000, false, true}, {10, 300001, false, false},
                          {10, 300001, true, false},     {7, 7, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.desde << ".." << c.hasta << (c.tuberia ? " to a pipe" : ""));
        const int origen = ::open((m_dir + "/origen").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(origen, 0);
        std::string copia;
        bool bien = false;
        int error = 0;
        if (c.tuberia) {
            int tubo[2];
            ASSERT_EQ(::pipe(tubo), 0);
            // The reader drains the pipe while the copy writes to it.
            std::thread lector([&] {
                char b[4096];
                for (ssize_t n; (n = ::read(tubo[0], b, sizeof b)) > 0;)
                    copia.append(b, static_cast<size_t>(n));
            });
            bien = CopiarBytes(origen, c.desde, c.hasta, tubo[1]);
            // errno is saved at once, as the close calls that follow may change it.
            error = errno;
            ::close(tubo[1]);
            // The write end is closed before this join: the reader's loop ends only when read
            // reports end of file, so joining first would wait forever.
            lector.join();
            ::close(tubo[0]);
        } else {
            // O_TRUNC clears the previous case's copy, which could be longer than this one.
            const int destino =
                ::open((m_dir + "/destino").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            ASSERT_GE(destino, 0);
            bien = CopiarBytes(origen, c.desde, c.hasta, destino);
            error = errno;
            ::close(destino);
            copia = *LeerFichero(m_dir + "/destino");
        }
        ::close(origen);
        EXPECT_EQ(bien, c.bien);
        if (c.bien) {
            const size_t hasta = c.hasta < 0 ? bytes.size() : static_cast<size_t>(c.hasta);
            EXPECT_EQ(copia,
                      bytes.substr(static_cast<size_t>(c.desde), hasta - static_cast<size_t>(c.desde)));
        } else {
            // Running out of source is not an error of read itself, so CopiarBytes must report EIO
            // for it, by either route.
            EXPECT_EQ(error, EIO);
            // What there was is copied; the failure tells the caller the part is short.
            EXPECT_EQ(copia, bytes.substr(static_cast<size_t>(c.desde)));
        }
    }
}
