// The SQL generator: loads the connection maps (table INTERFACES_BAS) through a storage
// object and, from them and object instances, writes the statements that add, change, read
// and delete the records of a connection, the list query of a one-table connection, the
// design list of the data database, and copies database rows back into instances. Every
// generator also has a form that writes ? placeholders and hands the values to bind.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsConexion.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Variant.h"
#include "plataforma/iInterfazAlmacenamiento.h"

#include <string>

namespace sentencias
{

class clsGestorConexSQL : public plataforma::Objeto
{
  public:
    clsGestorConexSQL();

    plataforma::PColeccion colTablasExternas() const;
    void colTablasExternas(plataforma::PColeccion p_col);
    plataforma::PColeccion CARGA_Conexiones_Campos() const;
    void CARGA_Conexiones_Campos(plataforma::PColeccion p_col);
    plataforma::PColeccion CARGA_Conexiones_Tablas() const;
    void CARGA_Conexiones_Tablas(plataforma::PColeccion p_col);
    plataforma::PColeccion CARGA_Conexiones_Campos_Orden() const;
    void CARGA_Conexiones_Campos_Orden(plataforma::PColeccion p_col);
    plataforma::PColeccion CARGA_Conexiones_Opciones() const;
    void CARGA_Conexiones_Opciones(plataforma::PColeccion p_col);

    bool booCargarConexiones(plataforma::iInterfazAlmacenamiento& p_InterfazAlmacenamiento);
    bool booGenerarCONSULTA(std::string p_strConexion, plataforma::Coleccion& p_Valores,
                            plataforma::Coleccion& p_CamposOrden, plataforma::Coleccion& p_CamposWhere,
                            moldes::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL);
    // The query with ? placeholders; p_Parametros receives the values to bind, in order.
    bool booGenerarCONSULTA(std::string p_strConexion, plataforma::Coleccion& p_Valores,
                            plataforma::Coleccion& p_CamposOrden, plataforma::Coleccion& p_CamposWhere,
                            moldes::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL,
                            plataforma::Coleccion& p_Parametros);
    bool booGenerarINSERT(std::string p_strConexion, plataforma::Coleccion& p_Datos,
                          moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion& p_SQL);
    bool booGenerarSELECT(std::string p_strConexion, plataforma::Coleccion& p_Datos,
                          moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion& p_SQL);
    bool booGenerarUPDATE(std::string p_strConexion, plataforma::Coleccion& p_Datos,
                          moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion& p_SQL);
    bool booGenerarDELETE(std::string p_strConexion, plataforma::Coleccion& p_Datos,
                          moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion& p_SQL);
    // The bound forms: statements with ? placeholders in p_SQL and, at the same place in
    // p_Parametros, a collection of the values to bind (what the storage's transaction takes).
    bool booGenerarINSERT(std::string p_strConexion, plataforma::Coleccion& p_Datos,
                          moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion& p_SQL,
                          plataforma::Coleccion& p_Parametros);
    bool booGenerarSELECT(std::string p_strConexion, plataforma::Coleccion& p_Datos,
                          moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion& p_SQL,
                          plataforma::Coleccion& p_Parametros);
    bool booGenerarUPDATE(std::string p_strConexion, plataforma::Coleccion& p_Datos,
                          moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion& p_SQL,
                          plataforma::Coleccion& p_Parametros);
    bool booGenerarDELETE(std::string p_strConexion, plataforma::Coleccion& p_Datos,
                          moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion& p_SQL,
                          plataforma::Coleccion& p_Parametros);
    // The bound INSERT of a one-table connection, every column a ?, and in p_Valores each
    // column's value as the bound generation gives it, pointing into the bag's instances where
    // it binds as it stands: a row stored with them is the row booGenerarINSERT's would store.
    // Null, with nothing shown, wherever that generation would show a box or refuse the bag.
    const std::string* ValoresINSERT(const std::string& p_strConexion, plataforma::Coleccion& p_Datos,
                                     moldes::clsgestorObjetos& p_GestorObjetos,
                                     ValoresEnlazados& p_Valores) noexcept;
    void DiseñoBaseDatos(plataforma::Coleccion& p_Lista);
    // True on success, Empty on failure.
    plataforma::Variant booBAS_MEM(std::string p_strConexion, plataforma::Coleccion& p_BAS,
                                   plataforma::Coleccion& p_MEM, moldes::clsgestorObjetos& p_GestorObjetos);
    std::string strNombreCampoBas(std::string p_strConexion, std::string p_StrObjeto,
                                  std::string p_strPropiedad) const;

  private:
    bool booGenerarSentencia(const std::string& p_strConexion, plataforma::Coleccion& p_Datos,
                             moldes::clsgestorObjetos& p_GestorObjetos, plataforma::Coleccion& p_SQL,
                             int16_t p_intTipoSQL, plataforma::Coleccion* p_Parametros,
                             std::string_view p_strTitulo);
    bool booConsulta(const std::string& p_strConexion, plataforma::Coleccion& p_Valores,
                     plataforma::Coleccion& p_CamposOrden, plataforma::Coleccion& p_CamposWhere,
                     moldes::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL,
                     plataforma::Coleccion* p_Parametros);

    plataforma::Coleccion m_colConexiones;
    // The connection that rows were last copied through, and the name it was asked by.
    clsConexion* m_ultimaConexion = nullptr;
    std::string m_strUltimaConexion;
    // The same for the last bound INSERT's values.
    clsConexion* m_conexionInsert = nullptr;
    std::string m_strConexionInsert;
    plataforma::PColeccion m_colTablasExternas;
    plataforma::PColeccion m_CARGA_Conexiones_Campos;
    plataforma::PColeccion m_CARGA_Conexiones_Tablas;
    plataforma::PColeccion m_CARGA_Conexiones_Campos_Orden;
    plataforma::PColeccion m_CARGA_Conexiones_Opciones;
};

} // namespace sentencias
