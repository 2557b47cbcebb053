// The control manager a window creates for itself: controls that follow the window's size
// (grow with it or move with its right or bottom edge, or a share of it), controls whose value
// is remembered in an INI file between runs, and a snapshot of every control's enabled state
// that can be restored after disabling them all. Sizes are in twips.
#pragma once

#include "main/comun/clsMiniGesObj.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace principal
{

class clsManejadorControles
{
  public:
    // The program INI of the data folder by default.
    clsManejadorControles();

    std::string strFicheroConfiguracion() const { return m_strFicheroConfiguracion; }
    void strFicheroConfiguracion(const std::string& v) { m_strFicheroConfiguracion = v; }

    void InicializarFormularioNormal(QWidget* p_Form);
    // The size the MDI child is designed for (the MDI parent may have changed it at load).
    void InicializarFormularioMdiChild(QWidget* p_Form, int32_t p_lngWidth, int32_t p_lngHeight);
    void AsignarControlAdaptable(QWidget* p_Control, bool p_booControlarAncho, bool p_booControlarAlto,
                                 bool p_booDesplazarHorizontal, bool p_booDesplazarVertical,
                                 int32_t p_lngProporcionAncho, int32_t p_lngProporcionAlto);
    void AsignarControlConMemoria(QWidget* p_Control, std::string p_strSeccion, std::string p_strVariable,
                                  const std::string& p_strVDefecto);
    void CargarControlesConMemoria(QWidget* p_Form);
    void GuardarControlesConMemoria(QWidget* p_Form);
    void Resize(QWidget* p_Form);
    void GuardarEstadoControles(QWidget* p_frmForm);
    void RecuperarEstadoControles(QWidget* p_frmForm);
    void DeshabilitarControles(QWidget* p_frmForm);

    // The size of a window or control in the units the class works in (twips), and whether a
    // window is a child of the main MDI window.
    static int32_t lngWidth(const QWidget* p_Control);
    static int32_t lngHeight(const QWidget* p_Control);
    static bool booMDIChild(const QWidget* p_Form);
    // The value of a control's default property as text (a text box's text, a check box's
    // value, …), and its assignment; ErrorVB when the control has none.
    static std::string strValorControl(const QWidget* p_Control);
    static void ValorControl(QWidget* p_Control, const std::string& p_strValor);

  private:
    struct EstadoControl {
        std::string strIndex; // "" outside a control array
        std::string strName;
        bool booEnabled = false;
    };

    bool booInicializado();
    bool booNuevoRegistro(const char* p_strObjeto, QWidget* p_Control, plataforma::Coleccion& p_colRegistro);
    std::string strLeerValor(const plataforma::Coleccion& p_colRegistro);

    std::string m_strFicheroConfiguracion;
    int32_t m_lngAnchoInicial = -1;
    int32_t m_lngAltoInicial = -1;
    std::vector<plataforma::PColeccion> m_colControlesAdaptables;
    std::vector<plataforma::PColeccion> m_colControlesConMemoria;
    std::vector<EstadoControl> m_colEstadoControles;
    clsMiniGesObj m_objGestor;
};

} // namespace principal
