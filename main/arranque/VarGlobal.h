// The main program's global managers: created once by the start-up, reached by every window,
// released when the main window unloads. Also the program's folders: the application folder
// is only read; the data folder receives everything the program writes.
#pragma once

#include "dll/avisos/clsGestorMensajes.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsGestorConexSQL.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "dll/ventanas/clsGestorPantallas.h"
#include "main/arranque/clsGestorRed.h"
#include "main/validacion/clsGestorValidar917.h"
#include "plataforma/Coleccion.h"

#include <QWidget>

#include <memory>
#include <string>

namespace principal
{

class VarGlobal
{
  public:
    static VarGlobal& Global();

    // The data folder: $KTB_DATOS, else $XDG_DATA_HOME/ktb/TR917_2003, else ~/.local/share/ktb/TR917_2003.
    static std::string strCarpetaDatos();
    // The program settings file, in the data folder.
    static std::string strFicheroIni();

    // Puts the captions of a screen definition on a window; nothing when none is loaded.
    static void AplicarDefinicion(QWidget* p_Form, const std::string& p_strPantalla,
                                  const std::string& p_strIdioma, bool p_booCentrar);
    // The declaration model reaches its services through its own globals: they are the
    // start-up's, and the rules get the start-up's code lists and data database.
    static void CompartirServicios();

    std::string gstrRutaAplicacion;
    std::string gstrCarpetaTrabajo;
    std::shared_ptr<ventanas::clsGestorPantallas> gobjGestorPantallas;
    std::shared_ptr<deposito::clsInterfazAlmacDAO36> gobjBDLectura;
    std::shared_ptr<deposito::clsInterfazAlmacDAO36> gobjBDEscritura;
    std::shared_ptr<avisos::clsGestorMensajes> gobjGestorMensajes;
    std::shared_ptr<moldes::clsgestorObjetos> gobjManejadorObjetos;
    std::shared_ptr<clsGestorValidar917> gobjGestorValidar;
    std::shared_ptr<sentencias::clsGestorConexSQL> gobjGestorConexSQL;
    plataforma::PColeccion gcolListas;
    std::shared_ptr<tramas::clsProcesadorFicheros> gobjProcesadorFicheros;
    // Lives until the program ends, past the main window's unload.
    std::shared_ptr<clsGestorRed> gobjGestorRed;
};

} // namespace principal
