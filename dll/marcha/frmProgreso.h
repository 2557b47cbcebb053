// The progress window's state: its captions, the bar and the percentage label, the
// cancellation question and flag. The Qt window (VistaProgreso) only draws this state and is
// created only when there is a display.
#pragma once

#include "plataforma/Currency.h"

#include <memory>
#include <string>

namespace marcha
{

class VistaProgreso;

enum class FondoEtiqueta { Azul, ColorMenu };

// A label of the window as the program sets it (twips).
struct EtiquetaProgreso {
    std::string strCaption;
    bool booVisible = true;
    plataforma::Currency curLeft;
    plataforma::Currency curWidth;
    FondoEtiqueta fondo = FondoEtiqueta::Azul;
};

class frmProgreso
{
  public:
    // Left edge of the bar inside its frame (twips).
    static constexpr int64_t LeftBarra = 60;

    frmProgreso();
    ~frmProgreso();

    bool booCancelado() const;
    void booCancelado(bool p_booCancelado);
    std::string strMensajeCancelacion() const;
    void strMensajeCancelacion(const std::string& p_strMensaje);
    std::string strIdioma() const;
    void strIdioma(const std::string& p_strIdioma);

    // Controls.
    std::string Caption;
    std::string strIcono;
    EtiquetaProgreso lblProceso;
    EtiquetaProgreso lblProgreso;
    EtiquetaProgreso lblPorcentajeProgreso;
    EtiquetaProgreso lblProcesoGeneral;
    std::string cmdCancelar;

    // Loads the window on first use (button caption by language, centred, emptied).
    void Cargar();
    void Mostrar();
    // Repaints at once: the caller does not hand control to the event loop.
    void Refresh();
    // The percentage label sizes itself to its text.
    void AjustarPorcentaje();
    bool booCargado() const;
    bool booCerrado() const;

    // Events.
    void cmdCancelar_Click();
    // True when the window may close; a close that does not come from the user always may.
    bool Form_QueryUnload(bool p_booPorUsuario);
    void Descargar();

  private:
    bool PreguntarCancelacion();

    bool m_booCancelado = false;
    std::string m_strMensajeCancelacion;
    std::string m_strIdioma;
    bool m_booCargado = false;
    bool m_booCerrado = false;
    std::unique_ptr<VistaProgreso> m_vista;
};

} // namespace marcha
