// The shared test support: the scratch folder is made private and removed, the oracle runner
// passes arguments and input untouched and reads output, error and exit status.
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

// Checks the scratch folder and the oracle runner against real files and processes. The folder
// tests look at permissions, contents, removal at the end of the scope and the exception when it
// cannot be made. The runner tests use the system shell, a program that does not exist and md5sum,
// the last skipped or failed through KV_REQUIERE_ORACULO when it is missing.
TEST(CarpetaTemporal, IsPrivateAndGoesWithEverythingInIt)
{
    std::string ruta;
    {
        pruebas::CarpetaTemporal carpeta("kvpruebas");
        ruta = carpeta.ruta();
        struct stat st{};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        const std::string fichero = carpeta.Crear("a/b/c.txt", "ÑÇÁ\r\n");
        EXPECT_EQ(pruebas::Leer(fichero), "ÑÇÁ\r\n");
        EXPECT_EQ(carpeta.Contenido("a/b/c.txt"), "ÑÇÁ\r\n");
        EXPECT_EQ(carpeta / "x", ruta + "/x");
    }
    EXPECT_FALSE(fs::exists(ruta));
}

TEST(CarpetaTemporal, AFolderThatCannotBeMadeThrows)
{
    EXPECT_THROW(pruebas::CarpetaTemporal("no/existe/kv"), std::runtime_error);
}

TEST(Oraculo, ArgumentsAndInputArriveIntactAndNoShellReadsThem)
{
    const std::vector<std::string> argumentos = {"con espacios", "'simples'", "$HOME", "; rm -rf x", "Ñ", ""};
    // The "sh" after the script becomes $0, so the loop sees just the arguments under test; cat
    // then copies the input behind them.
    std::vector<std::string> todos = {"-c", "for a; do printf '%s|' \"$a\"; done; cat; echo err >&2; exit 3", "sh"};
    todos.insert(todos.end(), argumentos.begin(), argumentos.end());
    const std::string grande(1 << 20, 'z'); // more than a pipe holds, both ways
    const pruebas::SalidaOrden r = pruebas::Ejecutar("/bin/sh", todos, grande);
    EXPECT_TRUE(r.iniciado);
    EXPECT_EQ(r.codigo, 3);
    EXPECT_FALSE(r.ok());
    // The double bar comes from the empty last argument, which must arrive as an argument and not
    // vanish.
    EXPECT_EQ(r.salida, "con espacios|'simples'|$HOME|; rm -rf x|Ñ||" + grande);
    EXPECT_EQ(r.errores, "err\n");
}

TEST(Oraculo, AMissingProgramIsNotStarted)
{
    EXPECT_FALSE(pruebas::Ejecutar("/no/existe/oraculo", {}).ok());
    EXPECT_FALSE(pruebas::HayPrograma("kv_no_existe_en_path"));
    EXPECT_TRUE(pruebas::HayPrograma("sh"));
    EXPECT_FALSE(pruebas::HayModuloPython("kv_modulo_que_no_existe"));
}

TEST(Oraculo, Md5sumReadsTheDigestOfAFile)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("md5sum"), "md5sum");
    pruebas::CarpetaTemporal carpeta;
    EXPECT_EQ(pruebas::Md5sum(carpeta.Crear("abc", "abc")), "900150983cd24fb0d6963f7d28e17f72");
    // md5sum exits with an error for a missing file, which Md5sum turns into an empty text.
    EXPECT_EQ(pruebas::Md5sum(carpeta.Ruta("no_existe")), "");
}
