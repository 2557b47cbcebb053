// The print options window as its logic sees it: captions, the mode's frames, the printer
// list, the values of its boxes both ways, the focus, and a modal showing.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace entrega
{

class iVistaImpresora
{
  public:
    // One entry of the printer list: its caption and the device it stands for (a printer's
    // device name, or the path of a PDF file).
    struct Dispositivo {
        std::string strTexto, strDispositivo;
    };
    // The boxes and check boxes; the printer is the device of the chosen entry.
    struct Controles {
        std::string strLocalidad, strFecha, strInteresado, strAdministracion, strFichero, strImpresora;
        bool booAplazamiento = false, booDeuda = false, booSustitutiva = false, booComplementaria = false;
    };
    enum class Caja { Localidad, Fecha, Interesado, Administracion, Fichero };

    virtual ~iVistaImpresora() = default;
    // Caption of the window and of each control, by control name ("cmdAceptar", "lblFecha", ...).
    virtual void Textos(const std::string& p_strCaption,
                        const std::map<std::string, std::string>& p_Textos) = 0;
    // Print mode (options frame) or Internet mode (file frame), and the optional parts.
    virtual void Modo(bool p_booImpresion, bool p_booAdministracion, bool p_booDeudaAplaza,
                      bool p_booCompleSustit) = 0;
    virtual void Impresoras(const std::vector<Dispositivo>& p_Dispositivos) = 0;
    virtual void HabilitarAceptar(bool p_booHabilitado) = 0;
    virtual void Escribir(const Controles& p_Controles) = 0;
    virtual Controles Leer() const = 0;
    virtual void Foco(Caja p_Caja) = 0;
    // Shown modally: returns once the window has closed.
    virtual void Mostrar() = 0;
    virtual void Cerrar() = 0;
};

} // namespace entrega
