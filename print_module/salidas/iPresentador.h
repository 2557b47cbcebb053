// What the outputs of a presentation ask of the presenter's record object: its object
// instances (the item "PRESENTADOR") and its records as read, the record of type "0" first.
#pragma once

#include "dll/rumbo/clsPartesDisco.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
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
    // A work file that opens with the presenter's first record as read (this many bytes with
    // its line end) followed by every declaration's lines; "" and -1 when there is none.
    virtual std::string strFicheroDisco() const { return {}; }
    virtual int64_t lngLongitudDisco() const { return -1; }
    // When that work file is the folder of the parts it was written as: its part files in order.
    virtual std::vector<rumbo::TramoDisco> colPartesDisco() const { return {}; }
};

} // namespace modimp
