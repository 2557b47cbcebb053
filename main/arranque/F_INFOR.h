// The information window: which declarations this edition produces on paper and media and
// which over the Internet, with a check box that asks not to show it again.
#pragma once

#include <QDialog>

#include <string>

namespace principal
{

class F_INFOR : public QDialog
{
  public:
    explicit F_INFOR(QWidget* p_Padre = nullptr);
    std::string strIdioma = "C";

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    bool m_booCargado = false;
};

} // namespace principal
