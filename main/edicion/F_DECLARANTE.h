// The declarant edit window: a new declarant, or a stored one whose NIF stays fixed, as a view
// over clsEdicionDeclarante.
#pragma once

#include "main/edicion/F_PERSONA.h"
#include "main/edicion/clsEdicionDeclarante.h"

#include <functional>

namespace principal
{

class F_DECLARANTE : public F_PERSONA
{
  public:
    explicit F_DECLARANTE(QWidget* p_Padre = nullptr);

    // Opens the window for the declarant of that NIF (empty: a new one) under its record lock;
    // p_AlCerrar reads DatosGrabados. nullptr, after the message, when the lock is refused.
    // Answers the window only while it stays open (see F_EDICION::Mostrar).
    static F_DECLARANTE* Abrir(QWidget* p_Padre, const std::string& p_strNif, const std::string& p_strIdioma,
                               std::function<void(F_DECLARANTE&)> p_AlCerrar = {});
};

} // namespace principal
