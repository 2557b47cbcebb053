// The application's mouse pointer: the hourglass during long work, the default arrow before a
// question and at the end. Without a display only the state is kept.
#pragma once

namespace marcha
{

void PunteroEspera();
void PunteroPredeterminado();
bool booPunteroEspera();

} // namespace marcha
