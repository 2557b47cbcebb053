// The sort order dialog: available fields on the left, sort fields on the right, the four move
// buttons between them; a thin view over clsOrden.
#pragma once

#include "dll/entrega/iVistaOrden.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

namespace entrega
{

class clsOrden;

class F_ORDEN : public QDialog, public iVistaOrden
{
  public:
    explicit F_ORDEN(clsOrden& p_Logica, QWidget* p_Padre = nullptr);

    void Traducir(clsGesMSG& p_Mensajes) override;
    void Listas(const Lineas& p_Disponibles, const Lineas& p_Orden) override;
    int intSeleccionDisponible() const override;
    int intSeleccionOrden() const override;
    void Mostrar() override;
    void Cerrar() override;

    QListWidget* lstDisponibles() const { return m_lstDisponibles; }
    QListWidget* lstOrden() const { return m_lstOrden; }

  private:
    clsOrden& m_Logica;
    QListWidget* m_lstDisponibles;
    QListWidget* m_lstOrden;
};

} // namespace entrega
