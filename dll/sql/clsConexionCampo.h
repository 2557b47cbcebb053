// One mapped column of a connection table: its name, database type, key flag and the
// object property that holds its value; it writes that value in database form.
#pragma once

#include "dll/gestor_objetos/clsgestorObjetos.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Variant.h"

#include <memory>
#include <string>

namespace sentencias
{

class clsConexionCampo : public plataforma::Objeto
{
  public:
    std::string strTipo() const { return m_strTipo; }
    std::string strObjeto() const { return m_strObjeto; }
    std::string strPropiedad() const { return m_strPropiedad; }
    bool booClave() const { return m_booClave; }
    // The value as a SQL literal: NULL, a number, or a quoted text with its quotes doubled.
    // A NUM value that is not a number throws ErrorVB 13.
    std::string strValorBAS(plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos);
    // The same value to bind: Null, a number, an exact amount, or a text.
    plataforma::Variant varValorBAS(plataforma::Coleccion& p_Datos,
                                    moldes::clsgestorObjetos& p_GestorObjetos);
    std::string strNombreSQL() const { return m_strNombreSQL; }
    std::string strNombre() const { return m_strNombre; }
    bool booCargarPropiedades(const std::string& p_strConexion, const std::string& p_strTabla,
                              plataforma::Coleccion& p_col);

  private:
    // The database text of the property's value (empty means NULL) and the value's type.
    std::string strTextoBAS(plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                            plataforma::TipoVariant& p_Tipo);

    std::string m_strNombre;
    std::string m_strNombreSQL; // built once at load: every statement writes it
    std::string m_strTipo;
    bool m_booClave = false;
    std::string m_strObjeto;
    std::string m_strPropiedad;
};

using PConexionCampo = std::shared_ptr<clsConexionCampo>;

} // namespace sentencias
