// What the declarant and presenter windows share: two frames of person boxes (the main
// object above, its representative below), the contact options and the pickers, as a view
// over clsEdicionPersona.
#pragma once

#include "main/edicion/F_EDICION_DATOS.h"
#include "main/edicion/clsEdicionPersona.h"

#include <functional>

class QRadioButton;

namespace principal
{

class F_PERSONA : public F_EDICION_DATOS, private iOpcionesPersona
{
  public:
    void Cargar() override;
    QRadioButton* Opt(int i) const;

  protected:
    using FabricaPersona =
        std::function<std::unique_ptr<clsEdicionPersona>(iVistaEdicion&, iOpcionesPersona&)>;
    // p_intOpciones contact options; the logic made by p_Fabrica.
    F_PERSONA(QWidget* p_Padre, const std::string& p_strNombre, int p_intAncho, int p_intOpciones,
              const FabricaPersona& p_Fabrica);
    clsEdicionPersona& Persona() const;

  private:
    int intOpcion() const override;
    void MarcarOpcion(int i) override;
};

} // namespace principal
