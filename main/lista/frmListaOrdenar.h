// The list control's sort dialog: the visible columns not in the order on the left, the
// columns of the order on the right, first key on top, each marked ascending or descending.
// Shown modally; after Aceptar the accepted order is read from Orden().
#pragma once

#include "main/lista/clsModeloLista.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

namespace principal
{

class frmListaOrdenar : public QDialog
{
  public:
    // The columns whose label is among `ordenables` can be chosen; `actual` is the current order.
    frmListaOrdenar(int intIdioma, const std::vector<clsControlLista>& colDefinicion,
                    const std::vector<std::string>& ordenables, const clsModeloLista::Orden& actual,
                    QWidget* padre = nullptr);

    bool booAceptar() const { return m_booAceptar; }
    const clsModeloLista::Orden& Orden() const { return m_orden; }

    // The actions of the move buttons and the marks, with the direction the menu gave.
    void PasarTodos(const std::string& tipoOrden);
    void PasarSeleccionados(const std::string& tipoOrden);
    void DevolverSeleccionados();
    void DevolverTodos();
    void MarcarSeleccionados(const std::string& tipoOrden);
    void InvertirSeleccionados();
    // Moves the order's item at position `desde` to `hasta` (0-based), the others closing up.
    void Reordenar(int desde, int hasta);
    void Aceptar();
    // The available fields sorted the other way round (a click on their heading).
    void InvertirDisponibles();

    QListWidget* lvCampos() const { return m_lvCampos; }
    QListWidget* lvOrden() const { return m_lvOrden; }
    QPushButton* cmdOrdenar(int i) const { return m_cmdOrdenar[i]; }

  private:
    // Asks the direction at the pointer; "" when the menu was dismissed.
    std::string strPedirTipo();
    void AnadirOrden(const QString& etiqueta, const std::string& tipoOrden);
    // An order's item takes the direction in its data and the arrow of its icon.
    void Marcar(QListWidgetItem* item, const std::string& tipoOrden);
    // Items from the available list to the order (alOrden) or back: all, or the selected ones.
    void Mover(bool alOrden, bool todos, const std::string& tipoOrden);
    void Limpiar();

    int m_intIdioma;
    std::vector<std::pair<std::string, std::string>> m_campos; // label, data origin
    clsModeloLista::Orden m_orden;
    bool m_booAceptar = false;
    QListWidget *m_lvCampos, *m_lvOrden;
    QPushButton* m_cmdOrdenar[2];
    QPushButton* m_cmdOrden[4];
    QPushButton* m_cabecera[2];
    Qt::SortOrder m_ordenDisponibles = Qt::AscendingOrder;
};

} // namespace principal
