// The program's icon, painted when first asked for, gives the pictures of the shield painted at
// each of its sizes, as an icon holding those pictures would.
#include "plataforma/gui/IconoPrograma.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <gtest/gtest.h>

namespace
{

class IconoDelPrograma : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
};

} // namespace

TEST_F(IconoDelPrograma, GivesThePicturesOfAnIconHoldingTheShieldAtEachSize)
{
    QIcon pintado;
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        pintado.addPixmap(plataforma::EscudoPrograma(lado));
    const QIcon icono = plataforma::IconoPrograma();
    ASSERT_FALSE(icono.isNull());
    EXPECT_EQ(icono.availableSizes(), pintado.availableSizes());
    // Sizes it holds, sizes between them and beyond, and the modes menus and disabled buttons use.
    for (int lado : {16, 20, 32, 40, 256, 300}) {
        for (QIcon::Mode modo : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
            SCOPED_TRACE(std::to_string(lado) + " / " + std::to_string(int(modo)));
            EXPECT_EQ(icono.actualSize(QSize(lado, lado), modo), pintado.actualSize(QSize(lado, lado), modo));
            EXPECT_EQ(icono.pixmap(lado, modo).toImage(), pintado.pixmap(lado, modo).toImage());
        }
    }
    // A copy changed by the caller keeps the shield and its own addition.
    QIcon copia = icono;
    copia.addPixmap(plataforma::EscudoPrograma(12));
    EXPECT_EQ(copia.pixmap(32).toImage(), pintado.pixmap(32).toImage());
    EXPECT_EQ(copia.pixmap(12).toImage(), plataforma::EscudoPrograma(12).toImage());
    EXPECT_EQ(icono.pixmap(12).toImage(), pintado.pixmap(12).toImage()) << "the original is left as it was";
}
