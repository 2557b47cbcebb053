// The payment-form notice: the payment form a declaration will be processed with, and Accept,
// Change payment form and Cancel; a thin view over clsAvisoFormaPago.
#pragma once

#include "dll/entrega/iVistasFormaPago.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace entrega
{

class clsAvisoFormaPago;

class F_AVISOFORMAPAGO : public QDialog, public iVistaAvisoFormaPago
{
  public:
    explicit F_AVISOFORMAPAGO(clsAvisoFormaPago& p_Logica, QWidget* p_Padre = nullptr);

    void Textos(const std::string& p_strCaption, const std::map<std::string, std::string>& p_Textos) override;
    void HabilitarCambio(bool p_booHabilitado) override;
    void FormaPago(const std::string& p_strNombre, const std::string& p_strCuenta,
                   const std::string& p_strNota, bool p_booDomiciliacion) override;
    void Mostrar() override;
    void Cerrar() override;

  protected:
    void reject() override {}

  private:
    clsAvisoFormaPago& m_Logica;
    QLabel *m_lbl1, *m_lbl2, *m_lbl3;
    QPushButton* m_cmdCambiar;
};

} // namespace entrega
