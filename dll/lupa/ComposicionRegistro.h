// How the viewer writes one record for a person: the display kinds of a field (from the
// record format's viewer column), the width a field takes on a listing line, the heading and
// value lines of the listing, and the rows of the field grid.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>
#include <vector>

namespace lupa
{

// One row of the field grid: description, characters of the value, value.
struct FilaCampo {
    std::string strDescripcion;
    long lngLongitud = 0;
    std::string strValor;
    std::string strValorEscrito; // as the listing writes it (amounts and dates in Spanish form)
};

class ComposicionRegistro
{
  public:
    // Display width: length, plus a third of it and one for the separators of an amount.
    static long lngLongitudCampo(const std::string& p_strTipo, long p_lngLongitud);
    // The value of one field as the listing writes it, justified into its display width.
    static std::string strValorCampo(const std::string& p_strTipoVisor, long p_lngLongitud,
                                     const std::string& p_strValor);
    // The heading of the field at `p_lngPosicion` (1-based) of the definitions.
    static std::string strObtenerCabeceraCampo(const plataforma::Coleccion& p_Definiciones,
                                               long p_lngPosicion);
    // With no values the heading line of a type, otherwise the value line of a record; each
    // field followed by one blank.
    static std::string strComponerRegistro(const plataforma::Coleccion& p_Valores,
                                           const plataforma::Coleccion& p_Definiciones);
    // The grid rows and the total of the fields' lengths; hidden fields keep only their length.
    static std::vector<FilaCampo> Filas(const plataforma::Coleccion& p_Valores,
                                        const plataforma::Coleccion& p_Definiciones, long& p_lngTotal);
    // The ten trimmed tokens of a viewer column, padded with empty ones.
    static std::vector<std::string> Tokens(const std::string& p_strTipoVisor);
};

} // namespace lupa
