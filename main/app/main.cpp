// The main program TR917_2003: the Qt application, the message sink of the display, and the
// start-up; the process ends with status 1 when the start fails.
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/IconoPrograma.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TR917_2003");
    QApplication::setWindowIcon(plataforma::IconoPrograma());
    auto ventana = principal::TR917_MAIN::Main(QCoreApplication::applicationDirPath().toStdString());
    if (!ventana) {
        // A headless run answers its boxes without showing them: say what they were.
        if (plataforma::EsHeadless())
            for (const auto& a : plataforma::Grabador().Avisos())
                std::fprintf(stderr, "%s: %s\n", a.titulo.c_str(), a.texto.c_str());
        return 1;
    }
    return QApplication::exec();
}
