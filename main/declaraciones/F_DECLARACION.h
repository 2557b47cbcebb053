// One declaration of one declarant: its exercise, period and type, the count and amount of
// its operations and rectifications (or the notice that there are none); from here the
// period changes, the two lists open, and this one declaration is presented.
#pragma once

#include "main/declaraciones/DatosDeclaracion.h"
#include "main/declaraciones/VentanaDeclaraciones.h"

namespace principal
{

class F_DECLARACION : public VentanaDeclaraciones
{
  public:
    F_DECLARACION(ServiciosListas p_Servicios, DatosDeclaracion p_Datos, const std::string& p_strIdioma,
                  QWidget* p_Padre = nullptr);

    // The declaration as it stands, read back by the opener when this window has closed.
    const DatosDeclaracion& Datos() const { return m_datos; }
    QLabel* lbl(int i) const;

    void MostrarPeriodo();
    // Opens the operation list (true) or the rectification list; leaving one towards the other
    // opens the other, after the counts are shown again.
    void AbrirLista(bool booOperaciones);
    void Presentar(const std::string& strTipo);
    // Reads the declaration's counts and totals and shows them.
    void MostrarDatos();
    void Refrescar() override { MostrarDatos(); }

  protected:
    // Enter moves on to the next control, as Tab does.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    DatosDeclaracion m_datos;
    std::map<int, QLabel*> m_lbl;
};

} // namespace principal
