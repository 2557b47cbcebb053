// The check a caller hands the restore for a data database (ComprobarAntesDeSustituir): the
// expanded file must open as a SQLite database and pass its integrity check before it may
// replace the current one. The program adds its own version check on top.
#pragma once

#include <string>

namespace respaldo
{

// True when `p_strFichero` opens read-only and PRAGMA integrity_check answers "ok"; otherwise
// (with p_booAvisar) a box titled "Restaurar copia de seguridad" says why.
bool booBaseDatosIntegra(const std::string& p_strFichero, bool p_booAvisar = true);

} // namespace respaldo
