// The Qt application of a benchmark that runs the program's windows or its printer: drawn
// offscreen, with its message boxes answered by the headless sink, so that no run waits for a
// person.
#pragma once

#include <QApplication>

namespace banco
{

class AplicacionSinPantalla
{
  public:
    AplicacionSinPantalla(int& argc, char** argv) : m_aplicacion((Preparar(), argc), argv) {}

  private:
    static void Preparar()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("KV_HEADLESS", "1");
    }
    QApplication m_aplicacion;
};

} // namespace banco
