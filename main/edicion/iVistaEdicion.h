// What an edit window's logic asks of its window: the boxes' texts, the screen transfers of
// the screen manager, focus and enabling by field, and the pick lists. The logic classes hold
// the procedures and run against this, so they are tested without a display.
#pragma once

#include "main/modelo/iPantallas917.h"
#include "plataforma/Coleccion.h"

#include <string>

namespace principal
{

class iVistaEdicion : public iFormulario917, public iGestorPantallas917
{
  public:
    // The window's screen definition name.
    virtual const std::string& strNombre() const = 0;
    // The trimmed text of box i; "" when there is none.
    virtual std::string Texto(int i) const = 0;
    virtual void Texto(int i, const std::string& p_strTexto) = 0;
    virtual bool booMEM_PAN(plataforma::Coleccion& p_Datos) = 0;
    virtual bool booPAN_MEM(plataforma::Coleccion& p_Datos) = 0;
    virtual void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad) = 0;
    virtual void Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) = 0;
    virtual void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) = 0;
};

} // namespace principal
