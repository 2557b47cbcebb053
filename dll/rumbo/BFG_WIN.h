// Window helpers of the destination dialog.
#pragma once

class QWidget;

namespace rumbo
{

// Keeps the window above every window that is not topmost, without moving or resizing it;
// failures are ignored.
void booVentanaSiempreVisible(QWidget* p_hWnd);

} // namespace rumbo
