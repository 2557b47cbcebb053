// The presenter edit window's logic without its widgets: the one stored presenter, created
// when there is none; typing a stored declarant's NIF takes over that declarant's person data.
#pragma once

#include "main/edicion/clsEdicionPersona.h"

namespace principal
{

class clsEdicionPresentador : public clsEdicionPersona
{
  public:
    clsEdicionPresentador(iVistaEdicion& p_Vista, iOpcionesPersona& p_Opciones)
        : clsEdicionPersona(p_Vista, p_Opciones, "PRESENTADOR")
    {
    }

    // The stored presenter's NIF; "" for a new one.
    std::string strNif;

    void OpcionClick(int i) override;

  protected:
    void CargarDatos() override;
    void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) override;
    void PasoNif() override;
    bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                    std::string& p_strProp) override;
    bool booGuardar(plataforma::Coleccion& p_Datos) override;

  private:
    static bool booExiste(const std::string& p_strTabla, const std::string& p_strNif,
                          const std::string& p_strTitulo);
    std::string m_strNifAnt;
    bool m_booExistePersona = false;
};

} // namespace principal
