// What the error file needs of a record processor: load formats from a definition file, the
// width of a field, and a record built from values by position. The record format engine's
// processor offers the same members, so an adapter over it can stand in for our own reader.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace ajustes
{

class iProcesadorRegistros
{
  public:
    virtual ~iProcesadorRegistros() = default;
    virtual bool booFormatos_Cargar(const std::string& p_strFichero) = 0;
    // Width in characters of a field; 0 when the format or the field is missing.
    virtual int32_t lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                                     const std::string& p_strCampo) = 0;
    // The record of a format from values by position; "" when it cannot be built.
    virtual std::string strCOL_FTO(const std::string& p_strTipo, plataforma::Coleccion& p_Datos) = 0;
};

} // namespace ajustes
