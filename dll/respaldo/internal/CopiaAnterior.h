// The safety copy a restore keeps of each file it replaces, in "_bak" beside it, and the
// flush to disk that the restore's renames rely on.
#pragma once

#include <string>

namespace respaldo
{

// Keeps `destino` as _bak/<name without extension><n>.BAK beside it, n the first free number,
// and gives that folder. With `enlazar` the copy is a second name of the file (a link), so no
// byte is copied: the rename that follows gives the target's name to the new file and leaves
// the old one under this name alone. A file system without links gets a byte copy, as does
// `enlazar` false. A name that already is a second name of the target was left by a restore
// killed before its rename, and is taken as the copy.
std::string CopiaDeSeguridad(const std::string& destino, bool enlazar = true);

// Flushes a file or a folder to disk; a path that cannot be opened is passed over.
void Sincronizar(const std::string& ruta);

} // namespace respaldo
