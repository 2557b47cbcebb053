// The rectification edit window's logic without its widgets: type amount keeps the rectified
// member state, VAT number, name and key copies of the declared ones, type other data lets them
// differ; the boxes completed from their lists, and the rectification's check and save.
#pragma once

#include "main/edicion/clsEdicionDatos.h"
#include "main/edicion/iTipoRectificacion.h"

namespace principal
{

class clsEdicionRectificacion : public clsEdicionDatos
{
  public:
    clsEdicionRectificacion(iVistaEdicion& p_Vista, iTipoRectificacion& p_Tipo)
        : clsEdicionDatos(p_Vista), m_Tipo(p_Tipo)
    {
    }

    // The load, once the screen is prepared: a new rectification, or the one in Datos changed.
    void Cargar(bool p_booAlta);
    // The type chosen: 0 amount, 1 other data.
    void AplicarTipo(int i);
    // The pick lists: declared member state (0) and key (1), rectified member state (2) and
    // key (3), declared period (4).
    void Picker(int i);

  protected:
    void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) override;
    void PasarMemoriaPantalla(plataforma::Coleccion& p_Datos) override;
    bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                    std::string& p_strProp) override;
    bool booGuardar(plataforma::Coleccion& p_Datos) override;
    void CompletarCaja(int i) override;

  private:
    iTipoRectificacion& m_Tipo;
    bool m_booCargando = false;
    bool m_booImporteForzado = false;
    bool m_booRectificadosIniciados = false;
};

} // namespace principal
