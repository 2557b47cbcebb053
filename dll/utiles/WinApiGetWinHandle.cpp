// Process windows over /proc: a process that exists and has not ended (a zombie has) is running.
#include "dll/utiles/WinApiGetWinHandle.h"

#include "plataforma/Atrapar.h"

#include <fstream>
#include <string>

namespace utiles
{

namespace
{
bool ProcesoVivo(int32_t p_pid)
{
    if (p_pid <= 0)
        return false;
    std::ifstream stat("/proc/" + std::to_string(p_pid) + "/stat");
    std::string linea;
    if (!stat || !std::getline(stat, linea))
        return false;
    // The state follows the command name, which is in parentheses and may contain spaces.
    const auto cierre = linea.rfind(')');
    if (cierre == std::string::npos || cierre + 2 >= linea.size())
        return false;
    const char estado = linea[cierre + 2];
    return estado != 'Z' && estado != 'X';
}
} // namespace

int32_t lngWIN_GetWinHandle(int32_t& p_hInstanceShell)
{
    // A handle that cannot be checked is no live window: 0, as for a dead one.
    return plataforma::Callar<int32_t>(0, [&]() -> int32_t {
        return ProcesoVivo(p_hInstanceShell) && lngWIN_ProcesoDeVentana(p_hInstanceShell) == p_hInstanceShell
                   ? p_hInstanceShell
                   : 0;
    });
}

int32_t lngWIN_ProcesoDeVentana(int32_t p_hWnd)
{
    return p_hWnd;
}

} // namespace utiles
