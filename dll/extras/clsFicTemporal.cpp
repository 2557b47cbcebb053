// Temporary files: the private temporary folder (mode 0700) stands for the Windows one, so
// work files with taxpayer data are never readable by other users.
#include "dll/extras/clsFicTemporal.h"

#include "plataforma/Carpetas.h"

namespace anexos
{

std::string clsFicTemporal::strGetTempPath() const
{
    try {
        const std::string carpeta = plataforma::CarpetaTemporal();
        return carpeta.empty() ? std::string() : carpeta + "/";
    } catch (...) {
        return {};
    }
}

std::string clsFicTemporal::strCrear() const
{
    try {
        const std::string carpeta = strGetTempPath();
        if (carpeta.empty())
            return {};
        return plataforma::GetTempFileName(carpeta, "KTB");
    } catch (...) {
        return {};
    }
}

} // namespace anexos
