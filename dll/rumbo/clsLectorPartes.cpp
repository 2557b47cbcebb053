// The diskette lines read by place, across the part files.
#include "dll/rumbo/clsLectorPartes.h"

#include "plataforma/Carpetas.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace rumbo
{

namespace
{
// 65,536 bytes: the size of the stream buffer, and the least remaining count for which xsgetn goes
// past that buffer.
constexpr size_t kBloque = size_t{1} << 16;

// A part's name: the place of its first byte, in digits alone.
bool booNombreDeParte(const char* p_strNombre, int64_t& p_lngInicio)
{
    const size_t n = std::strlen(p_strNombre);
    // Eighteen digits fit in an int64_t, so the sum below cannot overflow; the names
    // strNombreParte makes have fifteen. An empty name is refused here, "." and ".." by the digit
    // test.
    if (n == 0 || n > 18) {
        return false;
    }
    int64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (p_strNombre[i] < '0' || p_strNombre[i] > '9') {
            return false;
        }
        v = v * 10 + (p_strNombre[i] - '0');
    }
    p_lngInicio = v;
    return true;
}
} // namespace

clsLectorPartes::clsLectorPartes(const std::string& p_strRuta)
{
    const int fd = ::open(p_strRuta.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0) {
            // close may change errno, and the caller reads the open or fstat error from it once
            // booAbierto is false.
            const int e = errno;
            ::close(fd);
            errno = e;
        }
        return;
    }
    if (!S_ISDIR(info.st_mode)) {
        m_colPiezas.push_back({p_strRuta, 0, static_cast<int64_t>(info.st_size)});
        m_lngTamano = static_cast<int64_t>(info.st_size);
        // The descriptor stays open as that of piece 0, which m_lngActual already names, so
        // Descriptor does not open the file again.
        m_fd = fd;
        m_booAbierto = true;
        return;
    }
    // The folder's names give where each part begins; the last one's size, where the whole ends.
    DIR* carpeta = ::fdopendir(fd);
    if (!carpeta) {
        ::close(fd);
        return;
    }
    while (const dirent* e = ::readdir(carpeta)) {
        int64_t inicio = 0;
        if (booNombreDeParte(e->d_name, inicio)) {
            m_colPiezas.push_back({plataforma::UnirRuta(p_strRuta, e->d_name), inicio, 0});
        }
    }
    ::closedir(carpeta);
    // readdir gives the names in no set order, while both the ends computed below and the binary
    // search in Descriptor need ascending starts.
    std::sort(m_colPiezas.begin(), m_colPiezas.end(),
              [](const Pieza& a, const Pieza& b) { return a.inicio < b.inicio; });
    // A part ends where the next begins: with starts 0 and 1412000 the first piece is [0,
    // 1412000). Its real size is not looked at here; a shorter file shows up in Leer as EIO.
    for (size_t i = 0; i + 1 < m_colPiezas.size(); ++i) {
        m_colPiezas[i].fin = m_colPiezas[i + 1].inicio;
    }
    // A folder without parts still counts as open, with size 0, so its first read finds the end.
    if (!m_colPiezas.empty()) {
        m_lngActual = m_colPiezas.size() - 1;
        // The last part has no successor to give its end, so it is opened for its size and kept as
        // the current piece. If that fails, booAbierto stays false and the destructor closes
        // whatever was opened.
        m_fd = ::open(m_colPiezas.back().ruta.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
            return;
        }
        m_colPiezas.back().fin = m_colPiezas.back().inicio + static_cast<int64_t>(info.st_size);
        m_lngTamano = m_colPiezas.back().fin;
    }
    m_booAbierto = true;
}

clsLectorPartes::~clsLectorPartes()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// Holds one descriptor at a time, so reading forward reopens only at part borders. The object
// keeps ownership: a call for another piece closes the descriptor returned before.
int clsLectorPartes::Descriptor(int64_t p_lngLugar, size_t& p_lngPieza)
{
    if (p_lngLugar < 0 || p_lngLugar >= m_lngTamano || m_colPiezas.empty()) {
        return -1;
    }
    // Finds the first piece that begins after the byte; the one before it holds the byte. With
    // starts 0 and 1412000, byte 1411999 gives piece 0 and byte 1412000 gives piece 1.
    const auto siguiente = std::upper_bound(m_colPiezas.begin(), m_colPiezas.end(), p_lngLugar,
                                            [](int64_t lugar, const Pieza& p) { return lugar < p.inicio; });
    // The byte lies before the first part, as when the lowest name is not zero.
    if (siguiente == m_colPiezas.begin()) {
        return -1;
    }
    p_lngPieza = static_cast<size_t>(siguiente - m_colPiezas.begin()) - 1;
    // A negative m_fd means the last open failed, so the same piece is tried again.
    if (p_lngPieza != m_lngActual || m_fd < 0) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_lngActual = p_lngPieza;
        m_fd = ::open(m_colPiezas[p_lngPieza].ruta.c_str(), O_RDONLY | O_CLOEXEC);
    }
    return m_fd;
}

// Works on places alone and leaves the stream's own position untouched, so it can be called
// between reads of the stream.
ssize_t clsLectorPartes::Leer(int64_t p_lngLugar, char* p_bytes, size_t p_lngCuantos)
{
    // Across the parts: fewer bytes than asked for only at the end of the whole.
    size_t hechos = 0;
    while (hechos < p_lngCuantos && p_lngLugar < m_lngTamano) {
        size_t k = 0;
        const int fd = Descriptor(p_lngLugar, k);
        if (fd < 0) {
            return -1;
        }
        const Pieza& pieza = m_colPiezas[k];
        // Cut at the piece's end; the next turn of the loop goes on in the following piece.
        const size_t cuantos = static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(p_lngCuantos - hechos), pieza.fin - p_lngLugar));
        const ssize_t n = ::pread(fd, p_bytes + hechos, cuantos, p_lngLugar - pieza.inicio);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Bytes already placed in p_bytes by earlier turns are not reported.
            return -1;
        }
        if (n == 0) {
            errno = EIO; // a part shorter than its place in the whole says
            return -1;
        }
        hechos += static_cast<size_t>(n);
        p_lngLugar += n;
    }
    return static_cast<ssize_t>(hechos);
}

// Makes one copy per piece touched, with places relative to that piece. With a border at 1412000,
// [1400000, 1500000) becomes [1400000, 1412000) of the first file and [0, 88000) of the second.
// After a failure the earlier pieces remain in the destination.
bool clsLectorPartes::booCopiar(int64_t p_lngDesde, int64_t p_lngHasta, int p_fdDestino)
{
    while (p_lngDesde < p_lngHasta) {
        size_t k = 0;
        const int fd = Descriptor(p_lngDesde, k);
        if (fd < 0) {
            // Descriptor returns -1 past the end without setting errno, so the reason is given
            // here.
            if (p_lngDesde >= m_lngTamano) {
                errno = EIO;
            }
            return false;
        }
        const Pieza& pieza = m_colPiezas[k];
        const int64_t hasta = std::min(p_lngHasta, pieza.fin);
        if (!plataforma::CopiarBytes(fd, p_lngDesde - pieza.inicio, hasta - pieza.inicio, p_fdDestino)) {
            return false;
        }
        p_lngDesde = hasta;
    }
    return true;
}

clsLectorPartes::int_type clsLectorPartes::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    // The buffer is used up, so its whole length is added to reach the next unread byte; before
    // the first read the pointers are null and this adds 0.
    m_lngLugar += gptr() - eback();
    if (m_bufer.empty()) {
        m_bufer.resize(kBloque);
    }
    const ssize_t n = Leer(m_lngLugar, m_bufer.data(), m_bufer.size());
    if (n < 0) {
        // The stream takes an exception of its buffer for a failed read (badbit).
        throw std::runtime_error(std::strerror(errno));
    }
    // At the end n is 0 and the area is left empty, so a later call reads again from the same
    // place.
    setg(m_bufer.data(), m_bufer.data(), m_bufer.data() + n);
    return n == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

std::streamsize clsLectorPartes::xsgetn(char* p_bytes, std::streamsize p_lngCuantos)
{
    std::streamsize hechos = 0;
    while (hechos < p_lngCuantos) {
        if (gptr() < egptr()) {
            const std::streamsize n = std::min<std::streamsize>(egptr() - gptr(), p_lngCuantos - hechos);
            std::memcpy(p_bytes + hechos, gptr(), static_cast<size_t>(n));
            gbump(static_cast<int>(n));
            hechos += n;
            continue;
        }
        // A large read goes straight to the caller's bytes.
        if (p_lngCuantos - hechos >= static_cast<std::streamsize>(kBloque)) {
            // The buffered bytes were handed out above, so this is the place just after them.
            const int64_t lugar = m_lngLugar + (gptr() - eback());
            const ssize_t n = Leer(lugar, p_bytes + hechos, static_cast<size_t>(p_lngCuantos - hechos));
            if (n < 0) {
                throw std::runtime_error(std::strerror(errno));
            }
            m_lngLugar = lugar + n;
            // The area is emptied because m_lngLugar now lies past the bytes just read; old
            // contents would be taken for the bytes at the new place.
            setg(m_bufer.data(), m_bufer.data(), m_bufer.data());
            if (n == 0) {
                break;
            }
            hechos += n;
            continue;
        }
        // underflow fills the buffer without consuming anything; the next turn copies from it.
        if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
            break;
        }
    }
    return hechos;
}

clsLectorPartes::pos_type clsLectorPartes::seekoff(off_type p_lngDesplazamiento,
                                                   std::ios_base::seekdir p_Desde,
                                                   std::ios_base::openmode p_Modo)
{
    if (!(p_Modo & std::ios_base::in)) {
        return pos_type(off_type(-1));
    }
    // m_lngLugar is where the buffer begins, so the bytes already taken from it are added.
    const int64_t actual = m_lngLugar + (gptr() - eback());
    const int64_t base = p_Desde == std::ios_base::beg   ? 0
                         : p_Desde == std::ios_base::cur ? actual
                                                         : m_lngTamano;
    const int64_t nuevo = base + static_cast<int64_t>(p_lngDesplazamiento);
    // Only a negative place is refused. One past the end is accepted, and reading there gives end
    // of file.
    if (nuevo < 0) {
        return pos_type(off_type(-1));
    }
    m_lngLugar = nuevo;
    // Dropping the buffer forces the next read to start at the new place. A tellg also comes
    // through here, with offset 0, and costs a refill.
    setg(m_bufer.data(), m_bufer.data(), m_bufer.data());
    return pos_type(static_cast<off_type>(nuevo));
}

clsLectorPartes::pos_type clsLectorPartes::seekpos(pos_type p_lngLugar, std::ios_base::openmode p_Modo)
{
    return seekoff(off_type(p_lngLugar), std::ios_base::beg, p_Modo);
}

} // namespace rumbo
