// The rectification edit window: an operation of an earlier period as declared and as
// rectified, as a view over clsEdicionRectificacion.
#pragma once

#include "main/edicion/F_EDICION_DATOS.h"
#include "main/edicion/clsEdicionRectificacion.h"

#include <cstdint>
#include <functional>

namespace principal
{

class F_RECTIFICACION : public F_EDICION_DATOS, private iTipoRectificacion
{
  public:
    explicit F_RECTIFICACION(QWidget* p_Padre = nullptr);

    bool booAlta = false;

    void Cargar() override;
    QRadioButton* Opt(int i) const;

    // Opens the window on the declaration's rectification of that declared key (all empty and
    // exercise 0: a new one); p_AlCerrar reads DatosGrabados.
    // Answers the window only while it stays open (see F_EDICION::Mostrar).
    static F_RECTIFICACION* Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                                  const std::string& p_strPeriodo, const std::string& p_strCodPais,
                                  const std::string& p_strNifCom, const std::string& p_strClave,
                                  int32_t p_lngEjercicioD, const std::string& p_strPeriodoD,
                                  const std::string& p_strIdioma,
                                  std::function<void(F_RECTIFICACION&)> p_AlCerrar = {});

  private:
    bool booImporte() const override;
    void Importe(bool p_booImporte) override;
    void SelectoresRectificados(bool p_booHabilitados) override;
    void Picker(int i);
    clsEdicionRectificacion& Rectificacion() const;
};

} // namespace principal
