// The first-run offer: the search object is set for this edition's predecessor, and the window
// of choices is waited for in an event loop that ends when it closes.
#include "main/arranque/B_EjercicioAnterior.h"

#include "main/arranque/F_RD917.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/clsObtenerBdAnterior.h"
#include "main/comun/BFG_COL.h"
#include "main/comun/BFG_FIC.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QEventLoop>

namespace principal
{

bool booEsBdAnterior(const std::string& p_strRuta)
{
    // The result is the check's answer turned round: a true from booComprobarBaseDatos means the
    // file is not accepted as the previous database.
    return plataforma::Atrapar("Es BD anterior",
                               [&] { return !booComprobarBaseDatos(p_strRuta, 1, "ABECEDARIO"); });
}

bool booPreguntarRecuperarEjercicioAnterior()
{
    // No is the default answer, so that an unattended run does not open the file window.
    return plataforma::MsgBox(
               "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n¿Desea "
               "intentar recuperar datos del Ejercicio anterior de todas formas?",
               plataforma::vbYesNo | plataforma::vbQuestion | plataforma::vbDefaultButton2,
               "Keltoriako Kontseilua") == plataforma::vbYes;
}

void AvisarBaseDatosNoCorresponde()
{
    plataforma::MsgBox("La base de datos escogida no corresponde al programa del ejercicio anterior",
                       plataforma::vbInformation, "Keltoriako Kontseilua");
}

std::string strCarpetaEjercicioAnterior()
{
    // Only builds the path; whether the folder exists is left to the search that receives it as
    // its default place.
    return plataforma::UnirRuta(plataforma::CarpetaDe(VarGlobal::strCarpetaDatos()), "TR917_2002");
}

// Returns false only when the window asks to end the program. Finding no previous database is not
// a reason to stop.
bool RecuperarDatosEjercicioAnterior(const std::string& p_strIdioma)
{
    // Whatever is not E after trimming and upper-casing counts as Spanish: " e " gives E, while
    // "X" gives C.
    const std::string idioma = plataforma::UCase(plataforma::Trim(p_strIdioma)) == "E" ? "E" : "C";
    // Starts as true, so leaving the block below before its last line lets the program go on.
    bool continuar = true;
    plataforma::Atrapar("Recuperar Datos Ejercicio Anterior", [&] {
        clsObtenerBdAnterior busqueda;
        busqueda.strBaseDatosEscritura = "TR917_BDE.MDB";
        busqueda.strFicheroIni = "TR917_2002.INI";
        busqueda.strRutaInstalacionDefecto = strCarpetaEjercicioAnterior();
        busqueda.strTituloAplicacion = "Modelo 917";
        busqueda.colCodigos = {"KV91702v2", "KV91702"};
        busqueda.strIdioma = idioma;
        std::string anterior;
        // This return leaves only the lambda; the function still reaches its own return, with
        // true.
        if (!busqueda.booObtenerBdEjAnterior(anterior))
            return;
        F_RD917 ventana;
        ventana.strIdioma = idioma;
        ventana.strBaseDatosAnterior = anterior;
        ventana.strBaseDestino = strComponerRuta(VarGlobal::Global().gstrCarpetaTrabajo, "TR917_BDE.mdb");
        QEventLoop espera;
        // Connected before the window is shown, so its closing cannot go unnoticed once the loop
        // runs.
        QObject::connect(&ventana, &QDialog::finished, &espera, &QEventLoop::quit);
        ventana.show();
        // If the window is no longer active after show(), the loop is not entered: a finished
        // signal already sent would not come again to end it.
        if (ventana.booActivo)
            espera.exec();
        // Read after the wait, when the user's choice is settled, and while the window object
        // still exists.
        continuar = !ventana.booTerminarPrograma;
    });
    return continuar;
}

} // namespace principal
