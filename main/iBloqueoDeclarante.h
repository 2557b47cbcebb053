// The record locks that the declarant list takes: a declarant while it is edited, deleted
// or its declarations are open, and exclusive access while a NIF changes.
#pragma once

#include <string>

namespace principal
{

class iBloqueoDeclarante
{
  public:
    virtual ~iBloqueoDeclarante() = default;
    // False when another user who is still connected holds the lock.
    virtual bool booBloquear(const std::string& strObjeto, const std::string& strValor) = 0;
    // An empty value releases every lock of this user on the object.
    virtual void Desbloquear(const std::string& strObjeto, const std::string& strValor) = 0;
    virtual bool booConectarAccesoExclusivo() = 0;
    virtual bool booConectarAccesoCompartido() = 0;
};

} // namespace principal
