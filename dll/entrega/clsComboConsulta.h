// One filter combo of the selection window: the distinct code and description pairs of the
// declarations query, and the filter chosen, which lives in the code field's record.
#pragma once

#include "dll/entrega/clsCampoConsulta.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace entrega
{

class clsComboConsulta
{
  public:
    std::string strNombre;
    std::string strDescripcion;
    bool booOpcionTodos = false;
    int32_t lngAnchura = 0;
    PCampoConsulta objCampoCodigo;
    PCampoConsulta objCampoDescripcion;
    clsGesPresentacion* objGesPresentacion = nullptr; // the owner; not owned
    // Rows in display order; an empty row stands for the "all" entry.
    plataforma::Coleccion colValores;

    bool booCargar(const plataforma::Coleccion& p_Valores);
    // Refills colValores from the manager's data database.
    void CargarValores();
    // The entries to show, the current one (-1 when none) and the tooltip.
    struct Entradas {
        std::vector<std::string> textos;
        int intActual = -1;
        std::string strTooltip;
    };
    Entradas CargarComboBox() const;
    // The entry the user picked (-1: none) becomes the filter.
    void lngValorSeleccionado(int32_t p_lngIndice);
};

using PComboConsulta = std::shared_ptr<clsComboConsulta>;

} // namespace entrega
