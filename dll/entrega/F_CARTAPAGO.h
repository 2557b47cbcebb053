// The payment-letter warning: the lines that identify the declaration, the warning and Yes,
// No and Yes to all; a thin view over clsCartaPago.
#pragma once

#include "dll/entrega/iVistasFormaPago.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace entrega
{

class clsCartaPago;

class F_CARTAPAGO : public QDialog, public iVistaCartaPago
{
  public:
    explicit F_CARTAPAGO(clsCartaPago& p_Logica, QWidget* p_Padre = nullptr);

    void Textos(const std::string& p_strCaption, const std::map<std::string, std::string>& p_Textos) override;
    void OcultarSiATodo(bool p_booOcultar) override;
    void Lineas(const std::vector<std::pair<std::string, std::string>>& p_Lineas) override;
    void Mostrar() override;
    void Cerrar() override;

  protected:
    void reject() override {}

  private:
    clsCartaPago& m_Logica;
    QGroupBox *m_fra0, *m_fra1;
    QPushButton* m_cmdTodos;
};

} // namespace entrega
