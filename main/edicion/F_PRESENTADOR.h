// The presenter edit window: the one stored presenter, created when there is none, as a view
// over clsEdicionPresentador.
#pragma once

#include "main/edicion/F_PERSONA.h"
#include "main/edicion/clsEdicionPresentador.h"

#include <functional>

namespace principal
{

class F_PRESENTADOR : public F_PERSONA
{
  public:
    explicit F_PRESENTADOR(QWidget* p_Padre = nullptr);

    // The stored presenter's NIF; "" for a new one.
    std::string strNif;

    void Cargar() override;

    // Opens the window on the stored presenter, or empty to create one; p_AlCerrar reads
    // DatosGrabados.
    // Answers the window only while it stays open (see F_EDICION::Mostrar).
    static F_PRESENTADOR* Abrir(QWidget* p_Padre, const std::string& p_strIdioma,
                                std::function<void(F_PRESENTADOR&)> p_AlCerrar = {});

  private:
    clsEdicionPresentador& Presentador() const;
};

} // namespace principal
