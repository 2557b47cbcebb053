// The operations of one declaration in the list control, where they are added, changed and
// deleted; left through Salir or towards the rectification list.
#pragma once

#include "main/declaraciones/DatosDeclaracion.h"
#include "main/declaraciones/VentanaDeclaraciones.h"

namespace principal
{

class F_OPERACION_LISTA : public VentanaDeclaraciones
{
  public:
    F_OPERACION_LISTA(ServiciosListas p_Servicios, DatosDeclaracion p_Datos, const std::string& p_strIdioma,
                      QWidget* p_Padre = nullptr);

    // True when the user left asking for the rectification list.
    bool booRectificaciones() const { return m_booRectificaciones; }

    void Nueva() { Editar(true); }
    void Modificar() { Editar(false); }
    void Borrar();

  private:
    void Editar(bool booAlta);
    void Recargar(const iEdicionListas::ClaveOperacion& clave, long posicionSiFalta);
    iEdicionListas::ClaveOperacion ClaveSeleccionada(bool& hay) const;

    DatosDeclaracion m_datos;
    bool m_booRectificaciones = false;
};

} // namespace principal
