// What the outputs ask of a declaration's declarant record object: its object instances (the
// first, "DECLARANTE", holds the declarant's values and totals) and its exercise.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>

namespace modimp
{

class iDeclarante
{
  public:
    virtual ~iDeclarante() = default;
    virtual plataforma::Coleccion& colValores() = 0;
    virtual int32_t lngEjercicio() const = 0;
};

} // namespace modimp
