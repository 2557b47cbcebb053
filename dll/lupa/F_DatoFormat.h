// The field grid of one record: one row per field with its description, the characters of
// its value and the value; hidden fields show only their length. A thin view over the
// display rules.
#pragma once

#include "dll/lupa/clsVisor.h"

#include <QDialog>

#include <string>

class QLabel;
class QTableWidget;

namespace lupa
{

class F_DatoFormat : public QDialog
{
  public:
    F_DatoFormat(clsVisor& p_objVisor, const std::string& p_strNombre, const std::string& p_strRegistro,
                 QWidget* padre = nullptr);

    QLabel* lblLongitud() const { return m_lblLongitud; }
    QTableWidget* GridValorCampo() const { return m_grid; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void Cargar(const std::string& p_strNombre, const std::string& p_strRegistro);

    clsVisor& m_objVisor;
    QLabel* m_lblLongitud;
    QTableWidget* m_grid;
    QSize m_margen;
};

} // namespace lupa
