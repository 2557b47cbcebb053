// The network folder of a network installation: typed or chosen with the folder chooser, and
// created (with every missing folder above it) before the window accepts it.
#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

namespace principal
{

class F_RUTA_BD : public QDialog
{
  public:
    explicit F_RUTA_BD(const std::string& p_strIdioma = "C", QWidget* p_Padre = nullptr);
    bool booAceptado = false;
    std::string strRuta;
    // 0 "Examinar", 1 "Aceptar", 2 "Cancelar".
    void Cmd_Click(int p_intIndex);
    QLineEdit* Txt() const { return m_txt; }

    // The accepted folder for a typed text: trimmed, one final separator removed, made
    // absolute and created. False, after the box that says why, when it cannot be used.
    static bool booAceptarRuta(const std::string& p_strTexto, std::string& p_strCarpeta);

  private:
    QLineEdit* m_txt;
    std::string m_strIdioma;
};

} // namespace principal
