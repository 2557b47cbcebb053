// The window of a declaration's exercise, period and type, a view over clsPeriodoDeclaracion:
// creates the declaration's row, or changes its exercise, period and type, after the check.
#pragma once

#include "main/edicion/F_EDICION.h"

#include <cstdint>
#include <functional>

class QComboBox;

namespace principal
{

class F_PERIODO : public F_EDICION
{
  public:
    explicit F_PERIODO(QWidget* p_Padre = nullptr);

    bool booAlta = false;
    std::string strNif;
    int32_t lngEjercicio = 0;
    std::string strPeriodo;
    std::string strTipoDec;
    bool booAceptar = false;
    bool booModificado = false;

    // Load: the lists and the current choice (called when shown, or by the opener).
    void Cargar() override;
    void Aceptar();
    void Cancelar() override;
    QComboBox* CboEjercicio() const { return m_cboEjercicio; }
    QComboBox* CboPeriodo() const { return m_cboPeriodo; }

    // Opens the window for a declaration (exercise 0 and no period for a new one) and calls
    // p_AlCerrar with it once it has closed.
    // Answers the window only while it stays open (see F_EDICION::Mostrar).
    static F_PERIODO* Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                            const std::string& p_strPeriodo, bool p_booAlta, const std::string& p_strIdioma,
                            std::function<void(F_PERIODO&)> p_AlCerrar = {});

  private:
    // True when the chosen pair was refused and its message shown.
    bool booErrorPantalla();
    std::string Titulo() const { return windowTitle().toStdString(); }

    plataforma::PColeccion m_colPeriodos;
    int32_t m_lngEjercicioAnt = 0;
    std::string m_strPeriodoAnt;
    bool m_booCambios = false;
    QComboBox* m_cboEjercicio;
    QComboBox* m_cboPeriodo;
};

} // namespace principal
