// The start-up window: a borderless picture window with a caption, the application text with
// the exercise, and a progress message that the start-up replaces at each step.
#pragma once

#include <QLabel>
#include <QWidget>

#include <string>

namespace ventanas
{

class F_INICIO : public QWidget
{
  public:
    F_INICIO();

    std::string strCaption = "Keltoriako Kontseilua";
    std::string strAplicacion;
    std::string strEjercicio;

    // Shows the text followed by " ..." and lets the window repaint.
    void strMensaje(const std::string& p_strMensaje);
    std::string strMensajeMostrado() const { return m_lblMensaje->text().toStdString(); }
    std::string strAplicacionMostrada() const { return m_lblAplicacion->text().toStdString(); }
    void Descargar();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QLabel* m_lblCaption;
    QLabel* m_lblAplicacion;
    QLabel* m_lblMensaje;
    bool m_booCargado = false;
};

} // namespace ventanas
