// The PDF device made in the data folder: named after the program's clock, so that a fixed
// clock gives a known name, and never the name of a file that a run has already printed.
#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

class PdfEnCarpetaDatos : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override { setenv("KTB_DATOS", Ruta("datos").c_str(), 1); }
    void TearDown() override
    {
        plataforma::Reloj::Fijar(std::nullopt);
        unsetenv("KTB_DATOS");
    }
};

} // namespace

TEST_F(PdfEnCarpetaDatos, TheFileIsNamedByTheProgramsClockAndNeverReusesAPrintedName)
{
    plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 3, 7, 9, 5, 1));
    const std::string carpeta = Ruta("datos");
    const std::string primero = plataforma::strNuevoPdfEnCarpetaDatos();
    EXPECT_EQ(primero, plataforma::UnirRuta(carpeta, "Impreso_20040307_090501.pdf"));
    EXPECT_TRUE(std::filesystem::is_directory(carpeta)) << "the folder is made";

    // A printed first document, or only a second one left, both take the name.
    std::ofstream(primero) << "%PDF";
    const std::string segundo = plataforma::strNuevoPdfEnCarpetaDatos();
    EXPECT_EQ(segundo, plataforma::UnirRuta(carpeta, "Impreso_20040307_090501-2.pdf"));
    std::ofstream(plataforma::strPdfDelDocumento(segundo, 2)) << "%PDF";
    EXPECT_EQ(plataforma::strNuevoPdfEnCarpetaDatos(),
              plataforma::UnirRuta(carpeta, "Impreso_20040307_090501-3.pdf"));
}
