// One table of a connection with its mapped columns in column-name order: it writes the
// table's INSERT, UPDATE, SELECT, DELETE and list query, and copies a row back into
// object instances.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsConexionCampo.h"
#include "plataforma/Coleccion.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sentencias
{

// The values of one bound INSERT where they stand, kept by the caller from row to row.
struct ValoresEnlazados {
    std::vector<const plataforma::Variant*> valores; // one a column, in order; null binds NULL
    std::vector<plataforma::Variant> propios;        // where a converted value is held
};

class clsConexionTabla : public plataforma::Objeto
{
  public:
    std::string strNombreCampoBas(const std::string& p_StrObjeto, const std::string& p_strPropiedad) const;
    std::string strNombre() const { return m_strNombre; }
    std::string strNombreSQL() const { return m_strNombreSQL; }
    bool booCargarTabla(const std::string& p_strConexion, const std::string& p_strTabla,
                        plataforma::Coleccion& p_Datos);
    // Each generation sets the text to "" first and to the statement on success. With
    // p_Parametros the values travel bound (? in the text) and are appended there in order.
    bool booGenerarINSERT(plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL, plataforma::Coleccion* p_Parametros = nullptr);
    // The INSERT with a ? for every column, and in p_Valores each column's value as the bound
    // generation gives it, pointing into the instances where it binds as it stands. Null, with
    // nothing shown, where that generation would show a box or refuse the bag: it then tells.
    const std::string* ValoresINSERT(plataforma::Coleccion& p_Datos,
                                     moldes::clsgestorObjetos& p_GestorObjetos, ValoresEnlazados& p_Valores);
    bool booGenerarUPDATE(plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL, plataforma::Coleccion* p_Parametros = nullptr);
    bool booGenerarSELECT(plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL, plataforma::Coleccion* p_Parametros = nullptr);
    bool booBAS_MEM(plataforma::Coleccion& p_BAS, plataforma::Coleccion& p_MEM,
                    moldes::clsgestorObjetos& p_GestorObjetos);
    bool booGenerarDELETE(plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL, plataforma::Coleccion* p_Parametros = nullptr);
    bool booGenerarCONSULTA(plataforma::Coleccion& p_Valores, plataforma::Coleccion& p_CamposOrden,
                            plataforma::Coleccion& p_CamposWhere, moldes::clsgestorObjetos& p_GestorObjetos,
                            std::string& p_strSQL, plataforma::Coleccion* p_Parametros = nullptr);
    void DiseñoBaseDatos(plataforma::Coleccion& p_Lista);

  private:
    std::string strConcatenar(const std::string& p_strLista, const std::string& p_strItem,
                              const std::string& p_strSeparador) const;
    // One field's value as it goes into the statement: a literal, or "?" with the value bound.
    std::string strValor(clsConexionCampo& p_Campo, plataforma::Coleccion& p_Datos,
                         moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion* p_Parametros);
    // The same for the column at a 0-based position, its value found where it stood the last
    // time when it still stands there.
    std::string strValor(size_t p_lngColumna, plataforma::Coleccion& p_Datos,
                         moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion* p_Parametros);
    // The value of the column at a 0-based position in the bag, or in its object's instance,
    // found where it stood the last time when it still stands there; null when it cannot be
    // found so. InstanciaDe finds the instance of an object of m_vecObjetos alike.
    const plataforma::Variant* Ranura(size_t p_lngColumna, plataforma::Coleccion& p_Datos);
    const plataforma::Variant* Ranura(size_t p_lngColumna, const plataforma::Coleccion& p_Instancia);
    const plataforma::Coleccion* InstanciaDe(size_t p_lngObjeto, plataforma::Coleccion& p_Datos);
    void PrepararPosiciones();
    // The conditions of the key fields; an empty or zero key is refused.
    std::string strCondicionesClave(plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                                    plataforma::Coleccion* p_Parametros);
    clsConexionCampo& Campo(long i) const;
    // Writes one statement with the routine's box on failure; the bound values reach
    // p_Parametros only when the whole statement was written.
    template <class F>
    bool booEscribir(std::string_view p_strTitulo, std::string& p_strSQL, plataforma::Coleccion* p_Parametros,
                     F&& p_Escribir);
    void RechazarClaveVacia(const clsConexionCampo& p_Campo, const std::string& p_strValor) const;
    const std::string& strListaNombres() const;

    std::string m_strNombre;
    std::string m_strNombreSQL;
    std::string m_strConexion;
    plataforma::Coleccion m_colCampos;       // keyed by column name
    mutable std::string m_strListaNombres;   // the columns of every statement, once built
    std::vector<PConexionCampo> m_vecCampos; // the same, for walking them by position
    std::vector<std::string> m_vecObjetos;   // the objects the columns belong to, each once
    std::vector<size_t> m_vecObjetoDeCampo;  // each column's object in m_vecObjetos
    // Where a row read goes: an object's instance and the values it takes, kept between
    // rows so that reading one allocates nothing for them.
    // The instance is only used while the bag of the call holds it.
    struct Destino {
        plataforma::Coleccion* instancia = nullptr;
        std::vector<std::pair<long, plataforma::Variant>> cambios;
        Destino* propio = nullptr; // the one that takes them when another holds the same instance
        long posicion = 0;         // where the object stood in the last bag
    };
    std::vector<Destino> m_vecDestinos;
    std::vector<long> m_vecPosiciones; // where each column's property stood in the last instance
    // The key index each of those places was found in, held so that it stays itself: an
    // instance with the same index has the property in the same place.
    std::vector<std::shared_ptr<const void>> m_vecClavesPosiciones;
    // The same for the statements written: where each column's object stood in the bag and its
    // property in the instance.
    std::vector<long> m_vecPosicionObjeto, m_vecPosicionPropiedad;
    // The key indexes those places were found in, held as m_vecClavesPosiciones are.
    std::vector<std::shared_ptr<const void>> m_vecClavesObjeto, m_vecClavesPropiedad;
    std::vector<const plataforma::Coleccion*> m_vecInstancias; // each object's, during one bound INSERT
    // The last bound INSERT, and where its values stood bound ("?") or NULL ("N"), a letter a column.
    std::string m_strValoresInsert, m_strInsert;
    std::string m_strInsertEnlazado; // the INSERT with every value bound, once built
};

using PConexionTabla = std::shared_ptr<clsConexionTabla>;

} // namespace sentencias
