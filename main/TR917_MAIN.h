// The main program's start-up: completes the station's installation, shows the start-up
// window, opens the two databases, creates and loads the global managers and shows the main
// window. Any failing step ends the start with one closing message and nothing left loaded.
#pragma once

#include <memory>
#include <string>

namespace principal
{

class Mdi;

class TR917_MAIN
{
  public:
    // The application name and the exercise range of the closing message and the splash.
    static constexpr const char* strAplicacion = "Resumen recapitulativo de operaciones intracomunitarias";
    static constexpr const char* strEjercicios = "2002 - 2004";

    // The main window after a successful start; nullptr after a failed one.
    static std::unique_ptr<Mdi> Main(const std::string& p_strRutaAplicacion);
    static void LiberarGestores();
};

} // namespace principal
