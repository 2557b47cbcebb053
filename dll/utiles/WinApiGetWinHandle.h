// Finding the window of a process. This system has no desktop-wide window list to walk, so a
// running process counts as having one window, whose handle is the process identifier.
#pragma once

#include <cstdint>

namespace utiles
{

// The window of a live process (its identifier), 0 when the process is not running.
int32_t lngWIN_GetWinHandle(int32_t& p_hInstanceShell);
// The process that owns a window handle.
int32_t lngWIN_ProcesoDeVentana(int32_t p_hWnd);

} // namespace utiles
