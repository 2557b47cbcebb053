// The main program's start-up: completes the station's installation, shows the start-up
// window, opens the two databases, creates and loads the global managers and shows the main
// window. Any failing step ends the start with one closing message and nothing left loaded.
#pragma once

#include <memory>
#include <string>

class QWidget;

namespace principal
{

class Mdi;

class TR917_MAIN
{
  public:
    // The application name and the exercise range of the closing message and the splash.
    static constexpr const char* strAplicacion = "Resumen recapitulativo de operaciones intracomunitarias";
    static constexpr const char* strEjercicios = "2002 - 2004";
    // The program's own version; a revision other than 0 marks a test build.
    static constexpr int intVersionMayor = 1;
    static constexpr int intVersionMenor = 0;
    static constexpr int intVersionRevision = 0;

    // " (v1.0)", or " (Test v1.0.3)" for a test build.
    static std::string strVersion(int p_intMayor, int p_intMenor, int p_intRevision);
    // Appends the version to the window's own caption (a maximised child's title, which Qt
    // shows after it, stays after the version); each call appends again.
    static void PonerVersionTitulo(QWidget* p_Form);

    // The main window after a successful start; nullptr after a failed one.
    static std::unique_ptr<Mdi> Main(const std::string& p_strRutaAplicacion);
    static void LiberarGestores();
};

} // namespace principal
