// What the edit windows' openers ask of the network's record locks: a declarant's lock while
// its window is open, and exclusive access around a NIF change. The network manager serves
// it; until one is set, a single station's stand-in grants everything.
#pragma once

#include <memory>
#include <string>

namespace principal
{

class iBloqueos917
{
  public:
    virtual ~iBloqueos917() = default;
    // False when another station holds the record.
    virtual bool booBloquear(const std::string& p_strObjeto, const std::string& p_strClave) = 0;
    virtual void Desbloquear(const std::string& p_strObjeto, const std::string& p_strClave) = 0;
    virtual bool booConectarAccesoExclusivo() = 0;
    virtual bool booConectarAccesoCompartido() = 0;

    // The locks in use; a stand-in that grants everything unless one was set.
    static iBloqueos917& Actual() { return Guardado() ? *Guardado() : Libre(); }
    static void Actual(std::shared_ptr<iBloqueos917> p_Bloqueos) { Guardado() = std::move(p_Bloqueos); }

  private:
    class Concedido;
    static std::shared_ptr<iBloqueos917>& Guardado()
    {
        static std::shared_ptr<iBloqueos917> b;
        return b;
    }
    static iBloqueos917& Libre();
};

// One station alone: nothing to wait for.
class iBloqueos917::Concedido : public iBloqueos917
{
  public:
    bool booBloquear(const std::string&, const std::string&) override { return true; }
    void Desbloquear(const std::string&, const std::string&) override {}
    bool booConectarAccesoExclusivo() override { return true; }
    bool booConectarAccesoCompartido() override { return true; }
};

inline iBloqueos917& iBloqueos917::Libre()
{
    static Concedido libre;
    return libre;
}

} // namespace principal
