// The selection window's logic (F_SELECCION): the declarations of the manager's query under
// its filters and order, the selection handed to the host's presentation object for a printed
// or an Internet presentation, the sort dialog, the printed list, and the online-service offer
// after a successful Internet presentation.
#pragma once

#include "dll/entrega/clsListView.h"
#include "dll/entrega/iVistaSeleccion.h"
#include "plataforma/Coleccion.h"

#include <functional>
#include <string>
#include <vector>

namespace entrega
{

class clsGesPresentacion;

class clsSeleccion
{
  public:
    explicit clsSeleccion(clsGesPresentacion& p_Gestor);

    bool booActivo = true;
    // Called when the window stops being active (the manager's wait ends).
    std::function<void()> AlTerminar;

    // Prepares the window and loads the list.
    void Cargar(iVistaSeleccion& p_Vista);
    void CargarLista();
    void RecargarCombos();
    // What the window's controls do.
    void ComboClick(int p_intCombo, int p_intIndice);
    void SeleccionarTodas();
    void ImprimirLista();
    // The button array: 0 sort, 1 printed, 2 Internet, 3 payment form, 4 exit.
    void cmdClick(int p_intBoton);
    // A request to close the window; refused while a presentation runs.
    bool booDescargar();
    void Activar();

    // The printed list's lines: the column titles, and one declaration's columns.
    std::string strLineaCabecera() const;
    std::string strLineaDeclaracion(const plataforma::Coleccion& p_Fila) const;

    bool booCargando() const { return m_booCargando; }
    bool booEnProceso() const { return m_booEnProceso; }
    clsListView& objListView() { return m_objListView; }

  private:
    void InicializarPantalla();
    // Each combo's values (read again first when asked) into the window's combo of its position.
    void PonerCombos(bool p_booCargarValores);
    void Presentar(const std::string& p_strTipo);
    void CambiarFormaPago();
    std::string strCaption() const;

    clsGesPresentacion& m_Gestor;
    iVistaSeleccion* m_Vista = nullptr; // while loaded
    clsListView m_objListView;
    std::vector<long> m_colSeleccion;
    bool m_booCargando = false;
    bool m_booEnProceso = false;
};

} // namespace entrega
