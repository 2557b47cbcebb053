// The installation list: missing destinations are copied, existing ones kept, tokens resolved
// whatever their case, and a count that is no number fails the station.
#include "main/arranque/clsInstalacion.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

// These tests drive clsInstalacion over a program folder app, which holds one source file, and a
// separate data folder datos. Each test writes the ini text that lists what to install, runs the
// installation and compares the files in datos. The setting is read from disk on each run, so one
// object can be tried against several texts.
class ListaInstalacion : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        fs::create_directories(app);
        fs::create_directories(datos);
        std::ofstream(app + "/Ayuda.txt") << "origen";
    }
    void Ini(const std::string& texto) { std::ofstream(ini, std::ios::binary) << texto; }
    static std::string Leer(const std::string& f)
    {
        std::ifstream i(f);
        // A file that cannot be opened reads as "", so a missing copy fails the comparison instead
        // of throwing.
        return std::string(std::istreambuf_iterator<char>(i), {});
    }
    pruebas::CarpetaTemporal carpeta{"kvlista"};
    const std::string app = carpeta.Ruta("app"), datos = carpeta.Ruta("datos"),
                      ini = carpeta.Ruta("TR917_2003.INI");
};

} // namespace

TEST_F(ListaInstalacion, CopiesMissingDestinationsUpToTheFirstGapAndKeepsExistingOnes)
{
    std::ofstream(datos + "/Existe.txt") << "mio";
    // The count 1 limits the run to the first section, so Dos.txt is never made. Within it,
    // destinations 1 and 2 are handled and the missing number 3 ends the list before 4. The same
    // token means app in an origin and datos in a destination.
    Ini("[Configuracion]\r\nArchivosInstalacion=1\r\n[ArchivosInstalacion1]\r\nNombreOrigen= "
        "($apppath)/Ayuda.txt\r\n"
        "NombreDestino1=($APPPATH)/Copia.txt\r\nNombreDestino2=($AppPath)/"
        "Existe.txt\r\nNombreDestino4=($APPPATH)/"
        "Tras.txt\r\n[ArchivosInstalacion2]\r\nNombreOrigen=($APPPATH)/"
        "Ayuda.txt\r\nNombreDestino1=($APPPATH)/Dos.txt\r\n");
    principal::clsInstalacion lista(ini, app, datos);
    EXPECT_TRUE(lista.booCompletarInstalacion());
    EXPECT_EQ(Leer(datos + "/Copia.txt"), "origen");
    EXPECT_EQ(Leer(datos + "/Existe.txt"), "mio");
    EXPECT_FALSE(fs::exists(datos + "/Tras.txt"));
    EXPECT_FALSE(fs::exists(datos + "/Dos.txt")) << "sections beyond the count are ignored";
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(ListaInstalacion, ATokenNotAtTheStartIsNotReplacedAndPathsKeepTheirSpelling)
{
    principal::clsInstalacion lista(ini, app, datos);
    // The token counts only at the start of the text, after leading blanks. Here it follows "x/",
    // so the text comes back unchanged.
    EXPECT_EQ(lista.strResolverFichero("x/($APPPATH)/a.TXT", true), "x/($APPPATH)/a.TXT");
    EXPECT_EQ(lista.strResolverFichero("  ($APPPATH)/Ayuda.txt", false), app + "/Ayuda.txt");
}

TEST_F(ListaInstalacion, NoListInstallsNothingAndACountThatIsNoNumberFails)
{
    principal::clsInstalacion lista(ini, app, datos);
    // No ini file exists yet, which counts as an empty list and succeeds.
    EXPECT_TRUE(lista.booCompletarInstalacion());
    // An empty value fails, unlike an absent key. The text 40000 consists of digits but is refused
    // too, so being numeric is not enough.
    for (const char* malo : {"", "tres", "40000"}) {
        plataforma::Grabador().Limpiar();
        Ini(std::string("[Configuracion]\r\nArchivosInstalacion=") + malo + "\r\n");
        EXPECT_FALSE(lista.booCompletarInstalacion()) << malo;
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << malo;
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Completar Instalación");
    }
}
