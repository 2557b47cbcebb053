// The captions of one screen in both languages (its DEFINICIONES_PAN rows), put on a window
// in the user's language when the window loads.
#pragma once

#include "plataforma/Coleccion.h"

#include <QWidget>

#include <string>

namespace ventanas
{

class clsDefinicionPantalla : public plataforma::Objeto
{
  public:
    const std::string& strKey() const { return strPantalla; }
    // Basque captions for exactly "E", Castilian otherwise; p_booCentrar centres the window.
    bool booInicializarPantalla(QWidget* p_Form, const std::string& p_strIdioma, bool p_booCentrar);

    std::string strPantalla;
    // Rows of six texts: PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL.
    plataforma::Coleccion Controles;
};

using PDefinicionPantalla = std::shared_ptr<clsDefinicionPantalla>;

} // namespace ventanas
