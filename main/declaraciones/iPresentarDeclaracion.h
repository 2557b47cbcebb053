// What the declaration window asks of the presentation run for its one declaration.
#pragma once

#include <string>
#include <vector>

namespace principal
{

class iPresentarDeclaracion
{
  public:
    virtual ~iPresentarDeclaracion() = default;
    // The texts of what keeps the declaration from being presented; empty when it can be.
    virtual std::vector<std::string> Validar(const std::string& strNif, long lngEjercicio,
                                             const std::string& strPeriodo, const std::string& strTipo,
                                             const std::string& strIdioma) = 0;
    // Presents it: "P" printed forms and diskette, "I" Internet file. True on success.
    virtual bool booRealizarPresentacion(const std::string& strNif, long lngEjercicio,
                                         const std::string& strPeriodo, const std::string& strTipo,
                                         const std::string& strIdioma) = 0;
    // The last run showed the prompt to open the online service.
    virtual bool booKeltoNetMostrado() const { return false; }
};

} // namespace principal
