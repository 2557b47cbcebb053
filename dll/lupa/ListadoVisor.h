// The printed listing of a presentation file: for each run of records of one type a bold
// heading and its underline, then one line per record, indented by the type's number.
#pragma once

#include "dll/lupa/clsVisor.h"

#include <string>
#include <vector>

namespace lupa
{

struct LineaListado {
    bool booNegrita = false;
    int intTamano = 7;
    std::string strTexto;
};

class ListadoVisor
{
  public:
    // The lines of the listing of `p_registros`; stops at the first record whose fields
    // cannot be taken.
    static std::vector<LineaListado> Lineas(clsVisor& p_visor, const std::vector<std::string>& p_registros);
    // Prints them landscape in a fixed-pitch font and ends the document.
    static bool booImprimir(const std::vector<LineaListado>& p_lineas);
};

} // namespace lupa
