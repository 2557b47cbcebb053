// The marks are OFD locks: they belong to the open file, not to the process, so closing some
// other descriptor of the same file (as the streams that fill it do) does not drop them.
#include "plataforma/TemporalesPropios.h"

#include "plataforma/Texto.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plataforma
{
namespace
{

struct flock PrimerByte(short tipo)
{
    struct flock l {
    };
    l.l_type = tipo;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 1;
    return l;
}

// True when some open file, of any process, holds the mark of `ruta`.
bool Marcado(const std::string& ruta)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock l = PrimerByte(F_WRLCK);
    const bool marcado = ::fcntl(fd, F_OFD_GETLK, &l) != 0 || l.l_type != F_UNLCK;
    ::close(fd);
    return marcado;
}

bool Reciente(const fs::path& ruta)
{
    std::error_code ec;
    const auto cuando = fs::last_write_time(ruta, ec);
    return !ec && fs::file_time_type::clock::now() - cuando < std::chrono::seconds(5);
}

} // namespace

TemporalesPropios::~TemporalesPropios()
{
    for (const Marca& m : m_marcas)
        ::close(m.fd);
}

bool TemporalesPropios::booMarcar(const std::string& ruta)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = booMarcar(ruta, fd);
    ::close(fd);
    return ok;
}

bool TemporalesPropios::booMarcar(const std::string& ruta, int abierto)
{
    // A descriptor of its own, so the mark outlives the caller's; the lock is the open file's.
    const int fd = ::fcntl(abierto, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return false;
    struct flock l = PrimerByte(F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
        ::close(fd);
        return false;
    }
    m_marcas.push_back({ruta, fd});
    return true;
}

void TemporalesPropios::Soltar(const std::string& ruta)
{
    std::erase_if(m_marcas, [&](const Marca& m) {
        if (m.ruta != ruta)
            return false;
        ::close(m.fd);
        return true;
    });
}

std::vector<std::string> TemporalesPropios::BorrarAbandonados(const std::string& carpeta,
                                                              const std::string& prefijo)
{
    std::vector<std::string> borrados;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(carpeta, ec)) {
        const std::string nombre = e.path().filename().string();
        const std::string mayus = UCase(nombre);
        // A ".nuevo" copy, and the journal or write-ahead files a database check left beside a
        // work file, belong to the run that owns the file they were made from.
        size_t sufijo = 0;
        for (const char* s : {".NUEVO", "-JOURNAL", "-WAL", "-SHM"})
            if (mayus.ends_with(std::string(".TMP") + s))
                sufijo = std::char_traits<char>::length(s);
        const bool nuevo = sufijo > 0;
        if (!mayus.starts_with(UCase(prefijo)) || !(nuevo || mayus.ends_with(".TMP")) ||
            !e.is_regular_file(ec) || Reciente(e.path()))
            continue;
        const std::string dueno = e.path().string().substr(0, e.path().string().size() - sufijo);
        if (Marcado(dueno) || (nuevo && fs::exists(dueno, ec) && Reciente(dueno)))
            continue;
        if (fs::remove(e.path(), ec))
            borrados.push_back(nombre);
    }
    return borrados;
}

} // namespace plataforma
