// One mapped column of a connection table: its name, database type, key flag and the
// object property that holds its value; it writes that value in database form.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Variant.h"

#include <memory>
#include <string>

namespace sentencias
{

class clsConexionCampo : public plataforma::Objeto
{
  public:
    const std::string& strTipo() const { return m_strTipo; }
    const std::string& strObjeto() const { return m_strObjeto; }
    const std::string& strPropiedad() const { return m_strPropiedad; }
    bool booClave() const { return m_booClave; }
    // The value as a SQL literal: NULL, a number, or a quoted text with its quotes doubled.
    // A NUM value that is not a number throws ErrorVB 13.
    std::string strValorBAS(plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos);
    // The same value to bind: Null, a number, an exact amount, or a text.
    plataforma::Variant varValorBAS(plataforma::Coleccion& p_Datos,
                                    moldes::clsgestorObjetos& p_GestorObjetos);
    // The same from the property's value as the table found it in the instance.
    plataforma::Variant varValorBAS(const plataforma::Variant& p_varValor,
                                    moldes::clsgestorObjetos& p_GestorObjetos);
    // The same value where it stands: p_varValor itself when it binds as it is, p_Propio set to
    // the converted value otherwise, null for NULL. Throws as varValorBAS does.
    const plataforma::Variant* ValorEnlazable(const plataforma::Variant& p_varValor,
                                              moldes::clsgestorObjetos& p_GestorObjetos,
                                              plataforma::Variant& p_Propio);
    // ValorEnlazable for a value whose conversion shows no box whatever it answers or throws,
    // with p_booSinAvisos true; for any other, null and false, the value left unconverted.
    const plataforma::Variant* ValorSinAvisos(const plataforma::Variant& p_varValor,
                                              moldes::clsgestorObjetos& p_GestorObjetos,
                                              plataforma::Variant& p_Propio, bool& p_booSinAvisos);
    // The property's value in the bag of instances; a value that cannot be found is reported
    // and stands as an empty one.
    const plataforma::Variant& ValorEn(plataforma::Coleccion& p_Datos) const;
    const std::string& strNombreSQL() const { return m_strNombreSQL; }
    const std::string& strNombre() const { return m_strNombre; }
    bool booCargarPropiedades(const std::string& p_strConexion, const std::string& p_strTabla,
                              plataforma::Coleccion& p_col);
    // The property's memory type and length in the object manager, read once per load of its
    // definitions; the manager's reads with their boxes when they cannot be had that way.
    // The memory type is asked of the manager only with p_booConTipo (its box is not wanted
    // where only the length counts). True when both came from the manager's load as it stands.
    bool TipoYNumero(moldes::clsgestorObjetos& p_GestorObjetos, std::string& p_strTipo, int32_t& p_lngNumero,
                     bool p_booConTipo = true);

    // The same read as the kind of value the memory type holds (Empty for a type that is none),
    // for the rows read back: true only when it comes from the manager's load as it stands,
    // with no box; otherwise TipoYNumero says what there is.
    bool booClaseYNumero(moldes::clsgestorObjetos& p_GestorObjetos, plataforma::TipoVariant& p_Clase,
                         int32_t& p_lngNumero);

  private:
    // ValorEnlazable of a value of that kind under the property's length.
    const plataforma::Variant* ValorConLongitud(const plataforma::Variant& p_varValor,
                                                plataforma::TipoVariant p_Tipo, int32_t p_lngLongitud,
                                                plataforma::Variant& p_Propio);
    // Reads the memory type and length of the manager's load into the members below, once
    // per load; false when they cannot be read so.
    bool booLeidoDeLaCarga(moldes::clsgestorObjetos& p_GestorObjetos);
    // The database text of the property's value (empty means NULL).
    std::string strTextoBAS(const plataforma::Variant& p_varValor, moldes::clsgestorObjetos& p_GestorObjetos);

    std::string m_strNombre;
    std::string m_strNombreSQL; // built once at load: every statement writes it
    std::string m_strTipo;
    bool m_booNumero = false, m_booTexto = false; // m_strTipo is "NUM", "TXT"
    bool m_booClave = false;
    std::string m_strObjeto;
    std::string m_strPropiedad;
    uint64_t m_lngCargaLeida = 0; // the manager's load the two below come from; 0: none
    std::string m_strTipoLeido;
    plataforma::TipoVariant m_ClaseLeida = plataforma::TipoVariant::Empty;
    int32_t m_lngNumeroLeido = 0;
};

using PConexionCampo = std::shared_ptr<clsConexionCampo>;

} // namespace sentencias
