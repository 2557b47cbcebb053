// The diskette file written as its parts.
#include "dll/rumbo/clsPartesDisco.h"

#include "dll/rumbo/clsFicherosSalida.h"
#include "plataforma/Carpetas.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace rumbo
{

// The thread that starts each closed part's write-back, on a descriptor of its own.
struct clsPartesDisco::Adelanto {
    std::mutex cerrojo;
    std::condition_variable aviso;
    std::vector<int> pendientes;
    bool parar = false;
    std::thread hilo{[this] { Atender(); }};

    void Encolar(int p_fd)
    {
        {
            const std::lock_guard<std::mutex> guarda(cerrojo);
            pendientes.push_back(p_fd);
        }
        aviso.notify_one();
    }
    void Atender()
    {
        std::unique_lock<std::mutex> guarda(cerrojo);
        for (;;) {
            aviso.wait(guarda, [&] { return parar || !pendientes.empty(); });
            if (pendientes.empty()) {
                return;
            }
            std::vector<int> lote;
            lote.swap(pendientes);
            const bool seguir = !parar;
            guarda.unlock();
            for (const int fd : lote) {
                // A hint: whoever needs the part on the disk waits with fsync.
                if (seguir) {
                    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
                }
                ::close(fd);
            }
            guarda.lock();
        }
    }
    ~Adelanto()
    {
        {
            const std::lock_guard<std::mutex> guarda(cerrojo);
            parar = true;
        }
        aviso.notify_one();
        hilo.join();
    }
};

clsPartesDisco::clsPartesDisco() = default;

clsPartesDisco::~clsPartesDisco()
{
    Eliminar();
}

bool clsPartesDisco::booCrear(const std::string& p_strCarpeta)
{
    Eliminar();
    const std::string base = p_strCarpeta.empty() ? plataforma::CarpetaTemporal() : p_strCarpeta;
    if (base.empty()) {
        return false;
    }
    // Its own folder (mode 0700) keeps the parts from other users, so that they are made with
    // the mode a file made in the destination has and can be renamed there as they are.
    std::string plantilla = plataforma::UnirRuta(base, "KTDXXXXXX");
    if (!::mkdtemp(plantilla.data())) {
        return false;
    }
    m_strCarpeta = plantilla;
    m_bufer.reserve(kBufer + (size_t{1} << 16));
    return true;
}

std::string clsPartesDisco::strNombreParte(int64_t p_lngInicio)
{
    char nombre[24];
    std::snprintf(nombre, sizeof nombre, "%015lld", static_cast<long long>(p_lngInicio));
    return nombre;
}

bool clsPartesDisco::booEscribir(std::string_view p_strLinea)
{
    if (m_booFallo || m_strCarpeta.empty()) {
        return false;
    }
    const size_t n = p_strLinea.size();
    if (m_booCrLf && n > 0 &&
        (std::memchr(p_strLinea.data(), '\n', n) || std::memchr(p_strLinea.data(), '\r', n))) {
        m_booCrLf = false;
    }
    m_bufer.append(p_strLinea).append("\r\n");
    m_lngBytes += static_cast<int64_t>(n) + 2;
    if (n > 0) {
        if (m_lngCaracteres == 0 && m_objParte.lngPrimera == 0) {
            m_objParte.lngPrimera = static_cast<int64_t>(n);
        }
        m_lngCaracteres += static_cast<int64_t>(n);
        if (m_lngCaracteres >= clsFicherosSalida::TamanoParte) {
            return booCerrarParte();
        }
    }
    return m_bufer.size() < kBufer || booVolcar();
}

bool clsPartesDisco::booVolcar()
{
    if (m_booFallo || m_bufer.empty()) {
        return !m_booFallo;
    }
    if (m_fd < 0) {
        m_objParte.strFichero = plataforma::UnirRuta(m_strCarpeta, strNombreParte(m_objParte.inicio));
        m_fd = ::open(m_objParte.strFichero.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_booFallo = true;
            return false;
        }
    }
    const char* p = m_bufer.data();
    size_t quedan = m_bufer.size();
    while (quedan > 0) {
        const ssize_t n = ::write(m_fd, p, quedan);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A file that lost lines is of no use: every later line fails too.
            m_booFallo = true;
            return false;
        }
        p += n;
        quedan -= static_cast<size_t>(n);
    }
    m_bufer.clear();
    return true;
}

bool clsPartesDisco::booCerrarParte()
{
    if (!booVolcar()) {
        return false;
    }
    if (m_booAdelantar && !m_objAdelanto) {
        // Without a thread for it the parts are written back all the same, when they are asked for.
        try {
            m_objAdelanto = std::make_unique<Adelanto>();
        } catch (const std::system_error&) {
            m_booAdelantar = false;
        }
    }
    if (m_booAdelantar) {
        if (const int copia = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0); copia >= 0) {
            m_objAdelanto->Encolar(copia);
        }
    }
    const bool cerrado = ::close(m_fd) == 0;
    m_fd = -1;
    if (!cerrado) {
        m_booFallo = true;
        return false;
    }
    m_objParte.fin = m_lngBytes;
    m_objParte.booLleno = true;
    m_colCerradas.push_back(std::move(m_objParte));
    m_objParte = {};
    m_objParte.inicio = m_lngBytes;
    m_lngCaracteres = 0;
    return true;
}

std::vector<TramoDisco> clsPartesDisco::colPartes() const
{
    if (!m_booCrLf) {
        return {};
    }
    std::vector<TramoDisco> partes = m_colCerradas;
    if (m_lngBytes > m_objParte.inicio && !m_objParte.strFichero.empty()) {
        TramoDisco ultima = m_objParte;
        ultima.fin = m_lngBytes - static_cast<int64_t>(m_bufer.size());
        if (ultima.fin > ultima.inicio) {
            partes.push_back(std::move(ultima));
        }
    }
    return partes;
}

void clsPartesDisco::Eliminar()
{
    m_objAdelanto.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // A folder that cannot be removed is passed over: the private folder goes at exit.
    if (!m_strCarpeta.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strCarpeta, ec);
        m_strCarpeta.clear();
    }
    m_bufer = std::string();
    m_booFallo = false;
    m_booCrLf = true;
    m_lngBytes = 0;
    m_colCerradas.clear();
    m_objParte = {};
    m_lngCaracteres = 0;
}

} // namespace rumbo
