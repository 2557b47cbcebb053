// The rectifications of one declaration, where they are added, changed and deleted; left
// through Salir or towards the operation list.
#pragma once

#include "main/declaraciones/DatosDeclaracion.h"
#include "main/declaraciones/VentanaDeclaraciones.h"

namespace principal
{

class F_RECTIFICACION_LISTA : public VentanaDeclaraciones
{
  public:
    F_RECTIFICACION_LISTA(ServiciosListas p_Servicios, DatosDeclaracion p_Datos,
                          const std::string& p_strIdioma, QWidget* p_Padre = nullptr);

    // True when the user left asking for the operation list.
    bool booOperaciones() const { return m_booOperaciones; }

    void Nueva() { Editar(true); }
    void Modificar() { Editar(false); }
    void Borrar();

  private:
    void Editar(bool booAlta);
    void Recargar(const iEdicionListas::ClaveRectificacion& clave, long posicionSiFalta);
    iEdicionListas::ClaveRectificacion ClaveSeleccionada(bool& hay) const;

    DatosDeclaracion m_datos;
    bool m_booOperaciones = false;
};

} // namespace principal
