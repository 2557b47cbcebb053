// The import wizard window: four steps shown one at a time (file, entities, format and
// character set; processing with counters and grids; add or replace; import), a thin view
// over clsAsistenteImportacion, which holds every rule.
#pragma once

#include "dll/ingesta/clsAsistenteImportacion.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

namespace ingesta
{

class F_IMPORTAR : public QDialog
{
  public:
    F_IMPORTAR(clsGesImportacion& p_objGesImportacion, QWidget* p_padre = nullptr);

    clsAsistenteImportacion& Asistente() { return m_asistente; }
    bool booActivo() const { return m_booActivo; }
    int intPaso() const { return m_intPaso; }

    // The buttons and step changes, as their clicks run them.
    void Anterior();
    void Siguiente();
    void Salir();
    void Boton3();
    void Boton4();
    // Picks the data file; the view's file dialog unless a test sets fnElegirFichero.
    void Buscar();
    std::function<std::string(const std::string&)> fnElegirFichero;
    // A yes/no question over this window (the manager's PreguntaSiNo asks through it).
    int MensajeSiNo(const std::string& p_strMensaje);
    int lngMsgBox(const std::string& p_strCaption, int p_lngParametros, const std::string& p_strTitulo);

    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QLineEdit* txt0() const { return m_txt0; }
    QCheckBox* chkDatos(int i) const { return m_chk.at(i); }
    QComboBox* cboDatos(int i) const { return m_cbo.at(i); }
    QComboBox* cboFormato() const { return m_cboFormato; }
    QComboBox* cboJuego() const { return m_cboJuego; }
    QRadioButton* opt(int i) const { return m_opt[i]; }
    QListWidget* lstErrores() const { return m_lstErrores; }
    QTableWidget* grdFormatos() const { return m_grdFormatos; }

  protected:
    void closeEvent(QCloseEvent* p_evento) override;

  private:
    std::string strTextoMensaje(const std::string& p_strCodigo) const;
    void MostrarPaso();
    void Mostrar(bool p_booAdelante);
    void RefrescarEntidades();
    void RefrescarGridFormato();
    void CargarPanelProceso();
    // The counters' labels alone, as a run shows them while it works.
    void RefrescarCuentas();
    // The counters and the entities' grids, once a run has ended.
    void RefrescarContadores();
    void ProcesarFichero();
    void RealizarImportacion();
    bool booPuedeCerrar();

    clsGesImportacion& m_ges;
    clsAsistenteImportacion m_asistente;
    bool m_booActivo = true;
    bool m_booOcupado = false;
    bool m_booCargando = false;
    int m_intPaso = 0;

    QStackedWidget* m_pasos;
    QGroupBox* m_fra[4];
    QPushButton* m_cmd[5];
    QLineEdit* m_txt0;
    std::vector<QCheckBox*> m_chk;
    std::vector<QLabel*> m_lblDatos;
    std::vector<QComboBox*> m_cbo;
    QComboBox* m_cboFormato;
    QComboBox* m_cboJuego;
    QWidget* m_picAviso;
    QLabel* m_lblAviso;
    QTableWidget* m_grdFormatos;
    QLabel* m_lblFichero;
    QLabel* m_lblTama;
    QLabel* m_lblProgreso;
    QVBoxLayout* m_filasProceso;
    QWidget* m_panelProceso = nullptr;
    std::vector<std::array<QLabel*, 4>> m_contadores;
    std::vector<QTableWidget*> m_grdEntidad;
    QLabel* m_lblOtros = nullptr;
    QLabel* m_lblFrase[4];
    QRadioButton* m_opt[2];
    QLabel* m_lblNotaPaso2;
    QLabel* m_lbl9;
    QListWidget* m_lstErrores;
};

} // namespace ingesta
