// The custom-format field dialog: moves one field of the custom import format (its start
// position and length), checks the numbers against the field's definition and saves the
// field to the custom format file.
#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tramas
{
class clsFPCampo;
}

namespace ingesta
{

class clsGesImportacion;

class F_MOD_CAMPO : public QDialog
{
  public:
    F_MOD_CAMPO(clsGesImportacion& p_objGestorImportacion, QWidget* p_padre = nullptr);

    std::string strEntidad;
    std::string strFormato;
    std::string strCampo;
    bool booAceptar = false;

    // Texts and values from the field; call once the three names are set.
    void Cargar();
    // The accept button: the first failing check is shown and the dialog stays open.
    void Aceptar();
    // The value of a box's leading number, as the box shows it once left.
    static long ValorNumerico(const std::string& p_strTexto);

    QLineEdit* txt(int i) const { return m_txt[i]; }
    QLabel* lblDato(int i) const { return m_lblDato[i]; }
    QLabel* lbl(int i) const { return m_lbl[i]; }

  private:
    clsGesImportacion& m_ges;
    std::shared_ptr<tramas::clsFPCampo> m_campo;
    QLabel* m_lbl[7];
    QLabel* m_lblDato[4];
    QLineEdit* m_txt[2];
    QPushButton* m_cmd[2];
};

} // namespace ingesta
