// The print options of one presentation (the window F_IMPRESORA's logic): ten option values by
// key, the print or Internet mode, the checks before they are accepted, and the place, copies
// and printer remembered in the common INI file KTB.INI. Besides the installed printers, the
// printer list offers a new PDF file in the data folder.
#pragma once

#include "dll/entrega/iVistaImpresora.h"
#include "plataforma/Coleccion.h"

#include <string>
#include <vector>

namespace entrega
{

class clsOpcionesImpresion
{
  public:
    clsOpcionesImpresion();

    std::string strIdioma = "C";
    bool booImpresion = true;
    bool booHabilDeudaAplaza = false;
    bool booHabilCompleSustit = false;
    bool booAdministracion = true;
    bool booAceptarPulsado = false;
    std::vector<std::string> colMensajes;

    // The value under a key ("LOC", "FEC", "IMP", "INT", "ADM", "FIN", "APL", "DEU", "SUS",
    // "COM"), letter case aside; an unknown key is told and gives "".
    std::string strValorParametro(const std::string& p_strParametro) const;
    void strValorParametro(const std::string& p_strParametro, const std::string& p_strValor);

    // Loads the window into the view; Mostrar then shows it modally.
    void Preparar(iVistaImpresora& p_Vista);
    void Mostrar(iVistaImpresora& p_Vista);

    // What the window's controls do.
    void PerderFoco();
    void Aceptar();
    void Cancelar();
    // Checking one of the four boxes unchecks the other three.
    void MarcarCasilla(int p_intCasilla, bool p_booMarcada);

    // The common INI file of the print options.
    static std::string strFicheroIni();

  private:
    bool booCastellano() const;
    std::string strCaption() const;
    void Cargar();
    void LeerControles();
    void EscribirControles();
    bool booValidar();
    void Avisar(const std::string& p_strTexto, iVistaImpresora::Caja p_Caja);

    plataforma::Coleccion m_colParametros;
    iVistaImpresora* m_Vista = nullptr; // while shown
    std::string m_strPdf;               // the PDF device of the last showing
};

} // namespace entrega
