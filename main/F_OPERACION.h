// The operation edit window: one intra-Community operation of a declaration, new or changed;
// the member state is completed from its description, the operator's name from the stored
// operators, and the key is checked against its list.
#pragma once

#include "main/F_EDICION_DATOS.h"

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
    static F_OPERACION* Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                              const std::string& p_strPeriodo, const std::string& p_strCodPais,
                              const std::string& p_strNifCom, const std::string& p_strClave,
                              const std::string& p_strIdioma,
                              std::function<void(F_OPERACION&)> p_AlCerrar = {});

  private:
    void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) override;
    void PasarMemoriaPantalla(plataforma::Coleccion& p_Datos) override;
    bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                    std::string& p_strProp) override;
    bool booGuardar(plataforma::Coleccion& p_Datos) override;
    void CompletarCaja(int i) override;
    void Picker(int i);
};

// What the operation and rectification windows share on leaving a country or VAT number box.
struct CompletarOperador {
    // The country box completed from its beginning, upper-cased; its code, "" without one.
    static std::string strPais(F_EDICION& p_Ventana, int p_intPais, const std::string& p_strIdioma);
    static std::string strCodigoPais(const std::string& p_strPais, const std::string& p_strIdioma);
    // The operator's name into an empty name box, from the country's code and the VAT number.
    static void Nombre(F_EDICION& p_Ventana, const std::string& p_strCodPais, int p_intNif, int p_intNombre);
    static std::string strCodigoPeriodo(const std::string& p_strPeriodo, const std::string& p_strIdioma);
};

} // namespace principal
