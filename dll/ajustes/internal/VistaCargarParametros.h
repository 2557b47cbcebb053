// The Qt window of the parameter entry dialog: shows the rows that frmCargarParametros built
// and hands the user's texts and clicks back to it.
#pragma once

#include <QDialog>

#include <vector>

class QLineEdit;
class QComboBox;

namespace ajustes
{

class frmCargarParametros;

class VistaCargarParametros : public QDialog
{
  public:
    explicit VistaCargarParametros(frmCargarParametros& p_frm);

  private:
    void PasarTextos();

    frmCargarParametros& m_frm;
    std::vector<QLineEdit*> m_textos; // per row; null for a combo row
    std::vector<QComboBox*> m_combos; // per row; null for a text row
};

} // namespace ajustes
