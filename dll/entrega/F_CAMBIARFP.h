// The payment-form change dialog: direct debit with the four parts of the account, or a
// payment letter; a thin view over clsCambiarFP.
#pragma once

#include "dll/entrega/iVistasFormaPago.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace entrega
{

// Declares the dialog as both a Qt window and the iVistaCambiarFP its logic talks to, so that
// clsCambiarFP can drive it through the interface alone. The controls are children of the window
// and belong to Qt; the logic is held by reference and must outlive the dialog.
class clsCambiarFP;

class F_CAMBIARFP : public QDialog, public iVistaCambiarFP
{
  public:
    explicit F_CAMBIARFP(clsCambiarFP& p_Logica, QWidget* p_Padre = nullptr);

    void Textos(const std::string& p_strCaption, const std::map<std::string, std::string>& p_Textos) override;
    void Opcion(bool p_booDomiciliacion) override;
    bool booOpcionDomiciliacion() const override;
    void Cajas(const std::array<std::string, 4>& p_Valores) override;
    std::array<std::string, 4> Cajas() const override;
    void HabilitarCajas(bool p_booHabilitadas) override;
    void HabilitarEdicion(bool p_booHabilitada) override;
    void Mostrar() override;
    void Cerrar() override;

    // The index is not checked: 0 to 3, in the order of Cajas.
    QLineEdit* Txt(int i) const { return m_txt[static_cast<size_t>(i)]; }

  protected:
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    clsCambiarFP& m_Logica;
    QGroupBox* m_fra;
    std::array<QRadioButton*, 2> m_opt;
    std::array<QLineEdit*, 4> m_txt;
    QPushButton* m_cmdAceptar;
    // True only while Cerrar runs; reject reads it.
    bool m_booCerrando = false;
};

} // namespace entrega
