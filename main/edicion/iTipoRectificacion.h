// What the rectification logic asks of its window beyond the boxes: the type of rectification
// chosen (amount or other data) and the pick lists of the rectified member state and key.
#pragma once

namespace principal
{

class iTipoRectificacion
{
  public:
    virtual ~iTipoRectificacion() = default;
    // True when the type is amount, false when other data.
    virtual bool booImporte() const = 0;
    virtual void Importe(bool p_booImporte) = 0;
    virtual void SelectoresRectificados(bool p_booHabilitados) = 0;
};

} // namespace principal
