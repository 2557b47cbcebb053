// The selection window: filter combos over the declarations list, the sort, print-list,
// select-all, presentation and exit buttons, laid out as designed; a thin view over clsSeleccion.
#pragma once

#include "dll/entrega/ControlListaQt.h"
#include "dll/entrega/iVistaSeleccion.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <vector>

namespace entrega
{

class clsSeleccion;

class F_SELECCION : public QWidget, public iVistaSeleccion
{
  public:
    explicit F_SELECCION(clsSeleccion& p_Logica, QWidget* p_Padre = nullptr);

    void Titulo(const std::string& p_strTitulo) override;
    void Traducir(clsGesMSG& p_Mensajes) override;
    void Habilitar(const std::string& p_strControl, bool p_booHabilitado) override;
    void Visible(const std::string& p_strControl, bool p_booVisible) override;
    void Tooltip(const std::string& p_strControl, const std::string& p_strTexto) override;
    iControlLista& Lista() override { return *m_lst; }
    void Combo(int p_intCombo, const std::string& p_strEtiqueta, long p_lngAnchura,
               const clsComboConsulta::Entradas& p_Entradas) override;
    void Orden(const std::string& p_strTexto) override;
    Estados GuardarYDeshabilitar() override;
    void Restaurar(const Estados& p_Estados) override;
    void Mostrar() override;
    void Activar() override;
    void Cerrar() override;

    ControlListaQt* lstPresentacion() const { return m_lst; }
    QComboBox* cboSeleccion(int n) const { return m_cbo.at(static_cast<size_t>(n)); }
    QPushButton* cmd(int n) const { return m_cmd.at(static_cast<size_t>(n)); }

  protected:
    void closeEvent(QCloseEvent* e) override;
    // The frame and the list follow the window's size; the bottom row keeps its distance to the
    // bottom edge, and the print-list, select-all and exit buttons to the right edge.
    void resizeEvent(QResizeEvent* e) override;
    // The first show widens the window to the list's columns, as far as the screen allows,
    // narrows the columns to what room is left, and centres the window on the screen.
    void showEvent(QShowEvent* e) override;

  private:
    QWidget* Control(const std::string& p_strNombre) const;
    // The width the list's columns may take without scrolling sideways.
    int intSitioLista() const;

    clsSeleccion& m_Logica;
    QGroupBox* m_fra;
    ControlListaQt* m_lst;
    std::vector<QComboBox*> m_cbo;
    std::vector<QLabel*> m_lblCombo;
    std::vector<QPushButton*> m_cmd;
    bool m_booColocada = false;
    std::vector<QLabel*> m_lbl;
    QPushButton* m_cmdSelAll;
    QPushButton* m_cmdImprimirLista;
    bool m_booCerrando = false;
    struct Anclado {
        QWidget* control;
        QRect diseno;
        bool ancho, alto, horizontal, vertical;
    };
    std::vector<Anclado> m_Anclados;
    QSize m_Diseno;
};

} // namespace entrega
