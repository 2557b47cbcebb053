// What the person logic asks of its window beyond the boxes: the contact option chosen.
#pragma once

namespace principal
{

class iOpcionesPersona
{
  public:
    virtual ~iOpcionesPersona() = default;
    // The option checked, -1 when none.
    virtual int intOpcion() const = 0;
    virtual void MarcarOpcion(int i) = 0;
};

} // namespace principal
