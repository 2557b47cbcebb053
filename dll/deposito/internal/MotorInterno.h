// What the connection and its cursors share inside this library: the open handle, the
// lock on the lock file, and the cache of prepared statements the cursors hand back.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"

#include <sqlite3.h>

#include <chrono>
#include <span>
#include <string>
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
