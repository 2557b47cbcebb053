// The main program's presentation run: the print options, the gathering and validation of the
// selected declarations, the data and parameter files, the print module, and the mark of what
// was presented, given only when the print module produced its output.
#pragma once

#include "dll/entrega/iObjPresentacion.h"
#include "main/presentacion/iVistaImpresion.h"
#include "plataforma/Coleccion.h"

#include <functional>
#include <string>

namespace principal
{

class clsModelo917;
class iPresentacion917;

class ClsPresentacion : public entrega::iObjPresentacion
{
  public:
    std::string strIdioma = "C";
    bool booKeltoNetMostrado = false;
    // The application folder, where MODIMP/KVM91703 and its _PRN/ live.
    std::string strCarpetaAplicacion;

    // Checks the selected rows (each with "NIF", "EJERCICIO", "PER_COD", "NUM_OPER", "NUM_RECT")
    // for the medium, before any work: also that their counts fit the data file's fields and, on
    // the Internet, the document's lines a declaration; one message per failed rule goes into
    // p_colErrores, a count beyond its limit named with the limit.
    bool booValidarSeleccion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                             plataforma::Coleccion& p_colErrores) override;
    // p_booPantalla True: p_Datos is the one declaration of the declaration window, its
    // instances keyed by object name ("DECLARACION", "DECLARANTE").
    bool booValidarSeleccion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                             plataforma::Coleccion& p_colErrores, bool p_booPantalla);
    // The declaration window's presentation of its one declaration: the run makes, loads and
    // closes a manager of its own, and after an Internet presentation offers the online service.
    bool booRealizarPresentacion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                                 bool& p_booRefresh);
    // Called on the run's own manager once it is configured (tests give it scripted windows).
    std::function<void(entrega::clsGesPresentacion&)> PrepararGestor;
    // The selection window's presentation: the options in the manager's print options window.
    bool booRealizarPresentacion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                                 bool& p_booRefresh, entrega::clsGesPresentacion& p_Presentacion) override;

    // One presentation of the selected rows (each with "NIF", "EJERCICIO", "PER_COD") on the
    // medium "P" (printed forms) or "I" (Internet file). p_booRefresh comes back True once the
    // print module succeeded and the declarations are being marked.
    bool booRealizarPresentacion(const plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                                 bool& p_booRefresh, entrega::clsGesPresentacion& p_Presentacion,
                                 iVistaImpresion& p_Vista);

    // The presentation bundle of the selected rows, as the data file is written from it: the
    // model gathers and validates them (the findings go to p_Arbol), then the instances of the
    // presenter records' extra data are added.
    static bool booReunirPresentacion(clsModelo917& p_Modelo, plataforma::Coleccion& p_Bundle,
                                      const plataforma::Coleccion& p_Datos, iPresentacion917& p_Arbol,
                                      const std::string& p_strIdioma);

  private:
    // The proposed Internet file path for the selection, in the data folder's "Internet"
    // (the application folder is only read); "" when the period code cannot be split.
    std::string strObtenerNombreFicheroInternet(const plataforma::Coleccion& p_Datos,
                                                const entrega::clsGesPresentacion& p_Presentacion) const;
    // Fails, saying which, when a selected declaration is no longer in the data database.
    void booComprobarExistencia(const plataforma::Coleccion& p_Datos) const;
    // Marks every row presented in one transaction: all or none.
    bool booMarcarPresentadas(const plataforma::Coleccion& p_Datos, const std::string& p_strTipo);
};

// Configures a manager as the menu does (caption, databases, query, INI, the presentation run).
void ConfigurarGestorPresentacion(entrega::clsGesPresentacion& p_Gestor, const std::string& p_strIdioma);

} // namespace principal
