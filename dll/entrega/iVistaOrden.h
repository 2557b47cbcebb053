// The sort order dialog as its logic sees it: two lists of texts, each line with a hidden
// number, the selected line of each, and a modal showing.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace entrega
{

class clsGesMSG;

class iVistaOrden
{
  public:
    using Lineas = std::vector<std::pair<std::string, long>>; // text, hidden number
    virtual ~iVistaOrden() = default;
    // Caption and the controls' texts from the message table.
    virtual void Traducir(clsGesMSG& p_Mensajes) = 0;
    virtual void Listas(const Lineas& p_Disponibles, const Lineas& p_Orden) = 0;
    // The selected line of each list (-1 when none), counted from 0.
    virtual int intSeleccionDisponible() const = 0;
    virtual int intSeleccionOrden() const = 0;
    virtual void Mostrar() = 0;
    virtual void Cerrar() = 0;
};

} // namespace entrega
