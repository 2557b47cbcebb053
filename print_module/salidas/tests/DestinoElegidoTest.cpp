// Runs of the print module in this process and where their diskette file goes: a destination
// chosen in the real destination dialog rather than given in the parameter file keeps the file in
// a work folder until the whole run has succeeded, and a removable medium of several disks gets
// each part whole under its own name, since its disks are gone by the end.
#include "print_module/clsMain.h"
#include "print_module/pruebas/Ayuda.h"
#include "print_module/salidas/clsSalidas917.h"

#include "dll/marcha/clsGestorProgreso.h"
#include "dll/rumbo/clsListaUnidades.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"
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

// The user at the drive: each prompt for a new disk takes out the one in the drive (its files go
// to a folder of their own, one per disk) and leaves an empty one; any other box is cancelled.
class CambioDeDisco : public plataforma::SumideroGrabador
{
  public:
    CambioDeDisco(fs::path p_Unidad, fs::path p_Sacados)
        : m_Unidad(std::move(p_Unidad)), m_Sacados(std::move(p_Sacados))
    {
    }
    int MsgBox(const std::string& texto, int botones, const std::string& titulo) override
    {
        SumideroGrabador::MsgBox(texto, botones, titulo);
        if (titulo != "Atención...")
            return plataforma::vbCancel;
        ++intAvisos;
        std::vector<fs::path> dentro;
        for (const auto& e : fs::directory_iterator(m_Unidad))
            dentro.push_back(e.path());
        if (!dentro.empty()) {
            const fs::path disco = m_Sacados / std::to_string(++m_intSacados);
            fs::create_directories(disco);
            for (const auto& f : dentro)
                fs::rename(f, disco / f.filename());
        }
        return plataforma::vbOK;
    }
    int intAvisos = 0;

  private:
    fs::path m_Unidad, m_Sacados;
    int m_intSacados = 0;
};

// Every file below a folder, by its path there.
std::vector<std::string> Ficheros(const std::string& carpeta)
{
    std::vector<std::string> v;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        if (e.is_regular_file())
            v.push_back(fs::relative(e.path(), carpeta).string());
    std::sort(v.begin(), v.end());
    return v;
}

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
    std::vector<std::string> EnCasa() const { return Ficheros(casa); }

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

// Given in the parameter file, a removable medium that needs two disks: each disk leaves the
// drive holding its part under the part's name, and no work folder is left on any.
TEST_F(DestinoElegido, EachDiskOfARemovableMediumLeavesWithItsPartWholeUnderItsName)
{
    const std::string medio = ins.Ruta("media/USB"), sacados = ins.Ruta("sacados");
    fs::create_directories(medio);
    rumbo::clsListaUnidades::EstablecerRaicesExtraibles(std::vector<std::string>{ins.Ruta("media")});
    // 6,000 records of 250 characters: two parts of the file.
    const int n = 6000;
    std::vector<std::string> datos = {
        reg.Registro("1", prueba::Declarante1("12345678Z", "IBARRA ÑÚÑEZ, MARÍA", std::to_string(n),
                                              std::to_string(n * 100))),
        reg.Registro("8", prueba::Declarante8("12345678Z", "REF12345678Z"))};
    for (int i = 0; i < n; ++i)
        datos.push_back(reg.Registro(
            "2", prueba::Operacion("12345678Z", "FR", std::to_string(10000000000 + i), "SOCIETE", "100")));
    prueba::EscribirLineas(ins.Ruta("datos.txt"), datos);
    auto usuario = std::make_shared<CambioDeDisco>(medio, sacados);
    plataforma::EstablecerSumidero(usuario);
    modimp::clsMain objMain(std::make_shared<modimp::clsSalidas917>(), ins.programa);
    marcha::clsGestorProgreso progreso;
    const bool ok = objMain.booRealizarDeclaraciones(
        progreso,
        ins.Parametros({{"UNIDAD", medio}, {"COPIASADMINISTRACION", "0"}, {"CopiasInteresado", "0"}}));
    plataforma::EstablecerSumidero(nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(usuario->intAvisos, 2);
    EXPECT_EQ(Ficheros(sacados), std::vector<std::string>{"1/CE2004.001"});
    EXPECT_EQ(Ficheros(medio), std::vector<std::string>{"CE2004.002"});
}

} // namespace
