// The list control on screen: a thin view over clsModeloLista that draws its button row,
// the grid window of rows with its own scroll bar, the selection strip and the record-count
// band, and hands clicks, keys and scrolling back to the model.
#pragma once

#include "main/clsModeloLista.h"

#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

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
    // Rows of the window; the view shows this many records at a time.
    void Filas(int p_intFilas);
    // Shows the window whose first record is at the given offset.
    void Desplazar(long p_lngPrimero);

    QTableWidget* grdLista() const { return m_grdLista; }
    QTableWidget* grdSelec() const { return m_grdSelec; }
    QScrollBar* scbLista() const { return m_scbLista; }
    QLabel* lblNReg(int i) const { return i == 0 ? m_lblNReg0 : m_lblNReg1; }
    QToolButton* cmdOrden() const { return m_cmdOrden; }

    // Moves the selection by a number of records and keeps it in view (arrow and page keys).
    void Mover(long p_lngPasos);

  private:
    void RellenarGrid();
    void MostrarSeleccion();
    void Pulsar(int fila);
    void OrdenarPorColumna(int columna);

    clsModeloLista m_modelo;
    QToolButton *m_cmdBuscar, *m_cmdOrden, *m_cmdImprimirLista;
    QTableWidget *m_grdLista, *m_grdSelec;
    QScrollBar* m_scbLista;
    QLabel *m_lblNReg0, *m_lblNReg1;
    int m_intFilas = 12;
    long m_lngPrimero = 0;
    bool m_booDesplazando = false;
    std::unique_ptr<QObject> m_teclas;
};

} // namespace principal
