// The Qt application of a test program that needs one (printing, windows): made once per test
// suite on the offscreen platform, and ended before the process's static objects go, as Qt
// requires. For test programs that link Qt Widgets (through plataforma_gui).
#pragma once

#include "plataforma/pruebas/Alcance.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

namespace pruebas
{

class AplicacionQt
{
  public:
    // The offscreen screen is the smallest one the programs are made for, 800 × 600, so that
    // what does not fit it shows in the tests.
    static void Iniciar()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char nombre[] = "kv_pruebas";
        static char opcion[] = "-platform";
        static std::string plataforma;
        static char* argv[] = {nombre, nullptr, nullptr, nullptr};
        if (QCoreApplication::instance())
            return;
        if (std::string(std::getenv("QT_QPA_PLATFORM")) == "offscreen") {
            const char* tmp = std::getenv("TMPDIR");
            const std::filesystem::path pantalla =
                std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                ("kv_pantalla_800x600_" + std::to_string(getpid()) + ".json");
            std::ofstream(pantalla)
                << R"({"screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": 800,)"
                << R"( "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
            plataforma = "offscreen:configfile=" + pantalla.string();
            argv[1] = opcion;
            argv[2] = plataforma.data();
            argc = 3;
        }
        Instancia() = std::make_unique<QApplication>(argc, argv);
        // Read while the application was made.
        if (argc == 3)
            std::filesystem::remove(plataforma.substr(plataforma.find('=') + 1));
    }
    static void Terminar() { Instancia().reset(); }

  private:
    static std::unique_ptr<QApplication>& Instancia()
    {
        static std::unique_ptr<QApplication> app;
        return app;
    }
};

#ifdef KV_BINARY_DIR
// Shows `w`, lets it paint for `esperaMs`, and saves it as build/screens/<nombre>.png for
// people to look at, and the 800 × 600 screen with it in build/screens/800x600/; false when
// the picture could not be written or a control of `w` is out of reach on that screen
// (strEnPantallaPequena, whose findings go to the standard error).
inline bool GuardarPantalla(QWidget& w, const std::string& nombre, int esperaMs = 20)
{
    const std::filesystem::path carpeta = std::filesystem::path(KV_BINARY_DIR) / "screens";
    std::filesystem::create_directories(carpeta);
    w.show();
    QEventLoop bucle;
    QTimer::singleShot(esperaMs, &bucle, &QEventLoop::quit);
    bucle.exec();
    const bool guardada =
        w.grab().toImage().save(QString::fromStdString((carpeta / (nombre + ".png")).string()));
    const std::string fuera = strEnPantallaPequena(w, nombre);
    if (!fuera.empty())
        std::cerr << nombre << ": out of reach on a screen of 800 x 600:\n" << fuera;
    return guardada && fuera.empty();
}
#endif

} // namespace pruebas
