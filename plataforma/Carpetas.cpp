// Folders, temporary names and file look-up whatever the case of the name. The private
// temporary folder is made once per process and removed when the process ends.
#include "plataforma/Carpetas.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plataforma
{

namespace
{

std::string Barras(std::string ruta)
{
    for (char& c : ruta)
        if (c == '\\')
            c = '/';
    return ruta;
}

std::string SinBarraFinal(std::string ruta)
{
    while (ruta.size() > 1 && ruta.back() == '/')
        ruta.pop_back();
    return ruta;
}

std::string Entorno(const char* nombre)
{
    const char* valor = std::getenv(nombre);
    return valor ? std::string(valor) : std::string();
}

bool Existe(const std::string& ruta)
{
    struct stat info;
    return ::stat(ruta.c_str(), &info) == 0;
}

// The entry of `carpeta` whose name equals `nombre` without case; the first in byte order
// when several do, so that the choice does not depend on the order of the folder.
std::optional<std::string> EntradaSinCaso(const std::string& carpeta, const std::string& nombre)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(carpeta.c_str()), ::closedir);
    if (!dir)
        return std::nullopt;
    std::optional<std::string> elegida;
    while (const dirent* entrada = ::readdir(dir.get())) {
        const std::string candidato = entrada->d_name;
        if (IgualesSinCaso(candidato, nombre) && (!elegida || candidato < *elegida))
            elegida = candidato;
    }
    return elegida;
}

struct CarpetaPrivada {
    std::string ruta;
    pid_t duena = 0;
};

// The file beside a private folder (its name and this) whose lock, held by its process while
// it lives, tells a folder in use from one left by a run that was killed. Beside it, so that
// the folder holds only the process's own work files.
const char* const kMarcaViva = ".vivo";

std::string BaseTemporal()
{
    std::string base = SinBarraFinal(Entorno("TMPDIR"));
    if (base.empty() || !Existe(base))
        base = "/tmp";
    return base;
}

// Marks the new folder as this process's: the lock is taken before the file takes its name,
// so no other process ever sees the mark unlocked while this one lives. The descriptor stays
// open for the life of the process.
void MarcarViva(const std::string& carpeta)
{
    const std::string nueva = carpeta + kMarcaViva + ".nueva";
    const int fd = ::open(nueva.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct flock l {
    };
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &l) != 0 || ::rename(nueva.c_str(), (carpeta + kMarcaViva).c_str()) != 0) {
        ::close(fd);
        ::unlink(nueva.c_str());
    }
}

// True when the folder carries a mark that no living process holds.
bool Abandonada(const std::string& carpeta)
{
    const int fd = ::open((carpeta + kMarcaViva).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock l {
    };
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_len = 1;
    const bool libre = ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type == F_UNLCK;
    ::close(fd);
    return libre;
}

CarpetaPrivada CrearPrivada()
{
    CarpetaPrivada c;
    std::string plantilla = UnirRuta(BaseTemporal(), "ktb-XXXXXX");
    if (::mkdtemp(plantilla.data())) {
        ::chmod(plantilla.c_str(), 0700);
        MarcarViva(plantilla);
        c.ruta = plantilla;
        c.duena = ::getpid();
    }
    return c;
}

CarpetaPrivada& Privada();

void BorrarPrivada()
{
    // Only the process that made it removes it: a forked child leaves it alone.
    const CarpetaPrivada& p = Privada();
    if (!p.ruta.empty() && p.duena == ::getpid()) {
        std::error_code ec;
        std::filesystem::remove_all(p.ruta, ec);
        ::unlink((p.ruta + kMarcaViva).c_str());
    }
}

CarpetaPrivada& Privada()
{
    static CarpetaPrivada carpeta = CrearPrivada();
    // Registered once the folder exists, so that it runs before the folder's name is destroyed.
    [[maybe_unused]] static const bool registrada = std::atexit(BorrarPrivada) == 0;
    return carpeta;
}

} // namespace

std::string CarpetaWindows()
{
    std::string carpeta = Entorno("KTB_WINDIR");
    if (carpeta.empty()) {
        std::string config = Entorno("XDG_CONFIG_HOME");
        if (config.empty()) {
            std::string casa = Entorno("HOME");
            if (casa.empty())
                if (const passwd* pw = ::getpwuid(::getuid()))
                    casa = pw->pw_dir;
            config = UnirRuta(casa, ".config");
        }
        carpeta = UnirRuta(config, "ktb");
    }
    carpeta = SinBarraFinal(Barras(carpeta));
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    return carpeta;
}

std::string CarpetaSistema()
{
    return CarpetaWindows();
}

std::string CarpetaDatos(const std::string& programa)
{
    if (const char* datos = std::getenv("KTB_DATOS"); datos && *datos)
        return datos;
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* casa = std::getenv("HOME"); casa && *casa)
        base = UnirRuta(casa, ".local/share");
    else
        base = CarpetaTemporal();
    return UnirRuta(UnirRuta(base, "ktb"), programa.empty() ? std::string("ktb") : programa);
}

std::string CarpetaTemporal()
{
    return Privada().ruta;
}

std::vector<std::string> BorrarCarpetasTemporalesAbandonadas()
{
    std::vector<std::string> borradas;
    Callar(false, [&] {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(BaseTemporal(), ec)) {
            const std::string nombre = e.path().filename().string();
            struct stat info;
            // Only this user's own folders, never through a link; a folder without the mark
            // (being made, or of another program) is left alone, and so is this process's own,
            // whose mark it holds.
            if (!nombre.starts_with("ktb-") || nombre.size() != 10 || ::lstat(e.path().c_str(), &info) != 0 ||
                !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || !Abandonada(e.path().string()))
                continue;
            std::error_code borrado;
            std::filesystem::remove_all(e.path(), borrado);
            if (!borrado) {
                ::unlink((e.path().string() + kMarcaViva).c_str());
                borradas.push_back(e.path().string());
            }
        }
        return true;
    });
    return borradas;
}

std::string GetTempFileName(const std::string& carpeta, const std::string& prefijo)
{
    return GetTempFileName(carpeta, prefijo, 0);
}

std::string GetTempFileName(const std::string& carpeta, const std::string& prefijo, unsigned indice)
{
    // As the Windows function, a failure is told by the empty answer alone.
    if (indice == 0) {
        std::string ruta;
        const int fd = CrearFicheroTemporal(carpeta, prefijo, ruta);
        if (fd >= 0)
            ::close(fd);
        return ruta;
    }
    return Callar(std::string(), [&]() -> std::string {
        const std::string base = carpeta.empty() ? CarpetaTemporal() : ResolverRuta(carpeta);
        if (base.empty() || !ExisteCarpeta(base))
            return {};
        char numero[16];
        std::snprintf(numero, sizeof numero, "%X", indice & 0xFFFFu);
        return UnirRuta(base, Left(prefijo, 3) + numero + ".TMP");
    });
}

int CrearFicheroTemporal(const std::string& carpeta, const std::string& prefijo, std::string& ruta)
{
    ruta.clear();
    return Callar(-1, [&]() -> int {
        const std::string base = carpeta.empty() ? CarpetaTemporal() : ResolverRuta(carpeta);
        if (base.empty() || !ExisteCarpeta(base))
            return -1;
        // mkstemps never takes an existing name; the set also keeps this process from being
        // handed again a name that it was given before and has since deleted.
        static std::mutex cerrojo;
        static std::set<std::string> dados;
        const std::lock_guard<std::mutex> guarda(cerrojo);
        for (int intento = 0; intento < 100; ++intento) {
            std::string plantilla = UnirRuta(base, Left(prefijo, 3) + "XXXXXX.TMP");
            const int fd = ::mkostemps(plantilla.data(), 4, O_CLOEXEC);
            if (fd < 0)
                return -1;
            if (dados.insert(plantilla).second) {
                ruta = plantilla;
                return fd;
            }
            ::close(fd);
            ::unlink(plantilla.c_str());
        }
        return -1;
    });
}

std::string NombreEquipo()
{
    char nombre[256] = {};
    if (::gethostname(nombre, sizeof nombre - 1) != 0)
        return {};
    return nombre;
}

std::string UnirRuta(const std::string& a, const std::string& b)
{
    std::string izquierda = Barras(a);
    std::string derecha = Barras(b);
    if (izquierda.empty())
        return derecha;
    if (derecha.empty())
        return izquierda;
    izquierda = SinBarraFinal(izquierda);
    const size_t primera = derecha.find_first_not_of('/');
    derecha = primera == std::string::npos ? std::string() : derecha.substr(primera);
    if (izquierda == "/")
        return "/" + derecha;
    return izquierda + "/" + derecha;
}

std::string CarpetaDe(const std::string& ruta)
{
    const std::string normal = SinBarraFinal(Barras(ruta));
    const size_t barra = normal.rfind('/');
    if (barra == std::string::npos || normal == "/")
        return {};
    return barra == 0 ? "/" : normal.substr(0, barra);
}

std::string NombreDe(const std::string& ruta)
{
    const std::string normal = SinBarraFinal(Barras(ruta));
    const size_t barra = normal.rfind('/');
    if (normal == "/")
        return {};
    return barra == std::string::npos ? normal : normal.substr(barra + 1);
}

std::optional<std::string> BuscarRuta(const std::string& ruta)
{
    // A path that cannot be looked up (an unreadable folder, memory) is a path not found.
    return Callar(std::optional<std::string>{}, [&]() -> std::optional<std::string> {
        if (ruta.empty())
            return std::nullopt;
        if (Existe(ruta))
            return ruta;
        const std::string normal = Barras(ruta);
        std::string actual = normal.front() == '/' ? "/" : "";
        for (const std::string& componente : Split(normal, "/")) {
            if (componente.empty())
                continue;
            const std::string exacta = UnirRuta(actual, componente);
            if (componente == "." || componente == ".." || Existe(exacta)) {
                actual = exacta;
                continue;
            }
            const auto encontrada = EntradaSinCaso(actual.empty() ? "." : actual, componente);
            if (!encontrada)
                return std::nullopt;
            actual = UnirRuta(actual, *encontrada);
        }
        if (actual.empty() || !Existe(actual))
            return std::nullopt;
        return actual;
    });
}

std::string ResolverRuta(const std::string& ruta)
{
    if (auto encontrada = BuscarRuta(ruta))
        return *encontrada;
    // A new file goes into the existing folder whatever the case in which it was named.
    const std::string carpeta = CarpetaDe(ruta);
    if (!carpeta.empty())
        if (auto encontrada = BuscarRuta(carpeta))
            return UnirRuta(*encontrada, NombreDe(ruta));
    return ruta;
}

bool ExisteFichero(const std::string& ruta)
{
    const auto encontrada = BuscarRuta(ruta);
    struct stat info;
    return encontrada && ::stat(encontrada->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ExisteCarpeta(const std::string& ruta)
{
    const auto encontrada = BuscarRuta(ruta);
    struct stat info;
    return encontrada && ::stat(encontrada->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> LeerFichero(const std::string& ruta)
{
    // A file too large for memory is a file that cannot be read.
    return Callar(std::optional<std::string>{}, [&]() -> std::optional<std::string> {
        // Only regular files: a folder would open and report a meaningless size.
        const auto encontrada = BuscarRuta(ruta);
        struct stat info;
        if (!encontrada || ::stat(encontrada->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return std::nullopt;
        std::ifstream entrada(*encontrada, std::ios::binary);
        if (!entrada)
            return std::nullopt;
        std::string bytes;
        entrada.seekg(0, std::ios::end);
        const auto tamano = entrada.tellg();
        if (tamano < 0)
            return std::nullopt;
        bytes.resize(static_cast<size_t>(tamano));
        entrada.seekg(0);
        entrada.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!entrada && !entrada.eof())
            return std::nullopt;
        bytes.resize(static_cast<size_t>(entrada.gcount()));
        return bytes;
    });
}

bool EscribirFichero(const std::string& ruta, const std::string& bytes)
{
    std::ofstream salida(ResolverRuta(ruta), std::ios::binary | std::ios::trunc);
    if (!salida)
        return false;
    salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    salida.close();
    return !salida.fail();
}

bool DentroDeCarpeta(const std::string& ruta, const std::string& carpeta)
{
    std::error_code ec;
    const std::filesystem::path r = std::filesystem::weakly_canonical(ruta, ec);
    if (ec)
        return false;
    auto it = r.begin();
    for (const auto& parte : std::filesystem::path(carpeta)) {
        if (it == r.end() || *it != parte)
            return false;
        ++it;
    }
    return true;
}

namespace
{
// Writes all of `bytes` at the descriptor's place; false on a failure (a full disk).
bool booEscribirTodo(int p_fd, const char* p_bytes, size_t p_lngBytes)
{
    for (size_t hecho = 0; hecho < p_lngBytes;) {
        const ssize_t n = ::write(p_fd, p_bytes + hecho, p_lngBytes - hecho);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC; // a full disk that takes nothing
            }
            return false;
        }
        hecho += static_cast<size_t>(n);
    }
    return true;
}

// Blocks that `leer` hands over, written in order until it says the end (0) or a failure.
bool booEscribirBloques(int p_fd, const std::function<int64_t(char*, size_t)>& p_fnLeer)
{
    std::vector<char> bloque(65536);
    for (;;) {
        const int64_t leidos = p_fnLeer(bloque.data(), bloque.size());
        if (leidos <= 0) {
            return leidos == 0;
        }
        if (!booEscribirTodo(p_fd, bloque.data(), static_cast<size_t>(leidos))) {
            return false;
        }
    }
}

// A link or a file planted under the name is never written through: the file is made under a
// new private name beside it by `escribir` and then takes the name, replacing whatever was
// there (a link, not its target).
bool booReemplazar(const std::string& p_strDestino, const std::function<bool(int)>& p_fnEscribir,
                   bool p_booSincronizar)
{
    const std::filesystem::path nombre(p_strDestino);
    std::string plantilla = (nombre.parent_path() / ("." + nombre.filename().string() + ".XXXXXX")).string();
    const int destino = ::mkostemp(plantilla.data(), O_CLOEXEC);
    if (destino < 0) {
        return false;
    }
    bool bien = p_fnEscribir(destino);
    // A full disk shows in the writes (the file system reserves their room), else when the data
    // reach the disk, or on a network folder when the file is closed.
    bien = (!p_booSincronizar || ::fsync(destino) == 0) && bien;
    bien = ::close(destino) == 0 && bien;
    bien = bien && ::rename(plantilla.c_str(), p_strDestino.c_str()) == 0;
    if (!bien) {
        ::unlink(plantilla.c_str());
    }
    return bien;
}
} // namespace

bool CopiarBytes(int p_fdOrigen, int64_t p_lngDesde, int64_t p_lngHasta, int p_fdDestino)
{
    off_t leer = static_cast<off_t>(p_lngDesde);
    const bool hastaElFinal = p_lngHasta < 0;
    // The kernel copies between the two files without passing the bytes through this process;
    // where it cannot (a device, another kind of file system, an old kernel), by blocks.
    bool porBloques = false;
    std::vector<char> bloque;
    while (hastaElFinal || leer < p_lngHasta) {
        const size_t quedan = hastaElFinal ? size_t{1} << 30 : static_cast<size_t>(p_lngHasta - leer);
        ssize_t n = -1;
        if (!porBloques) {
            n = ::copy_file_range(p_fdOrigen, &leer, p_fdDestino, nullptr, quedan, 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                porBloques = true;
                bloque.resize(size_t{1} << 18);
                continue;
            }
        } else {
            n = ::pread(p_fdOrigen, bloque.data(), std::min(bloque.size(), quedan), leer);
            if (n > 0) {
                if (!booEscribirTodo(p_fdDestino, bloque.data(), static_cast<size_t>(n))) {
                    return false;
                }
                leer += n;
            }
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0 && hastaElFinal) {
            return true;
        }
        if (n <= 0) {
            // A source shorter than the stretch asked for is a failure, never a short copy.
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
    }
    return true;
}

bool CopiarReemplazando(const std::string& p_strOrigen, const std::string& p_strDestino,
                        bool p_booSincronizar)
{
    const int origen = ::open(p_strOrigen.c_str(), O_RDONLY | O_CLOEXEC);
    if (origen < 0) {
        return false;
    }
    struct stat info {
    };
    if (::fstat(origen, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(origen);
        return false;
    }
    const bool bien = booReemplazar(
        p_strDestino, [&](int p_destino) { return CopiarBytes(origen, 0, -1, p_destino); }, p_booSincronizar);
    ::close(origen);
    return bien;
}

bool EscribirReemplazando(const std::string& p_strDestino,
                          const std::function<int64_t(char*, size_t)>& p_fnLeer, bool p_booSincronizar)
{
    return booReemplazar(
        p_strDestino, [&](int p_destino) { return booEscribirBloques(p_destino, p_fnLeer); },
        p_booSincronizar);
}

unsigned ModoParaSustituir(const std::string& destino)
{
    struct stat info;
    if (::stat(destino.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

} // namespace plataforma
