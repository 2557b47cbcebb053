// Runs with a display show the windows modally; a headless run cannot wait for anyone, so
// it asks through the message sink instead, whose script answers (by default: local).
#include "main/arranque/DialogosInstalacionQt.h"

#include "main/arranque/F_RED.h"
#include "main/arranque/F_RUTA_BD.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"

namespace principal
{

bool DialogosInstalacionQt::booRed()
{
    if (plataforma::VentanasSinEspera())
        return plataforma::MsgBox("Seleccione el tipo de Instalación: ¿Instalación en Red?",
                                  plataforma::vbYesNo | plataforma::vbQuestion | plataforma::vbDefaultButton2,
                                  "Instalación en Red") == plataforma::vbYes;
    F_RED v(m_strIdioma);
    v.exec();
    return v.booRed;
}

bool DialogosInstalacionQt::booCarpetaRed(std::string& p_strRuta)
{
    if (plataforma::VentanasSinEspera()) {
        const std::string texto =
            plataforma::InputBox("Indique la Carpeta de Red donde el programa ubicará los datos compartidos",
                                 "Instalación en Red");
        // An empty answer is a cancel: the sink answers "" when nothing is scripted.
        return !texto.empty() && F_RUTA_BD::booAceptarRuta(texto, p_strRuta);
    }
    F_RUTA_BD v(m_strIdioma);
    v.exec();
    if (v.booAceptado)
        p_strRuta = v.strRuta;
    return v.booAceptado;
}

} // namespace principal
