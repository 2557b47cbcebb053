// The declarant edit window: a new declarant, or a stored one whose NIF stays fixed; the
// contact person is the presenter's, the declarant itself or another person.
#pragma once

#include "main/F_PERSONA.h"

#include <functional>

namespace principal
{

class F_DECLARANTE : public F_PERSONA
{
  public:
    explicit F_DECLARANTE(QWidget* p_Padre = nullptr);

    // Opens the window for the declarant of that NIF (empty: a new one) under its record lock;
    // p_AlCerrar reads DatosGrabados. nullptr, after the message, when the lock is refused.
    static F_DECLARANTE* Abrir(QWidget* p_Padre, const std::string& p_strNif, const std::string& p_strIdioma,
                               std::function<void(F_DECLARANTE&)> p_AlCerrar = {});

  protected:
    void CargarDatos() override;
    void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) override;
    void OpcionesDesdeDatos(const plataforma::Coleccion& p_Datos) override;
    void OpcionClick(int i) override;
    void PasoNif() override;
    bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                    std::string& p_strProp) override;
    bool booGuardar(plataforma::Coleccion& p_Datos) override;
};

} // namespace principal
