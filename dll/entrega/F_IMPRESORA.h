// The print options window: place, date and copies (print mode) or the Internet file (Internet
// mode) above the printer list and the two buttons; a thin view over clsOpcionesImpresion.
#pragma once

#include "dll/entrega/iVistaImpresora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace entrega
{

class clsOpcionesImpresion;

class F_IMPRESORA : public QDialog, public iVistaImpresora
{
  public:
    explicit F_IMPRESORA(clsOpcionesImpresion& p_Logica, QWidget* p_Padre = nullptr);

    void Textos(const std::string& p_strCaption, const std::map<std::string, std::string>& p_Textos) override;
    void Modo(bool p_booImpresion, bool p_booAdministracion, bool p_booDeudaAplaza,
              bool p_booCompleSustit) override;
    void Impresoras(const std::vector<Dispositivo>& p_Dispositivos) override;
    void HabilitarAceptar(bool p_booHabilitado) override;
    void Escribir(const Controles& p_Controles) override;
    Controles Leer() const override;
    void Foco(Caja p_Caja) override;
    void Mostrar() override;
    void Cerrar() override;

    QLineEdit* Caja_(Caja p_Caja) const;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    clsOpcionesImpresion& m_Logica;
    QGroupBox *m_fraOpciones, *m_fraInternet, *m_fraDeuda, *m_fraComple;
    QLineEdit *m_txtFecha, *m_txtLocalidad, *m_txtInteresado, *m_txtAdministracion, *m_txtFichero;
    QLabel* m_lblAdministracion;
    QComboBox* m_cboImpresoras;
    QCheckBox *m_chkAplazamiento, *m_chkDeuda, *m_chkComplementaria, *m_chkSustitutiva;
    QPushButton *m_cmdAceptar, *m_cmdCancelar;
    int m_intAltoBase = 0;
};

} // namespace entrega
