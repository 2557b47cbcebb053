// The edit windows over a data set (person, operation, rectification): the data set shown at
// load and the one saved, the change flags, the rebuild of the screen from data after a
// change, and Accept (read the screen, validate, save) and Cancel.
#pragma once

#include "main/F_EDICION.h"
#include "main/clsModelo917.h"

namespace principal
{

class F_EDICION_DATOS : public F_EDICION
{
  public:
    plataforma::Coleccion Datos;
    // The data set as saved; nullptr while nothing was saved.
    plataforma::PColeccion DatosGrabados;

    void Aceptar();
    void Cancelar() override;

  protected:
    using F_EDICION::F_EDICION;

    virtual void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) = 0;
    virtual void PasarMemoriaPantalla(plataforma::Coleccion& p_Datos) = 0;
    // The entity's check of the data set; p_strObjeto and p_strProp name the first error's field.
    virtual bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                            std::string& p_strProp) = 0;
    virtual bool booGuardar(plataforma::Coleccion& p_Datos) = 0;
    // What leaving box i completes, before the rebuild.
    virtual void CompletarCaja(int i) = 0;
    // What a change of box i marks besides the change flags.
    virtual void CajaCambiada(int) {}

    // Change tracking and the leaving of boxes 0..p_intUltima (those that exist).
    void ConectarCajas(int p_intUltima);
    // PasarPantallaMemoria into a new data set, then shown.
    void Reconstruir();

    clsModelo917 m_Modelo;
    bool m_booNuevo = false;
    bool m_booCambioPendiente = false;
    bool m_booCambios = false;
};

} // namespace principal
