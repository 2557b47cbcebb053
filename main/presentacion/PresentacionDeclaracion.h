// The declaration window's presentation of its one declaration, over the presentation run:
// the window names the declaration by its key, the run wants it with its counts.
#pragma once

#include "main/declaraciones/iPresentarDeclaracion.h"
#include "main/presentacion/ClsPresentacion.h"

namespace principal
{

class PresentacionDeclaracion : public iPresentarDeclaracion
{
  public:
    std::vector<std::string> Validar(const std::string& strNif, long lngEjercicio, const std::string& strPeriodo,
                                     const std::string& strTipo, const std::string& strIdioma) override;
    bool booRealizarPresentacion(const std::string& strNif, long lngEjercicio, const std::string& strPeriodo,
                                 const std::string& strTipo, const std::string& strIdioma) override;
    bool booKeltoNetMostrado() const override { return m_Run.booKeltoNetMostrado; }

  private:
    ClsPresentacion m_Run;
};

} // namespace principal
