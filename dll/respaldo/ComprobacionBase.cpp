// The checks of a database by the engine's own pragmas.
#include "dll/respaldo/ComprobacionBase.h"

#include "plataforma/Mensajes.h"

#include <sqlite3.h>

#include <atomic>

namespace respaldo
{

namespace
{

// Checks run beside other work (the backup's) count from their own threads.
std::atomic<long> g_revisiones[2];

} // namespace

long lngRevisionesHechas(Revision p_Revision)
{
    return g_revisiones[static_cast<int>(p_Revision)].load();
}

bool booBaseDatosIntegra(const std::string& p_strFichero, bool p_booAvisar, Revision p_Revision)
{
    ++g_revisiones[static_cast<int>(p_Revision)];
    sqlite3* db = nullptr;
    std::string resultado;
    if (sqlite3_open_v2(p_strFichero.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(
                db, p_Revision == Revision::Completa ? "PRAGMA integrity_check" : "PRAGMA quick_check", -1,
                &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            resultado = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (resultado == "ok")
        return true;
    if (p_booAvisar)
        plataforma::MsgBox("La base de datos de la copia de seguridad no es válida o está dañada.",
                           plataforma::vbInformation, "Restaurar copia de seguridad");
    return false;
}

} // namespace respaldo
