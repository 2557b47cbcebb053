// The list control on screen: a thin view over clsModeloLista that draws its button row,
// the grid window of rows with its own scroll bar, the selection strip and the record-count
// band, and hands clicks, keys and scrolling back to the model.
#pragma once

#include "main/lista/clsModeloLista.h"
#include "main/lista/clsPropiedadesLista.h"
#include "main/lista/frmListaBuscar.h"

#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>

namespace principal
{

class ctrlLista : public QWidget
{
  public:
    explicit ctrlLista(QWidget* p_Padre = nullptr);

    clsModeloLista& Modelo() { return m_modelo; }
    // Sets the grid's columns from the model's definition; call after ConfigurarLista.
    void ConfigurarVista();
    // Loads the data and shows the first window.
    void CargarDatos();
    // Rows of the window; the view shows this many records at a time, or as many as fit when
    // the control is given less room.
    void Filas(int p_intFilas);
    // Shows the window whose first record is at the given offset.
    void Desplazar(long p_lngPrimero);

    QTableWidget* grdLista() const { return m_grdLista; }
    QTableWidget* grdSelec() const { return m_grdSelec; }
    QScrollBar* scbLista() const { return m_scbLista; }
    QLabel* lblNReg(int i) const { return i == 0 ? m_lblNReg0 : m_lblNReg1; }
    QToolButton* cmdOrden() const { return m_cmdOrden; }
    QToolButton* cmdBuscar() const { return m_cmdBuscar; }
    QToolButton* cmdImprimirLista() const { return m_cmdImprimirLista; }

    // The search dialog: opened modeless by cmdBuscar, offering the last search again.
    void AbrirBuscar();
    frmListaBuscar* frmBuscar() const { return m_frmBuscar.get(); }
    // The sort dialog, modal; the accepted order is applied and saved, and the selected
    // record stays selected.
    void AbrirOrdenar();
    // Raised by the print button before anything else, so that the host sets the titles.
    std::function<void()> BeforePrint;
    clsModeloLista::OpcionesImpresion Impresion;
    // The print button: more than 500 records are printed only after the user agrees.
    bool ImprimirLista();
    // Raised by a double click on a record.
    std::function<void()> DblClick;

    // Selects the record of those key values and brings it into view; false when not listed.
    bool Posicionar(const plataforma::Coleccion& claves);
    // Selects the record at a position and brings it into view.
    void Situar(long p_lngPosicion);
    // The design properties; AplicarPropiedades shows the control as they say (strip, count
    // band, buttons, enabled state, row height, scroll steps).
    clsPropiedadesLista& Propiedades() { return m_propiedades; }
    void AplicarPropiedades();
    void VisibleSel(bool v) { Poner("VisibleSel", v); }
    void VisibleNReg(bool v) { Poner("VisibleNReg", v); }
    void VisibleBuscar(bool v) { Poner("VisibleBuscar", v); }
    void VisibleOrdenar(bool v) { Poner("VisibleOrdenar", v); }
    void VisibleImprimir(bool v) { Poner("VisibleImprimir", v); }

    // Moves the selection by a number of records and keeps it in view (arrow keys).
    void Mover(long p_lngPasos);
    // Shows the window from that offset (kept inside the list) and selects its first record,
    // or its last one (page keys, Home and End).
    void Paginar(long p_lngPrimero, bool p_booUltimo);
    long lngPrimero() const { return m_lngPrimero; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void AjustarFilas();
    void RellenarGrid();
    void MostrarSeleccion();
    void Pulsar(int fila);
    void AplicarVisibles();
    void AtenderBusqueda(int estado);
    void Poner(const char* propiedad, bool v)
    {
        m_propiedades.Valor(propiedad, v ? -1 : 0);
        AplicarPropiedades();
    }
    int intIdioma() const { return m_modelo.Idioma() == "EUS" ? 100 : 0; }

    clsModeloLista m_modelo;
    QToolButton *m_cmdBuscar, *m_cmdOrden, *m_cmdImprimirLista;
    QTableWidget *m_grdLista, *m_grdSelec;
    QScrollBar* m_scbLista;
    QLabel *m_lblNReg0, *m_lblNReg1;
    int m_intFilas = 12;        // rows in view
    int m_intFilasPedidas = 12; // rows asked for with Filas
    bool m_booCargada = false;
    long m_lngPrimero = 0;
    bool m_booDesplazando = false;
    bool m_booVacia = false; // the last load found no records
    std::unique_ptr<QObject> m_teclas;
    std::unique_ptr<frmListaBuscar> m_frmBuscar;
    clsPropiedadesLista m_propiedades;
    std::string m_strTextoBusqueda;
    int m_intIndexCampo = 0;
    int m_intIndexCoincidir = 0;
};

} // namespace principal
