// An edit window as a view over the logic class of its data set: the boxes' changes and
// leavings, Accept and Cancel go to the logic; the window keeps only its widgets.
#pragma once

#include "main/edicion/F_EDICION.h"
#include "main/edicion/clsEdicionDatos.h"

#include <functional>
#include <memory>

namespace principal
{

class F_EDICION_DATOS : public F_EDICION
{
    std::unique_ptr<clsEdicionDatos> m_Logica;

  public:
    using Fabrica = std::function<std::unique_ptr<clsEdicionDatos>(iVistaEdicion&)>;

    // The logic's data sets, under the names the openers read.
    plataforma::Coleccion& Datos;
    plataforma::PColeccion& DatosGrabados;

    void Aceptar();
    void Cancelar() override;

  protected:
    F_EDICION_DATOS(QWidget* p_Padre, const std::string& p_strNombre, int p_intAncho, int p_intAlto,
                     const Fabrica& p_Fabrica);

    // Change tracking and the leaving of boxes 0..p_intUltima (those that exist); with
    // p_booPendientes the events still pending run before a box's completion.
    void ConectarCajas(int p_intUltima, bool p_booPendientes = false);
    clsEdicionDatos& Logica() const { return *m_Logica; }
};

} // namespace principal
