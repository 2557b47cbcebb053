// The validation error display: error items and free-text items shown one at a time; a
// warning asks whether to go on, and the first item that names a field puts the cursor there.
#pragma once

#include "plataforma/Coleccion.h"

#include <QWidget>

#include <string>

namespace principal
{

class MostrarErrores
{
  public:
    // p_booContinuar is set false when the user answers No to a warning, never set true.
    static void MostrarMensajesError(plataforma::Coleccion& p_colErrores, const std::string& p_strIdioma,
                                     QWidget* p_Form, const std::string& p_strInterfaz, bool p_booSinFoco,
                                     bool& p_booContinuar);
};

} // namespace principal
