// Temporary files: the private temporary folder (mode 0700) stands for the Windows one, so
// work files with taxpayer data are never readable by other users.
#include "dll/anexos/clsFicTemporal.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"

namespace anexos
{

std::string clsFicTemporal::strGetTempPath() const
{
    // No folder is the answer to any failure: callers test for the empty text.
    return plataforma::Callar(std::string(), [&] {
        const std::string carpeta = plataforma::CarpetaTemporal();
        return carpeta.empty() ? std::string() : carpeta + "/";
    });
}

std::string clsFicTemporal::strCrear() const
{
    // No name is the answer to any failure: callers test for the empty text.
    return plataforma::Callar(std::string(), [&]() -> std::string {
        const std::string carpeta = strGetTempPath();
        if (carpeta.empty())
            return {};
        return plataforma::GetTempFileName(carpeta, "KTB");
    });
}

} // namespace anexos
