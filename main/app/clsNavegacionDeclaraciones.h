// How the main window opens the two top lists of the declaration road, which replace each
// other: the declarant list hands a declarant over to its declaration list, and that one
// hands it back, with the name range the declarant list remembers.
#pragma once

#include "main/declaraciones/DatosDeclaracion.h"
#include "main/declaraciones/F_DECLARACION_LISTA.h"
#include "main/declaraciones/F_DECLARANTE_LISTA.h"

#include <QMdiArea>

namespace principal
{

class clsNavegacionDeclaraciones
{
  public:
    // Every declarant lock of this user is released first: none is in use once the user is
    // back among the declarants.
    static F_DECLARANTE_LISTA* ListaDeclarantes(const ServiciosListas& s, const std::string& strIdioma,
                                                const std::string& strNif, const Acotacion& colAcotacion,
                                                bool booNuevo = false);
    // The main window's menu entries "Nuevo" (a new declarant at once) and "Abrir": the
    // declarant list as an MDI child over the program's databases and INI. The edit dialogs,
    // the locks and the presentation run are those given.
    static F_DECLARANTE_LISTA* DesdeMenu(QMdiArea* area, const std::string& strIdioma, bool booNuevo,
                                         iEdicionListas* edicion = nullptr,
                                         iBloqueos917* bloqueo = nullptr,
                                         iPresentarDeclaracion* presentar = nullptr);
    static F_DECLARACION_LISTA* ListaDeclaraciones(const ServiciosListas& s, const std::string& strIdioma,
                                                   const DatosDeclaracion& datos,
                                                   const Acotacion& colAcotacion);
};

} // namespace principal
