// The parameter entry dialog's logic: one row of controls per parameter definition, pre-filled
// from "~FicPar.ini" and written back to it on Accept, so that the file becomes the run's
// parameter file. The Qt window is a thin view over this class, created only with a display.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ajustes
{

// One row built by booCrearControles (positions in twips, tab positions from 0).
struct FilaParametro {
    std::string strTipo;                    // "TXT", "SFC" or "PRI"
    std::string strEtiqueta;                // the key followed by ":"
    std::string strTag;                     // the parameter name
    std::string strTexto;                   // the text of the text box or the combo
    std::vector<std::string> colImpresoras; // the combo's list ("PRI")
    int16_t intTopEtiqueta = 0;
    int16_t intTop = 0;
    int16_t intTabEtiqueta = 0;
    int16_t intTabTexto = 0;
    int16_t intTabBoton = -1; // "SFC" only
};

class frmCargarParametros
{
  public:
    // Twips of the design.
    static constexpr int16_t AnchoVentana = 10035;

    frmCargarParametros();

    plataforma::Coleccion& colPlantillaForm();
    plataforma::Coleccion& colValores();
    bool booAceptar() const;
    std::string strFicheroINI() const;
    void strFicheroINI(const std::string& p_strFichero);
    bool booCrearControles();

    // Events of the window.
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    // The file button of row Index: a chosen path replaces that row's text.
    void cmdEscogerFichero_Click(int16_t Index, const std::optional<std::string>& p_strElegido);

    // Shows the dialog modally; without a display the scripted answer (if any) plays the user.
    void Mostrar();
    static void EstablecerRespuestaSinPantalla(std::function<void(frmCargarParametros&)> p_fnRespuesta);

    // The rows (row n at position n - 1) and what the user types into them.
    const std::vector<FilaParametro>& Filas() const;
    void EscribirTexto(int16_t Index, const std::string& p_strTexto);
    int16_t intAltura() const;
    int16_t intTopAceptar() const;
    int16_t intTopCancelar() const;
    bool booVisible() const;

  private:
    plataforma::Coleccion m_colPlantillaForm;
    plataforma::Coleccion m_colValores;
    bool m_booAceptar = false;
    std::string m_strFicheroINI;
    std::vector<FilaParametro> m_filas;
    int16_t m_intAltura = 0;
    int16_t m_intTopAceptar = 0;
    int16_t m_intTopCancelar = 0;
    bool m_booVisible = false;
};

} // namespace ajustes
