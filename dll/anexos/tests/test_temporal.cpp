// Temporary files: unique, empty, created on the spot in the private folder.
#include "dll/anexos/clsFicTemporal.h"

#include "dll/anexos/tests/ayuda_anexos.h"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

// The struct filled by stat starts zeroed, and the assertion on its result stops the test before
// st_mode is read from a failed call.
TEST(FicTemporal, CarpetaTemporalTerminaEnSeparadorYEsPrivada)
{
    const std::string carpeta = anexos::clsFicTemporal().strGetTempPath();
    ASSERT_FALSE(carpeta.empty());
    EXPECT_EQ(carpeta.back(), '/');
    struct stat st {
    };
    ASSERT_EQ(::stat(carpeta.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits, leaving owner, group and other permissions: only the
    // owner may enter.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(FicTemporal, DosLlamadasCreanDosFicherosVaciosDistintosConPrefijo)
{
    anexos::clsFicTemporal t;
    // Both files stay on disk while their names are compared.
    const std::string a = t.strCrear(), b = t.strCrear();
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    for (const auto& ruta : {a, b}) {
        EXPECT_TRUE(fs::is_regular_file(ruta)) << ruta;
        EXPECT_EQ(fs::file_size(ruta), 0u);
        EXPECT_EQ(fs::path(ruta).filename().string().substr(0, 3), "KTB");
        // parent_path drops the final separator, so it is added back before comparing.
        EXPECT_EQ(fs::path(ruta).parent_path().string() + "/", t.strGetTempPath());
        EXPECT_NE(ruta.back(), ' ');
        EXPECT_EQ(ruta.find('\0'), std::string::npos);
        fs::remove(ruta);
    }
}
