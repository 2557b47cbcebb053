// Observable side of the observer pattern: every member does nothing in this library.
#pragma once

#include "dll/utiles/iObserver.h"

#include "plataforma/Variant.h"

#include <cstdint>
#include <string>

namespace utiles
{

class iObservable
{
  public:
    virtual ~iObservable() = default;
    virtual void addObserver(iObserver& /*p_obs*/, const std::string& /*p_strClave*/) {}
    virtual void deleteObserver(iObserver& /*p_obj*/, const std::string& /*p_strClave*/) {}
    virtual void deleteObservers() {}
    virtual int16_t countObserver() const { return 0; }
    virtual void setChanged() {}
    virtual void clearChanged() {}
    virtual bool hasChanged() const { return false; }
    virtual void notifyObservers(plataforma::Variant& /*p_varDatos*/) {}
    void notifyObservers()
    {
        plataforma::Variant datos(0);
        notifyObservers(datos);
    }
};

} // namespace utiles
