// A slot is held by an open-file-description write lock on its file, which the system lets go
// when the copy ends, crash or not; a file that can be locked again belongs to nobody. The
// lock database is opened through the storage layer, whose own lock file decides the shared
// and exclusive uses; the unique pair (OBJETO, VALOR) of BLOQUEOS decides who holds a lock.
#include "main/arranque/clsGestorRed.h"

#include "dll/deposito/Cursor.h"
#include "main/comun/BFG_FINI.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

namespace
{

constexpr const char* TituloPrograma = "TR917_2003";
constexpr int MaxUsuarios = 9999;
// A file may be replaced between its open and its lock by a copy that removes a stale slot.
constexpr int IntentosApertura = 3;

// The whole file locked for writing, without waiting: false while another holder has it.
bool Retener(int fd)
{
    struct flock fl {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// True while the open file is the one at the path (not removed or replaced meanwhile).
bool EnSuSitio(int fd, const std::string& ruta)
{
    struct stat abierto {
    }, enRuta{};
    return ::fstat(fd, &abierto) == 0 && abierto.st_nlink > 0 && ::stat(ruta.c_str(), &enRuta) == 0 &&
           abierto.st_dev == enRuta.st_dev && abierto.st_ino == enRuta.st_ino;
}

// How an attempt to hold a slot file ended.
enum class Retencion { Retenido, Ocupado, NoExiste, Error };

// Opens the file and holds it; on success fd is the open, locked file.
Retencion Abrir(const std::string& ruta, bool crear, int& fd)
{
    for (int intento = 0; intento < IntentosApertura; ++intento) {
        fd = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC | (crear ? O_CREAT : 0), 0666);
        if (fd < 0)
            return errno == ENOENT ? Retencion::NoExiste : Retencion::Error;
        if (!Retener(fd)) {
            ::close(fd);
            fd = -1;
            return Retencion::Ocupado;
        }
        if (EnSuSitio(fd, ruta))
            return Retencion::Retenido;
        ::close(fd);
        fd = -1;
        if (!crear && ::access(ruta.c_str(), F_OK) != 0)
            return Retencion::NoExiste;
    }
    return Retencion::Ocupado;
}

std::string NombreUsuario(int numero)
{
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "Usuario_%04d.TXT", numero);
    return nombre;
}

// A user name as slots are named; any other text in a lock row names no slot file, and is never
// made into a path.
bool EsNombreUsuario(const std::string& nombre)
{
    return nombre.size() == 16 && nombre.compare(0, 8, "Usuario_") == 0 &&
           plataforma::SoloDigitos(nombre.substr(8, 4)) && nombre.compare(12, 4, ".TXT") == 0 &&
           nombre.substr(8, 4) != "0000";
}

bool EsIni(const std::filesystem::directory_entry& e)
{
    const std::string nombre = e.path().filename().string();
    std::error_code ec;
    return e.is_regular_file(ec) && nombre.size() > 4 && nombre.front() != '.' &&
           plataforma::IgualesSinCaso(std::string_view(nombre).substr(nombre.size() - 4), ".INI");
}

// The lock database that the first copy on a working folder finds missing: made beside it
// under a private name and linked into place, so that two copies starting at once end up
// with the one database.
void CrearBaseRed(const std::string& ruta)
{
    const std::string temporal =
        plataforma::UnirRuta(plataforma::CarpetaDe(ruta),
                             "." + plataforma::NombreDe(ruta) + "." + std::to_string(::getpid()) + ".nuevo");
    ::unlink(temporal.c_str());
    {
        auto bd = deposito::BaseDatos::Crear(temporal);
        bd->EjecutarGuion(
            "CREATE TABLE BLOQUEOS (OBJETO TEXT NOT NULL, VALOR TEXT NOT NULL, USUARIO TEXT NOT "
            "NULL, PRIMARY KEY (OBJETO, VALOR));"
            "CREATE INDEX BLOQUEOS_USUARIO ON BLOQUEOS (USUARIO);");
    }
    // A file system without hard links gets the file by renaming, which another copy's
    // database could only meet in the same instant.
    if (::link(temporal.c_str(), ruta.c_str()) != 0 && errno != EEXIST && !plataforma::ExisteFichero(ruta))
        ::rename(temporal.c_str(), ruta.c_str());
    ::unlink(temporal.c_str());
}

} // namespace

clsGestorRed::clsGestorRed(std::vector<std::string> p_colCarpetasPrograma)
{
    m_strCarpetaUsuarios = p_colCarpetasPrograma.empty()
                               ? "_Usuarios"
                               : plataforma::UnirRuta(p_colCarpetasPrograma.front(), "_Usuarios");
    CargarConfiguracionRed(p_colCarpetasPrograma);
}

std::shared_ptr<clsGestorRed> clsGestorRed::Iniciar(std::vector<std::string> p_colCarpetasPrograma,
                                                    const std::string& p_strCarpetaTrabajo)
{
    auto red = std::make_shared<clsGestorRed>(std::move(p_colCarpetasPrograma));
    std::string usuarios = plataforma::UnirRuta(p_strCarpetaTrabajo, "_Usuarios");
    if (!red->booInicializar(usuarios)) {
        // Other users' slots in a folder this user may not write into are no one's refusal.
        const std::string carpeta = red->strCarpetaUsuarios();
        if (::access(carpeta.c_str(), W_OK | X_OK) != 0 &&
            (errno == EACCES || errno == EPERM || errno == EROFS))
            plataforma::MsgBox("No tiene permiso para escribir en la carpeta de usuarios '" + carpeta + "'.",
                               plataforma::vbInformation, "Keltoriako Kontseilua");
        return nullptr;
    }
    red->strBD_RED(plataforma::UnirRuta(p_strCarpetaTrabajo, "KV91703RED.MDB"));
    if (!red->booConectarAccesoCompartido()) {
        const long n = red->m_lngErrorConexion;
        plataforma::MsgBox(n == deposito::errMotorSinPermiso || n == deposito::errMotorSoloLectura
                               ? "No tiene permiso para escribir en la base de datos de red '" +
                                     red->strBD_RED() + "' o en su carpeta."
                           : n == plataforma::errDiscoLleno
                               ? "No hay espacio suficiente en el disco de la base de datos de red '" +
                                     red->strBD_RED() + "'."
                               : std::string("El programa está bloqueado por otro usuario."),
                           plataforma::vbInformation, "Keltoriako Kontseilua");
        return nullptr;
    }
    return red;
}

clsGestorRed::~clsGestorRed()
{
    Desconectar();
    LiberarUsuario();
}

void clsGestorRed::CargarConfiguracionRed(const std::vector<std::string>& p_colCarpetas)
{
    // A configuration that cannot be read leaves network management on, as no setting does.
    plataforma::Callar(false, [&] {
        for (const std::string& carpeta : p_colCarpetas) {
            std::error_code ec;
            std::vector<std::string> ficheros;
            for (const auto& e : std::filesystem::directory_iterator(carpeta, ec))
                if (EsIni(e))
                    ficheros.push_back(e.path().string());
            std::sort(ficheros.begin(), ficheros.end());
            for (const std::string& ini : ficheros) {
                const std::string habilitado = UCase(strLeerIni(ini, "Configuracion Red", "Habilitado", ""));
                if (habilitado != "SI" && habilitado != "NO")
                    continue;
                m_booHabilitado = habilitado == "SI";
                m_strFicheroIni = ini;
                const std::string usuarios = strLeerIni(ini, "Configuracion Red", "Carpeta Usuarios", "");
                if (!usuarios.empty())
                    m_strCarpetaUsuarios = usuarios;
                return true;
            }
        }
        return true;
    });
}

bool clsGestorRed::booConectado() const
{
    return !m_booHabilitado || m_dtbRed != nullptr;
}

bool clsGestorRed::booActivo() const
{
    return !m_booHabilitado || m_intFichero >= 0;
}

bool clsGestorRed::booInicializar(std::string& p_strCarpetaUsuarios)
{
    p_strCarpetaUsuarios = Trim(p_strCarpetaUsuarios);
    if (!p_strCarpetaUsuarios.empty())
        m_strCarpetaUsuarios = p_strCarpetaUsuarios;
    // Only the last level is made; an existing folder is fine.
    ::mkdir(m_strCarpetaUsuarios.c_str(), 0777);
    if (!booCrearUsuario())
        return false;
    return booActivo();
}

std::string clsGestorRed::strRutaUsuario(const std::string& p_strFichero) const
{
    return plataforma::UnirRuta(m_strCarpetaUsuarios, p_strFichero);
}

bool clsGestorRed::booCrearUsuario()
{
    if (!m_booHabilitado) {
        plataforma::MsgBox("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\nComprobar "
                           "configuración en: '" +
                               m_strFicheroIni + "'.",
                           plataforma::vbExclamation, "Keltoriako Kontseilua");
        return true;
    }
    return plataforma::Atrapar("Crear Usuario", [&] {
        for (int n = 1; n <= MaxUsuarios; ++n)
            if (booAbrirFicheroUsuario(NombreUsuario(n)))
                return true;
        return false;
    });
}

bool clsGestorRed::booAbrirFicheroUsuario(const std::string& p_strFichero)
{
    int fd = -1;
    if (Abrir(strRutaUsuario(p_strFichero), true, fd) != Retencion::Retenido)
        return false;
    LiberarUsuario();
    m_intFichero = fd;
    m_strUsuario = p_strFichero;
    return true;
}

void clsGestorRed::LiberarUsuario()
{
    if (m_intFichero >= 0) {
        // Removed while still held: once let go, another copy may take the number at once,
        // and its file must not be the one removed here.
        if (EnSuSitio(m_intFichero, strRutaUsuario(m_strUsuario)))
            ::unlink(strRutaUsuario(m_strUsuario).c_str());
        ::close(m_intFichero);
    }
    m_intFichero = -1;
    m_strUsuario.clear();
}

bool clsGestorRed::booConectarAccesoCompartido()
{
    return booConectar(false);
}

bool clsGestorRed::booConectarAccesoExclusivo()
{
    if (!m_booHabilitado)
        return true;
    // Asked without letting go of anything: the own connection is closed (the exclusive open
    // needs it) but the own locks stay until the answer is known, and a refusal gives the
    // shared use back with them as they were, so that no other station takes what this one's
    // windows still hold.
    m_dtbRed.reset();
    if (booConectar(true))
        return true;
    booConectar(false, true);
    return false;
}

bool clsGestorRed::booConectar(bool p_booExclusivo, bool p_booConservarBloqueos)
{
    if (!m_booHabilitado)
        return true;
    if (!booActivo()) {
        plataforma::MsgBox("No se puede conectar si el usuario no está dado de alta.",
                           plataforma::vbInformation, TituloPrograma);
        return false;
    }
    Desconectar();
    if (m_strBD_RED.empty()) {
        plataforma::MsgBox("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar",
                           plataforma::vbOKOnly, TituloPrograma);
        return false;
    }
    // The engine's refusals (in use, missing, not a database) are this operation's answer;
    // the start tells a permission problem from a refusal by the number kept.
    plataforma::ErrorVB error(0);
    const bool ok = plataforma::Capturar(error, false, [&] {
        if (!plataforma::BuscarRuta(m_strBD_RED))
            CrearBaseRed(m_strBD_RED);
        m_dtbRed = deposito::BaseDatos::Abrir(m_strBD_RED, {p_booExclusivo, false});
        // The clean-up also proves that the database is a lock database that can be written.
        Coleccion p;
        if (p_booExclusivo) {
            m_dtbRed->Ejecutar("DELETE FROM BLOQUEOS");
        } else if (p_booConservarBloqueos) {
            m_dtbRed->Consultar("SELECT count(*) FROM BLOQUEOS");
        } else {
            p.Add(Variant(m_strUsuario));
            m_dtbRed->Ejecutar("DELETE FROM BLOQUEOS WHERE USUARIO = ?", &p);
        }
        return true;
    });
    m_lngErrorConexion = ok ? 0 : error.Number();
    if (!ok)
        Desconectar();
    return ok;
}

void clsGestorRed::Desconectar()
{
    if (m_dtbRed && m_booHabilitado && !m_strUsuario.empty())
        Desbloquear("", "");
    m_dtbRed.reset();
}

bool clsGestorRed::booInsertarBloqueo(const std::string& p_strObjeto, const std::string& p_strValor)
{
    // A refused insert is the answer the lock logic reads, not a failure to report.
    return plataforma::Callar(false, [&] {
        if (!m_dtbRed)
            return false;
        Coleccion p;
        p.Add(Variant(p_strObjeto));
        p.Add(Variant(p_strValor));
        p.Add(Variant(m_strUsuario));
        m_dtbRed->Ejecutar("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)", &p);
        return true;
    });
}

bool clsGestorRed::booBloquear(const std::string& p_strObjeto, const std::string& p_strValor)
{
    if (!m_booHabilitado)
        return true;
    const std::string objeto = UCase(Trim(p_strObjeto));
    std::string valor = UCase(Trim(p_strValor));
    if (objeto.empty()) {
        plataforma::MsgBox("Debe especificar el Objeto que desea bloquear.", plataforma::vbExclamation,
                           "Red");
        return false;
    }
    if (valor.empty())
        valor = "-";
    if (booInsertarBloqueo(objeto, valor))
        return true;
    const std::string titular = strUsuarioBloqueo(objeto, valor);
    if (titular.empty())
        return false;
    if (plataforma::IgualesSinCaso(Trim(titular), Trim(m_strUsuario)))
        return true;
    if (booUsuarioEnLinea(titular))
        return false;
    return booInsertarBloqueo(objeto, valor);
}

std::string clsGestorRed::strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor)
{
    // No row, or no database to read it from: nobody the caller could wait for.
    return plataforma::Callar(std::string(), [&] {
        if (!m_dtbRed)
            return std::string();
        Coleccion p;
        p.Add(Variant(p_strObjeto));
        p.Add(Variant(p_strValor));
        auto cur = m_dtbRed->Consultar("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?", &p);
        return cur->EOF_() ? std::string() : cur->Texto(0);
    });
}

bool clsGestorRed::booUsuarioEnLinea(const std::string& p_strUsuario)
{
    m_strUsuarioenLinea.clear();
    // No running copy holds such a name: its rows are stale (an empty one would mean every row).
    if (!EsNombreUsuario(p_strUsuario) && !p_strUsuario.empty()) {
        BorrarBloqueosUsuario(p_strUsuario);
        return false;
    }
    const std::string ruta = strRutaUsuario(p_strUsuario);
    // Without the users folder nothing tells whether the holder still runs: it is taken as
    // running rather than have its locks taken from it.
    bool enLinea = true;
    if (plataforma::ExisteCarpeta(m_strCarpetaUsuarios)) {
        int fd = -1;
        switch (Abrir(ruta, false, fd)) {
        case Retencion::NoExiste:
            BorrarBloqueosUsuario(p_strUsuario);
            enLinea = false;
            break;
        case Retencion::Retenido:
            // Its rows go while its file is still held here, so that no copy can take that
            // number and lock anything under it before they are gone.
            BorrarBloqueosUsuario(p_strUsuario);
            ::unlink(ruta.c_str());
            ::close(fd);
            enLinea = false;
            break;
        case Retencion::Ocupado:
        case Retencion::Error:
            break;
        }
    }
    if (enLinea)
        m_strUsuarioenLinea = p_strUsuario;
    return enLinea;
}

bool clsGestorRed::booBorrar(const std::string& p_strSQL, const Coleccion& p_Parametros)
{
    // Deletions that fail are passed over: the rows go at the next clean-up.
    return plataforma::Callar(false, [&] {
        if (!m_dtbRed)
            return false;
        m_dtbRed->Ejecutar(p_strSQL, &p_Parametros);
        return true;
    });
}

void clsGestorRed::BorrarBloqueosUsuario(const std::string& p_strUsuario)
{
    Coleccion p;
    if (p_strUsuario.empty()) {
        booBorrar("DELETE FROM BLOQUEOS", p);
        return;
    }
    p.Add(Variant(p_strUsuario));
    booBorrar("DELETE FROM BLOQUEOS WHERE USUARIO = ?", p);
}

void clsGestorRed::Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor)
{
    if (!m_booHabilitado)
        return;
    const std::string objeto = UCase(Trim(p_strObjeto));
    const std::string valor = UCase(Trim(p_strValor));
    Coleccion p;
    if (objeto.empty() && valor.empty()) {
        // With no slot held there is no own name, and an empty one would mean every row.
        if (!m_strUsuario.empty())
            BorrarBloqueosUsuario(m_strUsuario);
        return;
    }
    p.Add(Variant(objeto));
    if (valor.empty()) {
        p.Add(Variant(m_strUsuario));
        booBorrar("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND USUARIO = ?", p);
    } else {
        p.Add(Variant(valor));
        booBorrar("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?", p);
    }
}

} // namespace principal
