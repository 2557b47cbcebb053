// The Qt view of the destination dialog, built on the offscreen platform and never shown:
// it shows the texts and entries that the dialog's logic holds and hands back the choice.
#include "dll/rumbo/clsListaUnidades.h"
#include "dll/rumbo/frmSeleccionarUnidad.h"
#include "dll/rumbo/internal/VistaSeleccionarUnidad.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TEST(RumboVista, TheViewShowsTheDialogTextsAndHandsBackTheChosenEntry)
{
    pruebas::AplicacionQt::Iniciar();
    rumbo::clsListaUnidades::EstablecerRaicesExtraibles(std::vector<std::string>{"/no/hay/soportes"});
    rumbo::frmSeleccionarUnidad frm;
    frm.cboUnidad.colEntradas = {"/home/ÑÇÁ", "/media/usb"};
    frm.cboUnidad.ListIndex = 0;
    frm.lblTotalDiscos = "1.44 MB Diskette 1/3";
    frm.Caption = "Unidad de destino";
    frm.cmdAceptar = "Aceptar";
    rumbo::VistaSeleccionarUnidad vista(frm);
    EXPECT_FALSE(vista.isVisible());
    EXPECT_EQ(vista.windowTitle(), "Unidad de destino");
    EXPECT_EQ(vista.findChild<QLabel*>("lblTotalDiscos")->text(), "1.44 MB Diskette 1/3");
    for (const char* n : {"imgIcono(1)", "imgIcono(2)", "cmdCancelar"}) {
        EXPECT_NE(vista.findChild<QWidget*>(n), nullptr) << n;
    }
    auto* lista = vista.findChild<QComboBox*>("cboUnidad");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->itemText(0).toStdString(), "/home/ÑÇÁ");
    EXPECT_FALSE(lista->isEditable());
    // Every control lies whole inside the window: the buttons used to be cut at the bottom.
    for (QWidget* c : vista.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(vista.rect().contains(c->geometry())) << c->objectName().toStdString();
    }
    EXPECT_TRUE(pruebas::GuardarPantalla(vista, "frmSeleccionarUnidad"));
    lista->setCurrentIndex(1);
    vista.findChild<QPushButton*>("cmdAceptar")->click();
    EXPECT_TRUE(frm.BooAceptar());
    EXPECT_EQ(frm.cboUnidad.Text(), "/media/usb");
    rumbo::clsListaUnidades::EstablecerRaicesExtraibles(std::nullopt);
}
