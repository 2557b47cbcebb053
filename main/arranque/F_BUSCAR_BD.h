// The file window of the previous database: the instruction, the path in a text box with a
// browse button, and Aceptar, which takes the path only when the file exists under the
// required name.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace principal
{

class F_BUSCAR_BD : public QDialog
{
  public:
    explicit F_BUSCAR_BD(QWidget* p_Padre = nullptr);

    std::string strIdioma = "C";
    std::string strAplicacion;
    // On entry the proposed path, whose file name is the required one; on acceptance the chosen path.
    std::string strBDE;
    bool booAceptado = false;

    // The file dialog of the browse button: the chosen path, or "" when cancelled. Tests put their own.
    std::function<std::string(const std::string& p_strActual)> fnElegirFichero;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Examinar();
    void Aceptar();

    QLabel* m_lbl0;
    QLineEdit* m_txt0;
    bool m_booCargado = false;
};

} // namespace principal
