// The first-run question: a single-station installation or a network installation. A modal
// window without caption or cancel button; the only way out is "Continuar".
#pragma once

#include <QDialog>

#include <string>

class QRadioButton;

namespace principal
{

class F_RED : public QDialog
{
  public:
    explicit F_RED(const std::string& p_strIdioma = "C", QWidget* p_Padre = nullptr);
    bool booRed = false;
    void Cmd_Click();

  protected:
    // No Escape: the window has no cancel.
    void reject() override {}

  private:
    QRadioButton* m_optRed[2];
};

} // namespace principal
