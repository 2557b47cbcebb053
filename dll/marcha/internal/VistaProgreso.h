// The Qt window of the progress display: draws what frmProgreso holds and passes the Cancel
// button and the close box back to it.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class QFrame;

namespace marcha
{

class frmProgreso;

class VistaProgreso : public QWidget
{
  public:
    explicit VistaProgreso(frmProgreso& p_frm);

    void Centrar();
    void Actualizar();
    // Width in twips of the percentage label holding the text.
    int64_t MedirPorcentaje(const std::string& p_strTexto) const;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    frmProgreso& m_frm;
    QLabel* m_lblProceso;
    QFrame* m_fraEtiqueta;
    QLabel* m_lblProgreso;
    QLabel* m_lblPorcentaje;
    QLabel* m_lblProcesoGeneral;
    QPushButton* m_cmdCancelar;
};

} // namespace marcha
