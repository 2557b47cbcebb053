// The window of the previous year's data: a full copy, the presenter and the declarants only,
// or nothing. Shown without modality; its opener waits until it closes.
#pragma once

#include <QDialog>

#include <string>

class QLabel;

namespace principal
{

class F_RD917 : public QDialog
{
  public:
    explicit F_RD917(QWidget* p_Padre = nullptr);

    std::string strIdioma = "C";
    std::string strBaseDatosAnterior;
    std::string strBaseDestino;
    // True from creation until the window closes.
    bool booActivo = true;
    // Set when a copy failed: its message was shown and the program must end at once.
    bool booTerminarPrograma = false;

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

  private:
    void Copiar(bool p_booCopiaExacta);

    QLabel* m_lblDat0;
    bool m_booCargado = false;
};

} // namespace principal
