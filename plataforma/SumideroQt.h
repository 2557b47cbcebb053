// The message sink of runs with a display: message and input boxes as Qt dialogs, with the
// runtime's buttons, icons, default button and answers.
#pragma once

#include "plataforma/Mensajes.h"

#include <vector>

namespace plataforma
{

// The answers of the buttons of a MsgBox button set, in the order the default-button bits count.
std::vector<int> BotonesMsg(int botones);
// The answer of the default button of a MsgBox button set (vbDefaultButton2/3 bits included).
int BotonPorDefecto(int botones);

class SumideroQt : public SumideroMensajes
{
  public:
    int MsgBox(const std::string& texto, int botones, const std::string& titulo) override;
    std::string InputBox(const std::string& texto, const std::string& titulo,
                         const std::string& porDefecto) override;
};

} // namespace plataforma
