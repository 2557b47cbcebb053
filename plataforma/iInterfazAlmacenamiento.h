// The storage contract: what the object manager, the SQL generator and the screen manager
// call on the storage object they are handed. The database storage and the print module's
// text-file storage both implement it.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace plataforma
{

class iInterfazAlmacenamiento
{
  public:
    virtual ~iInterfazAlmacenamiento() = default;

    // Reads the named fields of one table; p_Datos is emptied and receives one positional
    // row (a Coleccion of texts without keys) per distinct record. p_Opciones holds condition
    // items ("CAMPO", "TIPO", "VALOR"); p_CamposOrdenacion the fields to order by.
    virtual bool booRecuperarDatos(Coleccion& p_Campos, Coleccion& p_Tablas, Coleccion& p_Opciones,
                                   Coleccion& p_CamposOrdenacion, Coleccion& p_Datos) = 0;

    // Runs a SELECT; rows positional, and also keyed by field name when p_booIndexar.
    // Storages that hold no SQL engine answer false.
    virtual bool booRecuperarDatosSQL(const std::string& p_strSQL, Coleccion& p_Datos,
                                      bool p_booIndexar = false)
    {
        (void)p_strSQL;
        (void)p_Datos;
        (void)p_booIndexar;
        return false;
    }

    // The same with the values of the statement's ? placeholders bound in order, so that a
    // caller never writes a user's value into SQL text.
    virtual bool booRecuperarDatosSQL(const std::string& p_strSQL, const Coleccion& p_Parametros,
                                      Coleccion& p_Datos, bool p_booIndexar = false)
    {
        (void)p_strSQL;
        (void)p_Parametros;
        (void)p_Datos;
        (void)p_booIndexar;
        return false;
    }
};

} // namespace plataforma
