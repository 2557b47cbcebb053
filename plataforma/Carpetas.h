// Folders and file names: the configuration ("Windows") folder, the private temporary
// folder, temporary file names with a prefix, path joining and finding a file whatever the
// case of its name.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plataforma
{

// $KTB_WINDIR, else $XDG_CONFIG_HOME/ktb, else ~/.config/ktb; created when missing.
std::string CarpetaWindows();
// The same folder: the system has no separate system folder.
std::string CarpetaSistema();
// A folder of this process, mode 0700, under $TMPDIR or /tmp, removed at exit; ends without '/'.
std::string CarpetaTemporal();
// Removes the private folders (and the work files in them) that processes of this user left
// under $TMPDIR or /tmp when they were killed; a folder whose process lives stays. Answers
// the folders removed.
std::vector<std::string> BorrarCarpetasTemporalesAbandonadas();
// Creates an empty, new file in `carpeta` (the private temporary folder when empty) whose name
// starts with the first three characters of `prefijo`; answers its path, "" on failure.
std::string GetTempFileName(const std::string& carpeta, const std::string& prefijo);
// With a nonzero `indice` the name is made from that number (prefix, hexadecimal digits,
// ".TMP") and nothing is created; 0 behaves as above.
std::string GetTempFileName(const std::string& carpeta, const std::string& prefijo, unsigned indice);
// The same new file, answered open for reading and writing (close-on-exec) with its path in
// `ruta`: a caller that writes through the descriptor, never by the name, cannot be led out of
// the folder by a link another program swaps in. -1 and an empty `ruta` on failure.
int CrearFicheroTemporal(const std::string& carpeta, const std::string& prefijo, std::string& ruta);
std::string NombreEquipo();
// The writable data folder of a program: $KTB_DATOS, else $XDG_DATA_HOME/ktb/<programa>, else
// ~/.local/share/ktb/<programa>.
std::string CarpetaDatos(const std::string& programa);

// Joins with exactly one '/'; a Windows '\' in either part counts as '/'.
std::string UnirRuta(const std::string& a, const std::string& b);
std::string CarpetaDe(const std::string& ruta); // "" when there is none
std::string NombreDe(const std::string& ruta);
// The existing file or folder whose path equals `ruta` without regard to case, each
// component looked up in its folder; the exact path wins. nullopt when none exists.
std::optional<std::string> BuscarRuta(const std::string& ruta);
// BuscarRuta, or the path itself when nothing matches (for creating it with this spelling).
std::string ResolverRuta(const std::string& ruta);
bool ExisteFichero(const std::string& ruta); // a regular file, found whatever its case
bool ExisteCarpeta(const std::string& ruta);
// True when `ruta`, resolved as far as it exists (links and ".." followed), lies inside the
// resolved folder `carpeta`: what unpacking may write and the help may open.
bool DentroDeCarpeta(const std::string& ruta, const std::string& carpeta);

// Whole files as bytes; false/nullopt on failure.
std::optional<std::string> LeerFichero(const std::string& ruta);
bool EscribirFichero(const std::string& ruta, const std::string& bytes);
// Copies the bytes [desde, hasta) of the file `origen` to the place of `destino` (hasta < 0: to
// its end), by the kernel where it can, by blocks otherwise. False on a failure, errno telling
// which (EIO when `origen` ends before `hasta`).
bool CopiarBytes(int origen, int64_t desde, int64_t hasta, int destino);
// Copies a regular file to a new private file (mode 0600) beside `destino` that then takes its
// name: a link or a file there is replaced, never written through. False, leaving the name as
// it was, when the copy was not made whole (a full disk). Without `sincronizar`, for a copy
// nothing depends on, the data are not forced to the disk before it takes the name.
bool CopiarReemplazando(const std::string& origen, const std::string& destino, bool sincronizar = true);
// The same for bytes that `leer` hands over in order (into the buffer, at most the size asked;
// 0 at the end, below 0 on a failure): a file that is never held or written whole elsewhere.
bool EscribirReemplazando(const std::string& destino, const std::function<int64_t(char*, size_t)>& leer,
                          bool sincronizar = true);
// The permissions a file that takes the name `destino` should have: those of the file there,
// else what the umask gives a new file (a shared group folder's 0664, say).
unsigned ModoParaSustituir(const std::string& destino);

} // namespace plataforma
