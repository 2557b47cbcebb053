// The copy in a thread: by the kernel in stretches, so that a stop asked for is heeded soon, into
// a file without a name (O_TMPFILE) that is linked in and renamed over the destination at the end.
// Where the file system has no such files, a private file beside the destination, as the other
// copies of the run make it.
#include "print_module/clsCopiaAparte.h"

#include "plataforma/Carpetas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace modimp
{

namespace
{
// Stretches of this many bytes: a stop waits at most for one of them.
constexpr int64_t kTramo = int64_t{16} << 20;

std::string Oculto(const std::string& p_strDestino, const std::string& p_strSufijo)
{
    const std::filesystem::path nombre(p_strDestino);
    return (nombre.parent_path() / ("." + nombre.filename().string() + "." + p_strSufijo)).string();
}
} // namespace

clsCopiaAparte::clsCopiaAparte(std::string p_strOrigen, std::string p_strDestino)
    : m_strOrigen(std::move(p_strOrigen)), m_strDestino(std::move(p_strDestino))
{
    std::error_code ec;
    if (m_strOrigen.empty() || !std::filesystem::is_regular_file(m_strOrigen, ec)) {
        return;
    }
    m_booEmpezado = true;
    m_hilo = std::thread([this] { Copiar(); });
}

clsCopiaAparte::~clsCopiaAparte()
{
    booTerminar(false);
}

void clsCopiaAparte::Copiar()
{
    const int origen = ::open(m_strOrigen.c_str(), O_RDONLY | O_CLOEXEC);
    if (origen < 0) {
        return;
    }
    struct stat info {
    };
    if (::fstat(origen, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(origen);
        return;
    }
    // The copy of an earlier run goes now, in this thread: the run replaces it in any case, and
    // dropping a large file that is already on the disk is slow. With no file under the name at
    // the end, the rename does not make the file system flush the new copy on the spot either.
    // The data file itself under that name is left alone.
    struct stat anterior {
    };
    if (::lstat(m_strDestino.c_str(), &anterior) == 0 && !S_ISDIR(anterior.st_mode) &&
        !(anterior.st_dev == info.st_dev && anterior.st_ino == info.st_ino)) {
        ::unlink(m_strDestino.c_str());
    }
    const std::string carpeta = std::filesystem::path(m_strDestino).parent_path().string();
    m_fdDestino = ::open(carpeta.empty() ? "." : carpeta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fdDestino < 0) {
        std::string plantilla = Oculto(m_strDestino, "XXXXXX");
        m_fdDestino = ::mkostemp(plantilla.data(), O_CLOEXEC);
        if (m_fdDestino >= 0) {
            m_strTemporal = plantilla;
        }
    }
    if (m_fdDestino < 0) {
        ::close(origen);
        return;
    }
    const int64_t tamano = static_cast<int64_t>(info.st_size);
    bool bien = true;
    for (int64_t desde = 0; bien && desde < tamano && !m_booParar; desde += kTramo) {
        bien = plataforma::CopiarBytes(origen, desde, std::min(tamano, desde + kTramo), m_fdDestino);
    }
    // Whatever the file grew by since it was measured goes too: the copy is of the file as it ends.
    m_booCopiado = bien && !m_booParar && plataforma::CopiarBytes(origen, tamano, -1, m_fdDestino);
    ::close(origen);
}

bool clsCopiaAparte::booTerminar(bool p_booConservar)
{
    if (!p_booConservar) {
        m_booParar = true;
    }
    if (m_hilo.joinable()) {
        m_hilo.join();
    }
    if (!m_booEmpezado) {
        return true;
    }
    m_booEmpezado = false;
    bool bien = m_booCopiado && p_booConservar;
    if (bien && m_strTemporal.empty()) {
        // The file without a name takes a private one beside the destination first: rename
        // replaces a name, linking cannot.
        const std::string fd = "/proc/self/fd/" + std::to_string(m_fdDestino);
        const auto semilla = std::chrono::steady_clock::now().time_since_epoch().count();
        bien = false;
        for (int intento = 0; intento < 100 && !bien; ++intento) {
            const std::string nombre =
                Oculto(m_strDestino,
                       std::to_string(::getpid()) + "-" + std::to_string((semilla + intento) % 1000000));
            if (::linkat(AT_FDCWD, fd.c_str(), AT_FDCWD, nombre.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                m_strTemporal = nombre;
                bien = true;
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    if (m_fdDestino >= 0) {
        bien = ::close(m_fdDestino) == 0 && bien;
        m_fdDestino = -1;
    }
    bien = bien && ::rename(m_strTemporal.c_str(), m_strDestino.c_str()) == 0;
    if (!bien && !m_strTemporal.empty()) {
        ::unlink(m_strTemporal.c_str());
    }
    m_strTemporal.clear();
    if (!p_booConservar) {
        return true;
    }
    if (!bien && m_booCopiado) {
        // No name could be given to the copy made (no /proc): made again the ordinary way.
        return plataforma::CopiarReemplazando(m_strOrigen, m_strDestino, false);
    }
    return bien;
}

} // namespace modimp
