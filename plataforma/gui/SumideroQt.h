// The message sink of runs with a display: message and input boxes as Qt dialogs, with the
// runtime's buttons, icons, default button and answers. Part of the widgets library, which
// registers it with the core's sink (gui/registro/).
#pragma once

#include "plataforma/Mensajes.h"

namespace plataforma
{

class SumideroQt : public SumideroMensajes
{
  public:
    int MsgBox(const std::string& texto, int botones, const std::string& titulo) override;
    std::string InputBox(const std::string& texto, const std::string& titulo,
                         const std::string& porDefecto) override;

    // True when this run can show dialogs: a widget application on a platform with a display.
    static bool booHayPantalla();
};

} // namespace plataforma
