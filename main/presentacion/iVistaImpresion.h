// The print options window as the presentation run sees it: shown modally, then read key by
// key ("LOC", "FEC", "IMP", "INT", "ADM", "FIN"). Tests answer it from a script.
#pragma once

#include <string>

namespace principal
{

class iVistaImpresion
{
  public:
    virtual ~iVistaImpresion() = default;
    virtual void strIdioma(const std::string& p_strIdioma) = 0;
    // True: printed forms; False: the Internet file.
    virtual void booImpresion(bool p_booImpresion) = 0;
    virtual bool booImpresion() const = 0;
    virtual void strValorParametro(const std::string& p_strClave, const std::string& p_strValor) = 0;
    virtual std::string strValorParametro(const std::string& p_strClave) const = 0;
    virtual void Mostrar() = 0;
    virtual bool booAceptarPulsado() const = 0;
};

} // namespace principal
