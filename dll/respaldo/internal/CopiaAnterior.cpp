// Safety copies of replaced files: a link where the file system has them, else a copy, each
// flushed before the caller goes on.
#include "dll/respaldo/internal/CopiaAnterior.h"

#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace respaldo
{

namespace
{

// The name without its extension, as the safety copies are named.
std::string SinExtension(const std::string& nombre)
{
    const auto punto = nombre.rfind('.');
    if (punto == std::string::npos)
        return nombre;
    // "TR917_BDE.mdb" gives "TR917_BDE"; ".ini" gives an empty base, so its first copy is "1.BAK".
    return punto == 0 ? std::string() : plataforma::Trim(nombre.substr(0, punto));
}

} // namespace

std::string CopiaDeSeguridad(const std::string& destino, bool enlazar)
{
    const std::string bak = plataforma::UnirRuta(plataforma::CarpetaDe(destino), "_bak");
    std::error_code ec;
    // A failure is not reported here: without the folder the link fails too, and copy_file then
    // throws.
    fs::create_directory(bak, ec);
    const std::string base = SinExtension(plataforma::NombreDe(destino));
    struct stat suyo {
    };
    if (::stat(destino.c_str(), &suyo) != 0)
        plataforma::Lanzar(plataforma::errAccesoRuta,
                           plataforma::DescripcionError(plataforma::errAccesoRuta));
    for (long n = 1;; ++n) {
        const std::string copia = plataforma::UnirRuta(bak, base + std::to_string(n) + ".BAK");
        if (const auto hallada = plataforma::BuscarRuta(copia)) {
            struct stat st {
            };
            // An inode number is unique only within its device, so both are compared. lstat judges
            // a symbolic link by its own inode, so one that points at the target is not taken for
            // its copy.
            if (::lstat(hallada->c_str(), &st) == 0 && st.st_ino == suyo.st_ino && st.st_dev == suyo.st_dev)
                return bak;
            continue;
        }
        if (enlazar && ::link(destino.c_str(), copia.c_str()) == 0)
            return bak;
        // The name was taken after the lookup; link does not overwrite, so the next number is
        // tried.
        if (enlazar && errno == EEXIST)
            continue;
        fs::copy_file(destino, copia);
        // The caller's rename may drop the old file's last name, so these bytes must reach the
        // disk first.
        Sincronizar(copia);
        return bak;
    }
}

void Sincronizar(const std::string& ruta)
{
    // fsync works on a read-only descriptor, and a folder cannot be opened for writing.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace respaldo
