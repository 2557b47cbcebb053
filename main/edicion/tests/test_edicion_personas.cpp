// The presenter and declarant windows through the real main window: boxes completed when left,
// the pickers, the contact choice, the take-over of a stored declarant, Accept and Cancel.
#include "main/arranque/VarGlobal.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/pruebas/EdicionPrueba.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace
{

using principal::F_DECLARANTE;
using principal::F_PRESENTADOR;

// Enters a presenter box by box as a user would, accepts, and reads the stored rows with SQL to
// see what the window made of the typed text. The program is then closed and started again, so the
// second half of the test can get the data only from storage. That half ends with a Cancel on
// unchanged data. Writing to a box and leaving it are separate steps, because completion and
// pickers act when the box is left.
class EdicionPersonas : public pruebas::ProgramaPrueba
{
  protected:
    // Returns the first row of the query as its values joined by "|", or "(none)" without rows. An
    // empty value between others still shows, as two bars in a row: "48001||ANA RUIZ".
    std::string Fila(const std::string& sql)
    {
        plataforma::Coleccion filas;
        principal::VarGlobal::Global().gobjBDEscritura->booRecuperarDatosSQL(sql, filas);
        if (filas.Count() == 0)
            return "(none)";
        std::string r;
        for (const auto& v : *filas.Item(1).Como<plataforma::Coleccion>())
            r += (r.empty() ? "" : "|") + v.CStr();
        return r;
    }
};

} // namespace

TEST_F(EdicionPersonas, APresenterIsCreatedFromTheMenuAndOpensAgainWithItsData)
{
    mdi->findChild<QAction*>("mnuPresentador(0)")->trigger();
    auto* v = Abierta<F_PRESENTADOR>("F_PRESENTADOR");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle().toStdString(), "Datos del Presentador");
    pruebas::Escribir(v->txt(0), "12345678z");
    pruebas::Salir(v->txt(0));
    EXPECT_EQ(v->Texto(0), "12345678Z");
    pruebas::Escribir(v->txt(1), "garcia perez, juan");
    // The pick has to be queued before box 2 is left: leaving it empty brings up the list, which
    // takes "CL" from here.
    principal::F_EDICION::EleccionesLista() = {"CL"};
    pruebas::Escribir(v->txt(2), "");
    pruebas::Salir(v->txt(2));
    EXPECT_EQ(v->Texto(2), "CL") << pruebas::ProgramaPrueba::Avisos();
    pruebas::Escribir(v->txt(3), "mayor");
    pruebas::Escribir(v->txt(9), "Viz");
    pruebas::Salir(v->txt(9));
    pruebas::Escribir(v->txt(11), "48001");
    pruebas::Salir(v->txt(11));
    pruebas::Escribir(v->txt(26), "ana ruiz");
    pruebas::Escribir(v->txt(27), "944000000");
    // Accepting may destroy the window, so the check goes through a QPointer, which turns null in
    // that case, and not through v.
    QPointer<F_PRESENTADOR> abierta(v);
    v->findChild<QPushButton*>("cmd(0)")->click();
    QApplication::processEvents();
    EXPECT_TRUE(!abierta || abierta->isHidden()) << Avisos();
    EXPECT_EQ(Fila("SELECT NIF, TIPO FROM PRESENTADORES"), "12345678Z|PRESENTADOR");
    // Shows the conversions: the name loses its comma and becomes upper case, and "Viz" is stored
    // as Vizcaya with code 48.
    EXPECT_EQ(Fila("SELECT P.NOM, SIG, VIA, PRO, COD_PRO, CPO, R.TIPO_CON, R.NOM_CONTACTO, R.TEL_CONTACTO "
                   "FROM PERSONAS P JOIN PRESENTADORES R ON R.NIF = P.NIF"),
              "GARCIA PEREZ JUAN|CL|MAYOR|Vizcaya|48|48001||ANA RUIZ|944000000");
    // Invalidates v along with the old main window; it is assigned again before its next use.
    Cerrar();
    Arrancar();
    mdi->mnuPresentador_Click();
    v = Abierta<F_PRESENTADOR>("F_PRESENTADOR");
    ASSERT_TRUE(v);
    const std::pair<int, const char*> cajas[] = {{0, "12345678Z"}, {1, "GARCIA PEREZ JUAN"},
                                                 {2, "CL"},        {9, "Vizcaya"},
                                                 {11, "48001"},    {26, "ANA RUIZ"}};
    for (const auto& [i, texto] : cajas)
        EXPECT_EQ(v->Texto(i), texto) << i;
    // The empty TIPO_CON stored above comes back as this option.
    EXPECT_TRUE(v->Opt(1)->isChecked());
    v->findChild<QPushButton*>("cmd(1)")->click();
    QApplication::processEvents();
    // Looks the window up by name again, since v may point to a destroyed object by now.
    EXPECT_TRUE(v == nullptr || !mdi->findChild<F_PRESENTADOR*>("F_PRESENTADOR"))
        << "no change: closes at once";
}
