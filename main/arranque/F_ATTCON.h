// The support contact: opening hours, telephone and e-mail of the treasury's help desk and of
// the program's support desk, in the chosen language.
#pragma once

#include <QDialog>

#include <string>

namespace principal
{

class F_ATTCON : public QDialog
{
  public:
    explicit F_ATTCON(QWidget* p_Padre = nullptr);
    std::string strIdioma = "C";
    // Monday-to-Friday layout: the Friday rows are hidden and the rows below move up.
    bool booModoLV = true;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    bool m_booCargado = false;
};

} // namespace principal
