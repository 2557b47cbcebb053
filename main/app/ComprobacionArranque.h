// The checks with which the start protects the user's data: a data folder that can be used,
// the removal of the work files that killed runs left in it, a data database not newer than
// the program, a word when it is damaged, and its conversion only while no one else uses it.
#pragma once

#include <future>
#include <string>

namespace principal
{

class clsGestorRed;

class ComprobacionArranque
{
  public:
    // False, with a box naming the folder and the reason (missing, read-only, permission
    // denied), when the data folder cannot be made or written.
    static bool booCarpetaDatosUsable(const std::string& p_strCarpeta);
    // Removes the work files of backups and restores that no running copy owns any more.
    static void BorrarTemporalesAbandonados(const std::string& p_strCarpeta);
    // False, with a box naming both versions, when the data database is of a newer version
    // than the program's template; nothing is changed.
    static bool booVersionAdmitida(const std::string& p_strBDE, const std::string& p_strPlantilla);
    // The check of the data database's pages, which reads the file once (the whole check,
    // every index against its table, costs seconds on a large database and is left to the
    // backup), begun on a connection of its own in a thread, so that the rest of the start and
    // the main window's first paint go on beside it; its answer is taken with AvisarSiDanada
    // before the main window takes any input, and no save can start meanwhile. No file, no
    // check (an invalid future).
    static std::future<bool> RevisarEnParalelo(const std::string& p_strBDE);
    // Waits for that check (once; later calls find nothing to wait for) and shows a box when
    // the database failed it. The start goes on, so that the user can restore a backup (and no
    // backup is made of it meanwhile).
    static void AvisarSiDanada(const std::string& p_strBDE, std::future<bool>& p_Revision);
    // Brings a data database of an older design to the template's, only while no other copy
    // of the program uses it (the lock database and the data database held exclusively); a
    // refusal says why and fails the start. True when there was nothing to convert.
    static bool booConvertir(const std::string& p_strBDE, const std::string& p_strPlantilla,
                             clsGestorRed* p_objRed);
};

} // namespace principal
