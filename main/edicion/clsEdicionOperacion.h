// The operation edit window's logic without its widgets: the member state completed from its
// description, the operator's name from the stored operators, the key checked against its
// list (its pick list when unknown), and the operation's check and save.
#pragma once

#include "main/edicion/clsEdicionDatos.h"

#include <functional>
#include <string>

namespace principal
{

class clsEdicionOperacion : public clsEdicionDatos
{
  public:
    using clsEdicionDatos::clsEdicionDatos;

    // The load, once the screen is prepared: a new operation, or the one in Datos changed.
    void Cargar(bool p_booAlta);
    // The pick list of the member state (0) or of the key (1).
    void Picker(int i);

  protected:
    void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) override;
    void PasarMemoriaPantalla(plataforma::Coleccion& p_Datos) override;
    bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                    std::string& p_strProp) override;
    bool booGuardar(plataforma::Coleccion& p_Datos) override;
    void CompletarCaja(int i) override;
};

// What the operation and rectification logic share on leaving a country or VAT number box.
struct CompletarOperador {
    // The country box completed from its beginning, upper-cased; its code, "" without one.
    static std::string strPais(iVistaEdicion& p_Ventana, int p_intPais, const std::string& p_strIdioma);
    static std::string strCodigoPais(const std::string& p_strPais, const std::string& p_strIdioma);
    // The operator's name into an empty name box, from the country's code and the VAT number.
    static void Nombre(iVistaEdicion& p_Ventana, const std::string& p_strCodPais, int p_intNif,
                       int p_intNombre);
    // On leaving the country (box 0, completed) or the VAT number (box 1) of the operator in
    // boxes 0 to 2: the name completed; false when the country is unknown and its pick list is due.
    static bool booPaisYNombre(iVistaEdicion& p_Ventana, bool p_booPais, const std::string& p_strIdioma);
    // The key in the box checked against its list; false when it is unknown.
    static bool booClaveConocida(iVistaEdicion& p_Ventana, int p_intClave, const std::string& p_strIdioma);
    // On leaving a key box: an unknown key opens its pick list (p_Elegir); a key still unknown
    // after it (the list cancelled) is taken out of the box rather than left to look valid.
    static void ClaveOElegir(iVistaEdicion& p_Ventana, int p_intClave, const std::string& p_strIdioma,
                             const std::function<void()>& p_Elegir);
    static std::string strCodigoPeriodo(const std::string& p_strPeriodo, const std::string& p_strIdioma);
};

} // namespace principal
