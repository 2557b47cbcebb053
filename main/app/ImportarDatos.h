// The main window's import command: the import manager configured with the program's
// callbacks over its own declaration model, the declarations an import may target and the
// presentation files' record formats, and its wizard shown while the main window waits.
#pragma once

#include <functional>

namespace ingesta
{
class F_IMPORTAR;
}

namespace principal
{

class Mdi;

class ImportarDatos
{
  public:
    // "I&mportar datos_" of the Utilities menu.
    static void mnuImportar_Click(Mdi& p_Mdi);
    // Drives the wizard in place of the user (scripted runs); a headless run without one
    // leaves the wizard unshown rather than wait for it.
    static std::function<void(ingesta::F_IMPORTAR&)>& fnGuion();
};

} // namespace principal
