// What the declarant and presenter logic share without their widgets: the completion of NIF,
// abbreviation, province and postcode boxes when they are left, the code-list pickers, the
// province and municipality codes, and the rebuild of the screen with the contact option.
#pragma once

#include "main/edicion/clsEdicionDatos.h"
#include "main/edicion/iOpcionesPersona.h"

namespace principal
{

class clsEdicionPersona : public clsEdicionDatos
{
  public:
    // The load, once the screen is prepared.
    void Cargar();
    // The pick lists: main object's abbreviation (0) and province (1), the representative's
    // (2, 3).
    void Picker(int i);
    // The contact option i chosen.
    virtual void OpcionClick(int i) = 0;

  protected:
    clsEdicionPersona(iVistaEdicion& p_Vista, iOpcionesPersona& p_Opciones, std::string p_strObjeto)
        : clsEdicionDatos(p_Vista), m_Opciones(p_Opciones), m_strObjeto(std::move(p_strObjeto))
    {
    }

    // The window's own steps.
    virtual void CargarDatos() = 0;
    virtual void OpcionesDesdeDatos(const plataforma::Coleccion&) {}
    virtual void PasoNif() = 0;

    void PasarMemoriaPantalla(plataforma::Coleccion& p_Datos) override;
    void CompletarCaja(int i) override;
    void MarcarCambio(int i) override;
    // The code of the province description, "0" when none is described so.
    std::string strCodigoProvincia(const std::string& p_strProvincia);
    std::string strCodigoMunicipio(const std::string& p_strMunicipio, const std::string& p_strCodPro);

    iOpcionesPersona& m_Opciones;
    std::string m_strObjeto;
    bool m_booCargando = false;
    bool m_booNifCambiado = false;
};

} // namespace principal
