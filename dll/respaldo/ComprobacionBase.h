// The checks of a data database on a connection of its own that writes nothing. The whole check
// (ComprobarAntesDeSustituir of a restore, and before a backup) must pass before a file may
// replace the current one or be archived; the check of its pages alone, which reads the file
// once, is what the start can afford at every run.
#pragma once

#include <string>

namespace respaldo
{

// How deep a check looks: the pages, their trees and their rows (PRAGMA quick_check), or all
// that and every index against its table (PRAGMA integrity_check).
enum class Revision { Paginas, Completa };

// True when `p_strFichero` opens read-only and the check answers "ok"; otherwise (with
// p_booAvisar) a box titled "Restaurar copia de seguridad" says why. The whole check is shared
// among a few connections of its own in threads: each table's check beside that of the whole
// file's pages; the file must not change meanwhile (the caller holds it or keeps writers out).
bool booBaseDatosIntegra(const std::string& p_strFichero, bool p_booAvisar = true,
                         Revision p_Revision = Revision::Completa);
// How many checks of that depth this process has run: the tests count the work of a command.
long lngRevisionesHechas(Revision p_Revision);

} // namespace respaldo
