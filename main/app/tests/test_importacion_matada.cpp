// An import killed while it runs leaves its work file in its private temporary folder; the
// program's next start removes that folder, and never the folder of a program still running.
// The killed import is the real program in a process of its own, run from its menu.
#include "main/app/ImportarDatos.h"
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "main/pruebas/AsistentePrueba.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/ProcesoPuesto.h"
#include "main/pruebas/ProgramaPrueba.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/ingesta/F_IMPORTAR.h"
#include "dll/ingesta/clsDatosTrabajo.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

class TrabajoDeImportacionMatada : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
};

// The work files the private temporary folders under `tmp` hold.
std::vector<std::string> Trabajo(const std::string& tmp)
{
    std::vector<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(tmp))
        if (e.path().filename().string().rfind("IMP", 0) == 0)
            r.push_back(e.path().string());
    return r;
}

} // namespace

// The killed side: the program imports a file from its menu and stops in the middle of the
// storing pass, its work file written, until it is killed.
TEST_F(TrabajoDeImportacionMatada, DISABLED_ImportaHastaQueLoMatan)
{
    // A file this small is kept in memory: here it goes to its work file from the first record.
    ingesta::clsDatosTrabajo::lngEnMemoria() = 0;
    auto mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
    ASSERT_TRUE(mdi) << pruebas::Avisos();
    const std::string fichero = std::getenv("KV_FICHERO_IMPORTAR");
    principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR& w) {
        prueba::ElegirFicheroYDatos(w, fichero, 0);
        // Stopped at the 50th write of the storing pass.
        deposito::BaseDatos::fnPaso([n = 0](const char*) mutable {
            if (++n == 50) {
                prueba::ProcesoPuesto::Responder("IMPORTANDO " + plataforma::CarpetaTemporal());
                ::pause();
            }
        });
        for (int paso = 1; paso <= 3; ++paso) {
            w.cmd(1)->click();
            if (w.intPaso() != paso)
                prueba::ProcesoPuesto::Responder("PASO " + std::to_string(w.intPaso()) + " " +
                                                 pruebas::Avisos());
        }
    };
    mdi->findChild<QAction*>("mnuImportar(0)")->trigger();
    prueba::ProcesoPuesto::Responder("TERMINADO " + pruebas::Avisos());
}

TEST_F(TrabajoDeImportacionMatada, TheNextStartRemovesTheWorkFilesOfAKilledImportAndOnlyThose)
{
    pruebas::CarpetaTemporal carpeta("kvmatada");
    const std::string datos = carpeta.Ruta("datos"), tmp = carpeta.Ruta("tmp");
    fs::create_directories(tmp);
    fs::create_directories(carpeta.Ruta("win"));
    // Two single-station installations, each with a presenter so that the import is offered.
    for (const std::string& d : {datos, carpeta.Ruta("otros")}) {
        fs::create_directories(d);
        std::ofstream(d + "/TR917_2003.INI") << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
        fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", d + "/TR917_BDE.mdb");
        deposito::BaseDatos::Abrir(d + "/TR917_BDE.mdb", {})
            ->EjecutarGuion("INSERT INTO PERSONAS (NIF, NOM) VALUES ('B95123451', 'ASESORIA SL');"
                            "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', 'B95123451');");
    }
    std::string texto = prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") + "\r\n";
    for (int i = 0; i < 200; ++i)
        texto += prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(i), "CLIENTE", 100 + i) +
                 "\r\n";
    const std::string fichero = carpeta.Crear("ops.txt", plataforma::Utf8AAnsi(texto, '?'));
    const prueba::ProcesoPuesto::Entorno entorno = {{"KTB_DATOS", datos},
                                                    {"KTB_WINDIR", carpeta.Ruta("win")},
                                                    {"TMPDIR", tmp},
                                                    {"KV_FICHERO_IMPORTAR", fichero}};

    prueba::ProcesoPuesto matada("TrabajoDeImportacionMatada.DISABLED_ImportaHastaQueLoMatan", entorno);
    std::string respuesta = matada.Respuesta();
    for (int i = 0; i < 5 && respuesta.rfind("PASO", 0) == 0; ++i)
        respuesta += " / " + matada.Respuesta();
    ASSERT_EQ(respuesta.rfind("IMPORTANDO ", 0), 0u) << respuesta;
    const std::string suya = respuesta.substr(11);
    ASSERT_EQ(Trabajo(tmp).size(), 1u);
    // Another import, of another installation, is still running beside it: its folder stays.
    auto otroEntorno = entorno;
    otroEntorno[0].second = carpeta.Ruta("otros");
    prueba::ProcesoPuesto viva("TrabajoDeImportacionMatada.DISABLED_ImportaHastaQueLoMatan", otroEntorno);
    const std::string otra = viva.Respuesta();
    ASSERT_EQ(otra.rfind("IMPORTANDO ", 0), 0u) << otra;
    matada.Matar();
    ASSERT_TRUE(fs::exists(suya)) << "a killed program cannot clean up";
    ASSERT_EQ(Trabajo(tmp).size(), 2u);

    // The next start, on the same folders.
    setenv("KTB_DATOS", datos.c_str(), 1);
    setenv("KTB_WINDIR", carpeta.Ruta("win").c_str(), 1);
    const std::string tmpAntes = std::getenv("TMPDIR");
    setenv("TMPDIR", tmp.c_str(), 1);
    auto mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
    setenv("TMPDIR", tmpAntes.c_str(), 1);
    EXPECT_TRUE(mdi) << pruebas::Avisos();
    EXPECT_FALSE(fs::exists(suya));
    EXPECT_TRUE(fs::exists(otra.substr(11)));
    EXPECT_EQ(Trabajo(tmp).size(), 1u);
    prueba::CerrarPrograma(mdi);
    viva.Matar();
}
