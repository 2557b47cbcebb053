// Disk count, destination choice and the copy in numbered parts. The presentation file is in
// a single-byte code page, so its bytes are its characters and are copied unconverted.
#include "dll/rumbo/clsFicherosSalida.h"

#include "dll/marcha/Puntero.h"
#include "dll/rumbo/clsLectorPartes.h"
#include "dll/rumbo/clsListaUnidades.h"
#include "dll/rumbo/frmSeleccionarUnidad.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rumbo
{

namespace
{
// A failed system call of the copy, as the runtime error its errno stands for.
[[noreturn]] void FalloSistema()
{
    switch (errno) {
    case ENOSPC:
    case EDQUOT:
        plataforma::Lanzar(plataforma::errDiscoLleno);
    case ENODEV:
    case ENXIO:
    case EIO:
    case ENOMEDIUM:
        plataforma::Lanzar(plataforma::errDiscoNoPreparado);
    case ENOENT:
    case ENOTDIR:
        plataforma::Lanzar(plataforma::errRutaNoEncontrada);
    case EACCES:
    case EPERM:
    case EROFS:
        plataforma::Lanzar(plataforma::errPermisoDenegado);
    default:
        plataforma::Lanzar(plataforma::errAccesoRuta, "Error de acceso a la ruta o al archivo");
    }
}

// The parts the copy makes of a file of that many bytes: one for a file that fits a disk,
// else one per TamanoParte characters of line text and one for what is left.
int64_t PartesDeCopia(const std::string& p_strRuta, int64_t p_lngLongitud)
{
    if (p_lngLongitud <= clsFicherosSalida::TamanoParte) {
        return 1;
    }
    clsLectorPartes bytes(p_strRuta);
    std::istream origen(&bytes);
    int64_t partes = 0, caracteres = 0;
    plataforma::LectorLineas lector(origen);
    std::string_view linea;
    while (lector.Siguiente(linea)) {
        caracteres += static_cast<int64_t>(linea.size());
        if (caracteres >= clsFicherosSalida::TamanoParte) {
            ++partes;
            caracteres = 0;
        }
    }
    return std::max<int64_t>(1, partes + (caracteres > 0 ? 1 : 0));
}

// The parts of a diskette file whose every line ends in CR LF, as stretches of its bytes: the
// same parts the copy line by line makes, since such a file's lines go out as they lie. None
// when a line ends otherwise or the file cannot be read: the copy then goes line by line.
std::optional<std::vector<clsFicherosSalida::Tramo>> TramosCrLf(const std::string& p_strRuta)
{
    clsLectorPartes origen(p_strRuta);
    if (!origen.booAbierto()) {
        return std::nullopt;
    }
    std::vector<clsFicherosSalida::Tramo> tramos;
    clsFicherosSalida::Tramo tramo;
    int64_t caracteres = 0, base = 0;
    std::vector<char> bloque(1 << 20);
    for (;;) {
        const ssize_t n = origen.Leer(base, bloque.data(), bloque.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        const char* p = bloque.data();
        const char* fin = p + n;
        while (const char* lf =
                   static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(fin - p)))) {
            const size_t largo = static_cast<size_t>(lf - p);
            if (largo == 0 || p[largo - 1] != '\r' || std::memchr(p, '\r', largo - 1)) {
                return std::nullopt;
            }
            const int64_t linea = static_cast<int64_t>(largo) - 1;
            if (caracteres == 0 && tramo.lngPrimera == 0) {
                tramo.lngPrimera = linea;
            }
            caracteres += linea;
            p = lf + 1;
            if (caracteres >= clsFicherosSalida::TamanoParte) {
                tramo.fin = base + (p - bloque.data());
                tramo.booLleno = true;
                tramos.push_back(tramo);
                tramo = {};
                tramo.inicio = tramo.fin = tramos.back().fin;
                caracteres = 0;
            }
        }
        const int64_t leidos = p - bloque.data();
        if (leidos < n && (n < static_cast<ssize_t>(bloque.size()) || leidos == 0)) {
            return std::nullopt; // a last line without its end, or one longer than the block
        }
        base += leidos;
        if (n < static_cast<ssize_t>(bloque.size())) {
            break;
        }
    }
    // Lines of no characters after the last full part are not copied.
    if (caracteres > 0) {
        tramo.fin = base;
        tramos.push_back(tramo);
    }
    return tramos;
}

// Finishes a part just written: on a removable medium it is on the disk before the next one is
// asked for; elsewhere its write-back starts at once and Sincronizar waits for it once every
// part has been written, so the disk works while the next part is made.
void CerrarParte(int fd, bool p_booAhora)
{
    if (p_booAhora && ::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        FalloSistema();
    }
    if (!p_booAhora) {
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); // a hint: Sincronizar waits
    }
    if (::close(fd) != 0) {
        FalloSistema();
    }
}

int AbrirParte(const std::string& p_strDestino)
{
    const int fd = ::open(plataforma::ResolverRuta(p_strDestino).c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        FalloSistema();
    }
    return fd;
}

[[noreturn]] void FalloEn(int fd)
{
    const int e = errno;
    ::close(fd);
    errno = e;
    FalloSistema();
}

// Writes every byte or fails the run, closing the part; a full disk that takes nothing is ENOSPC.
void EscribirTodo(int fd, const char* p_bytes, size_t p_lngCuantos)
{
    while (p_lngCuantos > 0) {
        const ssize_t n = ::write(fd, p_bytes, p_lngCuantos);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC;
            }
            FalloEn(fd);
        }
        p_bytes += n;
        p_lngCuantos -= static_cast<size_t>(n);
    }
}

// A part made line by line, written whole from memory under its name.
void EscribirParte(const std::string& p_strDestino, std::string_view p_strBytes, bool p_booAhora)
{
    const int fd = AbrirParte(p_strDestino);
    EscribirTodo(fd, p_strBytes.data(), p_strBytes.size());
    CerrarParte(fd, p_booAhora);
}

// A part that is a stretch of the diskette file as it lies, copied by the kernel; a part that
// lies in a file of its own is that whole file.
void CopiarTramo(int p_fdOrigen, const clsFicherosSalida::Tramo& p_Tramo, const std::string& p_strDestino,
                 bool p_booAhora)
{
    int origen = p_fdOrigen;
    int64_t desde = p_Tramo.inicio, hasta = p_Tramo.fin;
    if (!p_Tramo.strFichero.empty()) {
        origen = ::open(p_Tramo.strFichero.c_str(), O_RDONLY | O_CLOEXEC);
        if (origen < 0) {
            FalloSistema();
        }
        desde = 0;
        hasta = p_Tramo.fin - p_Tramo.inicio;
    }
    const int fd = ::open(plataforma::ResolverRuta(p_strDestino).c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // The diskette file shorter than when it was measured is a failure, never a short part.
    const bool copiado = fd >= 0 && plataforma::CopiarBytes(origen, desde, hasta, fd);
    if (origen != p_fdOrigen) {
        const int e = errno;
        ::close(origen);
        errno = e;
    }
    if (fd < 0) {
        FalloSistema();
    }
    if (!copiado) {
        FalloEn(fd);
    }
    CerrarParte(fd, p_booAhora);
}

// A part in a file of its own on the destination's file system takes its place by name: its
// bytes are not written again. False where the system cannot rename between the two folders.
bool RenombrarParte(const clsFicherosSalida::Tramo& p_Tramo, const std::string& p_strDestino)
{
    if (::rename(p_Tramo.strFichero.c_str(), plataforma::ResolverRuta(p_strDestino).c_str()) == 0) {
        return true;
    }
    if (errno == EXDEV) {
        return false;
    }
    FalloSistema();
}

bool MismoSistema(const std::string& p_strA, const std::string& p_strB)
{
    struct stat a {
    }, b{};
    return ::stat(p_strA.c_str(), &a) == 0 && ::stat(p_strB.c_str(), &b) == 0 && a.st_dev == b.st_dev;
}

// The diskette file goes once copied: a file, or the folder of its parts.
void BorrarDisco(const std::string& p_strDisco)
{
    std::error_code ec;
    if (std::filesystem::is_directory(p_strDisco, ec)) {
        std::filesystem::remove_all(p_strDisco, ec);
    } else {
        ::unlink(p_strDisco.c_str());
    }
}

// Waits until a part written earlier is on the disk.
void Sincronizar(const std::string& p_strDestino)
{
    const int fd = ::open(plataforma::ResolverRuta(p_strDestino).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        FalloSistema();
    }
    const bool hecho = ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    if (!hecho) {
        errno = e;
        FalloSistema();
    }
}

// a / b rounded to a whole number, halves to the even neighbour (a >= 0, b > 0).
int64_t DividirMitadPar(int64_t a, int64_t b)
{
    int64_t q = a / b, r = a % b;
    if (2 * r > b || (2 * r == b && q % 2 != 0)) {
        ++q;
    }
    return q;
}

std::string Tres(int16_t n)
{
    std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}
} // namespace

std::shared_ptr<ajustes::clsGestorMensajes> clsFicherosSalida::m_GestorMensajes() const
{
    return m_objGestorMensajes;
}

void clsFicherosSalida::m_GestorMensajes(std::shared_ptr<ajustes::clsGestorMensajes> p_objGestor)
{
    m_objGestorMensajes = std::move(p_objGestor);
}

std::shared_ptr<marcha::clsGestorProgreso> clsFicherosSalida::m_GestorProgreso() const
{
    return m_objGestorProgreso;
}

void clsFicherosSalida::m_GestorProgreso(std::shared_ptr<marcha::clsGestorProgreso> p_objGestor)
{
    m_objGestorProgreso = std::move(p_objGestor);
}

std::shared_ptr<ajustes::ClsGestorErrores> clsFicherosSalida::m_GestorErrores() const
{
    return m_objGestorErrores;
}

void clsFicherosSalida::m_GestorErrores(std::shared_ptr<ajustes::ClsGestorErrores> p_objGestor)
{
    m_objGestorErrores = std::move(p_objGestor);
}

std::string clsFicherosSalida::strFicheroDisco() const
{
    return m_strFicheroDisco;
}

void clsFicherosSalida::strFicheroDisco(const std::string& p_strFichero)
{
    m_strFicheroDisco = p_strFichero;
}

std::string clsFicherosSalida::strFicheroSalida() const
{
    return m_strFicheroSalida;
}

void clsFicherosSalida::strFicheroSalida(const std::string& p_strFichero)
{
    m_strFicheroSalida = p_strFichero;
}

int16_t clsFicherosSalida::intFicheroDisco() const
{
    return m_intFicheroDisco;
}

void clsFicherosSalida::intFicheroDisco(int16_t p_intFichero)
{
    m_intFicheroDisco = p_intFichero;
}

std::string clsFicherosSalida::strIdioma() const
{
    return m_strIdioma;
}

void clsFicherosSalida::strIdioma(const std::string& p_strIdioma)
{
    m_strIdioma = p_strIdioma;
}

void clsFicherosSalida::colPartes(std::vector<Tramo> p_colPartes)
{
    m_colPartes = std::move(p_colPartes);
}

void clsFicherosSalida::fnCarpetaObra(std::function<std::string(const std::string&)> p_fnCarpeta)
{
    m_fnCarpetaObra = std::move(p_fnCarpeta);
}

bool clsFicherosSalida::BooAceptar() const
{
    return m_booAceptar;
}

void clsFicherosSalida::BooAceptar(bool p_booAceptar)
{
    m_booAceptar = p_booAceptar;
}

bool clsFicherosSalida::booMostrar(int16_t& p_intTotalDiscos, const std::string& p_strUnidad)
{
    bool fallo = false;
    m_strMotivo.clear();
    m_colTramos.reset();
    int16_t discos = 1;
    int64_t longitud = 0;
    // The description also goes to the error file, as the reason of the failed presentation.
    auto informar = [&](const std::optional<plataforma::ErrorVB>& error) {
        if (error) {
            plataforma::Informar(error->Description(), "Cargar Parámetros");
            fallo = true;
            m_strMotivo = error->Description();
        }
    };
    informar(plataforma::Capturar([&] {
        auto ruta = m_strFicheroDisco.empty() ? std::nullopt : plataforma::BuscarRuta(m_strFicheroDisco);
        if (ruta && !m_colPartes.empty()) {
            longitud = m_colPartes.back().fin;
        } else if (ruta) {
            const clsLectorPartes disco(*ruta);
            longitud = disco.booAbierto() ? disco.lngTamano() : -1;
        }
        if (!ruta || longitud < 0) {
            longitud = 0;
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        }
        if (booCopiaPorLineas) {
            m_colTramos = std::nullopt;
        } else if (!m_colPartes.empty()) {
            // Lines of no characters after the last full part are not copied.
            m_colTramos.emplace();
            for (const Tramo& t : m_colPartes) {
                if (t.booLleno || t.lngPrimera > 0) {
                    m_colTramos->push_back(t);
                }
            }
        } else {
            m_colTramos = TramosCrLf(*ruta);
        }
        const int64_t n = longitud <= TamanoParte ? 1
                          : m_colTramos ? std::max<int64_t>(1, static_cast<int64_t>(m_colTramos->size()))
                                        : PartesDeCopia(*ruta, longitud);
        if (n > INT16_MAX) {
            plataforma::Lanzar(plataforma::errDesbordamiento);
        }
        discos = static_cast<int16_t>(n);
    }));
    // Where the parts of a destination are written: a work folder of its own, unless its disks
    // are taken out one after another and so cannot take their names at the end.
    const auto trabajo = [&](const std::string& p_strDestino) {
        // The progress names each part where the user will find it, not in the work folder.
        m_strUnidadMostrada = p_strDestino;
        if (!m_fnCarpetaObra || p_strDestino.empty() ||
            (discos > 1 && clsListaUnidades::booExtraible(p_strDestino))) {
            return p_strDestino;
        }
        const std::string obra = m_fnCarpetaObra(p_strDestino);
        if (obra.empty()) {
            FalloSistema();
        }
        return obra;
    };
    informar(plataforma::Capturar([&] {
        if (p_strUnidad.empty()) {
            frmSeleccionarUnidad dialogo;
            dialogo.lblTotalDiscos = plataforma::Trim(dialogo.lblTotalDiscos) + std::to_string(discos);
            dialogo.Caption = strMensaje("301");
            dialogo.cmdAceptar = strMensaje("302");
            dialogo.cmdCancelar = strMensaje("303");
            dialogo.Mostrar();
            if (QCoreApplication::instance()) {
                QCoreApplication::processEvents();
            }
            m_booAceptar = dialogo.BooAceptar();
            if (m_booAceptar) {
                if (!booCopiar(trabajo(dialogo.cboUnidad.Text()), discos, longitud)) {
                    fallo = true;
                }
            } else {
                m_strMotivo = strSinDestino();
            }
        } else {
            std::string unidad = plataforma::Trim(p_strUnidad);
            if (plataforma::Len(unidad) < 2) {
                unidad = plataforma::UCase(unidad) + ":";
            }
            m_booAceptar = true;
            if (!booCopiar(trabajo(unidad), discos, longitud)) {
                fallo = true;
            }
        }
    }));
    p_intTotalDiscos = discos;
    // The main program reads a presentation as failed only from a serious line of the error file.
    if ((fallo || !m_booAceptar) && m_objGestorErrores) {
        m_objGestorErrores->booGrabarErrorEjGrave(m_strMotivo, m_strFicheroSalida);
    }
    return !fallo;
}

bool clsFicherosSalida::booCopiar(const std::string& p_strUnidad, int16_t p_intDiscos, int64_t p_lngLongitud)
{
    int16_t parte = 1;
    int64_t caracteres = 0;
    bool cancelado = false;
    m_strPrefijoProgreso = strMensaje("300");
    std::string destino = strDestino(p_strUnidad, parte, p_lngLongitud > TamanoParte);
    Informar(parte, p_intDiscos, destino);
    if (p_strUnidad.empty() || !booExisteFichero(m_strFicheroDisco)) {
        if (p_strUnidad.empty()) {
            m_strMotivo = strSinDestino();
        }
        return !p_strUnidad.empty();
    }
    const std::string disco = plataforma::ResolverRuta(m_strFicheroDisco);
    const bool extraible = clsListaUnidades::booExtraible(p_strUnidad);
    std::vector<std::string> escritas;
    if (m_colTramos) {
        m_booRenombradas = false;
        cancelado = !booCopiarTramos(p_strUnidad, p_intDiscos, disco, extraible, destino, escritas);
        for (size_t k = 0; k < escritas.size() && !cancelado && !extraible; ++k) {
            cancelado = !booPaso(p_strUnidad, [&] { Sincronizar(escritas[k]); });
        }
        // A part renamed into the folder is there once the folder's entry is on the disk too.
        if (!cancelado && m_booRenombradas) {
            cancelado = !booPaso(p_strUnidad, [&] { Sincronizar(plataforma::ResolverRuta(p_strUnidad)); });
        }
        return !cancelado;
    }
    // The part on its way is held in memory (at most a part and a line), so that it reaches
    // its destination in one write and a retry writes it again whole.
    std::string parcial;
    const auto escribir = [&] {
        return booPaso(p_strUnidad, [&] { EscribirParte(destino, parcial, extraible); });
    };
    std::unique_ptr<clsLectorPartes> bytes;
    std::istream origen(nullptr);
    const bool abierto = booPaso(p_strUnidad, [&] {
        bytes = std::make_unique<clsLectorPartes>(disco);
        if (!bytes->booAbierto()) {
            FalloSistema();
        }
        origen.rdbuf(bytes.get());
    });
    cancelado = !abierto;
    if (abierto) {
        parcial.reserve(static_cast<size_t>(std::min(p_lngLongitud, TamanoParte + 4 * LongitudRegistro)));
    }
    // Read in blocks: the file may be a whole presentation of many disks.
    plataforma::LectorLineas lector(origen);
    std::string_view linea;
    bool hayLinea = false;
    while (!cancelado) {
        if (!booPaso(p_strUnidad, [&] { hayLinea = lector.Siguiente(linea); })) {
            cancelado = true;
            break;
        }
        if (!hayLinea) {
            break;
        }
        const int64_t largo = static_cast<int64_t>(linea.size());
        if (largo >= LongitudRegistro && caracteres == 0 && extraible) {
            m_booAceptar = true;
            if (!booNuevoDisco(p_strUnidad)) {
                m_booAceptar = false;
                cancelado = true;
                m_strMotivo = m_strIdioma == "C"
                                  ? "Presentación cancelada: copia interrumpida por el usuario."
                                  : "Aurkezpena ezeztatua: erabiltzaileak kopia eten du.";
            }
        }
        parcial.append(linea);
        parcial.append("\r\n");
        caracteres += largo;
        if (caracteres >= TamanoParte && !cancelado) {
            if (!escribir()) {
                cancelado = true;
                break;
            }
            escritas.push_back(destino);
            parcial.clear();
            caracteres = 0;
            ++parte;
            destino = strDestino(p_strUnidad, parte, true);
            Informar(parte, p_intDiscos, destino);
        }
    }
    origen.rdbuf(nullptr);
    bytes.reset();
    // Whatever is left is the last part: nothing of the file may stay behind.
    if (!cancelado && caracteres > 0) {
        cancelado = !escribir();
        escritas.push_back(destino);
    }
    // The copy ends with every part on the disk.
    for (size_t k = 0; k < escritas.size() && !cancelado && !extraible; ++k) {
        cancelado = !booPaso(p_strUnidad, [&] { Sincronizar(escritas[k]); });
    }
    // A copy that never opened its file leaves the diskette file as it was.
    if (abierto) {
        BorrarDisco(disco);
    }
    return !cancelado;
}

bool clsFicherosSalida::booCopiarTramos(const std::string& p_strUnidad, int16_t p_intDiscos,
                                        const std::string& p_strDisco, bool p_booExtraible,
                                        std::string p_strDestino, std::vector<std::string>& p_colEscritas)
{
    int fd = -1;
    const bool enPartes = !m_colPartes.empty();
    if (!enPartes && !booPaso(p_strUnidad, [&] {
            fd = ::open(p_strDisco.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                FalloSistema();
            }
        })) {
        return false;
    }
    // Parts on the destination's file system are renamed into it; a removable medium's disks are
    // written one by one, each taken out before the next.
    const bool renombrar =
        enPartes && !p_booExtraible && !m_colTramos->empty() &&
        MismoSistema(m_colTramos->front().strFichero, plataforma::ResolverRuta(p_strUnidad));
    bool cancelado = false;
    int16_t parte = 1;
    std::string& destino = p_strDestino;
    for (const Tramo& tramo : *m_colTramos) {
        if (tramo.lngPrimera >= LongitudRegistro && p_booExtraible) {
            m_booAceptar = true;
            if (!booNuevoDisco(p_strUnidad)) {
                m_booAceptar = false;
                m_strMotivo = m_strIdioma == "C"
                                  ? "Presentación cancelada: copia interrumpida por el usuario."
                                  : "Aurkezpena ezeztatua: erabiltzaileak kopia eten du.";
                cancelado = true;
                break;
            }
        }
        bool renombrada = false;
        if (!booPaso(p_strUnidad, [&] {
                // A part whose fsync failed goes by copy: renamed, the failure would go unseen.
                if (renombrar && tramo.intErrorDisco == 0 && RenombrarParte(tramo, destino)) {
                    m_booRenombradas = renombrada = true;
                } else {
                    CopiarTramo(fd, tramo, destino, p_booExtraible);
                }
            })) {
            cancelado = true;
            break;
        }
        // A part already on the disk needs only its folder's entry synced.
        if (!renombrada || !tramo.booEnDisco) {
            p_colEscritas.push_back(destino);
        }
        if (tramo.booLleno) {
            ++parte;
            destino = strDestino(p_strUnidad, parte, true);
            Informar(parte, p_intDiscos, destino);
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    BorrarDisco(p_strDisco);
    return !cancelado;
}

bool clsFicherosSalida::booNuevoDisco(const std::string& p_strUnidad)
{
    return plataforma::Atrapar("Nuevo Disco", [&] {
        const std::string texto =
            m_strIdioma == "C" ? "Inserte un disco en la unidad " + p_strUnidad : "@" + p_strUnidad;
        return plataforma::MsgBox(texto, plataforma::vbOKCancel, "Atención...") == plataforma::vbOK;
    });
}

bool clsFicherosSalida::booExisteFichero(const std::string& p_strFichero)
{
    if (p_strFichero.empty()) {
        return false;
    }
    auto ruta = plataforma::BuscarRuta(p_strFichero);
    struct stat st {
    };
    return ruta && ::stat(ruta->c_str(), &st) == 0;
}

bool clsFicherosSalida::booPaso(const std::string& p_strUnidad, const std::function<void()>& p_fnPaso)
{
    for (;;) {
        const auto fallo = plataforma::Capturar(p_fnPaso);
        if (!fallo) {
            return true;
        }
        std::string texto;
        switch (fallo->Number()) {
        case plataforma::errDiscoLleno:
            texto = strMensaje("305");
            break;
        case plataforma::errDiscoNoPreparado:
            texto = strMensaje("306");
            break;
        case plataforma::errRutaNoEncontrada:
            texto = strMensaje("307");
            break;
        default:
            texto = fallo->Description();
            break;
        }
        marcha::PunteroPredeterminado();
        texto += ": " + p_strUnidad;
        // Cancel is the default, so that an unanswered box never repeats the step for ever.
        const int respuesta = plataforma::MsgBox(
            texto, plataforma::vbRetryCancel | plataforma::vbCritical | plataforma::vbDefaultButton2,
            "Generar Ficheros");
        if (respuesta != plataforma::vbRetry) {
            m_booAceptar = false;
            m_strMotivo = texto;
            return false;
        }
        marcha::PunteroEspera();
    }
}

void clsFicherosSalida::Informar(int16_t p_intParte, int16_t p_intDiscos, const std::string& p_strDestino)
{
    if (!m_objGestorProgreso || p_intDiscos <= 0) {
        return;
    }
    m_objGestorProgreso->curProgreso(
        plataforma::Currency::desdeEntero(DividirMitadPar(p_intParte * 100, p_intDiscos)));
    m_objGestorProgreso->strProcesoEnCurso(m_strPrefijoProgreso + " " + std::to_string(p_intParte) + "/" +
                                           std::to_string(p_intDiscos));
    m_objGestorProgreso->strProcesoGeneral(
        m_strUnidadMostrada.empty()
            ? p_strDestino
            : plataforma::UnirRuta(m_strUnidadMostrada, plataforma::NombreDe(p_strDestino)));
}

std::string clsFicherosSalida::strSinDestino() const
{
    return m_strIdioma == "C" ? "Presentación cancelada: no se eligió el destino."
                              : "Aurkezpena ezeztatua: ez da helburua aukeratu.";
}

std::string clsFicherosSalida::strMensaje(const std::string& p_strCodigo)
{
    return m_objGestorMensajes ? m_objGestorMensajes->strMensaje(p_strCodigo, "MEN", m_strIdioma) : "";
}

std::string clsFicherosSalida::strDestino(const std::string& p_strUnidad, int16_t p_intParte,
                                          bool p_booNumerado) const
{
    std::string destino = plataforma::UnirRuta(p_strUnidad, m_strFicheroSalida);
    return p_booNumerado ? destino + "." + Tres(p_intParte) : destino;
}

} // namespace rumbo
