// The main window's commands for backup, restore, the presentation-file viewer and the help
// pages. Each builds its library object for one use from the program's folders and language.
#pragma once

#include "dll/guia/iAbridorUrl.h"
#include "dll/respaldo/iDialogosCopia.h"

#include <functional>
#include <memory>
#include <string>

namespace lupa
{
class clsVisor;
}

namespace principal
{

class ClsConversionBD;
class Mdi;

class ComandosUtilidades
{
  public:
    static void mnuHacerCop_Click(Mdi& p_Mdi);
    static void mnuRecuperarCop_Click(Mdi& p_Mdi);
    static void mnuVisor_Click(Mdi& p_Mdi);
    // p_strPagina: "Instrucciones", "Orden" or "Normativa".
    static void mnuAyuda_Click(Mdi& p_Mdi, const std::string& p_strPagina);

    // True while no other connection, of this station or another, has the data database
    // open; the main window's lists and the program's own connection are closed for the
    // check (the connection is opened again).
    static bool booDatosSinOtrasConexiones(Mdi& p_Mdi);

    // Whether a restored data database may replace the current one: whole (integrity check),
    // not of a newer edition, and carried into the current design with its rows. False, with
    // a box that says why, otherwise.
    static bool booComprobarRestaurada(const std::string& p_strFichero);

    // Names to a conversion the template's tables that the origin's rows are carried into:
    // the six data tables always, the design's other tables where the origin has them.
    static void PrepararConversion(ClsConversionBD& p_Conversion, const std::string& p_strOrigen);

    // Stand-ins for the tests: the archive dialogs, the browser and the viewer window.
    static void Dialogos(std::shared_ptr<respaldo::iDialogosCopia> p);
    static void Abridor(std::shared_ptr<guia::iAbridorUrl> p);
    static void MostrarVisor(std::function<void(lupa::clsVisor&)> p);
    // The restore's step hook, for the tests that kill it at each step.
    static void PasoRestauracion(std::function<void(const char*)> p);
};

} // namespace principal
