// A list of descriptions read from a delimited text file (the province list), looked up by
// position: the n-th non-blank line answers n.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace modimp
{

class clsLstDescrip
{
  public:
    std::string strSeparador = "|";
    int16_t intNumeroCampos = 0;
    int16_t intPosicionClave = 1;
    int16_t intPosicionDescripcion = 2;

    bool booCargar_FicDescripciones(const std::string& p_strFichero);
    bool booObtenerDescripcion(int32_t p_lngClave, std::string& p_strDescripcion) const;
    long Count() const { return m_colDescripciones.Count(); }

  private:
    plataforma::Coleccion m_colDescripciones; // texts keyed by the key field
};

} // namespace modimp
