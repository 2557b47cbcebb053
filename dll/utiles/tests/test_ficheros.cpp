// Temporary and unique files: names, folders, re-creation, exclusive holding and clean-up.
#include "dll/utiles/clsFicheroTemporal.h"
#include "dll/utiles/clsFicheroUnico.h"

#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// Checks on a real disk how temporary and unique files are named, created, held and deleted. Each
// test gets a fresh fixture and with it its own folder, so names such as LOG00000 cannot clash
// between tests. The folder object must stay declared before the path, which is initialised from
// it. The two aliases give both suites this same fixture under separate names.
class Carpeta : public ::testing::Test
{
  protected:
    pruebas::CarpetaTemporal m_carpeta{"utiles"};
    const fs::path m_dir{m_carpeta.ruta()};
};

using pruebas::Escribir;
} // namespace

using UtilesFicheroTemporal = Carpeta;
using UtilesFicheroUnico = Carpeta;

TEST_F(UtilesFicheroTemporal, DefaultPrefixInThePrivateTemporaryFolder)
{
    utiles::clsFicheroTemporal t;
    const std::string nombre = t.strCrear();
    ASSERT_FALSE(nombre.empty());
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "_$$".
    EXPECT_EQ(fs::path(nombre).filename().string().rfind("_$$", 0), 0u) << nombre;
    EXPECT_TRUE(fs::is_regular_file(nombre));
    EXPECT_EQ(fs::file_size(nombre), 0u);
    EXPECT_TRUE(t.booCreado());
    t.Borrar();
    EXPECT_FALSE(fs::exists(nombre));
}

TEST_F(UtilesFicheroTemporal, SecondNameKeepsTheFirstFolderAndBorrarDeletesOnlyIt)
{
    utiles::clsFicheroTemporal t;
    const std::string a = t.strCrear(m_dir.string(), plataforma::Variant("KTB-"));
    // The folder asked for here does not matter: the object keeps the one from its first call, as
    // the parent paths below confirm.
    const std::string b = t.strCrear("/otra/carpeta", plataforma::Variant("KTD"));
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a).parent_path(), m_dir);
    EXPECT_EQ(fs::path(b).parent_path(), m_dir);
    EXPECT_EQ(fs::path(a).filename().string().rfind("KTB", 0), 0u);
    EXPECT_NE(fs::path(a).filename().string().rfind("KTB-", 0), 0u) << "three characters of the prefix";
    EXPECT_EQ(t.strNF_Temporal(), b);
    // Only the latest name is deleted; the first file is left to whoever asked for it.
    t.Borrar();
    EXPECT_TRUE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    // Repeating the deletion with nothing left does no harm.
    t.Borrar();
    EXPECT_FALSE(t.booCreado());
    EXPECT_EQ(t.strNF_Temporal(), "");
}

TEST_F(UtilesFicheroTemporal, MissingFolderFailsAndReCrearRestoresADeletedFile)
{
    utiles::clsFicheroTemporal mal;
    EXPECT_EQ(mal.strCrear((m_dir / "no_existe").string()), "");
    EXPECT_FALSE(mal.booCreado());
    EXPECT_EQ(mal.strNF_Temporal(), "");
    // With no name from the failed creation there is nothing to create again.
    EXPECT_FALSE(mal.booReCrear());

    utiles::clsFicheroTemporal t;
    // The folder set here is used by the call without arguments.
    t.strPath(m_dir.string());
    const std::string n = t.strCrear();
    Escribir(n, "datos");
    // Creating again empties an existing file, so the five bytes of "datos" are gone; after the
    // removal below it makes the file anew under the same name.
    EXPECT_TRUE(t.booReCrear());
    EXPECT_EQ(fs::file_size(n), 0u);
    fs::remove(n);
    EXPECT_TRUE(t.booReCrear());
    EXPECT_TRUE(fs::exists(n));
    // A nonzero index names the file and creates nothing.
    utiles::clsFicheroTemporal i;
    // The index is written in hexadecimal after the prefix: 255 gives FF.
    const std::string conIndice =
        i.strCrear(m_dir.string(), plataforma::Variant("ABC"), plataforma::Variant(255));
    EXPECT_EQ(fs::path(conIndice).filename().string(), "ABCFF.TMP");
    EXPECT_FALSE(fs::exists(conIndice));
}

TEST_F(UtilesFicheroUnico, TriesTheNextCounterWhileANameIsHeld)
{
    utiles::clsFicheroUnico a, b;
    // The length 8 covers prefix and code but not the extension: "LOG" leaves five digits for the
    // counter.
    const std::string ruta = a.strCrear(plataforma::Variant(m_dir.string()), plataforma::Variant("LOG"),
                                        plataforma::Variant(8), plataforma::Variant("txt"));
    EXPECT_EQ(ruta, (m_dir / "LOG00000.txt").string());
    EXPECT_TRUE(a.booAbierto());
    EXPECT_EQ(a.strCodigo(), "00000");
    EXPECT_EQ(a.strFileName(), "LOG00000.txt");
    // The first object still holds 00000, so the counter moves on to 00001. The extension may come
    // with or without its dot.
    const std::string otra = b.strCrear(plataforma::Variant(m_dir.string()), plataforma::Variant("LOG"),
                                        plataforma::Variant(8), plataforma::Variant(".txt"));
    EXPECT_EQ(otra, (m_dir / "LOG00001.txt").string());
    // A second call while holding changes nothing.
    EXPECT_EQ(a.strCrear(plataforma::Variant(m_dir.string()), plataforma::Variant("ZZZ")), "");
    EXPECT_EQ(a.strPrefijo(), "LOG");
    // A held file is not emptied by someone else's attempt.
    a.booCerrar();
    Escribir(otra, "retenido");
    utiles::clsFicheroUnico c;
    // The last argument starts the counter at 1, where the name is held, so the result is 00002.
    // The eight bytes still in the held file prove that the failed try did not empty it.
    EXPECT_EQ(c.strCrear(plataforma::Variant(m_dir.string()), plataforma::Variant("LOG"),
                         plataforma::Variant(8), plataforma::Variant("txt"), plataforma::Variant(1)),
              (m_dir / "LOG00002.txt").string());
    EXPECT_EQ(fs::file_size(otra), 8u);
}

TEST_F(UtilesFicheroUnico, RefusesMissingDigitsAndTriesOneValueBeyondTheRange)
{
    struct Caso {
        int longitud;
        int inicio;
        std::string esperado;
    };
    // The prefix takes three places: a length of 3 leaves no digit and is refused, as is 0. A
    // length of 5 leaves two, and the start 123 is cut to its last two digits, 23.
    for (const Caso& c : std::vector<Caso>{{3, 0, ""}, {0, 0, ""}, {5, 123, "LOG23"}}) {
        utiles::clsFicheroUnico u;
        const std::string r =
            u.strCrear(plataforma::Variant(m_dir.string()), plataforma::Variant("LOG"),
                       plataforma::Variant(c.longitud), plataforma::Variant(), plataforma::Variant(c.inicio));
        EXPECT_EQ(r.empty() ? "" : fs::path(r).filename().string(), c.esperado);
    }
    // With 2 digits and the start 123 only the code 23 is tried: hold it, and nothing else is taken.
    utiles::clsFicheroUnico dueno, otro;
    ASSERT_FALSE(dueno
                     .strCrear(plataforma::Variant(m_dir.string()), plataforma::Variant("X"),
                               plataforma::Variant(3), plataforma::Variant(), plataforma::Variant(123))
                     .empty());
    // The same request finds its only candidate held and gives up with an empty name.
    EXPECT_EQ(otro.strCrear(plataforma::Variant(m_dir.string()), plataforma::Variant("X"),
                            plataforma::Variant(3), plataforma::Variant(), plataforma::Variant(123)),
              "");
    // An object that already holds a file refuses another creation.
    EXPECT_EQ(dueno.strCrear(), "");
    utiles::clsFicheroUnico sinCarpeta;
    EXPECT_EQ(sinCarpeta.strCrear(plataforma::Variant((m_dir / "no").string()), plataforma::Variant("A"),
                                  plataforma::Variant(4)),
              "");
}

TEST_F(UtilesFicheroUnico, ExtensionAndFolderRules)
{
    utiles::clsFicheroUnico u;
    // A missing dot is put in front, even when the extension has another dot inside.
    for (const char* e : {"txt", "tar.gz"}) {
        u.strFileExt(e);
        EXPECT_EQ(u.strFileExt(), std::string(".") + e);
    }
    u.strFileExt(".log");
    EXPECT_EQ(u.strFileExt(), ".log");
    // These are ignored and the earlier extension stays: a lone dot, blanks, and a leading dot
    // followed by a second one.
    for (const char* sinCambio : {".", "", "   ", ".a.b"}) {
        u.strFileExt(sinCambio);
        EXPECT_EQ(u.strFileExt(), ".log") << sinCambio;
    }
    u.strPath("  /tmp/Datos ");
    EXPECT_EQ(u.strPath(), "/tmp/Datos/") << "trimmed, case kept, separator added";
    // A blank folder is ignored too, so the earlier one remains.
    u.strPath("  ");
    EXPECT_EQ(u.strPath(), "/tmp/Datos/");
}

TEST_F(UtilesFicheroUnico, ReleasingDeletesTheLastFileEvenAfterClosing)
{
    std::string ruta;
    {
        // The inner block ends the object's life before the last check.
        utiles::clsFicheroUnico u;
        ruta =
            u.strCrear(plataforma::Variant(m_dir.string()), plataforma::Variant("K"), plataforma::Variant(3));
        ASSERT_TRUE(fs::exists(ruta));
        // Closing gives up the hold but leaves the file on disk; it goes when the object is
        // destroyed.
        u.booCerrar();
        EXPECT_FALSE(u.booAbierto());
        EXPECT_TRUE(fs::exists(ruta));
    }
    EXPECT_FALSE(fs::exists(ruta));
}
