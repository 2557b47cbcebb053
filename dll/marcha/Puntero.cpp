// One override cursor at most, so that the pointer always returns to the default.
#include "dll/marcha/Puntero.h"

#include "plataforma/Mensajes.h"

#include <QApplication>

namespace marcha
{

namespace
{
bool g_booEspera = false;

bool ConPantalla()
{
    return !plataforma::EsHeadless() && qobject_cast<QApplication*>(QCoreApplication::instance());
}
} // namespace

void PunteroEspera()
{
    if (!g_booEspera && ConPantalla()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    g_booEspera = true;
}

void PunteroPredeterminado()
{
    if (g_booEspera && ConPantalla()) {
        QApplication::restoreOverrideCursor();
    }
    g_booEspera = false;
}

bool booPunteroEspera()
{
    return g_booEspera;
}

} // namespace marcha
