// What a program does with the font configuration as its Qt application is about to go.
#pragma once

namespace plataforma
{

// Qt's font database, destroyed with the application, asks the font configuration library for
// its configuration, and a process that drew no text then loads every font cache of the machine
// just to free it. Called when nothing more is drawn, this puts an empty configuration in its
// place first. Without that library (another platform) it does nothing.
void VaciarFuentesAntesDeSalir();

} // namespace plataforma
