// The sort order dialog's logic (F_ORDEN): which query fields, in which sequence, sort the
// declarations list. It edits the manager's sort order in place; there is no cancel.
#pragma once

#include "dll/entrega/iVistaOrden.h"

namespace entrega
{

class clsGesPresentacion;

class clsOrden
{
  public:
    clsGesPresentacion* objGesPresentacion = nullptr; // not owned
    bool booDatosModificados = false;

    // Captions and both lists into the view; Mostrar then shows it modally.
    void Cargar(iVistaOrden& p_Vista);
    void Mostrar(iVistaOrden& p_Vista);
    // The four move buttons: ">", ">>", "<", "<<".
    void Agregar();
    void AgregarTodos();
    void Quitar();
    void QuitarTodos();
    void Salir();

    const iVistaOrden::Lineas& Disponibles() const { return m_Disponibles; }
    const iVistaOrden::Lineas& Orden() const { return m_Orden; }

  private:
    void Llenar();
    void Anadir(const std::vector<long>& p_Posiciones);
    void Retirar(const std::vector<long>& p_Posiciones);

    iVistaOrden* m_Vista = nullptr;
    iVistaOrden::Lineas m_Disponibles, m_Orden;
};

} // namespace entrega
