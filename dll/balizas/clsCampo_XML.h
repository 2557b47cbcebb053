// One element of the XML format definition: its name, where its value comes from and how it
// is flagged. A plain record; the writer reads it, nothing else does.
#pragma once

#include <cstdint>
#include <string>

namespace balizas
{

struct clsCampo_XML {
    std::string strNombre;   // tag of a plain element, ID of a CMP element
    int32_t lngContador = 0; // the value is the field map's "K_" + this counter
    std::string strVDefecto; // "V": always empty; other text: the fixed value
    std::string strObjeto;
    std::string strPropiedad;
    bool booImprimible = false; // IMP attribute
    bool booTratable = false;   // PRC attribute
    std::string strFTO_XML;
    int32_t lngLongitud = 0;
};

} // namespace balizas
