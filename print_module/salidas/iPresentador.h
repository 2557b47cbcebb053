// What the outputs of a presentation ask of the presenter's record object: its object
// instances (the item "PRESENTADOR") and its records as read, the record of type "0" first.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>
#include <vector>

namespace modimp
{

class iPresentador
{
  public:
    virtual ~iPresentador() = default;
    virtual plataforma::Coleccion& colValores() = 0;
    virtual const std::vector<std::string>& colRegistros() const = 0;
    // The reference of presentation-level errors.
    virtual std::string strReferencia() const = 0;
};

} // namespace modimp
