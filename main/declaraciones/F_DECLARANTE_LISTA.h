// The declarants, narrowed to a range of names and sorted by name or NIF; every
// declarant-level action starts here, under the declarant's lock where another user could
// be working on it.
#pragma once

#include "main/declaraciones/DatosDeclaracion.h"
#include "main/declaraciones/VentanaDeclaraciones.h"

#include <QComboBox>

namespace principal
{

class F_DECLARANTE_LISTA : public VentanaDeclaraciones
{
  public:
    // `p_strNif` is the declarant to select; with `p_booNuevo` the new-declarant dialog opens
    // as soon as the list is shown.
    F_DECLARANTE_LISTA(ServiciosListas p_Servicios, const std::string& p_strNif, Acotacion p_colAcotacion,
                       const std::string& p_strIdioma, bool p_booNuevo = false, QWidget* p_Padre = nullptr);

    // To the selected declarant's declarations, with the remembered name range; this window
    // then closes, holding the declarant's lock for the declaration list.
    std::function<void(const DatosDeclaracion&, const Acotacion&)> ListaDeclaraciones;

    QComboBox* Cbo(int i) const { return m_cbo[i]; }
    const Acotacion& colAcotacion() const { return m_colAcotacion; }

    void Nuevo();
    void Modificar();
    void Borrar();
    void Declaraciones();
    void ModificarNif();
    void CambiarOrden();

  private:
    void CargarDeclarantes(const std::string& strNif);
    void CargarCombos();
    void Acotar(int i);
    std::string strNifSeleccionado() const;
    bool booBloquear(const std::string& nif);
    void DesbloquearTodos();

    std::string m_strNif; // the declarant the window was opened with
    Acotacion m_colAcotacion;
    std::string m_strOrden = "NOM";
    QComboBox* m_cbo[2];
};

} // namespace principal
