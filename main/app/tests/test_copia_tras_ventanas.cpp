// One single-station run of the real program: the presenter and declarant windows opened,
// filled and closed, an import from the menu, then backup and restore from the menu. Both
// must find the program alone on its data: nothing of the road may stay open on the data
// database or the lock database and be counted as another user.
#include "DialogosFijos.h"

#include "dll/respaldo/clsGestorCopiaSeguridad.h"
#include "main/app/ComandosUtilidades.h"
#include "main/app/ImportarDatos.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/clsGestorRed.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/pruebas/AsistentePrueba.h"
#include "main/pruebas/EdicionPrueba.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "plataforma/Carpetas.h"
#include "plataforma/PaginaCodigos.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace
{

using prueba::DialogosFijos;
using pruebas::Rellenar;

class CopiaTrasVentanas : public pruebas::ProgramaPrueba
{
  protected:
    void TearDown() override
    {
        principal::ImportarDatos::fnGuion() = nullptr;
        principal::ComandosUtilidades::Dialogos(nullptr);
        ProgramaPrueba::TearDown();
    }
    // Accept, and the window is gone.
    void Aceptar(QDialog* v)
    {
        QPointer<QDialog> abierta(v);
        v->findChild<QPushButton*>("cmd(0)")->click();
        QApplication::processEvents();
        ASSERT_TRUE(!abierta || abierta->isHidden()) << Avisos();
    }
    std::string Mensaje(long n) { return principal::ListasCodigo::strObtenerMensaje("PAN", n, "C"); }
    // The one box the command showed.
    std::string UnicoAviso()
    {
        const auto& a = plataforma::Grabador().Avisos();
        return a.size() == 1 ? a[0].texto : "(" + std::to_string(a.size()) + " boxes)\n" + Avisos();
    }
};

} // namespace

TEST_F(CopiaTrasVentanas, BackupAndRestoreRunAfterTheEditWindowsAndAnImport)
{
    // A station of its own: the network manager holds a user slot and the lock database.
    const auto& red = principal::VarGlobal::Global().gobjGestorRed;
    ASSERT_TRUE(red && red->booHabilitado() && red->booActivo());
    mdi->findChild<QAction*>("mnuPresentador(0)")->trigger();
    auto* pre = Abierta<principal::F_PRESENTADOR>("F_PRESENTADOR");
    ASSERT_TRUE(pre);
    Rellenar(*pre, {{0, "12345678z"},
                    {1, "gestoria norte, ana"},
                    {2, "CL"},
                    {3, "mayor"},
                    {4, "7"},
                    {9, "Viz"},
                    {10, "bilbao"},
                    {11, "48001"},
                    {12, "944111111"}});
    pre->Opt(0)->click();
    ASSERT_NO_FATAL_FAILURE(Aceptar(pre));
    // Opened again on the stored presenter and left with Cancel.
    mdi->findChild<QAction*>("mnuPresentador(0)")->trigger();
    pre = Abierta<principal::F_PRESENTADOR>("F_PRESENTADOR");
    ASSERT_TRUE(pre);
    pre->findChild<QPushButton*>("cmd(1)")->click();
    QApplication::processEvents();

    mdi->findChild<QAction*>("MnuDec(0)")->trigger();
    auto* dec = Abierta<principal::F_DECLARANTE>("F_DECLARANTE");
    ASSERT_TRUE(dec) << Avisos();
    Rellenar(*dec, {{0, "87654321x"},
                    {1, "lopez garcia, maria"},
                    {2, "AV"},
                    {3, "libertad"},
                    {4, "12"},
                    {9, "Viz"},
                    {10, "getxo"},
                    {11, "48990"},
                    {12, "944222222"}});
    dec->Opt(1)->click();
    ASSERT_NO_FATAL_FAILURE(Aceptar(dec));
    // The declarant list that the new declarant opened stays over the main window.
    ASSERT_FALSE(mdi->Area()->subWindowList().isEmpty());

    std::string texto = prueba::RegistroDeclarante917("A58818501", "TALLERES ÑANDÚ SA", "2T") + "\r\n";
    for (int n = 1; n <= 3; ++n)
        texto +=
            prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(n), "WERK", 1000 * n) + "\r\n";
    const std::string fichero = carpeta.Ruta("ops.txt");
    ASSERT_TRUE(plataforma::EscribirFichero(fichero, plataforma::Utf8AAnsi(texto, '?')));
    bool importado = false;
    principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR& w) {
        prueba::ElegirFicheroYDatos(w, fichero, 0);
        for (int paso = 1; paso <= 3; ++paso) {
            w.cmd(1)->click();
            ASSERT_EQ(w.intPaso(), paso) << Avisos();
        }
        importado = true;
    };
    plataforma::Grabador().Limpiar();
    mdi->findChild<QAction*>("mnuImportar(0)")->trigger();
    ASSERT_TRUE(importado) << Avisos();
    ASSERT_TRUE(mdi->isEnabled());

    auto dialogos = std::make_shared<DialogosFijos>();
    dialogos->archivo = carpeta.Ruta("copia.KTB");
    principal::ComandosUtilidades::Dialogos(dialogos);
    plataforma::Grabador().Limpiar();
    mdi->findChild<QAction*>("mnuHacerCop(0)")->trigger();
    EXPECT_EQ(UnicoAviso(), Mensaje(13) + " " + dialogos->archivo);
    ASSERT_TRUE(std::filesystem::exists(dialogos->archivo));

    plataforma::Grabador().Limpiar();
    mdi->findChild<QAction*>("mnuRecuperarCop(0)")->trigger();
    EXPECT_EQ(UnicoAviso(), Mensaje(15));
    EXPECT_TRUE(mdi->Area()->subWindowList().isEmpty()) << "the lists of the replaced data are closed";
    EXPECT_TRUE(red->booConectado()) << "the station is back in shared use";
    // The program goes on with its data: the imported declarant is there.
    plataforma::Coleccion filas;
    ASSERT_TRUE(principal::VarGlobal::Global().gobjBDEscritura->booRecuperarDatosSQL(
        "SELECT NIF FROM DECLARANTES ORDER BY NIF", filas));
    EXPECT_EQ(filas.Count(), 2);
}

TEST_F(CopiaTrasVentanas, AnotherStationOnTheDataRefusesBothCommands)
{
    auto& g = principal::VarGlobal::Global();
    auto dialogos = std::make_shared<DialogosFijos>();
    dialogos->archivo = carpeta.Ruta("no.KTB");
    principal::ComandosUtilidades::Dialogos(dialogos);
    {
        // A second station on the same working folder: its own user slot, the lock database shared.
        auto otra = principal::clsGestorRed::Iniciar(
            {g.gstrRutaAplicacion, principal::VarGlobal::strCarpetaDatos()}, g.gstrCarpetaTrabajo);
        ASSERT_TRUE(otra) << Avisos();
        for (const char* accion : {"mnuHacerCop(0)", "mnuRecuperarCop(0)"}) {
            plataforma::Grabador().Limpiar();
            mdi->findChild<QAction*>(accion)->trigger();
            EXPECT_EQ(UnicoAviso(), Mensaje(16)) << accion;
            EXPECT_FALSE(std::filesystem::exists(dialogos->archivo));
        }
        EXPECT_TRUE(g.gobjGestorRed->booConectado());
    }
    plataforma::Grabador().Limpiar();
    mdi->findChild<QAction*>("mnuHacerCop(0)")->trigger();
    EXPECT_EQ(UnicoAviso(), Mensaje(13) + " " + dialogos->archivo) << "alone again";
}
