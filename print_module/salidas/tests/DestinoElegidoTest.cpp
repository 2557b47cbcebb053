// A run of the print module in this process whose diskette destination is chosen in the real
// destination dialog rather than given in the parameter file: the file waits in a work folder of
// the chosen destination and takes its name only once the whole run has succeeded.
#include "print_module/clsMain.h"
#include "print_module/pruebas/Ayuda.h"
#include "print_module/salidas/clsSalidas917.h"

#include "dll/destination/clsListaUnidades.h"
#include "dll/gestor_de_progreso/clsGestorProgreso.h"
#include "plataforma/Espera.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/DiscoPequeno.h"
#include "plataforma/pruebas/GuionVentanas.h"

#include <QComboBox>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace
{

namespace fs = std::filesystem;

class DestinoElegido : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        setenv("KTB_CLAVE_MARCA", "CLAVE DE LA PRUEBA", 1);
        if (const char* h = std::getenv("HOME"))
            m_strHome = h;
        // The dialog offers the home folder first and the media under the roots: none here.
        fs::create_directories(casa);
        setenv("HOME", casa.c_str(), 1);
        rumbo::clsListaUnidades::EstablecerRaicesExtraibles(
            std::vector<std::string>{ins.Ruta("sin_soportes")});
        prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
        plataforma::EsperarVentanas(true);
    }
    void TearDown() override
    {
        plataforma::EsperarVentanas(false);
        rumbo::clsListaUnidades::EstablecerRaicesExtraibles(std::nullopt);
        if (m_strHome)
            setenv("HOME", m_strHome->c_str(), 1);
        else
            unsetenv("HOME");
    }

    // One run with no destination in the parameter file; the dialog, when it comes, is answered
    // with the home folder, and what that folder holds at that moment is kept.
    bool Ejecutar(const std::map<std::string, std::string>& cambios)
    {
        auto parametros = cambios;
        parametros["UNIDAD"] = "";
        pruebas::GuionVentanas guion;
        guion.Luego("frmSeleccionarUnidad", [&](QWidget& w) {
            auto* lista = w.findChild<QComboBox*>("cboUnidad");
            ASSERT_TRUE(lista);
            const int i = lista->findText(QString::fromStdString(casa));
            ASSERT_GE(i, 0);
            lista->setCurrentIndex(i);
            auto* aceptar = w.findChild<QPushButton*>("cmdAceptar");
            ASSERT_TRUE(aceptar);
            aceptar->click();
        });
        modimp::clsMain objMain(std::make_shared<modimp::clsSalidas917>(), ins.programa);
        marcha::clsGestorProgreso progreso;
        const bool ok = objMain.booRealizarDeclaraciones(progreso, ins.Parametros(parametros));
        EXPECT_TRUE(guion.booTerminado()) << guion.strPendientes();
        EXPECT_TRUE(guion.Fallos().empty()) << guion.strFallos();
        return ok;
    }
    // Every file below the home folder, by its path there.
    std::vector<std::string> EnCasa() const
    {
        std::vector<std::string> v;
        for (const auto& e : fs::recursive_directory_iterator(casa))
            if (e.is_regular_file())
                v.push_back(fs::relative(e.path(), casa).string());
        std::sort(v.begin(), v.end());
        return v;
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
    const std::string casa = ins.Ruta("casa");
    std::optional<std::string> m_strHome;
};

TEST_F(DestinoElegido, TheFileTakesItsNameInTheChosenFolderWhenTheRunSucceeds)
{
    ASSERT_TRUE(Ejecutar({}));
    EXPECT_EQ(EnCasa(), std::vector<std::string>{"CE2004"});
    EXPECT_TRUE(fs::exists(ins.Ruta("impreso.pdf")));
}

// The printed copy is cut short by a full disk after the file was copied: the run fails and the
// chosen folder is left as it was.
TEST_F(DestinoElegido, ARunThatFailsAfterTheCopyLeavesNothingInTheChosenFolder)
{
    const std::string impresos = ins.Ruta("impresos");
    fs::create_directories(impresos);
    pruebas::DiscoPequeno disco(impresos, 1u << 20);
    if (!disco.booMontado())
        GTEST_SKIP() << "no small file system can be mounted here";
    disco.Llenar(8192, "");
    EXPECT_FALSE(Ejecutar({{"IMPRESORA", impresos + "/impreso.pdf"}}));
    EXPECT_TRUE(EnCasa().empty()) << ::testing::PrintToString(EnCasa());
}

} // namespace
