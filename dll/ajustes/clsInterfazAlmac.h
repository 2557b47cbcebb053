// The print module's storage of object definitions: answers the object manager's
// booRecuperarDatos from two "|"-separated text files, the objects file for one column and the
// properties file for two or more, rows in file order without filtering or sorting.
#pragma once

#include "plataforma/iInterfazAlmacenamiento.h"

#include <string>

namespace ajustes
{

class clsInterfazAlmac : public plataforma::iInterfazAlmacenamiento
{
  public:
    void strFicheroObjetos(const std::string& p_strFichero);
    void strFicheroPropiedades(const std::string& p_strFichero);
    // Appends one row per line (as many fields as columns asked) to x_colValores, which is not
    // emptied; the table, condition and order collections are not used.
    bool booRecuperarDatos(plataforma::Coleccion& p_colCamposRecuperar,
                           plataforma::Coleccion& p_colOrigen_Campos, plataforma::Coleccion& p_colOpciones,
                           plataforma::Coleccion& p_colOrden_Campos,
                           plataforma::Coleccion& x_colValores) override;

  private:
    std::string m_strFicheroObjetos;
    std::string m_strFicheroPropiedades;
};

} // namespace ajustes
