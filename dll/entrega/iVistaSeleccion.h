// The selection window as its logic sees it: caption and message texts, the filter combos,
// the declarations list control, the sort order line, the enabled state of its controls, and
// a modeless showing.
#pragma once

#include "dll/entrega/clsComboConsulta.h"
#include "dll/entrega/iControlLista.h"

#include <string>
#include <utility>
#include <vector>

namespace entrega
{

class clsGesMSG;

class iVistaSeleccion
{
  public:
    // Control name and enabled state, in the window's control order.
    using Estados = std::vector<std::pair<std::string, bool>>;

    virtual ~iVistaSeleccion() = default;
    virtual void Titulo(const std::string& p_strTitulo) = 0;
    // Every control with a message code gets its text.
    virtual void Traducir(clsGesMSG& p_Mensajes) = 0;
    // Controls by name: "cmd(1)", "lbl(2)", "cmdSelAll", ...
    virtual void Habilitar(const std::string& p_strControl, bool p_booHabilitado) = 0;
    virtual void Visible(const std::string& p_strControl, bool p_booVisible) = 0;
    virtual void Tooltip(const std::string& p_strControl, const std::string& p_strTexto) = 0;
    virtual iControlLista& Lista() = 0;
    // Filter combo n (from 0), created when missing, placed after combo n-1.
    virtual void Combo(int p_intCombo, const std::string& p_strEtiqueta, long p_lngAnchura,
                       const clsComboConsulta::Entradas& p_Entradas) = 0;
    // The sort order line.
    virtual void Orden(const std::string& p_strTexto) = 0;
    virtual Estados GuardarYDeshabilitar() = 0;
    virtual void Restaurar(const Estados& p_Estados) = 0;
    // Shown without waiting; Activar shows it again after a run.
    virtual void Mostrar() = 0;
    virtual void Activar() = 0;
    virtual void Cerrar() = 0;
};

} // namespace entrega
