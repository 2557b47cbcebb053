// The declarant edit window's logic without its widgets: a new declarant, or a stored one
// whose NIF stays fixed; a new NIF of a stored declarant offers to take it over; the contact
// person is the presenter's, the declarant itself or another person.
#pragma once

#include "main/edicion/clsEdicionPersona.h"

namespace principal
{

class clsEdicionDeclarante : public clsEdicionPersona
{
  public:
    clsEdicionDeclarante(iVistaEdicion& p_Vista, iOpcionesPersona& p_Opciones)
        : clsEdicionPersona(p_Vista, p_Opciones, "DECLARANTE")
    {
    }

    void OpcionClick(int i) override;

  protected:
    void CargarDatos() override;
    void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) override;
    void OpcionesDesdeDatos(const plataforma::Coleccion& p_Datos) override;
    void PasoNif() override;
    bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                    std::string& p_strProp) override;
    bool booGuardar(plataforma::Coleccion& p_Datos) override;
};

} // namespace principal
