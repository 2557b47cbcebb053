// The rectification edit window: an operation of an earlier period as declared and as
// rectified. Type amount keeps the rectified member state, VAT number, name and key copies
// of the declared ones; type other data lets them differ.
#pragma once

#include "main/F_EDICION.h"
#include "main/clsModelo917.h"

#include <cstdint>
#include <functional>

namespace principal
{

class F_RECTIFICACION : public F_EDICION
{
  public:
    explicit F_RECTIFICACION(QWidget* p_Padre = nullptr);

    bool booAlta = false;
    plataforma::Coleccion Datos;
    plataforma::PColeccion DatosGrabados;

    void Cargar();
    void Aceptar();
    void Cancelar() override;
    QRadioButton* Opt(int i) const;

    // Opens the window on the declaration's rectification of that declared key (all empty and
    // exercise 0: a new one); p_AlCerrar reads DatosGrabados.
    static F_RECTIFICACION* Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                                  const std::string& p_strPeriodo, const std::string& p_strCodPais,
                                  const std::string& p_strNifCom, const std::string& p_strClave,
                                  int32_t p_lngEjercicioD, const std::string& p_strPeriodoD,
                                  const std::string& p_strIdioma,
                                  std::function<void(F_RECTIFICACION&)> p_AlCerrar = {});

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void PasarPantallaMemoria(plataforma::Coleccion& p_Datos);
    void PasarMemoriaPantalla(plataforma::Coleccion& p_Datos);
    void AplicarTipo(int i);
    void SalirCaja(int i);
    void Picker(int i);

    clsModelo917 m_Modelo;
    bool m_booNuevo = false;
    bool m_booCambioPendiente = false;
    bool m_booCambios = false;
    bool m_booCargando = false;
    bool m_booImporteForzado = false;
    bool m_booRectificadosIniciados = false;
    bool m_booCargado = false;
};

} // namespace principal
