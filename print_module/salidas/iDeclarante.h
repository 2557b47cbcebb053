// What the outputs ask of a declaration's declarant record object: its object instances (the
// first, "DECLARANTE", holds the declarant's values and totals) and its exercise.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>

namespace modimp
{

class iDeclarante
{
  public:
    virtual ~iDeclarante() = default;
    virtual plataforma::Coleccion& colValores() = 0;
    // The same values for one look that changes nothing: a declarant kept packed is not opened
    // for it, nor another packed again to make room.
    virtual void Leer(const std::function<void(const plataforma::Coleccion&)>& p_Lector)
    {
        p_Lector(colValores());
    }
    virtual int32_t lngEjercicio() const = 0;
};

} // namespace modimp
