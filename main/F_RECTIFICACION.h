// The rectification edit window: an operation of an earlier period as declared and as
// rectified. Type amount keeps the rectified member state, VAT number, name and key copies
// of the declared ones; type other data lets them differ.
#pragma once

#include "main/F_EDICION_DATOS.h"

#include <cstdint>
#include <functional>

namespace principal
{

class F_RECTIFICACION : public F_EDICION_DATOS
{
  public:
    explicit F_RECTIFICACION(QWidget* p_Padre = nullptr);

    bool booAlta = false;

    void Cargar() override;
    QRadioButton* Opt(int i) const;

    // Opens the window on the declaration's rectification of that declared key (all empty and
    // exercise 0: a new one); p_AlCerrar reads DatosGrabados.
    static F_RECTIFICACION* Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                                  const std::string& p_strPeriodo, const std::string& p_strCodPais,
                                  const std::string& p_strNifCom, const std::string& p_strClave,
                                  int32_t p_lngEjercicioD, const std::string& p_strPeriodoD,
                                  const std::string& p_strIdioma,
                                  std::function<void(F_RECTIFICACION&)> p_AlCerrar = {});

  private:
    void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) override;
    void PasarMemoriaPantalla(plataforma::Coleccion& p_Datos) override;
    bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                    std::string& p_strProp) override;
    bool booGuardar(plataforma::Coleccion& p_Datos) override;
    void CompletarCaja(int i) override;
    void AplicarTipo(int i);
    void Picker(int i);

    bool m_booCargando = false;
    bool m_booImporteForzado = false;
    bool m_booRectificadosIniciados = false;
};

} // namespace principal
