// The error tree window: the groups and error entries of an error tree as an expandable tree,
// printed as a paged listing on a printer chosen in the window. A thin view over
// clsListadoErrores; opened by the tree's MostrarVentana.
#pragma once

#include "dll/entrega/clsListadoErrores.h"
#include "plataforma/Coleccion.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace entrega
{

class clsGesMSG;

class F_ARBOL_ERRORES : public QDialog
{
  public:
    explicit F_ARBOL_ERRORES(QWidget* p_padre = nullptr);

    clsGesMSG* objGestorMensajes = nullptr;
    // The tree's own groups, shared, read once while loading.
    plataforma::PColeccion colErrores;
    int32_t lngTamaLetraListado = 8;

    // Loads the window from the members (before it is shown): captions, printers, nodes.
    void Cargar();
    // Modal with a display; a headless run leaves it loaded and never waits.
    void Mostrar();
    // The print button: the listing on the chosen printer.
    void cmdImprimir_Click();
    // The listing that the print button prints, built from the nodes.
    std::vector<std::string> colListado() const;

    QTreeWidget* Arbol() const { return m_Arbol; }
    QComboBox* cboImpresoras() const { return m_cboImpresoras; }
    QPushButton* cmdImprimir() const { return m_cmdImprimir; }
    QPushButton* cmdSalir() const { return m_cmdSalir; }
    QGroupBox* Fra() const { return m_Fra; }
    const std::vector<NodoArbolErrores>& colNodos() const { return m_colNodos; }
    // Progress steps of the last load, for callers that check the window's work.
    long lngPasosAvance() const { return m_lngPasosAvance; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void CargarComboImpresoras();
    void SeleccionarImpresora();
    std::string strIdioma() const;
    void RegistrarTamanos();
    std::string Mensaje(const std::string& p_strCodigo) const;

    QGroupBox* m_Fra;
    QTreeWidget* m_Arbol;
    QComboBox* m_cboImpresoras;
    QPushButton* m_cmdImprimir;
    QPushButton* m_cmdSalir;
    std::vector<NodoArbolErrores> m_colNodos;
    long m_lngPasosAvance = 0;

    // Sizes when loading ended, for resizing.
    bool m_booTamanos = false;
    QSize m_Ventana, m_ArbolTam, m_FraTam;
    QPoint m_SalirPos, m_ImprimirPos;
    int m_cboTop = 0, m_cboAncho = 0;
};

} // namespace entrega
