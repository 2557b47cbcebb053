// The operation edit window: one intra-Community operation of a declaration, new or changed,
// as a view over clsEdicionOperacion.
#pragma once

#include "main/edicion/F_EDICION_DATOS.h"
#include "main/edicion/clsEdicionOperacion.h"

#include <cstdint>
#include <functional>

namespace principal
{

class F_OPERACION : public F_EDICION_DATOS
{
  public:
    explicit F_OPERACION(QWidget* p_Padre = nullptr);

    bool booAlta = false;

    void Cargar() override;

    // Opens the window on the declaration's operation of that key (all empty: a new one);
    // p_AlCerrar reads DatosGrabados.
    // Answers the window only while it stays open (see F_EDICION::Mostrar).
    static F_OPERACION* Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                              const std::string& p_strPeriodo, const std::string& p_strCodPais,
                              const std::string& p_strNifCom, const std::string& p_strClave,
                              const std::string& p_strIdioma,
                              std::function<void(F_OPERACION&)> p_AlCerrar = {});

  private:
    void Picker(int i);
    clsEdicionOperacion& Operacion() const;
};

} // namespace principal
