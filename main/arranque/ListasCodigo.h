// The main program's code lists and numbered messages: the nine lists that start-up loads
// from the definitions database into the collection of lists, and the text of a message by
// group ("PAN", "CLS", "VAL"), number and language through the message manager.
#pragma once

#include "plataforma/Coleccion.h"

#include <memory>
#include <string>

namespace avisos
{
class clsGestorMensajes;
}
namespace deposito
{
class clsInterfazAlmacDAO36;
}

namespace principal
{

class ListasCodigo
{
  public:
    // Loads the nine lists in order into p_colListas; stops at the first list that fails.
    static bool booCargarListas(deposito::clsInterfazAlmacDAO36& p_BDLectura,
                                plataforma::Coleccion& p_colListas);
    // The message manager that strObtenerMensaje asks (start-up sets it, release clears it).
    static void GestorMensajes(std::shared_ptr<avisos::clsGestorMensajes> p_Gestor);
    static std::string strObtenerMensaje(const std::string& p_strObjeto, long p_lngNumero,
                                         const std::string& p_strIdioma);
};

} // namespace principal
