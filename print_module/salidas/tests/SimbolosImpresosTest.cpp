// The administration copy printed in this process: each declaration's barcode data are compressed
// once in a run, by the check that they fit in one form's symbols, and the print reuses that copy
// unless the data file was written again in between.
#include "print_module/clsMain.h"
#include "print_module/pruebas/Ayuda.h"
#include "print_module/salidas/clsSalidas917.h"

#include "dll/anexos/clsCompresorPkware.h"
#include "dll/marcha/clsGestorProgreso.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace
{

namespace fs = std::filesystem;

class SimbolosImpresos : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        setenv("KTB_CLAVE_MARCA", "CLAVE DE LA PRUEBA", 1);
        prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    }
    // The compressions one run makes.
    long Compresiones(const std::map<std::string, std::string>& cambios)
    {
        const long antes = anexos::clsCompresorPkware::lngCompresiones();
        modimp::clsMain objMain(std::make_shared<modimp::clsSalidas917>(), ins.programa);
        marcha::clsGestorProgreso progreso;
        EXPECT_TRUE(objMain.booRealizarDeclaraciones(progreso, ins.Parametros(cambios)));
        return anexos::clsCompresorPkware::lngCompresiones() - antes;
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
};

TEST_F(SimbolosImpresos, EachDeclarationsBarcodeDataAreCompressedOnceInARun)
{
    // Two declarations; the administration copy alone, then with the taxpayer's copy too.
    EXPECT_EQ(Compresiones({{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "1"}}), 2);
    ASSERT_TRUE(fs::exists(ins.Ruta("impreso.pdf")));
    EXPECT_GT(fs::file_size(ins.Ruta("impreso.pdf")), 0u);
    EXPECT_EQ(Compresiones({{"CopiasInteresado", "1"}, {"COPIASADMINISTRACION", "1"}}), 2);
    // No copy with barcodes: nothing to compress.
    EXPECT_EQ(Compresiones({{"CopiasInteresado", "1"}, {"COPIASADMINISTRACION", "0"}}), 0);
}

} // namespace
