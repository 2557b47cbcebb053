// The search for the previous edition's data database: through the installed programs that
// KTB.INI records and their settings files, else, when the user agrees, a file the user points
// to; the database must be of the previous edition (booEsBdAnterior).
#pragma once

#include <deque>
#include <functional>
#include <string>

namespace principal
{

class clsObtenerBdAnterior
{
  public:
    std::string strTituloAplicacion;
    std::string strBaseDatosEscritura;
    std::string strFicheroIni;
    std::string strRutaInstalacionDefecto;
    bool booOmitirPregunta = false;
    // Program codes of the previous edition, tried first to last; the search consumes them.
    std::deque<std::string> colCodigos;
    // The language of the file window.
    std::string strIdioma = "C";

    // p_strBD: the path found or chosen, or empty; true when it is not empty.
    bool booObtenerBdEjAnterior(std::string& p_strBD);

    // Shows the file window over the proposed path; true when the user accepted one, which is
    // then in p_strBDE. The window by default; tests put their own.
    std::function<bool(const std::string& p_strAplicacion, std::string& p_strBDE)> fnBuscarBd;

  private:
    std::string strRutaBaseDatosPrograma(const std::string& p_strCodigo);
    bool booMostrarBuscarBd(std::string& p_strBDE);
};

} // namespace principal
