// One query field of the presentation screen: a column of the declarations query, of the
// selection list, of the printed list and of the sort dialog, read from one definition row.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <memory>
#include <string>

namespace entrega
{

class clsGesPresentacion;

class clsCampoConsulta
{
  public:
    clsGesPresentacion* objGesPresentacion = nullptr; // the owner; not owned
    std::string strNombre;
    std::string strTipo;
    int32_t lngLongitud = 0;
    std::string strAlinecion;
    std::string strDescripcion;
    bool booVisible = false;
    bool booOrdenable = false;
    int16_t intOrdenInicial = 0;
    std::string strValorSeleccion;
    std::string strTitulo;
    std::string strFormateo;
    std::string strCampoTablaCas;
    std::string strCampoTablaEus;

    // Fills the record from one definition row (texts keyed by upper-case column name).
    bool booCargar(const plataforma::Coleccion& p_Valores);
    // The query column for the manager's language.
    std::string strCampoTabla() const;
    // The filter as a condition value: "NULL" for none, a quoted literal for text fields.
    std::string strValorSQL() const;
    // The filter as the value bound to the condition: text for "STR", a number otherwise
    // when the text is one.
    plataforma::Variant varValorFiltro() const;
    // 2 centred, 1 right, 0 left.
    int32_t lngColAlignment() const;
    // The value cut or filled with blanks to the printed width and alignment.
    std::string strValorFormateado(const std::string& p_strValor) const;

  private:
    bool booCastellano() const;
};

using PCampoConsulta = std::shared_ptr<clsCampoConsulta>;

} // namespace entrega
