// Moving one record between its three shapes: the split record (values by object, texts by
// property), typed object instances, and the field map of an output record; plus the
// amount limits of a record and the declarant's amount errors.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Currency.h"

#include <cstdint>
#include <string>

namespace modimp
{

class clsPresentacion;
class clsPropiedades;

// The instance filed under the object name in a collection of instances; ErrorVB 5 if absent.
moldes::ValoresObjeto& Instancia(plataforma::Coleccion& p_colObjetos, const std::string& p_strObjeto);

bool booPasarRegistroAObjeto(moldes::clsgestorObjetos& p_objGestor, plataforma::Coleccion& p_MAO,
                             plataforma::Coleccion& p_colObjetos, const std::string& p_strObjeto);
bool booAgregarObjeto(moldes::clsgestorObjetos& p_objGestor, const std::string& p_strObjeto,
                      plataforma::Coleccion& p_colObjetos);
// The same two over the run's digest of the definitions, for the per-record path.
bool booPasarRegistroAObjeto(clsPropiedades& p_objPropiedades, plataforma::Coleccion& p_MAO,
                             plataforma::Coleccion& p_colObjetos, const std::string& p_strObjeto);
bool booAgregarObjeto(clsPropiedades& p_objPropiedades, const std::string& p_strObjeto,
                      plataforma::Coleccion& p_colObjetos);
bool booExisteValorRegistro(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                            const plataforma::Coleccion& p_MAO);
bool booValidarTopesImportes(clsPresentacion& p_objPresentacion, const std::string& p_strObjeto,
                             plataforma::Coleccion& p_MAO, const std::string& p_strTag,
                             plataforma::Coleccion& p_colErrores, int32_t p_intDeclaracion,
                             const std::string& p_strReferencia);
// The amount limit of a property of that many digits (two of them decimals).
bool booSuperaTope(int32_t p_lngDigitos, plataforma::Currency p_curImporte);
// Records the "862" entry of a property whose amount passed its limit.
void ErrorTopeImporte(clsPresentacion& p_objPresentacion, const std::string& p_strObjeto,
                      const std::string& p_strPropiedad, plataforma::Coleccion& p_colErrores,
                      int32_t p_intDeclaracion, const std::string& p_strReferencia);
// The amounts of an object's instance that have a box of the forms, keyed "K_" + box.
bool booPasarObjetoARegistro(clsPropiedades& p_objPropiedades, plataforma::Coleccion& p_colObjetos,
                             const std::string& p_strObjeto, moldes::MAC& p_MAC);
void booErrorImporteDeclarante(clsPresentacion& p_objPresentacion, const std::string& p_strCodigo,
                               int32_t p_intDeclaracion, const std::string& p_strReferencia,
                               const std::string& p_strIdioma, plataforma::Coleccion& p_colErrores);

} // namespace modimp
