// The one class over a SQLite connection: opening with the shared, exclusive and read-only
// rules the system expects of its databases, prepared statements kept for reuse, bound
// values, transactions and the catalogue look-ups of the design check. Inside this library
// failures are thrown as plataforma::ErrorVB carrying the engine numbers that callers test
// (3022 and others); code outside it uses the noexcept doors, which report instead.
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Variant.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace deposito
{

class Cursor;

// The engine's numbers live in plataforma's one table; callers here name them unqualified.
using plataforma::NumeroError;
using enum plataforma::NumeroError;

// Castilian text of an engine number (the message of m_strError).
std::string TextoErrorMotor(long numero);

// How a database is opened.
struct ModoApertura {
    bool exclusivo = false;
    bool soloLectura = false;
};

class BaseDatos
{
  public:
    // Opens an existing database; throws ErrorVB with an engine number on failure.
    static std::shared_ptr<BaseDatos> Abrir(const std::string& ruta, ModoApertura modo);
    // Creates a new, empty database (the file must not exist), opened exclusively.
    static std::shared_ptr<BaseDatos> Crear(const std::string& ruta);
    ~BaseDatos();
    BaseDatos(const BaseDatos&) = delete;
    BaseDatos& operator=(const BaseDatos&) = delete;

    const std::string& Ruta() const;
    bool SoloLectura() const;
    bool Exclusiva() const;

    // Runs one statement whole or not at all; answers the rows it changed.
    long Ejecutar(const std::string& sql, const plataforma::Coleccion* parametros = nullptr);
    // The same with ?1..?n bound to the values pointed at (a null pointer binds NULL), which
    // must outlive the call.
    long Ejecutar(const std::string& sql, std::span<const plataforma::Variant* const> valores);
    // The same, handed to the connection's own thread inside the open transaction, so that the
    // caller prepares its next values meanwhile; false (nothing done) outside a transaction.
    // The values are copied; the statements run in the order they were handed over, each
    // before any other use of the connection that follows it. EsperarAparte answers the oldest
    // one not answered as Ejecutar would have (its rows, or its failure thrown). After a
    // failure other than a key already held, the ones handed over after it wait for its answer:
    // they run at the next EjecutarAparte or EsperarAparte, after whatever the caller ran in
    // between, or are let go by DescartarAparte, which forgets every one not answered.
    bool EjecutarAparte(const std::string& sql, std::span<const plataforma::Variant* const> valores);
    long EsperarAparte();
    void DescartarAparte();
    // Handed over and not answered; of those, whether the oldest one has run.
    long PendientesAparte() const;
    bool HayTerminadaAparte() const;
    // Runs several statements of one script (no values bound); for building databases.
    void EjecutarGuion(const std::string& guion);
    // Opens a forward-only, read-only cursor on a SELECT; a statement that would change the
    // database is refused (3219) without running, as a snapshot read never writes.
    std::unique_ptr<Cursor> Consultar(const std::string& sql,
                                      const plataforma::Coleccion* parametros = nullptr);

    void ComenzarTransaccion();
    void ConfirmarTransaccion();
    void DeshacerTransaccion(); // never throws
    bool EnTransaccion() const;

    // Called at each step of a write on any connection of this process: every statement that
    // changed the database ("sentencia"), a commit about to be made ("confirmar") and made
    // ("confirmado"). The kill tests stop a save exactly there; none by default.
    using Paso = std::function<void(const char* p_szPaso)>;
    static void fnPaso(Paso p_fn);

    // The doors for code outside this library, which no exception may reach: a failure is
    // reported through the message sink under the caller's title and answers null or false.
    static std::shared_ptr<BaseDatos> Abrir(const std::string& ruta, ModoApertura modo,
                                            const std::string& titulo) noexcept;
    // Every row of a SELECT appended to p_Filas, each a collection of its values (a null as
    // Null) keyed by field name.
    bool booLeerFilas(const std::string& sql, const plataforma::Coleccion* parametros,
                      plataforma::Coleccion& p_Filas, const std::string& titulo) noexcept;

    // Catalogue: tables and views (saved queries) and the columns of either, names as stored.
    bool ExisteTabla(const std::string& nombre);
    bool ExisteVista(const std::string& nombre);
    std::vector<std::string> Columnas(const std::string& nombre);

    // The raw handle, for code inside this library.
    sqlite3* Manejador() const;

    struct Impl;

  private:
    explicit BaseDatos(std::unique_ptr<Impl> impl);
    // Ejecutar's steps, with the statement's values bound by enlazar(statement).
    template <class F> long EjecutarEnlazando(const std::string& sql, F&& enlazar);
    std::shared_ptr<Impl> m_impl;
};

using PBaseDatos = std::shared_ptr<BaseDatos>;

// Text compare without case (Latin-1 letters, Ñ and accents folded): the collation every
// connection registers under this name. Our statements name it where they sort or compare
// names ("ORDER BY x COLLATE KV_TEXTO"); the stored schema never does, so that any SQLite
// tool can read and sort our databases.
inline constexpr const char* ColacionTexto = "KV_TEXTO";
// The built-in collation that text keys and codes carry in the stored schema.
inline constexpr const char* ColacionEsquema = "NOCASE";

} // namespace deposito
