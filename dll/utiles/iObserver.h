// Observer side of an observer pattern that the library defines but nothing implements yet.
#pragma once

#include "plataforma/Variant.h"

namespace utiles
{

class iObserver
{
  public:
    virtual ~iObserver() = default;
    virtual void obsUpdate(plataforma::Variant& /*p_varDatos*/) {}
    void obsUpdate()
    {
        plataforma::Variant datos(0);
        obsUpdate(datos);
    }
};

} // namespace utiles
