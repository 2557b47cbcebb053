// The print module's rules for one record or group of records: field rules (mandatory data,
// model and exercise, tax identifiers, amounts, keys, member states, positions, phone,
// periods) and the cross-record rules of the presenter and the declarant. A rule appends
// error entries and answers False when it recorded a serious one or trapped a failure.
#pragma once

#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/ajustes/clsGestorMensajes.h"
#include "dll/ajustes/clsGestorParametros.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Currency.h"

#include <cstdint>
#include <string>

namespace utiles
{
class clsValNIF;
}

namespace modimp
{

class clsPresentacion;
class clsPropiedades;

class clsValidaciones917
{
  public:
    ajustes::ClsGestorErrores* clsGestorErrores = nullptr;
    ajustes::clsGestorMensajes* clsGestorMensajes = nullptr;
    ajustes::clsGestorParametros* clsGestorParametros = nullptr;
    moldes::clsgestorObjetos* clsGestorObjetos = nullptr;
    // The run's digest of the definitions, when the caller has one: the per-record rules
    // then ask the object manager only what it cannot tell.
    clsPropiedades* objPropiedades = nullptr;

    int32_t intNumeroDeclaracionProceso() const { return m_intNumeroDeclaracion; }
    void intNumeroDeclaracionProceso(int32_t p_intNumeroDeclaracion)
    {
        m_intNumeroDeclaracion = p_intNumeroDeclaracion;
    }
    std::string strReferencia() const { return m_strReferencia; }
    void strReferencia(const std::string& p_strReferencia) { m_strReferencia = p_strReferencia; }

    bool booValidarDatosObligatorios(moldes::clsgestorObjetos& p_GestorObjetos,
                                     moldes::ValoresObjeto& p_colObjeto, plataforma::Coleccion& p_Errores,
                                     const std::string& p_strObjeto,
                                     const std::string& p_strReferenciaDeclaracion);
    bool booValidarModeloEjercicio(clsPresentacion& objPresentacion, plataforma::Coleccion& p_colDatos,
                                   plataforma::Coleccion& p_colErrores, const std::string& p_strObjeto);
    bool booValidarNif(utiles::clsValNIF& x_objNif, plataforma::Coleccion& p_Errores, int16_t p_intTipoNif);
    bool booValidarImportes(plataforma::Coleccion& p_Declaracion);
    bool booValidarClave(const std::string& p_strObjeto, plataforma::Coleccion& p_Valores,
                         plataforma::Coleccion& p_Errores);
    bool booValidarCodPaisEjercPeriodo(const std::string& p_strObjeto, const std::string& p_strCodPais,
                                       int32_t p_lngEjercicio, const std::string& p_strCodPeriodo,
                                       plataforma::Coleccion& p_Valores, plataforma::Coleccion& p_Errores);
    bool booValidarNifIntracomunitario(const std::string& p_strObjeto, const std::string& p_strCodPais,
                                       const std::string& p_strNumDni, plataforma::Coleccion& p_Valores,
                                       plataforma::Coleccion& p_Errores);
    bool booValidarCargos(const std::string& p_strObjeto, plataforma::Coleccion& p_Valores,
                          plataforma::Coleccion& p_Errores);
    bool booValidarTelefono(const std::string& p_strObjeto, plataforma::Coleccion& p_Valores,
                            plataforma::Coleccion& p_Errores);
    bool booValidarPeriodo(const std::string& p_strObjeto, plataforma::Coleccion& p_Valores,
                           clsPresentacion* p_objDeclaracion, plataforma::Coleccion& p_Errores);

    bool booValidarCompSust(plataforma::Coleccion& p_Valores, plataforma::Coleccion& p_Errores);
    bool booValidarCompararNifyNombre(const std::string& p_strObjeto, plataforma::Coleccion& p_Valores,
                                      plataforma::Coleccion& p_Errores);
    bool booValidarCompararModelosEjercicios(const std::string& p_strObjeto, plataforma::Coleccion& p_Valores,
                                             clsPresentacion* p_objDeclaracion,
                                             plataforma::Coleccion& p_Errores);
    bool booValidarPresentador(plataforma::Coleccion& p_Valores, plataforma::Coleccion& p_Errores);
    bool booValidarDeclarante(plataforma::Coleccion& p_Valores, clsPresentacion* p_objPresentacion,
                              plataforma::Coleccion& p_Errores);

    // The same rules over values already read, for a caller that reads them by position.
    bool booValidarModeloEjercicio(int32_t p_lngModelo, int32_t p_lngEjercicio,
                                   int32_t p_lngEjercicioDeclarante, plataforma::Coleccion& p_colErrores);
    bool booValidarImportes(plataforma::Currency& p_curImporte);
    bool booValidarClave(const std::string& p_strClave, plataforma::Coleccion& p_Errores);
    bool booValidarCodPaisEjercPeriodo(const std::string& p_strPais, int32_t p_lngEjercicio,
                                       const std::string& p_strCodPeriodo, plataforma::Coleccion& p_Errores);
    bool booValidarNifIntracomunitario(const std::string& p_strPais, const std::string& p_strNumero,
                                       plataforma::Coleccion& p_Errores);
    // An amount of the record in whole units, as the operator's amounts are kept.
    static plataforma::Currency curUnidades(plataforma::Currency p_curImporte);

    // A text property of the instance kept under the object name.
    std::string strLeerTexto(plataforma::Coleccion& p_Valores, const std::string& p_strObjeto,
                             const std::string& p_strPropiedad);

    // Words separated by blanks and commas.
    static int16_t intNumeroPalabras(const std::string& p_strTexto);

  private:
    // Records one entry: the message text of the code in the run's language, then the detail.
    void Registrar(const std::string& p_strCodigo, const std::string& p_strTipo,
                   const std::string& p_strDetalle, plataforma::Coleccion& p_Errores,
                   const std::string& p_strReferencia);
    void Registrar(const std::string& p_strCodigo, const std::string& p_strTipo,
                   const std::string& p_strDetalle, plataforma::Coleccion& p_Errores)
    {
        Registrar(p_strCodigo, p_strTipo, p_strDetalle, p_Errores, m_strReferencia);
    }
    // One property of the instance kept under the object name, in the type of the variable.
    template <class T>
    T Leer(plataforma::Coleccion& p_Valores, const std::string& p_strObjeto,
           const std::string& p_strPropiedad, T p_inicial = T{});

    // The rules without their traps, shared by both forms of each.
    bool ModeloEjercicio(int32_t p_lngModelo, int32_t p_lngEjercicio, int32_t p_lngEjercicioDeclarante,
                         plataforma::Coleccion& p_colErrores);
    bool Clave(const std::string& p_strClave, plataforma::Coleccion& p_Errores);
    bool CodPaisEjercPeriodo(const std::string& p_strPais, int32_t p_lngEjercicio,
                             const std::string& p_strCodPeriodo, plataforma::Coleccion& p_Errores);
    bool NifIntracomunitario(const std::string& p_strPais, const std::string& p_strNumero,
                             plataforma::Coleccion& p_Errores);

    int32_t m_intNumeroDeclaracion = 0;
    std::string m_strReferencia;
};

} // namespace modimp
