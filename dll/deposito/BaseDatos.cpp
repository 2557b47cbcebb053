// The SQLite connection: opening under a lock on the lock file beside the database,
// the text collation and LIKE without case, the statement cache, bound values,
// transactions and the catalogue look-ups.
#include "dll/deposito/BaseDatos.h"

#include "dll/deposito/internal/MotorInterno.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deposito
{
using plataforma::Coleccion;
using plataforma::ErrorVB;
using plataforma::TipoVariant;
using plataforma::Variant;

namespace
{

constexpr size_t MaxSentenciasEnCache = 128;
constexpr int EsperaOcupadoMs = 5000;

BaseDatos::Paso& PasoEscritura()
{
    static BaseDatos::Paso paso;
    return paso;
}

void Pasar(const char* p_szPaso)
{
    if (const auto& paso = PasoEscritura())
        paso(p_szPaso);
}

// Primary weight (letter without accent; Ñ a letter of its own after N) and the secondary
// one (which accent) of an upper-case code point, so that Á sorts next to A and equals only
// itself.
struct Peso {
    uint32_t primario;
    uint32_t secundario;
};

Peso PesoDe(char32_t cp)
{
    // Latin-1 upper-case letters from 0xC0 to 0xDF: base letter and accent number.
    static const char base[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTS";
    if (cp >= 0xC0 && cp <= 0xDF && cp != 0xD7) {
        if (cp == 0xD1) // Ñ
            return {static_cast<uint32_t>('N') * 2 + 1, 0};
        return {static_cast<uint32_t>(base[cp - 0xC0]) * 2, static_cast<uint32_t>(cp - 0xBF)};
    }
    if (cp == 0x178) // Ÿ
        return {static_cast<uint32_t>('Y') * 2, 40};
    return {static_cast<uint32_t>(cp) * 2, 0};
}

int CompararTexto(void*, int n1, const void* t1, int n2, const void* t2)
{
    // Case goes first, by the system's one upper-casing; then letters weigh as above.
    const std::string a =
        plataforma::UCase(std::string_view(static_cast<const char*>(t1), static_cast<size_t>(n1)));
    const std::string b =
        plataforma::UCase(std::string_view(static_cast<const char*>(t2), static_cast<size_t>(n2)));
    size_t ia = 0, ib = 0;
    int desempate = 0;
    while (ia < a.size() && ib < b.size()) {
        Peso pa = PesoDe(plataforma::utf8::Leer(a, ia)), pb = PesoDe(plataforma::utf8::Leer(b, ib));
        if (pa.primario != pb.primario)
            return pa.primario < pb.primario ? -1 : 1;
        if (desempate == 0 && pa.secundario != pb.secundario)
            desempate = pa.secundario < pb.secundario ? -1 : 1;
    }
    if (ia < a.size())
        return 1;
    if (ib < b.size())
        return -1;
    return desempate;
}

// The code points of a text in upper case: LIKE compares them one by one.
std::u32string Codigos(const unsigned char* t)
{
    std::u32string r;
    if (!t)
        return r;
    const std::string s = plataforma::UCase(reinterpret_cast<const char*>(t));
    for (size_t i = 0; i < s.size();)
        r.push_back(plataforma::utf8::Leer(s, i));
    return r;
}

// LIKE with % and _ (and an optional escape), comparing letters without case.
bool Coincide(const std::u32string& patron, size_t ip, const std::u32string& texto, size_t it,
              char32_t escape)
{
    while (ip < patron.size()) {
        char32_t c = patron[ip];
        if (c == escape && ip + 1 < patron.size()) {
            if (it >= texto.size() || patron[ip + 1] != texto[it])
                return false;
            ip += 2;
            ++it;
        } else if (c == U'%') {
            while (ip < patron.size() && patron[ip] == U'%')
                ++ip;
            if (ip == patron.size())
                return true;
            for (size_t k = it; k <= texto.size(); ++k)
                if (Coincide(patron, ip, texto, k, escape))
                    return true;
            return false;
        } else {
            if (it >= texto.size() || (c != U'_' && c != texto[it]))
                return false;
            ++ip;
            ++it;
        }
    }
    return it == texto.size();
}

void FuncionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t escape = 0xFFFFFFFF;
    if (argc == 3) {
        std::u32string e = Codigos(sqlite3_value_text(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // In SQL, "x LIKE y" calls like(y, x): the pattern comes first.
    std::u32string patron = Codigos(sqlite3_value_text(argv[0]));
    std::u32string texto = Codigos(sqlite3_value_text(argv[1]));
    sqlite3_result_int(ctx, Coincide(patron, 0, texto, 0, escape) ? 1 : 0);
}

std::string RutaBloqueo(const std::string& ruta)
{
    std::string nombre = plataforma::NombreDe(ruta);
    auto punto = nombre.rfind('.');
    std::string base = punto == std::string::npos ? nombre : nombre.substr(0, punto);
    std::string carpeta = plataforma::CarpetaDe(ruta);
    return carpeta.empty() ? base + ".ldb" : plataforma::UnirRuta(carpeta, base + ".ldb");
}

// Bytes of the lock file. Every user holds the first (shared, or exclusive for exclusive use).
// A writer holds the third for the whole of its transaction; the next writer in line holds
// the second while it waits for the third, so that the writer that has just finished finds
// the line taken and cannot cut in again.
constexpr off_t ByteUso = 0, ByteTurno = 1, ByteEscritor = 2;
constexpr std::chrono::microseconds PausaCorta{100}, PausaLarga{1000};
constexpr std::chrono::milliseconds EsperaPausaCorta{20};
// How long a lock file held exclusively is tried again before its holder is taken to hold the
// database, rather than to be letting it go.
constexpr std::chrono::milliseconds EsperaCierreAjeno{250};

bool Cerrojo(int fd, short tipo, off_t byte, bool esperar = false)
{
    struct flock fl {
    };
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    if (!esperar)
        return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
    int rc;
    while ((rc = ::fcntl(fd, F_OFD_SETLKW, &fl)) != 0 && errno == EINTR) {
    }
    return rc == 0;
}

// The lock files whose writer byte a connection of this process holds: another connection
// of the same process must not wait in the kernel for it, since nobody would let it go.
std::mutex escritoresPropiosMutex;
std::multiset<std::pair<dev_t, ino_t>> escritoresPropios;

std::pair<dev_t, ino_t> Identidad(int fd)
{
    struct stat st {
    };
    ::fstat(fd, &st);
    return {st.st_dev, st.st_ino};
}

// Waits for a lock, polling briefly at first (a write takes well under a millisecond) and
// then less often, until the engine's wait runs out: true when the turn came.
template <class F> bool Esperar(F&& intentar)
{
    using Reloj = std::chrono::steady_clock;
    const auto inicio = Reloj::now(), limite = inicio + std::chrono::milliseconds(EsperaOcupadoMs);
    for (;;) {
        if (intentar())
            return true;
        const auto ahora = Reloj::now();
        if (ahora >= limite)
            return false;
        std::this_thread::sleep_for(ahora - inicio < EsperaPausaCorta ? PausaCorta : PausaLarga);
    }
}

// SQLite's busy handler: the same short, even waits instead of its growing ones, which let
// the writer that just finished take the lock again and again while others sleep.
int Ocupado(void* inicio, int veces)
{
    using Reloj = std::chrono::steady_clock;
    auto& desde = *static_cast<Reloj::time_point*>(inicio);
    if (veces == 0)
        desde = Reloj::now();
    const auto pasado = Reloj::now() - desde;
    if (pasado >= std::chrono::milliseconds(EsperaOcupadoMs))
        return 0;
    std::this_thread::sleep_for(pasado < EsperaPausaCorta ? PausaCorta : PausaLarga);
    return 1;
}

void Configurar(BaseDatos::Impl& impl)
{
    sqlite3* db = impl.db;
    sqlite3_create_collation(db, ColacionTexto, SQLITE_UTF8, nullptr, CompararTexto);
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, FuncionLike, nullptr,
                            nullptr);
    sqlite3_create_function(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, FuncionLike, nullptr,
                            nullptr);
    sqlite3_busy_handler(db, Ocupado, &impl.inicioEspera);
    sqlite3_extended_result_codes(db, 1);
}

// Statements that SQLite runs only outside a transaction.
bool FueraDeTransaccion(const std::string& sql)
{
    const size_t i = sql.find_first_not_of(" \t\r\n");
    if (i == std::string::npos)
        return false;
    const std::string_view palabra = std::string_view(sql).substr(i, sql.find_first_of(" \t\r\n;", i) - i);
    for (const char* p : {"VACUUM", "ATTACH", "DETACH", "PRAGMA"})
        if (plataforma::IgualesSinCaso(palabra, p))
            return true;
    return false;
}

// A file the system refused to make or open, told by its cause.
[[noreturn]] void LanzarErrorSistema(int error, const std::string& ruta)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        plataforma::Lanzar(plataforma::errDiscoLleno,
                           TextoErrorMotor(plataforma::errDiscoLleno) + " '" + ruta + "'");
    case EROFS:
        plataforma::Lanzar(errMotorSoloLectura, TextoErrorMotor(errMotorSoloLectura) + " '" + ruta + "'");
    case ENOENT:
    case ENOTDIR:
        plataforma::Lanzar(errMotorNoEncontrado, TextoErrorMotor(errMotorNoEncontrado) + " '" + ruta + "'");
    default:
        plataforma::Lanzar(errMotorSinPermiso, TextoErrorMotor(errMotorSinPermiso) + " '" + ruta + "'");
    }
}

// True when the lock file that fd holds is still the one at its path: the last user of a
// database removes the file, and a lock taken on a removed file excludes nobody.
bool SigueEnSuSitio(int fd, const std::string& lock)
{
    struct stat abierto {
    }, enRuta{};
    return ::fstat(fd, &abierto) == 0 && abierto.st_nlink > 0 && ::stat(lock.c_str(), &enRuta) == 0 &&
           enRuta.st_dev == abierto.st_dev && enRuta.st_ino == abierto.st_ino;
}

// Takes the shared or exclusive lock on the lock file (an open-file-description lock, so that
// two connections of one process exclude each other as two processes do). A shared read-only
// user makes no lock file: reading a database, the definitions in the application folder
// above all, writes nothing beside it. It joins the lock file of a database that others use
// (an exclusive holder turns it away, and it keeps the file from going while it reads), and
// goes without one (-1) where there is none.
int Bloquear(const std::string& ruta, ModoApertura modo)
{
    const std::string lock = RutaBloqueo(ruta);
    const bool lector = modo.soloLectura && !modo.exclusivo;
    // Tries for a while: the last user of the database may be removing the lock file just
    // now, holding it exclusively for that instant, which a busy machine can stretch to tens
    // of milliseconds. A holder still there after the while holds the database.
    const auto limite = std::chrono::steady_clock::now() + EsperaCierreAjeno;
    for (;;) {
        int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC | (lector ? 0 : O_CREAT), 0666);
        const int error = errno;
        if (fd < 0 && !modo.exclusivo)
            fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (lector)
                return -1;
            LanzarErrorSistema(error, ruta);
        }
        bool bloqueado = Cerrojo(fd, modo.exclusivo ? F_WRLCK : F_RDLCK, ByteUso);
        if (bloqueado && SigueEnSuSitio(fd, lock))
            return fd;
        ::close(fd);
        if (std::chrono::steady_clock::now() >= limite)
            plataforma::Lanzar(errMotorEnUso, TextoErrorMotor(errMotorEnUso) + " '" + ruta + "'");
        std::this_thread::sleep_for(PausaLarga);
    }
}

// Lets go of the lock file; the last user removes it, as the engine the system was made
// for does, so that no lock file stays beside a closed database.
void Soltar(int fd, const std::string& ruta)
{
    const std::string lock = RutaBloqueo(ruta);
    if (Cerrojo(fd, F_WRLCK, ByteUso) && SigueEnSuSitio(fd, lock))
        ::unlink(lock.c_str());
    ::close(fd);
}

// Rolls back the journal of an interrupted write through a connection of its own that may
// write; a database that cannot be written is named as such, as no reader can use it before.
void DeshacerEscrituraInterrumpida(const std::string& ruta, const std::string& rutaPedida,
                                   bool p_booExclusiva)
{
    const std::string carpeta = plataforma::CarpetaDe(ruta);
    if (::access(ruta.c_str(), W_OK) != 0 || ::access(carpeta.empty() ? "." : carpeta.c_str(), W_OK) != 0)
        plataforma::Lanzar(
            errMotorSoloLectura,
            "La base de datos '" + rutaPedida +
                "' quedó a medio escribir y no se puede recuperar: no se puede escribir en ella "
                "ni en su carpeta.");
    // An exclusive reader already holds the lock file; another description of it would clash.
    const int fd = p_booExclusiva ? -1 : Bloquear(ruta, ModoApertura{});
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const std::string m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    if (fd >= 0)
        Soltar(fd, ruta);
    if (rc != SQLITE_OK) {
        const long n = NumeroDeCodigo(ext, m);
        plataforma::Lanzar(n, TextoErrorMotor(n) + " '" + rutaPedida + "'");
    }
}

} // namespace

std::string TextoErrorMotor(long numero)
{
    switch (numero) {
    case errMotorBloqueado:
        return "No se pudo bloquear la tabla; está en uso por otro usuario.";
    case errMotorClaveDuplicada:
        return "Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores "
               "duplicados en el índice, clave principal o relación.";
    case errMotorNoEncontrado:
        return "No se encontró el archivo.";
    case errMotorSoloLectura:
        return "No se puede actualizar. La base de datos o el objeto es de sólo lectura.";
    case errMotorEnUso:
        return "No se pudo usar el archivo; ya está en uso.";
    case errMotorSinPermiso:
        return "No se puede abrir el archivo para escribir en él; no tiene permiso.";
    case errMotorFaltanParametros:
        return "Pocos parámetros o nombre de campo desconocido.";
    case errMotorSintaxis:
        return "Error de sintaxis en la instrucción SQL.";
    case errMotorSinTabla:
        return "No se encuentra la tabla o consulta de entrada.";
    case errMotorRelacion:
        return "No se puede agregar, cambiar o eliminar el registro: se requiere o existe un registro "
               "relacionado.";
    case errMotorNulo:
        return "El campo no puede contener un valor nulo.";
    case errMotorFormato:
        return "Formato de base de datos no reconocido.";
    case errMotorTrasFin:
        return "Se encontraron caracteres después del final de la instrucción SQL.";
    case errMotorNoEsAccion:
        return "No se puede ejecutar una consulta de selección.";
    case errMotorConsultaAccion:
        return "No se puede abrir una consulta de acción.";
    case plataforma::errDiscoLleno:
        return "No hay espacio suficiente en el disco.";
    case errMotorTransaccionPerdida:
        return "La transacción se deshizo tras un error de escritura; no se guardó nada de ella.";
    default:
        return "Error del motor de base de datos.";
    }
}

long NumeroDeCodigo(int ext, const std::string& m)
{
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return errMotorClaveDuplicada;
    case SQLITE_CONSTRAINT_NOTNULL:
        return errMotorNulo;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return errMotorRelacion;
    case SQLITE_NOTADB:
        return errMotorFormato;
    default:
        break;
    }
    switch (ext & 0xFF) {
    case SQLITE_FULL:
        return plataforma::errDiscoLleno;
    case SQLITE_READONLY:
        return errMotorSoloLectura;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return errMotorBloqueado;
    case SQLITE_CANTOPEN:
        return errMotorNoEncontrado;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return errMotorFormato;
    case SQLITE_RANGE:
        return errMotorFaltanParametros;
    case SQLITE_ERROR:
        if (m.rfind("no such table", 0) == 0)
            return errMotorSinTabla;
        if (m.rfind("no such column", 0) == 0)
            return errMotorFaltanParametros;
        if (m.find("syntax error") != std::string::npos || m.rfind("incomplete input", 0) == 0 ||
            m.rfind("unrecognized token", 0) == 0)
            return errMotorSintaxis;
        return errMotorGeneral;
    default:
        return errMotorGeneral;
    }
}

BaseDatos::Impl::~Impl()
{
    if (aparte) {
        PararAparte();
        if (aparte->st)
            sqlite3_finalize(aparte->st);
    }
    for (auto& [sql, lista] : cache)
        for (auto* st : lista)
            sqlite3_finalize(st);
    if (db) {
        if (profundidadTransaccion > 0)
            Deshacer();
        sqlite3_close_v2(db);
    }
    if (fdBloqueo >= 0)
        Soltar(fdBloqueo, ruta);
}

plataforma::ErrorVB BaseDatos::Impl::Error(int rc) const
{
    int ext = db ? sqlite3_extended_errcode(db) : rc;
    std::string m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (ext == SQLITE_OK || ext == SQLITE_ROW || ext == SQLITE_DONE)
        ext = rc;
    long n = NumeroDeCodigo(ext, m);
    // A write that the system refused for want of room is a full disk, however the engine
    // classes it.
    if (db && (ext & 0xFF) == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC)
        n = plataforma::errDiscoLleno;
    return plataforma::ErrorVB(n, TextoErrorMotor(n) + " (" + m + ")");
}

void BaseDatos::Impl::Fallar(int rc) const
{
    throw Error(rc);
}

BaseDatos::Impl::Lista* BaseDatos::Impl::BuscarLista(const std::string& sql)
{
    auto it = cache.find(sql);
    if (it == cache.end())
        return nullptr;
    ultimoTexto = &it->first;
    ultimaLista = &it->second;
    return ultimaLista;
}

BaseDatos::Impl::Preparada BaseDatos::Impl::Preparar(const std::string& sql)
{
    AguardarAparte();
    // One look-up per use: the statement goes back to the slot it came from. A row after row
    // of one statement compares its text with the last slot's instead of hashing it.
    Lista* lista = ultimaLista && *ultimoTexto == sql ? ultimaLista : BuscarLista(sql);
    if (lista && !lista->empty()) {
        sqlite3_stmt* st = lista->back();
        lista->pop_back();
        --enCache;
        return {st, lista};
    }
    sqlite3_stmt* st = nullptr;
    const char* resto = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                &resto);
    if (rc != SQLITE_OK)
        Fallar(rc);
    if (!st)
        plataforma::Lanzar(errMotorSintaxis, TextoErrorMotor(errMotorSintaxis));
    // One statement per call: text after it (a second statement) is refused.
    for (; resto && *resto; ++resto)
        if (*resto != ' ' && *resto != '\t' && *resto != '\r' && *resto != '\n' && *resto != ';') {
            sqlite3_finalize(st);
            plataforma::Lanzar(errMotorTrasFin, TextoErrorMotor(errMotorTrasFin));
        }
    return {st, lista};
}

void BaseDatos::Impl::Devolver(sqlite3_stmt* st, const std::string& sql, Lista* lista)
{
    AguardarAparte();
    // No clearing of the values: every use binds each parameter anew before its first step,
    // and a value left bound is never read in between.
    sqlite3_reset(st);
    if (enCache >= MaxSentenciasEnCache) {
        sqlite3_finalize(st);
        return;
    }
    // The slot of a text seen before stays where it is (entries are never removed).
    if (!lista) {
        auto it = cache.try_emplace(sql).first;
        lista = &it->second;
        ultimoTexto = &it->first;
        ultimaLista = lista;
    }
    lista->push_back(st);
    ++enCache;
}

void BaseDatos::Impl::ComenzarEscritura()
{
    AguardarAparte();
    // Alone on the database (exclusive, or no lock file to share): no turn to wait for.
    if (fdBloqueo >= 0 && !modo.exclusivo) {
        if (!Esperar([&] { return Cerrojo(fdBloqueo, F_WRLCK, ByteTurno); }))
            plataforma::Lanzar(errMotorBloqueado, TextoErrorMotor(errMotorBloqueado));
        const auto id = Identidad(fdBloqueo);
        bool propio;
        {
            std::lock_guard<std::mutex> g(escritoresPropiosMutex);
            propio = escritoresPropios.count(id) > 0;
        }
        // The writer ahead finishes its transaction without waiting for anyone of ours: the
        // kernel hands its byte over the moment it lets go.
        bool escritor = propio ? Esperar([&] { return Cerrojo(fdBloqueo, F_WRLCK, ByteEscritor); })
                               : Cerrojo(fdBloqueo, F_WRLCK, ByteEscritor, true);
        Cerrojo(fdBloqueo, F_UNLCK, ByteTurno);
        if (!escritor)
            plataforma::Lanzar(errMotorBloqueado, TextoErrorMotor(errMotorBloqueado));
        std::lock_guard<std::mutex> g(escritoresPropiosMutex);
        escritoresPropios.insert(id);
        escritorTomado = true;
    }
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const plataforma::ErrorVB e = Error(SQLITE_BUSY);
        TerminarEscritura();
        throw e;
    }
}

void BaseDatos::Impl::TerminarEscritura() noexcept
{
    if (!escritorTomado)
        return;
    escritorTomado = false;
    Cerrojo(fdBloqueo, F_UNLCK, ByteEscritor);
    std::lock_guard<std::mutex> g(escritoresPropiosMutex);
    auto it = escritoresPropios.find(Identidad(fdBloqueo));
    if (it != escritoresPropios.end())
        escritoresPropios.erase(it);
}

void BaseDatos::Impl::ExigirTransaccionViva() const
{
    // After a full disk or an I/O error the engine may undo the open transaction by itself;
    // the statements that follow would then each commit on their own, out of the caller's
    // transaction. They are refused until the caller undoes its transaction.
    if (profundidadTransaccion > 0 && sqlite3_get_autocommit(db))
        plataforma::Lanzar(errMotorTransaccionPerdida, TextoErrorMotor(errMotorTransaccionPerdida));
}

void BaseDatos::Impl::Confirmar()
{
    PararAparte();
    Pasar("confirmar");
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        Fallar(SQLITE_ERROR);
    TerminarEscritura();
    Pasar("confirmado");
}

void BaseDatos::Impl::Deshacer() noexcept
{
    PararAparte();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    TerminarEscritura();
}

namespace
{
// What Currency::aTexto('.') writes (the decimals without their trailing zeros, no full stop
// for a whole amount), into p_Texto without building a string; answers its length.
size_t TextoImporte(plataforma::Currency p_Importe, char (&p_Texto)[32])
{
    const int64_t v = p_Importe.diezMilesimas();
    // The magnitude unsigned: the minimum has no positive counterpart.
    uint64_t magnitud = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    uint64_t fraccion = magnitud % 10000;
    magnitud /= 10000;
    char* p = p_Texto + sizeof(p_Texto);
    int cifras = 4;
    while (cifras > 0 && fraccion % 10 == 0) {
        fraccion /= 10;
        --cifras;
    }
    for (int k = 0; k < cifras; ++k, fraccion /= 10)
        *--p = static_cast<char>('0' + fraccion % 10);
    if (cifras > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + magnitud % 10);
        magnitud /= 10;
    } while (magnitud != 0);
    if (v < 0)
        *--p = '-';
    const size_t n = static_cast<size_t>(p_Texto + sizeof(p_Texto) - p);
    std::memmove(p_Texto, p, n);
    return n;
}

// Binds one value to ?i; a null pointer binds NULL.
void EnlazarValor(sqlite3_stmt* st, int i, const Variant* valor, const BaseDatos::Impl& impl,
                  bool textosFijos)
{
    int rc = SQLITE_OK;
    switch (valor ? valor->VarType() : TipoVariant::Null) {
    case TipoVariant::Empty:
    case TipoVariant::Null:
        rc = sqlite3_bind_null(st, i);
        break;
    case TipoVariant::Boolean:
        rc = sqlite3_bind_text(st, i, valor->CBool() ? "S" : "N", 1, SQLITE_STATIC);
        break;
    case TipoVariant::Integer:
    case TipoVariant::Long:
        rc = sqlite3_bind_int64(st, i, valor->CLng());
        break;
    case TipoVariant::Double:
        rc = sqlite3_bind_double(st, i, valor->CDbl());
        break;
    case TipoVariant::Currency: {
        // Amounts travel as exact decimal text, never as floating point. Bound in place, the
        // text waits in the connection's room for the parameter until the values are unbound.
        char propio[32];
        char(&t)[32] = textosFijos ? impl.importesEnlazados[static_cast<size_t>(i - 1)].t : propio;
        const size_t n = TextoImporte(valor->CCur(), t);
        rc = sqlite3_bind_text(st, i, t, static_cast<int>(n), textosFijos ? SQLITE_STATIC : SQLITE_TRANSIENT);
        break;
    }
    case TipoVariant::Date: {
        // A date as YYYY-MM-DD, a time alone as HH:MM:SS, both joined by a blank.
        plataforma::Fecha f = valor->CDate();
        bool conFecha = f.soloFecha().serie() != 0.0, conHora = f.soloHora().serie() != 0.0;
        std::string t = conHora && !conFecha ? f.aTexto("hh:mm:ss") : f.aTexto("yyyy-mm-dd");
        if (conHora && conFecha)
            t += " " + f.aTexto("hh:mm:ss");
        rc = sqlite3_bind_text(st, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case TipoVariant::String: {
        const std::string& t = *valor->SiTexto();
        rc = sqlite3_bind_text(st, i, t.data(), static_cast<int>(t.size()),
                               textosFijos ? SQLITE_STATIC : SQLITE_TRANSIENT);
        break;
    }
    default:
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    }
    if (rc != SQLITE_OK)
        impl.Fallar(rc);
}

void ExigirParametros(sqlite3_stmt* st, int dados)
{
    const int esperados = sqlite3_bind_parameter_count(st);
    if (esperados != dados)
        plataforma::Lanzar(errMotorFaltanParametros, TextoErrorMotor(errMotorFaltanParametros) + " (" +
                                                         std::to_string(esperados) + " / " +
                                                         std::to_string(dados) + ")");
}
} // namespace

void Enlazar(sqlite3_stmt* st, const Coleccion* parametros, const BaseDatos::Impl& impl, bool textosFijos)
{
    const int dados = parametros ? static_cast<int>(parametros->Count()) : 0;
    ExigirParametros(st, dados);
    if (textosFijos && impl.importesEnlazados.size() < static_cast<size_t>(dados))
        impl.importesEnlazados.resize(static_cast<size_t>(dados));
    for (int i = 1; i <= dados; ++i)
        EnlazarValor(st, i, &parametros->Item(i), impl, textosFijos);
}

void Enlazar(sqlite3_stmt* st, std::span<const Variant* const> valores, const BaseDatos::Impl& impl,
             bool textosFijos)
{
    ExigirParametros(st, static_cast<int>(valores.size()));
    if (textosFijos && impl.importesEnlazados.size() < valores.size())
        impl.importesEnlazados.resize(valores.size());
    for (size_t i = 0; i < valores.size(); ++i)
        EnlazarValor(st, static_cast<int>(i + 1), valores[i], impl, textosFijos);
}

BaseDatos::BaseDatos(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
BaseDatos::~BaseDatos() = default;

std::shared_ptr<BaseDatos> BaseDatos::Abrir(const std::string& rutaPedida, ModoApertura modo)
{
    auto encontrada = plataforma::BuscarRuta(rutaPedida);
    struct stat info {
    };
    if (!encontrada || ::stat(encontrada->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        plataforma::Lanzar(errMotorNoEncontrado,
                           TextoErrorMotor(errMotorNoEncontrado) + " '" + rutaPedida + "'");
    const std::string ruta = *encontrada;
    if (info.st_size == 0)
        plataforma::Lanzar(errMotorFormato, TextoErrorMotor(errMotorFormato) + " '" + rutaPedida + "'");
    // A file without write permission bits is read-only even for a user the system lets write.
    if (!modo.soloLectura && (::access(ruta.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0))
        plataforma::Lanzar(errMotorSinPermiso, TextoErrorMotor(errMotorSinPermiso) + " '" + rutaPedida + "'");

    auto impl = std::make_unique<Impl>();
    impl->ruta = ruta;
    impl->modo = modo;
    impl->fdBloqueo = Bloquear(ruta, modo);
    int banderas = (modo.soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(ruta.c_str(), &impl->db, banderas, nullptr);
    if (rc != SQLITE_OK)
        impl->Fallar(rc);
    Configurar(*impl);
    // Reading the catalogue tells a database from any other file, and changes nothing.
    rc = sqlite3_exec(impl->db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && sqlite3_extended_errcode(impl->db) == SQLITE_READONLY_ROLLBACK) {
        // A write cut short (a kill, a power loss, a full disk) left its journal, which only a
        // writer can roll back; until then no reader can see the data.
        DeshacerEscrituraInterrumpida(ruta, rutaPedida, modo.exclusivo);
        rc = sqlite3_exec(impl->db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        long n = NumeroDeCodigo(sqlite3_extended_errcode(impl->db), sqlite3_errmsg(impl->db));
        if (n == errMotorGeneral || n == errMotorSintaxis)
            n = errMotorFormato;
        plataforma::Lanzar(n, TextoErrorMotor(n) + " '" + rutaPedida + "'");
    }
    sqlite3_exec(impl->db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    if (!modo.soloLectura)
        sqlite3_exec(impl->db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    return std::shared_ptr<BaseDatos>(new BaseDatos(std::move(impl)));
}

std::shared_ptr<BaseDatos> BaseDatos::Crear(const std::string& ruta)
{
    if (plataforma::ExisteFichero(ruta))
        plataforma::Lanzar(plataforma::errFicheroExiste,
                           plataforma::DescripcionError(plataforma::errFicheroExiste));
    auto impl = std::make_unique<Impl>();
    impl->ruta = ruta;
    impl->modo = ModoApertura{true, false};
    impl->fdBloqueo = Bloquear(ruta, impl->modo);
    // Made here so that the umask decides its permissions (the engine would make it 0644): in a
    // folder shared by a group every member must be able to write it.
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        LanzarErrorSistema(errno, ruta);
    ::close(fd);
    int rc = sqlite3_open_v2(ruta.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        impl->Fallar(rc);
    Configurar(*impl);
    sqlite3_exec(impl->db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    sqlite3_exec(impl->db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    return std::shared_ptr<BaseDatos>(new BaseDatos(std::move(impl)));
}

std::shared_ptr<BaseDatos> BaseDatos::Abrir(const std::string& ruta, ModoApertura modo,
                                            const std::string& titulo) noexcept
{
    return plataforma::Atrapar(titulo, PBaseDatos(), [&] { return Abrir(ruta, modo); });
}

bool BaseDatos::booLeerFilas(const std::string& sql, const Coleccion* parametros, Coleccion& p_Filas,
                             const std::string& titulo) noexcept
{
    return plataforma::Atrapar(titulo, [&] {
        auto rs = Consultar(sql, parametros);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto fila = plataforma::NuevaColeccion();
            for (int k = 0; k < rs->NumeroCampos(); ++k)
                fila->AddSiNoExiste(rs->EsNulo(k) ? Variant::Null() : Variant(rs->Texto(k)),
                                    rs->NombreCampo(k));
            p_Filas.Add(Variant(fila));
        }
    });
}

const std::string& BaseDatos::Ruta() const
{
    return m_impl->ruta;
}
bool BaseDatos::SoloLectura() const
{
    return m_impl->modo.soloLectura;
}
bool BaseDatos::Exclusiva() const
{
    return m_impl->modo.exclusivo;
}
sqlite3* BaseDatos::Manejador() const
{
    return m_impl->db;
}
bool BaseDatos::EnTransaccion() const
{
    return m_impl->profundidadTransaccion > 0;
}

void BaseDatos::fnPaso(Paso p_fn)
{
    PasoEscritura() = std::move(p_fn);
}

template <class F> long BaseDatos::EjecutarEnlazando(const std::string& sql, F&& enlazar)
{
    const Impl::Preparada preparada = m_impl->Preparar(sql);
    sqlite3_stmt* st = preparada.st;
    // The values are unbound (and the statement reset) before this call returns, while the
    // caller's list still holds them: texts are bound without a copy.
    struct Devolucion {
        Impl& impl;
        const Impl::Preparada& preparada;
        const std::string& sql;
        ~Devolucion() { impl.Devolver(preparada.st, sql, preparada.lista); }
    } devolucion{*m_impl, preparada, sql};
    if (sqlite3_column_count(st) > 0 && sqlite3_stmt_readonly(st))
        plataforma::Lanzar(errMotorNoEsAccion, TextoErrorMotor(errMotorNoEsAccion));
    enlazar(st);
    m_impl->ExigirTransaccionViva();
    // A statement that writes takes the write lock before it reads, in its turn: a read lock
    // raised to a write lock at the end is what makes writers refuse each other.
    struct Escritura {
        Impl* impl = nullptr; // set while this statement's own transaction is open
        ~Escritura()
        {
            if (impl)
                impl->Deshacer();
        }
    } escritura;
    if (!sqlite3_stmt_readonly(st) && sqlite3_get_autocommit(m_impl->db) && !FueraDeTransaccion(sql)) {
        m_impl->ComenzarEscritura();
        escritura.impl = m_impl.get();
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        m_impl->Fallar(rc); // the rollback follows, once the message is taken
    const long filas = static_cast<long>(sqlite3_changes(m_impl->db));
    if (!sqlite3_stmt_readonly(st))
        Pasar("sentencia");
    if (escritura.impl) {
        m_impl->Confirmar();
        escritura.impl = nullptr;
    }
    return filas;
}

long BaseDatos::Ejecutar(const std::string& sql, const Coleccion* parametros)
{
    return EjecutarEnlazando(sql, [&](sqlite3_stmt* st) { Enlazar(st, parametros, *m_impl, true); });
}

long BaseDatos::Ejecutar(const std::string& sql, std::span<const Variant* const> valores)
{
    return EjecutarEnlazando(sql, [&](sqlite3_stmt* st) { Enlazar(st, valores, *m_impl, true); });
}

namespace
{
// How long either side looks at the other's count before sleeping on it: many rows' time, so
// that neither sleeps while rows follow each other.
constexpr auto kEsperaActiva = std::chrono::microseconds(500);

void Pausa()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits until p_listo() holds, sleeping on changes of p_cuenta once the active wait is over.
template <class F> void EsperarA(const std::atomic<uint32_t>& p_cuenta, F&& p_listo)
{
    if (p_listo())
        return;
    const auto limite = std::chrono::steady_clock::now() + kEsperaActiva;
    for (unsigned vueltas = 1;; ++vueltas) {
        Pausa();
        if (p_listo())
            return;
        if (vueltas % 64 == 0 && std::chrono::steady_clock::now() > limite)
            break;
    }
    for (;;) {
        const uint32_t visto = p_cuenta.load(std::memory_order_acquire);
        if (p_listo())
            return;
        p_cuenta.wait(visto, std::memory_order_acquire);
    }
}

// The thread apart: binds, steps and resets each statement handed over, in order, keeping its
// result in its place.
void CorrerAparte(BaseDatos::Impl& impl, BaseDatos::Impl::Aparte& a)
{
    using Aparte = BaseDatos::Impl::Aparte;
    uint32_t hechos = a.ejecutados.load(std::memory_order_relaxed);
    for (;;) {
        bool fin = false;
        EsperarA(a.avisos, [&] {
            if (a.fin.load(std::memory_order_acquire))
                return fin = true;
            return !a.parado.load(std::memory_order_acquire) &&
                   a.publicados.load(std::memory_order_acquire) != hechos;
        });
        if (fin)
            return;
        Aparte::Trabajo& t = a.trabajos[hechos % Aparte::kCapacidad];
        t.error.reset();
        t.filas = 0;
        try {
            impl.ExigirTransaccionViva();
            for (size_t i = 0; i < t.punteros.size(); ++i)
                EnlazarValor(a.st, static_cast<int>(i + 1), t.punteros[i], impl, true);
            int rc;
            while ((rc = sqlite3_step(a.st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                t.error = impl.Error(rc);
            else
                t.filas = static_cast<long>(sqlite3_changes(impl.db));
        } catch (const plataforma::ErrorVB& x) {
            t.error = x;
        } catch (...) {
            t.error = plataforma::ErrorVB(errMotorGeneral, TextoErrorMotor(errMotorGeneral));
        }
        sqlite3_reset(a.st);
        if (t.error && t.error->Number() != errMotorClaveDuplicada)
            a.parado.store(true, std::memory_order_relaxed);
        a.ejecutados.store(++hechos, std::memory_order_release);
        a.ejecutados.notify_one();
    }
}
} // namespace

void BaseDatos::Impl::AguardarAparte() const noexcept
{
    if (!aparte)
        return;
    const Aparte& a = *aparte;
    EsperarA(a.ejecutados, [&] {
        return a.ejecutados.load(std::memory_order_acquire) == a.publicados.load(std::memory_order_relaxed) ||
               a.parado.load(std::memory_order_acquire);
    });
}

void BaseDatos::Impl::PararAparte() noexcept
{
    if (!aparte || !aparte->hilo.joinable())
        return;
    Aparte& a = *aparte;
    // A child of a fork has the thread's handle and not the thread.
    if (a.proceso != ::getpid()) {
        a.hilo.detach();
        return;
    }
    AguardarAparte();
    a.publicados.store(a.ejecutados.load(std::memory_order_acquire), std::memory_order_relaxed);
    a.parado.store(false, std::memory_order_relaxed);
    a.fin.store(true, std::memory_order_release);
    a.avisos.fetch_add(1, std::memory_order_release);
    a.avisos.notify_one();
    a.hilo.join();
    a.fin.store(false, std::memory_order_relaxed);
}

namespace
{
// The ones waiting behind a failure already answered go on.
void Reanudar(BaseDatos::Impl::Aparte& a)
{
    if (!a.parado.load(std::memory_order_acquire))
        return;
    a.parado.store(false, std::memory_order_release);
    a.avisos.fetch_add(1, std::memory_order_release);
    a.avisos.notify_one();
}
} // namespace

long BaseDatos::PendientesAparte() const
{
    return m_impl->aparte ? static_cast<long>(m_impl->aparte->publicados.load(std::memory_order_relaxed) -
                                              m_impl->aparte->respondidos)
                          : 0;
}

bool BaseDatos::HayTerminadaAparte() const
{
    const auto& a = m_impl->aparte;
    return a && a->respondidos != a->publicados.load(std::memory_order_relaxed) &&
           a->ejecutados.load(std::memory_order_acquire) != a->respondidos;
}

bool BaseDatos::EjecutarAparte(const std::string& sql, std::span<const Variant* const> valores)
{
    // Outside a transaction each statement takes the write lock and commits itself: the
    // caller runs it as any other.
    if (!m_impl->db || sqlite3_get_autocommit(m_impl->db) || PendientesAparte() >= Impl::Aparte::kCapacidad)
        return false;
    if (!m_impl->aparte)
        m_impl->aparte = std::make_unique<Impl::Aparte>();
    Impl::Aparte& a = *m_impl->aparte;
    if (a.st && a.sql != sql) {
        m_impl->AguardarAparte();
        sqlite3_finalize(a.st);
        a.st = nullptr;
    }
    if (!a.st) {
        const Impl::Preparada preparada = m_impl->Preparar(sql);
        // The statement stays with the thread apart: out of the cache, finalized when done with.
        if (sqlite3_column_count(preparada.st) > 0 && sqlite3_stmt_readonly(preparada.st)) {
            m_impl->Devolver(preparada.st, sql, preparada.lista);
            plataforma::Lanzar(errMotorNoEsAccion, TextoErrorMotor(errMotorNoEsAccion));
        }
        a.st = preparada.st;
        a.sql = sql;
        a.parametros = sqlite3_bind_parameter_count(a.st);
    }
    if (a.parametros != static_cast<int>(valores.size()))
        plataforma::Lanzar(errMotorFaltanParametros, TextoErrorMotor(errMotorFaltanParametros) + " (" +
                                                         std::to_string(a.parametros) + " / " +
                                                         std::to_string(valores.size()) + ")");
    if (m_impl->importesEnlazados.size() < valores.size()) {
        m_impl->AguardarAparte();
        m_impl->importesEnlazados.resize(valores.size());
    }
    const uint32_t n = a.publicados.load(std::memory_order_relaxed);
    // The values are the thread's own: the caller may change its own at once.
    Impl::Aparte::Trabajo& t = a.trabajos[n % Impl::Aparte::kCapacidad];
    t.valores.resize(valores.size());
    t.punteros.resize(valores.size());
    for (size_t i = 0; i < valores.size(); ++i) {
        t.punteros[i] = valores[i] ? &t.valores[i] : nullptr;
        if (valores[i])
            t.valores[i] = *valores[i];
    }
    if (a.hilo.joinable() && a.proceso != ::getpid())
        a.hilo.detach();
    if (!a.hilo.joinable()) {
        a.proceso = ::getpid();
        a.hilo = std::thread([impl = m_impl.get(), &a] { CorrerAparte(*impl, a); });
    }
    a.publicados.store(n + 1, std::memory_order_release);
    a.parado.store(false, std::memory_order_release);
    a.avisos.fetch_add(1, std::memory_order_release);
    a.avisos.notify_one();
    return true;
}

long BaseDatos::EsperarAparte()
{
    if (PendientesAparte() == 0)
        return 0;
    Impl::Aparte& a = *m_impl->aparte;
    const uint32_t k = a.respondidos;
    if (a.ejecutados.load(std::memory_order_acquire) == k)
        Reanudar(a);
    EsperarA(a.ejecutados, [&] { return a.ejecutados.load(std::memory_order_acquire) != k; });
    ++a.respondidos;
    std::optional<plataforma::ErrorVB> error;
    error.swap(a.trabajos[k % Impl::Aparte::kCapacidad].error);
    if (error)
        throw *error;
    Pasar("sentencia");
    return a.trabajos[k % Impl::Aparte::kCapacidad].filas;
}

void BaseDatos::DescartarAparte()
{
    if (!m_impl->aparte)
        return;
    Impl::Aparte& a = *m_impl->aparte;
    m_impl->AguardarAparte();
    // Stopped, the thread runs nothing more until told: those not run are let go.
    const uint32_t hechos = a.ejecutados.load(std::memory_order_acquire);
    a.publicados.store(hechos, std::memory_order_release);
    a.respondidos = hechos;
    Reanudar(a);
}

void BaseDatos::EjecutarGuion(const std::string& guion)
{
    m_impl->AguardarAparte();
    char* error = nullptr;
    int rc = sqlite3_exec(m_impl->db, guion.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string m = error ? error : "";
        sqlite3_free(error);
        long n = NumeroDeCodigo(sqlite3_extended_errcode(m_impl->db), m);
        plataforma::Lanzar(n, TextoErrorMotor(n) + " (" + m + ")");
    }
}

std::unique_ptr<Cursor> BaseDatos::Consultar(const std::string& sql, const Coleccion* parametros)
{
    const Impl::Preparada preparada = m_impl->Preparar(sql);
    sqlite3_stmt* st = preparada.st;
    // The cursor holds the statement from here on and hands it back whatever happens next.
    auto cursor = std::make_unique<Cursor>(
        std::make_shared<Cursor::Origen>(Cursor::Origen{m_impl, preparada.lista}), st, sql);
    if (!sqlite3_stmt_readonly(st))
        plataforma::Lanzar(errMotorConsultaAccion, TextoErrorMotor(errMotorConsultaAccion));
    // The cursor may outlive the caller's list of values: they are copied.
    Enlazar(st, parametros, *m_impl, false);
    cursor->MoveNext();
    return cursor;
}

void BaseDatos::ComenzarTransaccion()
{
    int& n = m_impl->profundidadTransaccion;
    if (n == 0)
        m_impl->ComenzarEscritura();
    else
        Ejecutar("SAVEPOINT kv_" + std::to_string(n));
    ++n;
}

void BaseDatos::ConfirmarTransaccion()
{
    int& n = m_impl->profundidadTransaccion;
    if (n == 0)
        return;
    m_impl->ExigirTransaccionViva();
    if (n == 1)
        m_impl->Confirmar();
    else
        Ejecutar("RELEASE kv_" + std::to_string(n - 1));
    --n;
}

void BaseDatos::DeshacerTransaccion()
{
    int& n = m_impl->profundidadTransaccion;
    if (n == 0)
        return;
    --n;
    if (n == 0) {
        m_impl->Deshacer();
    } else {
        std::string p = "kv_" + std::to_string(n);
        m_impl->AguardarAparte();
        sqlite3_exec(m_impl->db, ("ROLLBACK TO " + p + "; RELEASE " + p).c_str(), nullptr, nullptr, nullptr);
    }
}

namespace
{
bool ExisteEnCatalogo(BaseDatos& bd, const char* tipo, const std::string& nombre)
{
    Coleccion p;
    p.Add(Variant(tipo));
    p.Add(Variant(nombre));
    auto c = bd.Consultar(
        std::string("SELECT 1 FROM sqlite_schema WHERE type=?1 AND name=?2 COLLATE ") + ColacionTexto, &p);
    return !c->EOF_();
}
} // namespace

bool BaseDatos::ExisteTabla(const std::string& nombre)
{
    return ExisteEnCatalogo(*this, "table", nombre);
}

bool BaseDatos::ExisteVista(const std::string& nombre)
{
    return ExisteEnCatalogo(*this, "view", nombre);
}

std::vector<std::string> BaseDatos::Columnas(const std::string& nombre)
{
    Coleccion p;
    p.Add(Variant(nombre));
    std::vector<std::string> r;
    for (auto c = Consultar("SELECT name FROM pragma_table_info(?1)", &p); !c->EOF_(); c->MoveNext())
        r.push_back(c->Texto(0));
    return r;
}

} // namespace deposito
