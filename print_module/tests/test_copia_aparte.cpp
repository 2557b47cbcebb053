// The data file's copy made in a thread beside the run: whole under its name when kept, never
// written through a link planted there, and nothing left behind when it is dropped or stopped.
#include "print_module/clsCopiaAparte.h"

#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

std::set<std::string> Nombres(const std::string& p_strCarpeta)
{
    std::set<std::string> nombres;
    for (const auto& e : fs::directory_iterator(p_strCarpeta))
        nombres.insert(e.path().filename().string());
    return nombres;
}

// Larger than one stretch of the copy, so that it goes in several; every byte value in it.
std::string Contenido()
{
    std::string s((int64_t{16} << 20) + 12345, '\0');
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    return s;
}

TEST(CopiaAparte, KeptItIsTheFileByteForByteUnderItsNameAndPrivate)
{
    pruebas::CarpetaTemporal carpeta;
    const std::string contenido = Contenido();
    const std::string origen = carpeta.Crear("datos.txt", contenido);
    fs::create_directories(carpeta.Ruta("datos"));
    const std::string ajeno = carpeta.Crear("ajeno.txt", "de otro");
    const std::string destino = carpeta.Ruta("datos/KTBDAT.TXT");
    fs::create_symlink(ajeno, destino);
    modimp::clsCopiaAparte copia(origen, destino);
    EXPECT_TRUE(copia.booTerminar(true));
    EXPECT_FALSE(fs::is_symlink(destino));
    EXPECT_EQ(pruebas::Leer(destino), contenido);
    EXPECT_EQ(pruebas::Leer(ajeno), "de otro"); // the link was replaced, not written through
    struct stat info {
    };
    ASSERT_EQ(::stat(destino.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Nombres(carpeta.Ruta("datos")), std::set<std::string>{"KTBDAT.TXT"});
}

// An earlier run's copy never stands for this run's: a dropped or stopped copy leaves the name
// empty, and nothing else behind.
TEST(CopiaAparte, DroppedOrStoppedItLeavesNoCopyOfAnEarlierRunAndNothingElse)
{
    pruebas::CarpetaTemporal carpeta;
    const std::string origen = carpeta.Crear("datos.txt", Contenido());
    fs::create_directories(carpeta.Ruta("datos"));
    for (bool terminada : {true, false}) {
        const std::string destino = carpeta.Crear("datos/KTBDAT.TXT", "la de antes");
        {
            modimp::clsCopiaAparte copia(origen, destino);
            if (terminada) {
                EXPECT_TRUE(copia.booTerminar(false));
            }
        }
        EXPECT_FALSE(fs::exists(destino)) << terminada;
        EXPECT_TRUE(Nombres(carpeta.Ruta("datos")).empty()) << terminada;
    }
}

// The data file under the copy's own name, or a second name of it there, is the user's file.
TEST(CopiaAparte, TheDataFileUnderTheCopysNameIsLeftWhole)
{
    pruebas::CarpetaTemporal carpeta;
    const std::string contenido = Contenido();
    fs::create_directories(carpeta.Ruta("datos"));
    const std::string mismo = carpeta.Crear("datos/KTBDAT.TXT", contenido);
    for (bool conservar : {true, false}) {
        modimp::clsCopiaAparte copia(mismo, mismo);
        copia.booTerminar(conservar);
        EXPECT_EQ(pruebas::Leer(mismo), contenido) << conservar;
    }
    const std::string origen = carpeta.Crear("datos.txt", contenido);
    fs::remove(mismo);
    fs::create_hard_link(origen, mismo);
    {
        modimp::clsCopiaAparte copia(origen, mismo);
        copia.booTerminar(false);
    }
    EXPECT_EQ(pruebas::Leer(origen), contenido);
    EXPECT_EQ(pruebas::Leer(mismo), contenido);
}

TEST(CopiaAparte, WhatIsNotARegularFileIsPassedOverAndAFolderNotThereFails)
{
    pruebas::CarpetaTemporal carpeta;
    fs::create_directories(carpeta.Ruta("carpeta"));
    for (const std::string& origen :
         {carpeta.Ruta("no_existe.txt"), carpeta.Ruta("carpeta"), std::string()}) {
        modimp::clsCopiaAparte copia(origen, carpeta.Ruta("KTBDAT.TXT"));
        EXPECT_TRUE(copia.booTerminar(true)) << origen;
        EXPECT_FALSE(fs::exists(carpeta.Ruta("KTBDAT.TXT"))) << origen;
    }
    const std::string origen = carpeta.Crear("datos.txt", "registro\r\n");
    modimp::clsCopiaAparte copia(origen, carpeta.Ruta("falta/KTBDAT.TXT"));
    EXPECT_FALSE(copia.booTerminar(true));
    EXPECT_FALSE(fs::exists(carpeta.Ruta("falta")));
}

} // namespace
