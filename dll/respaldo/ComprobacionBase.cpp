// The checks of a database by the engine's own pragmas. The whole check is shared among a few
// connections: most of its cost is the lookup of every row of a large table in each of its
// indexes, which the engine does table after table on one thread.
#include "dll/respaldo/ComprobacionBase.h"

#include "plataforma/Mensajes.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <strings.h>
#include <thread>
#include <utility>
#include <vector>

namespace respaldo
{

namespace
{

// Checks run beside other work (the backup's) count from their own threads.
std::atomic<long> g_revisiones[2];

// The engine's count of the memory it holds, off for the whole process before its first use:
// this engine takes every small allocation from the heap, and the count takes one lock for the
// process at each, on which the connections of one check would wait for one another (four
// threads did no better than one). Nothing in the programs reads that count.
const int g_sinCuentaMemoria = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

// The connections the whole check is shared among.
constexpr unsigned kHilosRevision = 4;
// A table from this many rows on has its rows looked up in its indexes by stretches of rowids,
// each stretch on any of those connections; a smaller one is checked whole, by the engine.
constexpr unsigned long long kFilasPorTramos = 50000;
constexpr unsigned long long kTramos = 8;

// One statement of the check with its values (?1 the table, ?2 and ?3 a stretch of rowids):
// sound when its one row is "ok" (a pragma) or 0 (a count of faults).
struct Trabajo {
    std::string sql;
    std::string tabla;
    bool tramo = false;
    sqlite3_int64 desde = 0, hasta = 0;
};

sqlite3* Abrir(const std::string& p_strFichero)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(p_strFichero.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool booPreparar(sqlite3* db, const Trabajo& t, sqlite3_stmt** st)
{
    return sqlite3_prepare_v2(db, t.sql.c_str(), -1, st, nullptr) == SQLITE_OK &&
           (t.tabla.empty() ||
            sqlite3_bind_text(*st, 1, t.tabla.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK) &&
           (!t.tramo || (sqlite3_bind_int64(*st, 2, t.desde) == SQLITE_OK &&
                         sqlite3_bind_int64(*st, 3, t.hasta) == SQLITE_OK));
}

bool booSano(sqlite3* db, const Trabajo& t)
{
    sqlite3_stmt* st = nullptr;
    bool ok = db && booPreparar(db, t, &st) && sqlite3_step(st) == SQLITE_ROW;
    if (ok) {
        const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = sqlite3_column_type(st, 0) == SQLITE_INTEGER ? sqlite3_column_int64(st, 0) == 0
                                                          : texto && std::string(texto) == "ok";
    }
    sqlite3_finalize(st);
    return ok;
}

std::string strNombre(const std::string& p_strNombre)
{
    std::string n = "\"";
    for (char c : p_strNombre)
        n += c == '"' ? std::string("\"\"") : std::string(1, c);
    return n + "\"";
}

// The rows of one statement's first columns as text.
std::vector<std::vector<std::string>> Filas(sqlite3* db, const std::string& sql, const std::string& valor,
                                            int columnas, bool& ok)
{
    std::vector<std::vector<std::string>> filas;
    sqlite3_stmt* st = nullptr;
    int paso = SQLITE_ERROR;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        (valor.empty() || sqlite3_bind_text(st, 1, valor.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK))
        while ((paso = sqlite3_step(st)) == SQLITE_ROW) {
            auto& f = filas.emplace_back();
            for (int c = 0; c < columnas; ++c) {
                const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                f.emplace_back(texto ? texto : "");
            }
        }
    sqlite3_finalize(st);
    ok = ok && paso == SQLITE_DONE;
    return filas;
}

// The rowids from p_Primera to p_Ultima (not before it) span this much beyond the first.
unsigned long long Ancho(sqlite3_int64 p_Primera, sqlite3_int64 p_Ultima)
{
    return static_cast<unsigned long long>(p_Ultima) - static_cast<unsigned long long>(p_Primera);
}

sqlite3_int64 Rowid(sqlite3_int64 p_Primera, unsigned long long p_Desplazamiento)
{
    return static_cast<sqlite3_int64>(static_cast<unsigned long long>(p_Primera) + p_Desplazamiento);
}

// A large table's index lookups by stretches, when the engine's whole check of it amounts to
// them: every index unique, whole (no WHERE) and on plain columns that may not be null, each
// compared as the table compares it. Then the whole check of the table is its pages and rows
// (the whole file's quick_check), each row found once in each index with its own rowid, and
// each index holding as many entries as the table rows. False: the engine checks it whole.
bool booPorTramos(sqlite3* db, const std::string& tabla, sqlite3_int64 primera, sqlite3_int64 ultima,
                  std::vector<Trabajo>& trabajos)
{
    bool ok = true;
    const auto indices =
        Filas(db, "SELECT name, \"unique\", partial FROM pragma_index_list(?1)", tabla, 3, ok);
    if (!ok || indices.empty())
        return false;
    std::vector<Trabajo> nuevos;
    const std::string t = strNombre(tabla);
    for (const auto& indice : indices) {
        if (indice[1] != "1" || indice[2] != "0")
            return false;
        const auto columnas =
            Filas(db, "SELECT cid, name, coll FROM pragma_index_xinfo(?1) WHERE key = 1", indice[0], 3, ok);
        if (!ok || columnas.empty())
            return false;
        std::string iguales;
        for (const auto& c : columnas) {
            const char* tipo = nullptr;
            const char* orden = nullptr;
            int noNulo = 0, clave = 0, auto_ = 0;
            if (std::stol(c[0]) < 0 ||
                sqlite3_table_column_metadata(db, "main", tabla.c_str(), c[1].c_str(), &tipo, &orden, &noNulo,
                                              &clave, &auto_) != SQLITE_OK ||
                !noNulo || !orden || ::strcasecmp(orden, c[2].c_str()) != 0)
                return false;
            iguales += (iguales.empty() ? "" : " AND ") + std::string("i.") + strNombre(c[1]) + " = t." +
                       strNombre(c[1]);
        }
        const std::string i = strNombre(indice[0]);
        nuevos.push_back({"SELECT (SELECT count(*) FROM " + t + " NOT INDEXED) - (SELECT count(*) FROM " + t +
                              " INDEXED BY " + i + ")",
                          {}});
        const std::string busqueda = "SELECT count(*) FROM " + t +
                                     " AS t NOT INDEXED WHERE t.rowid BETWEEN ?2 AND ?3 " +
                                     "AND NOT (SELECT count(*) = 1 AND max(i.rowid) = t.rowid FROM " + t +
                                     " AS i INDEXED BY " + i + " WHERE " + iguales + ")";
        // Offsets from the first rowid, unsigned: rowids may span the whole 64-bit range.
        const unsigned long long ancho = Ancho(primera, ultima);
        const unsigned long long paso = ancho / kTramos + 1;
        for (unsigned long long k = 0; k < kTramos && k * paso <= ancho; ++k) {
            const unsigned long long inicio = k * paso;
            const unsigned long long fin = std::min(ancho, inicio + (paso - 1));
            nuevos.push_back({busqueda, {}, true, Rowid(primera, inicio), Rowid(primera, fin)});
        }
    }
    // Each statement must compile as written (the index taken for the lookups), or the engine
    // checks the table.
    for (const Trabajo& n : nuevos) {
        sqlite3_stmt* st = nullptr;
        const bool compila = booPreparar(db, n, &st);
        sqlite3_finalize(st);
        if (!compila)
            return false;
    }
    trabajos.insert(trabajos.end(), nuevos.begin(), nuevos.end());
    return true;
}

// What the whole check is made of, the longest first: the pages alone of the whole file (its
// trees, its free list, every page used once, the rows' format and their NOT NULL columns),
// then each table's rows against its indexes. False when the schema cannot be read, which
// the engine's check would refuse as well.
bool booPlanear(const std::string& p_strFichero, std::vector<Trabajo>& trabajos)
{
    sqlite3* db = Abrir(p_strFichero);
    if (!db)
        return false;
    bool ok = true;
    const auto tablas =
        Filas(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND rootpage > 0", {}, 1, ok);
    trabajos.push_back({"PRAGMA quick_check", {}});
    std::vector<Trabajo> enteras;
    for (const auto& fila : tablas) {
        const std::string& tabla = fila[0];
        // A table without rowids is no large table of this design, and is checked whole.
        sqlite3_stmt* st = nullptr;
        sqlite3_int64 primera = 0, ultima = -1;
        if (sqlite3_prepare_v2(db, ("SELECT min(rowid), max(rowid) FROM " + strNombre(tabla)).c_str(), -1,
                               &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER) {
            primera = sqlite3_column_int64(st, 0);
            ultima = sqlite3_column_int64(st, 1);
        }
        sqlite3_finalize(st);
        if (ultima < primera || Ancho(primera, ultima) < kFilasPorTramos ||
            !booPorTramos(db, tabla, primera, ultima, trabajos))
            enteras.push_back({"SELECT * FROM pragma_integrity_check(?1)", tabla});
    }
    sqlite3_close(db);
    trabajos.insert(trabajos.end(), enteras.begin(), enteras.end());
    return ok;
}

// The whole check, PRAGMA integrity_check in parts: the parts are taken in turn by a few
// connections of their own, each in a thread, and the first fault stops them.
bool booIntegraEnParalelo(const std::string& p_strFichero)
{
    std::vector<Trabajo> trabajos;
    if (!booPlanear(p_strFichero, trabajos))
        return false;
    std::atomic<size_t> siguiente{0};
    std::atomic<bool> sana{true};
    auto trabajar = [&] {
        sqlite3* db = Abrir(p_strFichero);
        for (size_t i; sana && (i = siguiente++) < trabajos.size();)
            if (!booSano(db, trabajos[i]))
                sana = false;
        sqlite3_close(db);
    };
    const size_t hilos = std::min<size_t>(
        trabajos.size(), std::clamp(std::thread::hardware_concurrency(), 1u, kHilosRevision));
    std::vector<std::thread> otros;
    for (size_t h = 1; h < hilos; ++h)
        otros.emplace_back(trabajar);
    trabajar();
    for (auto& t : otros)
        t.join();
    return sana;
}

} // namespace

long lngRevisionesHechas(Revision p_Revision)
{
    return g_revisiones[static_cast<int>(p_Revision)].load();
}

bool booBaseDatosIntegra(const std::string& p_strFichero, bool p_booAvisar, Revision p_Revision)
{
    ++g_revisiones[static_cast<int>(p_Revision)];
    bool ok = false;
    if (p_Revision == Revision::Completa) {
        ok = booIntegraEnParalelo(p_strFichero);
    } else {
        sqlite3* db = Abrir(p_strFichero);
        ok = booSano(db, {"PRAGMA quick_check", {}});
        sqlite3_close(db);
    }
    if (ok)
        return true;
    if (p_booAvisar)
        plataforma::MsgBox("La base de datos de la copia de seguridad no es válida o está dañada.",
                           plataforma::vbInformation, "Restaurar copia de seguridad");
    return false;
}

} // namespace respaldo
