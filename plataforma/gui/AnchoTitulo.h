// A fixed dialog whose title is longer than its width: the window manager would cut the title
// in the middle, so the dialog is widened, its controls stretched with it.
#pragma once

class QWidget;

namespace plataforma
{

// Widens `ventana` (a fixed-size window laid out by positions) until its title fits beside
// the title bar's buttons, within the screen, stretching every child's position and width by
// the same factor. Nothing changes when the title fits already.
void EnsancharHastaElTitulo(QWidget& ventana);

// The width `ventana` needs to show its whole title beside the title bar's buttons, at most the
// screen's: for windows laid out by Qt, as their least width.
int AnchoParaElTitulo(const QWidget& ventana);

} // namespace plataforma
