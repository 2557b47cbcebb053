// The destination dialog's logic: the number of disks the file needs, the list of
// destinations and the user's Accept or Cancel. The Qt window is a thin view over it,
// created only with a display; without one a scripted answer plays the user.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rumbo
{

// The drop-down list of destinations.
struct ListaDesplegable {
    std::vector<std::string> colEntradas;
    int ListIndex = -1; // -1: nothing selected
    std::string Text() const;
};

class frmSeleccionarUnidad
{
  public:
    frmSeleccionarUnidad();
    ~frmSeleccionarUnidad();

    bool BooAceptar() const;
    void BooAceptar(bool p_booAceptar);

    // Controls.
    std::string Caption = "Seleccionar Unidad de Destino _";
    std::string lblTotalDiscos = "1.44 MB Diskette 1/";
    std::string cmdAceptar = "Aceptar _";
    std::string cmdCancelar = "Cancelar _";
    ListaDesplegable cboUnidad;

    // Events.
    void Form_Load();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    // Shows the dialog modally; it returns once Accept, Cancel or the close box hid it.
    void Mostrar();
    static void EstablecerRespuestaSinPantalla(std::function<void(frmSeleccionarUnidad&)> p_fnRespuesta);

  private:
    bool m_booAceptar = false;
};

} // namespace rumbo
