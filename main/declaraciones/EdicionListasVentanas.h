// The edit windows as the declaration lists ask for them: each opened over the list, waited
// for in an event loop (the list stays painted and the opener disabled), and answered with
// the keys of what it saved.
#pragma once

#include "main/declaraciones/iEdicionListas.h"

#include <QWidget>

namespace principal
{

class EdicionListasVentanas : public iEdicionListas
{
  public:
    explicit EdicionListasVentanas(QWidget* p_Padre) : m_Padre(p_Padre) {}

    std::optional<std::string> Declarante(const std::string& strNif, const std::string& strIdioma) override;
    std::optional<std::string> CambiarNif(const std::string& strNif, const std::string& strIdioma) override;
    std::optional<DatosPeriodo> Periodo(const std::string& strNif, long lngEjercicio, const std::string& strPeriodo,
                                        const std::string& strIdioma, bool booAlta) override;
    std::optional<ClaveOperacion> Operacion(const std::string& strNif, long lngEjercicio,
                                            const std::string& strPeriodo, const ClaveOperacion& clave,
                                            const std::string& strIdioma, bool booAlta) override;
    std::optional<ClaveRectificacion> Rectificacion(const std::string& strNif, long lngEjercicio,
                                                    const std::string& strPeriodo,
                                                    const ClaveRectificacion& clave, const std::string& strIdioma,
                                                    bool booAlta) override;

  private:
    QWidget* m_Padre;
};

} // namespace principal
