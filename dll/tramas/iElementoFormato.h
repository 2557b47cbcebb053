// What a format asks of every item by member name, whether the item is a field or a table.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace tramas
{

class iElementoFormato : public plataforma::Objeto
{
  public:
    // "CAMPO" for a field, "TABLA" for a table.
    virtual std::string strTipoObjeto() const = 0;
    virtual bool booVerificarRegistro(const std::string& p_strRegistro, long p_lngFila,
                                      plataforma::Coleccion& p_Errores) const = 0;
    virtual bool booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                                   plataforma::Coleccion& p_Datos) const = 0;
    // Characters the item takes in a record.
    virtual long lngLongitudElemento() const = 0;
};

} // namespace tramas
