// The instances of one object that a named connection's table holds, filtered by conditions on
// the object's properties: the general form of the declaration's relation lists.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsGestorConexSQL.h"
#include "plataforma/Coleccion.h"
#include "plataforma/iInterfazAlmacenamiento.h"

#include <string>

namespace principal
{

// Gathers conditions, ties them to a connection and an object, and then fills a list with the
// instances found. The object keeps its conditions and managers between calls, so it serves one
// filter and one object type.
class clsRecuperacion
{
  public:
    clsRecuperacion();

    // The field is named by the object's property, not by the table's column; Inicializar finds
    // the column.
    void AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                              const plataforma::Variant& p_varValor);
    void Inicializar(sentencias::clsGestorConexSQL& p_GestorConexionesSQL,
                     plataforma::iInterfazAlmacenamiento& p_GestorAlmacenamiento,
                     moldes::clsgestorObjetos& p_GestorObjetos, const std::string& p_strConexion,
                     const std::string& p_strItem);
    void RecuperarRelaciones(plataforma::Coleccion& p_Datos, const std::string& p_strConexion,
                             const std::string& p_strItem, plataforma::Coleccion& p_Orden);
    // Can be called with managers and conditions of its own, but anything Inicializar kept takes
    // precedence when rows are converted. Conditions passed directly are used as they come,
    // without a CAMPO being added.
    bool booObtenerRelacion(moldes::clsgestorObjetos& p_GestorObjetos, sentencias::clsGestorConexSQL& p_GestorSQL,
                            plataforma::iInterfazAlmacenamiento& p_GestorAlmacenamiento,
                            const std::string& p_strObjetoItem, const std::string& p_strConexion,
                            plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_Condiciones,
                            plataforma::Coleccion& p_Orden);

  private:
    plataforma::Coleccion m_colCondiciones;
    // Null until Inicializar runs. The three pointers are borrowed and never released here.
    sentencias::clsGestorConexSQL* m_objGestorSQL = nullptr;
    plataforma::iInterfazAlmacenamiento* m_objAlmacenamiento = nullptr;
    moldes::clsgestorObjetos* m_objGestorObjetos = nullptr;
    // Empty means not initialised, and the call's own argument is used instead.
    std::string m_strConexion;
    std::string m_strItem;
};

} // namespace principal
