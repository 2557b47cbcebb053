// One named connection: its tables in name order, each with its mapped columns.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsConexionTabla.h"
#include "plataforma/Coleccion.h"

#include <memory>
#include <string>

namespace sentencias
{

// Statement kinds of a connection.
enum TipoSQL : int16_t { sqlINSERT = 1, sqlUPDATE = 2, sqlDELETE = 3, sqlSELECT = 4 };

class clsConexion : public plataforma::Objeto
{
  public:
    std::string strNombreCampoBas(const std::string& p_StrObjeto, const std::string& p_strPropiedad) const;
    std::string strNombre() const { return m_strNombre; }
    bool booCargarConexion(const std::string& p_strConexion, plataforma::Coleccion& p_Valores);
    // Appends one statement per table; with p_Parametros, item i there holds the bound values
    // of the statement appended at the same place.
    bool booGenerarSQL(plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                       plataforma::Coleccion& p_SQL, int16_t p_intTipoSQL,
                       plataforma::Coleccion* p_Parametros = nullptr);
    // The bound INSERT of a one-table connection with its values where they stand (see
    // clsConexionTabla::ValoresINSERT); null for a connection of several tables.
    const std::string* ValoresINSERT(plataforma::Coleccion& p_Datos,
                                     moldes::clsgestorObjetos& p_GestorObjetos, ValoresEnlazados& p_Valores);
    void DiseñoBaseDatos(plataforma::Coleccion& p_Lista, const plataforma::Coleccion& p_colTablasExternas);
    bool booGenerarCONSULTA(plataforma::Coleccion& p_Valores, plataforma::Coleccion& p_CamposOrden,
                            plataforma::Coleccion& p_CamposWhere, moldes::clsgestorObjetos& p_GestorObjetos,
                            std::string& p_strSQL, plataforma::Coleccion* p_Parametros = nullptr);
    bool booBAS_MEM(plataforma::Coleccion& p_BAS, plataforma::Coleccion& p_MEM,
                    moldes::clsgestorObjetos& p_GestorObjetos);

  private:
    clsConexionTabla& Tabla(long i) const;

    std::string m_strNombre;
    plataforma::Coleccion m_colTablas;
};

using PConexion = std::shared_ptr<clsConexion>;

// Moves the leading rows whose first value (trimmed, upper case) equals the first row's
// into p_Grupo without that value, and answers it: how the maps split into connections
// and tables.
std::string strSacarGrupo(plataforma::Coleccion& p_Filas, plataforma::Coleccion& p_Grupo);

} // namespace sentencias
