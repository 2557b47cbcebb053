// The print module's process entry: a Qt application for its windows, then the run.
#include "plataforma/gui/FuentesAlSalir.h"
#include "plataforma/gui/IconoPrograma.h"
#include "print_module/programa/Principal.h"

#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Without a display (a headless run, a service) the windows are drawn offscreen rather than
    // the process stopping before it can write its error file.
    const bool sinPantalla = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if ((sinPantalla || std::getenv("KV_HEADLESS")) && !std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication aplicacion(argc, argv);
    QApplication::setWindowIcon(plataforma::IconoPrograma());
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    const int estado = modimp::Main(argumentos);
    // The run is over and its windows closed: a run that drew no text (a diskette file, a
    // headless run) would otherwise load the machine's fonts on its way out.
    plataforma::VaciarFuentesAntesDeSalir();
    return estado;
}
