// What the declarant and presenter windows share: two frames of person boxes (the main
// object above, its representative below), the contact options, the completion of NIF,
// abbreviation, province and postcode boxes when they are left, the code-list pickers, the
// rebuild of the screen from data after a change, and Accept and Cancel.
#pragma once

#include "main/F_EDICION_DATOS.h"

#include <functional>

class QRadioButton;

namespace principal
{

class F_PERSONA : public F_EDICION_DATOS
{
  public:
    void Cargar() override;
    QRadioButton* Opt(int i) const;

  protected:
    // p_intOpciones contact options; the main object's boxes placed at p_Izquierdas (per box
    // 0..12, 26, 27 and the pickers 0, 1), the representative's at p_IzquierdasR.
    F_PERSONA(QWidget* p_Padre, const std::string& p_strNombre, const std::string& p_strObjeto,
              int p_intAncho, int p_intOpciones);

    // The window's own steps.
    virtual void CargarDatos() = 0;
    virtual void OpcionesDesdeDatos(const plataforma::Coleccion&) {}
    virtual void OpcionClick(int i) = 0;
    virtual void PasoNif() = 0;

    void PasarMemoriaPantalla(plataforma::Coleccion& p_Datos) override;
    void CompletarCaja(int i) override;
    void CajaCambiada(int i) override;
    void Picker(int i);
    // The code of the province description, "0" when none is described so.
    std::string strCodigoProvincia(const std::string& p_strProvincia);
    std::string strCodigoMunicipio(const std::string& p_strMunicipio, const std::string& p_strCodPro);

    std::string m_strObjeto;
    bool m_booCargando = false;
    bool m_booNifCambiado = false;
};

} // namespace principal
