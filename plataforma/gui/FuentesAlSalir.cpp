#include "plataforma/gui/FuentesAlSalir.h"

#include <dlfcn.h>

namespace plataforma
{

void VaciarFuentesAntesDeSalir()
{
    // Looked up among the libraries already loaded, so that no build needs the library's headers
    // and a platform without it is left alone.
    using Crear = void* (*)();
    using Poner = int (*)(void*);
    using Soltar = void (*)(void*);
    const auto crear = reinterpret_cast<Crear>(dlsym(RTLD_DEFAULT, "FcConfigCreate"));
    const auto poner = reinterpret_cast<Poner>(dlsym(RTLD_DEFAULT, "FcConfigSetCurrent"));
    const auto soltar = reinterpret_cast<Soltar>(dlsym(RTLD_DEFAULT, "FcConfigDestroy"));
    if (!crear || !poner || !soltar) {
        return;
    }
    if (void* vacia = crear()) {
        // The library keeps a reference of its own to its current configuration.
        poner(vacia);
        soltar(vacia);
    }
}

} // namespace plataforma
