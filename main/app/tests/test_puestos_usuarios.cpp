// Two system users of one group on one shared folder (setgid, group-writable, umask 002), each
// running the real program: the first makes the shared files, the second must be able to join
// while the first runs. A file one of them cannot write is told as a permission problem, not
// as another user holding the program. Users are numbers only: the test runs as the
// administrator, who may take any of them.
#include "main/pruebas/ProximoArranque.h"

#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

constexpr gid_t Grupo = 47917;

class PuestosUsuarios : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only the administrator can run the program as two other users";
        // Every user must reach the folders below the scratch one.
        fs::permissions(carpeta.Ruta(""), fs::perms(0755));
        fs::create_directories(red);
        ASSERT_EQ(::chown(red.c_str(), 0, Grupo), 0);
        ASSERT_EQ(::chmod(red.c_str(), 02775), 0);
        // The first user's installation is the shared folder; the second's points at it.
        prueba::IniLocal(red);
        ASSERT_EQ(::chown((red + "/TR917_2003.INI").c_str(), primero.uid, Grupo), 0);
        fs::create_directories(datosSegundo);
        std::ofstream(datosSegundo + "/TR917_2003.INI")
            << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" << red << "\r\n";
        for (const auto& f : {datosSegundo, datosSegundo + "/TR917_2003.INI"})
            ASSERT_EQ(::chown(f.c_str(), segundo.uid, Grupo), 0);
    }
    // p_intEsperaMs: how long it must run to count as up (a refusal ends it at once).
    prueba::ArranquePrograma Segundo(int p_intEsperaMs = 4000)
    {
        return prueba::ArrancarPrograma(datosSegundo, carpeta.Ruta("propia2"), &segundo, p_intEsperaMs);
    }

    pruebas::CarpetaTemporal carpeta{"kvusuarios"};
    const std::string red = carpeta.Ruta("red");
    const std::string datosSegundo = carpeta.Ruta("datos2");
    const prueba::UsuarioSistema primero{47001, Grupo, 002};
    const prueba::UsuarioSistema segundo{47002, Grupo, 002};
};

mode_t Modo(const std::string& ruta)
{
    struct stat info {
    };
    return ::stat(ruta.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST_F(PuestosUsuarios, TheSecondUserOfTheGroupJoinsWhileTheFirstRunsAndAPermissionProblemIsNamed)
{
    prueba::ArranquePrograma segunda, tercera;
    const prueba::ArranquePrograma primera =
        prueba::ArrancarPrograma(red, carpeta.Ruta("propia1"), &primero, 4000, [&] {
            // Made by the first user with the umask's permissions: the group may write them.
            for (const char* f : {"TR917_BDE.mdb", "KV91703RED.MDB"})
                EXPECT_EQ(Modo(red + "/" + f), 0664u) << f;
            EXPECT_EQ(Modo(red + "/_Usuarios") & 0777, 0775u);
            segunda = Segundo();
            // A lock database left by a program that made it for its own user alone.
            ASSERT_EQ(::chmod((red + "/KV91703RED.MDB").c_str(), 0644), 0);
            tercera = Segundo(15000);
            ASSERT_EQ(::chmod((red + "/KV91703RED.MDB").c_str(), 0664), 0);
        });
    ASSERT_TRUE(primera.arriba) << primera.errores;
    EXPECT_TRUE(segunda.arriba) << segunda.errores;
    EXPECT_FALSE(tercera.arriba);
    EXPECT_NE(tercera.errores.find("No tiene permiso para escribir en la base de datos de red '" + red +
                                   "/KV91703RED.MDB'"),
              std::string::npos)
        << tercera.errores;
    EXPECT_EQ(tercera.errores.find("bloqueado por otro usuario"), std::string::npos) << tercera.errores;
}
