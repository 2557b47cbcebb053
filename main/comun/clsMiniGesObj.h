// A small store of object definitions with typed properties, and instances owned by the
// caller whose values are read and written through accessors that check each property's type.
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/Currency.h"

#include <cstdint>
#include <string>

namespace principal
{

// Definitions must be built in order: the object, its properties, then an instance through
// booCrearObjeto. An instance does not record which object it came from, so each accessor call has
// to name the object again. Failures are shown as messages and also come back as false, an empty
// value or an unchanged instance.
class clsMiniGesObj
{
  public:
    clsMiniGesObj();

    bool booAgregarObjeto(const std::string& p_strNombre, const std::string& p_strDescripcion,
                          const std::string& p_strTabla);
    // The last two parameters must be variables, because empty ones are overwritten with the
    // upper-cased property name and a single quote.
    bool booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strNombre,
                             const std::string& p_strDescripcion, const std::string& p_strTipo, bool p_booObligatorio,
                             const std::string& p_strValorDefecto, std::string& p_strCampoBD,
                             std::string& p_strSeparadorBD);
    // These four codes are exactly the ones booAgregarPropiedad accepts, so callers can pass them
    // instead of literals.
    std::string strTipoString() const { return "STR"; }
    std::string strTipoCurrency() const { return "CUR"; }
    std::string strTipoLong() const { return "LNG"; }
    std::string strTipoBoolean() const { return "BOO"; }
    // Discards whatever p_colValores held, even when it returns false.
    bool booCrearObjeto(const std::string& p_strObjeto, plataforma::Coleccion& p_colValores);

    // The setters return nothing: a wrong type or an unknown name only shows a message and leaves
    // the instance unchanged.
    void booValor(plataforma::Coleccion& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, bool p_booValor);
    void strValor(plataforma::Coleccion& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, const std::string& p_strValor);
    void curValor(plataforma::Coleccion& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, plataforma::Currency p_curValor);
    void lngValor(plataforma::Coleccion& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, int32_t p_lngValor);
    // Same names as the setters; leaving out the value argument selects the read.
    bool booValor(const plataforma::Coleccion& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad);
    std::string strValor(const plataforma::Coleccion& p_colValores, const std::string& p_strObjeto,
                         const std::string& p_strPropiedad);
    plataforma::Currency curValor(const plataforma::Coleccion& p_colValores, const std::string& p_strObjeto,
                                  const std::string& p_strPropiedad);
    int32_t lngValor(const plataforma::Coleccion& p_colValores, const std::string& p_strObjeto,
                     const std::string& p_strPropiedad);

    std::string strObjetoTabla(const std::string& p_strObjeto);
    // Holds names only; pass one to the getters below to obtain its attributes.
    plataforma::PColeccion colPropiedades(const std::string& p_strObjeto);
    std::string strPropiedadDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strPropiedadCampoBD(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strPropiedadSeparadorBD(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    // Returns text in spite of its prefix, so that a failed lookup can be told from "False".
    std::string booPropiedadObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strPropiedadTipo(const std::string& p_strObjeto, const std::string& p_strPropiedad);

  private:
    bool booTipoCorrecto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                         const std::string& p_strTipo);
    // Takes the value by copy so that it can be moved into the collection.
    void Poner(plataforma::Coleccion& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
               const std::string& p_strTipo, plataforma::Variant p_Valor);
    plataforma::Variant Leer(const plataforma::Coleccion& p_colValores, const std::string& p_strObjeto,
                             const std::string& p_strPropiedad, const std::string& p_strTipo, bool& p_booOk);
    // p_strClave is one of the "PR_" keys written by booAgregarPropiedad.
    std::string strAtributo(const std::string& p_strObjeto, const std::string& p_strPropiedad, const char* p_strClave,
                            const std::string& p_strTitulo);

    // Nested collections: each object sits under its normalised name with "OBJ_" keys, and its
    // "OBJ_PROPIEDADES" entry holds one collection per property with "PR_" keys. Instances are not
    // kept here.
    plataforma::PColeccion colObjetos;
};

} // namespace principal
