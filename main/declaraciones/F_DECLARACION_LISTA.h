// The declarations of one declarant, narrowed by exercise, period and type; from here a
// declaration is created, opened in the declaration window or deleted, and the user goes
// back to the declarant list.
#pragma once

#include "main/declaraciones/DatosDeclaracion.h"
#include "main/declaraciones/VentanaDeclaraciones.h"

#include <QComboBox>

namespace principal
{

class F_DECLARACION_LISTA : public VentanaDeclaraciones
{
  public:
    // `p_Datos` names the declarant and the declaration to select (none with exercise 0).
    F_DECLARACION_LISTA(ServiciosListas p_Servicios, DatosDeclaracion p_Datos, Acotacion p_colAcotacion,
                        const std::string& p_strIdioma, QWidget* p_Padre = nullptr);

    // Back to the declarant list, with the declarant and the carried name range.
    std::function<void(const DatosDeclaracion&, const Acotacion&)> ListaDeclarantes;

    QComboBox* cbo(int i) const { return m_cbo[i]; }
    const DatosDeclaracion& Datos() const { return m_datos; }

    void Nueva();
    void Modificar();
    void Borrar();
    void Salir();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void CargarDeclaraciones(long lngEjercicio, const std::string& strPeriodo);
    void CargarCombo(int i, const std::string& tipo);
    void Filtrar(int i);
    void MostrarDeclaracion(long lngEjercicio, const std::string& strPeriodo);

    DatosDeclaracion m_datos;
    Acotacion m_colAcotacion;
    QComboBox* m_cbo[3];
    bool m_booSaliendo = false;
};

} // namespace principal
