// The Qt application of a test program that needs one (printing, windows): made once per test
// suite on the offscreen platform, and ended before the process's static objects go, as Qt
// requires. For test programs that link Qt Widgets (through plataforma_gui).
#pragma once

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace pruebas
{

class AplicacionQt
{
  public:
    static void Iniciar()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char nombre[] = "kv_pruebas";
        static char* argv[] = {nombre, nullptr};
        if (!QCoreApplication::instance())
            Instancia() = std::make_unique<QApplication>(argc, argv);
    }
    static void Terminar() { Instancia().reset(); }

  private:
    static std::unique_ptr<QApplication>& Instancia()
    {
        static std::unique_ptr<QApplication> app;
        return app;
    }
};

} // namespace pruebas
