// The title bar of a fixed dialog: its title and a close box, and neither minimise nor maximise.
// Without the customize hint the X window manager is told nothing of the buttons and offers
// all three; with it, it offers just those named.
#pragma once

#include <Qt>

namespace plataforma
{

inline constexpr Qt::WindowFlags kDialogoConCierre = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                     Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace plataforma
