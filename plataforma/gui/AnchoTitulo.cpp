// Widening of fixed dialogs to their titles.
#include "plataforma/gui/AnchoTitulo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace plataforma
{

namespace
{
// The title bar's icon, its buttons and margins, as the usual window managers draw them.
constexpr int kBarraSinTitulo = 140;
} // namespace

int AnchoParaElTitulo(const QWidget& ventana)
{
    // The window manager's title font is not Qt's to know; the application's bold font is a
    // fair measure of it.
    QFont letra = QApplication::font();
    letra.setBold(true);
    int necesario = QFontMetrics(letra).horizontalAdvance(ventana.windowTitle()) + kBarraSinTitulo;
    if (const QScreen* pantalla = ventana.screen())
        necesario = std::min(necesario, pantalla->availableGeometry().width());
    return necesario;
}

void EnsancharHastaElTitulo(QWidget& ventana)
{
    const int ancho = ventana.width();
    const int necesario = AnchoParaElTitulo(ventana);
    if (ancho <= 0 || necesario <= ancho)
        return;
    const double factor = static_cast<double>(necesario) / ancho;
    for (QWidget* hijo : ventana.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = hijo->geometry();
        const int x = static_cast<int>(g.x() * factor + 0.5);
        const int derecha = static_cast<int>((g.x() + g.width()) * factor + 0.5);
        hijo->setGeometry(x, g.y(), derecha - x, g.height());
    }
    ventana.setFixedWidth(necesario);
}

} // namespace plataforma
