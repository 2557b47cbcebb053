// The safety copy of a replaced file: made as a second name of the file or as a byte copy, it
// takes the same name and, once the restore's rename has put the new file in place, holds the
// same bytes; the new file shares nothing with it.
#include "dll/respaldo/internal/CopiaAnterior.h"

#include "plataforma/pruebas/ConCarpeta.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

class CopiaAnterior : public pruebas::ConCarpeta
{
};

struct Caso {
    const char* nombre;
    const char* destino;               // below the folder
    std::vector<const char*> ocupados; // safety copies already there
    bool enlaceDejado;                 // a killed restore left a second name of the target
    const char* esperada;              // the safety copy's name
};

TEST_F(CopiaAnterior, ALinkAndACopyGiveTheSameSafetyCopy)
{
    const Caso casos[] = {
        {"the first copy", "TR917_BDE.mdb", {}, false, "_bak/TR917_BDE1.BAK"},
        {"numbers taken are skipped",
         "TR917_BDE.mdb",
         {"TR917_BDE1.BAK", "tr917_bde2.bak"},
         false,
         "_bak/TR917_BDE3.BAK"},
        {"a name without extension", "NOTAS", {}, false, "_bak/NOTAS1.BAK"},
        {"a killed restore's second name", "TR917_BDE.mdb", {"TR917_BDE1.BAK"}, true, "_bak/TR917_BDE2.BAK"},
    };
    for (const Caso& c : casos)
        for (const bool enlazar : {true, false}) {
            SCOPED_TRACE(std::string(c.nombre) + (enlazar ? ", linked" : ", copied"));
            const std::string dir = Ruta(std::string(enlazar ? "e/" : "c/") + c.nombre);
            fs::create_directories(dir + "/_bak");
            const std::string destino = dir + "/" + c.destino;
            const std::string viejo = "contenido viejo de " + std::string(c.nombre);
            {
                std::ofstream(destino, std::ios::binary) << viejo;
            }
            for (const char* o : c.ocupados)
                std::ofstream(dir + "/_bak/" + o) << "otra copia";
            if (c.enlaceDejado) {
                ASSERT_EQ(::link(destino.c_str(), (dir + "/" + c.esperada).c_str()), 0);
            }

            EXPECT_EQ(respaldo::CopiaDeSeguridad(destino, enlazar), dir + "/_bak");
            // The restore's swap: the new file takes the target's name.
            const std::string nuevo = dir + "/nuevo.tmp";
            std::ofstream(nuevo, std::ios::binary) << "contenido nuevo";
            fs::rename(nuevo, destino);

            std::ifstream copia(dir + "/" + c.esperada, std::ios::binary);
            const std::string leido((std::istreambuf_iterator<char>(copia)), {});
            EXPECT_EQ(leido, viejo);
            struct stat a {
            }, b{};
            ASSERT_EQ(::stat(destino.c_str(), &a), 0);
            ASSERT_EQ(::stat((dir + "/" + c.esperada).c_str(), &b), 0);
            EXPECT_NE(a.st_ino, b.st_ino);
            EXPECT_EQ(b.st_nlink, 1u);
            for (const char* o : c.ocupados) {
                std::ifstream f(dir + "/_bak/" + o);
                const std::string otro((std::istreambuf_iterator<char>(f)), {});
                EXPECT_EQ(otro, "otra copia") << o;
            }
        }
}

} // namespace
