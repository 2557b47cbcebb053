// The program's own picture, drawn here rather than read from a file: a shield with the form's
// number, used as the icon of every window and in the program description's top band.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace plataforma
{

// The shield drawn on a square of that many pixels, on a transparent ground.
QPixmap EscudoPrograma(int p_intLado);
// The shield at the sizes window frames and task bars ask for, painted when first asked for.
QIcon IconoPrograma();

} // namespace plataforma
