// A small borderless window with one line of text above a progress bar that advances one
// step at a time.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <string>

namespace principal
{

class F_MENSAJES : public QWidget
{
  public:
    explicit F_MENSAJES(QWidget* p_Padre = nullptr);
    void strMensaje(const std::string& p_strMensaje);
    void lngMaximo(long p_lngMaximo);
    // Past the maximum the bar stays full.
    void Incrementar();
    QProgressBar* pgb() const { return m_pgb; }

  private:
    QLabel* m_lbl;
    QProgressBar* m_pgb;
};

} // namespace principal
