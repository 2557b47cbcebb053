// What the connection and its cursors share inside this library: the open handle, the
// lock on the lock file, and the cache of prepared statements the cursors hand back.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "plataforma/ErrorVB.h"

#include <sqlite3.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace deposito
{

struct BaseDatos::Impl {
    sqlite3* db = nullptr;
    int fdBloqueo = -1;
    std::string ruta;
    ModoApertura modo;
    int profundidadTransaccion = 0;
    using Lista = std::vector<sqlite3_stmt*>;
    std::unordered_map<std::string, Lista> cache; // idle statements by their text
    size_t enCache = 0;
    // The slot used last and its text (the map's own key, which stays where it is).
    const std::string* ultimoTexto = nullptr;
    Lista* ultimaLista = nullptr;
    // The text of an amount bound in place, one for each parameter, until its values are unbound.
    struct ImporteEnlazado {
        char t[32];
    };
    mutable std::vector<ImporteEnlazado> importesEnlazados;
    std::chrono::steady_clock::time_point inicioEspera; // of the busy wait in progress
    bool escritorTomado = false;                        // this connection's turn to write

    ~Impl();
    // The statements started apart, in the order they were handed over, and the thread that
    // runs them: made at the first one. Three counts tell where each one is: handed over (by
    // the caller), run (by the thread) and answered (to the caller).
    struct Aparte {
        static constexpr uint32_t kCapacidad = 256;
        struct Trabajo {
            std::vector<plataforma::Variant> valores;
            std::vector<const plataforma::Variant*> punteros;
            std::optional<plataforma::ErrorVB> error;
            long filas = 0;
        };
        std::vector<Trabajo> trabajos = std::vector<Trabajo>(kCapacidad);
        alignas(64) std::atomic<uint32_t> publicados{0};
        std::atomic<uint32_t> avisos{0}; // changed to wake the thread: a new one, a restart, the end
        alignas(64) std::atomic<uint32_t> ejecutados{0};
        // Set by the thread after a failure other than a key already held: the ones after it
        // wait until the caller has answered for it (and goes on, or lets them go).
        std::atomic<bool> parado{false};
        alignas(64) uint32_t respondidos = 0;
        std::atomic<bool> fin{false};
        std::thread hilo;
        pid_t proceso = 0; // the thread's: a child of a fork has none
        // The one statement they run, kept here while its text is the one handed over.
        sqlite3_stmt* st = nullptr;
        std::string sql;
        int parametros = 0;
    };
    std::unique_ptr<Aparte> aparte;
    // Waits until the thread apart has nothing left to run or has stopped (their results stay
    // for EsperarAparte): every other use of the connection comes after them.
    void AguardarAparte() const noexcept;
    // At the end of the outer transaction: the thread apart ends (a process forked later makes
    // its own), those not run are let go; the results not answered stay.
    void PararAparte() noexcept;
    // A statement ready to step, and the cache slot of its text (null for a text not seen yet).
    struct Preparada {
        sqlite3_stmt* st;
        Lista* lista;
    };
    Preparada Preparar(const std::string& sql);
    Lista* BuscarLista(const std::string& sql); // null for a text not seen yet
    void Devolver(sqlite3_stmt* st, const std::string& sql, Lista* lista);
    // Throws the engine number and text of the connection's last error (or of rc).
    [[noreturn]] void Fallar(int rc) const;
    plataforma::ErrorVB Error(int rc) const;
    // BEGIN IMMEDIATE, after waiting for this writer's turn among the database's users.
    void ComenzarEscritura();
    // Throws 3034 when the engine undid the caller's open transaction after a failed write.
    void ExigirTransaccionViva() const;
    // COMMIT or ROLLBACK of the outer transaction, letting the next writer in.
    void Confirmar();
    void Deshacer() noexcept;
    void TerminarEscritura() noexcept;
};

struct Cursor::Origen {
    std::shared_ptr<BaseDatos::Impl> impl;
    BaseDatos::Impl::Lista* lista = nullptr; // where the statement goes back
};

// The engine number of a SQLite result code (the extended one) and its message.
long NumeroDeCodigo(int codigoExtendido, const std::string& mensaje);

// Binds the values of a parameter list to ?1..?n; throws 3061 when they do not match. With
// textosFijos the texts are bound in place, for a caller that unbinds them while the list
// still holds them.
void Enlazar(sqlite3_stmt* st, const plataforma::Coleccion* parametros, const BaseDatos::Impl& impl,
             bool textosFijos);
// The same for values pointed at, a null pointer binding NULL.
void Enlazar(sqlite3_stmt* st, std::span<const plataforma::Variant* const> valores,
             const BaseDatos::Impl& impl, bool textosFijos);

} // namespace deposito
