// The backup run and the checked restore. Work files are made beside their targets, so that the
// final swap is a rename on one file system, and are removed whatever happens. A backup
// compresses each file straight into the archive's work file while the database's whole check
// runs beside it; a restore expands each block straight from the archive; the check after a
// backup compares the expanded bytes with the saved file as they come.
#include "dll/respaldo/clsGestorCopiaSeguridad.h"

#include "dll/anexos/Dcl.h"
#include "dll/anexos/clsMD5.h"
#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "dll/respaldo/ComprobacionBase.h"
#include "dll/respaldo/DialogosCopiaQt.h"
#include "dll/respaldo/internal/CopiaAnterior.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Fecha.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TemporalesPropios.h"
#include "plataforma/Texto.h"

#include <QCursor>
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <streambuf>
#include <utility>

namespace fs = std::filesystem;

namespace respaldo
{

namespace
{

// The archive is written and read in pieces of this size.
constexpr size_t kPieza = 16 * 1024;
// The compression every archive block is made with: ASCII literals, a dictionary of 4096 bytes.
constexpr anexos::ModoDcl kModoDcl = anexos::ModoDcl::Ascii;
constexpr int kDiccionarioDcl = 4096;
// Data from this size on has its digest made in a thread beside the expansion; less is quicker
// to digest than a thread is to start on a busy machine.
constexpr uint64_t kDigestoEnHilo = 1024 * 1024;

const char* const kClaveNoCoincide = "La clave no coincide con la de ésta copia de seguridad.";

// The hourglass for the length of a run; the previous pointer comes back however it ends.
class PunteroEspera
{
  public:
    PunteroEspera() : m_activo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_activo)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~PunteroEspera()
    {
        if (m_activo)
            QGuiApplication::restoreOverrideCursor();
    }
    PunteroEspera(const PunteroEspera&) = delete;
    PunteroEspera& operator=(const PunteroEspera&) = delete;

  private:
    bool m_activo;
};

// An open file descriptor, closed with its owner.
class Descriptor
{
  public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Cerrar(); }
    Descriptor(Descriptor&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& o) noexcept
    {
        if (this != &o) {
            Cerrar();
            m_fd = std::exchange(o.m_fd, -1);
        }
        return *this;
    }
    int fd() const { return m_fd; }
    // False when the close reports a failed write.
    bool Cerrar()
    {
        const bool ok = m_fd < 0 || ::close(m_fd) == 0;
        m_fd = -1;
        return ok;
    }

  private:
    int m_fd;
};

// Temporary files of one run, removed when the run ends however it ends, and marked as this
// run's meanwhile, so that the next start removes them after a kill.
class Temporales
{
  public:
    ~Temporales()
    {
        // A database check leaves its journal or write-ahead files beside a work file it opened.
        for (const auto& r : m_rutas)
            for (const char* sufijo : {"", "-journal", "-wal", "-shm"})
                ::unlink((r + sufijo).c_str());
    }
    // A new file in `carpeta`, handed open in `abierto`: it is written through that descriptor
    // only, since another program sharing the folder could put a link in its name meanwhile.
    std::string Nuevo(const std::string& carpeta, Descriptor& abierto)
    {
        std::string r;
        Descriptor d(plataforma::CrearFicheroTemporal(carpeta, "KTB", r));
        if (d.fd() < 0 || r.empty())
            plataforma::Lanzar(plataforma::errAccesoRuta, "No se puede crear un fichero temporal.");
        m_marcas.booMarcar(r, d.fd());
        abierto = std::move(d);
        m_rutas.push_back(r);
        return r;
    }
    // The file is in its place: it is no longer ours to remove.
    void Soltar(const std::string& ruta)
    {
        std::erase(m_rutas, ruta);
        m_marcas.Soltar(ruta);
    }

  private:
    std::vector<std::string> m_rutas;
    plataforma::TemporalesPropios m_marcas; // let go after the files are removed
};

uint64_t Tamano(const std::string& ruta)
{
    return fs::file_size(plataforma::ResolverRuta(ruta));
}

Descriptor AbrirLectura(const std::string& ruta)
{
    Descriptor d(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC));
    if (d.fd() < 0)
        plataforma::Lanzar(plataforma::errAccesoRuta,
                           plataforma::DescripcionError(plataforma::errAccesoRuta));
    return d;
}

// Reads up to `n` bytes at `desde`, however the kernel splits the read; fewer only at the end
// of the file or on an error.
size_t LeerEn(int fd, char* destino, size_t n, uint64_t desde)
{
    size_t hecho = 0;
    while (hecho < n) {
        const ssize_t k = ::pread(fd, destino + hecho, n - hecho, static_cast<off_t>(desde + hecho));
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            break;
        hecho += static_cast<size_t>(k);
    }
    return hecho;
}

bool EscribirTodo(int fd, const char* datos, size_t n)
{
    while (n > 0) {
        const ssize_t k = ::write(fd, datos, n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        datos += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

// One block of the archive as a stream: the bytes from `desde` to `desde + n` and no further,
// so a damaged block cannot run on into the next one; read in pieces, `paso` after each.
class EntradaBloque : public std::streambuf
{
  public:
    EntradaBloque(int fd, uint64_t desde, uint64_t n, const std::function<void()>& paso)
        : m_fd(fd), m_pos(desde), m_resto(n), m_paso(paso), m_buf(kPieza)
    {
    }

  protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const size_t pedido = static_cast<size_t>(std::min<uint64_t>(m_resto, m_buf.size()));
        const size_t k = pedido == 0 ? 0 : LeerEn(m_fd, m_buf.data(), pedido, m_pos);
        if (k == 0)
            return traits_type::eof();
        m_pos += k;
        m_resto -= k;
        setg(m_buf.data(), m_buf.data(), m_buf.data() + k);
        m_paso();
        return traits_type::to_int_type(*gptr());
    }

  private:
    int m_fd;
    uint64_t m_pos, m_resto;
    const std::function<void()>& m_paso;
    std::vector<char> m_buf;
};

// Where an expanded block goes: true when `n` more bytes were taken.
using Sumidero = std::function<bool(const char* datos, size_t n)>;

// Output that refuses to grow beyond the size the archive states, so a damaged block cannot
// fill the disk; `paso` is called each time another stretch of it has been written.
class SalidaLimitada : public std::streambuf
{
  public:
    static constexpr uint64_t kTramo = 64 * 1024;
    SalidaLimitada(const Sumidero& destino, uint64_t limite, const std::function<void()>& paso)
        : m_destino(destino), m_limite(limite), m_paso(paso)
    {
    }
    uint64_t escritos() const { return m_escritos; }

  protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        if (m_escritos + static_cast<uint64_t>(n) > m_limite || !m_destino(s, static_cast<size_t>(n)))
            return 0;
        const uint64_t antes = m_escritos / kTramo;
        m_escritos += static_cast<uint64_t>(n);
        if (m_escritos / kTramo != antes)
            m_paso();
        return n;
    }

  private:
    const Sumidero& m_destino;
    uint64_t m_limite;
    const std::function<void()>& m_paso;
    uint64_t m_escritos = 0;
};

// Expands the block at `desde` (`n` bytes) of the open archive into `destino`; true only when
// the stream is whole and gives exactly `tamano` bytes. `leido` after each piece read and
// `paso` after each stretch written.
bool Expandir(int archivo, uint64_t desde, uint64_t n, const Sumidero& destino, uint64_t tamano,
              const std::function<void()>& leido, const std::function<void()>& paso)
{
    EntradaBloque bloque(archivo, desde, n, leido);
    std::istream entrada(&bloque);
    SalidaLimitada limitada(destino, tamano, paso);
    std::ostream flujo(&limitada);
    const anexos::Dcl::Resultado r = anexos::Dcl::Explode(entrada, flujo);
    return r == anexos::Dcl::Correcto && limitada.escritos() == tamano;
}

// Takes the expanded bytes and compares them with a file as they come, block by block, so the
// check after a backup writes nothing.
class Comparacion
{
  public:
    explicit Comparacion(const std::string& ruta) : m_fd(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC)) {}
    bool Abierta() const { return m_fd.fd() >= 0; }
    uint64_t Tamano() const
    {
        struct stat st {
        };
        return ::fstat(m_fd.fd(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    }
    bool operator()(const char* datos, size_t n)
    {
        m_buf.resize(std::max(m_buf.size(), n));
        const bool igual =
            LeerEn(m_fd.fd(), m_buf.data(), n, m_pos) == n && std::memcmp(m_buf.data(), datos, n) == 0;
        m_pos += n;
        return igual;
    }

  private:
    Descriptor m_fd;
    std::vector<char> m_buf;
    uint64_t m_pos = 0;
};

bool EsBaseSQLite(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    char firma[16] = {};
    return f.read(firma, sizeof firma) && std::memcmp(firma, "SQLite format 3", 16) == 0;
}

// The folders a restore had to make for its files, removed again (when empty) unless the
// restore went through: a refused archive leaves nothing behind.
class CarpetasNuevas
{
  public:
    ~CarpetasNuevas()
    {
        std::error_code ec;
        for (auto c = m_rutas.rbegin(); c != m_rutas.rend(); ++c)
            fs::remove(*c, ec);
    }
    void Crear(const fs::path& carpeta)
    {
        std::vector<fs::path> faltan;
        for (fs::path c = carpeta; !c.empty() && !fs::exists(c); c = c.parent_path())
            faltan.push_back(c);
        for (auto c = faltan.rbegin(); c != faltan.rend(); ++c) {
            fs::create_directory(*c);
            m_rutas.push_back(*c);
        }
    }
    void Conservar() { m_rutas.clear(); }

  private:
    std::vector<fs::path> m_rutas;
};

// The data part of an archive as it is written: the compressed bytes go straight into the
// open archive, in pieces, with their digest made and their count kept on the way, so the
// database is read once and no copy of its blocks is written anywhere else. `paso` after each
// piece written.
class SalidaArchivo : public std::streambuf
{
  public:
    SalidaArchivo(int fd, const std::function<void()>& paso) : m_fd(fd), m_paso(paso), m_buf(kPieza)
    {
        m_md5.MD5Init();
        setp(reinterpret_cast<char*>(m_buf.data()), reinterpret_cast<char*>(m_buf.data() + m_buf.size()));
    }
    // The bytes written so far, all of them once Vaciar() has answered true.
    uint64_t escritos() const { return m_escritos; }
    bool Vaciar()
    {
        const size_t n = static_cast<size_t>(pptr() - pbase());
        if (n == 0)
            return m_ok;
        m_md5.MD5Update(static_cast<int32_t>(n), m_buf);
        m_ok = m_ok && EscribirTodo(m_fd, pbase(), n);
        m_escritos += n;
        setp(pbase(), epptr());
        m_paso();
        return m_ok;
    }
    // The MD5 of every byte written, as the archive's header keeps it.
    std::string Digesto()
    {
        m_md5.MD5Final();
        return m_md5.GetValues();
    }

  protected:
    int_type overflow(int_type c) override
    {
        if (!Vaciar())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override { return Vaciar() ? 0 : -1; }

  private:
    int m_fd;
    const std::function<void()>& m_paso;
    std::vector<uint8_t> m_buf;
    anexos::clsMD5 m_md5;
    uint64_t m_escritos = 0;
    bool m_ok = true;
};

// Holds the database that is about to be replaced exclusively, so no one has it open during
// the swap. A database in use refuses the restore; one too damaged to open is replaced all
// the same, since that is what a restore is for.
std::shared_ptr<deposito::BaseDatos> AbrirSiEsPosible(const std::string& ruta)
{
    std::shared_ptr<deposito::BaseDatos> bd;
    auto error = plataforma::Capturar([&] { bd = deposito::BaseDatos::Abrir(ruta, {true, false}); });
    if (error &&
        (error->Number() == plataforma::errMotorEnUso || error->Number() == plataforma::errMotorBloqueado))
        throw *error;
    return bd;
}

// The MD5 of the archive's data part, `n` bytes from `desde`, as its header writes it; none
// when the file holds fewer.
std::optional<std::string> DigestoDatos(int archivo, uint64_t desde, uint64_t n)
{
    anexos::clsMD5 md5;
    md5.MD5Init();
    std::vector<uint8_t> buf(size_t{1} << 18);
    while (n > 0) {
        const size_t pedido = static_cast<size_t>(std::min<uint64_t>(n, buf.size()));
        if (LeerEn(archivo, reinterpret_cast<char*>(buf.data()), pedido, desde) != pedido)
            return std::nullopt;
        md5.MD5Update(static_cast<int32_t>(pedido), buf);
        desde += pedido;
        n -= pedido;
    }
    md5.MD5Final();
    return md5.GetValues();
}

// True when `ruta` is still the file `antes` describes, unchanged since (its reading aside).
bool MismoFichero(const std::string& ruta, const struct stat& antes)
{
    struct stat st {
    };
    return ::stat(ruta.c_str(), &st) == 0 && st.st_dev == antes.st_dev && st.st_ino == antes.st_ino &&
           st.st_size == antes.st_size && st.st_mtim.tv_sec == antes.st_mtim.tv_sec &&
           st.st_mtim.tv_nsec == antes.st_mtim.tv_nsec && st.st_ctim.tv_sec == antes.st_ctim.tv_sec &&
           st.st_ctim.tv_nsec == antes.st_ctim.tv_nsec;
}

// A work file in a shared folder is about to be read or put in place by its name: the name must
// still be the plain file of this process. A link or another file swapped in stops the run.
void SinSustituir(const std::string& ruta, const struct stat* propio)
{
    struct stat st {
    };
    // No owner is compared: a shared folder may show every file under the share's own user.
    const bool suyo = ::lstat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
                      (!propio || (st.st_dev == propio->st_dev && st.st_ino == propio->st_ino));
    if (!suyo)
        plataforma::Lanzar(plataforma::errPermisoDenegado,
                           "Otro programa ha sustituido el fichero de trabajo de la copia de seguridad: "
                           "no se ha cambiado nada.");
}

// Waits for a flush begun earlier; one that failed fails the run.
void EsperarVolcado(std::future<bool>& volcado)
{
    if (volcado.valid() && !volcado.get())
        plataforma::Lanzar(plataforma::errDiscoLleno,
                           plataforma::DescripcionError(plataforma::errDiscoLleno));
}

} // namespace

clsGestorCopiaSeguridad::clsGestorCopiaSeguridad() = default;

std::string clsGestorCopiaSeguridad::strNombreCopiaDefecto() const
{
    return "Copia Seguridad " + m_strModelo + " " + std::to_string(m_intEjercicio);
}

bool clsGestorCopiaSeguridad::booAgregarFichero(const std::string& p_strSubRuta,
                                                const std::string& p_strArchivo)
{
    return plataforma::Atrapar("Agregar fichero", [&] {
        m_colFicheros.push_back({p_strSubRuta, p_strArchivo, 0, 0});
        return true;
    });
}

std::string clsGestorCopiaSeguridad::strRutaDestino(const EntradaCopia& e) const
{
    if (!ArchivoCopia::booNombreSeguro(e.strSubRuta, e.strNombre))
        plataforma::Lanzar(plataforma::errPermisoDenegado,
                           "Nombre de fichero no permitido: '" +
                               plataforma::UnirRuta(e.strSubRuta, e.strNombre) + "'");
    const std::string base = plataforma::ResolverRuta(m_strRuta);
    std::string ruta = plataforma::ResolverRuta(
        plataforma::UnirRuta(base, plataforma::UnirRuta(plataforma::Trim(e.strSubRuta), e.strNombre)));
    std::error_code ec;
    // A link in the base folder must not lead a file elsewhere.
    if (fs::is_symlink(ruta, ec) || !plataforma::DentroDeCarpeta(ruta, fs::weakly_canonical(base)))
        plataforma::Lanzar(plataforma::errPermisoDenegado, "Nombre de fichero no permitido: '" + ruta + "'");
    return ruta;
}

bool clsGestorCopiaSeguridad::booSalvar(std::string& p_strFichero, bool& p_booCancelado)
{
    p_booCancelado = false;
    return plataforma::Atrapar("Salvar fichero", [&] {
        if (!m_dialogos)
            m_dialogos = std::make_shared<DialogosCopiaQt>();
        std::string ruta;
        if (!m_dialogos->booElegirCopiaNueva(m_strIdioma, m_strRuta, strNombreCopiaDefecto(), ruta)) {
            p_booCancelado = true;
            return true;
        }
        p_strFichero = ruta;
        PunteroEspera puntero;
        // A read transaction on each database keeps writers out until the archive is in place.
        // Its whole check runs beside the compression, on a connection of its own: a damaged
        // database would make an archive that can never be restored.
        std::vector<std::shared_ptr<deposito::BaseDatos>> lecturas;
        std::vector<std::pair<std::string, std::future<bool>>> revisiones;
        for (const EntradaCopia& e : m_colFicheros) {
            const std::string origen = strRutaDestino(e);
            if (!EsBaseSQLite(origen))
                continue;
            auto bd = deposito::BaseDatos::Abrir(origen, {false, true});
            bd->ComenzarTransaccion();
            bd->Consultar("SELECT count(*) FROM sqlite_schema");
            lecturas.push_back(std::move(bd));
            revisiones.emplace_back(origen, std::async(std::launch::async, [origen] {
                                        return booBaseDatosIntegra(origen, false);
                                    }));
        }
        // Written beside its place and renamed there once whole, read back and every database
        // found sound: an existing archive is replaced only by a good one.
        const std::string carpeta = plataforma::CarpetaDe(p_strFichero);
        Temporales temporales;
        Descriptor salida;
        const std::string nuevo = temporales.Nuevo(carpeta.empty() ? "." : carpeta, salida);
        ::fchmod(salida.fd(), plataforma::ModoParaSustituir(plataforma::ResolverRuta(p_strFichero)));
        struct stat propio {
        };
        if (::fstat(salida.fd(), &propio) != 0 || !booCrearFichero(salida.fd(), p_strFichero))
            return false;
        // On disk while the archive is read back.
        std::future<bool> volcado = std::async(std::launch::async, [d = std::move(salida)]() mutable {
            return ::fsync(d.fd()) == 0 && d.Cerrar();
        });
        SinSustituir(nuevo, &propio);
        if (!booComprobarCopiaSeguridad(nuevo))
            return false;
        EsperarVolcado(volcado);
        Pasar("sincronizado");
        for (auto& [origen, revision] : revisiones)
            if (!revision.get()) {
                plataforma::MsgBox("La base de datos '" + origen +
                                       "' está dañada: no se ha hecho la copia de seguridad. Recupere una "
                                       "copia anterior.",
                                   plataforma::vbExclamation, "Salvar fichero");
                return false;
            }
        SinSustituir(nuevo, &propio);
        fs::rename(nuevo, plataforma::ResolverRuta(p_strFichero));
        temporales.Soltar(nuevo);
        Pasar("archivo");
        return true;
    });
}

bool clsGestorCopiaSeguridad::booCrearFichero(int p_fd, std::string& p_strFichero)
{
    bool comprimido = true;
    const bool ok = plataforma::Atrapar("Crear fichero", [&] {
        if (plataforma::Trim(p_strFichero).empty())
            return false;
        const plataforma::Fecha ahora = plataforma::Reloj::Ahora();
        const std::string fecha = ahora.aTexto("dd/mm/yyyy"), hora = ahora.aTexto("hh:mm:ss");
        // The header's room first (its sizes and digest are known at the end), then each block.
        std::vector<EntradaCopia> hueco;
        for (const EntradaCopia& e : m_colFicheros)
            hueco.push_back({e.strSubRuta, e.strNombre, 0, 0});
        const size_t largo =
            ArchivoCopia::strCabecera(m_strClave, fecha, hora, std::string(32, '0'), hueco).size();
        if (!EscribirTodo(p_fd, std::string(largo, ' ').data(), largo))
            plataforma::Lanzar(plataforma::errDiscoLleno,
                               plataforma::DescripcionError(plataforma::errDiscoLleno));
        Pasar("cabecera");
        const std::function<void()> escrito = [&] { Pasar("escrito"); };
        SalidaArchivo datos(p_fd, escrito);
        std::ostream flujo(&datos);
        m_colCabeceras.clear();
        for (const EntradaCopia& e : m_colFicheros) {
            const std::string origen = strRutaDestino(e);
            std::ifstream entrada(origen, std::ios::binary);
            const uint64_t desde = datos.escritos();
            const anexos::Dcl::Resultado r =
                entrada ? anexos::Dcl::Implode(entrada, flujo, kModoDcl, kDiccionarioDcl)
                        : anexos::Dcl::ErrorLectura;
            if (!datos.Vaciar())
                plataforma::Lanzar(plataforma::errDiscoLleno,
                                   plataforma::DescripcionError(plataforma::errDiscoLleno));
            if (r != anexos::Dcl::Correcto) {
                comprimido = false;
                return false;
            }
            Pasar("comprimido");
            m_colCabeceras.push_back({e.strSubRuta, e.strNombre, datos.escritos() - desde, Tamano(origen)});
        }
        const std::string cabecera =
            ArchivoCopia::strCabecera(m_strClave, fecha, hora, datos.Digesto(), m_colCabeceras);
        if (cabecera.size() != largo ||
            ::pwrite(p_fd, cabecera.data(), largo, 0) != static_cast<ssize_t>(largo))
            plataforma::Lanzar(plataforma::errAccesoRuta, "No se puede escribir '" + p_strFichero + "'");
        Pasar("datos");
        return true;
    });
    if (!comprimido)
        plataforma::MsgBox(m_strIdioma == "C" ? "No se ha podido comprimir el fichero"
                                              : "Fitxategia ezin izan da konprimatu",
                           plataforma::vbInformation, "KTB");
    else if (!ok)
        p_strFichero.clear();
    return ok;
}

bool clsGestorCopiaSeguridad::booRecuperarCabeceras(const std::string& p_strFichero, uint64_t& p_inicio,
                                                    std::string& p_digesto)
{
    auto error = plataforma::Capturar([&] {
        for (auto& e : ArchivoCopia::Leer(p_strFichero, m_strClave, p_inicio, p_digesto))
            m_colCabeceras.push_back(std::move(e));
    });
    if (!error)
        return true;
    const bool clave = error->Description() == kClaveNoCoincide;
    plataforma::MsgBox(error->Description(), plataforma::vbInformation,
                       clave ? "Restaurar copia de seguridad" : "Recuperar cabeceras");
    return false;
}

bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(const std::string& p_strFichero)
{
    return plataforma::Atrapar("Comprobar Copia Seguridad", [&] {
        m_colCabeceras.clear();
        uint64_t inicio = 0;
        std::string digesto;
        return booRecuperarCabeceras(p_strFichero, inicio, digesto) &&
               booRecomponerFicheros(p_strFichero, inicio, digesto, true);
    });
}

bool clsGestorCopiaSeguridad::booRecomponerFicheros(const std::string& p_strFichero, uint64_t p_inicio,
                                                    const std::string& p_digesto, bool p_booComparar)
{
    return plataforma::Atrapar("Recomponer ficheros", [&] {
        const Descriptor archivo = AbrirLectura(plataforma::ResolverRuta(p_strFichero));
        CarpetasNuevas carpetas; // after its temporaries are gone, so they are empty
        Temporales temporales;
        // The data digest is made (in a thread of its own when large) while the first block is
        // expanded, and checked before any expanded file is checked or kept and before a failure
        // is told: a damaged archive is said to be so.
        uint64_t datos = 0;
        for (const EntradaCopia& e : m_colCabeceras)
            datos += e.lngTamComp;
        std::future<std::optional<std::string>> digesto =
            std::async(datos >= kDigestoEnHilo ? std::launch::async : std::launch::deferred, DigestoDatos,
                       archivo.fd(), p_inicio, datos);
        auto comprobarDigesto = [&] {
            if (!digesto.valid())
                return;
            const std::optional<std::string> d = digesto.get();
            if (!d)
                plataforma::Lanzar(plataforma::errLecturaTrasFin,
                                   "La copia de seguridad está incompleta: el fichero es más corto de lo "
                                   "que indica su cabecera.");
            if (!p_digesto.empty() && *d != p_digesto)
                plataforma::Lanzar(
                    plataforma::errLlamadaNoValida,
                    "La copia de seguridad está dañada: sus datos no coinciden con los de su cabecera.");
            Pasar("digesto");
        };
        const std::function<void()> leido = [&] { Pasar("bloque"); };
        struct Preparado {
            std::string destino, nuevo;
            struct stat expandido; // as it was flushed
        };
        std::vector<Preparado> preparados;
        // The flush to disk of the file expanded last, made while the next steps run.
        std::future<bool> volcado;
        uint64_t desde = p_inicio;
        for (const EntradaCopia& e : m_colCabeceras) {
            const uint64_t bloque = std::exchange(desde, desde + e.lngTamComp);
            const std::string destino = strRutaDestino(e);
            if (p_booComparar) {
                Comparacion comparacion(destino);
                const Sumidero igual = std::ref(comparacion);
                const bool ok =
                    comparacion.Abierta() && comparacion.Tamano() == e.lngTamOrig &&
                    Expandir(archivo.fd(), bloque, e.lngTamComp, igual, e.lngTamOrig, leido, [] {});
                comprobarDigesto();
                if (!ok)
                    return false;
                continue;
            }
            const std::string carpeta = plataforma::CarpetaDe(destino);
            carpetas.Crear(carpeta);
            Descriptor salida;
            const std::string nuevo = temporales.Nuevo(carpeta, salida);
            // The work file is private; the restored one keeps the permissions of the file it
            // replaces, so the other users of a shared folder can still open it.
            ::fchmod(salida.fd(), plataforma::ModoParaSustituir(destino));
            Pasar("carpeta");
            const Sumidero escribir = [&](const char* d, size_t n) {
                return EscribirTodo(salida.fd(), d, n);
            };
            const bool ok = Expandir(archivo.fd(), bloque, e.lngTamComp, escribir, e.lngTamOrig, leido,
                                     [&] { Pasar("expandiendo"); });
            comprobarDigesto();
            if (!ok) {
                plataforma::MsgBox(m_strIdioma == "C" ? "No se ha podido descomprimir el fichero"
                                                      : "Fitxategia ezin izan da deskonprimatu",
                                   plataforma::vbInformation, "KTB");
                return false;
            }
            EsperarVolcado(volcado);
            struct stat expandido = {};
            ::fstat(salida.fd(), &expandido);
            volcado = std::async(std::launch::async, [d = std::move(salida)]() mutable {
                return ::fsync(d.fd()) == 0 && d.Cerrar();
            });
            Pasar("expandido");
            // The check reads the file by its name.
            SinSustituir(nuevo, &expandido);
            if (m_comprobar && !m_comprobar(nuevo, e.strNombre))
                return false;
            Pasar("comprobado");
            preparados.push_back({destino, nuevo, expandido});
        }
        comprobarDigesto();
        if (p_booComparar)
            return true;
        carpetas.Conservar();
        // Everything read and checked: only now is any target replaced, each by one rename made
        // once its new file is on disk.
        for (const Preparado& p : preparados) {
            std::shared_ptr<deposito::BaseDatos> exclusiva;
            std::string bak;
            if (plataforma::ExisteFichero(p.destino)) {
                if (EsBaseSQLite(p.destino))
                    exclusiva = AbrirSiEsPosible(p.destino);
                Pasar("exclusiva");
                if (!plataforma::Atrapar("Descomprimir fichero", [&] { bak = CopiaDeSeguridad(p.destino); }))
                    return false;
                Pasar("copia");
            }
            EsperarVolcado(volcado);
            // Flushed already, unless the check put another file in its place.
            if (!MismoFichero(p.nuevo, p.expandido))
                Sincronizar(p.nuevo);
            Pasar("sincronizado");
            // The check may have put a new file of its own in the name; a link may not take it.
            SinSustituir(p.nuevo, nullptr);
            fs::rename(p.nuevo, p.destino);
            Pasar("sustituido");
            temporales.Soltar(p.nuevo);
            Sincronizar(plataforma::CarpetaDe(p.destino));
            if (!bak.empty())
                Sincronizar(bak);
            Pasar("carpeta sincronizada");
        }
        return true;
    });
}

bool clsGestorCopiaSeguridad::booRestaurar(bool& p_booCancelado)
{
    p_booCancelado = false;
    return plataforma::Atrapar("Restaurar", [&] {
        if (!m_dialogos)
            m_dialogos = std::make_shared<DialogosCopiaQt>();
        std::string ruta;
        if (!m_dialogos->booElegirCopiaExistente(m_strIdioma, m_strRuta, ruta)) {
            p_booCancelado = true;
            return true;
        }
        PunteroEspera puntero;
        if (plataforma::Trim(ruta).empty())
            return false;
        m_colCabeceras.clear();
        uint64_t inicio = 0;
        std::string digesto;
        Pasar("elegida");
        return booRecuperarCabeceras(ruta, inicio, digesto) && booSoloFicherosRegistrados() &&
               booRecomponerFicheros(ruta, inicio, digesto, false);
    });
}

bool clsGestorCopiaSeguridad::booSoloFicherosRegistrados() const
{
    if (m_colFicheros.empty())
        return true;
    auto mismo = [](const EntradaCopia& a, const EntradaCopia& b) {
        return plataforma::IgualesSinCaso(plataforma::Trim(a.strSubRuta), plataforma::Trim(b.strSubRuta)) &&
               plataforma::IgualesSinCaso(plataforma::Trim(a.strNombre), plataforma::Trim(b.strNombre));
    };
    for (size_t k = 0; k < m_colCabeceras.size(); ++k) {
        const EntradaCopia& e = m_colCabeceras[k];
        const bool registrado = std::any_of(m_colFicheros.begin(), m_colFicheros.end(),
                                            [&](const EntradaCopia& r) { return mismo(r, e); });
        const bool repetido =
            std::any_of(m_colCabeceras.begin(), m_colCabeceras.begin() + static_cast<long>(k),
                        [&](const EntradaCopia& r) { return mismo(r, e); });
        if (!registrado || repetido) {
            plataforma::MsgBox("La copia de seguridad contiene un fichero que no es de este programa: '" +
                                   plataforma::UnirRuta(e.strSubRuta, e.strNombre) +
                                   "'. No se ha restaurado nada.",
                               plataforma::vbInformation, "Restaurar copia de seguridad");
            return false;
        }
    }
    return true;
}

} // namespace respaldo
