// The members of the validation rules that the declaration model calls. The model holds the
// rules only through this interface, so the rules class and a test double both serve it.
// Error items are collections keyed "COD", "OBJ", "CMP1", "CMP2" and "TIP".
#pragma once

#include "dll/moldes/ValoresObjeto.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace principal
{

class iValidar917
{
  public:
    virtual ~iValidar917() = default;

    virtual bool booValidarDeclaracion(const moldes::ValoresObjeto& p_Declaracion,
                                       plataforma::Coleccion& p_colErrores) = 0;
    virtual bool booValidarOperacion(const moldes::ValoresObjeto& p_Operacion, const std::string& p_strPeriodo,
                                     int32_t p_lngEjercicio, plataforma::Coleccion& p_colErrores) = 0;
    virtual bool booValidarRectificacion(const moldes::ValoresObjeto& p_Rectificacion,
                                         plataforma::Coleccion& p_colErrores) = 0;
    virtual bool booValidarRestoRectificacion(const moldes::ValoresObjeto& p_Rectificacion,
                                              const moldes::ValoresObjeto& p_Declaracion,
                                              plataforma::Coleccion& p_colErrores) = 0;
    // The bag holds "DECLARANTE" and "REPRESENTANTE".
    virtual bool booValidarDeclarante(const plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_colErrores,
                                      const std::string& p_strIdioma) = 0;
    virtual bool booValidarRepresentante(const moldes::ValoresObjeto& p_Representante,
                                         plataforma::Coleccion& p_colErrores, const std::string& p_strIdioma) = 0;
    // The bag holds "PRESENTADOR" and "REPRESENTANTE".
    virtual bool booValidarPresentador(const plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_colErrores,
                                       const std::string& p_strIdioma) = 0;
    // Description of a code of a code list ("PERIODOS", "PAISES"); unchanged when absent.
    virtual bool booRecuperarDescPeriodo(const plataforma::Coleccion& p_colPeriodos, std::string& p_strDesc,
                                         const std::string& p_strCodigo, const std::string& p_strIdioma) = 0;
    virtual bool booRecuperarDescPais(const plataforma::Coleccion& p_colPaises, std::string& p_strDesc,
                                      const std::string& p_strCodigo, const std::string& p_strIdioma) = 0;
};

} // namespace principal
