// The Qt application of a test program that needs one (printing, windows): made once per test
// suite on the offscreen platform, and ended before the process's static objects go, as Qt
// requires. For test programs that link Qt Widgets (through plataforma_gui).
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

#ifdef KV_BINARY_DIR
// Shows `w`, lets it paint for `esperaMs`, and saves it as build/screens/<nombre>.png for
// people to look at; false when the picture could not be written.
inline bool GuardarPantalla(QWidget& w, const std::string& nombre, int esperaMs = 20)
{
    const std::filesystem::path carpeta = std::filesystem::path(KV_BINARY_DIR) / "screens";
    std::filesystem::create_directories(carpeta);
    w.show();
    QEventLoop bucle;
    QTimer::singleShot(esperaMs, &bucle, &QEventLoop::quit);
    bucle.exec();
    return w.grab().toImage().save(QString::fromStdString((carpeta / (nombre + ".png")).string()));
}
#endif

} // namespace pruebas
