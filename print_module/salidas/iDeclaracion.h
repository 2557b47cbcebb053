// What the outputs ask of a declaration record object: its declarant, its reference and number,
// the temporary files where the driver saved its diskette records and its barcode data, the
// number of operation records it received, and the release of those files.
#pragma once

#include "print_module/salidas/iDeclarante.h"

#include <cstdint>
#include <string>

namespace modimp
{

class iDeclaracion
{
  public:
    virtual ~iDeclaracion() = default;
    virtual iDeclarante& objDeclarante() = 0;
    virtual std::string strReferencia() const = 0;
    virtual int32_t intNumeroDeclaracion() const = 0;
    virtual std::string strFicheroDisco() const = 0;
    // Where its diskette lines lie in that file, which may hold other declarations' too: from
    // this byte, this many bytes; a negative length is the whole file.
    virtual int64_t lngInicioDisco() const { return 0; }
    virtual int64_t lngLongitudDisco() const { return -1; }
    virtual std::string strFicheroPDF() const = 0;
    // Operation and rectification records received, valid or not.
    virtual int32_t lngTotalOperadores() const = 0;
    // Releases the record objects and deletes the two temporary files.
    virtual void Terminar() = 0;
};

} // namespace modimp
