// Topmost windows through Qt's window flags.
#include "dll/rumbo/BFG_WIN.h"

#include <QWidget>

namespace rumbo
{

void booVentanaSiempreVisible(QWidget* p_hWnd)
{
    if (p_hWnd) {
        p_hWnd->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
}

} // namespace rumbo
