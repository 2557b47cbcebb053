// The Qt view of the parameter dialog builds its rows on the offscreen platform; it is never
// shown.
#include "Ayuda.h"

#include "dll/ajustes/frmCargarParametros.h"
#include "dll/ajustes/internal/VistaCargarParametros.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <QComboBox>
#include <QLineEdit>

TEST(AjustesVista, TheViewBuildsOneInputPerRowWithoutBeingShown)
{
    pruebas::AplicacionQt::Iniciar();
    prueba::CarpetaTemporal dir;
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"PDF"}, "PDF"});
    ajustes::frmCargarParametros frm;
    frm.strFicheroINI(dir.Ruta("~FicPar.ini"));
    for (const char* tipo : {"TXT", "SFC", "PRI"}) {
        auto d = plataforma::NuevaColeccion();
        const std::string t = tipo;
        for (const std::string& f :
             std::vector<std::string>{"N", "TXT", "Parametros", "K" + t, "P" + t, "", "", "", t}) {
            d->Add(f);
        }
        frm.colPlantillaForm().Add(plataforma::Variant(d), std::string("P") + tipo);
    }
    ASSERT_TRUE(frm.booCrearControles());
    ajustes::VistaCargarParametros vista(frm);
    EXPECT_FALSE(vista.isVisible());
    EXPECT_EQ(vista.findChildren<QLineEdit*>().size(), 2 + 1); // two text rows and the combo's editor
    EXPECT_EQ(vista.findChildren<QComboBox*>().size(), 1);
    // Row n's controls carry their array's name and index; the templates are not built.
    for (const char* nombre :
         {"lblEntradaTexto(1)", "txtEntradaParametro(1)", "txtEntradaParametro(2)", "cmdEscogerFichero(2)",
          "cboLista(3)", "lblEntradaTexto(3)", "cmdAceptar", "cmdCancelar"}) {
        EXPECT_NE(vista.findChild<QWidget*>(nombre), nullptr) << nombre;
    }
    EXPECT_EQ(vista.findChild<QWidget*>("cmdEscogerFichero(1)"), nullptr);
    EXPECT_EQ(vista.findChild<QWidget*>("txtEntradaParametro(0)"), nullptr);
    plataforma::EstablecerImpresorasDePrueba(std::nullopt);
}
