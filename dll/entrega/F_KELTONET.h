// The online-service prompt: the question, the registration notice, Yes and No, and the
// "do not ask again" check box; above every other window; a thin view over clsConexionKeltonet.
#pragma once

#include "dll/entrega/iVistaKeltonet.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace entrega
{

class clsConexionKeltonet;

class F_KELTONET : public QDialog, public iVistaKeltonet
{
  public:
    explicit F_KELTONET(clsConexionKeltonet& p_Logica, QWidget* p_Padre = nullptr);

    void Textos(const std::string& p_strPregunta, const std::string& p_strAviso,
                const std::string& p_strCheck, const std::string& p_strSi, const std::string& p_strNo,
                bool p_booMostrarCheck) override;
    void Mostrar() override;
    void Ocultar() override;
    void Cerrar() override;
    bool booCheck() const override;

  protected:
    void reject() override;

  private:
    clsConexionKeltonet& m_Logica;
    QLabel *m_lblPregunta, *m_lblAviso, *m_lblCheck;
    QCheckBox* m_chk;
    QPushButton *m_cmdSi, *m_cmdNo;
};

} // namespace entrega
