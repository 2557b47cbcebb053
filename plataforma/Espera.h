// Whether the program waits for its windows. A run with a display always does; a headless run
// shows a window and goes on without waiting, unless a test asks for the real modal road (its
// boxes still answered by the message sink's script) to drive the windows as a user would.
#pragma once

namespace plataforma
{

// True when windows are shown and left open instead of waited for.
bool VentanasSinEspera();
// A headless run that waits for its windows (true) or leaves them open (false, the default).
void EsperarVentanas(bool p_booEsperar);

} // namespace plataforma
