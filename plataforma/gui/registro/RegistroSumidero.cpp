// Offers the dialog sink to the core's message sink when the program starts. This object goes
// into every program that links plataforma_gui (not through the static library, which would
// drop an object nobody refers to).
#include "plataforma/gui/SumideroQt.h"

namespace
{

plataforma::SumideroMensajes& Dialogos()
{
    static plataforma::SumideroQt dialogos;
    return dialogos;
}

[[maybe_unused]] const bool registrado = (plataforma::RegistrarSumideroPantalla(&Dialogos, &plataforma::SumideroQt::booHayPantalla), true);

} // namespace
