// The diskette file written as its parts.
#include "dll/rumbo/clsPartesDisco.h"

#include "dll/rumbo/clsFicherosSalida.h"
#include "plataforma/Carpetas.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace rumbo
{

// The thread that puts each closed part on the disk, on a descriptor of its own, and keeps how
// each one went.
struct clsPartesDisco::Adelanto {
    struct Pendiente {
        size_t parte;
        int fd;
    };
    std::mutex cerrojo;
    std::condition_variable aviso;
    std::vector<Pendiente> pendientes;
    std::vector<int> resultados; // by part: 0 not yet, 1 on the disk, -errno
    bool parar = false;
    std::thread hilo{[this] { Atender(); }};

    void Encolar(size_t p_parte, int p_fd)
    {
        {
            const std::lock_guard<std::mutex> guarda(cerrojo);
            pendientes.push_back({p_parte, p_fd});
        }
        aviso.notify_one();
    }
    // How the part went so far: 0 while its fsync has not ended.
    int Resultado(size_t p_parte)
    {
        const std::lock_guard<std::mutex> guarda(cerrojo);
        return p_parte < resultados.size() ? resultados[p_parte] : 0;
    }
    void Atender()
    {
        std::unique_lock<std::mutex> guarda(cerrojo);
        for (;;) {
            aviso.wait(guarda, [&] { return parar || !pendientes.empty(); });
            if (pendientes.empty()) {
                return;
            }
            std::vector<Pendiente> lote;
            lote.swap(pendientes);
            const bool seguir = !parar;
            guarda.unlock();
            for (const Pendiente& p : lote) {
                const int r = !seguir ? 0 : ::fsync(p.fd) == 0 ? 1 : -errno;
                ::close(p.fd);
                guarda.lock();
                if (resultados.size() <= p.parte) {
                    resultados.resize(p.parte + 1);
                }
                resultados[p.parte] = r;
                guarda.unlock();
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

namespace
{
// Times the byte occurs, by the library's search: one in a few hundred bytes.
size_t Contar(std::string_view p_bytes, char p_c)
{
    size_t n = 0;
    const char* p = p_bytes.data();
    const char* const fin = p + p_bytes.size();
    while (const void* hallado = std::memchr(p, p_c, static_cast<size_t>(fin - p))) {
        ++n;
        p = static_cast<const char*>(hallado) + 1;
    }
    return n;
}
} // namespace

// Lines for one part's file, in the order they come.
struct clsPartesDisco::Trozo {
    size_t parte = 0;
    std::string fichero;
    std::string bytes;
    size_t lineas = 0;
    bool cerrar = false;
    Adelanto* adelanto = nullptr; // where a closed part goes to the disk
};

// The thread that writes the parts' files, so that the loop making the lines never waits for
// the kernel. A file that lost lines is of no use: after a failure nothing more is written.
struct clsPartesDisco::Escritor {
    static constexpr size_t kEnVuelo = 3;
    std::mutex cerrojo;
    std::condition_variable hayTrozo, hayHueco;
    std::deque<Trozo> trozos;
    std::vector<std::string> libres;
    bool ocupado = false, parar = false;
    std::atomic<bool> fallo{false};
    std::atomic<bool> crlf{true}; // no line held a CR or LF of its own
    int fd = -1;
    std::thread hilo;

    Escritor()
    {
        try {
            hilo = std::thread([this] { Atender(); });
        } catch (const std::system_error&) {
            // No thread to be had: the lines are written as they are handed.
        }
    }
    // Queues the lines and gives back an empty buffer for the next ones.
    std::string Encolar(Trozo p_trozo)
    {
        if (!hilo.joinable()) {
            Escribir(p_trozo);
            p_trozo.bytes.clear();
            return std::move(p_trozo.bytes);
        }
        std::unique_lock<std::mutex> guarda(cerrojo);
        hayHueco.wait(guarda, [&] { return trozos.size() < kEnVuelo; });
        trozos.push_back(std::move(p_trozo));
        std::string libre;
        if (!libres.empty()) {
            libre = std::move(libres.back());
            libres.pop_back();
        }
        guarda.unlock();
        hayTrozo.notify_one();
        return libre;
    }
    // Until every line handed has been written or failed.
    void Esperar()
    {
        std::unique_lock<std::mutex> guarda(cerrojo);
        hayHueco.wait(guarda, [&] { return trozos.empty() && !ocupado; });
    }
    void Atender()
    {
        std::unique_lock<std::mutex> guarda(cerrojo);
        for (;;) {
            hayTrozo.wait(guarda, [&] { return parar || !trozos.empty(); });
            if (trozos.empty()) {
                return;
            }
            Trozo t = std::move(trozos.front());
            trozos.pop_front();
            ocupado = true;
            guarda.unlock();
            Escribir(t);
            t.bytes.clear();
            guarda.lock();
            if (libres.size() < kEnVuelo) {
                libres.push_back(std::move(t.bytes));
            }
            ocupado = false;
            hayHueco.notify_all();
        }
    }
    void Escribir(const Trozo& t)
    {
        const char* p = t.bytes.data();
        // Each line ends in CR LF: any other CR or LF lies inside a line.
        if (crlf && (Contar(t.bytes, '\n') != t.lineas || Contar(t.bytes, '\r') != t.lineas)) {
            crlf = false;
        }
        if (fallo) {
            return;
        }
        if (fd < 0) {
            fd = ::open(t.fichero.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                fallo = true;
                return;
            }
        }
        size_t quedan = t.bytes.size();
        while (quedan > 0) {
            const ssize_t n = ::write(fd, p, quedan);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                fallo = true;
                return;
            }
            p += n;
            quedan -= static_cast<size_t>(n);
        }
        if (t.cerrar) {
            if (t.adelanto) {
                if (const int copia = ::fcntl(fd, F_DUPFD_CLOEXEC, 0); copia >= 0) {
                    t.adelanto->Encolar(t.parte, copia);
                }
            }
            if (::close(fd) != 0) {
                fallo = true;
            }
            fd = -1;
        }
    }
    ~Escritor()
    {
        {
            const std::lock_guard<std::mutex> guarda(cerrojo);
            parar = true;
        }
        hayTrozo.notify_one();
        if (hilo.joinable()) {
            hilo.join();
        }
        if (fd >= 0) {
            ::close(fd);
        }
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

bool clsPartesDisco::booFallido() const
{
    return m_booFallo || (m_objEscritor && m_objEscritor->fallo);
}

bool clsPartesDisco::booEscribir(std::string_view p_strLinea)
{
    if (m_strCarpeta.empty() || booFallido()) {
        return false;
    }
    const size_t n = p_strLinea.size();
    m_bufer.append(p_strLinea).append("\r\n");
    ++m_lngLineasBufer;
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
    return m_bufer.size() < kBufer || booEnviar(false);
}

bool clsPartesDisco::booEnviar(bool p_booCerrar)
{
    if (booFallido()) {
        return false;
    }
    if (m_bufer.empty() && !p_booCerrar) {
        return true;
    }
    if (m_objParte.strFichero.empty()) {
        m_objParte.strFichero = plataforma::UnirRuta(m_strCarpeta, strNombreParte(m_objParte.inicio));
    }
    if (!m_objEscritor) {
        m_objEscritor = std::make_unique<Escritor>();
    }
    Trozo t;
    t.parte = m_colCerradas.size();
    t.fichero = m_objParte.strFichero;
    t.bytes = std::move(m_bufer);
    t.lineas = m_lngLineasBufer;
    t.cerrar = p_booCerrar;
    t.adelanto = p_booCerrar ? m_objAdelanto.get() : nullptr;
    m_bufer = m_objEscritor->Encolar(std::move(t));
    m_bufer.reserve(kBufer + (size_t{1} << 16));
    m_lngLineasBufer = 0;
    return true;
}

bool clsPartesDisco::booVolcar()
{
    if (!booEnviar(false)) {
        return false;
    }
    if (m_objEscritor) {
        m_objEscritor->Esperar();
    }
    return !booFallido();
}

bool clsPartesDisco::booCerrarParte()
{
    if (m_booAdelantar && !m_objAdelanto) {
        // Without a thread for it the parts go to the disk all the same, when they are asked for.
        try {
            m_objAdelanto = std::make_unique<Adelanto>();
        } catch (const std::system_error&) {
            m_booAdelantar = false;
        }
    }
    if (!booEnviar(true)) {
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
    if (m_objEscritor) {
        m_objEscritor->Esperar();
    }
    if (booFallido() || (m_objEscritor && !m_objEscritor->crlf)) {
        return {};
    }
    std::vector<TramoDisco> partes = m_colCerradas;
    if (m_objAdelanto) {
        for (size_t i = 0; i < partes.size(); ++i) {
            const int r = m_objAdelanto->Resultado(i);
            partes[i].booEnDisco = r > 0;
            partes[i].intErrorDisco = r < 0 ? -r : 0;
        }
    }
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
    // The writer hands closed parts to the thread that syncs them: it goes first.
    m_objEscritor.reset();
    m_objAdelanto.reset();
    // A folder that cannot be removed is passed over: the private folder goes at exit.
    if (!m_strCarpeta.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strCarpeta, ec);
        m_strCarpeta.clear();
    }
    m_bufer = std::string();
    m_lngLineasBufer = 0;
    m_booFallo = false;
    m_lngBytes = 0;
    m_colCerradas.clear();
    m_objParte = {};
    m_lngCaracteres = 0;
}

} // namespace rumbo
