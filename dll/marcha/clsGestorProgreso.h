// The print module's progress window as its callers drive it: title, step and general lines,
// a percentage bar, an icon, and the cancellation flag that the user raises by confirming the
// Cancel button or the close box. The window never stops the work by itself.
#pragma once

#include "dll/marcha/frmProgreso.h"
#include "plataforma/Currency.h"

#include <memory>
#include <string>

namespace marcha
{

class clsGestorProgreso
{
  public:
    // Width of the bar at 100 % (twips), the width of its frame.
    static constexpr int64_t AnchoTotalBarra = 4995;

    clsGestorProgreso();
    ~clsGestorProgreso();
    clsGestorProgreso(const clsGestorProgreso&) = delete;
    clsGestorProgreso& operator=(const clsGestorProgreso&) = delete;

    void strIdioma(const std::string& p_strIdioma);
    // Shows the window without blocking, with the hourglass pointer.
    void Mostrar();
    void strProcesoEnCurso(const std::string& p_strProceso);
    void strIconoAplicacion(const std::string& p_strIcono);
    void curProgreso(plataforma::Currency p_curProgreso);
    plataforma::Currency curProgreso() const;
    void strTituloProceso(const std::string& p_strTituloProceso);
    void strProcesoGeneral(const std::string& p_strProcesoGeneral);
    void strMensajeCancelacion(const std::string& p_strMensaje);
    bool booCancelado() const;

    // The window, for its view and for checks of what it shows.
    frmProgreso& Ventana();

  private:
    // Touching a control loads the window first.
    frmProgreso& Cargada();

    std::unique_ptr<frmProgreso> m_frmProgreso;
    plataforma::Currency m_curAnchoTotal;
};

} // namespace marcha
