// What the model's code-list services use of the windows: a combo box to fill, the typed input
// box a choice goes into, and the screen manager's pick-list and control look-up. The windows
// and the screen manager's adapter implement these; the logic stays testable without a display.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace principal
{

class iCombo917
{
  public:
    virtual ~iCombo917() = default;
    virtual void AddItem(const std::string& p_strTexto) = 0;
    virtual void Clear() = 0;
};

class iControlTexto917
{
  public:
    virtual ~iControlTexto917() = default;
    virtual void Text(const std::string& p_strTexto) = 0;
    virtual void strCodigo(const std::string& p_strCodigo) = 0;
    virtual void SetFocus() = 0;
};

// A window as the screen manager knows it; handed on unchanged.
class iFormulario917
{
  public:
    virtual ~iFormulario917() = default;
};

class iGestorPantallas917
{
  public:
    virtual ~iGestorPantallas917() = default;
    virtual bool booDesplegarListaDescripciones(const plataforma::Coleccion& p_colLista, const std::string& p_strIdioma,
                                                std::string& p_strCodigo, std::string& p_strDescripcion,
                                                const std::string& p_strTitulo, long p_lngAncho, long p_lngAlto,
                                                bool p_booOrdenable, const std::string& p_strOpcion1,
                                                const std::string& p_strOpcion2) = 0;
    // The control of the form that the screen binds to the object's property, or nullptr.
    virtual iControlTexto917* ObtenerReferenciaControl(iFormulario917& p_frmFormulario,
                                                       const std::string& p_strNombreFormulario,
                                                       const std::string& p_strObjeto,
                                                       const std::string& p_strPropiedad) = 0;
};

} // namespace principal
